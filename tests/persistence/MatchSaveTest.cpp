#include "persistence/MatchSave.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "core/CareerState.h"
#include "platform/MemorySettingsStore.h"

namespace quillor {
namespace {

const char* const kFirstTeam[5] = {"Kvasir", "Ember", "lowkey", "Tarn", "mosswolf"};
const char* const kSecondTeam[5] = {"Ivar", "Petrel", "Zoltan", "quill", "Brann"};

// A match of `maps` played maps: map m was won 16 to m by the first team, lines of every map
// in the driver's order, each line with a few counters that tell map and player apart.
MatchRecord PlayedMatch(MatchType type, int maps, int32_t day = 40) {
    MatchRecord match;
    match.day = day;
    match.type = type;
    // Seven different maps, so a summary that reads the wrong veto entry gives a wrong map.
    match.pickbans = {Map::Mirage, Map::Dust,    Map::Inferno, Map::Nuke,
                      Map::Overpass, Map::Vertigo, Map::Ancient};
    for (int m = 0; m < maps; ++m) {
        match.roundsTeam1[m] = 16;
        match.roundsTeam2[m] = static_cast<uint8_t>(m);
        for (int line = 0; line < 10; ++line) {
            Stat s;
            s.nickname = line < 5 ? kFirstTeam[line] : kSecondTeam[line - 5];
            // Both teams' rounds added up: map 1, won 16 to 1, has 17.
            s.rounds = 16 + m;
            s.kills = 100 * m + line;
            s.day = 9999;  // the stored day is the record's, not the line's
            match.stats.push_back(s);
        }
    }
    return match;
}

class MatchSaveTest : public testing::Test {
protected:
    void SetUp() override {
        CareerState::ResetCareerState();
        MatchSave::isLoading = false;
    }
    void TearDown() override { CareerState::ResetCareerState(); }

    // The record store as the next start of the game finds it (nothing kept in memory).
    struct NextStart {
        explicit NextStart(MemorySettingsStore& store, MemoryLog& log) : files(store), save(store, files, log) {}
        SaveManager files;
        MatchSave save;
    };
    void Damage(const RecordName& name) { store.SaveRecord(name.Text(), RecordBytes{0x83, 0x01}); }

    MemorySettingsStore store;
    SaveManager files{store};
    MemoryLog log;
    MatchSave save{store, files, log};
};

// The suffix is the word save plus the slot number, joined straight to the key, so Key({3,
// "rounds", 12}) ends up as 3rounds12save1. The "saver" case shows that a key already containing
// that word still gets the full suffix.
TEST_F(MatchSaveTest, KeysAreStoredWithTheSaveSlotSuffix) {
    struct Case {
        std::string key;
        const char* stored;
    } cases[] = {
        {"day", "daysave1"},
        {MatchSave::Key({"day", 7}), "day7save1"},
        {MatchSave::Key({3, "rounds", 12}), "3rounds12save1"},
        {"saver", "saversave1"},
    };
    for (const Case& c : cases) {
        save.SetInt(c.key, 5);
        EXPECT_TRUE(store.HasKey(c.stored)) << c.key;
        EXPECT_FALSE(store.HasKey(c.key)) << c.key;
        EXPECT_EQ(save.GetInt(c.key), 5);
    }

    save.SetString("myteam", "Glasswing");
    EXPECT_EQ(store.GetString("myteamsave1"), "Glasswing");
    EXPECT_EQ(save.GetString("myteam"), "Glasswing");
    EXPECT_TRUE(save.HasKey("myteam"));
    save.DeleteKey("myteam");
    EXPECT_FALSE(save.HasKey("myteam"));
    // An absent key gives an empty text or 0 unless the caller passes its own default.
    EXPECT_EQ(save.GetString("myteam"), "");
    EXPECT_EQ(save.GetString("myteam", "none"), "none");
    EXPECT_EQ(save.GetInt("stage"), 0);
    EXPECT_EQ(save.GetInt("stage", 3), 3);

    // The suffix follows the slot at the time of the call, so the "day" written under slot 1 is
    // not found under slot 2.
    CareerState::save = 2;
    EXPECT_EQ(MatchSave::StoredKey("day"), "daysave2");
    EXPECT_FALSE(save.HasKey("day"));
}

// The stored keys are plain joins; every key the career uses must still get its own entry.
TEST(MatchSaveKeys, EveryKeyOfTheCareerIsStoredUnderItsOwnName) {
    CareerState::ResetCareerState();
    std::set<std::string> stored;
    int keys = 0;
    for (const char* word : {"saver", "refresher", "resu", "day", "stage", "stagexp",
                             "sponsorKarma", "influence", "myteam", "listt", "lang", "volume", "teamChosen"}) {
        stored.insert(MatchSave::StoredKey(word));
        ++keys;
    }
    for (int32_t n = 0; n < 1200; ++n) {
        stored.insert(MatchSave::StoredKey(MatchSave::Key({"day", n})));
        for (int map = 0; map < 5; ++map) {
            stored.insert(MatchSave::StoredKey(MatchSave::Key({map, "rounds", n})));
        }
        keys += 6;
    }
    EXPECT_EQ(static_cast<int>(stored.size()), keys);
}

TEST_F(MatchSaveTest, BestOfThreeWonTwoNilStoresTwoMaps) {
    const int32_t n = save.Save(PlayedMatch(MatchType::BO3, 2, 57));
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(MatchSave::isLoading);

    EXPECT_EQ(save.GetDay(n), 57);
    EXPECT_EQ(store.GetInt("0rounds0save1"), 16);
    EXPECT_EQ(store.GetInt("1rounds0save1"), 17);
    EXPECT_FALSE(store.HasKey("2rounds0save1"));
    EXPECT_EQ(store.SaveCount(), 0) << "the day's flush writes the match, not the match itself";

    const std::array<uint8_t, 16> summary = save.LoadMapResults(n);
    const std::array<uint8_t, 16> expected = {16, 16, 0, 0, 0, 0, 1, 0, 0, 0,
                                              static_cast<uint8_t>(Map::Inferno),
                                              static_cast<uint8_t>(Map::Nuke), 0, 0, 0, 2};
    EXPECT_EQ(summary, expected);

    // 20 lines, the summary and the counter.
    EXPECT_EQ(store.RecordCount(), 22u);
    EXPECT_TRUE(files.SaveExists(MatchSave::StatName(19, "Brann", 0)));
    EXPECT_FALSE(files.SaveExists(MatchSave::StatName(20, "Kvasir", 0)));
    EXPECT_EQ(save.GetIndex(), 1);
    EXPECT_TRUE(log.warnings.empty());
}

// A BO1 takes veto entry 6, a BO3 entries 2, 3 and 6, a BO5 entries 2 to 6. A series that ends
// early uses the front of that list: four maps of a BO5 take 2 to 5.
TEST_F(MatchSaveTest, MapSummaryTakesTheFormatsVetoEntries) {
    struct Case {
        MatchType type;
        int maps;
        std::vector<Map> played;
    } cases[] = {
        {MatchType::BO1, 1, {Map::Ancient}},
        {MatchType::BO3, 3, {Map::Inferno, Map::Nuke, Map::Ancient}},
        {MatchType::BO5, 3, {Map::Inferno, Map::Nuke, Map::Overpass}},
        {MatchType::BO5, 4, {Map::Inferno, Map::Nuke, Map::Overpass, Map::Vertigo}},
        {MatchType::BO5, 5, {Map::Inferno, Map::Nuke, Map::Overpass, Map::Vertigo, Map::Ancient}},
    };
    for (const Case& c : cases) {
        const int32_t n = save.Save(PlayedMatch(c.type, c.maps));
        const std::array<uint8_t, 16> summary = save.LoadMapResults(n);
        SCOPED_TRACE("format " + std::to_string(static_cast<int>(c.type)) + ", maps " +
                     std::to_string(c.maps));
        EXPECT_EQ(summary[15], c.maps);
        // Runs over five maps even for shorter series, to see that unplayed ones stay zero and
        // have no key.
        for (int m = 0; m < 5; ++m) {
            const bool played = m < c.maps;
            EXPECT_EQ(summary[m], played ? 16 : 0);
            EXPECT_EQ(summary[5 + m], played ? m : 0);
            EXPECT_EQ(summary[10 + m], played ? static_cast<uint8_t>(c.played[m]) : 0);
            EXPECT_EQ(save.HasKey(MatchSave::Key({m, "rounds", n})), played);
        }
    }
    // The five cases share one folder and so became records 0 to 4.
    EXPECT_EQ(save.GetIndex(), 5);
}

TEST_F(MatchSaveTest, SecondTeamPlayerGetsOneLinePerMapWithTheRecordsDay) {
    // Fills record 0 first, so that a lookup ignoring the record number would find these lines
    // too.
    save.Save(PlayedMatch(MatchType::BO5, 2));
    const int32_t n = save.Save(PlayedMatch(MatchType::BO5, 4, 212));
    ASSERT_EQ(n, 1);

    const std::vector<Stat> lines = save.LoadStats(n, "quill");  // line 8 of every map
    ASSERT_EQ(lines.size(), 4u);
    for (int m = 0; m < 4; ++m) {
        EXPECT_EQ(lines[m].nickname, "quill");
        EXPECT_EQ(lines[m].kills, 100 * m + 8);
        // The lines went in with day 9999, so 212 can only come from the record.
        EXPECT_EQ(lines[m].day, 212);
    }
    EXPECT_EQ(save.LoadStats(0, "quill").size(), 2u);
    EXPECT_TRUE(save.LoadStats(n, "nobody").empty());
    EXPECT_TRUE(save.LoadStats(n, "Quill").empty()) << "nicknames keep their case";
    EXPECT_TRUE(log.warnings.empty());
}

// Which team a player played for follows from where his lines are stored: the first five
// slots are the first team's. The same answer from memory and, at the next start, from the
// store.
TEST_F(MatchSaveTest, APlayersSideIsTheTeamHisLinesWereStoredFor) {
    const int32_t n = save.Save(PlayedMatch(MatchType::BO3, 2));
    NextStart next(store, log);
    for (const MatchSave* from : {&save, &next.save}) {
        for (int p = 0; p < 5; ++p) {
            EXPECT_EQ(from->SideOf(n, kFirstTeam[p]), 1) << kFirstTeam[p];
            EXPECT_EQ(from->SideOf(n, kSecondTeam[p]), 2) << kSecondTeam[p];
        }
        EXPECT_EQ(from->SideOf(n, "nobody"), 0);
        EXPECT_EQ(from->SideOf(n + 1, "Kvasir"), 0);
    }
}

TEST_F(MatchSaveTest, NamesThatJoinAlikeKeepTheirOwnLines) {
    // Slot 0 + "ace1" + record 23 and slot 0 + "ace12" + record 3 would join to one name.
    Stat a, b;
    a.nickname = "ace1";
    a.kills = 23;
    b.nickname = "ace12";
    b.kills = 3;
    ASSERT_TRUE(files.Save(a, MatchSave::StatName(0, "ace1", 23)).Ok());
    ASSERT_TRUE(files.Save(b, MatchSave::StatName(0, "ace12", 3)).Ok());
    ASSERT_EQ(save.LoadStats(23, "ace1").size(), 1u);
    ASSERT_EQ(save.LoadStats(3, "ace12").size(), 1u);
    EXPECT_EQ(save.LoadStats(23, "ace1")[0].kills, 23);
    EXPECT_EQ(save.LoadStats(3, "ace12")[0].kills, 3);
    // Matching on a name prefix would wrongly return the line of "ace12" here.
    EXPECT_TRUE(save.LoadStats(3, "ace1").empty());
}

TEST_F(MatchSaveTest, MissingOrDamagedPartsAreSkippedWithAWarning) {
    const int32_t n = save.Save(PlayedMatch(MatchType::BO3, 3));
    // Map 2 of Ember (slot 11) damaged: the other two maps are still read.
    Damage(MatchSave::StatName(11, "Ember", n));
    // Map 2 of Tarn (slot 13) gone while map 3 is there.
    store.DeleteRecord(MatchSave::StatName(13, "Tarn", n).Text());

    // The record as it was stored stays in memory while it is recent...
    EXPECT_EQ(save.LoadStats(n, "Ember").size(), 3u);
    // ... and the next start reads what the store holds.
    NextStart next(store, log);
    EXPECT_EQ(next.save.LoadStats(n, "Ember").size(), 2u);
    EXPECT_EQ(next.save.LoadStats(n, "Tarn").size(), 2u);
    EXPECT_EQ(log.warnings.size(), 2u);

    store.DeleteRecord(MatchSave::MapResultName(n).Text());
    EXPECT_EQ(next.save.LoadMapResults(n), (std::array<uint8_t, 16>{}));
    EXPECT_EQ(log.warnings.size(), 3u);
}

// The counter never goes back: whether it is damaged, missing or behind the stored records,
// the next record gets the number after the highest one stored.
TEST_F(MatchSaveTest, TheCounterIsRebuiltPastTheStoredRecords) {
    struct Case {
        const char* what;
        std::function<void(MemorySettingsStore&)> harm;
        int warnings;
    } cases[] = {
        {"damaged", [](MemorySettingsStore& s) { s.SaveRecord("index", RecordBytes{'?', '?'}); }, 1},
        {"missing", [](MemorySettingsStore& s) { s.DeleteRecord("index"); }, 1},
        {"behind", [](MemorySettingsStore& s) { s.SaveRecord("index", RecordCodec::Encode(int32_t{1})); }, 1},
        {"whole", [](MemorySettingsStore&) {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemorySettingsStore disk;
        MemoryLog warnings;
        {
            NextStart first(disk, warnings);
            ASSERT_TRUE(first.save.ResetIndex().Ok());
            for (int i = 0; i < 3; ++i) EXPECT_EQ(first.save.Save(PlayedMatch(MatchType::BO1, 1)), i);
        }
        c.harm(disk);
        NextStart next(disk, warnings);
        EXPECT_EQ(next.save.Save(PlayedMatch(MatchType::BO1, 1)), 3) << "record 2 must not be overwritten";
        EXPECT_EQ(next.save.GetIndex(), 4);
        EXPECT_EQ(static_cast<int>(warnings.warnings.size()), c.warnings);
    }
    // A store with no match record at all starts at 0, without a warning.
    MemorySettingsStore empty;
    MemoryLog quiet;
    NextStart fresh(empty, quiet);
    EXPECT_EQ(fresh.save.GetIndex(), 0);
    EXPECT_TRUE(quiet.warnings.empty());
}

}  // namespace
}  // namespace quillor

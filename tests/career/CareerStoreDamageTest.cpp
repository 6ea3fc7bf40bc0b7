// A saved career with one record missing, damaged or not fitting: the load costs that record
// alone, with one warning naming it, and everything else comes back as it was saved. A career
// key, or a record the career cannot do without, missing or damaged: the career is not loaded
// at all, and nothing is written over it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <sys/wait.h>

#include "CareerSession.h"
#include "club/Academy.h"
#include "competitions/TournamentRecords.h"
#include "core/Difficulty.h"
#include "persistence/RecordCodec.h"
#include "support/GameFixture.h"
#include "support/SimProcess.h"
#include "ui/framework/HeadlessDriver.h"

namespace quillor {
namespace {

namespace fs = std::filesystem;
using test::Session;

// Everything a load restores, by label ("player 5", "team Glasswing", "tournament 3", "key day",
// ...), each as bytes that are equal exactly when the restored values are.
using Print = std::map<std::string, std::string>;

std::string Text(const RecordBytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A tournament as its records hold it: its fields and every match and slot by team name.
std::string Described(const Tournament& t) {
    std::string text = t.title + "|" + t.type + "|" + t.logo;
    for (int32_t v : {t.day, t.prizePool, t.indexerStart, t.unlockEvent, int32_t{t.state}, int32_t{t.tier},
                      int32_t{t.btype}, int32_t{t.open}, int32_t{t.majorPoints}, int32_t{t.isCalled},
                      int32_t{t.isMajor}}) {
        text += "|" + std::to_string(v);
    }
    auto team = [](const std::shared_ptr<Team>& x) { return x ? x->teamName : std::string("-"); };
    auto match = [&](const MatchSetting& m) {
        return team(m.team1) + "/" + team(m.team2) + "/" + std::to_string(static_cast<int>(m.type)) + "/" +
               std::to_string(m.winner) + "/" + std::to_string(m.day) + ";";
    };
    for (const TeamGroup& group : t.groups) {
        text += "\ngroup";
        for (const auto& x : group.teams) text += " " + team(x);
        for (uint8_t p : group.points) text += " " + std::to_string(p);
        for (const MatchSetting& m : group.matches) text += match(m);
    }
    text += "\nplaces";
    for (const auto& x : t.placements) text += " " + team(x);
    for (const MatchSetting& m : t.quarterFinals) text += match(m);
    for (const MatchSetting& m : t.semiFinals) text += match(m);
    if (!t.final.IsEmpty()) text += match(t.final);
    return text;
}

Print PrintOf(Session& s) {
    Manager& m = s.M();
    Print print;
    for (const auto& [key, value] :
         std::vector<std::pair<const char*, int32_t>>{{"day", CareerState::day},
                                                      {"stage", CareerState::stage},
                                                      {"stagexp", CareerState::stagexp},
                                                      {"sponsorKarma", CareerState::sponsorKarma},
                                                      {"influence", CareerState::influence},
                                                      {"listt", CareerState::tournamentList},
                                                      {"refresher", CareerState::rateSetting},
                                                      {"resu", CareerState::skipResults},
                                                      {"difficulty", CareerState::difficulty},
                                                      {"lang", static_cast<int32_t>(TranslateObject::language)}}) {
        print[std::string("key ") + key] = std::to_string(value);
    }
    print["key myteam"] = m.myTeam->teamName;
    const auto& pool = m.definedPlayers.players;
    for (std::size_t n = 1; n < pool.size(); ++n) {
        print["player " + std::to_string(n)] = Text(RecordCodec::Encode(pool[n]->ToInfo(true)));
    }
    std::string registry;
    for (std::size_t n = 1; n < s.Teams().size(); ++n) {
        const Team& team = *s.Teams()[n];
        registry += team.teamName + "|";
        print["team " + team.teamName] = Text(RecordCodec::Encode(team.ToInfo()));
        std::string academy;
        if (team.academy) {
            academy = Text(RecordCodec::Encode(team.academy->ToInfo()));
            for (const auto& kid : team.academy->players) academy += Text(RecordCodec::Encode(kid->ToInfo(false)));
        }
        print["academy " + team.teamName] = academy;
    }
    print["registry"] = registry;
    const auto& calendar = m.events.GetTournaments();
    for (std::size_t k = 0; k < calendar.size(); ++k) {
        print["tournament " + std::to_string(k)] = Described(*calendar[k]);
    }
    print["random"] = s.platform.random->SaveState();
    print["counter"] = std::to_string(m.matchSave.GetIndex());
    std::string league;
    for (const auto& offer : m.league.players) league += Text(RecordCodec::Encode(offer->ToInfo(false)));
    print["league"] = league;
    return print;
}

std::set<std::string> Differences(const Print& a, const Print& b) {
    std::set<std::string> labels;
    for (const auto& [label, value] : a) {
        auto it = b.find(label);
        if (it == b.end() || it->second != value) labels.insert(label);
    }
    for (const auto& [label, value] : b) {
        if (a.count(label) == 0) labels.insert(label);
    }
    return labels;
}

// A harm done to the saved career, on the disk, between two runs of the game.
using Harm = std::function<void(SqliteSettingsStore&)>;

class CareerStoreDamage : public test::GameFixture {
protected:
    // A career of 20 days played by quillor-sim, loaded once and saved again with two
    // youngsters in the academy of registry entry 5; built once for all the cases.
    static const fs::path& Reference() {
        static test::TempFolder folder;
        static bool built = false;
        if (!built) {
            built = true;
            const std::string command = std::string("'") + QUILLOR_SIM_PATH +
                                        "' career --days 20 --seed 3 --json --data-dir '" +
                                        folder.Path().string() + "' > /dev/null";
            const int status = std::system(command.c_str());
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("no reference career");
            Session s(folder.Path(), ShippedUiData(), ShippedWorld());
            if (!s.store->LoadGame().Ok()) throw std::runtime_error("the reference does not load");
            auto academy = std::make_shared<Academy>();
            for (const char* nickname : {"kidone", "kidtwo"}) {
                academy->CreatePlayer(*s.platform.random, s.M().definedTeams, nickname, Role::Entry,
                                      Activity::Neutral, Nation::Danish, 70);
            }
            s.Teams()[5]->academy = academy;
            if (!s.store->SaveGame().Ok()) throw std::runtime_error("the reference does not save");
        }
        return folder.Path();
    }

    // The reference copied into this case's data folder, harmed, then loaded; the warnings of
    // the load go to `warnings`.
    Print LoadHarmed(const Harm& harm, std::vector<std::string>& warnings) {
        fs::remove_all(dataFolder.Path());
        fs::copy(Reference(), dataFolder.Path(), fs::copy_options::recursive);
        if (harm) {
            auto opened = SqliteSettingsStore::Open((dataFolder.Path() / SqliteSettingsStore::kFileName).string());
            if (!opened.Ok()) throw std::runtime_error(opened.error);
            harm(**opened.value);
            if (!(*opened.value)->Save()) throw std::runtime_error("the harm was not saved");
        }
        Session s(dataFolder.Path(), ShippedUiData(), ShippedWorld());
        EXPECT_TRUE(s.store->LoadGame().Ok());
        warnings = s.log->warnings;
        return PrintOf(s);
    }

    // What the reference holds, read by a session on it.
    template <class T>
    static T Stored(const RecordName& name) {
        auto opened = SqliteSettingsStore::Open((Reference() / SqliteSettingsStore::kFileName).string());
        const RecordBytes bytes = **(*opened.value)->LoadRecord(name.Text()).value;
        return *RecordCodec::Decode<T>(bytes).value;
    }
};

RecordBytes Junk() { return {0x83, 0x01, 0xff}; }

Harm Delete(RecordName name) {
    return [name](SqliteSettingsStore& store) { store.DeleteRecord(name.Text()); };
}
Harm Damage(RecordName name) {
    return [name](SqliteSettingsStore& store) { store.SaveRecord(name.Text(), Junk()); };
}
template <class T>
Harm Rewrite(RecordName name, std::function<void(T&)> change) {
    return [name, change](SqliteSettingsStore& store) {
        T record = *RecordCodec::Decode<T>(**store.LoadRecord(name.Text()).value).value;
        change(record);
        store.SaveRecord(name.Text(), RecordCodec::Encode(record));
    };
}
Harm SetKey(const char* key, int32_t value) {
    return [key, value](SqliteSettingsStore& store) { store.SetInt(MatchSave::StoredKey(key), value); };
}

TEST_F(CareerStoreDamage, EachLostRecordCostsItselfAloneWithOneWarningNamingIt) {
    std::vector<std::string> quiet;
    const Print reference = LoadHarmed(nullptr, quiet);
    ASSERT_TRUE(quiet.empty()) << quiet.front();

    // The names the cases harm, taken from the reference.
    // The academy with the two youngsters: registry entry 5's.
    std::string academyTeam = reference.at("registry");
    for (int n = 1; n < 5; ++n) academyTeam.erase(0, academyTeam.find('|') + 1);
    academyTeam.erase(academyTeam.find('|'));
    ASSERT_FALSE(academyTeam.empty());
    int drawn = -1;
    for (int k = 0; drawn < 0 && k < 570; ++k) {
        if (Stored<TournamentInfo>(TournamentRecords::TournamentName(k)).quarterFinals) drawn = k;
    }
    ASSERT_GE(drawn, 0) << "no main event drawn by day 20";
    const std::string K = std::to_string(drawn);
    const PlayerInfo second = Stored<PlayerInfo>(MatchSave::PlayerName(2));

    const struct {
        const char* what;
        Harm harm;
        std::set<std::string> costs;  // what may come back otherwise than saved
        const char* warning;          // what the one warning names
    } cases[] = {
        {"player deleted", Delete(MatchSave::PlayerName(7)), {"player 7"}, "player.7"},
        {"player damaged", Damage(MatchSave::PlayerName(8)), {"player 8"}, "player.8"},
        {"player of another's nickname",
         Rewrite<PlayerInfo>(MatchSave::PlayerName(9), [&](PlayerInfo& p) { p.nickname = second.nickname; }),
         {"player 9"}, "a second player"},
        {"player of an unknown team",
         Rewrite<PlayerInfo>(MatchSave::PlayerName(10), [](PlayerInfo& p) { p.teamName = "Nobody FC"; }),
         {"player 10"}, "Nobody FC"},
        {"academy damaged", Damage(MatchSave::AcademyInfoName(academyTeam)), {"academy " + academyTeam},
         "academyInfo."},
        {"youngster deleted", Delete(MatchSave::AcademyPlayerName(academyTeam, 0)), {"academy " + academyTeam},
         "aplayer."},
        {"group damaged", Damage(TournamentRecords::GroupName(drawn, 1)), {"tournament " + K}, ".group.1"},
        {"group of three teams",
         Rewrite<TeamGroupInfo>(TournamentRecords::GroupName(drawn, 2), [](TeamGroupInfo& g) { g.teams->pop_back(); }),
         {"tournament " + K}, "four teams"},
        {"group match of an unknown team",
         Rewrite<MatchSettingInfo>(TournamentRecords::GroupMatchName(drawn, 0, 4),
                                   [](MatchSettingInfo& m) { m.team2 = "Nobody FC"; }),
         {"tournament " + K}, ".match.4"},
        {"final deleted", Delete(TournamentRecords::FinalName(drawn)), {"tournament " + K}, ".final"},
        {"tournament without placements",
         Rewrite<TournamentInfo>(TournamentRecords::TournamentName(drawn),
                                 [](TournamentInfo& t) { t.placements.reset(); }),
         {"tournament " + K}, "placements"},
        {"tournament of five groups",
         Rewrite<TournamentInfo>(TournamentRecords::TournamentName(drawn),
                                 [](TournamentInfo& t) { t.groups->push_back("x"); }),
         {"tournament " + K}, "5 groups"},
        {"league offer damaged", Damage(CareerStore::LeagueName(3)), {"league"}, "league.3"},
        {"continuation damaged", Damage(CareerStore::ContinuationName()), {"random", "registry"}, "continuation"},
        {"counter deleted", Delete(MatchSave::IndexName()), {}, "match counter missing"},
        {"counter behind", [](SqliteSettingsStore& s) { s.SaveRecord("index", RecordCodec::Encode(int32_t{2})); },
         {}, "behind"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> warnings;
        const Print loaded = LoadHarmed(c.harm, warnings);
        const std::set<std::string> lost = Differences(reference, loaded);
        for (const std::string& label : lost) EXPECT_TRUE(c.costs.count(label)) << "also lost: " << label;
        ASSERT_EQ(warnings.size(), 1u) << (warnings.empty() ? std::string("no warning") : warnings.back());
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
    }
}

// What the store holds of a career, to tell that nothing was written over it: every record and
// every career key.
std::map<std::string, std::string> Held(const fs::path& folder) {
    std::map<std::string, std::string> held = test::StoredRecords(folder);
    auto opened = SqliteSettingsStore::Open((folder / SqliteSettingsStore::kFileName).string());
    EXPECT_TRUE(opened.Ok()) << opened.error;
    if (!opened.Ok()) return held;
    for (const char* key : {"saver", "refresher", "resu", "day", "stage", "stagexp", "sponsorKarma",
                            "influence", "myteam", "listt", "lang", "volume", "teamChosen"}) {
        const std::string stored = MatchSave::StoredKey(key);
        held[std::string("key ") + key] =
            (*opened.value)->HasKey(stored) ? (*opened.value)->GetString(stored, "?") + "/" +
                                                  std::to_string((*opened.value)->GetInt(stored, -7))
                                            : "missing";
    }
    return held;
}

Harm DeleteKey(const char* key) {
    return [key](SqliteSettingsStore& store) { store.DeleteKey(MatchSave::StoredKey(key)); };
}
Harm SetText(const char* key, std::string value) {
    return [key, value](SqliteSettingsStore& store) { store.SetString(MatchSave::StoredKey(key), value); };
}

// Every career key missing, of the wrong type or out of range, and every record the career
// cannot do without missing or unreadable: the load takes nothing of the career and says what
// is wrong, the check names it and exits 1, a resumed run says so on one line, exits 1 and
// leaves every record and key as it was.
TEST_F(CareerStoreDamage, AKeyOrRecordTheCareerNeedsKeepsTheWholeCareerFromLoadingAndFromBeingOverwritten) {
    // The user's club's record, and another club's.
    std::string userClub;
    {
        auto opened = SqliteSettingsStore::Open((Reference() / SqliteSettingsStore::kFileName).string());
        ASSERT_TRUE(opened.Ok()) << opened.error;
        userClub = (*opened.value)->GetString(MatchSave::StoredKey("myteam"));
    }
    int userEntry = 0;
    for (int n = 1; userEntry == 0 && n < 100; ++n) {
        if (Stored<TeamInfo>(MatchSave::TeamName(n)).teamName == userClub) userEntry = n;
    }
    ASSERT_GT(userEntry, 0);
    const int otherEntry = userEntry == 3 ? 4 : 3;
    const std::string other = "team." + std::to_string(otherEntry);
    const std::string user = "team." + std::to_string(userEntry);

    const struct {
        std::string what;
        Harm harm;
        std::string says;  // in the load's refusal and in the check's report
        const char* sql = nullptr;  // a harm the store itself cannot do, written past it
    } cases[] = {
        // Each whole-number key missing, holding a text, and outside what the game writes.
        {"saver missing", DeleteKey("saver"), "\"saver\" is missing"},
        {"saver 0", SetKey("saver", 0), "\"saver\" holds 0"},
        {"saver as a text", SetText("saver", "1.5"), "\"saver\" holds the text"},
        {"refresher missing", DeleteKey("refresher"), "\"refresher\" is missing"},
        {"refresher 3", SetKey("refresher", 3), "\"refresher\" holds 3"},
        {"resu missing", DeleteKey("resu"), "\"resu\" is missing"},
        {"resu -1", SetKey("resu", -1), "\"resu\" holds -1"},
        {"day missing", DeleteKey("day"), "\"day\" is missing"},
        {"day 0", SetKey("day", 0), "\"day\" holds 0"},
        {"day -400", SetKey("day", -400), "\"day\" holds -400"},
        {"day past the calendar", SetKey("day", 4000), "\"day\" holds 4000"},
        {"day as a decimal", SetText("day", "21.5"), "\"day\" holds the text"},
        {"day as a text", SetText("day", std::string("x\x01", 2)), "\"x\\x01\""},
        {"day of 64 bits", nullptr, "\"day\" is missing or unreadable",
         "UPDATE settings SET value = 5000000000 WHERE key = CAST('daysave1' AS BLOB)"},
        {"stage as a decimal", nullptr, "\"stage\" is missing or unreadable",
         "UPDATE settings SET value = 1.5 WHERE key = CAST('stagesave1' AS BLOB)"},
        {"stage missing", DeleteKey("stage"), "\"stage\" is missing"},
        {"stage 9", SetKey("stage", 9), "\"stage\" holds 9"},
        {"stagexp missing", DeleteKey("stagexp"), "\"stagexp\" is missing"},
        {"stagexp as a text", SetText("stagexp", "lots"), "\"stagexp\" holds the text"},
        {"sponsorKarma missing", DeleteKey("sponsorKarma"), "\"sponsorKarma\" is missing"},
        {"sponsorKarma of two million", SetKey("sponsorKarma", 2'000'000), "\"sponsorKarma\" holds 2000000"},
        {"influence missing", DeleteKey("influence"), "\"influence\" is missing"},
        {"influence of ten million", SetKey("influence", 10'000'000), "\"influence\" holds 10000000"},
        {"listt missing", DeleteKey("listt"), "\"listt\" is missing"},
        {"listt as a text", SetText("listt", "one"), "\"listt\" holds the text"},
        {"lang missing", DeleteKey("lang"), "\"lang\" is missing"},
        {"lang 7", SetKey("lang", 7), "\"lang\" holds 7"},
        {"volume missing", DeleteKey("volume"), "\"volume\" is missing"},
        {"volume 101", SetKey("volume", 101), "\"volume\" holds 101"},
        // The difficulty and the stock bought since the last day may be missing (see below),
        // but never hold what the game does not write.
        {"difficulty 3", SetKey("difficulty", 3), "\"difficulty\" holds 3"},
        {"difficulty -1", SetKey("difficulty", -1), "\"difficulty\" holds -1"},
        {"difficulty as a text", SetText("difficulty", "hard"), "\"difficulty\" holds the text"},
        // Whether the club was chosen: older saves lack it (loaded elsewhere), no save holds another value.
        {"teamChosen 2", SetKey("teamChosen", 2), "\"teamChosen\" holds 2"},
        {"teamChosen as a text", SetText("teamChosen", "yes"), "\"teamChosen\" holds the text"},
        {"stockBought -1", SetKey("stockBought", -1), "\"stockBought\" holds -1"},
        {"stockBought as a text", SetText("stockBought", "3000"), "\"stockBought\" holds the text"},
        // The user's club's name.
        {"myteam missing", DeleteKey("myteam"), "\"myteam\" is missing"},
        {"myteam as a number", SetKey("myteam", 22), "\"myteam\" holds a whole number"},
        {"myteam unknown", SetText("myteam", "Nobody FC"), "names no club of the world: \"Nobody FC\""},
        // The records the career needs.
        {"user's club deleted", Delete(MatchSave::TeamName(userEntry)), "record " + user + " is missing"},
        {"user's club garbage", Damage(MatchSave::TeamName(userEntry)), "record " + user + ": "},
        {"a club deleted", Delete(MatchSave::TeamName(otherEntry)), "record " + other + " is missing"},
        {"a club garbage", Damage(MatchSave::TeamName(otherEntry)), "record " + other + ": "},
        {"a club of another world",
         Rewrite<TeamInfo>(MatchSave::TeamName(otherEntry), [](TeamInfo& t) { t.teamName = "Nobody FC"; }),
         "record " + other + " holds no club of the world"},
        {"a calendar entry deleted", Delete(TournamentRecords::TournamentName(40)), "record tournament.40 is missing"},
        {"a calendar entry garbage", Damage(TournamentRecords::TournamentName(0)), "record tournament.0: "},
        {"the calendar deleted",
         [](SqliteSettingsStore& store) {
             for (int k = 0; k < 570; ++k) store.DeleteRecord(TournamentRecords::TournamentName(k).Text());
         },
         "the career has no calendar"},
        // Every key gone, the records kept (an emptied settings table).
        {"every key deleted", [](SqliteSettingsStore& store) { store.DeleteAll(); }, "\"saver\" is missing"},
    };
    const std::string sim = std::string("'") + QUILLOR_SIM_PATH + "'";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dataFolder.Path());
        fs::copy(Reference(), dataFolder.Path(), fs::copy_options::recursive);
        {
            auto opened = SqliteSettingsStore::Open((dataFolder.Path() / SqliteSettingsStore::kFileName).string());
            ASSERT_TRUE(opened.Ok()) << opened.error;
            if (c.harm) c.harm(**opened.value);
            ASSERT_TRUE((*opened.value)->Save());
        }
        if (c.sql != nullptr) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open((dataFolder.Path() / SqliteSettingsStore::kFileName).c_str(), &db), SQLITE_OK);
            EXPECT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
            EXPECT_EQ(sqlite3_changes(db), 1);
            sqlite3_close(db);
        }
        const std::map<std::string, std::string> before = Held(dataFolder.Path());
        {
            Session s(dataFolder.Path(), ShippedUiData(), ShippedWorld());
            const std::string defaultTeam = s.M().myTeam->teamName;
            const Result<CareerStore::Loaded> loaded = s.store->LoadGame();
            ASSERT_FALSE(loaded.Ok()) << "loaded";
            EXPECT_NE(loaded.error.find(c.says), std::string::npos) << loaded.error;
            // Nothing of the career was taken.
            EXPECT_EQ(CareerState::day, 1);
            EXPECT_EQ(s.M().myTeam->teamName, defaultTeam);
            EXPECT_TRUE(s.M().events.GetTournaments().empty());
        }
        const std::string folder = "'" + dataFolder.Path().string() + "'";
        const test::SimRun check = test::RunSim("save check --data-dir " + folder);
        EXPECT_EQ(check.exitCode, 1) << check.out;
        EXPECT_NE(check.out.find(c.says), std::string::npos) << check.out;
        const test::SimRun resumed = test::RunSim("career --days 2 --resume --json --data-dir " + folder);
        EXPECT_EQ(resumed.exitCode, 1);
        EXPECT_EQ(test::LinesOf(resumed.err).size(), 1u) << resumed.err;
        EXPECT_NE(resumed.err.find("cannot be loaded: "), std::string::npos) << resumed.err;
        EXPECT_EQ(resumed.out, "");
        EXPECT_TRUE(Held(dataFolder.Path()) == before) << "the career was written over";
    }
}

// The difficulty and the stock bought since the last day are the keys a whole career may
// lack: a career saved before the game had them loads whole, plays Normal and has bought
// nothing, whatever the running game had before the load; stored values come back as they
// were. The save check finds nothing to report, and a resumed run goes on at the career's level.
TEST_F(CareerStoreDamage, ACareerSavedWithoutTheLaterKeysLoadsWholeAsNormalWithNothingBought) {
    const auto both = [](Harm first, Harm second) {
        return [first, second](SqliteSettingsStore& store) {
            first(store);
            second(store);
        };
    };
    const struct {
        const char* what;
        Harm harm;
        Difficulty loads;
        int64_t bought;
        const char* word;
    } cases[] = {
        {"neither key", both(DeleteKey("difficulty"), DeleteKey("stockBought")), Difficulty::Normal, 0,
         "normal"},
        {"Hard, stock bought", both(SetKey("difficulty", 1), SetKey("stockBought", 2500)), Difficulty::Hard,
         2500, "hard"},
        {"Elite, no stock key", both(SetKey("difficulty", 2), DeleteKey("stockBought")), Difficulty::Elite, 0,
         "elite"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dataFolder.Path());
        fs::copy(Reference(), dataFolder.Path(), fs::copy_options::recursive);
        {
            auto opened = SqliteSettingsStore::Open((dataFolder.Path() / SqliteSettingsStore::kFileName).string());
            ASSERT_TRUE(opened.Ok()) << opened.error;
            c.harm(**opened.value);
            ASSERT_TRUE((*opened.value)->Save());
        }
        {
            Session s(dataFolder.Path(), ShippedUiData(), ShippedWorld());
            // Chosen and bought in the career the game started with, before the load.
            DifficultyRules::Set(c.loads == Difficulty::Elite ? Difficulty::Hard : Difficulty::Elite);
            DifficultyRules::StockBought(999);
            const Result<CareerStore::Loaded> loaded = s.store->LoadGame();
            ASSERT_TRUE(loaded.Ok()) << loaded.error;
            EXPECT_EQ(DifficultyRules::Current(), c.loads);
            EXPECT_EQ(DifficultyRules::StockBoughtSoFar(), c.bought);
            EXPECT_TRUE(s.log->warnings.empty()) << s.log->warnings.front();
        }
        const std::string folder = "'" + dataFolder.Path().string() + "'";
        const test::SimRun check = test::RunSim("save check --data-dir " + folder);
        EXPECT_EQ(check.exitCode, 0) << check.out;
        const test::SimRun resumed = test::RunSim("career --days 1 --resume --json --data-dir " + folder);
        ASSERT_EQ(resumed.exitCode, 0) << resumed.err;
        EXPECT_EQ(nlohmann::json::parse(resumed.out).at("difficulty"), c.word);
    }
}

// The window game on a career it cannot load: it asks, in the player's language, naming what
// is wrong; no leaves the save as it is and quits; yes keeps the save aside, whole, and starts
// a new career (the game restarts into a first run).
TEST_F(CareerStoreDamage, TheGameAsksToKeepARefusedCareerAsideOrQuit) {
    for (const bool startAnew : {false, true}) {
        SCOPED_TRACE(startAnew ? "yes" : "no");
        fs::remove_all(dataFolder.Path());
        fs::copy(Reference(), dataFolder.Path(), fs::copy_options::recursive);
        {
            auto opened = SqliteSettingsStore::Open((dataFolder.Path() / SqliteSettingsStore::kFileName).string());
            ASSERT_TRUE(opened.Ok()) << opened.error;
            DeleteKey("day")(**opened.value);
            ASSERT_TRUE((*opened.value)->Save());
        }
        const std::map<std::string, std::string> before = Held(dataFolder.Path());
        {
            Platform game;
            game.dataFolder = dataFolder.Path();
            game.random = std::make_unique<SeededRandom>(1);
            auto opened = SqliteSettingsStore::Open((dataFolder.Path() / SqliteSettingsStore::kFileName).string());
            ASSERT_TRUE(opened.Ok()) << opened.error;
            game.settings = std::move(*opened.value);
            game.log = std::make_unique<MemoryLog>();
            TranslateObject::language = Language::German;
            Manager m(game, ShippedUiData(), ShippedWorld());
            HeadlessDriver driver(game.layout, game.scheduler, m.actions);
            m.Start();
            driver.RunFrames(60);
            EXPECT_NE(driver.Text("popupAskText").find("Die gespeicherte Karriere kann nicht geladen werden: "
                                                        "career key \"day\" is missing"),
                      std::string::npos)
                << driver.Text("popupAskText");
            EXPECT_EQ(driver.Text("popupAskYesCaption"), "Neue Karriere");
            EXPECT_EQ(driver.Text("popupAskNoCaption"), "Beenden");
            EXPECT_EQ(m.wem.generation, 0u) << "no welcome under the question";
            if (startAnew) {
                m.AgreePopUpAsk(true);
            } else {
                m.DisagreePopUpAsk(true);
            }
            driver.RunFrames(400);  // a new career restarts the game after 3 s
            EXPECT_TRUE(game.app.QuitRequested());
            EXPECT_TRUE(game.app.RunQuitHandlers());
            m.screens.StopRoutines();
            game.scheduler.StopAll(&m);
        }
        TranslateObject::language = Language::English;
        const fs::path kept = dataFolder.Path() / "settings-kept-1.sqlite";
        if (!startAnew) {
            EXPECT_TRUE(Held(dataFolder.Path()) == before) << "the save was changed";
            EXPECT_FALSE(fs::exists(kept));
            continue;
        }
        ASSERT_TRUE(fs::exists(kept));
        const fs::path aside = dataFolder.Path() / "aside";
        fs::create_directories(aside);
        fs::copy_file(kept, aside / SqliteSettingsStore::kFileName);
        if (fs::exists(kept.string() + "-wal")) {
            fs::copy_file(kept.string() + "-wal", aside / (std::string(SqliteSettingsStore::kFileName) + "-wal"));
        }
        EXPECT_TRUE(Held(aside) == before) << "the kept save is not the refused career";
        EXPECT_TRUE(test::StoredRecords(dataFolder.Path()).empty()) << "the new career starts empty";
    }
}

// A closed tournament keeps its played matches and placements, loses only its unplayed ones,
// and its teams may register elsewhere; the calendar after it is whole.
TEST_F(CareerStoreDamage, ADamagedTournamentIsClosedWithWhatItPlayed) {
    int drawn = -1;
    for (int k = 0; drawn < 0 && k < 570; ++k) {
        if (Stored<TournamentInfo>(TournamentRecords::TournamentName(k)).quarterFinals) drawn = k;
    }
    ASSERT_GE(drawn, 0);
    std::vector<std::string> warnings;
    fs::remove_all(dataFolder.Path());
    fs::copy(Reference(), dataFolder.Path(), fs::copy_options::recursive);
    {
        auto opened = SqliteSettingsStore::Open((dataFolder.Path() / SqliteSettingsStore::kFileName).string());
        Damage(TournamentRecords::QuarterName(drawn, 1))(**opened.value);
        ASSERT_TRUE((*opened.value)->Save());
    }
    Session s(dataFolder.Path(), ShippedUiData(), ShippedWorld());
    ASSERT_TRUE(s.store->LoadGame().Ok());
    const auto& calendar = s.M().events.GetTournaments();
    ASSERT_EQ(calendar.size(), 570u);
    const Tournament& closed = *calendar[static_cast<std::size_t>(drawn)];
    EXPECT_EQ(closed.state, 2);
    EXPECT_TRUE(closed.isCalled);
    EXPECT_FALSE(closed.AreThereAnyMatches());
    int played = 0;
    for (const TeamGroup& group : closed.groups) {
        for (const MatchSetting& match : group.matches) {
            EXPECT_NE(match.winner, 0) << "an unplayed match is left";
            ++played;
        }
    }
    EXPECT_GT(played, 0) << "the played matches stay";
    EXPECT_FALSE(closed.title.empty());
}

}  // namespace
}  // namespace quillor

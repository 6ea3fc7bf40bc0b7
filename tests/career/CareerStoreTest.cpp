#include "career/CareerStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "career/Manager.h"
#include "core/CareerProgress.h"
#include "core/Difficulty.h"
#include "persistence/RecordCodec.h"
#include "platform/SqliteSettingsStore.h"
#include "CareerSession.h"
#include "support/GameFixture.h"

namespace quillor {
namespace {

using test::Session;
using test::StoredRecords;

// The team name in the stored team record n.
std::string TeamInfoName(const std::map<std::string, std::string>& records, int n) {
    const std::string& bytes = records.at("team." + std::to_string(n));
    Result<TeamInfo> info = RecordCodec::Decode<TeamInfo>(
        std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    return info.Ok() ? info.value->teamName.value_or("") : "";
}

// Matches only at the start of the name, so "player." does not count the "aplayer." records of the
// academies.
int CountStartingWith(const std::map<std::string, std::string>& files, const std::string& prefix) {
    return static_cast<int>(std::count_if(files.begin(), files.end(), [&](const auto& f) {
        return f.first.rfind(prefix, 0) == 0;
    }));
}

class CareerStoreTest : public test::GameFixture {
protected:
    // Opens the game on the fixture's folder. Calling it again after the earlier Session is closed
    // acts as a restart with the same saved files.
    std::unique_ptr<Session> Start(const WorldData& world = ShippedWorld()) {
        return std::make_unique<Session>(dataFolder.Path(), ShippedUiData(), world);
    }

    // The shipped world cut to a pool of `poolSize` entries (the placeholder included).
    static WorldData WorldWithPool(std::size_t poolSize) {
        WorldData world = ShippedWorld();
        // The pool built from the world data can hold more entries than the data lists. That
        // surplus is measured and subtracted: with one extra entry, a pool of 291 needs 290 listed
        // players. The requested size must not be below the surplus, or the unsigned subtraction
        // wraps.
        const std::size_t extra = Players::FromWorldData(world).players.size() - world.players.size();
        world.players.resize(poolSize - extra);
        return world;
    }
};

// Everything a career save stores comes back on the next start: the settings and career
// values, the pool grown past the initial data, every calendar entry at its index, the
// teams in the ranking order of the moment of saving and the user's team.
TEST_F(CareerStoreTest, ACareerComesBackWholeOnTheNextStart) {
    const WorldData world = WorldWithPool(291);
    std::vector<std::string> rankedNames;
    std::vector<std::string> registryNames;
    std::vector<std::string> calendarTitles;
    std::vector<int32_t> calendarDays;
    std::string myTeamName;
    {
        auto s = Start(world);
        Manager& m = s->M();
        m.settings.SoundSetting(0.5f);
        CareerState::rateSetting = 2;
        CareerState::skipResults = 0;
        TranslateObject::language = Language::German;
        CareerState::day = 137;
        CareerState::stage = 2;
        CareerState::stagexp = 12345;
        CareerState::sponsorKarma = 61;
        CareerState::influence = 30000;
        CareerState::tournamentList = 3;
        // A Hard career quit after buying stock between two days.
        DifficultyRules::Set(Difficulty::Hard);
        DifficultyRules::StockBought(4321);
        m.events.GenerateTournaments(10, *s->platform.random);
        for (const auto& t : m.events.GetTournaments()) {
            calendarTitles.push_back(t->title);
            calendarDays.push_back(t->day);
        }
        for (int n = 0; n < 9; ++n) {
            auto newcomer = std::make_shared<Player>(*m.definedPlayers.players[1]);
            newcomer->nickname = "newcomer" + std::to_string(n);
            newcomer->teamName = kFreeTeamName;
            m.definedPlayers.AddPlayer(newcomer);
        }
        ASSERT_EQ(m.definedPlayers.players.size(), 300u);
        m.myTeam = s->Teams()[7];
        myTeamName = m.myTeam->teamName;
        for (int p = 0; p < m.definedTeams.RankingSize() - 1; ++p) {
            rankedNames.push_back(m.definedTeams.GetTeamPlacement(p)->teamName);
        }
        for (std::size_t n = 1; n < s->Teams().size(); ++n) registryNames.push_back(s->Teams()[n]->teamName);
        ASSERT_NE(registryNames, rankedNames);
        ASSERT_TRUE(s->store->SaveGame().Ok());
        EXPECT_EQ(m.matchSave.GetInt("volume"), 50);
    }

    const auto files = StoredRecords(dataFolder.Path());
    EXPECT_EQ(CountStartingWith(files, "player."), 299);
    EXPECT_EQ(files.count("player.299"), 1u);
    EXPECT_EQ(files.count("player.0"), 0u);
    EXPECT_EQ(CountStartingWith(files, "team."), static_cast<int>(world.teams.size()) - 1);
    EXPECT_EQ(files.count("tournament.569"), 1u);
    EXPECT_EQ(files.count("tournament.570"), 0u);

    auto s = Start(world);
    Manager& m = s->M();
    // The controller's load: the career store's, and the settings screen refreshed with it.
    ASSERT_TRUE(m.LoadGame().Ok());
    EXPECT_FLOAT_EQ(s->platform.audio->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(m.layout.Tree().Get(m.layout["volumeSlider"])->value, 0.5f);
    EXPECT_EQ(CareerState::rateSetting, 2);
    EXPECT_FLOAT_EQ(CareerState::frameTime, 1.0f / 32);
    EXPECT_EQ(CareerState::skipResults, 0);
    EXPECT_EQ(TranslateObject::language, Language::German);
    EXPECT_EQ(CareerState::day, 137);
    EXPECT_EQ(CareerState::stage, 2);
    EXPECT_EQ(CareerState::stagexp, 12345);
    EXPECT_EQ(CareerState::sponsorKarma, 61);
    EXPECT_EQ(CareerState::influence, 30000);
    EXPECT_EQ(CareerState::tournamentList, 3);
    EXPECT_EQ(DifficultyRules::Current(), Difficulty::Hard);
    // The stock bought before the quit still counts against the next day's experience.
    ASSERT_EQ(DifficultyRules::StockBoughtSoFar(), 4321);
    CareerProgress::AddDailyExperience(500000, 500000);
    EXPECT_EQ(CareerState::stagexp, 12345 + CareerProgress::kDailyExperience - 4321);

    ASSERT_EQ(m.definedPlayers.players.size(), 300u);
    EXPECT_EQ(m.definedPlayers.players[299]->nickname, "newcomer8");
    EXPECT_EQ(m.definedPlayers.players[0]->nickname, "");

    const auto& calendar = m.events.GetTournaments();
    ASSERT_EQ(calendar.size(), 570u);
    for (std::size_t k = 0; k < calendar.size(); ++k) {
        EXPECT_EQ(calendar[k]->title, calendarTitles[k]) << "entry " << k;
        EXPECT_EQ(calendar[k]->day, calendarDays[k]) << "entry " << k;
    }

    // The registry in its order of the moment of saving, which the ranking's ties and the
    // computer teams' dealings go by; the team records themselves are in ranking order.
    for (std::size_t n = 1; n < s->Teams().size(); ++n) {
        EXPECT_EQ(s->Teams()[n]->teamName, registryNames[n - 1]) << "entry " << n;
    }
    EXPECT_EQ(TeamInfoName(files, 3), rankedNames[2]);  // third in the ranking, record 3
    // The ranking is the saved one from the start, not the initial data's until the next day.
    for (int p = 0; p < m.definedTeams.RankingSize() - 1; ++p) {
        EXPECT_EQ(m.definedTeams.GetTeamPlacement(p)->teamName, rankedNames[static_cast<std::size_t>(p)])
            << "position " << p;
    }
    EXPECT_EQ(m.myTeam->teamName, myTeamName);
    EXPECT_EQ(m.myTeam, m.definedTeams.GetTeam(myTeamName));
    EXPECT_TRUE(s->log->warnings.empty()) << s->log->warnings.front();
}

// The line-up is the first five of the roster, so the roster's order is part of the career:
// the user's swaps, and a player bought from another club (who stands earlier in the pool and
// would come first in pool order), come back where they were.
TEST_F(CareerStoreTest, RostersKeepTheirOrderAcrossSaveAndLoad) {
    std::map<std::string, std::vector<std::string>> rosters;
    {
        auto s = Start();
        Manager& m = s->M();
        Team& mine = *m.myTeam;
        std::swap(mine.players[0], mine.players.back());
        std::swap(mine.players[1], mine.players[3]);
        // A player of the pool's first club joins at the end of the roster.
        Team& seller = *m.definedTeams.GetTeam(m.definedPlayers.players[1]->teamName);
        ASSERT_NE(&seller, &mine);
        const std::shared_ptr<Player> bought = seller.players.front();
        seller.players.erase(seller.players.begin());
        bought->teamName = mine.teamName;
        mine.players.push_back(bought);
        for (std::size_t n = 1; n < s->Teams().size(); ++n) {
            std::vector<std::string>& names = rosters[s->Teams()[n]->teamName];
            for (const auto& p : s->Teams()[n]->players) names.push_back(p->nickname);
        }
        ASSERT_TRUE(s->store->SaveGame().Ok());
    }
    auto s = Start();
    ASSERT_TRUE(s->store->LoadGame().Ok());
    for (std::size_t n = 1; n < s->Teams().size(); ++n) {
        std::vector<std::string> names;
        for (const auto& p : s->Teams()[n]->players) names.push_back(p->nickname);
        EXPECT_EQ(names, rosters[s->Teams()[n]->teamName]) << s->Teams()[n]->teamName;
    }
}

// The career's history is saved with the career; a save made before it was kept (no record)
// loads with an empty history and no complaint.
TEST_F(CareerStoreTest, TheCareersHistoryComesBackAndAnOlderSaveHasNone) {
    CareerInfo saved;
    {
        auto s = Start();
        CareerHistory& history = s->M().history;
        history.MatchPlayed(*s->M().myTeam, true);
        history.TitleWon(2);
        history.RankingPlace(9);
        saved = history.ToInfo();
        ASSERT_TRUE(s->store->SaveGame().Ok());
    }
    {
        auto s = Start();
        ASSERT_TRUE(s->store->LoadGame().Ok());
        EXPECT_EQ(RecordCodec::Encode(s->M().history.ToInfo()), RecordCodec::Encode(saved));
        ASSERT_TRUE(s->M().saveManager.DeleteFile(MatchSave::CareerName()).Ok());
        ASSERT_TRUE(s->platform.settings->Save());
    }
    auto s = Start();
    s->M().history.matchesPlayed = 5;  // whatever a history held before the load
    ASSERT_TRUE(s->store->LoadGame().Ok());
    EXPECT_EQ(s->M().history.matchesPlayed, 0);
    EXPECT_TRUE(s->M().history.appearances.empty());
    EXPECT_TRUE(s->log->warnings.empty()) << s->log->warnings.front();
}

TEST_F(CareerStoreTest, WithoutASavedCareerTheWorldStaysAsSetUp) {
    auto s = Start();
    const std::string defaultTeam = s->M().myTeam->teamName;
    const Result<CareerStore::Loaded> loaded = s->store->LoadGame();
    ASSERT_TRUE(loaded.Ok());
    // No career: the controller shows the welcome's text with nothing else refreshed.
    EXPECT_FALSE(loaded.value->career);
    EXPECT_EQ(CareerState::day, 1);
    EXPECT_EQ(s->M().myTeam->teamName, defaultTeam);
    EXPECT_TRUE(s->M().events.GetTournaments().empty());
}

// Saving twice, with changes between, leaves one set of records: the pool's, the registry's
// and the calendar's, and none of the academy youngster that left.
TEST_F(CareerStoreTest, SavingTwiceLeavesOneSetOfRecords) {
    auto s = Start();
    Manager& m = s->M();
    m.events.GenerateTournaments(1, *s->platform.random);
    auto academy = std::make_shared<Academy>();
    for (const char* nickname : {"kidone", "kidtwo"}) {
        academy->CreatePlayer(*s->platform.random, m.definedTeams, nickname, Role::Entry,
                              Activity::Neutral, Nation::Danish, 70);
    }
    s->Teams()[4]->academy = academy;
    ASSERT_TRUE(s->store->SaveGame().Ok());
    const auto first = StoredRecords(dataFolder.Path());

    academy->players.pop_back();
    academy->Shift(1);
    ASSERT_TRUE(s->store->SaveGame().Ok());
    const auto second = StoredRecords(dataFolder.Path());

    EXPECT_EQ(CountStartingWith(second, "player."), CountStartingWith(first, "player."));
    EXPECT_EQ(CountStartingWith(second, "player."),
              static_cast<int>(m.definedPlayers.players.size()) - 1);
    EXPECT_EQ(CountStartingWith(second, "team."), static_cast<int>(s->Teams().size()) - 1);
    EXPECT_EQ(CountStartingWith(second, "tournament."), CountStartingWith(first, "tournament."));
    EXPECT_EQ(CountStartingWith(second, "aplayer."), CountStartingWith(first, "aplayer.") - 1);
    // Only the academy changed: its record rewritten, one youngster's deleted.
    EXPECT_EQ(s->store->LastSave().written, 1);
    EXPECT_EQ(s->store->LastSave().removed, 1);

    ASSERT_TRUE(s->store->SaveGame().Ok());
    EXPECT_EQ(StoredRecords(dataFolder.Path()), second);
    EXPECT_EQ(s->store->LastSave().written, 0);
    EXPECT_EQ(s->store->LastSave().removed, 0);
    EXPECT_GT(s->store->LastSave().unchanged, 500);
}

// A team record lost from the save: the career is not loaded at all (a registry with one team
// of the initial data among the saved ones would be another career); every team keeps its
// values from the initial data and the refusal names the record.
TEST_F(CareerStoreTest, AMissingTeamFileKeepsTheWholeCareerFromLoading) {
    std::string lost;
    std::string leader;
    int32_t initialMoney = 0;
    int32_t leaderMoney = 0;
    {
        auto s = Start();
        Manager& m = s->M();
        std::shared_ptr<Team> third = m.definedTeams.GetTeamPlacement(2);
        lost = third->teamName;
        initialMoney = third->money;
        third->money += 777777;
        for (std::size_t n = 1; n < s->Teams().size(); ++n) s->Teams()[n]->money += 1;
        leader = m.definedTeams.GetTeamPlacement(0)->teamName;
        leaderMoney = m.definedTeams.GetTeamPlacement(0)->money;
        ASSERT_TRUE(s->store->SaveGame().Ok());
    }
    {
        auto opened = SqliteSettingsStore::Open((dataFolder.Path() / SqliteSettingsStore::kFileName).string());
        ASSERT_TRUE(opened.Ok());
        (*opened.value)->DeleteRecord("team.3");
        ASSERT_TRUE((*opened.value)->Save());
    }

    // The registry's team is a record the career cannot do without: nothing is loaded, and
    // the refusal names the record.
    auto s = Start();
    const std::string firstBefore = s->M().definedTeams.GetTeamPlacement(0)->teamName;
    const Result<CareerStore::Loaded> loaded = s->store->LoadGame();
    ASSERT_FALSE(loaded.Ok());
    EXPECT_NE(loaded.error.find("record team.3 is missing"), std::string::npos) << loaded.error;
    std::set<std::string> names;
    for (std::size_t n = 1; n < s->Teams().size(); ++n) names.insert(s->Teams()[n]->teamName);
    EXPECT_EQ(names.size(), s->Teams().size() - 1) << "a team appears twice";
    const std::shared_ptr<Team> kept = s->M().definedTeams.GetTeam(lost);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->money, initialMoney);
    const std::shared_ptr<Team> first = s->M().definedTeams.GetTeamPlacement(0);
    EXPECT_EQ(first->teamName, firstBefore) << "the registry is as the initial data set it up";
    EXPECT_NE(first->money, leaderMoney);
    EXPECT_FALSE(leader.empty());
}

// Loading overwrites the registry's entries in the saved ranking order, so an entry's academy
// before the load may be another club's. A team whose academy cannot be read starts a new,
// empty one rather than keeping that.
TEST_F(CareerStoreTest, AnAcademyThatFailsToLoadLeavesTheTeamANewOne) {
    {
        auto s = Start();
        ASSERT_TRUE(s->store->SaveGame().Ok());
        for (std::size_t n = 1; n < s->Teams().size(); ++n) {
            const RecordName record = MatchSave::AcademyInfoName(s->Teams()[n]->teamName);
            ASSERT_TRUE(s->M().saveManager.SaveBytes(record, RecordBytes{'x'}).Ok());
        }
        ASSERT_TRUE(s->platform.settings->Save());
    }

    auto s = Start();
    auto earlier = std::make_shared<Academy>();
    earlier->CreatePlayer(*s->platform.random, s->M().definedTeams, "someoneelse", Role::Entry,
                          Activity::Neutral, Nation::Danish, 70);
    s->Teams()[5]->academy = earlier;
    ASSERT_TRUE(s->store->LoadGame().Ok());
    const std::shared_ptr<Academy>& academy = s->Teams()[5]->academy;
    ASSERT_NE(academy, nullptr);
    EXPECT_NE(academy, earlier);
    EXPECT_TRUE(academy->players.empty());
    EXPECT_EQ(academy->academyLevel, 1);
    EXPECT_TRUE(s->Warned("starts a new one"));
}

// Leaving out the records whose bytes did not change leaves exactly the folder that writing
// every record leaves, byte for byte, across changes, additions and deletions.
TEST_F(CareerStoreTest, SkippingUnchangedRecordsLeavesTheFolderOfAFullRewrite) {
    auto play = [&](bool skip) {
        auto s = Start();
        Manager& m = s->M();
        s->M().saveManager.SetSkipUnchanged(skip);
        m.events.GenerateTournaments(2, *s->platform.random);
        auto academy = std::make_shared<Academy>();
        for (const char* nickname : {"kidone", "kidtwo", "kidthree"}) {
            academy->CreatePlayer(*s->platform.random, m.definedTeams, nickname, Role::Sniper,
                                  Activity::Passive, Nation::Brit, 60);
        }
        s->Teams()[2]->academy = academy;
        EXPECT_TRUE(s->store->SaveGame().Ok());

        CareerState::day = 44;
        m.definedPlayers.players[3]->age = static_cast<uint8_t>(m.definedPlayers.players[3]->age + 1);
        auto newcomer = std::make_shared<Player>(*m.definedPlayers.players[5]);
        newcomer->nickname = "latecomer";
        m.definedPlayers.AddPlayer(newcomer);
        s->Teams()[12]->points = static_cast<int16_t>(s->Teams()[12]->points + 400);
        m.definedTeams.GroupTeams();
        academy->players.erase(academy->players.begin());
        academy->Shift(0);
        m.events.tournamentList1[20]->prizePool += 5;
        EXPECT_TRUE(s->store->SaveGame().Ok());
        return s->store->LastSave();
    };

    const SaveManager::BatchCounts skipped = play(true);
    const auto withSkipping = StoredRecords(dataFolder.Path());
    std::filesystem::remove_all(dataFolder.Path());
    std::filesystem::create_directories(dataFolder.Path());
    const SaveManager::BatchCounts full = play(false);
    const auto rewritten = StoredRecords(dataFolder.Path());

    EXPECT_EQ(withSkipping, rewritten);
    EXPECT_GT(skipped.unchanged, 20 * skipped.written);
    EXPECT_LT(skipped.written, 30);
    EXPECT_EQ(full.unchanged, 0);
    EXPECT_EQ(skipped.written + skipped.unchanged, full.written);
    EXPECT_EQ(skipped.removed, full.removed);
}

// A save while a day advance runs would store a half-played day: refused, nothing stored.
TEST_F(CareerStoreTest, NoSaveWhileADayAdvanceRuns) {
    auto s = Start();
    CareerState::nextDay = true;
    EXPECT_FALSE(s->store->SaveGame().Ok());
    CareerState::nextDay = false;
    EXPECT_FALSE(s->M().matchSave.HasKey("day"));
    EXPECT_TRUE(StoredRecords(dataFolder.Path()).empty());
}

}  // namespace
}  // namespace quillor

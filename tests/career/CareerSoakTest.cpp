// Two game years of a career played by the autopilot, with the world's invariants checked at
// the end of every day.

#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <utility>
#include <vector>
#include <memory>
#include <string>

#include "career/CareerAutopilot.h"
#include "career/Manager.h"
#include "platform/SeededRandom.h"
#include "ui/framework/ClassWideState.h"
#include "support/GameFixture.h"
#include "ui/framework/HeadlessDriver.h"

namespace quillor {
namespace {

// Plays 720 career days through an autopilot and checks the world after each one, then saves,
// closes and reopens the game and compares the two states. The test body builds the manager on the
// fixture's platform and drives it; CheckWorld only reads it. Take condenses a career into plain
// values, so the saved one can still be compared once its manager is gone.
class CareerSoak : public test::GameFixture {
protected:
    void TearDown() override {
        // Null here when the reload ran to its end, since that step releases the manager itself.
        if (manager) manager->screens.StopRoutines();
        manager.reset();
        GameFixture::TearDown();
    }

    // What must hold after every day, whatever happened in it.
    void CheckWorld(int64_t moneyBefore) {
        const Team& mine = *manager->myTeam;
        ASSERT_GE(mine.players.size(), 5u) << "day " << Manager::day;
        ASSERT_LE(mine.players.size(), 11u) << "day " << Manager::day;
        // A day moves money by far less than a wrap of 32 bits would.
        ASSERT_LT(std::abs(static_cast<int64_t>(mine.money) - moneyBefore), int64_t{1} << 30)
            << "day " << Manager::day;

        // Keyed by address, not nickname, so a player listed twice in his own club ends with a
        // count of 2.
        std::map<const Player*, int> rosters;
        for (std::size_t i = 1; i < manager->definedTeams.teams.size(); ++i) {
            const Team& team = *manager->definedTeams.teams[i];
            ASSERT_GE(team.players.size(), 5u) << team.teamName << " on day " << Manager::day;
            ASSERT_LE(team.players.size(), 11u) << team.teamName << " on day " << Manager::day;
            for (const auto& player : team.players) {
                ++rosters[player.get()];
                ASSERT_EQ(player->teamName, team.teamName) << player->nickname;
            }
        }
        for (std::size_t i = 1; i < manager->definedPlayers.players.size(); ++i) {
            const Player* player = manager->definedPlayers.players[i].get();
            const int count = rosters.count(player) ? rosters[player] : 0;
            if (player->teamName == "Free") {
                ASSERT_EQ(count, 0) << player->nickname << " is free but in a roster";
            } else {
                // Completes the name check above: rosters hold only players who name that club,
                // and a player who names a club must be in one. One dropped from the roster but
                // still naming the club counts 0 and fails.
                ASSERT_EQ(count, 1) << player->nickname << " of " << player->teamName;
            }
        }
        for (const auto& tournament : manager->events.tournamentList1) {
            ASSERT_LE(tournament->state, 2) << tournament->title;
            if (Manager::day < tournament->day) {
                ASSERT_EQ(tournament->state, 0) << tournament->title << " before its start";
            }
        }
    }

    // What a saved career must bring back: every team's values, every player's club and match
    // list, the calendar with its states, the record counter and the day.
    struct Snapshot {
        int32_t day = 0;
        int32_t index = 0;
        std::string myTeam;
        std::map<std::string, std::tuple<int32_t, int16_t, int>> teams;
        std::map<std::string, std::pair<std::string, std::size_t>> players;
        std::vector<std::pair<std::string, uint8_t>> tournaments;

        friend bool operator==(const Snapshot&, const Snapshot&) = default;
    };

    Snapshot Take() const {
        Snapshot shot;
        shot.day = Manager::day;
        shot.index = manager->matchSave.GetIndex();
        shot.myTeam = manager->myTeam->teamName;
        for (std::size_t i = 1; i < manager->definedTeams.teams.size(); ++i) {
            const Team& team = *manager->definedTeams.teams[i];
            shot.teams[team.teamName] = {team.money, team.points, static_cast<int>(team.place1st)};
        }
        for (std::size_t i = 1; i < manager->definedPlayers.players.size(); ++i) {
            const Player& player = *manager->definedPlayers.players[i];
            shot.players[player.nickname] = {player.teamName, player.stats.size()};
        }
        for (const auto& tournament : manager->events.tournamentList1) {
            shot.tournaments.emplace_back(tournament->title, tournament->state);
        }
        return shot;
    }

    // Saves the career, closes the game, opens it again on the same folder and store, and
    // checks that the loaded career is the saved one.
    void SaveAndLoadKeepEverything() {
        const Status stored = manager->SaveGame();
        ASSERT_TRUE(stored.Ok()) << stored.error;
        ASSERT_TRUE(log->warnings.empty()) << log->warnings.front();
        const Snapshot saved = Take();
        // Work queued for the old manager must not run once it is gone, so its routines stop first
        // and the queue is emptied after.
        manager->screens.StopRoutines();
        manager.reset();
        platform.scheduler.Clear();

        Platform second;
        second.dataFolder = platform.dataFolder;
        // The same store object moves over, so the fixture's platform has none until the last line
        // of this method gives it back.
        second.settings = std::move(platform.settings);
        second.random = std::make_unique<SeededRandom>(9);
        auto secondLog = std::make_unique<MemoryLog>();
        MemoryLog* loadLog = secondLog.get();
        second.log = std::move(secondLog);
        // Static values such as the day outlive the old manager; left in place, they could match
        // the snapshot without having been loaded.
        ResetClassWideState();
        manager = std::make_unique<Manager>(second, ShippedUiData(), ShippedWorld());
        HeadlessDriver driver(second.layout, second.scheduler, manager->actions);
        manager->Start();
        // The comparison waits until the started game has raised this number from 0; the limit
        // makes a start that never gets there fail instead of hanging.
        ASSERT_TRUE(driver.RunUntil([&] { return manager->wem.generation != 0; }, 2000));
        EXPECT_TRUE(Take() == saved) << "the loaded career differs from the saved one";
        EXPECT_TRUE(loadLog->warnings.empty()) << loadLog->warnings.front();
        manager->screens.StopRoutines();
        manager.reset();
        second.scheduler.Clear();
        platform.settings = std::move(second.settings);
    }

    std::unique_ptr<Manager> manager;
};

TEST_F(CareerSoak, TwoYearsKeepTheWorldWhole) {
    manager = std::make_unique<Manager>(platform, ShippedUiData(), ShippedWorld());
    HeadlessDriver driver(platform.layout, platform.scheduler, manager->actions);
    CareerAutopilot autopilot(*manager, driver);
    ASSERT_TRUE(autopilot.Begin(std::nullopt)) << autopilot.Problem();
    ASSERT_EQ(manager->events.tournamentList1.size(), 570u);
    for (int i = 0; i < 720; ++i) {
        const int64_t moneyBefore = manager->myTeam->money;
        ASSERT_TRUE(autopilot.PlayDay()) << autopilot.Problem();
        CheckWorld(moneyBefore);
        // An ASSERT in CheckWorld returns from CheckWorld alone; without this line the loop would
        // play on in a broken world.
        if (HasFatalFailure()) return;
    }
    // The career starts on day 1, and 720 played days lead to 721.
    EXPECT_EQ(Manager::day, 721);
    EXPECT_GT(manager->matchSave.GetIndex(), 2000);
    for (const auto& tournament : manager->events.tournamentList1) {
        // Late starters get two weeks to finish: on day 721 a tournament of day 706 must be over
        // (720 < 721), while one of day 707 is let off.
        if (tournament->day + 14 < Manager::day && tournament->btype == 0) {
            EXPECT_EQ(tournament->state, 2) << tournament->title << " never finished";
        }
    }
    // Comes last because it destroys the manager that the driver and autopilot were built on.
    SaveAndLoadKeepEverything();
}

}  // namespace
}  // namespace quillor

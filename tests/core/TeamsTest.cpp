// The registry: ranking, point decay, Major invitations, roster rebuild and start-up.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/Teams.h"
#include "core/WorldData.h"
#include "platform/SeededRandom.h"
#include "support/WorldFixture.h"
#include "TinyWorld.h"

namespace quillor {
namespace {

using TeamsTest = test::WorldFixture;

std::vector<std::string> Ranking(const Teams& registry) {
    std::vector<std::string> names;
    // The index counts from 0, while the lookup by name below returns places counted from 1.
    for (int i = 0; i < registry.RankingSize(); ++i)
        names.push_back(registry.GetTeamPlacement(i)->teamName);
    return names;
}

Teams Named(std::initializer_list<std::pair<const char*, int>> teams) {
    Teams registry;
    for (const auto& [name, points] : teams) {
        auto team = std::make_shared<Team>();
        team->teamName = name;
        team->points = static_cast<int16_t>(points);
        registry.teams.push_back(team);
    }
    // The ranking is built only now, from the points set above, so this has to follow the last
    // push_back.
    registry.GroupTeams();
    return registry;
}

TEST_F(TeamsTest, RankingByPointsKeepsRegistryOrderForTies) {
    Teams registry = Named({{"A", 10}, {"B", 20}, {"C", 10}, {"D", 30}});
    // A and C both have 10 points, and A comes first because it was registered first.
    EXPECT_EQ(Ranking(registry), (std::vector<std::string>{"D", "B", "A", "C", "Free"}));
    EXPECT_EQ(registry.GetTeamPlacement("A"), 3);
    EXPECT_EQ(registry.GetTeamPlacement("Free"), 5) << "the placeholder is last";
    // An unknown name gives 404, which is no real place; callers must not use it as an index.
    EXPECT_EQ(registry.GetTeamPlacement("Nobody"), 404);
    EXPECT_EQ(registry.GetTeamPlacementPoints(1, false), 20);
    EXPECT_EQ(registry.GetTeamPlacementTeamname(0, false), "D");
    // C is the third team named but has index 3, as the placeholder occupies entry 0.
    EXPECT_EQ(registry.GetTeam("C"), registry.teams[3]);
    EXPECT_EQ(registry.GetTeam("Nobody"), nullptr);
}

TEST_F(TeamsTest, NewPointsShowOnlyWhenTheRankingIsRebuilt) {
    Teams registry = Named({{"A", 10}, {"B", 20}});
    // The points are written straight to the team, which does not move it in the ranking.
    registry.GetTeam("A")->points = 500;  // a tournament win
    EXPECT_EQ(registry.GetTeamPlacement("A", false), 2);
    // The decay rebuilds the ranking as its last effect: A with 497 now stands ahead of B with 17.
    registry.PointDecay();
    EXPECT_EQ(registry.GetTeamPlacement("A", false), 1);

    registry.GetTeam("B")->points = 900;
    EXPECT_EQ(registry.GetTeamPlacement("B", true), 1) << "a query asked to sort rebuilds";
}

TEST_F(TeamsTest, PointDecayTakesThreeButKeepsOnePointAndSparesThePlaceholder) {
    Teams registry = Named({{"A", 40}, {"B", 2}, {"C", 1}});
    registry.PointDecay();
    EXPECT_EQ(registry.GetTeam("A")->points, 37);
    // 2 - 3 would be negative and is held at 1. The placeholder keeps its 0 and is not lifted to
    // that minimum, which leaves it last.
    EXPECT_EQ(registry.GetTeam("B")->points, 1);
    EXPECT_EQ(registry.GetTeam("C")->points, 1);
    EXPECT_EQ(registry.GetTeam("Free")->points, 0);
    EXPECT_EQ(Ranking(registry).back(), "Free");
}

TEST_F(TeamsTest, MajorTeamsByMajorPointsThenRankingOrder) {
    Teams registry = test::TinyWorld(20);
    registry.GetTeam("T7")->majorPoints = 30;
    registry.GetTeam("T19")->majorPoints = 50;
    // T3 gets its points after T7 but precedes it, since the ranking and not the order of these
    // lines settles a tie at 30.
    registry.GetTeam("T3")->majorPoints = 30;
    const std::array<std::string, 16> invited = registry.GetMajorTeams();
    EXPECT_EQ(invited[0], "T19");
    EXPECT_EQ(invited[1], "T3");
    EXPECT_EQ(invited[2], "T7");
    EXPECT_EQ(invited[3], "T1");
    EXPECT_EQ(invited[4], "T2");
    EXPECT_EQ(invited[5], "T4");
    // Three teams come in by Major points, and the other 13 places go down the ranking: T1, T2,
    // T4, T5, T6 and T8 to T15.
    EXPECT_EQ(invited[15], "T15");

    registry.ResetMajorPoints();
    EXPECT_EQ(registry.GetMajorTeams()[0], "T1");
}

TEST_F(TeamsTest, RostersFollowPoolOrderAndEveryPlayerIsDerived) {
    Teams registry = test::TinyWorld(2);
    Players& pool = registry.playersInfo;
    // The mixed order shows that rosters are not sorted by name, and x of T2 in between must not
    // disturb the order within T1.
    for (const char* nick : {"C", "x", "A", "D", "B", "E"}) {
        pool.AddPlayer(test::MakePlayer(nick, std::string(nick) == "x" ? "T2" : "T1",
                                        Role::Entry));
    }
    pool.AddPlayer(test::MakePlayer("loner", kFreeTeamName, Role::Sniper));
    registry.GetTeam("T1")->sniper = true;  // flags are only set, never cleared

    SeededRandom random(11);
    // Teams start without players here: this call fills the rosters from the pool by team name and
    // derives the players' values.
    registry.GeneratePlayers(random);

    std::vector<std::string> lineUp;
    for (const auto& p : registry.GetTeam("T1")->players) lineUp.push_back(p->nickname);
    EXPECT_EQ(lineUp, (std::vector<std::string>{"C", "A", "D", "B", "E"}));
    EXPECT_EQ(registry.GetTeam("T2")->players.size(), 1u);
    EXPECT_TRUE(registry.GetTeam("Free")->players.empty());
    EXPECT_TRUE(registry.GetTeam("T1")->entry);
    EXPECT_TRUE(registry.GetTeam("T1")->sniper);
    // Pool and roster share the player, so a change made through one is seen through the other.
    EXPECT_EQ(registry.GetTeam("T1")->players[0], pool.GetPlayer("C")) << "the same object";

    const auto loner = pool.GetPlayer("loner");
    EXPECT_GT(loner->awp, 60) << "teamless players are derived too";
    EXPECT_EQ(loner->GetValue(), 0);
    // The six in the loop, the loner and the placeholder make 8.
    EXPECT_EQ(Player::roleCount, 8) << "every pool entry, the placeholder included";

    registry.ResetPlayersInTeams();
    EXPECT_TRUE(registry.GetTeam("T1")->players.empty());
}

// A loaded team record that names its roster gets its players back in that order after the
// rebuild; a player it does not name follows in pool order, a name without a player is passed
// over, and a record without a roster leaves pool order. The order is used once.
TEST_F(TeamsTest, ALoadedRosterOrderSurvivesTheRebuild) {
    Teams registry = test::TinyWorld(2);
    for (const char* nick : {"C", "A", "D", "B", "E", "F"}) {
        registry.playersInfo.AddPlayer(test::MakePlayer(nick, "T1", Role::Entry));
    }
    registry.playersInfo.AddPlayer(test::MakePlayer("x", "T2", Role::Entry));
    registry.playersInfo.AddPlayer(test::MakePlayer("y", "T2", Role::Entry));
    TeamInfo first = registry.teams[1]->ToInfo();
    // "gone" has no player in the pool and F is missing from the list, one case for each kind of
    // mismatch.
    first.roster = std::vector<std::string>{"E", "gone", "A", "B", "C", "D"};
    registry.LoadTeam(1, first);
    TeamInfo second = registry.teams[2]->ToInfo();
    // An empty optional stands for a record without a roster, which leaves T2 in pool order.
    second.roster.reset();
    registry.LoadTeam(2, second);

    SeededRandom random(3);
    registry.GeneratePlayers(random);
    const auto names = [&](const char* team) {
        std::vector<std::string> list;
        for (const auto& p : registry.GetTeam(team)->players) list.push_back(p->nickname);
        return list;
    };
    EXPECT_EQ(names("T1"), (std::vector<std::string>{"E", "A", "B", "C", "D", "F"}));
    EXPECT_EQ(names("T2"), (std::vector<std::string>{"x", "y"}));
    // ToInfo writes the roster as it now stands, with F at the end and "gone" dropped, so the next
    // save carries the corrected order.
    EXPECT_EQ(registry.teams[1]->ToInfo().roster, (std::vector<std::string>{"E", "A", "B", "C", "D", "F"}));

    registry.GeneratePlayers(random);
    EXPECT_EQ(names("T1"), (std::vector<std::string>{"C", "A", "D", "B", "E", "F"}))
        << "a later rebuild is in pool order again";
}

TEST_F(TeamsTest, StartUpBuildsTheRankingAndRostersAfterAnEighthOfASecond) {
    Teams registry = Named({{"A", 10}, {"B", 20}});
    registry.playersInfo.AddPlayer(test::MakePlayer("p", "A"));
    // Eight frames of 1/64 make 0.125 seconds. The fraction is exact in binary, so no rounding can
    // shift the start by a frame; after seven only about 0.109 have passed.
    clock.SetFrameTime(1.0f / 64.0f);
    platform.scheduler.Start(&registry, registry.StartUp(platform.random.get()));
    clock.RunFrames(7);
    EXPECT_TRUE(registry.GetTeam("A")->players.empty());
    clock.RunFrames(1);
    EXPECT_EQ(registry.GetTeam("A")->players.size(), 1u);
    // The start-up has ended by itself and leaves nothing running in the scheduler.
    EXPECT_EQ(platform.scheduler.RunningCount(), 0);
}

TEST_F(TeamsTest, InitialWorldSetsUpWithRankingAndRosters) {
    const WorldDataResult loaded = LoadWorldData();
    // Fatal on purpose, since the lines below dereference the data, which is of use only after a
    // successful load.
    ASSERT_TRUE(loaded) << loaded.error;
    Teams registry = Teams::FromWorldData(*loaded.data);
    ASSERT_EQ(registry.teams.size(), loaded.data->teams.size());
    ASSERT_EQ(registry.playersInfo.players.size(), loaded.data->players.size());
    // The registry keeps the order of the data, with the placeholder at 0 in both, so index 1
    // means the same player on either side.
    const WorldPlayer& source = loaded.data->players[1];
    EXPECT_FLOAT_EQ(registry.playersInfo.players[1]->GetRating(), source.rating);

    SeededRandom random(5);
    // Ranking and rosters are ready when this returns, without the scheduler and the wait that
    // StartUp needs.
    registry.SetUp(random);
    EXPECT_EQ(registry.GetTeamPlacement(kFreeTeamName), registry.RankingSize());
    // Starting at 1 passes over the placeholder, whose roster stays empty and would fail the check
    // for five players.
    for (std::size_t i = 1; i < registry.teams.size(); ++i) {
        const Team& team = *registry.teams[i];
        EXPECT_GE(team.players.size(), 5u) << team.teamName;
        for (const auto& p : team.players) {
            // Players found in a roster belong to a club, and only those without one are free.
            EXPECT_GT(p->GetValue(), 0) << p->nickname;
            EXPECT_NE(p->role, Role::O_NOT_SET);
        }
    }
}

}  // namespace
}  // namespace quillor

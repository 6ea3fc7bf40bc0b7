// The losing-run warning of the main menu: three defeats in a row, and the club's best
// condition on the maps they were played on below the computer side's figure; and the same
// run read back from the stored match records, as a loaded career has it.

#include "career/LosingRun.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "core/Team.h"
#include "core/TinyWorld.h"
#include "match/Match.h"
#include "support/MemoryMatchRecords.h"

namespace quillor {
namespace {

struct Played {
    bool won;
    std::vector<int> maps;
    std::string club = "Ours";
};

struct RunCase {
    const char* what;
    std::vector<Played> matches;  // oldest first
    std::optional<int32_t> condition;  // the warning's, none when there is no warning
};

class LosingRunCases : public ::testing::TestWithParam<RunCase> {};

// A club without players brings ten times its practice on a map: Mirage 1, Dust 3, Inferno 4,
// Nuke 5; against a figure of 50.
TEST_P(LosingRunCases, WarnsOnlyAfterThreeDefeatsTheClubCannotAnswer) {
    const RunCase& c = GetParam();
    Team club;
    club.teamName = "Ours";
    club.SetMap(0, 1);
    club.SetMap(1, 3);
    club.SetMap(2, 4);
    club.SetMap(3, 5);
    LosingRun run;
    for (const Played& match : c.matches) run.MatchPlayed(match.club, match.won, match.maps);
    const std::optional<LosingRun::Warning> warning = run.Check(club, 50);
    ASSERT_EQ(warning.has_value(), c.condition.has_value()) << c.what;
    if (warning) {
        EXPECT_EQ(warning->condition, *c.condition) << c.what;
        EXPECT_EQ(warning->figure, 50) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, LosingRunCases,
    ::testing::Values(
        RunCase{"two defeats", {{false, {0}}, {false, {1}}}, std::nullopt},
        RunCase{"three defeats, the best map below", {{false, {0}}, {false, {1}}, {false, {0, 2}}}, 40},
        RunCase{"three defeats, one map level with the figure",
                {{false, {0}}, {false, {3}}, {false, {1}}}, std::nullopt},
        RunCase{"a win among the last three", {{false, {0}}, {true, {0}}, {false, {0}}}, std::nullopt},
        RunCase{"a win before the last three", {{true, {3}}, {false, {0}}, {false, {1}}, {false, {0}}}, 30},
        RunCase{"the first defeat of the club taken over before",
                {{false, {0}, "Before"}, {false, {0}}, {false, {0}}}, std::nullopt},
        RunCase{"three defeats on no known map", {{false, {}}, {false, {}}, {false, {-1}}}, std::nullopt}));

// A stored match for the rebuild: who of the roster played it (the line-up, or only the
// newcomer bought since, with four of his old club), on which side, and each map's rounds as
// (map, ours, theirs).
struct Stored {
    int32_t day;
    int side;
    std::vector<std::tuple<Map, uint8_t, uint8_t>> maps;  // none: the map summary was lost
    bool lineUp = true;
};

struct RebuildCase {
    const char* what;
    std::vector<Stored> records;  // records 0, 1, ... in play order
    int32_t firstDay;
    std::optional<Map> bestMap;  // the map of the warning's condition; none: no warning
};

void PrintTo(const RebuildCase& c, std::ostream* os) { *os << c.what; }

class LosingRunRebuild : public ::testing::TestWithParam<RebuildCase> {};

constexpr Map M = Map::Mirage, D = Map::Dust, I = Map::Inferno, N = Map::Nuke;

TEST_P(LosingRunRebuild, ReadsTheClubsLastThreeMatchesFromTheRecords) {
    const RebuildCase& c = GetParam();
    Team club;
    club.teamName = "Ours";
    club.SetMap(0, 1);
    club.SetMap(1, 3);
    club.SetMap(2, 4);
    club.SetMap(3, 5);
    for (int p = 0; p < 5; ++p) club.players.push_back(test::MakePlayer("ours" + std::to_string(p), "Ours"));
    club.players.push_back(test::MakePlayer("newcomer", "Ours"));
    const std::vector<std::string> old = {"old0", "old1", "old2", "old3"};

    test::MemoryMatchRecords records;
    for (std::size_t n = 0; n < c.records.size(); ++n) {
        const Stored& r = c.records[n];
        std::vector<std::string> ours;
        std::vector<Player*> listing;
        if (r.lineUp) {
            for (int p = 0; p < 5; ++p) listing.push_back(club.players[static_cast<std::size_t>(p)].get());
        } else {
            listing.push_back(club.players[5].get());
            ours = old;
        }
        for (Player* player : listing) {
            ours.push_back(player->nickname);
            player->stats.push_back(static_cast<int32_t>(n));
        }
        const std::vector<std::string> theirs = {"them0", "them1", "them2", "them3", "them4"};
        std::vector<test::MemoryMatchRecords::MapScore> maps;
        for (const auto& [map, won, lost] : r.maps) {
            maps.push_back(r.side == 1 ? test::MemoryMatchRecords::MapScore{map, won, lost}
                                       : test::MemoryMatchRecords::MapScore{map, lost, won});
        }
        records.AddMatch(static_cast<int32_t>(n), r.day, r.side == 1 ? ours : theirs,
                         r.side == 1 ? theirs : ours, maps);
    }

    LosingRun run;
    run.MatchPlayed("Ours", false, {0});  // what a run of the game had before: replaced
    run.Rebuild(club, records, c.firstDay);
    const std::optional<LosingRun::Warning> warning = run.Check(club, 1000);
    ASSERT_EQ(warning.has_value(), c.bestMap.has_value()) << c.what;
    if (warning) {
        EXPECT_EQ(warning->condition, Match::ConditionOn(club, static_cast<int>(*c.bestMap))) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Records, LosingRunRebuild,
    ::testing::Values(
        RebuildCase{"three defeats", {{1, 1, {{M, 3, 16}}}, {2, 2, {{D, 10, 16}}}, {3, 1, {{I, 14, 16}}}}, 1, I},
        RebuildCase{"two defeats", {{2, 2, {{D, 10, 16}}}, {3, 1, {{I, 14, 16}}}}, 1, std::nullopt},
        RebuildCase{"a win among the last three",
                    {{1, 1, {{M, 3, 16}}}, {2, 2, {{D, 16, 10}}}, {3, 1, {{I, 14, 16}}}}, 1, std::nullopt},
        RebuildCase{"a win before the last three",
                    {{1, 1, {{N, 16, 3}}}, {2, 1, {{M, 3, 16}}}, {3, 2, {{D, 10, 16}}}, {4, 2, {{M, 14, 16}}}},
                    1, D},
        RebuildCase{"a series lost 1-2 counts its map won",
                    {{1, 1, {{M, 3, 16}}}, {2, 2, {{M, 10, 16}}}, {3, 1, {{M, 8, 16}, {N, 16, 9}, {D, 19, 22}}}},
                    1, N},
        RebuildCase{"a series won 2-1",
                    {{1, 1, {{M, 3, 16}}}, {2, 2, {{M, 10, 16}}}, {3, 2, {{M, 8, 16}, {D, 16, 9}, {I, 22, 19}}}},
                    1, std::nullopt},
        RebuildCase{"the newcomer's old club lost since the club last won",
                    {{1, 1, {{M, 3, 16}}}, {2, 2, {{M, 10, 16}}}, {3, 1, {{M, 16, 8}}},
                     {4, 1, {{D, 3, 16}}, false}, {5, 2, {{D, 3, 16}}, false}, {6, 1, {{D, 3, 16}}, false}},
                    1, std::nullopt},
        RebuildCase{"the first defeat was before the club was taken over",
                    {{1, 1, {{M, 3, 16}}}, {2, 2, {{M, 10, 16}}}, {3, 1, {{D, 8, 16}}}}, 2, std::nullopt},
        RebuildCase{"a match whose map summary was lost",
                    {{1, 1, {{M, 3, 16}}}, {2, 2, {}}, {3, 1, {{D, 8, 16}}}}, 1, std::nullopt}));

// Training the maps up answers the run: the warning goes without a match won.
TEST(LosingRun, TrainingAboveTheFigureEndsTheWarning) {
    Team club;
    club.teamName = "Ours";
    LosingRun run;
    for (int i = 0; i < 3; ++i) run.MatchPlayed("Ours", false, {2});
    ASSERT_TRUE(run.Check(club, 50).has_value());
    club.SetMap(2, 6);
    EXPECT_FALSE(run.Check(club, 50).has_value());
    run.Clear();
    club.SetMap(2, 0);
    EXPECT_FALSE(run.Check(club, 50).has_value()) << "a cleared run has no defeats";
}

}  // namespace
}  // namespace quillor

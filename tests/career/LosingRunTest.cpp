// The losing-run warning of the main menu: three defeats in a row, and the club's best
// condition on the maps they were played on below the computer side's figure.

#include "career/LosingRun.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Team.h"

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

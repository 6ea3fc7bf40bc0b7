// The veto: StartPick's fresh state, bans and picks, and the computer veto by format.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "MatchFixture.h"
#include "support/ScriptedDraws.h"

namespace quillor::test {
namespace {

class MatchVeto : public MatchFixture {};

TEST_F(MatchVeto, StartPickOpensEveryMapAndClearsTheKillFeed) {
    ScriptedDraws draws;
    RecordingView view(platform.scheduler);
    auto match = MakeMatch(*draws, &view);
    match->BanMap(3);
    match->currentMap = 4;

    match->StartPick(17, 5);

    EXPECT_EQ(match->day, 17);
    EXPECT_EQ(match->tournament, 5);
    EXPECT_TRUE(match->matchGoing);
    EXPECT_EQ(match->currentMap, Match::kNoMap);
    EXPECT_EQ(match->maps, (std::array<uint8_t, 7>{2, 2, 2, 2, 2, 2, 2}));
    EXPECT_TRUE(match->pickbans.empty());
    ASSERT_EQ(view.calls.size(), 1u);
    EXPECT_EQ(view.calls[0].kind, ViewCall::Kind::ResetKillFeed);
}

struct VetoCase {
    MatchType type;
    std::vector<int32_t> draws;            // including repeats of maps already taken
    std::vector<uint8_t> pickbans;         // the seven maps in veto order
    std::array<uint8_t, 7> status;         // 0 banned, 1 picked, by map
};

class ComputerVeto : public MatchFixture, public ::testing::WithParamInterface<VetoCase> {};

// Every choice redraws until it finds a map not yet taken; the last choice is the only map
// left, whatever the draws.
TEST_P(ComputerVeto, FollowsTheFormatsSequenceAndRedrawsTakenMaps) {
    const VetoCase& c = GetParam();
    ScriptedDraws draws;
    for (const int32_t d : c.draws) draws->AddInt(d);
    auto match = MakeMatch(*draws);
    match->type = c.type;
    match->StartPick(1, 0);

    match->VetoCPU();

    EXPECT_EQ(match->pickbans, c.pickbans);
    EXPECT_EQ(match->maps, c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ComputerVeto,
    ::testing::Values(
        // BO1: six bans, then the decider (draws 3 and 0 repeat a banned map).
        VetoCase{MatchType::BO1, {3, 3, 0, 6, 0, 1, 2, 1, 5, 2, 4}, {3, 0, 6, 1, 2, 5, 4},
                 {0, 0, 0, 0, 1, 0, 0}},
        // BO3: ban, ban, pick, pick, ban, ban, pick.
        VetoCase{MatchType::BO3, {0, 1, 2, 2, 3, 4, 5, 0, 6}, {0, 1, 2, 3, 4, 5, 6},
                 {0, 0, 1, 1, 0, 0, 1}},
        // BO5: ban, ban, then five picks; the decider is drawn like the others.
        VetoCase{MatchType::BO5, {6, 5, 4, 3, 2, 1, 6, 5, 0}, {6, 5, 4, 3, 2, 1, 0},
                 {1, 1, 1, 1, 1, 0, 0}}));

}  // namespace
}  // namespace quillor::test

// The user's veto as the match engine keeps it: its own memory of taken maps, and a complete
// veto that takes no further action and draws nothing.
#include "match/UserVeto.h"

#include <gtest/gtest.h>

#include <vector>

#include "MatchFixture.h"
#include "support/ScriptedDraws.h"

namespace quillor::test {
namespace {

class UserVetoTest : public MatchFixture {};

using Bytes = std::vector<uint8_t>;

// The statuses a match keeps from an earlier veto do not make a map taken: a new veto starts
// with all seven open.
TEST_F(UserVetoTest, ANewVetoStartsWithEveryMapOpen) {
    ScriptedDraws draws;
    auto match = MakeMatch(*draws);
    UserVeto veto(*draws);
    match->maps = {0, 0, 1, 1, 0, 0, 1};
    veto.StartPick();
    for (int map = 0; map < kMapCount; ++map) EXPECT_FALSE(veto.Taken(map)) << map;
    const UserVeto::Step step = veto.ChooseMap(*match, 0, nullptr);
    EXPECT_FALSE(step.finished);
    EXPECT_EQ(match->pickbans, (Bytes{0, 1}));
    EXPECT_EQ(veto.MarkOf(0), UserVeto::Mark::Banned);
    EXPECT_EQ(veto.MarkOf(1), UserVeto::Mark::Banned);
}

// Once six actions are taken, none of the user's or the computer's actions does anything, the
// decider included (it is picked on the match but carries no mark), and none draws.
TEST_F(UserVetoTest, ACompleteVetoTakesNoFurtherActionAndDrawsNothing) {
    ScriptedDraws draws;
    auto match = MakeMatch(*draws);
    match->type = MatchType::BO3;
    match->StartPick(1, 0);
    UserVeto veto(*draws);
    veto.StartPick();
    draws->Ints({6, 29});  // the computer's pick, then the advertisement draw
    EXPECT_FALSE(veto.ChooseMap(*match, 0, nullptr).finished);
    EXPECT_TRUE(veto.NextIsPick(*match));
    EXPECT_FALSE(veto.ChooseMap(*match, 2, nullptr).finished);
    const UserVeto::Step last = veto.ChooseMap(*match, 3, nullptr);
    ASSERT_TRUE(last.finished);
    EXPECT_TRUE(last.showAdd);
    const Bytes complete{0, 1, 2, 6, 3, 4, 5};
    ASSERT_EQ(match->pickbans, complete);
    EXPECT_TRUE(veto.Complete());
    EXPECT_FALSE(veto.Taken(5));
    EXPECT_FALSE(veto.NextIsPick(*match));

    for (const UserVeto::Step step :
         {veto.ChooseMap(*match, 5, nullptr), veto.Ban(*match, 5), veto.Pick(*match, 5),
          veto.BanCPU(*match, nullptr), veto.PickCPU(*match)}) {
        EXPECT_FALSE(step.finished);
    }
    EXPECT_EQ(match->pickbans, complete);
    EXPECT_EQ(veto.banCounter, 6);
}

}  // namespace
}  // namespace quillor::test

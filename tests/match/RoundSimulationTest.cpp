// One round: when the attacker pushes on after the opening kill, and the pacing of a watched
// round.
#include <gtest/gtest.h>

#include <string>

#include "MatchFixture.h"

namespace quillor::test {
namespace {

class RoundSimulation : public MatchFixture {
protected:
    // Plays one watched round to its end; team `strong` (1 or 2, 0 for neither) has every skill
    // at 200 and the other at 0, or both at 100 without killing (every duel a trade).
    void WatchRound(Match& match, int strong) {
        for (int k = 0; k < 5; ++k) {
            Player& one = *team1->players[k];
            Player& two = *team2->players[k];
            if (strong == 0) {
                SetSkills(one, 100, 0);
                SetSkills(two, 100, 0);
            } else {
                SetSkills(one, strong == 1 ? 200 : 0, strong == 1 ? 200 : 0);
                SetSkills(two, strong == 2 ? 200 : 0, strong == 2 ? 200 : 0);
            }
        }
        match.skip = false;
        match.SimulateRound();
        ASSERT_TRUE(clock.RunUntil([&match] { return !match.roundGoing; }, 10'000));
    }

    static int OpeningMarkers(const RecordingView& view) {
        int n = 0;
        for (const ViewCall& call : view.calls) {
            n += call.kind == ViewCall::Kind::AppearFrag && call.entring == 1 ? 1 : 0;
        }
        return n;
    }
};

struct PushCase {
    std::string name;
    Activity activity;  // of the T side
    int strong;         // the team that wins the duels (team1 is T)
    int32_t draw;       // every draw from 0-99
    int openingMarkers;
};

class SecondOpening : public RoundSimulation, public ::testing::WithParamInterface<PushCase> {};

// Only an untraded opening kill by the T side leads to a second opening duel, with a chance of
// 70% for an aggressive attacker, 50% neutral, 30% passive.
TEST_P(SecondOpening, FollowsAnUntradedOpeningKillByChance) {
    const PushCase& c = GetParam();
    RiggedRandom random;
    random.Fix(0, 100, c.draw);
    RecordingView view(platform.scheduler);
    auto match = MakeMatch(random, &view);
    PrepareMap(*match, 0);
    for (const auto& player : team1->players) player->activity = c.activity;

    WatchRound(*match, c.strong);

    EXPECT_EQ(OpeningMarkers(view), c.openingMarkers);
}

INSTANTIATE_TEST_SUITE_P(
    Chances, SecondOpening,
    ::testing::Values(PushCase{"AggressiveAt69", Activity::Agressive, 1, 69, 2},
                      PushCase{"AggressiveAt70", Activity::Agressive, 1, 70, 1},
                      PushCase{"NeutralAt49", Activity::Neutral, 1, 49, 2},
                      PushCase{"NeutralAt50", Activity::Neutral, 1, 50, 1},
                      PushCase{"PassiveAt29", Activity::Passive, 1, 29, 2},
                      PushCase{"PassiveAt30", Activity::Passive, 1, 30, 1},
                      PushCase{"NotAfterTheDefenderWins", Activity::Agressive, 2, 0, 1},
                      // A trade shows two opening markers and leaves 4 against 4.
                      PushCase{"NotAfterATrade", Activity::Agressive, 0, 0, 2}),
    [](const ::testing::TestParamInfo<PushCase>& param) { return param.param.name; });

struct PaceCase {
    std::string name;
    uint8_t team1Side;
    int32_t tempo;          // drawn 25-75; neutral players add nothing
    bool drawsAPause;       // a random 0.25-1 s pause (here its lowest value) or a fixed 0.5 s
    int64_t framesToNextDuel;
};

class OpeningPause : public RoundSimulation, public ::testing::WithParamInterface<PaceCase> {};

// A quick T side of team2 (tempo below 30) moves on 0.5 s after the opening; otherwise the
// pause is random.
TEST_P(OpeningPause, IsHalfASecondForAQuickTeam2) {
    const PaceCase& c = GetParam();
    RiggedRandom random;
    random.Fix(25, 76, c.tempo).Fix(0, 100, 50);  // 50: no second opening, no bomb
    RecordingView view(platform.scheduler);
    auto match = MakeMatch(random, &view);
    PrepareMap(*match, c.team1Side);

    WatchRound(*match, 1);

    std::vector<int64_t> killFrames;
    for (const ViewCall& call : view.calls) {
        if (call.kind == ViewCall::Kind::KillFeed) killFrames.push_back(call.frame);
    }
    ASSERT_GE(killFrames.size(), 2u);
    EXPECT_EQ(killFrames[1] - killFrames[0], c.framesToNextDuel);
    ASSERT_FALSE(random.reals.empty());
    EXPECT_EQ(random.reals[0] == std::make_pair(0.25f, 1.0f), c.drawsAPause);
}

INSTANTIATE_TEST_SUITE_P(Tempo, OpeningPause,
                         ::testing::Values(PaceCase{"Team2TAt29", 1, 29, false, 32},
                                           PaceCase{"Team2TAt30", 1, 30, true, 16},
                                           PaceCase{"Team1TAt29", 0, 29, true, 16}),
                         [](const ::testing::TestParamInfo<PaceCase>& param) {
                             return param.param.name;
                         });

}  // namespace
}  // namespace quillor::test

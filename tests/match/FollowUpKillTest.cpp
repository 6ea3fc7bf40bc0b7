// The follow-up duels and the end of a round: clutches, trades of the last players, the bomb,
// the round money with the loss bonus, the momentum and the sniper counters.
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "MatchFixture.h"
#include "support/ScriptedDraws.h"

namespace quillor::test {
namespace {

using namespace mapstat;

class FollowUpKill : public MatchFixture {
protected:
    void FlatSkills() {
        for (const auto& team : {team1, team2}) {
            for (const auto& player : team->players) SetSkills(*player, 0, 0);
        }
    }
    // A round state with only the listed positions alive.
    static RoundState Alive(std::vector<uint8_t> team1Alive, std::vector<uint8_t> team2Alive,
                            uint8_t terr) {
        RoundState round;
        round.terr = terr;
        round.hp1.fill(0);
        round.hp2.fill(0);
        for (const uint8_t k : team1Alive) round.hp1[k] = 100;
        for (const uint8_t k : team2Alive) round.hp2[k] = 100;
        round.alive1 = static_cast<uint8_t>(team1Alive.size());
        round.alive2 = static_cast<uint8_t>(team2Alive.size());
        return round;
    }
    int32_t Clutches(const Player& p, int size) const { return p.mapStat[kClutch1v1 - 1 + size]; }
};

// Alone against three, he wins all three duels: a won 1v3, not a 1v1.
TEST_F(FollowUpKill, LastPlayerWhoKillsThreeWinsA1v3) {
    ScriptedDraws draws;
    draws->Ints({2, 0, 0, 0, 99});      // alone at 2 meets 0; rolls; no chip
    draws->Ints({2, 0, 1, 0, 0, 99});   // 0 is dead: redrawn to 1
    draws->Ints({2, 4, 0, 0, 99, 3});   // the last one; the round's momentum draw
    auto match = MakeMatch(*draws);
    PrepareMap(*match, 0);
    FlatSkills();
    Player& clutcher = *team1->players[2];
    clutcher.clutching = 200;
    RoundState round = Alive({2}, {0, 1, 4}, 1);

    for (int duel = 0; duel < 3; ++duel) match->DefaultFrag(round);

    EXPECT_EQ(round.alive2, 0);
    EXPECT_EQ(Clutches(clutcher, 3), 1);
    EXPECT_EQ(Clutches(clutcher, 1), 0);
    EXPECT_EQ(clutcher.mapStat[kRoundKills], 3);
    EXPECT_EQ(team1->mapStat[1], 1) << "team1 won the round";
    EXPECT_EQ(match->power, -3);
}

struct LastDuelCase {
    const char* name;
    std::vector<uint8_t> team1Alive;
    int32_t powerDraws;   // 1 when the round has a winner
    uint8_t rounds1;
};

class LastDuelTrade : public FollowUpKill, public ::testing::WithParamInterface<LastDuelCase> {};

// A trade as the last duel: with a team-mate left, team1 wins the round but nobody is credited
// with a clutch; with none left, the round has no winner and nothing is paid.
TEST_P(LastDuelTrade, CreditsNoClutch) {
    const LastDuelCase& c = GetParam();
    ScriptedDraws draws;
    draws->Ints({0, 0, 5, 5});
    for (int k = 0; k < c.powerDraws; ++k) draws->AddInt(4);
    auto match = MakeMatch(*draws);
    PrepareMap(*match, 0);
    FlatSkills();
    RoundState round = Alive(c.team1Alive, {0}, 1);

    match->DefaultFrag(round);

    EXPECT_EQ(round.alive2, 0);
    EXPECT_EQ(team1->mapStat[1], c.rounds1);
    EXPECT_EQ(team2->mapStat[1], 0);
    for (const auto& team : {team1, team2}) {
        for (const auto& player : team->players) {
            for (int size = 1; size <= 5; ++size) EXPECT_EQ(Clutches(*player, size), 0);
        }
    }
    // The traded pair got their kill money; the others nothing unless the round was won.
    EXPECT_EQ(team2->players[0]->mapStat[kMoney], 800 + 300 + (c.rounds1 == 1 ? 1900 : 0));
    EXPECT_EQ(team2->players[3]->mapStat[kMoney], 800 + (c.rounds1 == 1 ? 1900 : 0));
    EXPECT_EQ(match->power, c.rounds1 == 1 ? -4 : 0);
}

INSTANTIATE_TEST_SUITE_P(Trades, LastDuelTrade,
                         ::testing::Values(LastDuelCase{"TwoAgainstOne", {0, 3}, 1, 1},
                                           LastDuelCase{"LastTwo", {0}, 0, 0}),
                         [](const ::testing::TestParamInfo<LastDuelCase>& param) {
                             return std::string(param.param.name);
                         });

struct BombCase {
    uint8_t site;
    int32_t draw;
    bool ends;
};

class Bomb : public FollowUpKill, public ::testing::WithParamInterface<BombCase> {};

// T 3 against CT 1 after the duel: 12% at site A, 18% at site B.
TEST_P(Bomb, EndsTheRoundForTheOutnumberingTSide) {
    const BombCase& c = GetParam();
    ScriptedDraws draws;
    draws->Ints({0, 0, 14, 0, 99, c.draw});
    if (c.ends) draws->AddInt(0);
    auto match = MakeMatch(*draws);
    PrepareMap(*match, 0);
    FlatSkills();
    match->sitePlant = c.site;
    RoundState round = Alive({0, 1, 2}, {0, 1}, 1);

    match->DefaultFrag(round);

    EXPECT_EQ(match->demandRoundEnd, c.ends);
    EXPECT_EQ(team1->mapStat[1], c.ends ? 1 : 0);
    EXPECT_EQ(team1->players[0]->mapStat[kMoney], 800 + 300 + (c.ends ? 3250 : 0));
}

INSTANTIATE_TEST_SUITE_P(Chances, Bomb,
                         ::testing::Values(BombCase{1, 11, true}, BombCase{1, 12, false},
                                           BombCase{2, 17, true}, BombCase{2, 18, false}));

TEST_F(FollowUpKill, BombNeverHelpsAnOutnumberedTSide) {
    ScriptedDraws draws;
    draws->Ints({0, 0, 14, 0, 99});  // no bomb draw: the CT side has more players
    auto match = MakeMatch(*draws);
    PrepareMap(*match, 1);
    FlatSkills();
    RoundState round = Alive({0, 1, 2}, {0, 1}, 2);

    match->DefaultFrag(round);

    EXPECT_FALSE(match->demandRoundEnd);
    EXPECT_EQ(team1->mapStat[1], 0);
}

// Five losses from a reset pay 1900, 2400, 2900, 3400, 3400; a win takes the counter down by
// one, so the next loss pays 2900. A win tops money out at 16000.
TEST_F(FollowUpKill, LossBonusClimbsAndRoundMoneyIsCapped) {
    ScriptedDraws draws;
    auto match = MakeMatch(*draws);
    PrepareMap(*match, 0, 0);
    FlatSkills();
    std::vector<int32_t> lossPays;
    const std::vector<int> winners{2, 2, 2, 2, 2, 1, 2};
    for (const int winner : winners) {
        draws->Ints({0, 0, 0, 0, 99, 5});
        SetSkills(*team1->players[0], winner == 1 ? 200 : 0, 0);
        SetSkills(*team2->players[0], winner == 2 ? 200 : 0, 0);
        Player& watched = *team1->players[3];
        watched.mapStat[kMoney] = winner == 1 ? 14000 : 0;
        const int32_t before = watched.mapStat[kMoney];
        RoundState round = Alive({0}, {0}, 1);
        match->DefaultFrag(round);
        if (winner == 2) {
            lossPays.push_back(watched.mapStat[kMoney] - before);
        } else {
            EXPECT_EQ(watched.mapStat[kMoney], 16000);
            EXPECT_EQ(team2->players[3]->mapStat[kMoney], 16000) << "five wins are capped at 16000";
        }
    }
    EXPECT_EQ(lossPays, (std::vector<int32_t>{1900, 2400, 2900, 3400, 3400, 2900}));
    EXPECT_EQ(team1->mapStat[0], 4);
    EXPECT_EQ(team2->mapStat[0], 0);
    EXPECT_EQ(match->power, 6 * 5 - 5) << "team2's wins push it up, team1's down";
}

// A sniper rifle loses the counter of the opponents' shared languages; other weapons do not.
TEST_F(FollowUpKill, SniperCounterTakesPointsFromSniperRiflesOnly) {
    for (const uint8_t counter : {0, 20}) {
        SCOPED_TRACE(int{counter});
        ScriptedDraws draws;
        draws->Ints({0, 0, 70, 14});
        if (counter == 0) draws->Ints({99, 99});  // team1 kills: no chip, then no bomb
        else draws->AddInt(99);                   // team2 kills: no chip
        auto match = MakeMatch(*draws);
        PrepareMap(*match, 0);
        FlatSkills();
        match->counterAWP1 = counter;
        match->counterAWP2 = 20;  // team2 carries a pistol: no effect
        team1->players[0]->mapStat[kWeapon] = static_cast<int32_t>(Weapon::AWP);
        team2->players[0]->ct = 42;
        RoundState round;

        match->DefaultFrag(round);

        // 70 - counter against 14 + 42.
        EXPECT_EQ(round.hp2[0] == 0, counter == 0);
        EXPECT_EQ(round.hp1[0] == 0, counter == 20);
    }
}

// Every whole number at the lowest value of its range (so the first line-up position, 0, is
// drawn for a duellist), and the ranges asked for.
class LowestDraws final : public RandomSource {
public:
    int32_t Int(int32_t lo, int32_t hiExcluded) override {
        ranges.emplace_back(lo, hiExcluded);
        return lo;
    }
    float Real(float lo, float) override { return lo; }

    std::vector<std::pair<int32_t, int32_t>> ranges;
};

// The killing swing is drawn, after the two weapon rolls, between the duellists' ends: for
// team1's player 1.5625 x killing x (0.025 x alive + 0.875) cut towards zero, for team2's the
// same below 0. Every killing value and alive count, to the last unit of the single-precision
// formula.
TEST_F(FollowUpKill, SwingEndsFollowTheFormulaForEveryKillingValueAndAliveCount) {
    LowestDraws random;
    auto match = MakeMatch(random);
    PrepareMap(*match, 0);
    Player& one = *team1->players[0];
    Player& two = *team2->players[0];
    const auto end = [](float sign, int killing, int alive) {
        return static_cast<int32_t>(sign * 1.5625f * static_cast<float>(killing) *
                                    (0.025f * static_cast<float>(alive) + 0.875f));
    };
    for (int killing = 0; killing <= 255; ++killing) {
        for (uint8_t alive1 = 1; alive1 <= 5; ++alive1) {
            for (uint8_t alive2 = 1; alive2 <= 5; ++alive2) {
                // Never both 0, so that the swing is drawn.
                one.killing = static_cast<uint8_t>(killing);
                two.killing = static_cast<uint8_t>(255 - killing);
                RoundState round;
                round.alive1 = alive1;
                round.alive2 = alive2;
                random.ranges.clear();

                match->DefaultFrag(round);

                ASSERT_GE(random.ranges.size(), 5u);
                EXPECT_EQ(random.ranges[4], std::make_pair(end(-1.0f, 255 - killing, alive2),
                                                           end(1.0f, killing, alive1)))
                    << "killing " << killing << ", alive " << int{alive1} << " against "
                    << int{alive2};
            }
        }
    }
}

}  // namespace
}  // namespace quillor::test

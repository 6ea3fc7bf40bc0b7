// A player's growth and decline, period statistics, condition and media appeal.
#include <gtest/gtest.h>

#include <vector>

#include "core/CareerState.h"
#include "core/Player.h"
#include "core/Team.h"
#include "support/WorldFixture.h"
#include "support/MemoryMatchRecords.h"
#include "support/ScriptedDraws.h"
#include "TinyWorld.h"

namespace quillor {
namespace {

using test::MemoryMatchRecords;
using test::ScriptedDraws;

using PlayerTest = test::WorldFixture;

// A player whose eight growing values are all `level`.
Player Grown(uint8_t level, uint8_t age) {
    Player p;
    p.age = age;
    // Equal starting values let a test compare the whole set with one repeated number after a step
    // up or down.
    p.strength = p.awp = p.rifle = p.entring = p.clutching = p.ct = p.t = p.killing = level;
    return p;
}

// The order differs from the one in Grown, which does not matter while the values are compared
// with eight equal numbers.
std::vector<int> GrowingValues(const Player& p) {
    return {p.strength, p.awp, p.t, p.ct, p.entring, p.clutching, p.killing, p.rifle};
}

TEST_F(PlayerTest, WinAtTheThresholdRaisesEveryValueAndRestarts) {
    Player p = Grown(60, 20);
    p.SetProgression(900);
    p.Win();  // +68
    EXPECT_EQ(p.GetProgression(), 968);
    EXPECT_EQ(GrowingValues(p), std::vector<int>(8, 60));
    EXPECT_EQ(p.playedToday, 1);

    // 950 + 68 = 1018 passes the threshold of 1000. The step up uses up the whole progression: it
    // restarts at 0, and the 18 left over are not carried on.
    p.SetProgression(950);
    p.Win();
    EXPECT_EQ(p.GetProgression(), 0);
    EXPECT_EQ(GrowingValues(p), std::vector<int>(8, 61));
}

TEST_F(PlayerTest, TopStrengthNeverGrowsAndStopsProgressionAt9999) {
    Player p = Grown(99, 20);
    // Far above 1000 already, yet no step is taken at strength 99: progression just runs on from
    // 9900 to 9968 and is then held at 9999.
    p.SetProgression(9900);
    p.Win();
    EXPECT_EQ(p.GetProgression(), 9968);
    p.Win();  // 10036 passes 10000
    EXPECT_EQ(p.GetProgression(), 9999);
    EXPECT_EQ(GrowingValues(p), std::vector<int>(8, 99));
}

TEST_F(PlayerTest, ThirtyYearOldStepsDownOnTheSeventeenthDefeat) {
    Player p = Grown(70, 30);
    // A defeat at 30 costs 62, so sixteen make -992, just short of -1000. The seventeenth would
    // make -1054, which triggers the step down and the restart at 0.
    for (int i = 0; i < 16; ++i) p.Lose();
    EXPECT_EQ(p.GetProgression(), -992);
    EXPECT_EQ(GrowingValues(p), std::vector<int>(8, 70));
    p.Lose();
    EXPECT_EQ(p.GetProgression(), 0);
    EXPECT_EQ(GrowingValues(p), std::vector<int>(8, 69));
}

TEST_F(PlayerTest, OldPlayerLosesProgressionEvenByWinning) {
    Player p = Grown(70, 43);
    p.Win();
    // The same win that brings 68 at age 20 brings -1 here, so the change made by Win depends on
    // age and can be negative.
    EXPECT_EQ(p.GetProgression(), -1);
}

TEST_F(PlayerTest, SkillsStopAtZeroWhenSteppingDown) {
    Player p = Grown(40, 30);
    p.awp = 0;
    // With the 62 lost at age 30 this reaches -1052, so a single defeat is enough to trigger the
    // step down.
    p.SetProgression(-990);
    p.Lose();
    EXPECT_EQ(p.awp, 0) << "no wrap to 255";
    EXPECT_EQ(p.rifle, 39);
}

// --- period statistics --------------------------------------------------------------------

Stat Line(const char* nickname, int rounds, int kills, int deaths, float kast) {
    Stat line;
    line.SetStats(nickname);
    line.rounds = rounds;
    line.kills = kills;
    line.deaths = deaths;
    line.kast = kast;
    // A fixed 80 per round keeps damage per round equal in all lines, which leaves kills, deaths
    // and kast as the differences between them.
    line.damage = rounds * 80;
    return line;
}

TEST_F(PlayerTest, FullStatCountsRecordsFromDayMinusPeriodOn) {
    MemoryMatchRecords records;
    // The first argument is the record's index, which a player's stats list refers to, and the
    // second is the day it was played.
    records.AddLine(0, 5, Line("ace", 20, 100, 10, 0.5f));  // one day too early
    records.AddLine(1, 6, Line("ace", 20, 12, 10, 0.5f));
    records.AddLine(2, 20, Line("ace", 20, 8, 10, 0.5f));
    Player p;
    p.nickname = "ace";
    p.stats = {0, 1, 2};
    // 20 - 14 = 6 is the first day counted, so the record of day 6 is in and that of day 5 is out.
    // Its 100 kills would show at once in the sum.
    CareerState::day = 20;

    const Stat sum = p.FullStat(14, records);
    EXPECT_EQ(sum.kills, 20);
    EXPECT_EQ(sum.rounds, 40);
    // FullStat also writes its result into the player: 12 + 8 = 20 kills in 40 rounds become 0.5
    // per round. The getters read these stored figures and calculate nothing from the records.
    EXPECT_FLOAT_EQ(p.GetKPR(), 0.5f);
    EXPECT_FLOAT_EQ(p.GetDPR(), 0.5f);
    EXPECT_FLOAT_EQ(p.GetRating(), sum.rating);
    EXPECT_GT(p.GetRating(), 0.0f);
}

TEST_F(PlayerTest, FullStatKastIsThePlainAverageOfTheMaps) {
    MemoryMatchRecords records;
    records.AddLine(0, 1, Line("ace", 30, 20, 15, 0.9f));
    records.AddLine(0, 1, Line("ace", 16, 10, 10, 0.5f));
    Player p;
    p.nickname = "ace";
    // One index is enough for both maps, as they were added to the same record. The kast is (0.9 +
    // 0.5) / 2 = 0.7, although the first map had nearly twice the rounds.
    p.stats = {0};
    const Stat sum = p.FullStat(14, records);
    EXPECT_FLOAT_EQ(sum.kast, 0.7f) << "weighted by rounds it would be about 0.76";
    EXPECT_FLOAT_EQ(p.GetKAST(), 0.7f);
}

TEST_F(PlayerTest, FullStatWithNothingToCountLeavesThePlayerAsItWas) {
    MemoryMatchRecords records;
    records.AddLine(0, 1, Line("ace", 20, 10, 10, 0.5f));
    // The period now starts on day 26, so the record of day 1 is out of it for both players below.
    CareerState::day = 40;

    Player fresh;
    fresh.nickname = "ace";
    const Stat none = fresh.FullStat(14, records);
    EXPECT_EQ(none.nickname, "ace");
    EXPECT_EQ(none.rounds, 0);
    EXPECT_FLOAT_EQ(fresh.GetRating(), 0.0f);
    // A player without figures starts with a rating of 0 but 1.0 deaths per round.
    EXPECT_FLOAT_EQ(fresh.GetDPR(), 1.0f);

    Player veteran;
    veteran.nickname = "ace";
    veteran.stats = {0};  // played, but long before the period
    // The first argument is the rating and the third the deaths per round. Both must outlive an
    // empty sum, which would otherwise wipe out the figures of a player who has merely paused.
    veteran.SetFigures(1.1f, 0.7f, 0.6f, 0.72f, 1.0f);
    const Stat old = veteran.FullStat(14, records);
    EXPECT_EQ(old.rounds, 0);
    EXPECT_FLOAT_EQ(veteran.GetRating(), 1.1f);
    EXPECT_FLOAT_EQ(veteran.GetDPR(), 0.6f);
}

TEST_F(PlayerTest, OneMatchStatSumsTheMapsOfOneRecordOnly) {
    MemoryMatchRecords records;
    records.AddLine(3, 9, Line("ace", 20, 10, 10, 0.6f));
    records.AddLine(3, 9, Line("ace", 20, 14, 10, 0.8f));
    records.AddLine(4, 9, Line("ace", 20, 99, 10, 0.8f));
    Player p;
    p.nickname = "ace";
    // The player took part in both records, so the 99 kills of record 4 would show if the index
    // passed in were not respected: 10 + 14 = 24.
    p.stats = {3, 4};
    const Stat match = p.OneMatchStat(3, records);
    EXPECT_EQ(match.kills, 24);
    EXPECT_FLOAT_EQ(match.kast, 0.7f);
    EXPECT_FLOAT_EQ(p.GetRating(), 0.0f) << "the player is not changed";
}

// --- condition ----------------------------------------------------------------------------

TEST_F(PlayerTest, FormLossGrowsDailyUntilTrainingRestartsIt) {
    Player p;
    std::vector<int> forms;
    // The daily losses are the squares 1, 4, 9, 16 and 25: 50, 49, 45, 36, 20, and then 20 - 25
    // stops at 0.
    for (int i = 0; i < 6; ++i) {
        p.WorsenForm();
        forms.push_back(p.GetForm());
    }
    EXPECT_EQ(forms, (std::vector<int>{49, 45, 36, 20, 0, 0}));

    Team team;
    // The names must agree, as training is ignored for a player of another team.
    team.teamName = p.teamName = "T1";
    ScriptedDraws draws;
    draws->Ints({7});  // form gain 2..7
    p.AddForm(team, *draws);
    EXPECT_EQ(p.GetForm(), 7);
    // AddForm restarts the growing loss as well. Without that the seventh loss would be 49 and
    // take the form straight back to 0.
    p.WorsenForm();
    EXPECT_EQ(p.GetForm(), 6) << "the loss restarts at 1";
}

TEST_F(PlayerTest, TrainingCountsOnlyForThePlayersOwnTeamAndIsCapped) {
    Player p;
    p.teamName = "T1";
    Team other;
    other.teamName = "T2";
    {
        ScriptedDraws none;  // no draw is taken for another team
        p.AddChemistry(other, *none);
        p.AddMorale(other, *none);
        p.AddForm(other, *none);
    }
    EXPECT_EQ(p.GetChemistry(), 50);
    EXPECT_EQ(p.GetMorale(), 50);

    Team own;
    own.teamName = "T1";
    // The arguments are form, chemistry and morale, in this order, each close enough to 100 for
    // the draws below to pass it.
    p.LoadCover(98, 99, 97);
    ScriptedDraws draws;
    // One draw for each of the three calls, in call order: 98 + 7, 99 + 4 and 97 + 4 all stop at
    // 100.
    draws->Ints({7, 4, 4});
    p.AddForm(own, *draws);
    p.AddChemistry(own, *draws);
    p.AddMorale(own, *draws);
    EXPECT_EQ(p.GetForm(), 100);
    EXPECT_EQ(p.GetChemistry(), 100);
    EXPECT_EQ(p.GetMorale(), 100);
}

TEST_F(PlayerTest, ChemistryAndMoraleLossesStopAtZero) {
    Player p;
    p.LoadCover(50, 5, 20);
    ScriptedDraws draws;
    // 5 - 7 would fall below zero and stops at 0, while 20 - 4 = 16 is an ordinary loss.
    draws->Ints({7, 4});
    p.WorsenChemistry(*draws);
    p.WorsenMorale(*draws);
    EXPECT_EQ(p.GetChemistry(), 0);
    EXPECT_EQ(p.GetMorale(), 16);
}

// --- media --------------------------------------------------------------------------------

TEST_F(PlayerTest, MediaFollowsTheTeamsRankingPlace) {
    const Teams world = test::TinyWorld(60);
    struct Case {
        const char* team;
        int media;
    };
    // At strength 60 the ranked cases follow 63 minus the place: 62 for place 1, 60 for place 3,
    // 14 for place 49. T55 no longer falls with its place; it gets 13, as do the free team and an
    // unknown name.
    for (const Case c : {Case{"T1", 62}, Case{"T3", 60}, Case{"T49", 14}, Case{"T55", 13},
                         Case{kFreeTeamName, 13}, Case{"Nobody", 13}}) {
        Player p;
        p.strength = 60;
        p.teamName = c.team;
        EXPECT_EQ(p.CalculateMedia(world), c.media) << c.team;
    }
}

TEST_F(PlayerTest, MediaIsReadModulo128) {
    const Teams world = test::TinyWorld(3);
    Player p;
    p.strength = 130;
    p.teamName = "T1";
    // CalculateMedia returns the full 130 + 2, while GetMedia gives what is left of it after 128.
    EXPECT_EQ(p.CalculateMedia(world), 132);
    EXPECT_EQ(p.GetMedia(), 4);
}

}  // namespace
}  // namespace quillor

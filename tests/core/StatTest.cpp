/*
 * Checks how the counts of one map become a rating and how several lines add up to one. SetStats
 * opens a line, either with a nickname alone or from a counter array with the rounds and the day.
 * CalculateRating then fills impact and rating from the counts, so it has to run before either is
 * read. AddStats folds one line into another.
 */
#include <gtest/gtest.h>

#include "core/Stat.h"

namespace quillor {
namespace {

// The shared starting line of the rating and sum tests. Each caller gets its own copy and can
// change a field freely.
Stat ExampleLine() {
    Stat line;
    line.SetStats("ace");
    line.rounds = 24;
    line.kills = 20;
    line.deaths = 16;
    line.damage = 1900;
    line.kast = 0.75f;
    line.entries = 3;
    line.x1 = 8;
    line.x2 = 4;
    line.x4 = 1;
    return line;
}

TEST(Stat, RatingOfTheWorkedExample) {
    Stat line = ExampleLine();
    line.CalculateRating();
    EXPECT_NEAR(line.impact, 1.40f, 0.01f);
    EXPECT_NEAR(line.rating, 1.21f, 0.01f);
}

// Up to 0.336 the KAST term is held at nothing, so 0.30 rates the same as the threshold and is not
// punished further.
TEST(Stat, KastBelowTheThresholdAddsNothing) {
    Stat low = ExampleLine();
    low.kast = 0.30f;
    low.CalculateRating();
    Stat atThreshold = ExampleLine();
    atThreshold.kast = 0.336f;
    atThreshold.CalculateRating();
    EXPECT_FLOAT_EQ(low.rating, atThreshold.rating);
}

TEST(Stat, MapLineFromTheCounters) {
    std::array<int32_t, mapstat::kCount> counters{};
    counters[mapstat::kKills] = 21;
    counters[mapstat::kDeaths] = 15;
    counters[mapstat::kAssists] = 4;
    counters[mapstat::kEntries] = 5;
    // The multi-kill counters follow one another from one kill upwards, so an offset of 2 means
    // three kills and ends up in x3. The clutch counters work the same way, and 18 KAST rounds of
    // 24 give 0.75.
    counters[mapstat::kRoundsWith1Kill + 2] = 2;  // two triple-kill rounds
    counters[mapstat::kClutch1v1 + 1] = 1;        // one 1-vs-2 won
    counters[mapstat::kKastRounds] = 18;
    counters[mapstat::kDamage] = 2100;
    Stat line;
    line.SetStats("ace", counters, 24, 17);
    EXPECT_EQ(line.kills, 21);
    EXPECT_EQ(line.deaths, 15);
    EXPECT_EQ(line.assists, 4);
    EXPECT_EQ(line.entries, 5);
    EXPECT_EQ(line.x3, 2);
    EXPECT_EQ(line.v2, 1);
    EXPECT_FLOAT_EQ(line.kast, 0.75f);
    EXPECT_EQ(line.damage, 2100);
    EXPECT_EQ(line.rounds, 24);
    EXPECT_EQ(line.day, 17);
}

// A sum adds the KAST shares (averaged later by the caller) but never clutches or the day.
TEST(Stat, AddingLinesLeavesClutchesAndDay) {
    Stat sum;
    sum.SetStats("ace");
    Stat map = ExampleLine();
    map.v1 = 2;
    map.day = 30;
    sum.AddStats(map);
    sum.AddStats(map);
    EXPECT_EQ(sum.kills, 40);
    EXPECT_EQ(sum.rounds, 48);
    // Two shares of 0.75 add up to 1.5, which is no valid share until it is divided by the number
    // of lines.
    EXPECT_FLOAT_EQ(sum.kast, 1.5f);
    EXPECT_EQ(sum.v1, 0);
    EXPECT_EQ(sum.day, 0);
}

}  // namespace
}  // namespace quillor

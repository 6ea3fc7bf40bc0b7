// The career's difficulty: the computer's figure in the user's matches on each level, the
// words it is stored and asked for by, and the daily experience on each level.

#include "core/Difficulty.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/CareerProgress.h"
#include "core/CareerState.h"
#include "core/Player.h"
#include "core/Team.h"
#include "core/TinyWorld.h"

namespace quillor {
namespace {

class DifficultyTest : public ::testing::Test {
protected:
    DifficultyTest() { CareerState::ResetCareerState(); }
    ~DifficultyTest() override { CareerState::ResetCareerState(); }

    // The user's club with a line-up of five of the given strength (and a bench of one at 99,
    // which does not count).
    Team Club(int strength) {
        Team team;
        team.teamName = "T1";
        for (int i = 0; i < 5; ++i) {
            team.players.push_back(test::MakePlayer("p" + std::to_string(i), "T1", Role::Entry,
                                                    static_cast<uint8_t>(strength), 24));
        }
        team.players.push_back(test::MakePlayer("bench", "T1", Role::Entry, 99, 24));
        return team;
    }
};

TEST_F(DifficultyTest, WordsNameTheLevelsAndNothingElse) {
    for (const Difficulty level : {Difficulty::Normal, Difficulty::Hard, Difficulty::Elite}) {
        EXPECT_EQ(DifficultyRules::FromWord(DifficultyRules::Word(level)), level);
    }
    EXPECT_EQ(DifficultyRules::FromWord("Hard"), std::nullopt);
    EXPECT_EQ(DifficultyRules::FromWord(""), std::nullopt);
    // A stored value out of range plays Normal.
    CareerState::difficulty = 7;
    EXPECT_EQ(DifficultyRules::Current(), Difficulty::Normal);
}

// Normal is the adaptive difficulty alone, whatever the club. Hard and Elite give a club in the
// opening stages 0 and 1 the same figure, whatever its line-up, and more to a club that has
// grown: more with every stage from 2 on and with a stronger line-up, Elite more than Hard.
TEST_F(DifficultyTest, ComputerFigureGrowsWithStageAndStrengthOnHardAndElite) {
    const Team start = Club(65);
    const Team strong = Club(99);
    for (const int32_t adaptive : {0, 200, 400}) {
        SCOPED_TRACE(adaptive);
        CareerState::stage = 3;
        DifficultyRules::Set(Difficulty::Normal);
        EXPECT_EQ(DifficultyRules::ComputerFigure(adaptive, strong), adaptive);
        for (const Difficulty level : {Difficulty::Hard, Difficulty::Elite}) {
            DifficultyRules::Set(level);
            CareerState::stage = 0;
            EXPECT_EQ(DifficultyRules::ComputerFigure(adaptive, start), adaptive);
            // Stages 0 and 1 play as on Normal, even with a line-up of the strongest.
            for (const int32_t opening : {0, 1}) {
                CareerState::stage = opening;
                EXPECT_EQ(DifficultyRules::ComputerFigure(adaptive, strong), adaptive);
            }
            CareerState::stage = 2;
            EXPECT_GT(DifficultyRules::ComputerFigure(adaptive, start), adaptive);
            CareerState::stage = 3;
            EXPECT_GE(DifficultyRules::ComputerFigure(adaptive, strong), adaptive + 100);
        }
    }
    EXPECT_EQ(DifficultyRules::LineupStrength(strong), 99) << "the bench does not count";
    EXPECT_EQ(DifficultyRules::LineupStrength(Team()), 0);
    for (const Difficulty level : {Difficulty::Hard, Difficulty::Elite}) {
        SCOPED_TRACE(DifficultyRules::Word(level));
        int32_t last = 0;
        for (int32_t stage = 0; stage <= 3; ++stage) {
            for (int32_t strength = 50; strength <= 99; ++strength) {
                const int32_t extra = DifficultyRules::ExtraFigure(level, stage, strength);
                EXPECT_GE(extra, DifficultyRules::ExtraFigure(level, stage, strength - 1));
                if (stage > 0) {
                    EXPECT_GE(extra, DifficultyRules::ExtraFigure(level, stage - 1, strength));
                }
                EXPECT_GE(DifficultyRules::ExtraFigure(Difficulty::Elite, stage, strength),
                          DifficultyRules::ExtraFigure(Difficulty::Hard, stage, strength));
                last = extra;
            }
        }
        EXPECT_GT(last, 0);
        EXPECT_EQ(DifficultyRules::ExtraFigure(Difficulty::Normal, 3, 99), 0);
    }
}

// Stock bought between days was paid before the day's starting money was taken. On Hard and
// Elite from stage 2 on it is taken off the day's gain, so selling it earns only the profit; on
// Normal, and on every level at stages 0 and 1 (the opening months play as on Normal), the sale
// counts whole. The stage that counts is the one the day starts at. A purchase during the day
// is in the day's money already and is not taken twice; the count starts again after every day.
TEST_F(DifficultyTest, StockBoughtBetweenDaysCountsAgainstTheDayOnHardAndEliteFromStageTwo) {
    const struct {
        Difficulty level;
        int32_t stage;
        int32_t stagexp;
        int32_t firstDay;   // 10 000 of sales after 3 000 of stock bought between days
        int32_t secondDay;  // 2 000 bought during the day, 5 000 of sales
    } cases[] = {
        {Difficulty::Normal, 3, 9'000'000, 10000 + 1000, 3000 + 1000},
        {Difficulty::Hard, 0, 100'000, 10000 + 1000, 3000 + 1000},
        {Difficulty::Hard, 1, 600'000, 10000 + 1000, 3000 + 1000},
        {Difficulty::Elite, 1, 600'000, 10000 + 1000, 3000 + 1000},
        // The day that reaches stage 2 still started at stage 1.
        {Difficulty::Hard, 1, 1'999'000, 10000 + 1000, 3000 + 1000},
        {Difficulty::Hard, 2, 2'100'000, 7000 + 1000, 3000 + 1000},
        {Difficulty::Elite, 3, 9'000'000, 7000 + 1000, 3000 + 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(DifficultyRules::Word(c.level)) + " stage " + std::to_string(c.stage) +
                     " from " + std::to_string(c.stagexp));
        CareerState::ResetCareerState();
        DifficultyRules::Set(c.level);
        CareerState::stage = c.stage;
        CareerState::stagexp = c.stagexp;

        CareerState::nextDay = false;
        DifficultyRules::StockBought(3000);
        CareerProgress::AddDailyExperience(50000, 60000);
        EXPECT_EQ(CareerState::stagexp, c.stagexp + c.firstDay);
        EXPECT_EQ(DifficultyRules::StockBoughtSoFar(), 0);

        CareerProgress::AddDailyExperience(60000, 60000 - 2000 + 5000);
        EXPECT_EQ(CareerState::stagexp, c.stagexp + c.firstDay + c.secondDay);
    }
}

// The count is stored with the career in 32 bits: it stops at their top instead of wrapping
// into a negative cost, and refunds or nothing spent leave it alone.
TEST_F(DifficultyTest, StockBoughtStopsAtThirtyTwoBits) {
    CareerState::ResetCareerState();
    DifficultyRules::StockBought(INT32_MAX - 10);
    DifficultyRules::StockBought(0);
    DifficultyRules::StockBought(-500);
    EXPECT_EQ(DifficultyRules::StockBoughtSoFar(), INT32_MAX - 10);
    DifficultyRules::StockBought(3000);
    DifficultyRules::StockBought(INT32_MAX);
    EXPECT_EQ(DifficultyRules::StockBoughtSoFar(), INT32_MAX);
}

}  // namespace
}  // namespace quillor

// The adaptive difficulty over the user's last twenty results.

#include "career/AdaptiveDifficulty.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "core/CareerState.h"

namespace quillor {
namespace {

// Feeds results through one window of twenty and checks the value they leave in CareerState. That
// state is static, so it is reset before and after each test. The expected values fit 200 plus 10
// for a held win and minus 10 for a held defeat.
class AdaptiveDifficulty : public ::testing::Test {
protected:
    AdaptiveDifficulty() { CareerState::ResetCareerState(); }
    ~AdaptiveDifficulty() override { CareerState::ResetCareerState(); }

    void Results(int count, uint8_t win) {
        for (int i = 0; i < count; ++i) AdaptiveDifficultyChange(win, winsloses, winslosesIndex);
    }

    std::array<uint8_t, 20> winsloses{};
    uint8_t winslosesIndex = 0;
};

TEST_F(AdaptiveDifficulty, ThreeWinsAndOneDefeatGive220) {
    Results(3, 1);
    Results(1, 0);
    // 200 + 30 - 10; the sixteen unfilled slots are zero but do not count as defeats.
    EXPECT_EQ(CareerState::adaptiveDifficulty, 220);
    EXPECT_EQ(winslosesIndex, 4);
}

TEST_F(AdaptiveDifficulty, TwentyWinsGive400AndMoreWinsKeepIt) {
    Results(20, 1);
    EXPECT_EQ(CareerState::adaptiveDifficulty, 400);
    Results(5, 1);
    EXPECT_EQ(CareerState::adaptiveDifficulty, 400);
    EXPECT_EQ(winslosesIndex, 20);
}

TEST_F(AdaptiveDifficulty, ADefeatAfterTwentyWinsDropsTheOldestWin) {
    Results(20, 1);
    Results(1, 0);
    EXPECT_EQ(CareerState::adaptiveDifficulty, 380);
    // The newest result sits in the last slot once the window is full.
    EXPECT_EQ(winsloses[19], 0);
    // Twenty defeats later only defeats are held.
    Results(20, 0);
    EXPECT_EQ(CareerState::adaptiveDifficulty, 0);
}

TEST_F(AdaptiveDifficulty, AValueAboveOneIsIgnored) {
    Results(2, 1);
    Results(1, 2);
    EXPECT_EQ(CareerState::adaptiveDifficulty, 220);
    EXPECT_EQ(winslosesIndex, 2);
}

}  // namespace
}  // namespace quillor

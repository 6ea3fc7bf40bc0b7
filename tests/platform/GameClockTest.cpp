// The game clock's ticks: frame times that are not whole ticks add up without drift.

#include "platform/GameClock.h"

#include <gtest/gtest.h>

namespace quillor {
namespace {

TEST(GameClock, FramesOfAnyLengthAddUpToTheirSum) {
    GameClock clock;
    for (int i = 0; i < 600; ++i) clock.Advance(1.0 / 60.0);  // 10 s of a 60 Hz display
    EXPECT_NEAR(static_cast<double>(clock.Now()), 10.0 * GameClock::TicksPerSecond, 1.0);

    clock.Reset();
    clock.SetTimeScale(3.0f);
    for (int i = 0; i < 700; ++i) clock.Advance(1.0 / 70.0);
    EXPECT_NEAR(static_cast<double>(clock.Now()), 30.0 * GameClock::TicksPerSecond, 1.0);
}

TEST(GameClock, NegativeAndUnboundedSpansAreClamped) {
    EXPECT_EQ(GameClock::ToTicks(-0.5), 0);
    EXPECT_GT(GameClock::ToTicks(1.0e30), int64_t{1} << 60);  // "forever", not an overflow
    GameClock clock;
    clock.Advance(-1.0);
    clock.SetTimeScale(-2.0f);
    clock.Advance(1.0);
    EXPECT_EQ(clock.Now(), 0);
}

}  // namespace
}  // namespace quillor

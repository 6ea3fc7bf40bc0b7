// The windowed game's frame step: wall time between frames, capped after a long pause.

#include "platform/FrameLoop.h"

#include <gtest/gtest.h>

#include "platform/Scheduler.h"

namespace quillor {
namespace {

using namespace std::chrono_literals;

TEST(FrameLoop, TicksWithTheWallTimeSinceThePreviousFrameCappedAtTheMaximum) {
    Scheduler scheduler;
    FrameLoop::Clock::time_point wall{};
    FrameLoop loop(scheduler, 0.25, [&wall] { return wall; });

    wall += 3s;
    EXPECT_EQ(loop.RunFrame(), 0.0);  // nothing to measure the first frame from
    wall += 10ms;
    EXPECT_DOUBLE_EQ(loop.RunFrame(), 0.010);
    wall += 1h;  // the phone slept
    EXPECT_EQ(loop.RunFrame(), 0.25);

    EXPECT_EQ(scheduler.FrameCount(), 3);
    EXPECT_EQ(scheduler.Clock().Now(), GameClock::ToTicks(0.01) + GameClock::ToTicks(0.25));
}

}  // namespace
}  // namespace quillor

// Driving frames by hand: running until a condition holds within a budget of frames.

#include "platform/ManualClock.h"

#include <gtest/gtest.h>

#include "platform/Scheduler.h"

namespace quillor {
namespace {

TEST(ManualClock, RunUntilStopsWhenTheConditionHoldsOrTheBudgetRunsOut) {
    Scheduler scheduler;
    ManualClock frames(scheduler, 1.0f / 32);
    EXPECT_TRUE(frames.RunUntil([] { return true; }, 10));
    EXPECT_EQ(frames.FramesRun(), 0);

    EXPECT_TRUE(frames.RunUntil([&] { return scheduler.Clock().NowSeconds() >= 0.25; }, 10));
    EXPECT_EQ(frames.FramesRun(), 8);

    EXPECT_FALSE(frames.RunUntil([] { return false; }, 5));
    EXPECT_EQ(frames.FramesRun(), 13);
    EXPECT_EQ(scheduler.FrameCount(), 13);
}

}  // namespace
}  // namespace quillor

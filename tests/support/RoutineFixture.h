#pragma once
// A scheduler driven by a manual clock, and a few small routines the routine tests share.
// The fixture fails a test that leaves a routine running.

#include <gtest/gtest.h>

#include "platform/ManualClock.h"
#include "platform/Routine.h"
#include "platform/Scheduler.h"

namespace quillor::test {

class RoutineFixture : public ::testing::Test {
protected:
    void TearDown() override {
        EXPECT_EQ(scheduler.RunningCount(), 0) << "the test left a routine running";
        scheduler.Clear();
    }

    Scheduler scheduler;
    ManualClock driver{scheduler, 1.0f / 128.0f};
};

// Sets a flag for as long as it lives: shows when a routine's frame is destroyed.
class AliveFlag {
public:
    explicit AliveFlag(bool* alive) : alive_(alive) { *alive_ = true; }
    AliveFlag(const AliveFlag&) = delete;
    AliveFlag& operator=(const AliveFlag&) = delete;
    ~AliveFlag() { *alive_ = false; }

private:
    bool* alive_;
};

// count times: wait `seconds`, then add one to *steps.
inline Routine CountedWaits(int* steps, float seconds, int count) {
    for (int i = 0; i < count; ++i) {
        co_await Seconds(seconds);
        ++*steps;
    }
}

// Adds one to *frames, then once every frame, until stopped.
inline Routine CountFrames(int* frames) {
    for (;;) {
        ++*frames;
        co_await NextFrame();
    }
}

// Keeps *alive set while it waits for a long time.
inline Routine WaitLong(bool* alive) {
    AliveFlag flag(alive);
    co_await Seconds(1000.0f);
}

}  // namespace quillor::test

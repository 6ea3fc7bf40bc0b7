// What a routine can wait for, and how long each wait takes in frames.

#include "platform/Routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "support/RoutineFixture.h"

namespace quillor {
namespace {

using test::AliveFlag;
using test::CountedWaits;

class RoutineWaits : public test::RoutineFixture {};

// ---- Seconds and NextFrame ----

struct SecondsCase {
    float frameTime;
    float wait;
    int count;
    int64_t frames;  // frames until the last wait is over
};

TEST_F(RoutineWaits, SecondsTakeTheFramesTheirGameTimeNeeds) {
    const SecondsCase cases[] = {
        {1.0f / 128, 1.0f / 128, 32, 32},  // a wait of one frame time is one frame
        {1.0f / 64, 1.0f / 64, 32, 32},
        {1.0f / 32, 1.0f / 32, 32, 32},
        {1.0f / 128, 0.25f, 1, 32},
        {1.0f / 64, 0.25f, 1, 16},
        {1.0f / 32, 0.25f, 1, 8},
        {1.0f / 64, 0.1f, 1, 7},          // not a whole number of frames: the frame after
        {1.0f / 32, 1.0f / 128, 4, 4},    // shorter than a frame: still one frame each
        {1.0f / 64, 0.0f, 3, 3},          // no time at all: the next frame
        {1.0f / 64, -1.0f, 1, 1},
    };
    for (const SecondsCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "frame " << c.frameTime << " s, " << c.count
                                          << " waits of " << c.wait << " s");
        scheduler.Clear();
        ManualClock frames(scheduler, c.frameTime);
        int steps = 0;
        scheduler.Start(nullptr, CountedWaits(&steps, c.wait, c.count));
        EXPECT_EQ(steps, 0);
        EXPECT_TRUE(frames.RunUntil([&] { return steps == c.count; }, 1000));
        EXPECT_EQ(frames.FramesRun(), c.frames);
        EXPECT_EQ(scheduler.RunningCount(), 0);
    }
}

Routine MarkFrames(const Scheduler* scheduler, int64_t* first, int64_t* second) {
    co_await NextFrame();
    *first = scheduler->FrameCount();
    co_await NextFrame();
    *second = scheduler->FrameCount();
}

TEST_F(RoutineWaits, NextFrameGoesOnInTheFollowingFrameWhateverTheFrameTime) {
    int64_t first = -1;
    int64_t second = -1;
    driver.SetFrameTime(0.001f);
    scheduler.Start(nullptr, MarkFrames(&scheduler, &first, &second));
    driver.RunFrames(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

// ---- WaitWhile and WaitUntil ----

Routine WaitOnFlag(bool* flag, bool until, float poll, int* looks, bool* done) {
    auto looked = [flag, looks] {
        ++*looks;
        return *flag;
    };
    if (until) {
        co_await WaitUntil(looked, poll);
    } else {
        co_await WaitWhile(looked, poll);
    }
    *done = true;
}

struct ConditionCase {
    bool until;      // WaitUntil(flag) instead of WaitWhile(flag)
    float poll;
    int flipAfter;   // frames run before the flag flips; 0: flipped before the wait starts
    int64_t frames;  // frame in which the routine goes on
    int looks;       // calls of the condition in all
};

TEST_F(RoutineWaits, ConditionsAreLookedAtEveryPollIntervalAndEndTheWaitOnceTheyAllowIt) {
    // Frames of 1/128 s: a poll of 0.125 s looks every 16 frames.
    const ConditionCase cases[] = {
        {false, 0.0f, 5, 6, 7},      // every frame: the look in frame 6 lets it go
        {false, 0.125f, 5, 16, 2},   // at the co_await, then in frame 16
        {false, 0.125f, 16, 32, 3},  // frame 16 still saw it hold
        {false, 0.125f, 0, 0, 1},    // already over: goes straight on, no frame spent
        {true, 0.0f, 3, 4, 5},
        {true, 0.125f, 20, 32, 3},
        {true, 0.125f, 0, 0, 1},
    };
    for (const ConditionCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.until ? "until" : "while") << ", poll "
                                          << c.poll << " s, flip after " << c.flipAfter);
        scheduler.Clear();
        ManualClock frames(scheduler, 1.0f / 128);
        bool flag = !c.until;  // the wait holds at first
        int looks = 0;
        bool done = false;
        if (c.flipAfter == 0) flag = !flag;
        scheduler.Start(nullptr, WaitOnFlag(&flag, c.until, c.poll, &looks, &done));
        frames.RunFrames(c.flipAfter);
        flag = c.until;
        EXPECT_TRUE(frames.RunUntil([&] { return done; }, 1000));
        EXPECT_EQ(frames.FramesRun(), c.frames);
        EXPECT_EQ(looks, c.looks);
    }
}

// A condition that captures a string and a shared_ptr by value, built in its own statement
// (the only safe way with g++ 12), and released as soon as the wait is over.
Routine WaitOnSharedState(std::shared_ptr<bool> flag, std::string name, bool* done) {
    auto holding = [flag, name] { return *flag && name == "veto"; };
    co_await WaitWhile(holding, 0.0f);
    *done = true;
    co_await Seconds(10.0f);
}

TEST_F(RoutineWaits, ConditionIsReleasedWhenItsWaitEnds) {
    auto flag = std::make_shared<bool>(true);
    bool done = false;
    const RoutineHandle handle = scheduler.Start(nullptr, WaitOnSharedState(flag, "veto", &done));
    // Here, the parameter, the local lambda and the scheduler's copy of the condition.
    EXPECT_EQ(flag.use_count(), 4);
    driver.RunFrames(2);
    *flag = false;
    driver.AdvanceFrame();
    EXPECT_TRUE(done);
    EXPECT_EQ(flag.use_count(), 3);
    scheduler.Stop(handle);
    EXPECT_EQ(flag.use_count(), 1);
}

// ---- Child routines ----

Routine Skipped(int* runs) {
    ++*runs;
    co_return;
}

Routine ManySkipped(int count, int* runs, bool* done) {
    for (int i = 0; i < count; ++i) {
        co_await Skipped(runs);
    }
    *done = true;
}

TEST_F(RoutineWaits, ChildrenThatNeverWaitCostNoFrameAndNoStack) {
    int runs = 0;
    bool done = false;
    scheduler.Start(nullptr, ManySkipped(200000, &runs, &done));
    EXPECT_TRUE(done);  // all in the first step, inside Start
    EXPECT_EQ(runs, 200000);
    EXPECT_EQ(scheduler.RunningCount(), 0);
}

Routine OneFrameChild(int* marks) {
    co_await Seconds(1.0f / 128);
    ++*marks;
}

Routine Nested(int* marks) {
    co_await OneFrameChild(marks);
    co_await OneFrameChild(marks);
}

Routine AwaitsChildren(const Scheduler* scheduler, int* marks, int64_t* endFrame) {
    co_await Nested(marks);
    co_await OneFrameChild(marks);
    *endFrame = scheduler->FrameCount();
}

TEST_F(RoutineWaits, ParentGoesOnInTheFrameItsChildEnds) {
    int marks = 0;
    int64_t endFrame = -1;
    scheduler.Start(nullptr, AwaitsChildren(&scheduler, &marks, &endFrame));
    driver.AdvanceFrame();
    EXPECT_EQ(marks, 1);
    driver.RunFrames(2);
    EXPECT_EQ(marks, 3);
    EXPECT_EQ(endFrame, 3);
    EXPECT_EQ(scheduler.RunningCount(), 0);
}

Routine ChildKeepingFlag(bool* childAlive) {
    AliveFlag flag(childAlive);
    co_await Seconds(1000.0f);
}

Routine ParentKeepingFlag(bool* parentAlive, bool* childAlive) {
    AliveFlag flag(parentAlive);
    co_await ChildKeepingFlag(childAlive);
}

TEST_F(RoutineWaits, StoppingAParentDestroysTheChildItWaitsFor) {
    bool parentAlive = false;
    bool childAlive = false;
    const RoutineHandle handle =
        scheduler.Start(nullptr, ParentKeepingFlag(&parentAlive, &childAlive));
    driver.RunFrames(3);
    EXPECT_TRUE(parentAlive);
    EXPECT_TRUE(childAlive);
    scheduler.Stop(handle);
    EXPECT_FALSE(parentAlive);
    EXPECT_FALSE(childAlive);
}

// ---- Exceptions through co_await ----

Routine ThrowsAfterAWait() {
    co_await NextFrame();
    throw std::runtime_error("damaged record");
}

Routine PassesItOn() {
    co_await ThrowsAfterAWait();
}

Routine ThrowsAtOnce() {
    throw std::runtime_error("no such team");
    co_return;
}

Routine CatchesFromChildren(std::string* caught, bool* wentOn) {
    try {
        co_await ThrowsAtOnce();  // ends inside the parent's step
    } catch (const std::runtime_error& e) {
        *caught = e.what();
    }
    try {
        co_await PassesItOn();  // ends in a later frame, two levels down
    } catch (const std::runtime_error& e) {
        *caught += std::string(", ") + e.what();
    }
    co_await NextFrame();
    *wentOn = true;
}

TEST_F(RoutineWaits, ChildExceptionReachesTheParentsCoAwait) {
    std::string caught;
    bool wentOn = false;
    scheduler.Start(nullptr, CatchesFromChildren(&caught, &wentOn));
    EXPECT_EQ(caught, "no such team");
    driver.AdvanceFrame();
    EXPECT_EQ(caught, "no such team, damaged record");
    EXPECT_FALSE(wentOn);
    driver.AdvanceFrame();
    EXPECT_TRUE(wentOn);
}

}  // namespace
}  // namespace quillor

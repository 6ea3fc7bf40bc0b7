// Starting, stopping and ticking routines: owners, handles, order, the clock's speed, very
// long careers and exceptions.

#include "platform/Scheduler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "support/RoutineFixture.h"

namespace quillor {
namespace {

using test::AliveFlag;
using test::CountedWaits;
using test::CountFrames;
using test::WaitLong;

// Adds nothing to RoutineFixture, which supplies `scheduler` and `driver`, a manual clock with
// frames of 1/128 s. Its TearDown fails a test that leaves RunningCount() above 0, so tests that
// start an endless routine such as CountFrames with a null owner finish with StopAll(nullptr).
class SchedulerTest : public test::RoutineFixture {};

// ---- Start and the order of resumption ----

Routine StartsAnother(Scheduler* scheduler, int* frames, int* framesRightAfterStart) {
    // Without this wait the nested Start would run inside the outer Start call, not during a
    // frame.
    co_await NextFrame();
    scheduler->Start(nullptr, CountFrames(frames));
    *framesRightAfterStart = *frames;
}

TEST_F(SchedulerTest, RoutineStartedDuringAFrameRunsItsFirstStepAtOnceAndWaitsForTheNext) {
    int frames = 0;
    int framesRightAfterStart = -1;
    scheduler.Start(nullptr, StartsAnother(&scheduler, &frames, &framesRightAfterStart));
    driver.AdvanceFrame();
    // CountFrames counts before its first wait, so 1 here means that its first step ran inside
    // Start.
    EXPECT_EQ(framesRightAfterStart, 1);
    EXPECT_EQ(frames, 1);  // not resumed again in the frame it was started in
    driver.AdvanceFrame();
    EXPECT_EQ(frames, 2);
    scheduler.StopAll(nullptr);
}

Routine AppendEachFrame(std::vector<int>* log, int id) {
    for (;;) {
        co_await NextFrame();
        log->push_back(id);
    }
}

TEST_F(SchedulerTest, RoutinesResumeInStartOrderAlsoWhenAStartReusesAStoppedOnesSlot) {
    std::vector<int> log;
    scheduler.Start(nullptr, AppendEachFrame(&log, 0));
    const RoutineHandle second = scheduler.Start(nullptr, AppendEachFrame(&log, 1));
    scheduler.Start(nullptr, AppendEachFrame(&log, 2));
    driver.AdvanceFrame();
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2}));

    // Frees a slot in the middle, which the next Start may take. If routines resumed by slot,
    // routine 3 would then come before routine 2 and the log would read {0, 3, 2}.
    scheduler.Stop(second);
    scheduler.Start(nullptr, AppendEachFrame(&log, 3));
    log.clear();
    driver.AdvanceFrame();
    EXPECT_EQ(log, (std::vector<int>{0, 2, 3}));
    scheduler.StopAll(nullptr);
}

// ---- Stopping ----

TEST_F(SchedulerTest, StoppingAnOwnerEndsOnlyItsRoutines) {
    // Both owners hold 0, so only their addresses tell them apart.
    const int screen = 0;
    const int controller = 0;
    bool firstAlive = false;
    bool secondAlive = false;
    int steps = 0;
    scheduler.Start(&screen, WaitLong(&firstAlive));
    scheduler.Start(&screen, WaitLong(&secondAlive));
    // Each wait lasts exactly one frame: the AdvanceFrame below ends the first, RunFrames(3) the
    // other three, and the routine finishes at step 4.
    const RoutineHandle other = scheduler.Start(&controller, CountedWaits(&steps, 1.0f / 128, 4));
    driver.AdvanceFrame();

    scheduler.StopAll(&screen);
    EXPECT_FALSE(firstAlive);
    EXPECT_FALSE(secondAlive);
    EXPECT_TRUE(scheduler.IsRunning(other));
    EXPECT_EQ(scheduler.RunningCount(), 1);
    driver.RunFrames(3);
    EXPECT_EQ(steps, 4);
    EXPECT_FALSE(scheduler.IsRunning(other));
}

Routine StopsItself(Scheduler* scheduler, const RoutineHandle* self, bool* alive,
                    bool* aliveAfterStop, bool* pastStop) {
    // Lives in the routine's frame, so *alive turns false only when that frame is destroyed.
    // Reading it right after Stop shows whether the frame outlived the call.
    AliveFlag flag(alive);
    // The first step runs inside Start, before the caller has stored the returned handle in *self.
    // Waiting one frame makes sure Stop gets the assigned handle.
    co_await NextFrame();
    scheduler->Stop(*self);
    *aliveAfterStop = *alive;
    // Would not wait at all, but a stopped routine stays at its next co_await.
    auto never = [] { return false; };
    co_await WaitWhile(never, 0.0f);
    *pastStop = true;
}

TEST_F(SchedulerTest, RoutineThatStopsItselfEndsAtItsNextCoAwaitAndIsDestroyedAfterItsStep) {
    RoutineHandle self;
    bool alive = false;
    bool aliveAfterStop = false;
    bool pastStop = false;
    self = scheduler.Start(nullptr,
                           StopsItself(&scheduler, &self, &alive, &aliveAfterStop, &pastStop));
    driver.AdvanceFrame();
    EXPECT_TRUE(aliveAfterStop);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(pastStop);
    EXPECT_FALSE(scheduler.IsRunning(self));
}

Routine StopsItsOwner(Scheduler* scheduler, const void* owner) {
    co_await NextFrame();
    scheduler->StopAll(owner);
    co_await NextFrame();
}

TEST_F(SchedulerTest, RoutineThatStopsItsOwnerEndsWithItsSiblingsBeforeTheyResume) {
    const int owner = 0;
    int frames = 0;
    scheduler.Start(&owner, StopsItsOwner(&scheduler, &owner));
    scheduler.Start(&owner, CountFrames(&frames));  // later in start order
    driver.RunFrames(2);
    EXPECT_EQ(frames, 1);  // only its first step, in Start
    EXPECT_EQ(scheduler.RunningCount(), 0);
}

TEST_F(SchedulerTest, StaleHandleNamesNoRoutineEvenWhenItsSlotIsReused) {
    int steps = 0;
    // A single wait of one frame, so the routine ends in the next AdvanceFrame and gives up its
    // slot.
    const RoutineHandle finished = scheduler.Start(nullptr, CountedWaits(&steps, 1.0f / 128, 1));
    driver.AdvanceFrame();
    EXPECT_FALSE(scheduler.IsRunning(finished));

    bool alive = false;
    const RoutineHandle reused = scheduler.Start(nullptr, WaitLong(&alive));
    // With equal slots, the slot number alone cannot tell the two handles apart. Stopping through
    // the old handle must therefore leave the new routine running.
    EXPECT_EQ(reused.slot, finished.slot);
    scheduler.Stop(finished);
    EXPECT_TRUE(scheduler.IsRunning(reused));
    EXPECT_TRUE(alive);
    EXPECT_FALSE(scheduler.IsRunning(RoutineHandle{}));
    scheduler.Stop(reused);
    EXPECT_FALSE(alive);
}

TEST_F(SchedulerTest, RoutineThatEndsInItsFirstStepGivesAHandleThatIsNotRunning) {
    int steps = 0;
    // With a count of 0 the loop is skipped and the routine returns without waiting, so it is over
    // before Start hands back the handle.
    const RoutineHandle handle = scheduler.Start(nullptr, CountedWaits(&steps, 1.0f, 0));
    EXPECT_FALSE(scheduler.IsRunning(handle));
    EXPECT_FALSE(scheduler.IsRunning(scheduler.Start(nullptr, Routine())));
}

// ---- The clock's speed ----

struct ScaleCase {
    // Seconds that pass per frame before the speed is applied.
    float frameTime;
    float scale;
    // Measured in game time, that is, after the speed is applied.
    float wait;
    // Expected frames, wait / (frameTime * scale): in the first case 1 / (1/64 * 2) = 32, in the
    // last (1/128) / (1/128 * 0.5) = 2.
    int64_t frames;
};

TEST_F(SchedulerTest, TimeScaleMakesGameTimeRunFasterThanFrameTime) {
    const ScaleCase cases[] = {
        {1.0f / 64, 2.0f, 1.0f, 32},
        {1.0f / 32, 4.0f, 1.0f / 8, 1},  // the veto board slide's steps at 32 frames a second
        {1.0f / 128, 0.5f, 1.0f / 128, 2},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "speed " << c.scale);
        // Clear also puts the speed back to 1, as the check after the loop shows, so it has to
        // come before SetTimeScale.
        scheduler.Clear();
        // A new clock for each case brings that case's frame time and a frame count that starts at
        // 0.
        ManualClock frames(scheduler, c.frameTime);
        scheduler.SetTimeScale(c.scale);
        int steps = 0;
        scheduler.Start(nullptr, CountedWaits(&steps, c.wait, 1));
        EXPECT_TRUE(frames.RunUntil([&] { return steps == 1; }, 1000));
        EXPECT_EQ(frames.FramesRun(), c.frames);
    }
    scheduler.Clear();
    EXPECT_EQ(scheduler.TimeScale(), 1.0f);
}

TEST_F(SchedulerTest, TimeScaleChangedDuringAWaitAppliesToTheRestOfIt) {
    driver.SetFrameTime(1.0f / 64);
    int steps = 0;
    scheduler.Start(nullptr, CountedWaits(&steps, 1.0f, 1));
    driver.RunFrames(16);  // 0.25 s
    scheduler.SetTimeScale(4.0f);
    // Had the wait kept the speed it began with, it would end at frame 64 instead of 28.
    EXPECT_TRUE(driver.RunUntil([&] { return steps == 1; }, 100));
    EXPECT_EQ(driver.FramesRun(), 16 + 12);  // the other 0.75 s at 1/16 s a frame
}

TEST_F(SchedulerTest, StoppedClockHoldsTimedWaitsButNotFrameWaits) {
    scheduler.SetTimeScale(0.0f);
    int steps = 0;
    int frames = 0;
    scheduler.Start(nullptr, CountedWaits(&steps, 1.0f / 128, 1));
    scheduler.Start(nullptr, CountFrames(&frames));
    driver.RunFrames(100);
    EXPECT_EQ(steps, 0);
    // One count from the first step in Start and one for each of the 100 frames.
    EXPECT_EQ(frames, 101);
    scheduler.SetTimeScale(1.0f);
    // The held wait made no progress at speed 0, so it still needs its full 1/128 s, which is this
    // one frame.
    driver.AdvanceFrame();
    EXPECT_EQ(steps, 1);
    scheduler.StopAll(nullptr);
}

TEST_F(SchedulerTest, WaitsStillEndFarIntoACareer) {
    // A float sum of frame times stops growing by 1/128 s at 2^17 s.
    for (int exponent : {17, 24, 40}) {
        SCOPED_TRACE(::testing::Message() << "at 2^" << exponent << " s");
        scheduler.Clear();
        ManualClock frames(scheduler, 1.0f / 128);
        const double start = std::ldexp(1.0, exponent);
        // Set before Start, so that the waits are counted from the late time and not from 0.
        scheduler.Clock().SetNow(GameClock::ToTicks(start));
        int steps = 0;
        scheduler.Start(nullptr, CountedWaits(&steps, 1.0f / 128, 32));
        EXPECT_TRUE(frames.RunUntil([&] { return steps == 32; }, 100));
        EXPECT_EQ(frames.FramesRun(), 32);
        // 32 waits of 1/128 s make 0.25 s. The comparison can be exact because doubles at 2^40 are
        // still only 2^-12 s apart.
        EXPECT_EQ(scheduler.Clock().NowSeconds(), start + 0.25);
    }
}

// ---- Exceptions reach whoever ticks ----

Routine ThrowsAfter(int frames) {
    // The count decides who gets the exception: with 0 the throw happens in the first step, inside
    // Start; with 1 it happens in the first frame, inside Tick.
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
    }
    throw std::runtime_error("routine failed");
}

TEST_F(SchedulerTest, ExceptionOfARoutineEndsItAndReachesTickAfterTheOthersHadTheirFrame) {
    int frames = 0;
    scheduler.Start(nullptr, ThrowsAfter(1));
    scheduler.Start(nullptr, CountFrames(&frames));
    EXPECT_THROW(driver.AdvanceFrame(), std::runtime_error);
    // One count from Start and one from the frame that threw, although this routine comes after
    // the throwing one. The exception is held back until the rest have run.
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(scheduler.RunningCount(), 1);
    // Outside EXPECT_THROW on purpose: the exception is delivered once, and a second delivery here
    // would fail the test.
    driver.AdvanceFrame();
    EXPECT_EQ(frames, 3);
    scheduler.StopAll(nullptr);
}

TEST_F(SchedulerTest, ExceptionInTheFirstStepReachesStart) {
    EXPECT_THROW(scheduler.Start(nullptr, ThrowsAfter(0)), std::runtime_error);
    EXPECT_EQ(scheduler.RunningCount(), 0);
}

Routine WaitsOnFailingCondition(bool* alive, bool* fail) {
    AliveFlag flag(alive);
    // Never returns false, so the wait goes on until the condition throws or the routine is
    // stopped.
    auto failing = [fail] {
        if (*fail) throw std::logic_error("no match");
        return true;
    };
    co_await WaitWhile(failing, 0.0f);
}

TEST_F(SchedulerTest, ConditionThatThrowsEndsItsRoutineAndReachesTick) {
    bool alive = false;
    bool fail = false;
    scheduler.Start(nullptr, WaitsOnFailingCondition(&alive, &fail));
    // One frame with the condition still true shows that the routine is waiting normally before
    // the throw.
    driver.AdvanceFrame();
    fail = true;
    EXPECT_THROW(driver.AdvanceFrame(), std::logic_error);
    EXPECT_FALSE(alive);
    EXPECT_EQ(scheduler.RunningCount(), 0);
}

Routine TicksInside(Scheduler* scheduler) {
    // Puts the call below inside a running Tick instead of inside Start.
    co_await NextFrame();
    scheduler->Tick(0.0);
}

TEST_F(SchedulerTest, TickFromInsideARoutineIsRefused) {
    scheduler.Start(nullptr, TicksInside(&scheduler));
    // The refusal is thrown into the routine, which does not catch it, so it takes the path of any
    // routine's exception: the routine ends and the outer Tick passes it on.
    EXPECT_THROW(driver.AdvanceFrame(), std::logic_error);
    EXPECT_EQ(scheduler.RunningCount(), 0);
}

}  // namespace
}  // namespace quillor

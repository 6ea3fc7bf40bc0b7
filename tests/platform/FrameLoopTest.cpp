// The windowed game's frame step: fixed steps of game time, as many per displayed frame as the
// real time between frames covers.

#include "platform/FrameLoop.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/FramePacing.h"
#include "platform/Scheduler.h"

namespace quillor {
namespace {

using namespace std::chrono_literals;

// A stand-in for an animation: 32 steps, each waiting one frame time.
Routine Animate(float frameTime, int steps, int* done) {
    for (int i = 0; i < steps; ++i) co_await Seconds(frameTime);
    *done = 1;
}

TEST(FrameLoop, AnAnimationTakesItsLengthAtEveryDisplayRateAndFrameSetting) {
    struct Case {
        double displayHz;
        float frameTime;
        int steps;  // steps × frameTime = 0.25 s
    };
    const Case cases[] = {
        {30, 1.0f / 128, 32}, {60, 1.0f / 128, 32}, {144, 1.0f / 128, 32},
        {30, 1.0f / 64, 16},  {60, 1.0f / 64, 16},  {144, 1.0f / 64, 16},
        {30, 1.0f / 32, 8},   {60, 1.0f / 32, 8},   {144, 1.0f / 32, 8},
    };
    for (const Case& c : cases) {
        Scheduler scheduler;
        FramePacing pacing;
        pacing.fixedStep = c.frameTime;
        FrameLoop::Clock::time_point wall{};
        FrameLoop loop(scheduler, pacing, 0.25, [&wall] { return wall; });
        loop.RunFrame();
        int done = 0;
        scheduler.Start(&done, Animate(c.frameTime, c.steps, &done));
        const auto frame = std::chrono::duration_cast<FrameLoop::Clock::duration>(
            std::chrono::duration<double>(1.0 / c.displayHz));
        double shown = 0;
        while (!done && shown < 2) {
            wall += frame;
            loop.RunFrame();
            shown += 1.0 / c.displayHz;
        }
        // Within one display frame (and the nanoseconds a frame time loses to the clock).
        EXPECT_NEAR(shown, 0.25, 1.0 / c.displayHz + 1e-6)
            << c.displayHz << " Hz, frame time " << c.frameTime;
    }
}

TEST(FrameLoop, ALongPauseIsCappedAndAFasterClockStepsFaster) {
    Scheduler scheduler;
    FramePacing pacing;
    pacing.fixedStep = 1.0f / 64;
    FrameLoop::Clock::time_point wall{};
    FrameLoop loop(scheduler, pacing, 0.25, [&wall] { return wall; });
    wall += 3s;
    EXPECT_EQ(loop.RunFrame(), 0) << "nothing to measure the first frame from";
    wall += 1h;  // the phone slept
    EXPECT_EQ(loop.RunFrame(), 16);
    EXPECT_DOUBLE_EQ(loop.LastFrameSeconds(), 0.25);
    // Leftovers carry: 10 ms, then 10 ms more, make one step of 15.625 ms.
    wall += 10ms;
    EXPECT_EQ(loop.RunFrame(), 0);
    wall += 10ms;
    EXPECT_EQ(loop.RunFrame(), 1);
    // With the clock four times faster, 1/64 s of real time holds four steps of game time.
    scheduler.SetTimeScale(4);
    wall += std::chrono::microseconds(15625);
    EXPECT_EQ(loop.RunFrame(), 4);
    EXPECT_EQ(scheduler.Clock().Now(), GameClock::ToTicks(0.25 + 1.0 / 64 + 4.0 / 64));
}

}  // namespace
}  // namespace quillor

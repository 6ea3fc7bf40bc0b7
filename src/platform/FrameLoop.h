#pragma once
// The windowed game's frame step: measures the wall time since the previous frame and ticks
// the scheduler with it. Pacing (waiting for the next display refresh) is the front end's.

#include <chrono>
#include <functional>

namespace quillor {

class Scheduler;

class FrameLoop {
public:
    using Clock = std::chrono::steady_clock;

    // The scheduler must outlive the loop. A frame longer than maxFrameSeconds (the app was
    // paused in the background, a debugger stopped it) counts as maxFrameSeconds, so that
    // the game does not jump ahead by the whole pause. now is the time source; tests pass
    // their own.
    explicit FrameLoop(Scheduler& scheduler, double maxFrameSeconds = 0.25,
                       std::function<Clock::time_point()> now = &Clock::now);

    // Runs one frame and returns the real seconds it gave the scheduler. The first frame
    // has no previous one to measure from and counts as zero seconds.
    double RunFrame();

private:
    Scheduler& scheduler_;
    double maxFrameSeconds_;
    std::function<Clock::time_point()> now_;
    Clock::time_point previous_{};
    bool started_ = false;
};

}  // namespace quillor

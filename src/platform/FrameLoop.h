#pragma once
// The windowed game's frame step. Game time advances in fixed steps of the pacing's fixedStep
// (the frame-rate setting's frameTime): each displayed frame measures the real time since the
// previous one and runs as many steps as it covers, carrying the rest into the next frame, so
// an animation of n steps takes n × fixedStep at every display rate. While the game clock runs
// faster (the veto board's slides) the steps come faster too: a step is always fixedStep of
// game time. Drawing and waiting for the display are the front end's.

#include <chrono>
#include <functional>
#include <optional>

namespace quillor {

class Scheduler;
struct FramePacing;

class FrameLoop {
public:
    using Clock = std::chrono::steady_clock;

    // The scheduler and the pacing must outlive the loop; the pacing is read every frame, so a
    // change of the frame-rate setting holds from the next frame on. A frame longer than
    // maxFrameSeconds (the app was in the background, a debugger stopped it) counts as
    // maxFrameSeconds, so that the game does not race through the whole pause. now is the time
    // source; tests pass their own.
    FrameLoop(Scheduler& scheduler, const FramePacing& pacing, double maxFrameSeconds = 0.25,
              std::function<Clock::time_point()> now = &Clock::now);

    // Runs one displayed frame: the fixed steps its real time covers. Returns the number of
    // steps run. The first frame has no previous one to measure from and runs none. A loop
    // that chose to wait for events adds the time it meant to wait as `waited`: that time is
    // not a pause, and counts whole beyond maxFrameSeconds.
    int RunFrame(double waited = 0);

    // Real seconds from the last frame until the step at which game time will have advanced
    // by `gameSeconds` (at least one step away), at the clock's speed now; nothing while the
    // game clock stands still.
    std::optional<double> SecondsUntilGameTime(double gameSeconds) const;

    // Real seconds the last frame measured (after the cap).
    double LastFrameSeconds() const { return lastFrame_; }

private:
    Scheduler& scheduler_;
    const FramePacing& pacing_;
    double maxFrameSeconds_;
    std::function<Clock::time_point()> now_;
    Clock::time_point previous_{};
    bool started_ = false;
    double pending_ = 0;  // game seconds not yet stepped
    double lastFrame_ = 0;
};

}  // namespace quillor

/*
 * Ticks the scheduler with the time between two calls, cut to a range.
 */
#include "platform/FrameLoop.h"

#include <algorithm>
#include <utility>

#include "platform/Scheduler.h"

namespace quillor {

FrameLoop::FrameLoop(Scheduler& scheduler, double maxFrameSeconds,
                     std::function<Clock::time_point()> now)
    : scheduler_(scheduler), maxFrameSeconds_(maxFrameSeconds), now_(std::move(now)) {}

double FrameLoop::RunFrame() {
    const Clock::time_point now = now_();
    double seconds = 0.0;
    if (started_) {
        seconds = std::chrono::duration<double>(now - previous_).count();
        // With a limit of 0.25, a gap of 3 s ticks 0.25 s and the rest is dropped for good, since
        // previous_ takes the uncut time.
        seconds = std::clamp(seconds, 0.0, maxFrameSeconds_);
    }
    started_ = true;
    previous_ = now;
    scheduler_.Tick(seconds);
    return seconds;
}

}  // namespace quillor

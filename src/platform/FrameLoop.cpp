#include "platform/FrameLoop.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/FramePacing.h"
#include "platform/Scheduler.h"

namespace quillor {

FrameLoop::FrameLoop(Scheduler& scheduler, const FramePacing& pacing, double maxFrameSeconds,
                     std::function<Clock::time_point()> now)
    : scheduler_(scheduler), pacing_(pacing), maxFrameSeconds_(maxFrameSeconds),
      now_(std::move(now)) {}

int FrameLoop::RunFrame(double waited) {
    const Clock::time_point now = now_();
    double seconds = 0.0;
    if (started_) {
        seconds = std::chrono::duration<double>(now - previous_).count();
        seconds = std::clamp(seconds, 0.0, maxFrameSeconds_ + std::max(waited, 0.0));
    }
    started_ = true;
    previous_ = now;
    lastFrame_ = seconds;

    const double step = pacing_.fixedStep > 0 ? pacing_.fixedStep : 1.0 / 64;
    pending_ += seconds * static_cast<double>(scheduler_.TimeScale());
    int steps = 0;
    // A step of game time passes in step / TimeScale real seconds; the scale may change
    // between steps (a slide ends), which the next frame's measure picks up.
    while (pending_ >= step) {
        pending_ -= step;
        const float scale = scheduler_.TimeScale();
        if (scale <= 0) {
            pending_ = 0;
            break;
        }
        scheduler_.Tick(step / static_cast<double>(scale));
        ++steps;
    }
    return steps;
}

std::optional<double> FrameLoop::SecondsUntilGameTime(double gameSeconds) const {
    const double scale = static_cast<double>(scheduler_.TimeScale());
    if (scale <= 0) return std::nullopt;
    const double step = pacing_.fixedStep > 0 ? pacing_.fixedStep : 1.0 / 64;
    const double steps = std::max(1.0, std::ceil(gameSeconds / step - 1e-9));
    // A microsecond more, so that a clock of coarse resolution does not wake a hair's breadth
    // before the step and then again and again.
    return std::max(0.0, (steps * step - pending_) / scale) + 1e-6;
}

}  // namespace quillor

#include "platform/GameLoop.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/FrameHost.h"
#include "platform/FramePacing.h"
#include "platform/GameClock.h"
#include "platform/LayoutInput.h"
#include "platform/LayoutTree.h"
#include "platform/Scheduler.h"

namespace quillor {

namespace {

// A frame held back by the cap is drawn when this little of its interval is left: waking up
// is never exact to the microsecond, and sleeping again for so little costs more than it saves.
constexpr double kCapTolerance = 0.001;
// Each slice of idle work.
constexpr double kIdleSlice = 0.008;
// The caret blinks every half second.
constexpr double kCaretHalfPeriod = 0.5;

}  // namespace

GameLoop::GameLoop(Scheduler& scheduler, const FramePacing& pacing, LayoutTree& tree,
                   LayoutInput& input, FrameHost& host, Options options,
                   std::function<Clock::time_point()> now)
    : scheduler_(scheduler), pacing_(pacing), tree_(tree), input_(input), host_(host),
      options_(options), now_(std::move(now)),
      frames_(scheduler, pacing, options.maxFrameSeconds, now_) {
    start_ = now_();
    lastInput_ = start_;
    lastFrame_ = start_;
    lastDraw_ = start_;
}

double GameLoop::FrameCap() const {
    const double refresh = host_.RefreshRate() > 0 ? host_.RefreshRate() : 60.0;
    const double target = pacing_.targetFrameRate > 0 ? pacing_.targetFrameRate : refresh;
    return std::min(refresh, target);
}

bool GameLoop::Pass(const std::function<bool()>& stop) {
    ++passes_;
    const std::optional<double> waited = nextWait_;
    const bool input = host_.WaitForInput(waited);
    Clock::time_point now = now_();
    if (input) {
        lastInput_ = now;
        settling_ = true;
    }
    if (stop && stop()) return false;

    const bool visible = host_.Visible();
    if (visible) {
        // Decoration sees whether it rests before the frame's steps.
        scheduler_.SetAmbientResting(SecondsOf(now - lastInput_) >= options_.ambientRestSeconds);
        const int steps = frames_.RunFrame(waited.value_or(0));
        lastFrame_ = now;
        input_.Step(static_cast<float>(frames_.LastFrameSeconds()));
        // Until a step has run in which no routine did anything, the next step is due: a
        // routine that looks at its condition every frame must see what the last one changed.
        if (scheduler_.TakeActivity() > 0) {
            settling_ = true;
        } else if (steps > 0) {
            settling_ = false;
        }
    }
    // Hidden, the game's time stands still: the next frame after it shows again counts at
    // most maxFrameSeconds.

    now = now_();
    const double seconds = SecondsOf(now - start_);
    bool drawHeld = false;
    if (visible) {
        const std::uint64_t state = DrawnState(seconds);
        if (!drawnOnce_ || state != drawnState_ || host_.Damaged()) {
            const double interval = 1.0 / FrameCap();
            if (!drawnOnce_ || SecondsOf(now - lastDraw_) >= interval - kCapTolerance) {
                host_.Draw(seconds);
                drawnOnce_ = true;
                drawnState_ = state;
                lastDraw_ = now;
                ++framesDrawn_;
            } else {
                drawHeld = true;
            }
        }
    }
    if (idleWork_) {
        idleWorkLeft_ = idleWork_(kIdleSlice);
        if (!idleWorkLeft_) idleWork_ = nullptr;
    }
    nextWait_ = WaitAfter(now_(), visible, drawHeld);
    return true;
}

// What is drawn: the layout, the object held pressed, the field edited and the caret's phase.
std::uint64_t GameLoop::DrawnState(double seconds) {
    std::uint64_t state = tree_.Fingerprint(host_.Cover());
    auto mix = [&state](std::uint64_t value) {
        state ^= value + 0x9e3779b97f4a7c15ULL + (state << 6) + (state >> 2);
    };
    mix(input_.Pressed().index);
    mix(input_.Pressed().generation);
    mix(input_.Focused().index);
    mix(input_.Focused().generation);
    if (input_.Editing()) mix(std::fmod(seconds, 2 * kCaretHalfPeriod) < kCaretHalfPeriod ? 1 : 2);
    return state;
}

std::optional<double> GameLoop::WaitAfter(Clock::time_point now, bool visible, bool drawHeld) const {
    if (idleWorkLeft_) return 0.0;
    if (!visible) return std::nullopt;
    std::optional<double> wait;
    auto consider = [&wait](double seconds) {
        seconds = std::max(seconds, 0.0);
        if (!wait || seconds < *wait) wait = seconds;
    };
    const double sinceFrame = SecondsOf(now - lastFrame_);
    auto fromFrame = [&](std::optional<double> seconds) {
        if (seconds) consider(*seconds - sinceFrame);
    };
    if (settling_ || input_.Moving()) fromFrame(frames_.SecondsUntilGameTime(0));
    if (const std::optional<int64_t> due = scheduler_.NextDueTick()) {
        fromFrame(frames_.SecondsUntilGameTime(GameClock::ToSeconds(*due - scheduler_.Clock().Now())));
    }
    if (drawHeld) consider(1.0 / FrameCap() - SecondsOf(now - lastDraw_));
    if (input_.Editing()) {
        const double seconds = SecondsOf(now - start_);
        consider(kCaretHalfPeriod - std::fmod(seconds, kCaretHalfPeriod));
    }
    return wait;
}

}  // namespace quillor

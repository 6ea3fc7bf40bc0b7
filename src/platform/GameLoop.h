#pragma once
// The windowed game's loop, made to sip power. Each pass waits for input until the next thing
// is due (a routine's wait ending, the next step of an animation, a flung list, the caret's
// blink, a frame held back by the cap), runs the fixed steps of game time that real time
// covers, and draws only when what would be drawn changed (the layout's fingerprint, the
// pressed object, the caret) or the window asks for it. It never draws faster than the
// display refreshes or than the pacing's target frame rate, whichever is lower, whether or not
// the display's present waits for the refresh; while the window cannot be seen it draws
// nothing and the game's routines wait with it. Decoration (the menus' drift, the welcome's
// pulse) rests after a while without input (and always while the player has turned it off,
// which the scheduler knows).
//
// Work that can wait for idle moments (preparing pictures) runs in small slices between
// passes, before the loop sleeps.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/FrameLoop.h"

namespace quillor {

class FrameHost;
class LayoutInput;
class LayoutTree;
class Scheduler;
struct FramePacing;

class GameLoop {
public:
    using Clock = std::chrono::steady_clock;

    struct Options {
        // Seconds without input after which decoration rests.
        double ambientRestSeconds = 2;
        // Real seconds one frame may count at most (a pause in a debugger), beyond a wait the
        // loop chose itself.
        double maxFrameSeconds = 0.25;
    };

    // Everything given must outlive the loop. `now` is the time source; tests pass a fake.
    GameLoop(Scheduler& scheduler, const FramePacing& pacing, LayoutTree& tree, LayoutInput& input,
             FrameHost& host, Options options, std::function<Clock::time_point()> now = &Clock::now);

    // Work for idle moments: called with a budget of seconds between passes while it answers
    // that more remains; the loop does not sleep until it is done.
    void SetIdleWork(std::function<bool(double budgetSeconds)> work) { idleWork_ = std::move(work); }

    // One pass: wait, steps, maybe a frame. `stop` is asked right after the input: when it
    // answers true the pass ends there (the game is closing) and Pass answers false.
    bool Pass(const std::function<bool()>& stop = {});

    // What the benchmark and the tests read.
    int64_t FramesDrawn() const { return framesDrawn_; }
    int64_t Passes() const { return passes_; }
    // The most frames per second the loop draws, from the display and the pacing.
    double FrameCap() const;
    // The wait the next pass begins with (nothing: until input comes).
    std::optional<double> NextWait() const { return nextWait_; }
    // Real seconds the last pass's frame measured (for the input's inertia).
    double LastFrameSeconds() const { return frames_.LastFrameSeconds(); }

private:
    std::uint64_t DrawnState(double seconds);
    std::optional<double> WaitAfter(Clock::time_point now, bool visible, bool drawHeld) const;
    static double SecondsOf(Clock::duration span) { return std::chrono::duration<double>(span).count(); }

    Scheduler& scheduler_;
    const FramePacing& pacing_;
    LayoutTree& tree_;
    LayoutInput& input_;
    FrameHost& host_;
    Options options_;
    std::function<Clock::time_point()> now_;
    FrameLoop frames_;
    std::function<bool(double)> idleWork_;

    Clock::time_point start_;
    Clock::time_point lastInput_;
    Clock::time_point lastFrame_;
    Clock::time_point lastDraw_;
    bool drawnOnce_ = false;
    std::uint64_t drawnState_ = 0;
    // A frame is due at the next step: input came, or a routine ran, since the last step.
    bool settling_ = true;
    bool idleWorkLeft_ = false;
    std::optional<double> nextWait_ = 0.0;
    int64_t framesDrawn_ = 0;
    int64_t passes_ = 0;
};

}  // namespace quillor

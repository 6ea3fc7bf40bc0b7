#pragma once
// Plays the game without a display, for tests and tools: runs frames on a manual clock,
// taps objects and moves sliders the way a finger would (through the same hit test, so a
// hidden, closed or covered object cannot be touched), and reads what the screen shows.
//
// Each frame lasts the career's current frameTime, read afresh every frame, so a change of
// the frame-rate setting changes the headless frame length from the next frame on, as it
// changes the windowed game's fixed step.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/LayoutTree.h"
#include "platform/ManualClock.h"

namespace quillor {

class ActionRouter;
class Scheduler;

class HeadlessDriver {
public:
    // All references must outlive the driver.
    HeadlessDriver(LayoutTree& tree, Scheduler& scheduler, ActionRouter& router);

    // Running frames. RunUntil looks at done before the first frame and after each frame and
    // answers whether it held within the budget. RunUntilIdle runs until at most
    // keepRunning routines are left (the endless ones, like the background drift).
    void AdvanceFrame();
    void RunFrames(int count);
    bool RunUntil(const std::function<bool()>& done, int frameBudget);
    bool RunUntilIdle(int frameBudget, int keepRunning = 0);
    int64_t FramesRun() const { return clock_.FramesRun(); }

    // Touching, by name (the first object of that name, depth first) or by handle. False when
    // there is no such object or a finger could not reach it; then nothing happens.
    bool Tap(std::string_view name);
    bool Tap(LayoutHandle object);
    bool SetSlider(std::string_view name, float value);

    // Reading, by name. A name the layout lacks is a fault of the test: std::out_of_range.
    LayoutHandle Find(std::string_view name) const;
    const std::string& Text(std::string_view name) const;
    Color ColorOf(std::string_view name) const;
    float FontSize(std::string_view name) const;
    bool Shown(std::string_view name) const;  // active in the hierarchy
    Scale3 ScaleOf(std::string_view name) const;
    Vec2 PositionOf(std::string_view name) const;  // relative to the parent
    Vec2 SizeOf(std::string_view name) const;

private:
    const LayoutObject& Object(std::string_view name) const;
    bool Reachable(LayoutHandle object) const;

    LayoutTree& tree_;
    Scheduler& scheduler_;
    ActionRouter& router_;
    ManualClock clock_;
};

}  // namespace quillor

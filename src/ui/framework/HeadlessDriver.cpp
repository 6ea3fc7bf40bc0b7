/*
 * Plays the game without a screen: it steps the clock frame by frame, touches objects by name and
 * reads back their state. Time moves only through AdvanceFrame, which the Run methods repeat until
 * a condition holds or the budget is spent. Touches go through the tree's tap or the router's
 * MoveSlider, and lookups start at the tree's root.
 */
#include "ui/framework/HeadlessDriver.h"

#include <stdexcept>
#include <string>

#include "core/CareerState.h"
#include "platform/Scheduler.h"
#include "ui/framework/ActionRouter.h"

namespace quillor {

HeadlessDriver::HeadlessDriver(LayoutTree& tree, Scheduler& scheduler, ActionRouter& router)
    : tree_(tree),
      scheduler_(scheduler),
      router_(router),
      clock_(scheduler, CareerState::frameTime) {}

// ---- Frames ----

void HeadlessDriver::AdvanceFrame() {
    // The frame time is read again before each frame, so a change to it during a run takes effect
    // from the next frame.
    clock_.SetFrameTime(CareerState::frameTime);
    clock_.AdvanceFrame();
}

void HeadlessDriver::RunFrames(int count) {
    for (int i = 0; i < count; ++i) AdvanceFrame();
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& done, int frameBudget) {
    // Asked once before any frame, so a condition that already holds costs no time. A budget of 3
    // runs at most 3 frames and asks up to 4 times.
    if (done()) return true;
    for (int i = 0; i < frameBudget; ++i) {
        AdvanceFrame();
        if (done()) return true;
    }
    return false;
}

bool HeadlessDriver::RunUntilIdle(int frameBudget, int keepRunning) {
    // keepRunning is the number of running tasks still counted as idle, for work that is expected
    // to go on.
    return RunUntil([this, keepRunning] { return scheduler_.RunningCount() <= keepRunning; },
                    frameBudget);
}

// ---- Touch ----

bool HeadlessDriver::Tap(std::string_view name) { return Tap(Find(name)); }

bool HeadlessDriver::Tap(LayoutHandle object) { return tree_.TapObject(object); }

bool HeadlessDriver::SetSlider(std::string_view name, float value) {
    const LayoutHandle slider = Find(name);
    // MoveSlider does not look at what covers the slider, so the check for a finger's reach has to
    // be made here.
    if (!Reachable(slider)) return false;
    return router_.MoveSlider(tree_, slider, value);
}

// A finger at the object's centre reaches it when the topmost object there is the object
// or lies inside it.
bool HeadlessDriver::Reachable(LayoutHandle object) const {
    if (!tree_.IsValid(object)) return false;
    const LayoutRect rect = tree_.WorldRect(object);
    // Climbs from the topmost object through its parents. A hit on a button's caption thus counts
    // as reaching the button, while a pop-up lying over it, outside its subtree, does not.
    for (LayoutHandle on = tree_.HitTest(rect.centre.x, rect.centre.y); !on.IsNull();
         on = tree_.Get(on)->Parent()) {
        if (on == object) return true;
    }
    return false;
}

// ---- Reading ----

LayoutHandle HeadlessDriver::Find(std::string_view name) const {
    // Searches the tree directly and not GameLayout's registry, so the registry's refusal of
    // shared names does not apply here.
    return tree_.Find(tree_.Root(), name);
}

// The readers below all go through this, so a misspelt name throws instead of yielding a default
// value that a check might accept.
const LayoutObject& HeadlessDriver::Object(std::string_view name) const {
    const LayoutObject* object = tree_.Get(Find(name));
    if (object == nullptr) throw std::out_of_range("no object named " + std::string(name));
    return *object;
}

const std::string& HeadlessDriver::Text(std::string_view name) const { return Object(name).text; }
Color HeadlessDriver::ColorOf(std::string_view name) const { return Object(name).color; }
float HeadlessDriver::FontSize(std::string_view name) const { return Object(name).fontSize; }
bool HeadlessDriver::Shown(std::string_view name) const {
    return Object(name).ActiveInHierarchy();
}
Scale3 HeadlessDriver::ScaleOf(std::string_view name) const { return Object(name).scale; }
Vec2 HeadlessDriver::PositionOf(std::string_view name) const { return Object(name).position; }
Vec2 HeadlessDriver::SizeOf(std::string_view name) const { return Object(name).size; }

}  // namespace quillor

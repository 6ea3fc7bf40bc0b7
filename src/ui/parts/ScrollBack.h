#pragma once
// Keeps a scrolling panel within its bounds: while the panel is shown, a routine sets its
// vertical position back into [top, bottom] every 1/128 s, so a list dragged past its first
// or last row springs back. The routine runs only while the panel is shown.

#include "platform/LayoutTree.h"
#include "platform/Scheduler.h"

namespace quillor {

class ScrollBack {
public:
    static constexpr float kClampInterval = 1.0f / 128.0f;

    // The smallest and largest permitted vertical position (y up, relative to the parent).
    float top = 0;
    float bottom = 0;
    // The clamped rectangle: the panel itself, taken each time the panel is shown.
    LayoutHandle rectTransform;

    // Attaches to `panel`; when the panel is already shown the clamp starts at once. The tree
    // and scheduler must outlive the ScrollBack; destroying it stops the clamp.
    ScrollBack(LayoutTree& tree, Scheduler& scheduler, LayoutHandle panel, float topBound,
               float bottomBound);
    ~ScrollBack();
    ScrollBack(const ScrollBack&) = delete;
    ScrollBack& operator=(const ScrollBack&) = delete;

    // Whether the clamp routine is running (the panel is shown).
    bool Clamping() const { return scheduler_.IsRunning(clamp_); }

private:
    // Showing the panel starts the clamp, hiding it stops it.
    void OnActive(bool shown);
    Routine Clamp();

    LayoutTree& tree_;
    Scheduler& scheduler_;
    LayoutHandle panel_;
    LayoutListenerId listener_ = 0;
    RoutineHandle clamp_;
};

}  // namespace quillor

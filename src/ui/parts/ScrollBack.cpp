/*
 * Ties a clamp routine to the panel's visibility: the active listener starts and stops it, and the
 * routine reads the bounds afresh on each pass, so changed bounds take effect while it runs.
 */
#include "ui/parts/ScrollBack.h"

namespace quillor {

ScrollBack::ScrollBack(LayoutTree& tree, Scheduler& scheduler, LayoutHandle panel,
                       float topBound, float bottomBound)
    : top(topBound), bottom(bottomBound), tree_(tree), scheduler_(scheduler), panel_(panel) {
    listener_ = tree_.AddActiveListener(panel_, [this](LayoutHandle, bool shown) { OnActive(shown); });
    if (tree_.ActiveInHierarchy(panel_)) OnActive(true);
}

ScrollBack::~ScrollBack() {
    // Both the routine and the listener use this object, so both must go before it does.
    scheduler_.StopAll(this);
    tree_.RemoveListener(panel_, listener_);
}

void ScrollBack::OnActive(bool shown) {
    // Stopping first keeps a repeated show from leaving two clamps running.
    scheduler_.Stop(clamp_);
    clamp_ = {};
    if (!shown) return;
    rectTransform = panel_;
    clamp_ = scheduler_.Start(this, Clamp());
}

// Runs until stopped, or until its rectangle is destroyed.
Routine ScrollBack::Clamp() {
    for (;;) {
        LayoutObject* rect = tree_.Get(rectTransform);
        if (!rect) co_return;
        if (rect->position.y < top) rect->position.y = top;
        if (rect->position.y > bottom) rect->position.y = bottom;
        co_await Seconds(kClampInterval);
    }
}

}  // namespace quillor

/*
 * Steps a scheduler by hand, one tick of the set frame time per frame; RunFrames and RunUntil both
 * go through AdvanceFrame.
 */
#include "platform/ManualClock.h"

#include "platform/Scheduler.h"

namespace quillor {

ManualClock::ManualClock(Scheduler& scheduler, float frameTime)
    : scheduler_(scheduler), frameTime_(frameTime) {}

void ManualClock::AdvanceFrame() {
    // Counted before the tick, so code run by the first tick reads 1.
    ++framesRun_;
    scheduler_.Tick(frameTime_);
}

void ManualClock::RunFrames(int count) {
    for (int i = 0; i < count; ++i) AdvanceFrame();
}

bool ManualClock::RunUntil(const std::function<bool()>& done, int frameBudget) {
    if (done()) return true;
    for (int i = 0; i < frameBudget; ++i) {
        AdvanceFrame();
        if (done()) return true;
    }
    return false;
}

}  // namespace quillor

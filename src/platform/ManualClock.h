#pragma once
// Drives a scheduler frame by frame with a fixed frame time, for tests and the headless
// simulator: "the label fades in 16 steps" becomes "16 frames at 1/32 s".

#include <cstdint>
#include <functional>

namespace quillor {

class Scheduler;

class ManualClock {
public:
    // The scheduler must outlive the clock. The game's frame times are 1/128, 1/64 and
    // 1/32 s.
    explicit ManualClock(Scheduler& scheduler, float frameTime = 1.0f / 64.0f);

    // Real seconds per frame.
    void SetFrameTime(float seconds) { frameTime_ = seconds; }
    float FrameTime() const { return frameTime_; }

    // Running frames: each is one Scheduler::Tick of FrameTime(). RunUntil looks at done
    // before the first frame and after every frame; it returns true as soon as done holds,
    // false when frameBudget frames have run without it.
    void AdvanceFrame();
    void RunFrames(int count);
    bool RunUntil(const std::function<bool()>& done, int frameBudget);

    // Frames run through this clock so far.
    int64_t FramesRun() const { return framesRun_; }

private:
    Scheduler& scheduler_;
    float frameTime_;
    int64_t framesRun_ = 0;
};

}  // namespace quillor

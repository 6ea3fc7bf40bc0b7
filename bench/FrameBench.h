#pragma once
// The frame benchmark: the busiest states of the screenshot tour (a watched match mid-round,
// the transfers list, the world ranking, the main menu) drawn again and again at 1920 x 1080
// with SDL's software renderer into a hidden window, against the floor of the same renderer
// copying one full-canvas texture and presenting it.

namespace quillor::bench {

struct FrameOptions {
    int frames = 600;  // frames drawn per state
    int width = 1920;
    int height = 1080;
    bool json = false;
};

// Runs the benchmark and prints its figures; returns the process exit code.
int RunFrameBench(const FrameOptions& options);

}  // namespace quillor::bench

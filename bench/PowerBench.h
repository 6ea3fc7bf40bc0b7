#pragma once
// The power benchmark: the game's real loop (waiting for events, drawing only what changed)
// on SDL's offscreen video driver and software renderer, for a while in each state a player
// leaves the game in — the welcome, the main menu just reached and after 30 s without input,
// a pop-up opening and closing, a watched match, a hidden window — with the frames drawn per
// second and the processor's seconds (user and system) per wall second of each. Then the time
// from opening the window to the first frame at three sizes, and the peak resident memory of a
// whole tour of the screens at 1920 x 1080 with the picture cache's budget and use.

namespace quillor::bench {

struct PowerOptions {
    double seconds = 10;  // wall seconds per state
    int width = 1600;
    int height = 900;
    bool json = false;
};

// Runs the benchmark and prints its figures; returns the process exit code.
int RunPowerBench(const PowerOptions& options);

}  // namespace quillor::bench

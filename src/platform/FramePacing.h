#pragma once
// How the host paces frames: the frame rate it aims at and the fixed step of the simulation.
// The settings write it; the windowed front end reads it each frame. The headless driver does
// not read it: it steps its manual clock by the career's frame time directly.

namespace quillor {

struct FramePacing {
    // Frames per second the host asks the display for.
    int targetFrameRate = 60;
    // Seconds of one fixed simulation step.
    float fixedStep = 1.0f / 64.0f;
};

}  // namespace quillor

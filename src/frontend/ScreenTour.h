#pragma once
// The screenshot tour: without a window (SDL's offscreen video and the software renderer), a
// new career is driven through every screen and pop-up the game has, from the welcome to a
// watched match and its results; each state is drawn, written as a PNG and checked for layout
// faults with the real font. DIR/report.json lists every state with its faults. The career
// lives in a temporary folder: a player's own is never touched.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "frontend/LayoutCheck.h"
#include "platform/LayoutTree.h"

namespace quillor {

class GameWindow;

struct TourOptions {
    std::filesystem::path outDir;
    std::vector<Language> languages{Language::English};
    int width = 1920;
    int height = 1080;
    std::filesystem::path worldDir;
    // The safe-area insets of the screen photographed (a phone's notch), in canvas units.
    SafeInsets insets;
    // The picture cache's budget as the game sets it, for the canvas (else the cache's
    // fixed one, which keeps the tour's photographs the same from one run to the next).
    bool canvasBudget = false;
    // Called at each state after its photograph, with the layout as photographed, the window
    // and a way to draw the state again (the frame benchmark measures its frames this way).
    std::function<void(const std::string& state, const LayoutTree& tree, GameWindow& window,
                       const std::function<void()>& draw)>
        onState;
};

// One photographed state.
struct TourState {
    Language language = Language::English;
    std::string name;
    std::filesystem::path png;  // relative to the output folder
    std::vector<LayoutFault> faults;
    // Milliseconds the state's first frame took to draw (pictures not drawn before are
    // rasterised then; the tour, like the game, prepares those of its layout at start-up).
    double firstFrameMs = 0;
};

struct TourReport {
    std::vector<TourState> states;
    // What went wrong when the tour could not go on; empty when every state was reached.
    std::string problem;
    // The picture cache's budget and the most pixels it held after a state's frame.
    std::size_t pictureBudget = 0;
    std::size_t picturePixelsPeak = 0;
};

// The states the tour photographs, in order, for each language.
const std::vector<std::string>& TourStateNames();

// Runs the tour; writes the PNGs and report.json. SDL must not be started yet.
TourReport Tour(const TourOptions& options);
// The same for the command line: prints where the pictures are and the fault count; the exit
// code is 0 when every state was reached.
int RunTour(const TourOptions& options);

}  // namespace quillor

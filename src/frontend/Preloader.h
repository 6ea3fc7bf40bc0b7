#pragma once
// Rasterises, before the game starts, every picture the layout can show at the size it is
// shown at, so that the first visit of a screen draws as fast as the next ones. A pop-up waiting
// closed at scale 0 is prepared at its open size. The work is done in slices of a few
// milliseconds, so that the start-up screen can show its progress between them.

#include <cstddef>
#include <string>
#include <vector>

#include "frontend/CanvasView.h"
#include "frontend/PictureCache.h"
#include "platform/LayoutTree.h"

namespace quillor {

class Preloader {
public:
    // The tree is read now; the cache must outlive the preloader.
    Preloader(const LayoutTree& tree, const CanvasView& view, PictureCache& pictures);

    // Prepares pictures for about `seconds` of wall time; true when all are done. The game
    // prepares only as many as its cache keeps: WithinBudget also counts as done once the
    // cache holds three quarters of its budget, so that nothing just prepared is evicted.
    bool Step(double seconds);
    bool StepWithinBudget(double seconds);
    float Progress() const;
    std::size_t Count() const { return work_.size(); }

private:
    struct Item {
        std::string picture;
        PixelRect rect;
        float unitPixels;
        Color tint;
        bool cover;
    };

    PictureCache& pictures_;
    std::vector<Item> work_;
    std::size_t done_ = 0;
};

}  // namespace quillor

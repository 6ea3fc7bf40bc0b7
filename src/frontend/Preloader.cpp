/*
 * Works through a list of pictures, biggest first, and has the picture cache rasterise each before
 * it is needed. The constructor reads the layout tree once and fixes the list; the step methods
 * then share one position in it, so they can be called repeatedly, or mixed, without repeating an
 * item.
 */
#include "frontend/Preloader.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace quillor {

namespace {

// A scale as an object at rest has it: an animation's zero (a closed pop-up) counts as one.
float Resting(float scale) { return scale == 0 ? 1.0f : std::abs(scale); }

}  // namespace

Preloader::Preloader(const LayoutTree& tree, const CanvasView& view, PictureCache& pictures)
    : pictures_(pictures) {
    std::set<std::tuple<std::string, int, int, int, float, float, float, float>> seen;
    for (const LayoutHandle handle : tree.Subtree(tree.Root())) {
        const LayoutObject* object = tree.Get(handle);
        if (object->picture.empty()) continue;
        float sx = 1;
        float sy = 1;
        // Scales multiply up to the root. An object 100 wide in a closed pop-up (0, counted as 1)
        // under a parent at 0.5, with a view scale of 2, is prepared 100 pixels wide.
        for (const LayoutObject* up = object; up; up = tree.Get(up->Parent())) {
            sx *= Resting(up->scale.x);
            sy *= Resting(up->scale.y);
        }
        const PixelRect rect{0, 0, object->size.x * sx * view.scale, object->size.y * sy * view.scale};
        if (rect.w < 0.5f || rect.h < 0.5f) continue;
        // Pictures are kept in the colour they are drawn in: the tint is part of what is ready.
        const Color& c = object->color;
        // Sizes are compared in whole pixels and the unit scale in thousandths, so float noise
        // does not list a picture twice. The first object found supplies the exact rectangle.
        const auto key = std::make_tuple(object->picture, static_cast<int>(std::lround(rect.w)),
                                         static_cast<int>(std::lround(rect.h)),
                                         static_cast<int>(std::lround(sy * view.scale * 1000)),
                                         c.r, c.g, c.b, c.a);
        if (!seen.insert(key).second) continue;
        work_.push_back({object->picture, rect, view.scale * sy, c, object->coverPicture});
    }
    // The biggest first: they are the slowest, and progress then moves steadily.
    std::stable_sort(work_.begin(), work_.end(), [](const Item& a, const Item& b) {
        return a.rect.w * a.rect.h > b.rect.w * b.rect.h;
    });
}

bool Preloader::Step(double seconds) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (done_ < work_.size()) {
        const Item& item = work_[done_++];
        pictures_.Prepare(item.picture, item.rect, item.unitPixels, item.tint, item.cover);
        // The clock is read after a picture, so each call prepares at least one while work
        // remains, and may overrun by that picture's time.
        if (static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency >= seconds) break;
    }
    return done_ >= work_.size();
}

// The limit is tested between pictures, so the last one may pass it: a budget of 50331648 pixels
// stops the work at 37748736 or somewhat above.
bool Preloader::StepWithinBudget(double seconds) {
    if (pictures_.TexturePixels() >= pictures_.Budget() / 4 * 3) return true;
    const Uint64 start = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (done_ < work_.size() && pictures_.TexturePixels() < pictures_.Budget() / 4 * 3) {
        const Item& item = work_[done_++];
        pictures_.Prepare(item.picture, item.rect, item.unitPixels, item.tint, item.cover);
        if (static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency >= seconds) break;
    }
    return done_ >= work_.size() || pictures_.TexturePixels() >= pictures_.Budget() / 4 * 3;
}

// Counts pictures, not pixels, and stays below 1 when StepWithinBudget ends early on a full cache.
// An empty list counts as finished.
float Preloader::Progress() const {
    return work_.empty() ? 1.0f : static_cast<float>(done_) / static_cast<float>(work_.size());
}

}  // namespace quillor

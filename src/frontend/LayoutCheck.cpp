#include "frontend/LayoutCheck.h"

#include <algorithm>
#include <cmath>

#include "frontend/PictureCache.h"
#include "frontend/TextRenderer.h"
#include "frontend/TreeRenderer.h"

namespace quillor {

namespace {

// Half a canvas unit of slack, for edges computed in floats.
constexpr float kSlack = 0.5f;

bool Touchable(LayoutKind kind) {
    return kind == LayoutKind::Button || kind == LayoutKind::Input || kind == LayoutKind::Slider;
}

bool Intersects(const LayoutRect& a, const LayoutRect& b) {
    return std::abs(a.centre.x - b.centre.x) * 2 < a.size.x + b.size.x - 2 * kSlack &&
           std::abs(a.centre.y - b.centre.y) * 2 < a.size.y + b.size.y - 2 * kSlack;
}

// The part of the rectangle inside the other, or an empty one.
LayoutRect Clamp(const LayoutRect& r, const LayoutRect& within) {
    const float left = std::max(r.centre.x - r.size.x / 2, within.centre.x - within.size.x / 2);
    const float right = std::min(r.centre.x + r.size.x / 2, within.centre.x + within.size.x / 2);
    const float bottom = std::max(r.centre.y - r.size.y / 2, within.centre.y - within.size.y / 2);
    const float top = std::min(r.centre.y + r.size.y / 2, within.centre.y + within.size.y / 2);
    if (right <= left || top <= bottom) return {};
    return {{(left + right) / 2, (bottom + top) / 2}, {right - left, top - bottom}};
}

struct Seen {
    LayoutHandle handle;
    LayoutRect rect;  // as far as it is visible (inside its clips)
};

// Whether a tap at the centre or at a point near one of the corners of the visible part
// reaches the object.
bool Reachable(const LayoutTree& tree, LayoutHandle object, const LayoutRect& visible) {
    const float dx = visible.size.x * 0.4f;
    const float dy = visible.size.y * 0.4f;
    const Vec2 points[] = {{0, 0}, {-dx, -dy}, {dx, -dy}, {-dx, dy}, {dx, dy}};
    for (const Vec2& p : points) {
        if (tree.TapReceiverAt(visible.centre.x + p.x, visible.centre.y + p.y) == object) return true;
    }
    return false;
}

bool IsAncestor(const LayoutTree& tree, LayoutHandle ancestor, LayoutHandle object) {
    for (LayoutHandle up = tree.Get(object)->Parent(); !up.IsNull(); up = tree.Get(up)->Parent()) {
        if (up == ancestor) return true;
    }
    return false;
}

}  // namespace

std::string LayoutCheck::PathOf(const LayoutTree& tree, LayoutHandle object) {
    std::vector<std::string> names;
    for (const LayoutObject* on = tree.Get(object); on && on->Self() != tree.Root();
         on = tree.Get(on->Parent())) {
        names.push_back(on->name);
    }
    std::string path;
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        if (!path.empty()) path += '/';
        path += *name;
    }
    return path;
}

std::vector<LayoutFault> LayoutCheck::Faults(const LayoutTree& tree, const CanvasView& view) {
    std::vector<LayoutFault> faults;
    const LayoutRect canvas{{0, 0}, tree.ScreenSize()};
    std::vector<Seen> touchables;

    // Depth first, carrying the clip of the clipping ancestors; a subtree that is hidden,
    // collapsed or entirely clipped away is not seen.
    struct Visit {
        LayoutHandle handle;
        LayoutRect clip;
        bool clipped;  // some ancestor clips
    };
    std::vector<Visit> pending{{tree.Root(), canvas, false}};
    while (!pending.empty()) {
        const Visit visit = pending.back();
        pending.pop_back();
        const LayoutObject* object = tree.Get(visit.handle);
        if (!object->ActiveInHierarchy()) continue;
        const Scale3 scale = tree.WorldScale(visit.handle);
        if (scale.x == 0 || scale.y == 0) continue;
        const LayoutRect rect = tree.WorldRect(visit.handle);
        const LayoutRect visible = visit.clipped ? Clamp(rect, visit.clip) : rect;
        const bool drawn = visible.size.x > 0 && visible.size.y > 0 && object->color.a > 0;
        const std::string path = visit.handle == tree.Root() ? "" : PathOf(tree, visit.handle);

        if (drawn && visit.handle != tree.Root()) {
            const bool hasText = (object->Kind() == LayoutKind::Text ||
                                  object->Kind() == LayoutKind::Input) && !object->text.empty();
            const bool paints = hasText || !object->picture.empty() ||
                                object->Kind() == LayoutKind::Slider;
            if (!object->picture.empty() && !pictures_.Has(object->picture)) {
                faults.push_back({"missing-picture", path, object->picture});
            }
            if (hasText) {
                const float unitPixels = view.scale * std::abs(scale.y);
                const float padding = object->Kind() == LayoutKind::Input ? 32 : 0;
                const int px = TreeRenderer::FontPixels(object->fontSize, unitPixels);
                const TextRenderer::Layout& layout = text_.Fit(
                    object->text, px, TreeRenderer::SmallestPixels(px, unitPixels),
                    (rect.size.x - padding) * view.scale, rect.size.y * view.scale, object->wrap,
                    object->shrinkToFit, object->bold);
                if (layout.fits && static_cast<float>(layout.fontPx) < kSmallestFit * static_cast<float>(px)) {
                    faults.push_back({"shrunk", path,
                                      "\"" + object->text + "\" drawn at " +
                                          std::to_string(static_cast<int>(std::lround(
                                              static_cast<float>(layout.fontPx) / unitPixels))) +
                                          " of its " +
                                          std::to_string(static_cast<int>(object->fontSize)) +
                                          " units: the box is too small"});
                }
                if (!layout.fits) {
                    faults.push_back({"overflow", path,
                                      "\"" + object->text + "\" needs " +
                                          std::to_string(static_cast<int>(std::lround(
                                              static_cast<float>(layout.width) / view.scale))) +
                                          " x " +
                                          std::to_string(static_cast<int>(std::lround(
                                              static_cast<float>(layout.height) / view.scale))) +
                                          " units, has " +
                                          std::to_string(static_cast<int>(rect.size.x)) + " x " +
                                          std::to_string(static_cast<int>(rect.size.y))});
                }
            }
            if (paints && !visit.clipped) {
                const bool inside = rect.centre.x - rect.size.x / 2 >= -canvas.size.x / 2 - kSlack &&
                                    rect.centre.x + rect.size.x / 2 <= canvas.size.x / 2 + kSlack &&
                                    rect.centre.y - rect.size.y / 2 >= -canvas.size.y / 2 - kSlack &&
                                    rect.centre.y + rect.size.y / 2 <= canvas.size.y / 2 + kSlack;
                if (!inside) faults.push_back({"outside", path, "not clipped"});
            }
            // Only what a finger can reach now: a tap somewhere on it lands on it (not on
            // something drawn over it, nor on the shade of a pop-up).
            if (Touchable(object->Kind()) && Reachable(tree, visit.handle, visible)) {
                if (rect.size.x < kSmallestTarget - kSlack || rect.size.y < kSmallestTarget - kSlack) {
                    faults.push_back({"small-target", path,
                                      std::to_string(static_cast<int>(rect.size.x)) + " x " +
                                          std::to_string(static_cast<int>(rect.size.y))});
                }
                touchables.push_back({visit.handle, visible});
            }
        }
        LayoutRect clip = visit.clip;
        bool clipped = visit.clipped;
        if (object->clipChildren) {
            clip = clipped ? Clamp(rect, visit.clip) : rect;
            clipped = true;
            if (clip.size.x <= 0 || clip.size.y <= 0) continue;
        }
        const auto& children = object->Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            pending.push_back({*child, clip, clipped});
        }
    }

    for (std::size_t i = 0; i < touchables.size(); ++i) {
        for (std::size_t j = i + 1; j < touchables.size(); ++j) {
            const Seen& a = touchables[i];
            const Seen& b = touchables[j];
            if (!Intersects(a.rect, b.rect)) continue;
            if (IsAncestor(tree, a.handle, b.handle) || IsAncestor(tree, b.handle, a.handle)) continue;
            faults.push_back({"overlap", PathOf(tree, a.handle), PathOf(tree, b.handle)});
        }
    }
    return faults;
}

}  // namespace quillor

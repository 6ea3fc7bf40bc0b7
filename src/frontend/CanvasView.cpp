/*
 * Fit derives one scale and one centre from the drawable's size; the other methods apply them or
 * invert them.
 */
#include "frontend/CanvasView.h"

#include <algorithm>

#include "platform/LayoutTree.h"

namespace quillor {

CanvasView CanvasView::Fit(int pixelWidth, int pixelHeight) {
    CanvasView view;
    // At least one pixel each way keeps the scale above zero, since ToCanvas and VisibleUnits
    // divide by it.
    view.pixelWidth = std::max(1, pixelWidth);
    view.pixelHeight = std::max(1, pixelHeight);
    // The smaller ratio wins: 2560 x 1080 gives min(1.33, 1) = 1, so VisibleUnits returns 2560 x
    // 1080.
    view.scale = std::min(static_cast<float>(view.pixelWidth) / LayoutTree::kCanvasWidth,
                          static_cast<float>(view.pixelHeight) / LayoutTree::kCanvasHeight);
    view.centreX = static_cast<float>(view.pixelWidth) / 2;
    view.centreY = static_cast<float>(view.pixelHeight) / 2;
    return view;
}

PixelRect CanvasView::ToPixels(const LayoutRect& rect) const {
    const float w = rect.size.x * scale;
    const float h = rect.size.y * scale;
    // Canvas y grows upwards, hence the minus; half the size leads from centre to top-left corner.
    return {centreX + rect.centre.x * scale - w / 2, centreY - rect.centre.y * scale - h / 2, w, h};
}

Vec2 CanvasView::ToCanvas(float px, float py) const {
    return {(px - centreX) / scale, (centreY - py) / scale};
}

PixelRect CanvasView::CanvasPixels() const {
    return {0, 0, static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)};
}

Vec2 CanvasView::VisibleUnits() const {
    return {static_cast<float>(pixelWidth) / scale, static_cast<float>(pixelHeight) / scale};
}

}  // namespace quillor

#pragma once
// How the canvas of the layout sits in the window's pixels: its 1920 x 1080 units scaled to fit
// the window, centred; a window wider than 16:9 shows more of the canvas at the sides, a taller
// one more above and below (the layout's root takes that visible size, so objects anchored to
// an edge follow it). Input goes back through the same transform, so a tap lands on what is
// drawn under it.

#include "platform/LayoutObject.h"

namespace quillor {

// A rectangle of pixels by its top-left corner, x right and y down.
struct PixelRect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
};

struct CanvasView {
    // The drawable in pixels (on high-density displays more than the window's size in points).
    int pixelWidth = 1920;
    int pixelHeight = 1080;
    // Pixels per canvas unit, and the pixel where the canvas centre (0, 0) lies.
    float scale = 1;
    float centreX = 960;
    float centreY = 540;

    // The canvas fitted into a drawable of the given size.
    static CanvasView Fit(int pixelWidth, int pixelHeight);

    // Canvas rectangle (centre and size, y up) to pixels, and a pixel back to the canvas.
    PixelRect ToPixels(const LayoutRect& rect) const;
    Vec2 ToCanvas(float px, float py) const;
    // The pixels the canvas covers: the whole drawable.
    PixelRect CanvasPixels() const;
    // The visible part of the canvas in canvas units: 1920 x 1080 or more in one direction.
    Vec2 VisibleUnits() const;
};

}  // namespace quillor

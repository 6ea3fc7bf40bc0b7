#pragma once
// Draws the layout tree, and nothing but what it says: every active object in tree order (a
// parent, then its children, later siblings on top) at its world position and scale, tinted
// with its colour and opacity; children of a clipping object cut at its edges; the open
// pop-ups last, in the order they opened, the top one above a shade. Panels, images and
// buttons draw their pictures, labels and input fields their text, sliders a track and a knob.
// The object a finger holds is drawn pressed, the field being edited with a caret.

#include <SDL2/SDL.h>

#include <string>

#include "frontend/CanvasView.h"
#include "platform/LayoutTree.h"

namespace quillor {

class LayoutInput;
class PictureCache;
class TextRenderer;
struct Theme;

class TreeRenderer {
public:
    // Pictures a slider is drawn with: its track (and the filled part) and its knob.
    static constexpr const char* kSliderTrack = "bar";
    static constexpr const char* kSliderKnob = "page_marker";
    // Labels shrink to fit down to this share of their font size.
    static constexpr float kSmallestShrink = 0.6f;

    // Everything given must outlive the renderer.
    TreeRenderer(SDL_Renderer* renderer, PictureCache& pictures, TextRenderer& text,
                 const Theme& theme);

    // One whole frame into the renderer's target: bars, the canvas background, the tree.
    // input (may be null) says what is pressed and edited; seconds drive the caret's blink.
    void Draw(const LayoutTree& tree, const LayoutInput* input, const CanvasView& view,
              double seconds);

    // The size a label's text is laid out at, in pixels, and the smallest it may shrink to.
    static int FontPixels(float fontSize, float pixelsPerUnit);
    static int SmallestPixels(int fontPx, float pixelsPerUnit);

    // The last object in drawing order that covers the whole canvas with an opaque picture:
    // nothing drawn before it can be seen, so none of it is drawn (a screen's own background
    // over the menus' drifting one, say). Null when there is none. The game's loop asks too:
    // what is covered does not make a frame.
    LayoutHandle LastCover(const LayoutTree& tree, const CanvasView& view);

private:
    struct Frame;
    void DrawObject(Frame& frame, LayoutHandle handle, Vec2 origin, Scale3 scale,
                    const SDL_Rect& clip, bool modalPass);
    void DrawSelf(Frame& frame, const LayoutObject& object, const PixelRect& rect, Scale3 scale);
    void DrawText(const LayoutObject& object, const PixelRect& rect, float unitPixels,
                  const Color& colour, bool caret);
    void DrawSlider(const LayoutObject& object, const PixelRect& rect, float unitPixels);
    void SetClip(Frame& frame, const SDL_Rect& clip);
    void Fill(const PixelRect& rect, const Color& colour);

    SDL_Renderer* renderer_;
    PictureCache& pictures_;
    TextRenderer& text_;
    const Theme& theme_;
};

}  // namespace quillor

/*
 * Draws a layout tree to an SDL renderer, one frame per call of Draw. LastCover first looks for
 * the last opaque picture over the whole canvas; DrawObject then walks the tree from the root,
 * skips the drawing of what lies under that picture and leaves open pop-ups out, and Draw walks
 * each active pop-up afterwards. DrawSelf turns one object into pictures, text or a slider. The
 * Frame passed down holds the clip now set on the renderer, so during the walk clips are changed
 * only through SetClip.
 */
#include "frontend/TreeRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "frontend/PictureCache.h"
#include "frontend/TextRenderer.h"
#include "platform/LayoutInput.h"
#include "ui/parts/Theme.h"

namespace quillor {

namespace {

Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

// No overlap gives a rectangle of zero size, which DrawObject takes as nothing to draw.
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out)) return {0, 0, 0, 0};
    return out;
}


// Inner pixels: a clip cuts at the rectangle's edge, pixels half covered stay outside.
SDL_Rect Inner(const PixelRect& r) {
    // Both edges are rounded and the size is their difference, so neighbours that share an edge
    // meet without a gap: x 10.4 and width 20.3 run from 10 to 31, a width of 21, where rounding
    // the width alone would give 20.
    const int x0 = static_cast<int>(std::lround(r.x));
    const int y0 = static_cast<int>(std::lround(r.y));
    const int x1 = static_cast<int>(std::lround(r.x + r.w));
    const int y1 = static_cast<int>(std::lround(r.y + r.h));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool Overlaps(const PixelRect& r, const SDL_Rect& clip) {
    return r.x < static_cast<float>(clip.x + clip.w) && r.x + r.w > static_cast<float>(clip.x) &&
           r.y < static_cast<float>(clip.y + clip.h) && r.y + r.h > static_cast<float>(clip.y);
}

// The opacity stays as it is, so a pressed picture that LastCover took as opaque still hides what
// is under it.
Color Shaded(Color colour, float share) {
    return {colour.r * share, colour.g * share, colour.b * share, colour.a};
}

}  // namespace

// What one frame's walk carries along.
struct TreeRenderer::Frame {
    const LayoutTree& tree;
    const LayoutInput* input;
    const CanvasView& view;
    double seconds;
    SDL_Rect clip{};  // the clip rectangle set on the renderer
    // Objects are drawn from the one that covers the canvas on (see LastCover).
    LayoutHandle cover;
    // True from the start when there is no cover, else from the moment DrawObject reaches it. It
    // then stays true, so pop-ups, drawn after the tree, are not held back.
    bool covered = false;
};

TreeRenderer::TreeRenderer(SDL_Renderer* renderer, PictureCache& pictures, TextRenderer& text,
                           const Theme& theme)
    : renderer_(renderer), pictures_(pictures), text_(text), theme_(theme) {}

// At least 1, which SmallestPixels needs: its clamp has 1 as the lower bound and this size as the
// upper.
int TreeRenderer::FontPixels(float fontSize, float pixelsPerUnit) {
    return std::max(1, static_cast<int>(std::lround(fontSize * pixelsPerUnit)));
}

int TreeRenderer::SmallestPixels(int fontPx, float pixelsPerUnit) {
    const int share = static_cast<int>(std::lround(static_cast<float>(fontPx) * kSmallestShrink));
    const int floor = static_cast<int>(std::lround(12 * pixelsPerUnit));
    return std::clamp(std::max(share, floor), 1, fontPx);
}

void TreeRenderer::Draw(const LayoutTree& tree, const LayoutInput* input, const CanvasView& view,
                        double seconds) {
    Frame frame{tree, input, view, seconds, {}, {}, false};
    const SDL_Rect whole{0, 0, view.pixelWidth, view.pixelHeight};
    SDL_RenderSetClipRect(renderer_, nullptr);
    // SetClip compares with this value, so it has to agree with the renderer, which was just set
    // to no clip at all.
    frame.clip = whole;
    // The theme's background in one clear, unless an opaque picture covers the whole screen.
    const auto role = [this](const char* name, Color fallback) {
        const auto found = theme_.palette.find(name);
        return found != theme_.palette.end() ? found->second : fallback;
    };
    frame.cover = LastCover(tree, view);
    frame.covered = frame.cover.IsNull();
    if (frame.cover.IsNull()) {
        const Color background = role("background", {0, 0, 0, 1});
        SDL_SetRenderDrawColor(renderer_, Channel(background.r), Channel(background.g),
                               Channel(background.b), 255);
        SDL_RenderClear(renderer_);
    }

    DrawObject(frame, tree.Root(), {0, 0}, {1, 1, 1}, whole, false);

    // The open pop-ups, first opened first; the one on top over a shade that grows with it.
    const LayoutHandle top = tree.TopModal();
    for (const LayoutHandle modal : tree.Modals()) {
        if (!tree.ActiveInHierarchy(modal)) continue;
        const LayoutObject* object = tree.Get(modal);
        const LayoutHandle parent = object->Parent();
        if (modal == top) {
            const auto shade = theme_.palette.find("shade");
            if (shade != theme_.palette.end()) {
                Color colour = shade->second;
                // A pop-up at half its scale gets half the shade's opacity, 0.6 becoming 0.3; the
                // clamp keeps one that grows past its full size from darkening the screen further.
                colour.a *= std::clamp(std::abs(tree.WorldScale(modal).x), 0.0f, 1.0f);
                SetClip(frame, whole);
                Fill({0, 0, static_cast<float>(view.pixelWidth), static_cast<float>(view.pixelHeight)},
                     colour);
            }
        }
        // Inside the clips of the pop-up's own ancestors.
        SDL_Rect clip = whole;
        // DrawObject hands clips down as it descends, but a pop-up's walk starts at the pop-up, so
        // the clips above it are gathered here from the parent upwards.
        for (LayoutHandle up = parent; !up.IsNull(); up = tree.Get(up)->Parent()) {
            if (tree.Get(up)->clipChildren) clip = Intersect(clip, Inner(view.ToPixels(tree.WorldRect(up))));
        }
        // The parent's world position and scale put the pop-up where the tree's walk would have;
        // the last argument lets it past DrawObject's test for pop-ups.
        DrawObject(frame, modal, tree.WorldPosition(parent), tree.WorldScale(parent), clip, true);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// Visits objects in DrawObject's order, parent before children and first child first, with the
// same positions and scales, so the last match is the one painted last. The two walks must change
// together: a cover found here that DrawObject does not reach would leave frame.covered false and
// nothing drawn.
LayoutHandle TreeRenderer::LastCover(const LayoutTree& tree, const CanvasView& view) {
    const SDL_Rect canvas = Inner(view.CanvasPixels());
    LayoutHandle last;
    struct Visit {
        LayoutHandle handle;
        Vec2 origin;
        Scale3 scale;
        bool clipped;  // a clipping ancestor cuts into the canvas
    };
    std::vector<Visit> pending{{tree.Root(), {0, 0}, {1, 1, 1}, false}};
    while (!pending.empty()) {
        const Visit visit = pending.back();
        pending.pop_back();
        const LayoutObject* object = tree.Get(visit.handle);
        if (!object || !object->ActiveSelf() || tree.IsModal(visit.handle)) continue;
        const Vec2 centre{visit.origin.x + visit.scale.x * object->position.x,
                          visit.origin.y + visit.scale.y * object->position.y};
        const Scale3 own{visit.scale.x * object->scale.x, visit.scale.y * object->scale.y,
                         visit.scale.z * object->scale.z};
        if (own.x == 0 || own.y == 0) continue;
        const PixelRect rect = view.ToPixels(
            {centre, {std::abs(object->size.x * own.x), std::abs(object->size.y * own.y)}});
        const bool covers = rect.x <= static_cast<float>(canvas.x) &&
                            rect.y <= static_cast<float>(canvas.y) &&
                            rect.x + rect.w >= static_cast<float>(canvas.x + canvas.w) &&
                            rect.y + rect.h >= static_cast<float>(canvas.y + canvas.h);
        // Each test rules out something that would let the background show: a clip, a see-through
        // colour, no picture or one that is not opaque, or a kind for which DrawSelf does not draw
        // the object's picture.
        if (covers && !visit.clipped && object->color.a >= 1 && !object->picture.empty() &&
            object->Kind() != LayoutKind::Text && object->Kind() != LayoutKind::Slider &&
            pictures_.Opaque(object->picture)) {
            last = visit.handle;
        }
        // A clipping parent that itself covers the canvas cuts nothing off it, so its children may
        // still be covers.
        const bool clipped = visit.clipped || (object->clipChildren && !covers);
        const auto& children = object->Children();
        // The stack gives back the last one pushed, so children go on in reverse to come off in
        // drawing order.
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            pending.push_back({*child, centre, own, clipped});
        }
    }
    return last;
}

void TreeRenderer::DrawObject(Frame& frame, LayoutHandle handle, Vec2 origin, Scale3 scale,
                              const SDL_Rect& clip, bool modalPass) {
    const LayoutObject* object = frame.tree.Get(handle);
    if (!object || !object->ActiveSelf()) return;
    // In the tree's pass the open pop-ups are left for later; in theirs, only the first call
    // is the pop-up itself, and pop-ups inside it wait for their own turn.
    if (frame.tree.IsModal(handle) && !modalPass) return;
    // A position is an offset from the parent's centre in the parent's scale, and scales multiply:
    // under a parent at 100 with scale 2, a child at 30 with scale 0.5 and width 40 has its centre
    // at 160 and is 40 wide.
    const Vec2 centre{origin.x + scale.x * object->position.x, origin.y + scale.y * object->position.y};
    const Scale3 own{scale.x * object->scale.x, scale.y * object->scale.y, scale.z * object->scale.z};
    if (own.x == 0 || own.y == 0) return;
    const LayoutRect world{centre, {std::abs(object->size.x * own.x), std::abs(object->size.y * own.y)}};
    const PixelRect rect = frame.view.ToPixels(world);
    // Set before the drawing below, so that the cover itself is drawn; its parents and all that
    // came earlier are not.
    if (handle == frame.cover) frame.covered = true;
    // An object outside the clip is skipped alone: its children are still visited, as they may lie
    // outside its rectangle.
    if (frame.covered && clip.w > 0 && clip.h > 0 && Overlaps(rect, clip)) {
        SetClip(frame, clip);
        DrawSelf(frame, *object, rect, own);
    }
    if (object->Children().empty()) return;
    SDL_Rect childClip = clip;
    if (object->clipChildren) {
        childClip = Intersect(clip, Inner(rect));
        if (childClip.w <= 0 || childClip.h <= 0) return;
    }
    for (const LayoutHandle child : object->Children()) {
        DrawObject(frame, child, centre, own, childClip, false);
    }
}

void TreeRenderer::DrawSelf(Frame& frame, const LayoutObject& object, const PixelRect& rect,
                            Scale3 scale) {
    // Text and picture sizes follow the object's vertical scale; a mirrored object, at -1, counts
    // as full size here and in atRest.
    const float unitPixels = frame.view.scale * std::abs(scale.y);
    const bool atRest = std::abs(scale.x) == 1 && std::abs(scale.y) == 1;
    Color colour = object.color;
    if (frame.input && frame.input->Pressed() == object.Self()) {
        colour = Shaded(colour, theme_.pressedShade);
    }
    switch (object.Kind()) {
        case LayoutKind::Panel:
        case LayoutKind::Image:
        case LayoutKind::Button:
            if (!object.picture.empty()) {
                pictures_.Draw(object.picture, rect, colour, unitPixels, atRest, object.coverPicture);
            }
            return;
        case LayoutKind::Text:
            DrawText(object, rect, unitPixels, colour, false);
            return;
        case LayoutKind::Input: {
            if (!object.picture.empty()) pictures_.Draw(object.picture, rect, colour, unitPixels, atRest);
            const bool editing = frame.input && frame.input->Focused() == object.Self();
            // The caret blinks twice a second while the field is edited.
            const bool caret = editing && std::fmod(frame.seconds, 1.0) < 0.5;
            const auto textColour = theme_.palette.find("text");
            DrawText(object, rect, unitPixels,
                     textColour != theme_.palette.end() ? textColour->second : Color{}, caret);
            return;
        }
        case LayoutKind::Slider:
            DrawSlider(object, rect, unitPixels);
            return;
    }
}

void TreeRenderer::DrawText(const LayoutObject& object, const PixelRect& rect, float unitPixels,
                            const Color& colour, bool caret) {
    // An empty text has one empty line in its layout, so an empty field being edited still gets
    // its caret.
    if (object.text.empty() && !caret) return;
    // An input field keeps its text off its frame's edges.
    const float padding = object.Kind() == LayoutKind::Input ? 16 * unitPixels : 0;
    const PixelRect box{rect.x + padding, rect.y, std::max(0.0f, rect.w - 2 * padding), rect.h};
    const int px = FontPixels(object.fontSize, unitPixels);
    // The reference stays good through the loop below, since DrawLine does not call Fit.
    const TextRenderer::Layout& layout =
        text_.Fit(object.text, px, SmallestPixels(px, unitPixels), box.w, box.h, object.wrap,
                  object.shrinkToFit, object.bold);
    // The block is placed by the full height of its last line, not by the height Fit tests with.
    // When it is taller than the box the remainder is negative, and middle alignment lets it spill
    // over evenly at top and bottom.
    const float blockHeight = static_cast<float>(
        (static_cast<int>(layout.lines.size()) - 1) * layout.lineSkip + layout.lineHeight);
    float y = box.y;
    if (object.vAlign == VAlign::Middle) y = box.y + (box.h - blockHeight) / 2;
    if (object.vAlign == VAlign::Bottom) y = box.y + box.h - blockHeight;
    float endX = box.x;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const float w = static_cast<float>(layout.widths[i]);
        float x = box.x;
        if (object.hAlign == HAlign::Center) x = box.x + (box.w - w) / 2;
        if (object.hAlign == HAlign::Right) x = box.x + box.w - w;
        text_.DrawLine(layout.lines[i], layout.fontPx, object.bold, x, y, colour);
        endX = x + w;
        if (i + 1 < layout.lines.size()) y += static_cast<float>(layout.lineSkip);
    }
    if (caret) {
        // Eight tenths of the line's height, with a tenth left above and below; y is still at the
        // last line's top.
        const float height = static_cast<float>(layout.lineHeight) * 0.8f;
        Fill({endX + 2, y + static_cast<float>(layout.lineHeight) * 0.1f, std::max(2.0f, 3 * unitPixels),
              height},
             colour);
    }
}

void TreeRenderer::DrawSlider(const LayoutObject& object, const PixelRect& rect, float unitPixels) {
    const float value = std::clamp(object.value, 0.0f, 1.0f);
    const float trackH = std::max(2.0f, rect.h * 0.3f);
    const PixelRect track{rect.x, rect.y + (rect.h - trackH) / 2, rect.w, trackH};
    const PixelRect filled{track.x, track.y, track.w * value, track.h};
    const float knob = rect.h;
    // The knob is a square as high as the slider, centred on the end of the filled part: at x 100,
    // 200 wide and 40 high, a value of 0.25 fills 50 and puts the knob at 130. At 0 it starts at
    // 80, half of it beyond the track's end.
    const PixelRect knobRect{rect.x + rect.w * value - knob / 2, rect.y, knob, knob};
    const auto role = [this](const char* name, Color fallback) {
        const auto found = theme_.palette.find(name);
        return found != theme_.palette.end() ? found->second : fallback;
    };
    const Color trackColour = role("line", {0.3f, 0.3f, 0.3f, 1});
    const Color fillColour = role("primary", {0.25f, 0.47f, 1, 1});
    const Color knobColour = role("text", {1, 1, 1, 1});
    if (pictures_.Has(kSliderTrack)) {
        pictures_.Draw(kSliderTrack, track, trackColour, unitPixels * 0.5f, true);
        pictures_.Draw(kSliderTrack, filled, fillColour, unitPixels * 0.5f, true);
    } else {
        Fill(track, trackColour);
        Fill(filled, fillColour);
    }
    if (pictures_.Has(kSliderKnob)) {
        pictures_.Draw(kSliderKnob, knobRect, knobColour, unitPixels, true);
    } else {
        Fill(knobRect, knobColour);
    }
}

void TreeRenderer::SetClip(Frame& frame, const SDL_Rect& clip) {
    // Siblings often share a clip, so setting the same one again is skipped. This holds only while
    // frame.clip matches what the renderer has.
    if (clip.x == frame.clip.x && clip.y == frame.clip.y && clip.w == frame.clip.w &&
        clip.h == frame.clip.h) {
        return;
    }
    frame.clip = clip;
    SDL_RenderSetClipRect(renderer_, &clip);
}

void TreeRenderer::Fill(const PixelRect& rect, const Color& colour) {
    if (colour.a <= 0) return;
    // An opaque fill replaces what is under it, so it is written without blending.
    SDL_SetRenderDrawBlendMode(renderer_, colour.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Channel(colour.r), Channel(colour.g), Channel(colour.b),
                           Channel(colour.a));
    // Edges on whole pixels, as the solid pictures' (PictureCache::Draw): no seams between fills.
    const float left = std::round(rect.x);
    const float top = std::round(rect.y);
    const SDL_FRect r{left, top, std::round(rect.x + rect.w) - left, std::round(rect.y + rect.h) - top};
    SDL_RenderFillRectF(renderer_, &r);
}

}  // namespace quillor

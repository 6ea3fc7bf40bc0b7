/*
 * Walks a layout tree and returns a list of faults, each with its kind, the object's path and a
 * detail. Faults makes one depth-first pass that judges objects one by one and gathers the
 * reachable touchables, the texts to be read and the solid fills, numbered in visiting order.
 * Later passes compare what was gathered: touchables with each other, texts with the fills drawn
 * after them, then the remaining texts with the drawn pixels and with each other. Texts under a
 * fill have to be dropped before those last two passes. The context supplies the theme, pixels,
 * translations and refusal callback that some checks depend on.
 */
#include "frontend/LayoutCheck.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>

#include "frontend/PictureCache.h"
#include "frontend/TextRenderer.h"
#include "frontend/TreeRenderer.h"
#include "ui/parts/Theme.h"

namespace quillor {

namespace {

// Half a canvas unit of slack, for edges computed in floats.
constexpr float kSlack = 0.5f;

bool Touchable(LayoutKind kind) {
    return kind == LayoutKind::Button || kind == LayoutKind::Input || kind == LayoutKind::Slider;
}

// Compares doubled centre distances with the summed sizes, so nothing is halved. The slack means
// an overlap must exceed half a unit on both axes: two 100-unit boxes with centres 99 apart
// intersect (198 < 199), but 99.5 apart they do not.
bool Intersects(const LayoutRect& a, const LayoutRect& b) {
    return std::abs(a.centre.x - b.centre.x) * 2 < a.size.x + b.size.x - 2 * kSlack &&
           std::abs(a.centre.y - b.centre.y) * 2 < a.size.y + b.size.y - 2 * kSlack;
}

// The part of the rectangle inside the other, or an empty one.
LayoutRect Clamp(const LayoutRect& r, const LayoutRect& within) {
    // Rectangles are stored as centre and size with y growing upwards, so the edges are worked out
    // first and turned back into a centre and size at the end.
    const float left = std::max(r.centre.x - r.size.x / 2, within.centre.x - within.size.x / 2);
    const float right = std::min(r.centre.x + r.size.x / 2, within.centre.x + within.size.x / 2);
    const float bottom = std::max(r.centre.y - r.size.y / 2, within.centre.y - within.size.y / 2);
    const float top = std::min(r.centre.y + r.size.y / 2, within.centre.y + within.size.y / 2);
    // Without this, rectangles that lie apart would give a negative size. Ones that merely touch
    // count as empty too.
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
    // The corner points lie 40% of the size from the centre: on a 100-unit width they are at -40
    // and 40, ten units inside the edges. An object covered at all five points counts as
    // unreachable even if a strip between them is free.
    const float dx = visible.size.x * 0.4f;
    const float dy = visible.size.y * 0.4f;
    const Vec2 points[] = {{0, 0}, {-dx, -dy}, {dx, -dy}, {-dx, dy}, {dx, dy}};
    for (const Vec2& p : points) {
        if (tree.TapReceiverAt(visible.centre.x + p.x, visible.centre.y + p.y) == object) return true;
    }
    return false;
}


bool IsAncestor(const LayoutTree& tree, LayoutHandle ancestor, LayoutHandle object) {
    // Starts at the parent, so an object is not its own ancestor, and ends at the null handle
    // above the root. The object must exist in the tree, as the result of Get is used unchecked.
    for (LayoutHandle up = tree.Get(object)->Parent(); !up.IsNull(); up = tree.Get(up)->Parent()) {
        if (up == ancestor) return true;
    }
    return false;
}

// Each inner edge may stick out by up to half a unit: an outer right edge at 50 still covers an
// inner one at 50.5, but not one at 51.
bool Covers(const LayoutRect& outer, const LayoutRect& inner) {
    return outer.centre.x - outer.size.x / 2 <= inner.centre.x - inner.size.x / 2 + kSlack &&
           outer.centre.x + outer.size.x / 2 >= inner.centre.x + inner.size.x / 2 - kSlack &&
           outer.centre.y - outer.size.y / 2 <= inner.centre.y - inner.size.y / 2 + kSlack &&
           outer.centre.y + outer.size.y / 2 >= inner.centre.y + inner.size.y / 2 - kSlack;
}

std::string Units(float value) { return std::to_string(static_cast<int>(std::lround(value))); }

std::string Ratio(float value) {
    // Rounds to whole tenths and prints them as two integers: 3.27 becomes 33, then "3.3". Meant
    // for values of zero or more, since a negative one would put a minus sign after the point as
    // well.
    const int tenths = static_cast<int>(std::lround(value * 10));
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// The frame as drawn: RGBA pixels of the renderer's output, read once per check.
class DrawnFrame {
public:
    DrawnFrame(SDL_Renderer* renderer, int width, int height) : width_(width), height_(height) {
        // A missing renderer or an empty size leaves the buffer empty, so Ok is false and the
        // contrast check is skipped.
        if (renderer == nullptr || width <= 0 || height <= 0) return;
        pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels_.data(),
                                 width * 4) != 0) {
            // A failed read must not leave the zero-filled buffer behind, or it would be taken for
            // a black frame.
            pixels_.clear();
        }
    }
    bool Ok() const { return !pixels_.empty(); }

    // The colour most of the rectangle shows, leaving out pixels of the text's own colour
    // (its letters); when the letters are nearly all there is, the text's colour.
    Color Behind(const PixelRect& rect, const Color& text) const {
        // Rounds outwards to whole pixels and keeps to the frame. A rectangle wholly outside it
        // gives empty loops, and the text's own colour comes back.
        const int x0 = std::clamp(static_cast<int>(std::floor(rect.x)), 0, width_);
        const int y0 = std::clamp(static_cast<int>(std::floor(rect.y)), 0, height_);
        const int x1 = std::clamp(static_cast<int>(std::ceil(rect.x + rect.w)), 0, width_);
        const int y1 = std::clamp(static_cast<int>(std::ceil(rect.y + rect.h)), 0, height_);
        const int tr = Channel(text.r), tg = Channel(text.g), tb = Channel(text.b);
        std::map<int, std::array<long, 4>> buckets;  // sums of r, g, b and the count
        long all = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // RGBA32 names the byte order in memory, so p[0] is red, p[1] green and p[2] blue
                // on any machine.
                const auto* p = reinterpret_cast<const std::uint8_t*>(
                    &pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                             static_cast<std::size_t>(x)]);
                ++all;
                // All three channels must be close for a pixel to count as a letter: for white
                // text, that is each one above 231. Blended pixels at the letters' edges may
                // differ more and are then counted as background.
                if (std::abs(p[0] - tr) < 24 && std::abs(p[1] - tg) < 24 && std::abs(p[2] - tb) < 24) {
                    continue;
                }
                // The top four bits of each channel form the key, so near shades share a bucket:
                // (200, 100, 50) gives 12, 6 and 3, key 3171. Summing the full values lets the
                // average below keep the precision the key loses.
                std::array<long, 4>& b = buckets[(p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4)];
                b[0] += p[0];
                b[1] += p[1];
                b[2] += p[2];
                ++b[3];
            }
        }
        const std::array<long, 4>* most = nullptr;
        long counted = 0;
        for (const auto& [key, b] : buckets) {
            counted += b[3];
            // On a tie the lower key stays, because the map is walked in ascending order and only
            // a larger count replaces it.
            if (most == nullptr || b[3] > (*most)[3]) most = &b;
        }
        // With fewer than a tenth of the pixels differing from the text, say 99 of 1000, the
        // text's colour is returned. The contrast then comes out as 1 : 1 and is reported, so text
        // that has merged with its background is caught.
        if (most == nullptr || counted * 10 < all) return {text.r, text.g, text.b, 1};
        // Dividing by the count times 255 averages the sums and brings them back to the 0 to 1
        // range.
        const auto n = static_cast<float>((*most)[3]) * 255;
        return {static_cast<float>((*most)[0]) / n, static_cast<float>((*most)[1]) / n,
                static_cast<float>((*most)[2]) / n, 1};
    }

private:
    static int Channel(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};

float Luminance(const Color& c) {
    const auto linear = [](float v) {
        v = std::clamp(v, 0.0f, 1.0f);
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

bool StartsWith(const std::string& text, std::string_view start) {
    return text.size() >= start.size() && text.compare(0, start.size(), start) == 0;
}

bool EndsWith(const std::string& text, std::string_view end) {
    // The length test must come first: for a shorter text the unsigned subtraction would wrap and
    // compare would throw.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A text drawn for reading: where its letters are, how big, in what colour.
struct Reading {
    LayoutHandle handle;
    std::string path;
    LayoutRect letters;  // canvas units
    float lineHeight = 0;
    float drawnUnits = 0;  // the size the letters are drawn at
    Color colour;
    bool bold = false;
    bool inModal = false;
    std::size_t order = 0;  // in drawing order
};

// A solid picture (a shade, a mask) drawn over what came before it.
struct Fill {
    LayoutRect rect;
    bool inModal = false;
    std::size_t order = 0;
};

}  // namespace

std::string LayoutCheck::PathOf(const LayoutTree& tree, LayoutHandle object) {
    std::vector<std::string> names;
    // Climbs from the object and stops below the root, so the names come out in reverse and are
    // joined backwards. The root itself gives an empty path.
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
    // An empty context still runs the checks that need none of its parts, such as "clipped",
    // "cut-line", "small-text" and "text-overlap". "small-icon", "contrast", "untranslated" and
    // "refused-action" find nothing.
    return Faults(tree, view, Context{});
}

std::vector<LayoutFault> LayoutCheck::Faults(const LayoutTree& tree, const CanvasView& view,
                                             const Context& context) {
    std::vector<LayoutFault> faults;
    // The canvas is centred on the origin, so its edges lie at plus and minus half its size.
    const LayoutRect canvas{{0, 0}, tree.ScreenSize()};
    const SafeInsets insets = tree.Insets();
    // Uneven insets move the centre as well as shrink the size. On a canvas 1000 wide with 60 off
    // the left and 20 off the right, the centre is at 20 and the width 920, so the edges are at
    // -440 and 480.
    const LayoutRect safe{{(insets.left - insets.right) / 2, (insets.bottom - insets.top) / 2},
                          {canvas.size.x - insets.left - insets.right,
                           canvas.size.y - insets.bottom - insets.top}};
    std::vector<Seen> touchables;
    std::vector<Reading> readings;
    std::vector<Fill> fills;
    std::size_t order = 0;
    const DrawnFrame frame(context.drawn, view.pixelWidth, view.pixelHeight);
    const LayoutHandle topModal = tree.TopModal();
    // Without a theme colour the channels are -1, which no ordinary colour equals, so only a low
    // alpha then makes a button look disabled.
    const Color disabled = context.theme && context.theme->palette.count(context.theme->buttonDisabled)
                               ? context.theme->Colour(context.theme->buttonDisabled)
                               : Color{-1, -1, -1, -1};

    // Depth first, carrying the clip of the clipping ancestors; a subtree that is hidden,
    // collapsed or entirely clipped away is not seen.
    struct Visit {
        LayoutHandle handle;
        LayoutRect clip;
        bool clipped;     // some ancestor clips
        bool shaded;      // under the shade of an open pop-up
        bool inModal;     // inside a pop-up
        bool cut;         // an ancestor is already reported cut by its panel
        bool decorative;  // an ancestor is drawn for looks only
    };
    std::vector<Visit> pending{
        {tree.Root(), canvas, false, !topModal.IsNull(), false, false, false}};
    while (!pending.empty()) {
        Visit visit = pending.back();
        pending.pop_back();
        const LayoutObject* object = tree.Get(visit.handle);
        // Children are pushed only at the end of the loop body, so leaving early here drops the
        // whole subtree.
        if (!object->ActiveInHierarchy()) continue;
        const Scale3 scale = tree.WorldScale(visit.handle);
        if (scale.x == 0 || scale.y == 0) continue;
        // With a pop-up open the walk starts shaded at the root. The shade is lifted here for the
        // topmost pop-up, and its descendants copy that; pop-ups beneath it stay shaded.
        if (visit.handle == topModal) visit.shaded = false;
        if (tree.IsModal(visit.handle)) visit.inModal = true;
        visit.decorative = visit.decorative || object->decorative;
        const LayoutRect rect = tree.WorldRect(visit.handle);
        const LayoutRect visible = visit.clipped ? Clamp(rect, visit.clip) : rect;
        // An object with zero alpha is not checked itself, but its children are still visited.
        const bool drawn = visible.size.x > 0 && visible.size.y > 0 && object->color.a > 0;
        const std::string path = visit.handle == tree.Root() ? "" : PathOf(tree, visit.handle);
        // What a player reads: not a decoration, not under a pop-up's shade.
        const bool read = !visit.decorative && !visit.shaded;
        // Counts drawn and undrawn objects alike; only the comparison of a fill with a text
        // matters, not the number itself.
        ++order;

        if (drawn && visit.handle != tree.Root()) {
            const bool hasText = (object->Kind() == LayoutKind::Text ||
                                  object->Kind() == LayoutKind::Input) && !object->text.empty();
            const bool paints = hasText || !object->picture.empty() ||
                                object->Kind() == LayoutKind::Slider;
            // Frames, covering pictures and anything that fills the canvas may reach the screen's
            // edges, so they are left out of the cut and icon checks below.
            const bool frameOrBackdrop =
                !object->picture.empty() &&
                ((context.theme && context.theme->NineSliceInset(object->picture)) ||
                 object->coverPicture || Covers(rect, canvas));
            // A solid picture is a fill (a shade, a rule, a mask), not something to recognise.
            const bool fill = !object->picture.empty() && !hasText && pictures_.Opaque(object->picture);
            const bool icon = !object->picture.empty() && !hasText && !frameOrBackdrop && !fill &&
                              object->Kind() != LayoutKind::Slider;
            // Kept even for decorative or shaded objects, since any fill can hide a text drawn
            // before it.
            if (fill) fills.push_back({visible, visit.inModal, order});
            if (!object->picture.empty() && !pictures_.Has(object->picture)) {
                faults.push_back({"missing-picture", path, object->picture});
            }
            if (hasText) {
                // The font size is in the object's own units, so it needs the object's scale as
                // well as the view's. A mirrored object has a negative scale, hence the absolute
                // value. The box comes from WorldRect and is multiplied by the view's scale alone.
                const float unitPixels = view.scale * std::abs(scale.y);
                const float padding = object->Kind() == LayoutKind::Input ? 32 : 0;
                const int px = TreeRenderer::FontPixels(object->fontSize, unitPixels);
                const TextRenderer::Layout& layout = text_.Fit(
                    object->text, px, TreeRenderer::SmallestPixels(px, unitPixels),
                    (rect.size.x - padding) * view.scale, rect.size.y * view.scale, object->wrap,
                    object->shrinkToFit, object->bold);
                // Looks only at text that fits, so one text is never both "shrunk" and "overflow".
                // At a wanted 40 pixels, 31 is reported and 33 is not.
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
                // Where the letters are drawn and how tall, in canvas units as the player sees
                // them (a label of a scaled panel is as small as it is drawn).
                const float drawnUnits = static_cast<float>(layout.fontPx) / view.scale;
                const float lineSkip = static_cast<float>(layout.lineSkip) / view.scale;
                const float lineHeight = static_cast<float>(layout.lineHeight) / view.scale;
                const float blockW = static_cast<float>(layout.width) / view.scale;
                // All lines but the last add a line skip and the last adds its full height: three
                // lines with a skip of 40 and a height of 36 make 116. The minimum of one keeps
                // the unsigned subtraction from wrapping when there are no lines.
                const float blockH =
                    static_cast<float>(std::max<std::size_t>(layout.lines.size(), 1) - 1) * lineSkip + lineHeight;
                const float boxW = std::max(0.0f, rect.size.x - padding);
                float x = rect.centre.x;
                // Puts the block against the box's edge: in a box 200 wide centred on 0, a block
                // 60 wide gets its centre at -70 and spans -100 to -40.
                if (object->hAlign == HAlign::Left) x = rect.centre.x - boxW / 2 + blockW / 2;
                if (object->hAlign == HAlign::Right) x = rect.centre.x + boxW / 2 - blockW / 2;
                float y = rect.centre.y;
                if (object->vAlign == VAlign::Top) y = rect.centre.y + rect.size.y / 2 - blockH / 2;
                if (object->vAlign == VAlign::Bottom) y = rect.centre.y - rect.size.y / 2 + blockH / 2;
                const LayoutRect letters = visit.clipped ? Clamp({{x, y}, {blockW, blockH}}, visit.clip)
                                                         : LayoutRect{{x, y}, {blockW, blockH}};
                if (read && letters.size.x > 0) {
                    Color colour = object->color;
                    // An input field's letters are judged in the theme's "text" colour when the
                    // palette has one, and otherwise in the object's own colour.
                    if (object->Kind() == LayoutKind::Input && context.theme &&
                        context.theme->palette.count("text")) {
                        colour = context.theme->Colour("text");
                    }
                    readings.push_back({visit.handle, path, letters, lineHeight, drawnUnits, colour,
                                        object->bold, visit.inModal, order});
                }
                // Tests only for decoration, so texts under a pop-up's shade are checked for
                // translation too.
                if (!visit.decorative && context.language != Language::English &&
                    Untranslated(object->text, context.language, context.translations)) {
                    faults.push_back({"untranslated", path, "\"" + object->text + "\""});
                }
            }
            if (paints && !visit.clipped) {
                // Measures the whole rectangle, and applies to frames, fills and decorative
                // objects as well.
                const bool inside = rect.centre.x - rect.size.x / 2 >= -canvas.size.x / 2 - kSlack &&
                                    rect.centre.x + rect.size.x / 2 <= canvas.size.x / 2 + kSlack &&
                                    rect.centre.y - rect.size.y / 2 >= -canvas.size.y / 2 - kSlack &&
                                    rect.centre.y + rect.size.y / 2 <= canvas.size.y / 2 + kSlack;
                if (!inside) faults.push_back({"outside", path, "not clipped"});
            }
            if (paints && !visit.decorative && !frameOrBackdrop && !fill) {
                // Cut by the canvas inside a clip (outside one it is "outside" above), or, for
                // what a player reads or recognises, by a phone's notch or rounded corners.
                if (visit.clipped && !Covers(canvas, visible)) {
                    // The visible part is already cut to the panel, so this happens only where the
                    // panel itself reaches past the canvas.
                    faults.push_back({"clipped", path, "cut by the edge of the screen"});
                } else if ((hasText || icon) && Covers(canvas, visible) && !Covers(safe, visible)) {
                    faults.push_back({"clipped", path, "reaches into the notch or the rounded corners"});
                }
            }
            // Needs the theme because without it a nine-slice frame could not be told from an
            // icon.
            if (icon && read && (rect.size.x < kSmallestIcon - kSlack || rect.size.y < kSmallestIcon - kSlack) &&
                context.theme) {
                faults.push_back({"small-icon", path,
                                  object->picture + " drawn " + Units(rect.size.x) + " x " +
                                      Units(rect.size.y) + " units, at least " + Units(kSmallestIcon)});
            }
            // A row of a list (or anything smaller than its panel) that the panel's edge cuts.
            if (paints && visit.clipped && !visit.cut && !visit.decorative && !fill &&
                rect.size.y < visit.clip.size.y - kSlack && rect.size.x <= visit.clip.size.x + kSlack &&
                (visible.size.y < rect.size.y - 1 || visible.size.x < rect.size.x - 1)) {
                // A row 80 units tall with 50 showing in a panel 400 tall is reported as "50 of
                // its 80". Content as tall as the panel or wider than it is exempt, since it
                // cannot be shown whole, and a loss of up to one unit is ignored.
                faults.push_back({"cut-line", path,
                                  Units(visible.size.y) + " of its " + Units(rect.size.y) +
                                      " units tall shown inside its panel"});
                // Passed on to the children, so the labels and buttons of a cut row are not
                // reported again.
                visit.cut = true;
            }
            // Only what a finger can reach now: a tap somewhere on it lands on it (not on
            // something drawn over it, nor on the shade of a pop-up).
            if (Touchable(object->Kind()) && Reachable(tree, visit.handle, visible)) {
                // The size test takes the full rectangle, so a button partly scrolled out of its
                // panel is not called small. The overlap pass gets only the visible part.
                if (rect.size.x < kSmallestTarget - kSlack || rect.size.y < kSmallestTarget - kSlack) {
                    faults.push_back({"small-target", path,
                                      std::to_string(static_cast<int>(rect.size.x)) + " x " +
                                          std::to_string(static_cast<int>(rect.size.y))});
                }
                touchables.push_back({visit.handle, visible});
                // The colour must equal the disabled one exactly in red, green and blue; its alpha
                // is not compared.
                const bool looksDisabled =
                    object->color.a < 0.5f ||
                    (object->color.r == disabled.r && object->color.g == disabled.g &&
                     object->color.b == disabled.b);
                // The callback is asked last, only for reachable buttons that have an action and
                // look enabled.
                if (object->Kind() == LayoutKind::Button && !object->action.empty() && context.refuses &&
                    !looksDisabled && context.refuses(object->action)) {
                    faults.push_back({"refused-action", path,
                                      "looks enabled, but \"" + object->action + "\" is refused"});
                }
            }
        }
        LayoutRect clip = visit.clip;
        bool clipped = visit.clipped;
        if (object->clipChildren) {
            // A panel inside another clips by both, so the two rectangles are intersected. If
            // nothing is left, the subtree is skipped.
            clip = clipped ? Clamp(rect, visit.clip) : rect;
            clipped = true;
            if (clip.size.x <= 0 || clip.size.y <= 0) continue;
        }
        const auto& children = object->Children();
        // Pushed in reverse because the stack hands back the last one first; the children are then
        // visited in their own order, which the drawing order relies on.
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            pending.push_back({*child, clip, clipped, visit.shaded, visit.inModal, visit.cut,
                               visit.decorative});
        }
    }

    for (std::size_t i = 0; i < touchables.size(); ++i) {
        for (std::size_t j = i + 1; j < touchables.size(); ++j) {
            const Seen& a = touchables[i];
            const Seen& b = touchables[j];
            if (!Intersects(a.rect, b.rect)) continue;
            // A touchable nested in another is meant to lie on it, so such pairs are no fault.
            if (IsAncestor(tree, a.handle, b.handle) || IsAncestor(tree, b.handle, a.handle)) continue;
            faults.push_back({"overlap", PathOf(tree, a.handle), PathOf(tree, b.handle)});
        }
    }

    // Texts a fill drawn later covers (under a shade or a mask) are not read.
    std::erase_if(readings, [&](const Reading& r) {
        return std::any_of(fills.begin(), fills.end(), [&](const Fill& f) {
            // Touching part of the letters is enough to drop the text. The fill must come later in
            // the order and be on the same side of the pop-up boundary, so a mask inside a pop-up
            // does not drop texts outside it.
            return f.order > r.order && f.inModal == r.inModal && Intersects(f.rect, r.letters);
        });
    });
    for (const Reading& r : readings) {
        const std::string& text = tree.Get(r.handle)->text;
        if (r.drawnUnits < kSmallestText - kSlack) {
            faults.push_back({"small-text", r.path,
                              "\"" + text + "\" drawn " + Units(r.drawnUnits) + " units tall, at least " +
                                  Units(kSmallestText)});
        }
        if (!frame.Ok()) continue;
        const Color behind = frame.Behind(view.ToPixels(r.letters), r.colour);
        const float a = std::clamp(r.colour.a, 0.0f, 1.0f);
        // Blends see-through letters with the background to get the colour the eye meets: white at
        // alpha 0.5 over black is judged as mid grey.
        const Color seen{a * r.colour.r + (1 - a) * behind.r, a * r.colour.g + (1 - a) * behind.g,
                         a * r.colour.b + (1 - a) * behind.b, 1};
        // The slack applies here too, so the easier limit starts at 43.5 units, or at 35.5 in
        // bold.
        const bool large = r.drawnUnits >= kLargeText - kSlack ||
                           (r.bold && r.drawnUnits >= kLargeBoldText - kSlack);
        const float needed = large ? kLargeContrast : kTextContrast;
        const float ratio = Contrast(seen, behind);
        if (ratio < needed) {
            faults.push_back({"contrast", r.path,
                              "\"" + text + "\" at " + Ratio(ratio) + " : 1 against what is behind it, needs " +
                                  Ratio(needed) + " : 1"});
        }
    }

    // Letters of two texts over each other, or on one line closer than a gap. A line's box
    // holds room above and below its letters, so only its middle counts up and down.
    for (std::size_t i = 0; i < readings.size(); ++i) {
        for (std::size_t j = i + 1; j < readings.size(); ++j) {
            const Reading& a = readings[i];
            const Reading& b = readings[j];
            // Texts of a pop-up and texts outside it lie on different layers and are not compared.
            if (a.inModal != b.inModal) continue;
            const auto inner = [](const Reading& r) {
                return LayoutRect{r.letters.centre,
                                  {r.letters.size.x + kTextGap, std::max(0.0f, r.letters.size.y - 0.4f * r.lineHeight)}};
            };
            if (!Intersects(inner(a), inner(b))) continue;
            faults.push_back({"text-overlap", a.path,
                              "\"" + tree.Get(a.handle)->text + "\" and \"" + tree.Get(b.handle)->text +
                                  "\" (" + PathOf(tree, b.handle) + ") run together"});
        }
    }
    return faults;
}

float LayoutCheck::Contrast(const Color& a, const Color& b) {
    const float la = Luminance(a);
    const float lb = Luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Adding 0.05
    // keeps the division finite for black: white on black gives 1.05 / 0.05 = 21, and equal
    // colours give 1.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

bool LayoutCheck::Untranslated(const std::string& text, Language language,
                               const std::vector<std::string>* translations) {
    // The fixed phrases that follow are tested before the table, so they are found even when no
    // table is given.
    if (language == Language::English || text.empty()) return false;
    // The texts of the match and the event overview that were once written in English only.
    if (text == "Overtimes" || StartsWith(text, "Group ") ||
        (StartsWith(text, "Round ") && text.size() > 6 && std::isdigit(static_cast<unsigned char>(text[6]))) ||
        ((StartsWith(text, "Quarters #") || StartsWith(text, "Semis #")) && EndsWith(text, " Winner"))) {
        // "Round " needs a digit right after it, so "Round 3" counts but "Round table" does not.
        return true;
    }
    if (translations == nullptr) return false;
    const std::vector<std::string>& table = *translations;
    const auto at = static_cast<std::size_t>(language);
    // Steps through whole groups of one text in every language, English first, so the enum's
    // values must match that order. With three languages, text 2 sits at 6 to 8. An incomplete
    // group at the end is left out.
    for (std::size_t n = 0; n + kLanguageCount <= table.size(); n += kLanguageCount) {
        // An empty translation, or one equal to the English, is no evidence of a fault. The search
        // then goes on, as the same English text may appear again with a different translation.
        if (table[n] == text && !table[n + at].empty() && table[n + at] != text) return true;
    }
    return false;
}

}  // namespace quillor

#pragma once
// Faults of a screen as a player would see them, measured with the real font at the drawn
// size: a label whose text does not fit its box (or fits only shrunk below four fifths of its
// size, too small to read at a glance), a button, field or slider smaller than a
// finger (88 x 88 canvas units), two touchable objects over each other, an object drawn
// outside the canvas without a clipping panel around it, and a picture without its file.
//
// Given what the screen was drawn with (Context), it also sees what a designer sees: a text or
// picture cut by the canvas or by the safe area of a phone's notch ("clipped"); two texts
// whose drawn letters overlap or run together ("text-overlap"); a text drawn smaller than 28
// canvas units or an icon smaller than 48 ("small-text", "small-icon"); text whose contrast
// against what is drawn behind it is below 4.5 : 1 (3 : 1 for large text) ("contrast"); an
// English text in a Russian or German state ("untranslated"); a row of a list cut by its
// panel's edge ("cut-line"); and a button that looks enabled whose action is refused
// ("refused-action"). Objects marked decorative are left out of the readability checks. What
// is under the shade of an open pop-up is not read, so it is not checked for reading.

#include <SDL2/SDL.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "frontend/CanvasView.h"
#include "platform/LayoutTree.h"

namespace quillor {

class PictureCache;
class TextRenderer;
struct Theme;

struct LayoutFault {
    // "overflow", "shrunk", "small-target", "overlap", "outside", "missing-picture"; and with a
    // context: "clipped", "text-overlap", "small-text", "small-icon", "contrast",
    // "untranslated", "cut-line", "refused-action".
    std::string kind;
    std::string object;  // its path of names from the root
    std::string detail;
};

class LayoutCheck {
public:
    static constexpr float kSmallestTarget = 88;
    // A label may shrink to fit its box down to this share of its font size.
    static constexpr float kSmallestFit = 0.8f;
    // The smallest text and icon a player must read, in canvas units.
    static constexpr float kSmallestText = 28;
    static constexpr float kSmallestIcon = 48;
    // Contrast of text against its background; large text (44 units, or 36 in bold) and icons
    // may have less.
    static constexpr float kTextContrast = 4.5f;
    static constexpr float kLargeContrast = 3.0f;
    static constexpr float kLargeText = 44;
    static constexpr float kLargeBoldText = 36;
    // Two texts on one line closer than this (canvas units) run together.
    static constexpr float kTextGap = 8;

    // What the screen was drawn with. Each check that needs a part runs only when it is given.
    struct Context {
        // Which pictures are frames (not icons), and the look of a disabled button.
        const Theme* theme = nullptr;
        // The renderer that holds the frame just drawn from the tree: the pixels behind texts.
        SDL_Renderer* drawn = nullptr;
        // The state's language and the translation table (entry 3n + language is text n).
        Language language = Language::English;
        const std::vector<std::string>* translations = nullptr;
        // Whether a button's action would be refused now.
        std::function<bool(std::string_view action)> refuses;
    };

    LayoutCheck(TextRenderer& text, PictureCache& pictures) : text_(text), pictures_(pictures) {}

    std::vector<LayoutFault> Faults(const LayoutTree& tree, const CanvasView& view);
    std::vector<LayoutFault> Faults(const LayoutTree& tree, const CanvasView& view,
                                    const Context& context);

    // "canvas/mainUI/mainDate": the names from the root's child down.
    static std::string PathOf(const LayoutTree& tree, LayoutHandle object);

    // The contrast ratio of two colours (1 to 21), by their relative luminance.
    static float Contrast(const Color& a, const Color& b);
    // Whether a Russian or German state shows this text in English: a text of the translation
    // table whose translation differs, or one of the English-only texts of the match and
    // the event overview.
    static bool Untranslated(const std::string& text, Language language,
                             const std::vector<std::string>* translations);

private:
    TextRenderer& text_;
    PictureCache& pictures_;
};

}  // namespace quillor

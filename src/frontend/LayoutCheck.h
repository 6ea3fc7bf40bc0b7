#pragma once
// Faults of a screen as a player would see them, measured with the real font at the drawn
// size: a label whose text does not fit its box (or fits only shrunk below four fifths of its
// size, too small to read at a glance), a button, field or slider smaller than a
// finger (88 x 88 canvas units), two touchable objects over each other, an object drawn
// outside the canvas without a clipping panel around it, and a picture without its file.

#include <string>
#include <vector>

#include "frontend/CanvasView.h"
#include "platform/LayoutTree.h"

namespace quillor {

class PictureCache;
class TextRenderer;

struct LayoutFault {
    std::string kind;    // "overflow", "shrunk", "small-target", "overlap", "outside", "missing-picture"
    std::string object;  // its path of names from the root
    std::string detail;
};

class LayoutCheck {
public:
    static constexpr float kSmallestTarget = 88;
    // A label may shrink to fit its box down to this share of its font size.
    static constexpr float kSmallestFit = 0.8f;

    LayoutCheck(TextRenderer& text, PictureCache& pictures) : text_(text), pictures_(pictures) {}

    std::vector<LayoutFault> Faults(const LayoutTree& tree, const CanvasView& view);

    // "canvas/mainUI/mainDate": the names from the root's child down.
    static std::string PathOf(const LayoutTree& tree, LayoutHandle object);

private:
    TextRenderer& text_;
    PictureCache& pictures_;
};

}  // namespace quillor

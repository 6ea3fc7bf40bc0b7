#pragma once
// A five-item text carousel: the centred item (index `page`) and two on each side are shown;
// the arrows slide the row by one item in about a quarter of a second.
//
// The arrangement around the centred item c, for an item at distance d = |i - c|:
//   d = 0: x 0,    font kCentreFontSize,      the base colour
//   d = 1: x ±175, font kCentreFontSize - 10, 0.5 darker in red, green and blue
//   d = 2: x ±300, font kCentreFontSize - 20, 0.75 darker
//   d > 2: x ±300, font 0,                    0.75 darker (parked, invisible)
// A move shifts every item by exactly one place of this arrangement, so Arrange() is needed
// only once, when the carousel is built. The centre size is 47: the item that comes into view
// grows from 0 by 27 points and must end on the distance-2 size, 47 - 20.

#include <vector>

#include "platform/LayoutTree.h"
#include "platform/Routine.h"
#include "platform/Scheduler.h"

namespace quillor {

class SlideTextMenu {
public:
    static constexpr float kCentreFontSize = 47;
    static constexpr float kEdgeFontSize = kCentreFontSize - 20;  // 27, size at distance 2
    static constexpr float kInnerOffset = 175;                     // x of distance 1
    static constexpr float kOuterOffset = 300;                     // x of distance 2 and beyond

    // The items' rectangles (moved) and labels (sized and shaded), in item order; the same
    // object may serve as both. Set by whoever builds the carousel.
    std::vector<LayoutHandle> texts;
    std::vector<LayoutHandle> text;
    // The index of the centred item.
    int page = 2;
    // Set while the carousel moves; the carousel's own lock, not the screens'.
    bool transition = false;

    // The tree and scheduler must outlive the carousel; destroying it stops a running move.
    SlideTextMenu(LayoutTree& tree, Scheduler& scheduler);
    ~SlideTextMenu();
    SlideTextMenu(const SlideTextMenu&) = delete;
    SlideTextMenu& operator=(const SlideTextMenu&) = delete;

    // Building: puts every item into the arrangement around `page`, with `centre` as the
    // centred item's colour (alpha is kept on every item).
    void Arrange(Color centre = {1, 1, 1, 1});

    // Moving by one item, for the two arrow buttons. Left() brings the item before the centre
    // to the middle (items slide right), Right() the one after it. Ignored while a move runs
    // and at either end of the list. The move takes 32, 16 or 8 steps for frame-rate setting
    // 0, 1 or 2, each followed by a wait of frameTime.
    void Left();
    void Right();

    // Ties two arrow buttons to Left() and Right() by tap listeners; removed with the carousel.
    void BindArrows(LayoutHandle leftButton, LayoutHandle rightButton);

private:
    struct Binding {
        LayoutHandle object;
        LayoutListenerId id;
    };

    // One move; `towards` is -1 for Left() and +1 for Right(): the new page is page + towards.
    Routine Move(int towards);
    void Shift(int item, float dx, float shade, float points, float minPoints, float maxPoints);

    LayoutTree& tree_;
    Scheduler& scheduler_;
    std::vector<Binding> bindings_;
};

}  // namespace quillor

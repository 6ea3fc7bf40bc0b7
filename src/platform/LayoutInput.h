#pragma once
// A finger (or a mouse) and a keyboard on the layout tree: presses, drags, releases, the wheel
// and typed text, turned into what the player meant — a tap on a button, a slider dragged, a
// list scrolled and flung, an input field edited. Taps go through the tree's one hit test and
// action handler, so the front end and headless tests reach exactly the same objects.
//
// Points are canvas units (y up); the front end maps window pixels to them first. Step runs
// the scroll views' inertia and is called once per displayed frame with real seconds.

#include <string>
#include <string_view>

#include "platform/LayoutTree.h"

namespace quillor {

class LayoutInput {
public:
    // A press that moves farther than this before it is released drags (a scroll view, a
    // slider) instead of tapping.
    static constexpr float kTouchSlop = 16;
    // How far one notch of a mouse wheel scrolls a list.
    static constexpr float kWheelStep = 120;

    explicit LayoutInput(LayoutTree& tree);

    // The pointer. A press picks the object a tap there would reach and shows it pressed; a
    // release over the same object taps it. A press on a slider moves its value to the point
    // and drags it; a press inside a scroll view that moves beyond the slop scrolls the view
    // instead, and a release while it moves flings it. A press anywhere but on the field being
    // edited ends the editing first. Cancel drops the press without tapping (the window lost
    // the pointer).
    // Release answers the object it tapped (null when none).
    void Press(Vec2 point);
    void Move(Vec2 point);
    LayoutHandle Release(Vec2 point);
    void Cancel();
    // The wheel over a point: positive notches scroll the view under it towards its top.
    void Wheel(Vec2 point, float notches);
    // Inertia of a flung list, slowing to rest and stopping at the ends. Moving: a flung list
    // is still on its way, so the loop must go on stepping it.
    void Step(float seconds);
    bool Moving() const { return !flung_.IsNull(); }

    // What the front end draws differently: the object held pressed, and the field being
    // edited (with its caret).
    LayoutHandle Pressed() const { return pressed_; }
    LayoutHandle Focused() const;

    // Text entry. Tapping an input field focuses it; typed text is added at its end (within its
    // length, digits only where it says so; anything else is refused whole). The editing ends
    // with Confirm (Enter, or a press anywhere else), which sends the text on as the field's
    // action when it changed, or with Cancel (Esc), which puts back the text from before.
    void Focus(LayoutHandle input);
    void TypeText(std::string_view text);
    void Backspace();
    void ConfirmEdit();
    void CancelEdit();
    bool Editing() const { return !Focused().IsNull(); }

private:
    enum class Gesture { None, Pending, Slider, Scroll };

    void MoveSlider(Vec2 point);

    LayoutTree& tree_;
    Gesture gesture_ = Gesture::None;
    LayoutHandle pressed_;      // the object a release would tap
    LayoutHandle slider_;       // the slider being dragged
    LayoutHandle scrollView_;   // the scroll view under the press
    Vec2 pressPoint_;
    Vec2 lastPoint_;
    float pendingScroll_ = 0;   // distance dragged since the last Step
    LayoutHandle flung_;        // the view moving on by itself
    float velocity_ = 0;        // of the dragged or flung content, units per second
    LayoutHandle focused_;
    std::string textBefore_;
};

}  // namespace quillor

/*
 * Turns pointer and keyboard events into taps, slider values, scrolling and text edits on the
 * tree. Press chooses a gesture, Move may turn a pending tap into a scroll, and Release settles
 * it. Dragged distance gathers in pendingScroll_ until Step makes a speed of it, and that speed
 * carries the list on once Release flings it. Text entry keeps its own state beside the gesture,
 * so an edit outlasts many presses.
 */
#include "platform/LayoutInput.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace quillor {

namespace {

// A flung list slows to this share of its speed each second, and stops below the rest speed.
constexpr float kFlingKeptPerSecond = 0.05f;
constexpr float kRestSpeed = 10;
// How much of the newest frame's speed goes into the measured drag speed.
constexpr float kSpeedSmoothing = 0.5f;

// UTF-8 bytes after a character's first have the form 10xxxxxx: "é" is C3 A9, and A9 & C0 is 80.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

std::size_t CharacterCount(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

}  // namespace

LayoutInput::LayoutInput(LayoutTree& tree) : tree_(tree) {}

// ---- The pointer ----

void LayoutInput::Press(Vec2 point) {
    Cancel();
    // Touching anywhere stops a list that is still moving.
    flung_ = {};
    velocity_ = 0;
    const LayoutHandle receiver = tree_.TapReceiverAt(point.x, point.y);
    if (Editing() && receiver != focused_) ConfirmEdit();
    pressPoint_ = point;
    lastPoint_ = point;
    if (receiver.IsNull()) return;
    const LayoutObject* object = tree_.Get(receiver);
    // A slider skips the slop and leaves pressed_ null, so it follows at once and its release
    // never taps.
    if (object->Kind() == LayoutKind::Slider) {
        gesture_ = Gesture::Slider;
        slider_ = receiver;
        MoveSlider(point);
        return;
    }
    gesture_ = Gesture::Pending;
    pressed_ = receiver;
    scrollView_ = tree_.ScrollViewOf(receiver);
}

void LayoutInput::Move(Vec2 point) {
    const float dy = point.y - lastPoint_.y;
    lastPoint_ = point;
    switch (gesture_) {
        case Gesture::None:
            return;
        case Gesture::Slider:
            MoveSlider(point);
            return;
        case Gesture::Pending: {
            const float dx = point.x - pressPoint_.x;
            // Measured from the press, not the last point: 12 across and 9 up is 15, still a tap;
            // 12 and 12 is about 17, a drag.
            const float moved = std::hypot(dx, point.y - pressPoint_.y);
            if (moved <= kTouchSlop) return;
            if (scrollView_.IsNull()) {
                // Slid off without a list to scroll: the press no longer taps.
                if (tree_.TapReceiverAt(point.x, point.y) != pressed_) pressed_ = {};
                return;
            }
            // The list takes over from here; the part of the drag that used up the slop does
            // not scroll, so the list does not jump.
            gesture_ = Gesture::Scroll;
            pressed_ = {};
            pendingScroll_ = 0;
            return;
        }
        case Gesture::Scroll: {
            if (!tree_.ScrollRange(scrollView_)) return;
            const float at = tree_.Get(tree_.Get(scrollView_)->Children().front())->position.y;
            // Gathers what ScrollTo answers rather than dy, so pushing against an end builds up no
            // speed.
            pendingScroll_ += tree_.ScrollTo(scrollView_, at + dy);
            return;
        }
    }
}

LayoutHandle LayoutInput::Release(Vec2 point) {
    // The last stretch counts too: a release beyond the slop becomes a scroll here instead of a
    // tap.
    Move(point);
    // The gesture is copied out and cleared first, so whatever the tap sets off finds no press
    // under way.
    const Gesture gesture = gesture_;
    const LayoutHandle pressed = pressed_;
    gesture_ = Gesture::None;
    pressed_ = {};
    slider_ = {};
    if (gesture == Gesture::Scroll) {
        if (std::abs(velocity_) > kRestSpeed) flung_ = scrollView_;
        scrollView_ = {};
        return {};
    }
    scrollView_ = {};
    if (gesture != Gesture::Pending || pressed.IsNull()) return {};
    // The point may have left the object within the slop, or the layout may have changed since the
    // press.
    if (tree_.TapReceiverAt(point.x, point.y) != pressed) return {};
    const LayoutObject* object = tree_.Get(pressed);
    if (object->Kind() == LayoutKind::Input) {
        Focus(pressed);
        return pressed;
    }
    tree_.DeliverTap(pressed);
    return pressed;
}

// Leaves a fling and an edit alone; Press ends those itself.
void LayoutInput::Cancel() {
    gesture_ = Gesture::None;
    pressed_ = {};
    slider_ = {};
    scrollView_ = {};
}

void LayoutInput::Wheel(Vec2 point, float notches) {
    const LayoutHandle hit = tree_.HitTest(point.x, point.y);
    LayoutHandle view = tree_.ScrollViewOf(hit);
    if (view.IsNull()) return;
    const LayoutObject* content = tree_.Get(tree_.Get(view)->Children().front());
    flung_ = {};
    // With y up, a lower content position shows more of the top: one notch takes 300 to 180.
    tree_.ScrollTo(view, content->position.y - notches * kWheelStep);
}

void LayoutInput::Step(float seconds) {
    // A frame of no length would divide by zero below; the distance waits for the next Step.
    if (seconds <= 0) return;
    if (gesture_ == Gesture::Scroll) {
        const float speed = pendingScroll_ / seconds;
        // Goes halfway to the newest speed: 1024 units/s from rest gives 512, then 768. A finger
        // held still halves it each Step, so a pause before the release prevents a fling.
        velocity_ = velocity_ + kSpeedSmoothing * (speed - velocity_);
        pendingScroll_ = 0;
        return;
    }
    if (flung_.IsNull()) return;
    const std::optional<LayoutTree::ScrollBounds> range = tree_.ScrollRange(flung_);
    if (!range) {
        flung_ = {};
        return;
    }
    const float at = tree_.Get(tree_.Get(flung_)->Children().front())->position.y;
    const float moved = tree_.ScrollTo(flung_, at + velocity_ * seconds);
    // The power makes the slowing the same at every frame rate: 1000 units/s is 50 after one
    // second, however it is divided.
    velocity_ *= std::pow(kFlingKeptPerSecond, seconds);
    // At an end, or slow enough to be at rest.
    if (moved == 0 || std::abs(velocity_) < kRestSpeed) {
        flung_ = {};
        velocity_ = 0;
    }
}

void LayoutInput::MoveSlider(Vec2 point) {
    if (!tree_.IsValid(slider_)) return;
    const LayoutRect rect = tree_.WorldRect(slider_);
    if (rect.size.x <= 0) return;
    const float left = rect.centre.x - rect.size.x / 2;
    // With the left edge at 150 and a width of 100, x = 175 gives 0.25. A drag past either end
    // passes a value outside 0 to 1.
    tree_.SetSliderValue(slider_, (point.x - left) / rect.size.x);
}

// ---- Text entry ----

LayoutHandle LayoutInput::Focused() const {
    // A field that is hidden takes no typing, though focused_ still remembers it.
    return tree_.ActiveInHierarchy(focused_) ? focused_ : LayoutHandle{};
}

void LayoutInput::Focus(LayoutHandle input) {
    const LayoutObject* object = tree_.Get(input);
    if (!object || object->Kind() != LayoutKind::Input) return;
    // Must come before textBefore_ is overwritten, since ConfirmEdit compares the old field with
    // it.
    if (Editing() && focused_ != input) ConfirmEdit();
    focused_ = input;
    textBefore_ = object->text;
}

void LayoutInput::TypeText(std::string_view text) {
    const LayoutObject* object = tree_.Get(Focused());
    if (!object || text.empty()) return;
    for (char c : text) {
        // Without the cast, a signed char would make UTF-8 bytes from 0x80 up negative and refuse
        // them as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return;  // control characters
        if (object->digitsOnly && (c < '0' || c > '9')) return;
    }
    // A maxLength of 0 means no limit.
    if (object->maxLength > 0 &&
        CharacterCount(object->text) + CharacterCount(text) >
            static_cast<std::size_t>(object->maxLength)) {
        return;
    }
    std::string& typed = tree_.Get(focused_)->text;
    typed += std::string(text);
    // A number has no leading zeros: typing into a field that shows "0" replaces the zero.
    if (object->digitsOnly) {
        // "07" becomes "7"; "000" has no other digit and keeps its last zero.
        const std::size_t first = typed.find_first_not_of('0');
        typed.erase(0, first == std::string::npos ? typed.size() - 1 : first);
    }
}

void LayoutInput::Backspace() {
    const LayoutObject* object = tree_.Get(Focused());
    if (!object || object->text.empty()) return;
    std::string& text = tree_.Get(focused_)->text;
    while (!text.empty() && IsContinuationByte(text.back())) text.pop_back();
    // The continuation bytes are gone by now; this takes the character's first byte.
    if (!text.empty()) text.pop_back();
}

void LayoutInput::ConfirmEdit() {
    const LayoutHandle field = focused_;
    // Cleared before the text is sent, so the field's action runs with the editing already over.
    focused_ = {};
    const LayoutObject* object = tree_.Get(field);
    if (object && object->text != textBefore_) tree_.SetInputText(field, object->text);
}

void LayoutInput::CancelEdit() {
    // Written straight into the object, not through SetInputText, so no action follows.
    if (LayoutObject* object = tree_.Get(focused_)) object->text = textBefore_;
    focused_ = {};
}

}  // namespace quillor

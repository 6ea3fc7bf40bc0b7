#pragma once
// The interface layout: a retained tree of LayoutObjects that game code changes and that a
// front end draws and feeds touches to. Tests read it and tap it without a display.
//
// The canvas is 1920 x 1080 units with the root panel centred at (0, 0) and y pointing up. A
// screen of another shape shows more of it: the short side keeps its 1080 (or 1920) units and
// the root panel takes the screen's size, so objects anchored to an edge follow that edge.
// Draw order is depth first, a parent before its children, later siblings on top; an object is
// drawn only while it and all its ancestors are active. Modal objects (open pop-ups) are the
// exception: they are drawn after everything else in the order they were opened, the last one
// above a shade, and only the last one takes touches.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/LayoutObject.h"

namespace quillor {

using LayoutListenerId = std::uint64_t;

// The insets of a phone's notch and rounded corners, in canvas units from each screen edge.
struct SafeInsets {
    float left = 0;
    float right = 0;
    float bottom = 0;
    float top = 0;
};


class LayoutTree {
public:
    static constexpr float kCanvasWidth = 1920;
    static constexpr float kCanvasHeight = 1080;

    using ActiveCallback = std::function<void(LayoutHandle object, bool activeInHierarchy)>;
    using TapCallback = std::function<void(LayoutHandle object)>;
    using ActionHandler = std::function<void(const std::string& action, LayoutHandle source)>;

    // A tree holding only the root: an active panel named "root" the size of the canvas.
    LayoutTree();
    LayoutTree(const LayoutTree&) = delete;
    LayoutTree& operator=(const LayoutTree&) = delete;

    // Creating and destroying objects. Create and CreateFromTemplate append the new object as
    // the last child of the parent and give a null handle when the parent (or template) does
    // not exist. A template copy is deep: names, kinds, fields, active flags and the whole
    // subtree, but no listeners. Destroy removes the object with its subtree without telling
    // any listener; the root cannot be destroyed.
    LayoutHandle Root() const { return root_; }
    LayoutHandle Create(LayoutHandle parent, LayoutKind kind, std::string name);
    LayoutHandle CreateFromTemplate(LayoutHandle templateRoot, LayoutHandle parent);
    void Destroy(LayoutHandle object);

    // Resolving handles: null for a destroyed object. A pointer stays valid until its object
    // is destroyed; hold handles, not pointers, across anything that may destroy objects.
    bool IsValid(LayoutHandle object) const;
    LayoutObject* Get(LayoutHandle object);
    const LayoutObject* Get(LayoutHandle object) const;
    std::size_t ObjectCount() const { return liveCount_; }

    // Looking objects up by name below an object (the object itself is not a candidate), depth
    // first in child order. Copies of one template share names, so look within one copy.
    LayoutHandle Find(LayoutHandle subtree, std::string_view name) const;
    std::vector<LayoutHandle> FindAll(LayoutHandle subtree, std::string_view name) const;
    // The object and all objects below it in draw order; a copy, safe to walk while destroying.
    std::vector<LayoutHandle> Subtree(LayoutHandle subtree) const;

    // The screen: the visible part of the canvas in canvas units (the root's size) and the
    // insets of a phone's notch and rounded corners. Setting it places every anchored object
    // again; an object anchored later is placed when its anchoring is set, and copies of a
    // template when they are made.
    void SetScreen(Vec2 size, SafeInsets insets = SafeInsets{});
    // Called after the screen has changed size or insets (and the anchored objects have been
    // placed again), for what places its objects itself.
    using ScreenCallback = std::function<void()>;
    LayoutListenerId AddScreenListener(ScreenCallback callback);
    void RemoveScreenListener(LayoutListenerId id);
    Vec2 ScreenSize() const;
    SafeInsets Insets() const { return insets_; }
    void SetAnchoring(LayoutHandle object, const Anchoring& anchoring);
    // Places the anchored objects of the subtree from their parents' rectangles.
    void ApplyAnchoring(LayoutHandle subtree);

    // Draw order among siblings: the last child is drawn on top and touched first.
    void SetAsLastSibling(LayoutHandle object);
    void SetAsFirstSibling(LayoutHandle object);

    // Showing and hiding. An object's listeners are called whenever its active-in-hierarchy
    // state changes through SetActive of it or of an ancestor: in draw order (a parent before
    // its children), on showing and hiding alike. Listeners may create, destroy, show and hide
    // objects, also from inside a hiding; every listener sees the states alternate.
    void SetActive(LayoutHandle object, bool active);
    bool ActiveInHierarchy(LayoutHandle object) const;
    LayoutListenerId AddActiveListener(LayoutHandle object, ActiveCallback callback);

    // Taps. A tap goes to the topmost object under the point that receives touches, then up
    // through its ancestors to the first one that handles taps: a button or an object with tap
    // listeners (so an image inside a button presses the button). That object's tap listeners
    // run first, then, for a button still alive, its action goes to the action handler.
    LayoutListenerId AddTapListener(LayoutHandle object, TapCallback callback);
    void SetActionHandler(ActionHandler handler) { actionHandler_ = std::move(handler); }
    void RemoveListener(LayoutHandle object, LayoutListenerId id);

    // Geometry on the canvas: the position of the object's centre, its overall scale (the
    // product of its own and its ancestors' scales) and the rectangle it covers.
    Vec2 WorldPosition(LayoutHandle object) const;
    Scale3 WorldScale(LayoutHandle object) const;
    LayoutRect WorldRect(LayoutHandle object) const;

    // Touch input, also used by the front end. HitTest gives the topmost shown object that
    // receives touches at the point (null when none); an object with a zero x or y scale, or
    // under one, is not there. Tap delivers a tap and gives the object that handled it (the
    // hit object when none does). TapObject taps the centre of the object's rectangle and
    // reports whether the tap reached that object (hit it or passed through it); a tap that
    // would not reach it is not delivered at all, so a test cannot press a hidden or covered
    // button, nor anything by accident.
    LayoutHandle HitTest(float x, float y) const;
    LayoutHandle Tap(float x, float y);
    bool TapObject(LayoutHandle object);
    // The two halves of Tap, for a front end that presses on one event and taps on another:
    // the object that would handle a tap at the point (null when nothing is there), and
    // delivering a tap to it.
    LayoutHandle TapReceiverAt(float x, float y) const;
    void DeliverTap(LayoutHandle receiver);

    // Modality. An open pop-up is pushed when it opens and removed when it closes; while one
    // is present (shown and not collapsed), hit tests look only inside the one pushed last, and
    // a touch anywhere else reaches nothing — the shade behind it catches it. Pushing an object
    // already on the stack moves it to the top.
    void PushModal(LayoutHandle object);
    void RemoveModal(LayoutHandle object);
    bool IsModal(LayoutHandle object) const;
    // The stack, first opened first; entries may be hidden or destroyed.
    const std::vector<LayoutHandle>& Modals() const { return modals_; }

    // A fingerprint of everything drawn: the drawn fields of the shown objects in tree order,
    // the open pop-ups and the screen's shape. Two states with the same fingerprint look the
    // same, so a front end that finds it unchanged since its last frame need not draw. With a
    // `cover` (an object that hides everything drawn before it), what comes before it in
    // drawing order counts only where it places the cover (its ancestors) or is a pop-up.
    std::uint64_t Fingerprint(LayoutHandle cover = {}) const;
    // The modal that takes touches now: the last pushed that is shown and not collapsed.
    LayoutHandle TopModal() const;

    // Values a finger changes, sent on through the action handler as "action:value": a
    // slider's value (kept within 0 and 1) and an input's text.
    void SetSliderValue(LayoutHandle slider, float value);
    void SetInputText(LayoutHandle input, std::string text);
    // "action:value", the value written as the shortest decimal that reads back the same.
    static std::string ActionWithValue(const std::string& action, float value);

    // A scroll view's content (its first child) may stand between these two vertical
    // positions: the first shows the top of the content at the top of the view, the second its
    // bottom at the bottom (the same when the content is no taller than the view). The content
    // reaches as far as its shown children do, or as its own size when it has none. Null for an
    // object that is no scroll view or has no content.
    struct ScrollBounds {
        float first = 0;
        float last = 0;
    };
    std::optional<ScrollBounds> ScrollRange(LayoutHandle view) const;
    // Moves the content to the vertical position, kept within the range; answers how far it
    // moved.
    float ScrollTo(LayoutHandle view, float position);
    // The scroll view nearest above the object (the object itself included), or null.
    LayoutHandle ScrollViewOf(LayoutHandle object) const;
    // Whether the point lies inside every clipping ancestor of the object.
    bool InsideClips(LayoutHandle object, float x, float y) const;

private:
    struct Slot {
        std::uint32_t generation = 1;
        std::unique_ptr<LayoutObject> object;
    };

    LayoutHandle Insert(std::unique_ptr<LayoutObject> object, LayoutObject& parent);
    void Release(LayoutHandle object);
    void UpdateActiveInHierarchy(LayoutObject& object, bool parentActive);
    void AnnounceActiveChanges(const std::vector<LayoutHandle>& objects);
    std::pair<Vec2, Scale3> WorldTransform(LayoutHandle object) const;
    LayoutHandle HitTestBelow(const LayoutObject& object, Vec2 origin, Scale3 scale, float x,
                              float y) const;
    bool Present(LayoutHandle object) const;
    void Place(LayoutObject& object);
    // The object that handles a tap on `hit`: the first of it and its ancestors that is a
    // button or has tap listeners, else `hit` itself.
    LayoutHandle TapReceiver(LayoutHandle hit) const;
    LayoutHandle Deliver(LayoutHandle receiver);

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::size_t liveCount_ = 0;
    LayoutHandle root_;
    LayoutListenerId nextListenerId_ = 1;
    std::vector<std::pair<LayoutListenerId, ScreenCallback>> screenListeners_;
    ActionHandler actionHandler_;
    std::vector<LayoutHandle> modals_;
    SafeInsets insets_;
};

}  // namespace quillor

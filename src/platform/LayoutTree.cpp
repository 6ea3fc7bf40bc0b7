/*
 * Keeps the interface objects in reusable slots addressed by generation-checked handles, with the
 * root in slot 0. Creating and destroying go through Insert, Release and Subtree, whose
 * parents-first order copying, announcing and anchoring rely on. A touch goes from HitTest,
 * narrowed to the topmost present modal, through TapReceiver to Deliver, which runs the tap
 * listeners and then the action handler. Callbacks may change the tree, so they run from copies
 * and objects are resolved again after them. A new screen size re-places anchored objects before
 * the screen listeners hear of it.
 */
#include "platform/LayoutTree.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace quillor {

namespace {

// Asked before each call made from a copied listener list, so a listener removed by an earlier one
// in the same round is no longer called.
template <typename Listener>
bool IsRegistered(const std::vector<Listener>& listeners, LayoutListenerId id) {
    return std::any_of(listeners.begin(), listeners.end(),
                       [id](const Listener& listener) { return listener.id == id; });
}

}  // namespace

LayoutTree::LayoutTree() {
    auto root = std::unique_ptr<LayoutObject>(new LayoutObject(LayoutKind::Panel, "root"));
    root->size = {kCanvasWidth, kCanvasHeight};
    slots_.emplace_back();
    // The root cannot go through Insert, which needs a parent, so its handle and the live count
    // are set by hand. Its parent handle stays null, which is what ends the upward walks.
    root->self_ = {0, slots_[0].generation};
    root_ = root->self_;
    slots_[0].object = std::move(root);
    liveCount_ = 1;
}

// ---- Creating and destroying ----

LayoutHandle LayoutTree::Create(LayoutHandle parent, LayoutKind kind, std::string name) {
    LayoutObject* parentObject = Get(parent);
    // A dead or null parent creates nothing, and the caller gets the null handle.
    if (!parentObject) return {};
    return Insert(std::unique_ptr<LayoutObject>(new LayoutObject(kind, std::move(name))),
                  *parentObject);
}

LayoutHandle LayoutTree::CreateFromTemplate(LayoutHandle templateRoot, LayoutHandle parent) {
    if (!IsValid(templateRoot) || !IsValid(parent)) return {};
    // Take the whole template first: the new parent may lie inside it, and the copy must not
    // copy itself.
    const std::vector<LayoutHandle> originals = Subtree(templateRoot);
    // Runs parallel to originals: copies[i] is the copy of originals[i].
    std::vector<LayoutHandle> copies(originals.size());
    for (std::size_t i = 0; i < originals.size(); ++i) {
        const LayoutObject& original = *Get(originals[i]);
        LayoutHandle copyParent = parent;
        // A parent comes before its children in originals, so its copy already exists here. With
        // originals A, B, D where D is a child of B, D finds B at index 1 and goes under
        // copies[1].
        if (i > 0) {
            const auto parentIndex = static_cast<std::size_t>(
                std::find(originals.begin(), originals.end(), original.parent_) -
                originals.begin());
            copyParent = copies[parentIndex];
        }
        copies[i] = Insert(LayoutObject::CopyOf(original), *Get(copyParent));
    }
    // Waits until the whole copy is linked, because anchored positions and sizes come from the new
    // parent's rectangle, which may differ from the template's.
    ApplyAnchoring(copies[0]);
    return copies[0];
}

void LayoutTree::Destroy(LayoutHandle object) {
    LayoutObject* target = Get(object);
    // The root stays for the life of the tree; other methods dereference it without a check.
    if (!target || object == root_) return;
    auto& siblings = Get(target->parent_)->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), object));
    // The list is complete before the first Release, since a released object can no longer be
    // asked for its children. Active listeners are not told, and a handle left in modals_ simply
    // stops resolving.
    for (LayoutHandle handle : Subtree(object)) Release(handle);
}

LayoutHandle LayoutTree::Insert(std::unique_ptr<LayoutObject> object, LayoutObject& parent) {
    std::uint32_t index;
    if (freeSlots_.empty()) {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        // The slot's generation was raised when it was released, so the new handle differs from
        // the old ones to this index.
        index = freeSlots_.back();
        freeSlots_.pop_back();
    }
    // Taken after slots_ has grown, because growing can move the slots. The objects live on the
    // heap and stay put, so the parent reference is still good.
    Slot& slot = slots_[index];
    const LayoutHandle handle{index, slot.generation};
    object->self_ = handle;
    object->parent_ = parent.self_;
    // Worked out from the new parent, since a template's copy still carries the state it had under
    // the old one. Marking it as announced means that creation itself calls no active listener.
    object->activeInHierarchy_ = parent.activeInHierarchy_ && object->activeSelf_;
    object->announcedActive_ = object->activeInHierarchy_;
    parent.children_.push_back(handle);
    slot.object = std::move(object);
    ++liveCount_;
    return handle;
}

void LayoutTree::Release(LayoutHandle object) {
    Slot& slot = slots_[object.index];
    slot.object.reset();
    // Generation 0 marks the null handle, so a counter that wraps round skips it.
    if (++slot.generation == 0) slot.generation = 1;
    freeSlots_.push_back(object.index);
    --liveCount_;
}

// ---- Resolving handles ----

bool LayoutTree::IsValid(LayoutHandle object) const { return Get(object) != nullptr; }

LayoutObject* LayoutTree::Get(LayoutHandle object) {
    // Shares the const lookup; casting const away is allowed because this overload runs on a tree
    // that is not const.
    return const_cast<LayoutObject*>(std::as_const(*this).Get(object));
}

const LayoutObject* LayoutTree::Get(LayoutHandle object) const {
    if (object.IsNull() || object.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[object.index];
    // A handle made before the slot was released carries a lower generation and ends here, even
    // when another object now holds the slot.
    if (slot.generation != object.generation) return nullptr;
    return slot.object.get();
}

// ---- Lookup ----

LayoutHandle LayoutTree::Find(LayoutHandle subtree, std::string_view name) const {
    const std::vector<LayoutHandle> all = Subtree(subtree);
    // Starts at 1 because entry 0 is the subtree's own root, which is not a match for its own
    // name. Hidden objects are searched too, and the first match in depth-first order wins.
    for (std::size_t i = 1; i < all.size(); ++i) {
        if (Get(all[i])->name == name) return all[i];
    }
    return {};
}

std::vector<LayoutHandle> LayoutTree::FindAll(LayoutHandle subtree, std::string_view name) const {
    std::vector<LayoutHandle> found;
    const std::vector<LayoutHandle> all = Subtree(subtree);
    // Skips the subtree's root as Find does; a dead handle gives an empty list and so no matches.
    for (std::size_t i = 1; i < all.size(); ++i) {
        if (Get(all[i])->name == name) found.push_back(all[i]);
    }
    return found;
}

std::vector<LayoutHandle> LayoutTree::Subtree(LayoutHandle subtree) const {
    std::vector<LayoutHandle> order;
    if (!IsValid(subtree)) return order;
    // Depth first without recursion: children are pushed last-first so the first is taken next.
    std::vector<LayoutHandle> pending{subtree};
    while (!pending.empty()) {
        const LayoutHandle next = pending.back();
        pending.pop_back();
        order.push_back(next);
        const auto& children = Get(next)->children_;
        // For A with children B and C, and D under B, the stack goes [A], [C, B], [C, D], [C],
        // which gives the order A, B, D, C.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return order;
}

// ---- Sibling order ----

void LayoutTree::SetAsLastSibling(LayoutHandle object) {
    const LayoutObject* target = Get(object);
    if (!target || object == root_) return;
    auto& siblings = Get(target->parent_)->children_;
    auto at = std::find(siblings.begin(), siblings.end(), object);
    // Moves one entry and keeps the others in order: moving b in [a, b, c, d] gives [a, c, d, b].
    // HitTestBelow tries later siblings first, so this one now takes touches before the others.
    std::rotate(at, at + 1, siblings.end());
}

void LayoutTree::SetAsFirstSibling(LayoutHandle object) {
    const LayoutObject* target = Get(object);
    if (!target || object == root_) return;
    auto& siblings = Get(target->parent_)->children_;
    auto at = std::find(siblings.begin(), siblings.end(), object);
    // The mirror of SetAsLastSibling: moving c in [a, b, c, d] gives [c, a, b, d].
    std::rotate(siblings.begin(), at, at + 1);
}

// ---- Showing and hiding ----

void LayoutTree::SetActive(LayoutHandle object, bool active) {
    LayoutObject* target = Get(object);
    // Setting the flag to what it already is does nothing and calls no listener.
    if (!target || target->activeSelf_ == active) return;
    target->activeSelf_ = active;
    const LayoutObject* parent = Get(target->parent_);
    const bool before = target->activeInHierarchy_;
    // The root has no parent and counts as standing under an active one.
    UpdateActiveInHierarchy(*target, parent ? parent->activeInHierarchy_ : true);
    // Under a hidden parent only the object's own flag changes, and nobody is told until the
    // parent is shown. The subtree is listed after all states are updated, so a listener that
    // looks at other objects sees the finished change.
    if (target->activeInHierarchy_ != before) AnnounceActiveChanges(Subtree(object));
}

bool LayoutTree::ActiveInHierarchy(LayoutHandle object) const {
    const LayoutObject* target = Get(object);
    return target && target->activeInHierarchy_;
}

LayoutListenerId LayoutTree::AddActiveListener(LayoutHandle object, ActiveCallback callback) {
    LayoutObject* target = Get(object);
    // Id 0 reports that the object does not exist and nothing was registered.
    if (!target) return 0;
    const LayoutListenerId id = nextListenerId_++;
    target->activeListeners_.push_back(
        {id, std::make_shared<ActiveCallback>(std::move(callback))});
    return id;
}

void LayoutTree::UpdateActiveInHierarchy(LayoutObject& object, bool parentActive) {
    const bool now = parentActive && object.activeSelf_;
    if (now == object.activeInHierarchy_) return;  // the subtree below keeps its state too
    object.activeInHierarchy_ = now;
    // A child with its own flag off stays inactive when the parent is shown, and the early return
    // above then spares everything below it.
    for (LayoutHandle child : object.children_) UpdateActiveInHierarchy(*Get(child), now);
}

// The states are already changed; this tells listeners, object by object in the given order.
// A listener may change the tree: destroyed objects are skipped, and an object whose state a
// listener changed again is told by that newer change, so the older announcement stops there.
void LayoutTree::AnnounceActiveChanges(const std::vector<LayoutHandle>& objects) {
    for (LayoutHandle handle : objects) {
        LayoutObject* object = Get(handle);
        // A listener called earlier in this loop may have undone the change. Say a child was about
        // to be told "shown" and is hidden again: both flags are false, so it hears of neither.
        if (!object || object->activeInHierarchy_ == object->announcedActive_) continue;
        const bool state = object->activeInHierarchy_;
        // Recorded before the calls, so that a SetActive made inside a listener compares against
        // the state being told now and announces its own change.
        object->announcedActive_ = state;
        const std::uint32_t announcement = ++object->announcements_;
        // Copied because a listener may add or remove listeners, or destroy the object, while the
        // loop runs. The shared pointers keep each callback alive during its call; listeners added
        // meanwhile wait for the next change.
        const auto listeners = object->activeListeners_;
        for (const auto& listener : listeners) {
            object = Get(handle);
            // The nested announcement has raised the counter: if a listener hides an object while
            // "shown" is being told, the remaining listeners have already heard "hidden" and must
            // not hear "shown" after it.
            if (!object || object->announcements_ != announcement) break;
            if (!IsRegistered(object->activeListeners_, listener.id)) continue;
            (*listener.callback)(handle, state);
        }
    }
}

// ---- Taps ----

LayoutListenerId LayoutTree::AddTapListener(LayoutHandle object, TapCallback callback) {
    LayoutObject* target = Get(object);
    if (!target) return 0;
    // Tap, active and screen listeners draw their ids from one counter.
    const LayoutListenerId id = nextListenerId_++;
    target->tapListeners_.push_back({id, std::make_shared<TapCallback>(std::move(callback))});
    return id;
}

void LayoutTree::RemoveListener(LayoutHandle object, LayoutListenerId id) {
    LayoutObject* target = Get(object);
    if (!target) return;
    // Both lists are searched because the caller does not say which kind the id belongs to. An
    // unknown id removes nothing.
    std::erase_if(target->activeListeners_, [id](const auto& l) { return l.id == id; });
    std::erase_if(target->tapListeners_, [id](const auto& l) { return l.id == id; });
}

// ---- Geometry ----

Vec2 LayoutTree::WorldPosition(LayoutHandle object) const {
    return WorldTransform(object).first;
}

Scale3 LayoutTree::WorldScale(LayoutHandle object) const {
    return WorldTransform(object).second;
}

// Composes positions and scales from the root down: each object sits at its parent's centre
// plus its position times the parent's overall scale.
std::pair<Vec2, Scale3> LayoutTree::WorldTransform(LayoutHandle object) const {
    std::vector<const LayoutObject*> chain;
    // Collected from the object up to the root, then walked backwards, since each step needs the
    // parent's result. A dead handle leaves the chain empty and gives position (0, 0) and scale 1.
    for (const LayoutObject* up = Get(object); up; up = Get(up->parent_)) chain.push_back(up);
    Vec2 centre;
    Scale3 scale;
    for (auto down = chain.rbegin(); down != chain.rend(); ++down) {
        const LayoutObject& o = **down;
        // With a parent centred at (100, 0) and scaled by 2, a child at (10, 5) lands at (120,
        // 10). The centre must come first, as the object's own scale affects its children but not
        // its own position.
        centre = {centre.x + scale.x * o.position.x, centre.y + scale.y * o.position.y};
        scale = {scale.x * o.scale.x, scale.y * o.scale.y, scale.z * o.scale.z};
    }
    return {centre, scale};
}

LayoutRect LayoutTree::WorldRect(LayoutHandle object) const {
    const LayoutObject* target = Get(object);
    if (!target) return {};
    const auto [centre, scale] = WorldTransform(object);
    // A negative scale mirrors the object; without the absolute value its size would be negative
    // and Contains would reject every point.
    return {centre, {std::abs(target->size.x * scale.x), std::abs(target->size.y * scale.y)}};
}

// ---- Touch input ----

LayoutHandle LayoutTree::HitTest(float x, float y) const {
    const LayoutHandle modal = TopModal();
    // With no modal present the walk starts at the root, whose parent frame is the canvas itself:
    // origin 0, scale 1.
    if (modal.IsNull()) return HitTestBelow(*Get(root_), {0, 0}, {1, 1, 1}, x, y);
    const LayoutObject& object = *Get(modal);
    // The walk below starts at the modal and never visits its ancestors, so their clipping is
    // tested here. A touch that misses the modal hits nothing, even if a button lies underneath.
    if (!InsideClips(modal, x, y)) return {};
    const auto [origin, scale] = WorldTransform(object.parent_);
    return HitTestBelow(object, origin, scale, x, y);
}

// Walks the subtree in reverse draw order, so the first object found is the topmost one.
LayoutHandle LayoutTree::HitTestBelow(const LayoutObject& object, Vec2 origin, Scale3 scale,
                                      float x, float y) const {
    // The object's own flag is enough: hidden ancestors stop the walk before it gets here, and a
    // modal start was already found active by Present.
    if (!object.activeSelf_) return {};
    const Vec2 centre{origin.x + scale.x * object.position.x,
                      origin.y + scale.y * object.position.y};
    const Scale3 own{scale.x * object.scale.x, scale.y * object.scale.y,
                     scale.z * object.scale.z};
    // A collapsed object (a closed pop-up) hides its whole subtree; z does not flatten it.
    if (own.x == 0 || own.y == 0) return {};
    const LayoutRect rect{centre,
                          {std::abs(object.size.x * own.x), std::abs(object.size.y * own.y)}};
    // A clipping object's children exist only inside it; an open pop-up below this object
    // in the tree is not part of it for touches until it is the top modal.
    if (!object.clipChildren || rect.Contains(x, y)) {
        // Children are tried before the object itself because they are drawn over it. Without
        // clipping they can be hit outside its rectangle too.
        for (auto child = object.children_.rbegin(); child != object.children_.rend(); ++child) {
            if (IsModal(*child)) continue;
            const LayoutHandle hit = HitTestBelow(*Get(*child), centre, own, x, y);
            if (!hit.IsNull()) return hit;
        }
    }
    // Tested after the children, so a plain panel lets touches through while the buttons inside it
    // still get them.
    if (!object.receivesTouches) return {};
    return rect.Contains(x, y) ? object.self_ : LayoutHandle{};
}

LayoutHandle LayoutTree::Tap(float x, float y) {
    const LayoutHandle hit = HitTest(x, y);
    if (hit.IsNull()) return {};
    return Deliver(TapReceiver(hit));
}

LayoutHandle LayoutTree::TapReceiverAt(float x, float y) const {
    const LayoutHandle hit = HitTest(x, y);
    // Finds what Tap would deliver to without running a callback, so the tap can be delivered
    // later through DeliverTap.
    return hit.IsNull() ? hit : TapReceiver(hit);
}

void LayoutTree::DeliverTap(LayoutHandle receiver) {
    // The receiver may have been destroyed since it was looked up, and Deliver needs a live one.
    if (IsValid(receiver)) Deliver(receiver);
}

bool LayoutTree::TapObject(LayoutHandle object) {
    if (!IsValid(object)) return false;
    const LayoutRect rect = WorldRect(object);
    // Taps the object's centre as a finger would, so anything covering that point, or a modal
    // elsewhere, makes this fail.
    const LayoutHandle hit = HitTest(rect.centre.x, rect.centre.y);
    if (hit.IsNull()) return false;
    const LayoutHandle receiver = TapReceiver(hit);
    // Climbs from the hit to the receiver and succeeds if the object is on that path. For an image
    // inside a button, tapping either one delivers to the button. The loop ends because the
    // receiver is the hit itself or one of its ancestors.
    for (LayoutHandle on = hit;; on = Get(on)->parent_) {
        if (on == object) {
            Deliver(receiver);
            return true;
        }
        if (on == receiver) return false;
    }
}

LayoutHandle LayoutTree::TapReceiver(LayoutHandle hit) const {
    for (const LayoutObject* on = Get(hit); on; on = Get(on->parent_)) {
        // The nearest button or listened-to object takes the tap, so a picture on a button acts as
        // part of it. If there is none, the hit object is its own receiver.
        if (on->kind_ == LayoutKind::Button || !on->tapListeners_.empty()) return on->self_;
    }
    return hit;
}

LayoutHandle LayoutTree::Deliver(LayoutHandle receiver) {
    // The receiver must be live on entry; after each callback it is resolved again, because a
    // listener may destroy it. The action is sent after the listeners and is dropped if the button
    // is gone by then.
    const auto listeners = Get(receiver)->tapListeners_;
    for (const auto& listener : listeners) {
        const LayoutObject* object = Get(receiver);
        if (!object) break;
        if (!IsRegistered(object->tapListeners_, listener.id)) continue;
        (*listener.callback)(receiver);
    }
    // Copies, because the handler may destroy the button or replace itself.
    const LayoutObject* object = Get(receiver);
    if (object && object->kind_ == LayoutKind::Button && !object->action.empty() &&
        actionHandler_) {
        const std::string action = object->action;
        const ActionHandler handler = actionHandler_;
        handler(action, receiver);
    }
    return receiver;
}

}  // namespace quillor

namespace quillor {

// ---- Modality ----

void LayoutTree::PushModal(LayoutHandle object) {
    if (!IsValid(object) || object == root_) return;
    // Pushing an object again moves it to the top instead of listing it twice.
    std::erase(modals_, object);
    modals_.push_back(object);
}

void LayoutTree::RemoveModal(LayoutHandle object) { std::erase(modals_, object); }

bool LayoutTree::IsModal(LayoutHandle object) const {
    return std::find(modals_.begin(), modals_.end(), object) != modals_.end();
}

// Shown, with no collapsed scale on the way up: a pop-up that is closed (scale 0) or whose
// screen is hidden takes nothing.
bool LayoutTree::Present(LayoutHandle object) const {
    const LayoutObject* target = Get(object);
    if (!target || !target->activeInHierarchy_) return false;
    // The product of all scales on the way up is zero as soon as one of them is.
    const Scale3 scale = WorldScale(object);
    return scale.x != 0 && scale.y != 0;
}

LayoutHandle LayoutTree::TopModal() const {
    for (auto modal = modals_.rbegin(); modal != modals_.rend(); ++modal) {
        // The latest pushed modal that is present wins. Closed or destroyed ones are passed over
        // but stay in the list, so a pop-up that is shown again is modal again without another
        // push.
        if (Present(*modal)) return *modal;
    }
    return {};
}

// ---- Values set by a finger ----

void LayoutTree::SetSliderValue(LayoutHandle slider, float value) {
    LayoutObject* object = Get(slider);
    if (!object) return;
    // Stored before the handler runs, which therefore sees the clamped value: 1.2 is kept and sent
    // as 1.
    object->value = std::clamp(value, 0.0f, 1.0f);
    if (object->action.empty() || !actionHandler_) return;
    // Copied because the handler may replace itself while it runs; the action string is likewise
    // built before the call.
    const ActionHandler handler = actionHandler_;
    handler(ActionWithValue(object->action, object->value), slider);
}

std::string LayoutTree::ActionWithValue(const std::string& action, float value) {
    char digits[32];
    // Writes the shortest digits that read back as the same float, with a point whatever the
    // locale: action "volume" and 0.5 give "volume:0.5". The output has no terminating zero, so
    // the string ends at written.ptr.
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    return action + ":" + std::string(digits, written.ptr);
}

void LayoutTree::SetInputText(LayoutHandle input, std::string text) {
    LayoutObject* object = Get(input);
    if (!object) return;
    object->text = std::move(text);
    if (object->action.empty() || !actionHandler_) return;
    const ActionHandler handler = actionHandler_;
    // The message is a string of its own, so the handler may change or destroy the input. Action
    // "name" with text "Ann" sends "name:Ann".
    handler(object->action + ":" + object->text, input);
}

// ---- Scroll views ----

std::optional<LayoutTree::ScrollBounds> LayoutTree::ScrollRange(LayoutHandle view) const {
    const LayoutObject* object = Get(view);
    // No range for a dead handle, an object that is not a scroll view or one without content.
    if (!object || !object->scrollVertical || object->children_.empty()) return std::nullopt;
    const LayoutObject& content = *Get(object->children_.front());
    // Top and bottom of the content in its own units.
    float top = content.size.y / 2;
    float bottom = -content.size.y / 2;
    bool any = false;
    for (const LayoutHandle child : content.children_) {
        const LayoutObject& c = *Get(child);
        if (!c.activeSelf_ || c.size.y == 0) continue;
        const float half = std::abs(c.size.y * c.scale.y) / 2;
        // The first child counted replaces the content's own size, and later ones widen the span.
        // The content's rectangle therefore matters only when no active child has a height.
        top = any ? std::max(top, c.position.y + half) : c.position.y + half;
        bottom = any ? std::min(bottom, c.position.y - half) : c.position.y - half;
        any = true;
    }
    const float viewHeight = object->size.y;
    // The content position at which its top meets the view's top. A view 400 high with content
    // from 500 to -500 gives first = 200 - 500 = -300 and last = -300 + 600 = 300. Content shorter
    // than the view gives last equal to first and cannot scroll.
    const float first = viewHeight / 2 - top;
    return ScrollBounds{first, first + std::max(0.0f, top - bottom - viewHeight)};
}

float LayoutTree::ScrollTo(LayoutHandle view, float position) {
    const std::optional<ScrollBounds> range = ScrollRange(view);
    if (!range) return 0;
    LayoutObject& content = *Get(Get(view)->children_.front());
    const float before = content.position.y;
    content.position.y = std::clamp(position, range->first, range->last);
    // Returns the distance really moved, which is 0 at the end of the range, so a caller can tell
    // when the content has stopped.
    return content.position.y - before;
}

LayoutHandle LayoutTree::ScrollViewOf(LayoutHandle object) const {
    for (const LayoutObject* on = Get(object); on; on = Get(on->parent_)) {
        // Starts with the object itself, so a view is its own scroll view; with nested views the
        // innermost wins.
        if (on->scrollVertical) return on->self_;
    }
    return {};
}

bool LayoutTree::InsideClips(LayoutHandle object, float x, float y) const {
    const LayoutObject* target = Get(object);
    if (!target) return false;
    // Starts at the parent, since an object's clipping limits its children and not itself.
    for (const LayoutObject* up = Get(target->parent_); up; up = Get(up->parent_)) {
        if (up->clipChildren && !WorldRect(up->self_).Contains(x, y)) return false;
    }
    return true;
}

}  // namespace quillor

namespace quillor {

// ---- The screen and anchoring ----

void LayoutTree::SetScreen(Vec2 size, SafeInsets insets) {
    LayoutObject& root = *Get(root_);
    const bool same = root.size.x == size.x && root.size.y == size.y &&
                      insets.left == insets_.left && insets.right == insets_.right &&
                      insets.bottom == insets_.bottom && insets.top == insets_.top;
    // An unchanged screen neither moves objects nor calls listeners.
    if (same) return;
    root.size = size;
    insets_ = insets;
    // Comes before the listeners, so they read positions and sizes that already fit the new
    // screen.
    ApplyAnchoring(root_);
    // By id: a listener may remove itself or another one.
    std::vector<LayoutListenerId> ids;
    for (const auto& listener : screenListeners_) ids.push_back(listener.first);
    for (const LayoutListenerId id : ids) {
        const auto found = std::find_if(screenListeners_.begin(), screenListeners_.end(),
                                        [id](const auto& l) { return l.first == id; });
        if (found == screenListeners_.end()) continue;
        // The copy keeps the function alive if the listener removes itself during the call.
        const ScreenCallback callback = found->second;
        callback();
    }
}

LayoutListenerId LayoutTree::AddScreenListener(ScreenCallback callback) {
    const LayoutListenerId id = nextListenerId_++;
    screenListeners_.emplace_back(id, std::move(callback));
    return id;
}

void LayoutTree::RemoveScreenListener(LayoutListenerId id) {
    std::erase_if(screenListeners_, [id](const auto& l) { return l.first == id; });
}

Vec2 LayoutTree::ScreenSize() const { return Get(root_)->size; }

void LayoutTree::SetAnchoring(LayoutHandle object, const Anchoring& anchoring) {
    LayoutObject* target = Get(object);
    if (!target) return;
    target->anchoring = anchoring;
    // Covers the whole subtree, because anchored children depend on a size that stretching may
    // just have changed. On the root the anchoring is stored but not applied.
    ApplyAnchoring(object);
}

void LayoutTree::ApplyAnchoring(LayoutHandle subtree) {
    // Parents come first in this order, so each object is placed against a parent that already has
    // its final rectangle.
    for (const LayoutHandle handle : Subtree(subtree)) {
        LayoutObject& object = *Get(handle);
        if (object.anchoring.Active() && handle != root_) Place(object);
    }
}

// The frame is the parent's rectangle in its own units, or the part of it inside the screen's
// safe area.
void LayoutTree::Place(LayoutObject& object) {
    const LayoutObject& parent = *Get(object.parent_);
    float left = -parent.size.x / 2;
    float right = parent.size.x / 2;
    float bottom = -parent.size.y / 2;
    float top = parent.size.y / 2;
    const Anchoring& a = object.anchoring;
    if (a.safeArea) {
        const auto [origin, scale] = WorldTransform(parent.self_);
        const Vec2 screen = ScreenSize();
        // Turns the safe area's edges from canvas units into the parent's. A parent scaled to zero
        // has no such conversion, and its whole rectangle is used instead.
        if (scale.x != 0 && scale.y != 0) {
            // Takes the inner of the two edges, so a parent that lies wholly within the safe area
            // keeps its own edges.
            left = std::max(left, (-screen.x / 2 + insets_.left - origin.x) / scale.x);
            right = std::min(right, (screen.x / 2 - insets_.right - origin.x) / scale.x);
            bottom = std::max(bottom, (-screen.y / 2 + insets_.bottom - origin.y) / scale.y);
            top = std::min(top, (screen.y / 2 - insets_.top - origin.y) / scale.y);
        }
    }
    switch (a.x) {
        case AnchorX::None: break;
        case AnchorX::Left: object.position.x = left + a.offset.x; break;
        case AnchorX::Right: object.position.x = right + a.offset.x; break;
        case AnchorX::Stretch:
            // A parent 1000 wide with margins 50 and 150 gives a width of 800 and x = -500 + 50 +
            // 400 = -50. Margins wider than the frame give width 0 rather than a negative one.
            object.size.x = std::max(0.0f, right - left - a.marginLeft - a.marginRight);
            object.position.x = left + a.marginLeft + object.size.x / 2 + a.offset.x;
            break;
    }
    switch (a.y) {
        case AnchorY::None: break;
        case AnchorY::Bottom: object.position.y = bottom + a.offset.y; break;
        case AnchorY::Top: object.position.y = top + a.offset.y; break;
        case AnchorY::Stretch:
            object.size.y = std::max(0.0f, top - bottom - a.marginBottom - a.marginTop);
            object.position.y = bottom + a.marginBottom + object.size.y / 2 + a.offset.y;
            break;
    }
}

namespace {

// FNV-1a over the bytes of plain values and strings.
class Fnv {
public:
    // Hashes the value's bytes as they lie in memory, so it suits numbers and enums; a struct with
    // padding or a pointer would add bytes that say nothing about its content.
    template <typename T>
    void Add(const T& value) {
        Bytes(&value, sizeof value);
    }
    void Add(const std::string& text) {
        // The length goes in first, so that "ab" followed by "c" differs from "a" followed by
        // "bc".
        Add(text.size());
        Bytes(text.data(), text.size());
    }
    std::uint64_t Value() const { return hash_; }

private:
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            // Exclusive-or before multiplying is what makes this FNV-1a; unsigned overflow simply
            // wraps.
            hash_ = (hash_ ^ bytes[i]) * 0x100000001b3ULL;
        }
    }
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace

std::uint64_t LayoutTree::Fingerprint(LayoutHandle cover) const {
    // Boils down what is drawn from the cover onwards to one number, so two calls can be compared
    // to see whether it changed. Objects drawn before the cover are left out, except its ancestors
    // and pop-ups.
    Fnv hash;
    const Vec2 screen = ScreenSize();
    hash.Add(screen.x);
    hash.Add(screen.y);
    hash.Add(insets_.left);
    hash.Add(insets_.right);
    hash.Add(insets_.bottom);
    hash.Add(insets_.top);
    for (const LayoutHandle modal : modals_) hash.Add(modal.index);
    std::vector<LayoutHandle> coverAndAbove;
    for (LayoutHandle up = Get(cover) ? cover : LayoutHandle{}; !up.IsNull(); up = Get(up)->Parent()) {
        coverAndAbove.push_back(up);
    }
    // With a null or dead cover nothing is left out, and the whole visible tree counts.
    bool reached = coverAndAbove.empty();
    // Depth first from the root, hidden subtrees left out (they draw nothing).
    struct Visit {
        LayoutHandle handle;
        bool inPopUp;
    };
    std::vector<Visit> pending{{root_, false}};
    while (!pending.empty()) {
        const Visit visit = pending.back();
        pending.pop_back();
        const LayoutObject* object = Get(visit.handle);
        if (object == nullptr || !object->ActiveSelf()) continue;
        if (visit.handle == cover) reached = true;
        // Passed on to the children, so the whole content of a pop-up counts even where it comes
        // before the cover.
        const bool inPopUp = visit.inPopUp || IsModal(visit.handle);
        const bool counts = reached || inPopUp ||
                            std::find(coverAndAbove.begin(), coverAndAbove.end(), visit.handle) !=
                                coverAndAbove.end();
        const std::vector<LayoutHandle>& children = object->Children();
        // Pushed last-first so they are visited in sibling order, and pushed even when this object
        // does not count, since the cover or a pop-up may lie below it.
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            pending.push_back({*child, inPopUp});
        }
        if (!counts) continue;
        // The slot index goes in without the generation, so an object rebuilt in the same slot
        // with the same fields leaves the number as it was.
        hash.Add(object->Self().index);
        hash.Add(object->Kind());
        hash.Add(object->position.x);
        hash.Add(object->position.y);
        hash.Add(object->size.x);
        hash.Add(object->size.y);
        hash.Add(object->scale.x);
        hash.Add(object->scale.y);
        hash.Add(object->color.r);
        hash.Add(object->color.g);
        hash.Add(object->color.b);
        hash.Add(object->color.a);
        hash.Add(object->text);
        hash.Add(object->fontSize);
        hash.Add(object->picture);
        hash.Add(object->value);
        // Each alignment takes two bits, as its values run from 0 to 2, and each switch takes one.
        // The defaults, Center, Middle and shrinkToFit, give 1 + 4 + 32 = 37.
        const unsigned flags = (static_cast<unsigned>(object->hAlign) << 0) |
                               (static_cast<unsigned>(object->vAlign) << 2) |
                               (unsigned{object->wrap} << 4) | (unsigned{object->shrinkToFit} << 5) |
                               (unsigned{object->bold} << 6) | (unsigned{object->clipChildren} << 7) |
                               (unsigned{object->coverPicture} << 8);
        hash.Add(flags);
        hash.Add(children.size());
    }
    return hash.Value();
}

}  // namespace quillor

/*
 * Creates layout objects in the tree, fills in their fields and files their names for lookup. Each
 * builder method follows the same path: create, set position and size, tint if it carries a frame
 * picture, then pass the handle to Remember. Remember keeps two collections that never hold the
 * same name, one for unique names and one for shared ones, and operator[] reads both. The
 * constructor runs the whole build, so a finished layout is ready for lookups.
 */
#include "ui/framework/GameLayout.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include "ui/framework/ScreenTable.h"

namespace quillor {

namespace {

constexpr float kWidth = LayoutTree::kCanvasWidth;
constexpr float kHeight = LayoutTree::kCanvasHeight;

}  // namespace

GameLayout::GameLayout(LayoutTree& tree, const Theme* theme) : tree_(tree), theme_(theme) {
    // The name registry and the label list are members already initialised when the body starts,
    // so the screen builders can use this object even though its constructor has not returned.
    BuildGameScreens(*this);
}

LayoutHandle GameLayout::operator[](std::string_view name) const {
    const auto found = named_.find(name);
    if (found != named_.end()) return found->second;
    // A shared name has been taken out of named_, so only this second lookup can tell a name used
    // several times from one that was never built.
    if (shared_.contains(name)) {
        throw std::logic_error("several objects are named " + std::string(name) +
                               "; look it up within its subtree");
    }
    throw std::out_of_range("the layout has no object named " + std::string(name));
}

bool GameLayout::Has(std::string_view name) const { return named_.find(name) != named_.end(); }

// ---- Colours and sizes from the theme ----

Color GameLayout::Role(std::string_view colourRole) const {
    return theme_ != nullptr ? theme_->Colour(colourRole) : Color{};
}

float GameLayout::TypeSize(std::string_view typeRole) const {
    return theme_ != nullptr ? theme_->FontSize(typeRole) : 32.0f;
}

void GameLayout::Paint(LayoutHandle object, std::string_view colourRole) {
    if (LayoutObject* target = tree_.Get(object)) target->color = Role(colourRole);
}

void GameLayout::Style(LayoutHandle label, std::string_view typeRole, std::string_view colourRole,
                       HAlign align) {
    LayoutObject* target = tree_.Get(label);
    if (target == nullptr) return;
    target->fontSize = TypeSize(typeRole);
    target->color = Role(colourRole);
    target->hAlign = align;
}

void GameLayout::Anchor(LayoutHandle object, const Anchoring& anchoring) {
    tree_.SetAnchoring(object, anchoring);
}

void GameLayout::Stretch(LayoutHandle object) {
    Anchoring whole;
    whole.x = AnchorX::Stretch;
    whole.y = AnchorY::Stretch;
    Anchor(object, whole);
}

void GameLayout::Pin(LayoutHandle object) {
    // The position must be set before pinning, because the corner is chosen from its signs. An
    // object at (-800, 450) goes to the left and top edges with the offset (-800 + 960, 450 - 540)
    // = (160, -90). A coordinate of exactly 0 counts as right or top.
    const Vec2 at = tree_.Get(object)->position;
    Anchoring corner;
    corner.safeArea = true;
    corner.x = at.x < 0 ? AnchorX::Left : AnchorX::Right;
    corner.y = at.y < 0 ? AnchorY::Bottom : AnchorY::Top;
    corner.offset = {at.x < 0 ? at.x + kWidth / 2 : at.x - kWidth / 2,
                     at.y < 0 ? at.y + kHeight / 2 : at.y - kHeight / 2};
    Anchor(object, corner);
}

// A second object of a name makes the name shared: from then on it is found only within a
// subtree, and the registry refuses to pick one of its objects.
LayoutHandle GameLayout::Remember(LayoutHandle object) {
    const std::string& name = tree_.Get(object)->name;
    // From the third object of a name on, this early return matters: the name is no longer in
    // named_, so emplace would succeed and make it look unique again.
    if (shared_.contains(name)) return object;
    if (!named_.emplace(name, object).second) {
        // The name refers to the string inside the tree's object, not to the map's key, so it is
        // still good for the insert after the erase.
        named_.erase(name);
        shared_.insert(name);
    }
    return object;
}

LayoutHandle GameLayout::Panel(LayoutHandle parent, std::string name, float x, float y, float w,
                               float h) {
    LayoutHandle panel = tree_.Create(parent, LayoutKind::Panel, std::move(name));
    LayoutObject* object = tree_.Get(panel);
    object->position = {x, y};
    object->size = {w, h};
    return Remember(panel);
}

LayoutHandle GameLayout::Label(LayoutHandle parent, std::string name, float x, float y, float w,
                               float h, float fontSize, std::string translationKey) {
    LayoutHandle label = tree_.Create(parent, LayoutKind::Text, std::move(name));
    LayoutObject* object = tree_.Get(label);
    object->position = {x, y};
    object->size = {w, h};
    object->fontSize = fontSize;
    // The text is not set here. The label is only listed with its key, and a label without a key
    // never enters the list.
    if (!translationKey.empty()) translated_.push_back({label, std::move(translationKey)});
    return Remember(label);
}

LayoutHandle GameLayout::Image(LayoutHandle parent, std::string name, float x, float y, float w,
                               float h, std::string picture) {
    LayoutHandle image = tree_.Create(parent, LayoutKind::Image, std::move(name));
    LayoutObject* object = tree_.Get(image);
    object->position = {x, y};
    object->size = {w, h};
    object->picture = std::move(picture);
    // Has to come after the picture is set, since the theme's colour is looked up by the picture's
    // name.
    Tint(image);
    return Remember(image);
}

void GameLayout::Tint(LayoutHandle object) {
    if (theme_ == nullptr) return;
    LayoutObject* target = tree_.Get(object);
    // A picture the theme has no colour for leaves the object's colour as it was.
    if (const std::optional<Color> colour = theme_->TintOf(target->picture)) target->color = *colour;
}

LayoutHandle GameLayout::Button(LayoutHandle parent, std::string name, float x, float y, float w,
                                float h, std::string action, std::string captionKey) {
    // The name is copied here, not moved as in the other builders, because the caption's name is
    // made from it below.
    LayoutHandle button = tree_.Create(parent, LayoutKind::Button, name);
    LayoutObject* object = tree_.Get(button);
    object->position = {x, y};
    object->size = {w, h};
    object->picture = "button";
    object->action = std::move(action);
    Tint(button);
    Remember(button);
    // The caption is a child with the button's own size, so a button "Play" gets a label
    // "PlayCaption". Buttons that share a name therefore share their caption's name too.
    if (!captionKey.empty()) Label(button, name + "Caption", 0, 0, w, h, 32, std::move(captionKey));
    return button;
}

LayoutHandle GameLayout::Input(LayoutHandle parent, std::string name, float x, float y, float w,
                               float h, float fontSize, std::string action, int maxLength,
                               bool digitsOnly) {
    LayoutHandle input = tree_.Create(parent, LayoutKind::Input, std::move(name));
    LayoutObject* object = tree_.Get(input);
    object->position = {x, y};
    object->size = {w, h};
    object->fontSize = fontSize;
    object->picture = "input";
    object->action = std::move(action);
    object->maxLength = maxLength;
    object->digitsOnly = digitsOnly;
    object->hAlign = HAlign::Left;
    Tint(input);
    return Remember(input);
}

LayoutHandle GameLayout::Slider(LayoutHandle parent, std::string name, float x, float y, float w,
                                float h) {
    LayoutHandle slider = tree_.Create(parent, LayoutKind::Slider, std::move(name));
    LayoutObject* object = tree_.Get(slider);
    object->position = {x, y};
    object->size = {w, h};
    // The slider starts at 1. It is given no action here, and ActionRouter::MoveSlider refuses a
    // slider whose action is empty, so the caller has to set one.
    object->value = 1;
    return Remember(slider);
}

}  // namespace quillor

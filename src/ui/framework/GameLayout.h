#pragma once
// The builder the screens make their layout objects with, and the registry of their names.
// Building (Panel, Label, Image, Button, Slider, Input) creates an object in the tree and
// registers its name; the theme's roles colour and size it (Paint, Style); anchoring holds it
// to the screen's edges (Anchor, Stretch, Pin). A name given to one object is found through
// operator[] (tests, the tour and the actions that name an object look objects up so); objects
// built from one pattern (rows, tiles, markers) share their names and are looked up within
// their subtree, never through the registry. Each screen keeps typed handles to its own objects:
// its builder hands them over with Keep, and the screen takes them with Kept.
//
// Constructing the layout builds the whole game's layout: the screens of the screen table, the
// menu frame and the pop-ups (BuildGameScreens).
//
// Coordinates: 1920 x 1080 canvas, origin at the centre, y up. Screen panels cover the canvas;
// pop-ups are open at scale 1 and closed at scale 0.

#include <any>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/LayoutTree.h"
#include "ui/parts/Theme.h"

namespace quillor {

class GameLayout {
public:
    // A label whose text comes from the translation table, refreshed whenever it is shown.
    struct TranslatedLabel {
        LayoutHandle label;
        std::string key;
    };

    // With a theme, objects built with a frame picture (a button, a pop-up, a row) take the
    // colour the theme gives it; without one they stay white.
    explicit GameLayout(LayoutTree& tree, const Theme* theme = nullptr);
    const Theme* GetTheme() const { return theme_; }

    LayoutTree& Tree() { return tree_; }

    // The named objects. Throws std::out_of_range for a name the layout does not have, and
    // std::logic_error for a name several objects share: both are programming errors, never a
    // player's. Has is true for a name that operator[] finds.
    LayoutHandle operator[](std::string_view name) const;
    bool Has(std::string_view name) const;

    // The typed handles a screen's builder keeps for the screen: one set per type, taken by the
    // screen when it is created. Kept throws std::logic_error for a set no builder kept.
    template <class Parts>
    void Keep(Parts parts) {
        kept_[std::type_index(typeid(Parts))] = std::move(parts);
    }
    template <class Parts>
    const Parts& Kept() const {
        const auto found = kept_.find(std::type_index(typeid(Parts)));
        if (found == kept_.end()) throw std::logic_error("no builder kept these parts");
        return std::any_cast<const Parts&>(found->second);
    }

    // Labels bound to texts of the translation table, by the table's keys.
    const std::vector<TranslatedLabel>& TranslatedLabels() const { return translated_; }

    // Building objects, named and found through operator[].
    LayoutHandle Panel(LayoutHandle parent, std::string name, float x, float y, float w, float h);
    LayoutHandle Label(LayoutHandle parent, std::string name, float x, float y, float w, float h,
                       float fontSize, std::string translationKey = {});
    LayoutHandle Image(LayoutHandle parent, std::string name, float x, float y, float w, float h,
                       std::string picture = {});
    LayoutHandle Button(LayoutHandle parent, std::string name, float x, float y, float w, float h,
                        std::string action, std::string captionKey = {});
    LayoutHandle Slider(LayoutHandle parent, std::string name, float x, float y, float w, float h);
    // The theme, by role (white and size 32 without a theme). Paint colours an object with a
    // palette role; Style gives a label a type size, a colour and its alignment in its box.
    Color Role(std::string_view colourRole) const;
    float TypeSize(std::string_view typeRole) const;
    void Paint(LayoutHandle object, std::string_view colourRole);
    void Style(LayoutHandle label, std::string_view typeRole, std::string_view colourRole = "text",
               HAlign align = HAlign::Center);

    // Holding on to the parent's edges (see Anchoring); Stretch fills the parent whole.
    void Anchor(LayoutHandle object, const Anchoring& anchoring);
    void Stretch(LayoutHandle object);
    // An object that keeps its distance to a corner of the screen's safe area: x from the left
    // edge (positive) or the right one (negative), y from the bottom (positive) or the top
    // (negative), as the object's centre stands on the 1920 x 1080 canvas.
    void Pin(LayoutHandle object);

    // A text-entry field that sends `action` with its text when the editing ends.
    LayoutHandle Input(LayoutHandle parent, std::string name, float x, float y, float w, float h,
                       float fontSize, std::string action, int maxLength, bool digitsOnly);

private:
    LayoutHandle Remember(LayoutHandle object);

    // The theme's colour for a frame picture, onto the object.
    void Tint(LayoutHandle object);

    LayoutTree& tree_;
    const Theme* theme_;
    // The registered names, and the names registered more than once (shared by the objects of
    // one pattern, so found only within a subtree).
    std::map<std::string, LayoutHandle, std::less<>> named_;
    std::set<std::string, std::less<>> shared_;
    std::unordered_map<std::type_index, std::any> kept_;
    std::vector<TranslatedLabel> translated_;
};

}  // namespace quillor

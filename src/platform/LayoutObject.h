#pragma once
// One object of the interface layout: a plain panel, a text label, an image, a slider, a
// button or a text-entry field. The game's screens are a tree of these, owned by a LayoutTree; game code changes
// their public fields, tests read them, and a front end draws them.
//
// Every kind carries every field; a field means something only for the kinds named beside it,
// which keeps template copies and screen code free of casts.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillor {

// A reference to an object of a LayoutTree: a slot index and the generation of the object
// that held the slot when the handle was made. Destroying an object raises its slot's
// generation, so every old handle to it stops resolving. The default handle refers to nothing.
struct LayoutHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    friend bool operator==(const LayoutHandle&, const LayoutHandle&) = default;
};

enum class LayoutKind : std::uint8_t { Panel, Text, Image, Slider, Button, Input };

// Where a label's text sits in its box, across and down.
enum class HAlign : std::uint8_t { Left, Center, Right };
enum class VAlign : std::uint8_t { Top, Middle, Bottom };

struct Vec2 {
    float x = 0;
    float y = 0;
};

// Scale in x, y and z; z is kept because screen animations scale all three, though only x and
// y change what is drawn and touched.
struct Scale3 {
    float x = 1;
    float y = 1;
    float z = 1;
};

// Colour components from 0 to 1; alpha is the opacity.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
};

// An axis-aligned rectangle on the canvas, by its centre and its full width and height.
struct LayoutRect {
    Vec2 centre;
    Vec2 size;

    // Left and bottom edges belong to the rectangle, right and top ones do not, so two
    // rectangles that touch share no point and an empty rectangle contains nothing.
    bool Contains(float x, float y) const;
};

// How an object holds on to its parent's rectangle across and down, so that on a screen wider
// or taller than 16:9 it follows an edge (or both) instead of the centre. None keeps the
// position as it is; an edge puts the object's centre `offset` away from that edge's middle
// (towards the inside with a positive offset for Left and Bottom, a negative one for Right and
// Top); Stretch gives it the parent's width (height) less the two margins.
enum class AnchorX : std::uint8_t { None, Left, Right, Stretch };
enum class AnchorY : std::uint8_t { None, Bottom, Top, Stretch };

struct Anchoring {
    AnchorX x = AnchorX::None;
    AnchorY y = AnchorY::None;
    Vec2 offset;
    // Stretch: the gaps to the parent's edges.
    float marginLeft = 0;
    float marginRight = 0;
    float marginBottom = 0;
    float marginTop = 0;
    // Hold on to the part of the screen a phone shows whole (inside its notch and rounded
    // corners) rather than to the parent's whole rectangle.
    bool safeArea = false;

    bool Active() const { return x != AnchorX::None || y != AnchorY::None; }
};

class LayoutTree;

class LayoutObject {
public:
    // Placement, relative to the centre of the parent, y up, in canvas units.
    std::string name;
    Vec2 position;
    Vec2 size;
    Scale3 scale;

    // What is drawn. colour: every kind (a picture is tinted by it); text and fontSize: text
    // and input; picture (a key of the world data's pictures): any kind — an object without a
    // picture draws nothing of its own but its text; value (0 to 1): slider; action (the name
    // sent to the tree's action handler): button when tapped, slider when moved (with the
    // value), input when its text changes (with the text).
    Color color;
    std::string text;
    float fontSize = 32;
    std::string picture;
    float value = 0;
    std::string action;

    // How text fits its box (text and input). The text is aligned in the box; with wrap it
    // breaks into lines at the box's width; with shrinkToFit the drawn size is lowered until
    // the text fits the box, fontSize being the largest it is drawn at. Bold takes the heavy
    // face of the font.
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    bool wrap = false;
    bool shrinkToFit = true;
    bool bold = false;

    // Children are drawn and touched only inside this object's rectangle.
    bool clipChildren = false;
    // A scroll view: a clipping object whose first child, the content, is dragged, flung and
    // wheeled up and down within its rectangle (see LayoutTree::ScrollRange).
    bool scrollVertical = false;

    // Text entry (input): at most maxLength characters (0: no limit); digitsOnly refuses
    // everything but 0-9.
    int maxLength = 0;
    bool digitsOnly = false;

    // A picture that covers its rectangle keeps its proportions and is cut at the rectangle's
    // edges (a background on a screen of another shape), where one that does not is stretched.
    bool coverPicture = false;

    // Drawn for looks only (an ornament, a watermark): nothing a player must read or find, so
    // the layout check's readability rules (size, contrast, safe area) leave it and its
    // children alone.
    bool decorative = false;

    // How the object follows its parent's edges; set with LayoutTree::SetAnchoring, which
    // places it at once.
    Anchoring anchoring;

    // Whether the object takes touches and hides everything under it from them. Images,
    // buttons, sliders and inputs do when created; labels and plain panels let touches through.
    bool receivesTouches = false;

    // The structure is read here and changed only through the tree, which keeps parent,
    // children and the shown state consistent and tells the listeners.
    LayoutKind Kind() const { return kind_; }
    LayoutHandle Self() const { return self_; }
    LayoutHandle Parent() const { return parent_; }
    const std::vector<LayoutHandle>& Children() const { return children_; }
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }

private:
    friend class LayoutTree;

    struct ActiveListener {
        std::uint64_t id;
        std::shared_ptr<std::function<void(LayoutHandle, bool)>> callback;
    };
    struct TapListener {
        std::uint64_t id;
        std::shared_ptr<std::function<void(LayoutHandle)>> callback;
    };

    LayoutObject(LayoutKind kind, std::string objectName);
    // Copies the drawn fields, name, kind and active flag of a template; structure and
    // listeners stay empty for the tree to fill.
    static std::unique_ptr<LayoutObject> CopyOf(const LayoutObject& source);

    LayoutKind kind_;
    LayoutHandle self_;
    LayoutHandle parent_;
    std::vector<LayoutHandle> children_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    // The state the listeners were last told about; differs from activeInHierarchy_ only while
    // a change is being announced.
    bool announcedActive_ = true;
    // Counts announcements, so that an announcement interrupted by a newer one stops.
    std::uint32_t announcements_ = 0;
    std::vector<ActiveListener> activeListeners_;
    std::vector<TapListener> tapListeners_;
};

}  // namespace quillor

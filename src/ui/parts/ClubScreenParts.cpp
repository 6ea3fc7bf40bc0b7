/*
 * Builds the labels, buttons, rows and bars of the screens as objects in the layout's tree and
 * hands back a handle to each. The composite builders create the parent first, hang captions or
 * pictures on it by handle, and paint last. Most texts with a translation key pass through
 * TextLabel, which makes a Cell and binds it to the translator, while plain Cells are left for the
 * screen to write. Nothing is remembered here between calls: all state lives in the tree, so the
 * functions that change a look later need the handles again, or find the captions by their name
 * suffix.
 */
#include "ui/parts/ClubScreenParts.h"

#include <algorithm>
#include <utility>

#include "ui/framework/GameLayout.h"
#include "ui/text/LabelTranslator.h"

namespace quillor {

namespace {

// The room a caption leaves to its button's edges.
constexpr float kCaptionInset = 16;
// A column header's box: tall enough for its caption's line, so that it never shrinks below the
// smallest size a player reads.
constexpr float kHeaderBoxHeight = 40;

}  // namespace

LayoutHandle ScreenTitle(GameLayout& layout, LabelTranslator& labels, LayoutHandle panel,
                         const std::string& name, const std::string& key) {
    const LayoutHandle title = TextLabel(layout, labels, panel, name, grid::kCentreX,
                                         grid::kTitleY, 1000, 72, key, "title");
    layout.Tree().Get(title)->bold = true;  // every screen's title is bold
    return title;
}

LayoutHandle TableRow(GameLayout& layout, LayoutHandle parent, const std::string& name,
                      float x, float y, float w, float h, int index) {
    const LayoutHandle row = layout.Image(parent, name, x, y, w, h, "row");
    PaintRow(layout, row, index);
    return row;
}

// The parity of the index picks the ground, so rows 0, 2 and 4 are raised and 1, 3 and 5 take the
// alternate colour. The picture is set here too, because an object such as a button does not come
// with the row picture that TableRow gives its image.
void PaintRow(GameLayout& layout, LayoutHandle object, int index) {
    layout.Tree().Get(object)->picture = "row";
    layout.Paint(object, index % 2 == 0 ? "raised" : "rowAlt");
}

LayoutHandle TextLabel(GameLayout& layout, LabelTranslator& labels, LayoutHandle parent,
                       const std::string& name, float x, float y, float w, float h,
                       const std::string& key, std::string_view type, std::string_view colour,
                       HAlign align) {
    const LayoutHandle label = Cell(layout, parent, name, x, y, w, h, type, colour, align);
    labels.Bind(label, key);
    return label;
}

LayoutHandle Heading(GameLayout& layout, LabelTranslator& labels, LayoutHandle parent,
                     const std::string& name, float x, float y, float w, float h,
                     const std::string& key) {
    // A box lower than the standard heading height is raised to it, while a taller one keeps its
    // own height.
    const float height = std::max(h, kCardHeadingHeight);
    const LayoutHandle label = TextLabel(layout, labels, parent, name, x, y, w, height, key,
                                         kCardHeadingType, "text", HAlign::Left);
    layout.Tree().Get(label)->bold = true;
    return label;
}

LayoutHandle ColumnHeader(GameLayout& layout, LabelTranslator& labels, LayoutHandle parent,
                          const std::string& name, float x, float y, float w, float h,
                          const std::string& key, HAlign align) {
    // A caller asking for a height of 28 gets 40, and one asking for 56 keeps 56.
    return TextLabel(layout, labels, parent, name, x, y, w, std::max(h, kHeaderBoxHeight), key,
                     "caption", "muted", align);
}

LayoutHandle Cell(GameLayout& layout, LayoutHandle parent, const std::string& name, float x,
                  float y, float w, float h, std::string_view type, std::string_view colour,
                  HAlign align) {
    // The type role is used twice: its size is needed to create the label, and Style then applies
    // the same role together with colour and alignment.
    const LayoutHandle label = layout.Label(parent, name, x, y, w, h, layout.TypeSize(type));
    layout.Style(label, type, colour, align);
    return label;
}

LayoutHandle ActionButton(GameLayout& layout, LabelTranslator& labels, LayoutHandle parent,
                          const std::string& name, float x, float y, float w, float h,
                          const std::string& action, const std::string& key, bool primary) {
    const LayoutHandle button = layout.Button(parent, name, x, y, w, h, action);
    // The caption is centred on the button, so the inset is shared by both sides: a button 300
    // wide gets a caption 284 wide, with 8 units free at each end. The button must therefore be
    // wider than the inset.
    const LayoutHandle caption = TextLabel(layout, labels, button, name + "Caption", 0, 0,
                                            w - kCaptionInset, h, key, "label");
    // This has to follow TextLabel, which has just styled the caption with its default colour; for
    // a primary button the type is replaced as well.
    PaintButton(layout, button, caption, primary);
    return button;
}

LayoutHandle TextButton(GameLayout& layout, LayoutHandle parent, const std::string& name,
                        float x, float y, float w, float h, const std::string& action) {
    const LayoutHandle button = layout.Button(parent, name, x, y, w, h, action);
    const LayoutHandle caption =
        Cell(layout, button, name + "Text", 0, 0, w - kCaptionInset, h, "label");
    PaintButton(layout, button, caption, false);
    return button;
}

// The caption's colour is chosen together with the ground so that the two stay readable on each
// other. A secondary caption keeps the type it was built with.
void PaintButton(GameLayout& layout, LayoutHandle button, LayoutHandle caption, bool primary) {
    layout.Paint(button, primary ? "primary" : "raised");
    layout.Paint(caption, primary ? "primaryText" : "text");
    // White on the primary colour reads only large and bold.
    if (primary) {
        layout.Style(caption, "body", "primaryText");
        layout.Tree().Get(caption)->bold = true;
    }
}

// Only colours change here; the button's action is left alone, which is what keeps a disabled
// button tappable. Pass the role the button was painted with as restRole, since it also decides
// the caption colour on enabling: "primary" brings back "primaryText", any other role "text".
void LookEnabled(GameLayout& layout, LayoutHandle button, LayoutHandle caption, bool enabled,
                 std::string_view restRole) {
    // A disabled caption is muted, not faint: its one line of reason is still read.
    layout.Paint(button, enabled ? restRole : "surface");
    layout.Paint(caption, enabled ? (restRole == "primary" ? "primaryText" : "text") : "muted");
}

LayoutHandle PriceButton(GameLayout& layout, LabelTranslator& labels, LayoutHandle parent,
                         const std::string& name, float x, float y, float w, float h,
                         const std::string& action, const std::string& key) {
    const LayoutHandle button = layout.Button(parent, name, x, y, w, h, action);
    // Two lines of the caption size, each in a box its line fits without shrinking.
    const float line = layout.TypeSize("caption") + 12;
    // Child positions count from the button's centre with y upwards, so the two boxes meet at the
    // middle. With a caption size of 28, a line is 40 high, the caption sits at 20 and the price
    // at -20, and the button needs a height of at least 80 to hold both.
    const LayoutHandle caption = TextLabel(layout, labels, button, name + "Caption", 0, line / 2,
                                           w - kCaptionInset, line, key, "caption");
    layout.Tree().Get(caption)->bold = true;
    Cell(layout, button, name + "Price", 0, -line / 2, w - kCaptionInset, line, "caption");
    // Both labels must exist by now, because the call finds them by name in order to colour them.
    LookPriceEnabled(layout, button, true);
    return button;
}

void LookPriceEnabled(GameLayout& layout, LayoutHandle button, bool enabled) {
    LayoutTree& tree = layout.Tree();
    // The labels are looked up from the button's own name plus a suffix, so callers need to keep
    // only the button's handle. The suffixes must match those PriceButton uses; a label that is
    // not found is skipped.
    const std::string name = tree.Get(button)->name;
    layout.Paint(button, enabled ? "raisedHigh" : "surface");
    for (const char* part : {"Caption", "Price"}) {
        const LayoutHandle label = tree.Find(button, name + part);
        if (!label.IsNull()) layout.Paint(label, enabled ? "text" : "muted");
    }
}

LayoutHandle ArrowButton(GameLayout& layout, LayoutHandle parent, const std::string& name,
                         float x, float y, const std::string& action, bool forward) {
    const LayoutHandle button =
        layout.Button(parent, name, x, y, grid::kTouch, grid::kTouch, action);
    layout.Paint(button, "raisedHigh");
    // The arrow is smaller than the button and centred on it, so the whole touch square reacts and
    // not just the picture.
    const LayoutHandle arrow = layout.Image(button, name + "Arrow", 0, 0, 48, 48,
                                            forward ? "club_arrow_right" : "club_arrow_left");
    layout.Paint(arrow, "text");
    return button;
}

LayoutHandle ValueBar(GameLayout& layout, LayoutHandle parent, const std::string& frame,
                      const std::string& fill, float x, float y, float length, float thickness,
                      bool vertical, const std::string& picture) {
    // Length always runs along the bar, so it becomes the height of a vertical bar and the width
    // of a horizontal one.
    const float w = vertical ? thickness : length;
    const float h = vertical ? length : thickness;
    const LayoutHandle holder = layout.Panel(parent, frame, x, y, w, h);
    // The fill is as large as the frame and slides in from outside it; without clipping, the part
    // beyond the frame would show.
    layout.Tree().Get(holder)->clipChildren = true;
    const LayoutHandle track = layout.Image(holder, frame + "Track", 0, 0, w, h, picture);
    layout.Paint(track, "line");
    // The fill starts empty, one full length to the left or below. A value share s belongs at
    // length * (s - 1): for a length of 200 and a quarter full that is -150, where the fill spans
    // -250 to -50 and the frame, spanning -100 to 100, shows 50 units of it.
    const LayoutHandle bar = vertical ? layout.Image(holder, fill, 0, -length, w, h, picture)
                                      : layout.Image(holder, fill, -length, 0, w, h, picture);
    layout.Paint(bar, "primary");
    return bar;
}

void SetText(GameLayout& layout, const std::string& name, std::string text) {
    // The handle found by name is used directly, so the label must have been built before this
    // call.
    layout.Tree().Get(layout[name])->text = std::move(text);
}

LayoutHandle CaptionedButton(GameLayout& layout, LabelTranslator& labels, LayoutHandle parent,
                             const std::string& name, float x, float y, float w, float h,
                             const std::string& action, const std::string& key) {
    LayoutHandle button = layout.Button(parent, name, x, y, w, h, action);
    // Unlike ActionButton, this caption covers the full button without an inset, has a fixed size
    // of 32 and gets no theme role here.
    labels.Bind(layout.Label(button, name + "Caption", 0, 0, w, h, 32), key);
    return button;
}

}  // namespace quillor

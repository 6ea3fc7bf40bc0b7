#pragma once
// Pieces the club's and the competitions' screens build under their panels, on the kit of
// ScreenKit.h (the grid, cards, decorations): the screen title, table rows, column headers,
// value cells and the buttons. Fixed texts come from the translation table, bound through the label
// translator since these objects are built after the layout.

#include <string>
#include <string_view>

#include "platform/LayoutTree.h"
#include "ui/parts/ScreenKit.h"

namespace quillor {

class GameLayout;
class LabelTranslator;

// The screen's title, centred over the content area on the title line.
LayoutHandle ScreenTitle(GameLayout& layout, LabelTranslator& labels, LayoutHandle panel,
                         const std::string& name, const std::string& key);

// A table row's ground, the even rows raised and the odd ones a shade darker, so that the eye
// follows a row across.
LayoutHandle TableRow(GameLayout& layout, LayoutHandle parent, const std::string& name,
                      float x, float y, float w, float h, int index);
// Gives an object (a row button, say) the ground of table row `index`.
void PaintRow(GameLayout& layout, LayoutHandle object, int index);

// A label showing text `key` of the table, styled with a type and a colour role.
LayoutHandle TextLabel(GameLayout& layout, LabelTranslator& labels, LayoutHandle parent,
                       const std::string& name, float x, float y, float w, float h,
                       const std::string& key, std::string_view type = "body",
                       std::string_view colour = "text", HAlign align = HAlign::Center);
// A card's heading, left-aligned at its box.
LayoutHandle Heading(GameLayout& layout, LabelTranslator& labels, LayoutHandle parent,
                     const std::string& name, float x, float y, float w, float h,
                     const std::string& key);
// A column header: small and muted, aligned as the column's values are.
LayoutHandle ColumnHeader(GameLayout& layout, LabelTranslator& labels, LayoutHandle parent,
                          const std::string& name, float x, float y, float w, float h,
                          const std::string& key, HAlign align);
// A label whose text the screen writes.
LayoutHandle Cell(GameLayout& layout, LayoutHandle parent, const std::string& name, float x,
                  float y, float w, float h, std::string_view type = "body",
                  std::string_view colour = "text", HAlign align = HAlign::Center);

// A button with a caption label named name + "Caption" showing text `key` of the table; a
// primary button carries the screen's main action in the primary colour.
LayoutHandle ActionButton(GameLayout& layout, LabelTranslator& labels, LayoutHandle parent,
                          const std::string& name, float x, float y, float w, float h,
                          const std::string& action, const std::string& key,
                          bool primary = false);
// A button whose caption (name + "Text") the screen writes.
LayoutHandle TextButton(GameLayout& layout, LayoutHandle parent, const std::string& name,
                        float x, float y, float w, float h, const std::string& action);
// Gives a button the primary or the secondary colours, its caption `caption` with it.
void PaintButton(GameLayout& layout, LayoutHandle button, LayoutHandle caption, bool primary);
// A button that stays tappable (its tap says why it cannot act) but looks disabled, or its
// look at rest (`restRole`) again.
void LookEnabled(GameLayout& layout, LayoutHandle button, LayoutHandle caption, bool enabled,
                 std::string_view restRole = "raised");
// A button that spends or earns money: its caption (name + "Caption", text `key` of the table,
// bold) over the amount (name + "Price", which the screen writes), on a raised row's ground.
LayoutHandle PriceButton(GameLayout& layout, LabelTranslator& labels, LayoutHandle parent,
                         const std::string& name, float x, float y, float w, float h,
                         const std::string& action, const std::string& key);
// A price button's look: enabled, or disabled (its tap still says why it cannot act).
void LookPriceEnabled(GameLayout& layout, LayoutHandle button, bool enabled);

// A square button of a finger's size with a left or right arrow on it.
LayoutHandle ArrowButton(GameLayout& layout, LayoutHandle parent, const std::string& name,
                         float x, float y, const std::string& action, bool forward);

// A horizontal or vertical bar: a clipping frame of `length` units with a track, and inside it
// the fill (`fill`) that the screen moves along the bar so that the frame shows as much of it
// as the value fills. The fill sits at -length (empty) to 0 (full) along the bar.
LayoutHandle ValueBar(GameLayout& layout, LayoutHandle parent, const std::string& frame,
                      const std::string& fill, float x, float y, float length, float thickness,
                      bool vertical, const std::string& picture = "bar");

// Sets a label's text, or an image's picture; a name the layout lacks is a programming error.
void SetText(GameLayout& layout, const std::string& name, std::string text);

// The plain button other screens build with: a caption label named name + "Caption" filling
// it shows text `key` of the table.
LayoutHandle CaptionedButton(GameLayout& layout, LabelTranslator& labels, LayoutHandle parent,
                             const std::string& name, float x, float y, float w, float h,
                             const std::string& action, const std::string& key);

}  // namespace quillor

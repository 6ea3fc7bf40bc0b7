#pragma once
// Pieces the club's screens build under their panels, so that the squad, the market, training,
// the academy, merchandise, the league and the sponsors read as one design: the content grid
// right of the menu rail, the screen title, cards, table rows, column headers, value cells and
// the buttons. Fixed texts come from the translation table, bound through the label
// translator since these objects are built after the layout.

#include <string>
#include <string_view>

#include "platform/LayoutTree.h"

namespace quillor {

class GameLayout;
class LabelTranslator;

// The content area of a framed screen, right of the menu rail: twelve columns of 120 units
// with 16-unit gutters, the title line at the top.
namespace clubgrid {

inline constexpr float kLeft = -680;
inline constexpr float kRight = 936;
inline constexpr float kTop = 516;
inline constexpr float kBottom = -516;
inline constexpr float kCentreX = (kLeft + kRight) / 2;
inline constexpr float kColumn = 120;
inline constexpr float kGutter = 16;
inline constexpr float kTitleY = 460;
// The top edge of the content under the title.
inline constexpr float kBodyTop = 412;
// A card's inner margin, and the smallest size of anything a finger must hit.
inline constexpr float kPadding = 16;
inline constexpr float kTouch = 88;

// `count` columns starting at column `first` (0 to 11): their width, left edge and centre.
constexpr float SpanWidth(int count) { return kColumn * count + kGutter * (count - 1); }
constexpr float SpanLeft(int first) { return kLeft + (kColumn + kGutter) * first; }
constexpr float SpanCentre(int first, int count) { return SpanLeft(first) + SpanWidth(count) / 2; }

}  // namespace clubgrid

// The screen's title, centred over the content area on the title line.
LayoutHandle ScreenTitle(GameLayout& layout, LabelTranslator& labels, LayoutHandle panel,
                         const std::string& name, const std::string& key);

// A card: the surface that groups a part of a screen.
LayoutHandle Card(GameLayout& layout, LayoutHandle parent, const std::string& name, float x,
                  float y, float w, float h);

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

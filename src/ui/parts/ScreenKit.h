#pragma once
// The shared parts every screen builds with, so that the screens read as one design: the grid
// of the content area and the menu rail, rectangles by their edges, decorations, styled labels,
// the screen title, cards with their headings and the looks of buttons. Parts whose fixed texts
// are bound through the label translator (the club and competition screens' labels, rows and
// buttons) build on these in ClubScreenParts.
//
// Coordinates: 1920 x 1080 canvas, origin at the centre, y up.

#include <string>
#include <string_view>

#include "platform/LayoutTree.h"

namespace quillor {

class GameLayout;

// The content area of a framed screen on the 16:9 canvas, right of the menu rail: twelve
// columns of 120 units with 16-unit gutters, the title line at the top.
namespace grid {

inline constexpr float kCanvasWidth = LayoutTree::kCanvasWidth;
inline constexpr float kCanvasHeight = LayoutTree::kCanvasHeight;

inline constexpr float kLeft = -680;
inline constexpr float kRight = 936;
inline constexpr float kTop = 516;
inline constexpr float kBottom = -516;
inline constexpr float kCentreX = (kLeft + kRight) / 2;
inline constexpr float kWidth = kRight - kLeft;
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
// The left and right edges of one column.
constexpr float ColumnLeft(int column) { return kLeft + (kColumn + kGutter) * static_cast<float>(column); }
constexpr float ColumnRight(int column) { return ColumnLeft(column) + kColumn; }

// The menu rail: from the screen's left edge to x = -704 on the 16:9 canvas, with one item per
// screen it reaches, the top one at y = 470.
inline constexpr float kRailRight = -704;
inline constexpr float kRailWidth = kRailRight + kCanvasWidth / 2;
inline constexpr float kRailItemWidth = 240;
inline constexpr float kRailItemHeight = 88;
inline constexpr float kRailItemPitch = 94;
// The items' centre from the rail's, a little right of it, clear of the selection marker.
inline constexpr float kRailItemX = 4;
inline constexpr float kRailTopItemY = 470;
// How far the rail's ground reaches past the left edge of the safe area, under a phone's
// camera notch (the menu frame clips it at the screen's edge).
inline constexpr float kRailOverhang = 160;

constexpr float RailItemY(int index) { return kRailTopItemY - kRailItemPitch * static_cast<float>(index); }

}  // namespace grid

// A rectangle by its edges on the 16:9 canvas.
struct Box {
    float left;
    float right;
    float bottom;
    float top;

    float X() const { return (left + right) / 2; }
    float Y() const { return (bottom + top) / 2; }
    float W() const { return right - left; }
    float H() const { return top - bottom; }
    Box Grown(float by) const { return {left - by, right + by, bottom - by, top + by}; }
};

// A picture that only decorates: touches pass through it to what lies beneath.
LayoutHandle Decoration(GameLayout& g, LayoutHandle parent, std::string name, float x, float y,
                        float w, float h, std::string picture, std::string_view colourRole);

// A label with a type size, a colour and an alignment from the theme; `key` binds it to a text
// of the translation table.
LayoutHandle StyledLabel(GameLayout& g, LayoutHandle parent, std::string name, float x, float y,
                         float w, float h, std::string_view typeRole, std::string_view colourRole,
                         HAlign align, std::string key = {});

// A screen's title, centred over the content area on the title line, bold.
LayoutHandle Title(GameLayout& g, LayoutHandle parent, std::string name, std::string key,
                   float width = 900);

// A card of a screen or a row of a list. Its children are placed from its centre. The cards of
// the main menu, the team choice and the tutorial only show (touches go through to what lies
// beneath) and keep the colour of their picture; the club screens' cards take touches and the
// surface colour.
struct CardLook {
    std::string_view picture = "card";
    bool takesTouches = false;
    std::string_view colourRole = {};  // none: the picture's own tint
};
inline constexpr CardLook kSurfaceCard{"card", true, "surface"};
LayoutHandle Card(GameLayout& g, LayoutHandle parent, std::string name, const Box& box,
                  const CardLook& look = {});
LayoutHandle Card(GameLayout& g, LayoutHandle parent, std::string name, float x, float y,
                  float w, float h, const CardLook& look = {});

// The one size of a card's heading on every screen (a type role of the theme, bold), and the
// height of its line. Headings built with Heading (ClubScreenParts) take it; a screen does not
// restyle them.
inline constexpr std::string_view kCardHeadingType = "body";
inline constexpr float kCardHeadingHeight = 52;

// A card's heading on its top left: an icon and a caption, 24 units in from the edges.
void CardHeader(GameLayout& g, LayoutHandle card, const std::string& name, std::string icon,
                std::string key);

// A button's colour and its own caption (GameLayout::Button names it name + "Caption"), styled
// and placed in the button; with an icon, the icon sits at the caption's left (or alone in the
// middle of a button without a caption). A primary button's caption is bold, in the colour
// meant for text on the primary colour.
void ButtonLook(GameLayout& g, LayoutHandle button, std::string_view colourRole,
                std::string_view typeRole, std::string icon = {}, float iconSize = 44);

// A map's name as shown ("Mirage") and as its pictures are keyed ("mirage").
std::string MapTitle(int map);
std::string MapKey(int map);

}  // namespace quillor

#pragma once
// The game's visual design as data (data/theme.json): the palette by role ("surface",
// "primary", "positive", …), the type scale, spacing steps, the corner radius, how a button
// looks pressed, and which pictures are drawn as nine-slice frames. Screen code names roles,
// never raw colours; the colours the game's rules compute (the rating scale, the pickers, the
// fades) are the only others on screen.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/LayoutObject.h"

namespace quillor {

struct Theme {
    std::map<std::string, Color, std::less<>> palette;
    std::map<std::string, float, std::less<>> typeScale;
    std::vector<float> spacing;
    float radius = 16;
    // The role of a button at rest and disabled, and the share of its colour kept while held.
    std::string buttonNormal = "raised";
    std::string buttonDisabled = "surface";
    float pressedShade = 0.75f;
    // Pictures drawn as frames: the corners (this many picture units in from each edge) keep
    // their size and the middle stretches, so one picture serves every size.
    std::map<std::string, float, std::less<>> nineSlice;
    // The colour role an object takes with a picture of the interface's frames (the frames are
    // drawn white and take their colour from the theme).
    std::map<std::string, std::string, std::less<>> tint;

    // Lookups by role; a role the theme lacks is a programming error: std::out_of_range.
    Color Colour(std::string_view role) const;
    float FontSize(std::string_view role) const;
    // The inset of a nine-slice picture, or nothing for a picture drawn whole.
    std::optional<float> NineSliceInset(std::string_view picture) const;
    // The colour of a frame picture, or nothing for a picture drawn in its own colours.
    std::optional<Color> TintOf(std::string_view picture) const;
};

}  // namespace quillor

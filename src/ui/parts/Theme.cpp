/*
 * Looks up the theme's maps by name: a missing colour or type-size role throws, while a picture
 * without an entry yields nothing.
 */
#include "ui/parts/Theme.h"

#include <stdexcept>

namespace quillor {

namespace {

template <class Map>
const typename Map::mapped_type& Lookup(const Map& map, std::string_view key, const char* what) {
    // The maps order keys with std::less<>, so find takes the string_view without building a
    // std::string.
    const auto found = map.find(key);
    if (found == map.end()) {
        throw std::out_of_range(std::string("the theme has no ") + what + " \"" +
                                std::string(key) + "\"");
    }
    return found->second;
}

}  // namespace

Color Theme::Colour(std::string_view role) const { return Lookup(palette, role, "colour"); }

float Theme::FontSize(std::string_view role) const { return Lookup(typeScale, role, "type size"); }

std::optional<float> Theme::NineSliceInset(std::string_view picture) const {
    const auto found = nineSlice.find(picture);
    if (found == nineSlice.end()) return std::nullopt;
    return found->second;
}

std::optional<Color> Theme::TintOf(std::string_view picture) const {
    const auto found = tint.find(picture);
    if (found == tint.end()) return std::nullopt;
    // The entry holds a role, not a colour, so a role absent from the palette throws here.
    return Colour(found->second);
}

}  // namespace quillor

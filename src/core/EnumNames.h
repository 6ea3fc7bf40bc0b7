#pragma once
// Names of the game's enumeration values, spelled as in core/Enums.h, for data files, tools and
// logs; and the language rule that maps a nationality onto the language group it speaks.

#include <optional>
#include <string_view>

#include "core/Enums.h"

namespace quillor {

// The name of a value ("Sniper", "Montenegrish", "O_NOT_SET"); an empty view for a number that
// is no value of the enumeration.
std::string_view EnumName(Nation value);
std::string_view EnumName(Role value);
std::string_view EnumName(Activity value);
std::string_view EnumName(Map value);
std::string_view EnumName(MatchType value);
std::string_view EnumName(Weapon value);
std::string_view EnumName(Language value);

// The value of a name, compared exactly (case matters); none for an unknown name. "O_NOT_SET"
// is the name of the not-chosen value of the enumerations that have one.
template <typename E>
std::optional<E> EnumFromName(std::string_view name);

template <> std::optional<Nation> EnumFromName<Nation>(std::string_view name);
template <> std::optional<Role> EnumFromName<Role>(std::string_view name);
template <> std::optional<Activity> EnumFromName<Activity>(std::string_view name);
template <> std::optional<Map> EnumFromName<Map>(std::string_view name);
template <> std::optional<MatchType> EnumFromName<MatchType>(std::string_view name);
template <> std::optional<Weapon> EnumFromName<Weapon>(std::string_view name);
template <> std::optional<Language> EnumFromName<Language>(std::string_view name);

// The language group a player of this nationality speaks, as a Nation value. Team-mates who
// share it understand each other better in a match. Most nations speak their own language;
// the exceptions are grouped with a neighbour (Bosnian and Montenegrish speak Serbian;
// Ukrainian, Kazakh, Belarusian and Uzbek speak Russian; American, Canadian, Australian,
// African and Indonesian speak Brit; Portugese speaks Brazilian). O_NOT_SET stays O_NOT_SET.
Nation LanguageOf(Nation nationality);

}  // namespace quillor

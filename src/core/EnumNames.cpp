/*
 * Translates enumeration values to their text names and back through one constant table per
 * enumeration. The public overloads and specialisations only pick a table; the two search
 * templates do the work in both directions, so a row added to a table serves both. The tables are
 * built at compile time and never change, so lookups share no mutable state and need no set-up
 * call. LanguageOf stands apart from the tables and folds nationalities into language groups with
 * a switch.
 */
#include "core/EnumNames.h"

#include <iterator>

namespace quillor {
namespace {

// One table row. The name is a view of a string literal, which lives as long as the program, so
// views handed out by EnumName never dangle.
template <typename E>
struct Named {
    E value;
    std::string_view name;
};

// Row order carries no meaning, because both lookups compare contents rather than positions.
// Spelling does: a name must match its text exactly to be found.
constexpr Named<Nation> kNations[] = {
    {Nation::O_NOT_SET, "O_NOT_SET"},   {Nation::Russian, "Russian"},
    {Nation::French, "French"},         {Nation::Danish, "Danish"},
    {Nation::Swedish, "Swedish"},       {Nation::Serbian, "Serbian"},
    {Nation::Bosnian, "Bosnian"},       {Nation::Ukrainian, "Ukrainian"},
    {Nation::American, "American"},     {Nation::Canadian, "Canadian"},
    {Nation::Australian, "Australian"}, {Nation::German, "German"},
    {Nation::Turkish, "Turkish"},       {Nation::Brit, "Brit"},
    {Nation::Finnish, "Finnish"},       {Nation::Polish, "Polish"},
    {Nation::Brazilian, "Brazilian"},   {Nation::Bulgarian, "Bulgarian"},
    {Nation::Latvian, "Latvian"},       {Nation::Norwegian, "Norwegian"},
    {Nation::Slovakian, "Slovakian"},   {Nation::Netherlandish, "Netherlandish"},
    {Nation::Lithuanian, "Lithuanian"}, {Nation::Kazakh, "Kazakh"},
    {Nation::Mexican, "Mexican"},       {Nation::Estonian, "Estonian"},
    {Nation::Belarusian, "Belarusian"}, {Nation::Israelian, "Israelian"},
    {Nation::Montenegrish, "Montenegrish"}, {Nation::African, "African"},
    {Nation::Portugese, "Portugese"},   {Nation::Spanish, "Spanish"},
    {Nation::Chinese, "Chinese"},       {Nation::Czech, "Czech"},
    {Nation::Indonesian, "Indonesian"}, {Nation::Romanian, "Romanian"},
    {Nation::Uzbek, "Uzbek"},           {Nation::Albanian, "Albanian"},
};

constexpr Named<Role> kRoles[] = {
    {Role::O_NOT_SET, "O_NOT_SET"}, {Role::Entry, "Entry"},     {Role::IGL, "IGL"},
    {Role::Sniper, "Sniper"},       {Role::Support, "Support"}, {Role::Lurk, "Lurk"},
};

constexpr Named<Activity> kActivities[] = {
    {Activity::O_NOT_SET, "O_NOT_SET"},
    {Activity::Agressive, "Agressive"},
    {Activity::Neutral, "Neutral"},
    {Activity::Passive, "Passive"},
};

constexpr Named<Map> kMaps[] = {
    {Map::O_NOT_SET, "O_NOT_SET"}, {Map::Mirage, "Mirage"},     {Map::Dust, "Dust"},
    {Map::Inferno, "Inferno"},     {Map::Nuke, "Nuke"},         {Map::Overpass, "Overpass"},
    {Map::Vertigo, "Vertigo"},     {Map::Ancient, "Ancient"},
};

// There is no O_NOT_SET row here, so looking up that name as a MatchType gives nullopt, while for
// Role it gives a value.
constexpr Named<MatchType> kMatchTypes[] = {
    {MatchType::BO1, "BO1"}, {MatchType::BO3, "BO3"}, {MatchType::BO5, "BO5"},
};

// Weapon values are prices with gaps between them, so a value cannot serve as an index into this
// table; AK47 is 2700 in a table of 17 rows.
constexpr Named<Weapon> kWeapons[] = {
    {Weapon::DefaultPistol, "DefaultPistol"}, {Weapon::Deagle, "Deagle"},
    {Weapon::MP9, "MP9"},                     {Weapon::MAC10, "MAC10"},
    {Weapon::SSG, "SSG"},                     {Weapon::GALIL, "GALIL"},
    {Weapon::AUG, "AUG"},                     {Weapon::SG, "SG"},
    {Weapon::AK47, "AK47"},                   {Weapon::M4A4, "M4A4"},
    {Weapon::M4A1S, "M4A1S"},                 {Weapon::AWP, "AWP"},
    {Weapon::AUTOSNIPER, "AUTOSNIPER"},       {Weapon::XM, "XM"},
    {Weapon::Famas, "Famas"},                 {Weapon::Molotov, "Molotov"},
    {Weapon::HEGrenade, "HEGrenade"},
};

constexpr Named<Language> kLanguages[] = {
    {Language::English, "English"}, {Language::Russian, "Russian"}, {Language::German, "German"},
};

// The count constants leave O_NOT_SET out, hence the extra row: 37 nations need 38 rows. A row
// forgotten after raising a count stops the build here instead of yielding an empty name at run
// time.
static_assert(std::size(kNations) == kNationCount + 1);
static_assert(std::size(kRoles) == kRoleCount + 1);
static_assert(std::size(kMaps) == kMapCount + 1);
// Weapon and Language have no O_NOT_SET, so rows and count are equal.
static_assert(std::size(kWeapons) == kWeaponCount);
static_assert(std::size(kLanguages) == kLanguageCount);

// Taking the array by reference keeps its length N in the type, so the loop covers exactly the
// rows of whichever table is passed.
template <typename E, std::size_t N>
std::string_view NameIn(const Named<E> (&table)[N], E value) {
    for (const auto& entry : table) {
        if (entry.value == value) return entry.name;
    }
    // Reached for a number cast to the enumeration that has no row, for example Role 9; callers
    // can test the view with empty().
    return {};
}

// The mirror of NameIn. An optional is needed because O_NOT_SET is itself a valid answer and so
// cannot signal an unknown name.
template <typename E, std::size_t N>
std::optional<E> ValueIn(const Named<E> (&table)[N], std::string_view name) {
    for (const auto& entry : table) {
        if (entry.name == name) return entry.value;
    }
    return std::nullopt;
}

}  // namespace

std::string_view EnumName(Nation value) { return NameIn(kNations, value); }
std::string_view EnumName(Role value) { return NameIn(kRoles, value); }
std::string_view EnumName(Activity value) { return NameIn(kActivities, value); }
std::string_view EnumName(Map value) { return NameIn(kMaps, value); }
std::string_view EnumName(MatchType value) { return NameIn(kMatchTypes, value); }
std::string_view EnumName(Weapon value) { return NameIn(kWeapons, value); }
std::string_view EnumName(Language value) { return NameIn(kLanguages, value); }

// The header declares the general template without a body, so each supported enumeration needs its
// own specialisation; using another type fails at link time.
template <> std::optional<Nation> EnumFromName<Nation>(std::string_view name) {
    return ValueIn(kNations, name);
}
template <> std::optional<Role> EnumFromName<Role>(std::string_view name) {
    return ValueIn(kRoles, name);
}
template <> std::optional<Activity> EnumFromName<Activity>(std::string_view name) {
    return ValueIn(kActivities, name);
}
template <> std::optional<Map> EnumFromName<Map>(std::string_view name) {
    return ValueIn(kMaps, name);
}
template <> std::optional<MatchType> EnumFromName<MatchType>(std::string_view name) {
    return ValueIn(kMatchTypes, name);
}
template <> std::optional<Weapon> EnumFromName<Weapon>(std::string_view name) {
    return ValueIn(kWeapons, name);
}
template <> std::optional<Language> EnumFromName<Language>(std::string_view name) {
    return ValueIn(kLanguages, name);
}

// The mapping takes a single step, and its targets (Serbian, Russian, Brit, Brazilian) map to
// themselves, so applying it twice changes nothing. Two players can be compared by their results:
// Kazakh and Uzbek both give Russian.
Nation LanguageOf(Nation nationality) {
    switch (nationality) {
        case Nation::Bosnian:
        case Nation::Montenegrish:
            return Nation::Serbian;
        case Nation::Ukrainian:
        case Nation::Kazakh:
        case Nation::Belarusian:
        case Nation::Uzbek:
            return Nation::Russian;
        case Nation::American:
        case Nation::Canadian:
        case Nation::Australian:
        case Nation::African:
        case Nation::Indonesian:
            return Nation::Brit;
        case Nation::Portugese:
            return Nation::Brazilian;
        // A nation added to the enumeration lands here and forms its own group until it is given a
        // case above.
        default:
            return nationality;
    }
}

}  // namespace quillor

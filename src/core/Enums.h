/*
 * Fixes the numbers behind the game's choices, with a count beside five of the enumerations. The
 * name tables in EnumNames.cpp are checked against those counts at compile time, so a new value
 * there needs its count and its table row changed together.
 */
#pragma once
// The game's enumerations. All are 32-bit; O_NOT_SET (-1) means "not chosen".

#include <cstdint>

namespace quillor {

enum class Nation : int32_t {
    O_NOT_SET = -1,
    // Numbering runs on from Russian = 0 to Albanian = 36; inserting a nation in the middle
    // renumbers those after it.
    Russian = 0, French, Danish, Swedish, Serbian, Bosnian, Ukrainian, American, Canadian,
    Australian, German, Turkish, Brit, Finnish, Polish, Brazilian, Bulgarian, Latvian, Norwegian,
    Slovakian, Netherlandish, Lithuanian, Kazakh, Mexican, Estonian, Belarusian, Israelian,
    Montenegrish, African, Portugese, Spanish, Chinese, Czech, Indonesian, Romanian, Uzbek,
    Albanian,
};
inline constexpr int kNationCount = 37;

enum class Role : int32_t { O_NOT_SET = -1, Entry = 0, IGL = 1, Sniper = 2, Support = 3, Lurk = 4 };
inline constexpr int kRoleCount = 5;

// Play style.
enum class Activity : int32_t { O_NOT_SET = -1, Agressive = 0, Neutral = 1, Passive = 2 };

enum class Map : int32_t {
    O_NOT_SET = -1, Mirage = 0, Dust = 1, Inferno = 2, Nuke = 3, Overpass = 4, Vertigo = 5,
    Ancient = 6,
};
inline constexpr int kMapCount = 7;

enum class MatchType : int32_t { BO1 = 0, BO3 = 1, BO5 = 2 };

// Each weapon's value is its price in money units.
enum class Weapon : int32_t {
    // Prices must stay distinct: two weapons at one price would be the same value, and a name
    // lookup would return the first row for both.
    DefaultPistol = 0, Deagle = 700, MP9 = 1250, MAC10 = 1100, SSG = 1700, GALIL = 1800,
    AUG = 3300, SG = 3000, AK47 = 2700, M4A4 = 3100, M4A1S = 2900, AWP = 4750,
    AUTOSNIPER = 5000, XM = 2000, Famas = 2050, Molotov = 600, HEGrenade = 300,
};
// Counts the weapons, not the range of their values, which reaches 5000.
inline constexpr int kWeaponCount = 17;

// Interface language.
enum class Language : int32_t { English = 0, Russian = 1, German = 2 };
inline constexpr int kLanguageCount = 3;

}  // namespace quillor

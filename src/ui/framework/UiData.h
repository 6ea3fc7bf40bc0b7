#pragma once
// The interface's data tables: the translation table, the tables that tie pictures and radar
// positions to game values (flags, role icons, weapon icons, tournament logos, map pictures)
// and the visual theme. They are read once from the world-data folder (data/translations.json,
// data/ui.json and data/theme.json; the
// formats are described in data/README-ui.md) and checked whole, so a broken data file is
// reported by name at start-up instead of showing a wrong flag in the middle of a career.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "ui/parts/Theme.h"

namespace quillor {

// Number of texts in the translation table.
inline constexpr int kTextCount = 256;
// A round places at most nine radar markers, and a marker looks for a free anchor in its zone,
// so every zone offers at least this many anchors.
inline constexpr int kMinAnchorsPerZone = 9;

// One text of the translation table. `key` names it for code that binds a label by name; an
// unused slot has an empty key and three empty strings.
struct TranslationText {
    int id = 0;
    std::string key;
    std::string english;
    std::string russian;
    std::string german;
};

struct NationPicture {
    Nation nation = Nation::O_NOT_SET;
    std::string picture;
};

// Role O_NOT_SET is the no-role icon (the sixth entry of the role table).
struct RolePicture {
    Role role = Role::O_NOT_SET;
    std::string picture;
};

// Which side's icon an entry of the weapon table is: the default pistol has one per side.
enum class WeaponSide : int8_t { Any = -1, T = 0, CT = 1 };

struct WeaponPicture {
    Weapon weapon = Weapon::DefaultPistol;
    WeaponSide side = WeaponSide::Any;
    std::string picture;
};

// A tournament logo; its picture key equals its name, since the event board sizes logos by it.
struct TournamentLogo {
    std::string name;
    std::string picture;
};

// A point on a map radar, in the radar picture's own units (origin top left, y downwards).
struct RadarPoint {
    float x = 0;
    float y = 0;
};

// Anchor points of one group on one radar: bomb site A, bomb site B and the middle.
struct RadarPointGroups {
    std::vector<RadarPoint> asite;
    std::vector<RadarPoint> bsite;
    std::vector<RadarPoint> mid;
};

// Pictures and radar anchors of one map. positionsTT and positionsCT hold where a T or a CT
// player falls in an opening duel, positionsANY where anyone falls later in the round.
struct MapPictures {
    Map map = Map::O_NOT_SET;
    std::string background;
    std::string radar;
    RadarPointGroups positionsTT;
    RadarPointGroups positionsCT;
    RadarPointGroups positionsANY;
};

struct UiData {
    std::filesystem::path folder;           // the world-data folder the tables came from
    std::vector<TranslationText> texts;     // kTextCount texts, index = text number
    RadarPoint radarSize;                   // width and height of every radar picture
    std::vector<NationPicture> nations;     // one per nation, in Nation order
    std::vector<RolePicture> roles;         // the five roles in Role order, then the no-role icon
    std::vector<WeaponPicture> weapons;     // 18 entries; 2 and 3 are the T and CT default pistol
    std::vector<TournamentLogo> tournamentIDs;
    std::vector<MapPictures> maps;          // one per map, in Map order
    Theme theme;                            // data/theme.json

    // The translation table flattened for TranslateObject: entry 3n + language is text n.
    std::vector<std::string> DefaultTexts() const;
    // The number of the text with this key, or -1 when no text has it.
    int TextNumber(std::string_view key) const;
    // The file of a picture key: <folder>/pictures/<key>.svg.
    std::filesystem::path PictureFile(std::string_view key) const;
};

// The outcome of LoadUiData: the tables, or (data empty) a message naming the file and the
// entry that is wrong.
struct UiDataResult {
    std::optional<UiData> data;
    std::string error;
};

// Reads and checks translations.json and ui.json of a world-data folder, and that every picture
// they name exists. The default folder is the game's own data/.
UiDataResult LoadUiData(const std::filesystem::path& folder = QUILLOR_WORLD_DIR);

}  // namespace quillor

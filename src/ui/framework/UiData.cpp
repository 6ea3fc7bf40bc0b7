/*
 * Reads the interface's three JSON files, translations.json, ui.json and theme.json, from one
 * folder into a UiData, and refuses the load at the first fault. LoadUiData runs a loader for each
 * file in turn; each makes a FileChecker, whose Fail throws a DataError that travels back to
 * LoadUiData and becomes the message of a result without data. Lists that mirror an enumeration
 * are held to its order, and texts are placed by their id, so later code can use a position as a
 * value. Within a file the order of reading matters too: the radar size comes before the map
 * anchors it bounds, and the palette before the buttons and tints that name its colours.
 */
#include "ui/framework/UiData.h"

#include <array>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

namespace quillor {

namespace {

using nlohmann::json;

// Enumeration names as the data files write them, in value order.
constexpr std::array<std::string_view, kNationCount> kNationNames = {
    "Russian",   "French",     "Danish",   "Swedish",   "Serbian",       "Bosnian",    "Ukrainian",
    "American",  "Canadian",   "Australian", "German",  "Turkish",       "Brit",       "Finnish",
    "Polish",    "Brazilian",  "Bulgarian", "Latvian",  "Norwegian",     "Slovakian",  "Netherlandish",
    "Lithuanian", "Kazakh",    "Mexican",  "Estonian",  "Belarusian",    "Israelian",  "Montenegrish",
    "African",   "Portugese",  "Spanish",  "Chinese",   "Czech",         "Indonesian", "Romanian",
    "Uzbek",     "Albanian",
};
// The position FindName returns is cast straight to Role, so the order must follow the
// enumeration. The no-role name is left out because its value is -1, which no position can give;
// LoadTables handles it apart.
constexpr std::array<std::string_view, kRoleCount> kRoleNames = {"Entry", "IGL", "Sniper", "Support",
                                                                 "Lurk"};
// Positions are cast to Map, and the same order is demanded of the "maps" list in ui.json.
constexpr std::array<std::string_view, kMapCount> kMapNames = {"Mirage", "Dust",     "Inferno", "Nuke",
                                                               "Overpass", "Vertigo", "Ancient"};
// Each name carries its enumerator, so a lookup takes the weapon from the pair and not from the
// position. The position serves only as the weapon's slot in the `listed` flags of LoadTables.
constexpr std::array<std::pair<std::string_view, Weapon>, kWeaponCount> kWeaponNames = {{
    {"DefaultPistol", Weapon::DefaultPistol}, {"Deagle", Weapon::Deagle}, {"MP9", Weapon::MP9},
    {"MAC10", Weapon::MAC10}, {"SSG", Weapon::SSG}, {"GALIL", Weapon::GALIL}, {"AUG", Weapon::AUG},
    {"SG", Weapon::SG}, {"AK47", Weapon::AK47}, {"M4A4", Weapon::M4A4}, {"M4A1S", Weapon::M4A1S},
    {"AWP", Weapon::AWP}, {"AUTOSNIPER", Weapon::AUTOSNIPER}, {"XM", Weapon::XM},
    {"Famas", Weapon::Famas}, {"Molotov", Weapon::Molotov}, {"HEGrenade", Weapon::HEGrenade},
}};
// The logo keys the event calendar refers to.
constexpr std::array<std::string_view, 6> kLogoKeys = {"iem", "star", "esl", "hype", "blast", "dh"};

// One more than there are weapons, because the default pistol takes two entries, one for each
// side.
constexpr int kWeaponEntryCount = kWeaponCount + 1;
// Both pistol positions count from zero. The fault messages in LoadTables spell them out as 2 and
// 3, so the numbers have to change together.
constexpr int kTPistolEntry = 2;
constexpr int kCtPistolEntry = 3;

// A fault in a data file; caught in LoadUiData and turned into its message.
struct DataError {
    // The finished text, with file and entry already in it; LoadUiData hands it on unchanged.
    std::string message;
};

// Walks one data file, turning every fault into a DataError that names the file and the entry.
class FileChecker {
public:
    // The folder serves twice: the data file is opened in it, and picture keys are looked up in
    // its "pictures" subfolder.
    FileChecker(std::string fileName, const std::filesystem::path& folder)
        : fileName_(std::move(fileName)), folder_(folder) {}

    // Never returns, so code after a failed check may rely on the check having passed. With file
    // "ui.json", entry "maps[2]" and problem "expected an object" the message is "ui.json:
    // maps[2]: expected an object"; an empty entry drops the middle part.
    [[noreturn]] void Fail(const std::string& entry, const std::string& problem) const {
        throw DataError{fileName_ + ": " + (entry.empty() ? problem : entry + ": " + problem)};
    }

    // The last argument of json::parse turns its exceptions off, so bad text comes back as a
    // discarded value and is reported through Fail. A thrown parse error would pass LoadUiData by,
    // since that catches only DataError. An empty file counts as malformed.
    json Parse() const {
        std::ifstream in(folder_ / fileName_, std::ios::binary);
        if (!in) Fail("", "cannot be read");
        std::stringstream text;
        text << in.rdbuf();
        json document = json::parse(text.str(), nullptr, false);
        if (document.is_discarded()) Fail("", "malformed JSON");
        return document;
    }

    // The reference points into the object passed in, so the parsed document must outlive it; the
    // loaders keep theirs in a local variable until they return.
    const json& Member(const json& object, const std::string& entry, const char* name) const {
        if (!object.is_object()) Fail(entry, "expected an object");
        auto found = object.find(name);
        if (found == object.end()) Fail(entry, std::string("missing \"") + name + "\"");
        return *found;
    }

    // The member's name is joined to the entry for the fault, so a wrong "maps" at the top level
    // is reported as "maps: expected a list".
    const json& Array(const json& object, const std::string& entry, const char* name) const {
        const json& value = Member(object, entry, name);
        if (!value.is_array()) Fail(Join(entry, name), "expected a list");
        return value;
    }

    // `what` is the plural noun of the message, as in "expected 7 maps, found 6".
    void ExpectSize(const json& list, const std::string& entry, size_t size, const char* what) const {
        if (list.size() != size) {
            Fail(entry, "expected " + std::to_string(size) + " " + what + ", found " +
                            std::to_string(list.size()));
        }
    }

    // An empty text is accepted here; callers for which it has no meaning, such as Picture and the
    // logo names, test for it themselves.
    std::string String(const json& object, const std::string& entry, const char* name) const {
        const json& value = Member(object, entry, name);
        if (!value.is_string()) Fail(entry, std::string("\"") + name + "\" is not a text");
        return value.get<std::string>();
    }

    // A number written with a fraction is refused even when it is whole, such as 3.0. The range is
    // tested on the 64-bit value before the cast narrows it, so 3000000000 is a fault and not a
    // wrapped negative id.
    int Integer(const json& object, const std::string& entry, const char* name) const {
        const json& value = Member(object, entry, name);
        if (!value.is_number_integer() || value.get<int64_t>() < INT32_MIN ||
            value.get<int64_t>() > INT32_MAX) {
            Fail(entry, std::string("\"") + name + "\" is not a whole number");
        }
        return static_cast<int>(value.get<int64_t>());
    }

    // A picture key must name an existing file of the pictures folder.
    std::string Picture(const json& object, const std::string& entry, const char* name = "picture") const {
        std::string key = String(object, entry, name);
        if (key.empty()) Fail(entry, std::string("\"") + name + "\" is empty");
        // A key is a bare file name: folder separators are refused, and so is a dot, because the
        // extension is added below. "iem" passes, "iem.svg" does not.
        if (key.find_first_of("/\\.") != std::string::npos) Fail(entry, "bad picture key \"" + key + "\"");
        std::filesystem::path file = folder_ / "pictures" / (key + ".svg");
        // The overload with an error code does not throw, so a path that cannot be examined ends
        // in the "missing" fault below and not in a filesystem exception that LoadUiData would let
        // through.
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(file, ignored)) {
            Fail(entry, "picture file pictures/" + key + ".svg is missing");
        }
        return key;
    }

    // Builds the dotted path of a nested entry: "maps[0] (Mirage)" and "positionsTT" give "maps[0]
    // (Mirage).positionsTT". Without an outer entry the part stands alone.
    static std::string Join(const std::string& entry, const std::string& part) {
        return entry.empty() ? part : entry + "." + part;
    }
    // Counts from zero, as the list does: the fourth nation is "nations[3]".
    static std::string Index(const char* table, size_t i) {
        return std::string(table) + "[" + std::to_string(i) + "]";
    }

private:
    std::string fileName_;
    std::filesystem::path folder_;
};

// Compares exactly, case included. The -1 for an unknown name is also the value of the no-role
// entry, so the role check has to tell the two apart by name.
template <size_t N>
int FindName(const std::array<std::string_view, N>& names, const std::string& name) {
    for (size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

// The file may list the texts in any order, since each is stored at the position of its id. The
// result has one element for each id, including ids whose text is empty.
std::vector<TranslationText> LoadTexts(const std::filesystem::path& folder) {
    FileChecker file("translations.json", folder);
    json document = file.Parse();
    if (!document.is_array()) file.Fail("", "expected a list of texts");
    // The exact count, the range check and the duplicate check together prove that every id from 0
    // to kTextCount - 1 occurs once, so no element of the result is left unset.
    file.ExpectSize(document, "", kTextCount, "texts");

    std::vector<TranslationText> texts(kTextCount);
    std::vector<bool> seenId(kTextCount, false);
    std::set<std::string> seenKeys;
    for (size_t i = 0; i < document.size(); ++i) {
        const json& item = document[i];
        std::string entry = FileChecker::Index("texts", i);
        int id = file.Integer(item, entry, "id");
        if (id < 0 || id >= kTextCount) file.Fail(entry, "id " + std::to_string(id) + " out of range");
        // From here faults name the text by its id, which stays the same when the list is
        // reordered; up to this point only the position was known to be good.
        entry = "text " + std::to_string(id);
        if (seenId[static_cast<size_t>(id)]) file.Fail(entry, "duplicate id");
        seenId[static_cast<size_t>(id)] = true;

        TranslationText text;
        text.id = id;
        text.key = file.String(item, entry, "key");
        text.english = file.String(item, entry, "en");
        text.russian = file.String(item, entry, "ru");
        text.german = file.String(item, entry, "de");
        // Several texts may go without a key, so only real keys take part in the duplicate check.
        if (!text.key.empty()) {
            entry += " (" + text.key + ")";
            if (!seenKeys.insert(text.key).second) file.Fail(entry, "duplicate key");
        }
        // Each comparison counts as 0 or 1, so the sum is the number of filled languages. None
        // filled marks an empty slot that merely holds its id; 1 or 2 would leave a gap in some
        // language and is refused.
        int filled = !text.english.empty() + !text.russian.empty() + !text.german.empty();
        if (filled != 0 && filled != 3) file.Fail(entry, "only some languages are filled");
        if (filled == 3 && text.key.empty()) file.Fail(entry, "a text needs a key");
        texts[static_cast<size_t>(id)] = std::move(text);
    }
    return texts;
}

// The edges belong to the radar: on one of 100 by 100, [100, 0] is accepted and [100.5, 0] is not.
// The type checks come first because get<float> on a value that is no number throws an exception
// of the JSON library, not a DataError.
RadarPoint Point(const FileChecker& file, const json& value, const std::string& entry, RadarPoint size) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        file.Fail(entry, "expected a point [x, y]");
    }
    RadarPoint point{value[0].get<float>(), value[1].get<float>()};
    if (!(point.x >= 0 && point.x <= size.x && point.y >= 0 && point.y <= size.y)) {
        file.Fail(entry, "point lies outside the radar");
    }
    return point;
}

// `group` is the member of the map entry to read, one of its three position sets. Each set must
// hold all three zones, even where the anchors are the same as in another set.
RadarPointGroups LoadPositions(const FileChecker& file, const json& map, const std::string& entry,
                        const char* group, RadarPoint size) {
    const json& value = file.Member(map, entry, group);
    std::string groupEntry = FileChecker::Join(entry, group);
    RadarPointGroups positions;
    // Ties each zone's name in the file to the vector it fills; the pointers lead into
    // `positions`, so the loop writes the result in place.
    std::pair<const char*, std::vector<RadarPoint>*> zones[] = {
        {"asite", &positions.asite}, {"bsite", &positions.bsite}, {"mid", &positions.mid}};
    for (auto& [name, points] : zones) {
        const json& list = file.Array(value, groupEntry, name);
        std::string zoneEntry = FileChecker::Join(groupEntry, name);
        if (list.size() < static_cast<size_t>(kMinAnchorsPerZone)) {
            file.Fail(zoneEntry, "needs at least " + std::to_string(kMinAnchorsPerZone) +
                                     " anchors, found " + std::to_string(list.size()));
        }
        for (size_t i = 0; i < list.size(); ++i) {
            points->push_back(Point(file, list[i], zoneEntry + "[" + std::to_string(i) + "]", size));
        }
    }
    return positions;
}

// Appends to the lists of `data`, which must therefore arrive empty. A fault leaves them partly
// filled; LoadUiData then drops the whole object.
void LoadTables(const std::filesystem::path& folder, UiData& data) {
    FileChecker file("ui.json", folder);
    json document = file.Parse();
    if (!document.is_object()) file.Fail("", "expected an object of tables");

    const json& size = file.Member(document, "", "radarSize");
    // Both sides must be above zero. The size and type checks stand before the reads, and the
    // short-circuit keeps those from running on a list that is too short.
    if (!size.is_array() || size.size() != 2 || !size[0].is_number() || !size[1].is_number() ||
        !(size[0].get<float>() > 0) || !(size[1].get<float>() > 0)) {
        file.Fail("radarSize", "expected [width, height]");
    }
    // Stored before the maps are read, because their anchors are checked against it.
    data.radarSize = {size[0].get<float>(), size[1].get<float>()};

    // Nations: one flag per nation, in Nation order.
    const json& nations = file.Array(document, "", "nations");
    file.ExpectSize(nations, "nations", kNationCount, "nations");
    for (size_t i = 0; i < nations.size(); ++i) {
        std::string entry = FileChecker::Index("nations", i);
        std::string name = file.String(nations[i], entry, "nation");
        int value = FindName(kNationNames, name);
        if (value < 0) file.Fail(entry, "unknown nation \"" + name + "\"");
        // The name must sit at its own value, so that data.nations can be indexed by Nation. A
        // known name in the wrong place gets a message of its own, telling a misordered list from
        // a misspelt name.
        if (value != static_cast<int>(i)) {
            file.Fail(entry, "expected " + std::string(kNationNames[i]) + ", found " + name);
        }
        data.nations.push_back({static_cast<Nation>(value), file.Picture(nations[i], entry + " (" + name + ")")});
    }

    // Roles: the five roles in Role order, then the no-role icon.
    const json& roles = file.Array(document, "", "roles");
    file.ExpectSize(roles, "roles", kRoleCount + 1, "roles");
    for (size_t i = 0; i < roles.size(); ++i) {
        std::string entry = FileChecker::Index("roles", i);
        std::string name = file.String(roles[i], entry, "role");
        // Both the no-role name and an unknown one give -1 here, which is why the next test looks
        // at the name again.
        int value = name == "O_NOT_SET" ? -1 : FindName(kRoleNames, name);
        if (value < 0 && name != "O_NOT_SET") file.Fail(entry, "unknown role \"" + name + "\"");
        // The first kRoleCount positions expect their own number and the one after them expects
        // -1: with five roles, position 4 wants "Lurk" and position 5 wants "O_NOT_SET".
        int expected = i < static_cast<size_t>(kRoleCount) ? static_cast<int>(i) : -1;
        if (value != expected) {
            std::string want = expected < 0 ? "O_NOT_SET" : std::string(kRoleNames[static_cast<size_t>(expected)]);
            file.Fail(entry, "expected " + want + ", found " + name);
        }
        data.roles.push_back({static_cast<Role>(value), file.Picture(roles[i], entry + " (" + name + ")")});
    }

    // Weapons: every weapon once, the default pistol as its T and CT icons at entries 2 and 3
    // (it has no icon of its own: every lookup of it knows the side).
    const json& weapons = file.Array(document, "", "weapons");
    file.ExpectSize(weapons, "weapons", kWeaponEntryCount, "weapon entries");
    // One flag for each row of kWeaponNames, set when an entry for that weapon is accepted.
    std::vector<bool> listed(kWeaponCount, false);
    for (size_t i = 0; i < weapons.size(); ++i) {
        std::string entry = FileChecker::Index("weapons", i);
        std::string name = file.String(weapons[i], entry, "weapon");
        size_t index = 0;
        while (index < kWeaponNames.size() && kWeaponNames[index].first != name) ++index;
        if (index == kWeaponNames.size()) file.Fail(entry, "unknown weapon \"" + name + "\"");
        entry += " (" + name + ")";

        // An entry without a "side" member stays at Any, which is what every weapon but the
        // default pistol must have.
        WeaponSide side = WeaponSide::Any;
        if (weapons[i].is_object() && weapons[i].contains("side")) {
            std::string sideName = file.String(weapons[i], entry, "side");
            if (sideName == "T") {
                side = WeaponSide::T;
            } else if (sideName == "CT") {
                side = WeaponSide::CT;
            } else {
                file.Fail(entry, "unknown side \"" + sideName + "\"");
            }
        }
        Weapon weapon = kWeaponNames[index].second;
        // The position decides which rule applies: the two pistol positions demand the default
        // pistol with the matching side, and all others refuse both a side and the default pistol.
        bool tPistol = i == kTPistolEntry, ctPistol = i == kCtPistolEntry;
        if (tPistol || ctPistol) {
            WeaponSide wanted = tPistol ? WeaponSide::T : WeaponSide::CT;
            if (weapon != Weapon::DefaultPistol || side != wanted) {
                file.Fail(entry, std::string("expected the default pistol of side ") + (tPistol ? "T" : "CT"));
            }
            // Both pistol entries set the same flag, so the listed-twice test is left to the other
            // branch; here it would refuse the CT entry.
            listed[index] = true;
        } else if (side != WeaponSide::Any) {
            file.Fail(entry, "only entries 2 and 3 carry a side");
        } else if (weapon == Weapon::DefaultPistol) {
            file.Fail(entry, "the default pistol has only its side icons, at entries 2 and 3");
        } else {
            // The number of entries is fixed, so a weapon listed twice would push another one out.
            if (listed[index]) file.Fail(entry, "weapon listed twice");
            listed[index] = true;
        }
        data.weapons.push_back({weapon, side, file.Picture(weapons[i], entry)});
    }
    for (size_t index = 0; index < listed.size(); ++index) {
        if (!listed[index]) file.Fail("weapons", "no entry for " + std::string(kWeaponNames[index].first));
    }

    // Tournament logos: each key once, picture named like its key, every calendar key present.
    const json& logos = file.Array(document, "", "tournamentIDs");
    // Serves two checks: duplicates while the list is read, then the presence of the calendar's
    // keys once it is complete.
    std::set<std::string> logoNames;
    for (size_t i = 0; i < logos.size(); ++i) {
        std::string entry = FileChecker::Index("tournamentIDs", i);
        std::string name = file.String(logos[i], entry, "name");
        if (name.empty()) file.Fail(entry, "empty name");
        entry += " (" + name + ")";
        if (!logoNames.insert(name).second) file.Fail(entry, "duplicate name");
        std::string picture = file.Picture(logos[i], entry);
        if (picture != name) file.Fail(entry, "picture must be named like its key");
        data.tournamentIDs.push_back({name, picture});
    }
    // The list may hold further logos in any order; only these keys are required.
    for (std::string_view key : kLogoKeys) {
        if (logoNames.count(std::string(key)) == 0) {
            file.Fail("tournamentIDs", "no logo for \"" + std::string(key) + "\"");
        }
    }

    // Maps: pictures and radar anchors, in Map order.
    const json& maps = file.Array(document, "", "maps");
    file.ExpectSize(maps, "maps", kMapCount, "maps");
    for (size_t i = 0; i < maps.size(); ++i) {
        std::string entry = FileChecker::Index("maps", i);
        std::string name = file.String(maps[i], entry, "map");
        int value = FindName(kMapNames, name);
        if (value < 0) file.Fail(entry, "unknown map \"" + name + "\"");
        // As with the nations, position and value must agree, so data.maps can be indexed by Map.
        if (value != static_cast<int>(i)) {
            file.Fail(entry, "expected " + std::string(kMapNames[i]) + ", found " + name);
        }
        entry += " (" + name + ")";
        MapPictures map;
        map.map = static_cast<Map>(value);
        map.background = file.Picture(maps[i], entry, "background");
        map.radar = file.Picture(maps[i], entry, "radar");
        map.positionsTT = LoadPositions(file, maps[i], entry, "positionsTT", data.radarSize);
        map.positionsCT = LoadPositions(file, maps[i], entry, "positionsCT", data.radarSize);
        map.positionsANY = LoadPositions(file, maps[i], entry, "positionsANY", data.radarSize);
        data.maps.push_back(std::move(map));
    }
}

}  // namespace

// Lays the texts out flat, English, Russian, German for each in turn. As LoadTexts stores texts by
// id, the Russian of text 4 stands at 4 * 3 + 1 = 13. A new language needs its own push here, in
// step with kLanguageCount.
std::vector<std::string> UiData::DefaultTexts() const {
    std::vector<std::string> table;
    table.reserve(texts.size() * kLanguageCount);
    for (const TranslationText& text : texts) {
        table.push_back(text.english);
        table.push_back(text.russian);
        table.push_back(text.german);
    }
    return table;
}

int UiData::TextNumber(std::string_view key) const {
    // Empty slots have an empty key, so without this test an empty key would match the first of
    // them and not give -1.
    if (key.empty()) return -1;
    for (const TranslationText& text : texts) {
        if (text.key == key) return text.id;
    }
    return -1;
}

// Only builds the path, in the same layout FileChecker::Picture checks at load; a key that did not
// pass that check may lead to no file.
std::filesystem::path UiData::PictureFile(std::string_view key) const {
    return folder / "pictures" / (std::string(key) + ".svg");
}

// A colour as the theme writes it: "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseColour(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // All parts start at full, so a colour written without alpha is opaque.
    float parts[4] = {1, 1, 1, 1};
    // Takes one pair of digits a turn, at i + 1 and i + 2, past the "#". Seven characters give
    // three turns and nine give four, the last being alpha. "#FF8000" becomes 255, 128 and 0,
    // stored as 1, about 0.5 and 0, with alpha left at 1.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        unsigned value = 0;
        for (std::size_t j = 1 + i; j < 3 + i; ++j) {
            const char c = text[j];
            value *= 16;
            if (c >= '0' && c <= '9') value += static_cast<unsigned>(c - '0');
            else if (c >= 'A' && c <= 'F') value += static_cast<unsigned>(c - 'A' + 10);
            else if (c >= 'a' && c <= 'f') value += static_cast<unsigned>(c - 'a' + 10);
            else return std::nullopt;
        }
        parts[i / 2] = static_cast<float>(value) / 255.0f;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

// Zero is accepted and only negative values are refused, unlike the radar size.
float Number(const FileChecker& file, const json& object, const std::string& entry, const char* name) {
    const json& value = file.Member(object, entry, name);
    if (!value.is_number() || value.get<double>() < 0) {
        file.Fail(entry, std::string("\"") + name + "\" is not a number of zero or more");
    }
    return value.get<float>();
}

// The names of colours and type sizes are free, but whatever refers to a colour must name one in
// the palette, so the palette is read first.
Theme LoadTheme(const std::filesystem::path& folder) {
    FileChecker file("theme.json", folder);
    const json document = file.Parse();
    Theme theme;
    const json& palette = file.Member(document, "", "palette");
    // Needed before the loop: items() also walks a list, giving its positions as keys, and a list
    // of colours would otherwise pass with roles "0", "1" and so on.
    if (!palette.is_object()) file.Fail("palette", "expected an object");
    for (const auto& [role, value] : palette.items()) {
        const std::optional<Color> colour =
            value.is_string() ? ParseColour(value.get<std::string>()) : std::nullopt;
        if (!colour) file.Fail("palette." + role, "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
        theme.palette.emplace(role, *colour);
    }
    const json& type = file.Member(document, "", "type");
    if (!type.is_object()) file.Fail("type", "expected an object");
    for (const auto& [role, value] : type.items()) {
        // Looks the value up again by its name so that Number applies its usual check and its
        // fault names the role.
        theme.typeScale.emplace(role, Number(file, type, "type", role.c_str()));
    }
    // The steps keep the order of the file, and their number is free.
    const json& spacing = file.Array(document, "", "spacing");
    for (const json& step : spacing) {
        if (!step.is_number()) file.Fail("spacing", "expected numbers");
        theme.spacing.push_back(step.get<float>());
    }
    theme.radius = Number(file, document, "", "radius");
    const json& button = file.Member(document, "", "button");
    // Both are names of palette colours, not colours themselves; the loop below makes sure that
    // they exist.
    theme.buttonNormal = file.String(button, "button", "normal");
    theme.buttonDisabled = file.String(button, "button", "disabled");
    theme.pressedShade = Number(file, button, "button", "pressedShade");
    for (const std::string& role : {theme.buttonNormal, theme.buttonDisabled}) {
        if (!theme.palette.count(role)) file.Fail("button", "no colour \"" + role + "\" in the palette");
    }
    const json& slices = file.Member(document, "", "nineSlice");
    if (!slices.is_object()) file.Fail("nineSlice", "expected an object");
    for (const auto& [key, value] : slices.items()) {
        theme.nineSlice.emplace(key, Number(file, slices, "nineSlice", key.c_str()));
    }
    const json& tint = file.Member(document, "", "tint");
    if (!tint.is_object()) file.Fail("tint", "expected an object");
    // Maps a picture to the name of a colour. The name is stored rather than the colour, so the
    // palette remains the one place where the value is kept.
    for (const auto& [picture, role] : tint.items()) {
        if (!role.is_string() || !theme.palette.count(role.get<std::string>())) {
            file.Fail("tint." + picture, "expected a colour of the palette");
        }
        theme.tint.emplace(picture, role.get<std::string>());
    }
    return theme;
}

// The result holds either the data and an empty message, or no data and the message of the first
// fault; later faults show up only once that one is mended. Only DataError is caught, so a new
// check must report through FileChecker::Fail to end up in the message.
UiDataResult LoadUiData(const std::filesystem::path& folder) {
    UiData data;
    data.folder = folder;
    try {
        data.texts = LoadTexts(folder);
        LoadTables(folder, data);
        data.theme = LoadTheme(folder);
    } catch (const DataError& error) {
        return {std::nullopt, error.message};
    }
    return {std::move(data), {}};
}

}  // namespace quillor

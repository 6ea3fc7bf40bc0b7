/*
 * Reads the starting world from three JSON files in one folder and returns either the complete
 * data or a message naming the first fault found. Teams are read first because each player must
 * name one of them; the rosters are then checked across both lists, and the spare nicknames are
 * checked last against the player pool. Every reader goes through ReadJsonFile, and teams and
 * players also through an EntryReader per entry. A fault at any depth is thrown as a DataError and
 * caught in LoadWorldData, so the steps in between carry no error results.
 */
#include "core/WorldData.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/EnumNames.h"

namespace quillor {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kFreeTeam = "Free";
constexpr int kLineUpSize = 5;
constexpr int kMaxSquad = 11;
constexpr int kMinAge = 16;
constexpr int kMaxAge = 35;
constexpr int kMaxStrength = 99;

// Thrown inside the loader and turned into the result's message; never leaves this file.
struct DataError {
    std::string message;
};

// A string as it would be written in the file, quotes and escapes included.
std::string Quoted(const std::string& text) {
    // The replace handler substitutes invalid UTF-8, where dump would otherwise throw while a
    // message is being put together.
    return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// "players.json: entry 17 ("Zarkon")", the prefix of every message about one entry.
std::string EntryLabel(const char* file, std::size_t index, const std::string& name) {
    // Entries are counted from 0, so the number is the index in the file's array and the
    // placeholder is entry 0. An empty name leaves the brackets out.
    std::string label = std::string(file) + ": entry " + std::to_string(index);
    if (!name.empty()) label += " (" + Quoted(name) + ")";
    return label;
}

// Because it never returns, the code after a failed check can rely on what was checked, for
// instance that an optional holds a value.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw DataError{where + ": " + what};
}

// Reads one file of the folder as JSON. A key written twice in one object is a fault of the
// data (the parser would silently keep the last one), so the parse watches for it and names the
// top-level entry it happened in.
Json ReadJsonFile(const std::string& folder, const char* file) {
    const std::string path = folder + "/" + file;
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail(file, "cannot be read (looked for " + path + ")");
    std::ostringstream text;
    text << in.rdbuf();

    // One set of keys for each object still open, innermost last. Keys are compared within their
    // own object, so the same key in a nested object is no duplicate.
    std::vector<std::set<std::string>> openObjects;
    std::size_t entry = 0;
    // Just the first duplicate is remembered, and it is reported after the parse: malformed JSON
    // takes precedence, and the entry's name can then be looked up in the finished document.
    std::optional<std::pair<std::size_t, std::string>> duplicate;
    const Json::parser_callback_t watch = [&](int depth, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
                openObjects.emplace_back();
                break;
            case Json::parse_event_t::key:
                if (!openObjects.empty() &&
                    !openObjects.back().insert(parsed.get<std::string>()).second && !duplicate) {
                    duplicate.emplace(entry, parsed.get<std::string>());
                }
                break;
            case Json::parse_event_t::object_end:
                if (!openObjects.empty()) openObjects.pop_back();
                // Depth 1 is an element of the top-level array. The count goes up when an element
                // ends, so while the third element is being read it stands at 2, that element's
                // index.
                if (depth == 1) ++entry;
                break;
            case Json::parse_event_t::array_end:
            case Json::parse_event_t::value:
                // Elements that are arrays or plain values count too, or the index would fall
                // behind the document after one of them.
                if (depth == 1) ++entry;
                break;
            default:
                break;
        }
        // Returning false would drop the value from the document and shift the entries behind it.
        return true;
    };

    Json document;
    try {
        document = Json::parse(text.str(), watch);
    } catch (const Json::parse_error& error) {
        // The library's text already names line and column; drop its "[json.exception...]" tag.
        std::string what = error.what();
        const auto tagEnd = what.find("] ");
        if (tagEnd != std::string::npos) what.erase(0, tagEnd + 2);
        Fail(file, "malformed JSON: " + what);
    }
    // Must come before the duplicate report: the entry count is an array index, and at() with an
    // index needs an array.
    if (!document.is_array()) {
        Fail(file, std::string("must hold an array, not ") + document.type_name());
    }
    if (duplicate) {
        const auto& [index, key] = *duplicate;
        std::string name;
        const Json& item = document.at(index);
        // This function does not know which kind of file it reads, so it tries the name field of
        // teams and that of players; an entry with neither is labelled by its index alone.
        for (const char* nameKey : {"name", "nickname"}) {
            if (item.is_object() && item.contains(nameKey) && item[nameKey].is_string()) {
                name = item[nameKey].get<std::string>();
            }
        }
        if (item.is_string()) name = item.get<std::string>();
        Fail(EntryLabel(file, index, name), "field " + Quoted(key) + " is written twice");
    }
    return document;
}

// Reading the fields of one entry object: every accessor checks presence, type and range and
// reports a fault with the entry's label, so that the data's author can find it at once.
class EntryReader {
public:
    // The label is made before the type check so that even an entry that is no object can be
    // reported by its index. The entry is held by reference, so the document it belongs to must
    // outlive the reader.
    EntryReader(const char* file, std::size_t index, const Json& entry, const char* nameKey)
        : entry_(entry) {
        std::string name;
        if (entry.is_object() && entry.contains(nameKey) && entry[nameKey].is_string()) {
            name = entry[nameKey].get<std::string>();
        }
        label_ = EntryLabel(file, index, name);
        if (!entry.is_object()) {
            Fail(label_, std::string("must be an object, not ") + entry.type_name());
        }
    }

    const std::string& Label() const { return label_; }

    // Rejects every field not in the list (a misspelt optional field would otherwise be lost).
    void OnlyFields(std::initializer_list<std::string_view> known) const {
        // A field added to the data format has to be added to the caller's list as well as read,
        // otherwise the files that use it are refused here.
        for (const auto& [key, value] : entry_.items()) {
            if (std::find(known.begin(), known.end(), key) == known.end()) {
                Fail(label_, "unknown field " + Quoted(key));
            }
        }
    }

    bool Has(const char* key) const { return entry_.contains(key); }

    std::string String(const char* key) const {
        const Json& value = Required(key);
        if (!value.is_string()) WrongType(key, "a string", value);
        return value.get<std::string>();
    }

    // Both bounds are inclusive, and callers depend on them when they cast the result to a
    // narrower type: a limit above the target type's range would let a value be cut off silently.
    // A number written as 5.0 is a fraction to the parser and is refused.
    int64_t Integer(const char* key, int64_t min, int64_t max) const {
        const Json& value = Required(key);
        if (!value.is_number_integer()) WrongType(key, "a whole number", value);
        // Numbers above the signed 64-bit range arrive unsigned; they are out of range anyway.
        if (value.is_number_unsigned() &&
            value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            OutOfRange(key, value.dump(), min, max);
        }
        const int64_t number = value.get<int64_t>();
        if (number < min || number > max) OutOfRange(key, std::to_string(number), min, max);
        return number;
    }

    // An optional fraction; `fallback` when the field is absent.
    float Fraction(const char* key, double min, double max, float fallback) const {
        // Just an absent field gets the fallback; an explicit null is a wrong type. Whole numbers
        // are accepted, so 1 may stand for 1.0.
        if (!Has(key)) return fallback;
        const Json& value = entry_[key];
        if (!value.is_number()) WrongType(key, "a number", value);
        const double number = value.get<double>();
        if (!(number >= min && number <= max)) {
            // The stream prints the bounds in short form, as in "kpr is 6.2, must be 0 to 5",
            // where std::to_string would write 5.000000.
            std::ostringstream range;
            range << key << " is " << value.dump() << ", must be " << min << " to " << max;
            Fail(label_, range.str());
        }
        return static_cast<float>(number);
    }

    // An enumeration written by its name; null or an absent field mean O_NOT_SET.
    template <typename E>
    E Enum(const char* key) const {
        if (!Has(key) || entry_[key].is_null()) return E::O_NOT_SET;
        const Json& value = entry_[key];
        if (!value.is_string()) WrongType(key, "a name or null", value);
        const std::string name = value.get<std::string>();
        const std::optional<E> parsed = EnumFromName<E>(name);
        if (!parsed) Fail(label_, "unknown " + std::string(key) + " " + Quoted(name));
        // A name that parses to the not-set value is refused, so that null or leaving the field
        // out remain the accepted ways to say it.
        if (*parsed == E::O_NOT_SET) {
            Fail(label_, std::string(key) + " " + Quoted(name) + ": write null for not set");
        }
        return *parsed;
    }

private:
    const Json& Required(const char* key) const {
        // The lookup below is on a const value, where operator[] does not create a missing key and
        // requires it to exist. The presence check must therefore stay in front of it, as it does
        // in Fraction and Enum.
        if (!Has(key)) Fail(label_, "field " + Quoted(key) + " is missing");
        return entry_[key];
    }

    [[noreturn]] void WrongType(const char* key, const char* wanted, const Json& value) const {
        Fail(label_, std::string(key) + " must be " + wanted + ", not " + value.type_name());
    }

    [[noreturn]] void OutOfRange(const char* key, const std::string& shown, int64_t min,
                                 int64_t max) const {
        Fail(label_, std::string(key) + " is " + shown + ", must be " + std::to_string(min) +
                         " to " + std::to_string(max));
    }

    const Json& entry_;
    std::string label_;
};

// Returns the teams in file order, which becomes the registry order and with it the order that
// settles equal ranking points. Stops at the first faulty entry; the checks on the number of teams
// come after all entries have been read.
std::vector<WorldTeam> ReadTeams(const std::string& folder) {
    const Json document = ReadJsonFile(folder, kTeamsFile);
    std::vector<WorldTeam> teams;
    std::map<std::string, std::size_t> entryOfName;
    for (std::size_t i = 0; i < document.size(); ++i) {
        const EntryReader reader(kTeamsFile, i, document[i], "name");
        reader.OnlyFields(
            {"name", "points", "money", "majorPoints", "place1st", "place2nd", "place3rd"});
        WorldTeam team;
        team.name = reader.String("name");
        if (team.name.empty()) Fail(reader.Label(), "name is empty");
        // The registry treats entry 0 as the placeholder by its position: it gets no roster there,
        // so a real team in this place would stay without players.
        if (i == 0 && team.name != kFreeTeam) {
            Fail(reader.Label(), "must be the placeholder team \"Free\"");
        }
        // The placeholder ranks below every real team, and real teams never drop below 1.
        team.points = static_cast<int16_t>(
            reader.Integer("points", i == 0 ? 0 : 1, std::numeric_limits<int16_t>::max()));
        // The lower bound alone does not hold the placeholder at 0: with 5 points it would pass
        // the range check above and is refused here.
        if (i == 0 && team.points != 0) {
            Fail(reader.Label(),
                 "points is " + std::to_string(team.points) + ", the placeholder team must have 0");
        }
        team.money =
            static_cast<int32_t>(reader.Integer("money", 0, std::numeric_limits<int32_t>::max()));
        team.majorPoints = static_cast<int16_t>(
            reader.Integer("majorPoints", 0, std::numeric_limits<int16_t>::max()));
        team.place1st = static_cast<uint8_t>(reader.Integer("place1st", 0, 255));
        team.place2nd = static_cast<uint8_t>(reader.Integer("place2nd", 0, 255));
        team.place3rd = static_cast<uint8_t>(reader.Integer("place3rd", 0, 255));

        // emplace leaves an existing entry alone, so on a repeated name `known` points at its
        // first use and the message can give that entry's number. This also catches a second
        // "Free" further down. The name is copied into the map before the team is moved away
        // below.
        const auto [known, inserted] = entryOfName.emplace(team.name, i);
        if (!inserted) {
            Fail(reader.Label(), "name already used by entry " + std::to_string(known->second));
        }
        teams.push_back(std::move(team));
    }
    // Checked ahead of the minimum so that an empty file gets the message about the placeholder
    // instead of a bare count.
    if (teams.empty()) {
        Fail(kTeamsFile, "holds no teams; entry 0 must be the placeholder team \"Free\"");
    }
    if (teams.size() < static_cast<std::size_t>(kMinWorldTeams)) {
        Fail(kTeamsFile, "holds " + std::to_string(teams.size()) + " teams, needs at least " +
                             std::to_string(kMinWorldTeams));
    }
    return teams;
}

// Returns the pool in file order with the blank placeholder kept as entry 0. Needs the finished
// team list, since a player's team name is the one link between the two files.
std::vector<WorldPlayer> ReadPlayers(const std::string& folder,
                                     const std::vector<WorldTeam>& teams) {
    const Json document = ReadJsonFile(folder, kPlayersFile);
    if (document.empty()) {
        Fail(kPlayersFile, "holds no players; entry 0 must be a blank placeholder");
    }

    std::set<std::string, std::less<>> teamNames;
    // The placeholder's name goes in too, so a player without a club is written with the team
    // "Free".
    for (const WorldTeam& team : teams) teamNames.insert(team.name);

    std::vector<WorldPlayer> players;
    std::map<std::string, std::size_t> entryOfNickname;
    for (std::size_t i = 0; i < document.size(); ++i) {
        const EntryReader reader(kPlayersFile, i, document[i], "nickname");
        if (i == 0) {
            // The placeholder is never saved or shown; anything written into it is a mistake.
            reader.OnlyFields({"nickname"});
            if (reader.String("nickname") != "") {
                Fail(reader.Label(), "must be the blank placeholder {\"nickname\": \"\"}");
            }
            // The blank entry is kept so that an index into the result equals the entry number in
            // the file; CheckRosters and ReadNicknames use these indexes in their messages.
            players.emplace_back();
            continue;
        }
        reader.OnlyFields({"nickname", "teamName", "role", "activity", "nationality", "age",
                           "strength", "rating", "kpr", "dpr", "kast", "impact"});
        WorldPlayer player;
        player.nickname = reader.String("nickname");
        if (player.nickname.empty()) Fail(reader.Label(), "nickname is empty");
        player.teamName = reader.String("teamName");
        if (teamNames.find(player.teamName) == teamNames.end()) {
            Fail(reader.Label(),
                 "teamName " + Quoted(player.teamName) + " is no team of " + kTeamsFile);
        }
        // Role and activity may be left unset here. CheckRosters demands them, but just from the
        // five players of each line-up, so substitutes and teamless players can do without.
        player.role = reader.Enum<Role>("role");
        player.activity = reader.Enum<Activity>("activity");
        player.nationality = reader.Enum<Nation>("nationality");
        player.age = static_cast<uint8_t>(reader.Integer("age", kMinAge, kMaxAge));
        player.strength = static_cast<uint8_t>(reader.Integer("strength", 1, kMaxStrength));
        // These five figures are optional: a missing dpr is taken as 1, the other four as 0. Note
        // that kast ends at 1 while the rest go up to 5.
        player.rating = reader.Fraction("rating", 0.0, 5.0, 0.0f);
        player.kpr = reader.Fraction("kpr", 0.0, 5.0, 0.0f);
        player.dpr = reader.Fraction("dpr", 0.0, 5.0, 1.0f);
        player.kast = reader.Fraction("kast", 0.0, 1.0, 0.0f);
        player.impact = reader.Fraction("impact", 0.0, 5.0, 0.0f);

        const auto [known, inserted] = entryOfNickname.emplace(player.nickname, i);
        if (!inserted) {
            Fail(reader.Label(), "nickname already used by entry " + std::to_string(known->second));
        }
        players.push_back(std::move(player));
    }
    return players;
}

// Every real team needs a line-up: its first five players in pool order, each with a style,
// covering the five roles between them (the match engine picks duellists by role).
void CheckRosters(const std::vector<WorldTeam>& teams, const std::vector<WorldPlayer>& players) {
    // Starts at 1 because the placeholder team needs no line-up.
    for (std::size_t t = 1; t < teams.size(); ++t) {
        const WorldTeam& team = teams[t];
        std::vector<std::size_t> roster;
        // Picks players by team name in pool order, just as Teams::BuildRosters does, so the first
        // five found here are the line-up the team starts with.
        for (std::size_t p = 1; p < players.size(); ++p) {
            if (players[p].teamName == team.name) roster.push_back(p);
        }
        const std::string label = std::string(kPlayersFile) + ": team " + Quoted(team.name) +
                                  " (entry " + std::to_string(t) + " of " + kTeamsFile + ")";
        // Must precede the loop over the slots, which reads the first five roster entries without
        // a further check.
        if (roster.size() < static_cast<std::size_t>(kLineUpSize)) {
            Fail(label, "has " + std::to_string(roster.size()) + " players, a line-up needs " +
                            std::to_string(kLineUpSize));
        }
        if (roster.size() > static_cast<std::size_t>(kMaxSquad)) {
            Fail(label, "has " + std::to_string(roster.size()) +
                            " players, a squad holds at most " + std::to_string(kMaxSquad));
        }
        std::array<bool, kRoleCount> covered{};
        std::string lineUp;
        for (int slot = 0; slot < kLineUpSize; ++slot) {
            const WorldPlayer& player = players[roster[slot]];
            const std::string playerLabel = EntryLabel(kPlayersFile, roster[slot], player.nickname);
            // The role serves as an array index a few lines down, so an unset one has to be
            // refused before that.
            if (player.role == Role::O_NOT_SET) {
                Fail(playerLabel,
                     "plays in the line-up of " + Quoted(team.name) + " but has no role");
            }
            if (player.activity == Activity::O_NOT_SET) {
                Fail(playerLabel,
                     "plays in the line-up of " + Quoted(team.name) + " but has no activity");
            }
            covered[static_cast<std::size_t>(player.role)] = true;
            lineUp += (slot ? ", " : "") + Quoted(player.nickname);
        }
        std::string missing;
        // All uncovered roles are gathered into one message. Five players have to cover five
        // roles, so a role that appears twice in the line-up means another one is missing.
        for (int role = 0; role < kRoleCount; ++role) {
            if (!covered[static_cast<std::size_t>(role)]) {
                missing +=
                    (missing.empty() ? "" : ", ") + std::string(EnumName(static_cast<Role>(role)));
            }
        }
        if (!missing.empty()) {
            Fail(label, "has no full line-up: its first five players in pool order (" + lineUp +
                            ") have no " + missing);
        }
    }
}

std::vector<std::string> ReadNicknames(const std::string& folder,
                                       const std::vector<WorldPlayer>& players) {
    const Json document = ReadJsonFile(folder, kNicknamesFile);
    // Maps each pool nickname to its entry number for the message below. The blank placeholder is
    // left out by starting at 1.
    std::map<std::string, std::size_t, std::less<>> poolEntry;
    for (std::size_t p = 1; p < players.size(); ++p) poolEntry.emplace(players[p].nickname, p);

    std::vector<std::string> nicknames;
    std::map<std::string, std::size_t> entryOfNickname;
    for (std::size_t i = 0; i < document.size(); ++i) {
        const Json& item = document[i];
        // The entries are plain strings and not objects, so they are checked here without an
        // EntryReader.
        if (!item.is_string()) {
            Fail(EntryLabel(kNicknamesFile, i, ""),
                 std::string("must be a string, not ") + item.type_name());
        }
        const std::string nickname = item.get<std::string>();
        const std::string label = EntryLabel(kNicknamesFile, i, nickname);
        if (nickname.empty()) Fail(label, "nickname is empty");
        const auto [known, inserted] = entryOfNickname.emplace(nickname, i);
        if (!inserted) {
            Fail(label, "nickname already used by entry " + std::to_string(known->second));
        }
        // A generated player must never share a nickname with a pool player: nicknames are keys.
        if (const auto found = poolEntry.find(nickname); found != poolEntry.end()) {
            Fail(label,
                 "nickname already used by " + EntryLabel(kPlayersFile, found->second, nickname));
        }
        nicknames.push_back(nickname);
    }
    // The count must match exactly, so adding a nickname to the file or removing one means
    // changing kBuiltInNicknameCount too. Faults in single entries are reported before this one.
    if (nicknames.size() != static_cast<std::size_t>(kBuiltInNicknameCount)) {
        Fail(kNicknamesFile, "holds " + std::to_string(nicknames.size()) +
                                 " nicknames, must hold exactly " +
                                 std::to_string(kBuiltInNicknameCount));
    }
    return nicknames;
}

}  // namespace

// An installed program finds its data beside it (<prefix>/bin/program and
// <prefix>/share/quillor/data); one run from the build tree uses the source tree's.
std::string DefaultWorldDir() {
    // The calls that take an error_code report failure through it instead of throwing, so where
    // /proc/self/exe cannot be read the build-time folder is used.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        // For a program at /opt/game/bin/program this gives /opt/game/share/quillor/data;
        // lexically_normal removes the "bin/.." without touching the disk.
        const std::filesystem::path installed =
            (self.parent_path() / ".." / "share" / "quillor" / "data").lexically_normal();
        // The presence of teams.json decides for the installed folder; the other two files are not
        // looked for until loading.
        if (std::filesystem::is_regular_file(installed / "teams.json", error)) return installed.string();
    }
    // Returned without a check: if the folder is not there, LoadWorldData reports the first file
    // it cannot read together with the path it tried.
    return QUILLOR_WORLD_DIR;
}

// Reports faults of the data through the result's error text instead of throwing them to the
// caller. The order of the steps matters, as each one relies on the lists already checked before
// it.
WorldDataResult LoadWorldData(const std::string& folder) {
    WorldDataResult result;
    try {
        WorldData data;
        data.teams = ReadTeams(folder);
        data.players = ReadPlayers(folder, data.teams);
        CheckRosters(data.teams, data.players);
        data.nicknames = ReadNicknames(folder, data.players);
        // Assigned after the last check, so a failure at any step hands out no half-read world.
        result.data = std::move(data);
    } catch (const DataError& error) {
        result.error = error.message;
    } catch (const Json::exception& error) {
        // Every access above is checked first; this is a last guard, never a normal path.
        result.error = std::string("world data in ") + folder + ": " + error.what();
    }
    return result;
}

}  // namespace quillor

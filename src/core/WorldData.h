#pragma once
// The initial world of a new career as the data folder describes it: the team list in registry
// order, the player pool in pool order and the built-in nicknames of generated players. The
// loader checks every invariant the rest of the game relies on, so that faulty data stops the
// program with a message naming the file and the entry instead of surfacing as a strange match.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Enums.h"

namespace quillor {

// One team of teams.json. Entry 0 is the placeholder "Free" that teamless players belong to.
struct WorldTeam {
    std::string name;
    int16_t points = 0;        // world-ranking points; every real team has at least 1
    int32_t money = 0;
    int16_t majorPoints = 0;   // points towards the Major invitation
    uint8_t place1st = 0;      // trophy counters
    uint8_t place2nd = 0;
    uint8_t place3rd = 0;
};

// One player of players.json. Entry 0 is a blank placeholder. A line-up player always has a
// role and a style; bench and teamless players may leave them O_NOT_SET. The statistics
// figures are what the dashboard shows until the player has played a match.
struct WorldPlayer {
    std::string nickname;
    std::string teamName;
    Role role = Role::O_NOT_SET;
    Activity activity = Activity::O_NOT_SET;
    Nation nationality = Nation::O_NOT_SET;
    uint8_t age = 0;
    uint8_t strength = 0;
    float rating = 0.0f;
    float kpr = 0.0f;
    float dpr = 1.0f;
    float kast = 0.0f;
    float impact = 0.0f;
};

struct WorldData {
    std::vector<WorldTeam> teams;          // registry order
    std::vector<WorldPlayer> players;      // pool order
    std::vector<std::string> nicknames;    // the nicknames of generated players
};

// Loading: either the data, or a message naming the file, the entry (index and name) and the
// fault. Exactly one of the two is set.
struct WorldDataResult {
    std::optional<WorldData> data;
    std::string error;

    explicit operator bool() const { return data.has_value(); }
};

// File names inside the world folder.
inline constexpr const char* kTeamsFile = "teams.json";
inline constexpr const char* kPlayersFile = "players.json";
inline constexpr const char* kNicknamesFile = "nicknames.json";

// The fixed sizes the data must meet.
inline constexpr int kMinWorldTeams = 57;
inline constexpr int kBuiltInNicknameCount = 86;
inline constexpr int kDefaultTeamEntry = 22;

// The folder the program reads the world from unless told otherwise (the repository's data/
// folder for a build-tree program).
std::string DefaultWorldDir();

// Reads and checks teams.json, players.json and nicknames.json of the folder.
WorldDataResult LoadWorldData(const std::string& folder = DefaultWorldDir());

}  // namespace quillor

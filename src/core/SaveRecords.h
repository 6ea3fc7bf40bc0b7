#pragma once
// The plain value records a career is stored in, field by field in their stored order. The
// world's objects are copied into these to be saved and filled from them when loaded; how they
// are encoded and where they are filed is the persistence layer's business.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillor {

// One team's youth academy.
struct AcademyInfo {
    std::optional<std::vector<int16_t>> progression;
    std::optional<std::vector<int16_t>> needed;
    std::optional<std::vector<uint8_t>> targetRating;
    std::optional<std::vector<uint8_t>> ready;
    uint8_t academyLevel = 0;
};

// One player of the pool or of an academy.
struct PlayerInfo {
    std::optional<std::string> nickname;
    std::optional<std::string> teamName;
    uint8_t nationality = 0;
    uint8_t language = 0;
    uint8_t age = 0;
    uint8_t activity = 0;
    uint8_t role = 0;
    uint8_t awp = 0;
    uint8_t rifle = 0;
    uint8_t ct = 0;
    uint8_t t = 0;
    uint8_t clutching = 0;
    uint8_t entring = 0;
    uint8_t killing = 0;
    uint8_t mvp = 0;
    uint8_t evp = 0;
    uint8_t strength = 0;
    uint8_t chemistry = 0;
    uint8_t morale = 0;
    uint8_t form = 0;
    int16_t progression = 0;
    // Numbers of the match records the player took part in; absent when there are none, and
    // always for academy players.
    std::optional<std::vector<int32_t>> stats;

    friend bool operator==(const PlayerInfo&, const PlayerInfo&) = default;
};

// One team with its sponsor contract.
struct TeamInfo {
    std::optional<std::string> teamName;
    std::optional<std::string> taskname;
    int32_t money = 0;
    int32_t currentTournament = 0;
    int32_t jersey = 0;
    int32_t sticker = 0;
    int32_t poster = 0;
    int32_t taskmoney = 0;
    int32_t tasksellJersey = 0;
    int32_t tasksoldJersey = 0;
    int32_t tasksellPoster = 0;
    int32_t tasksoldPoster = 0;
    int32_t tasksellSticker = 0;
    int32_t tasksoldSticker = 0;
    int16_t points = 0;
    int16_t majorPoints = 0;
    uint8_t place3rd = 0;
    uint8_t place2nd = 0;
    uint8_t place1st = 0;
    uint8_t energy = 0;
    uint8_t mapPoints = 0;
    uint8_t factory = 0;
    uint8_t playMatches = 0;
    uint8_t winMatches = 0;
    uint8_t throwMatches = 0;
    uint8_t playedMatches = 0;
    uint8_t wonMatches = 0;
    uint8_t thrownMatches = 0;
    bool entry = false;
    bool sniper = false;
    bool igl = false;
    bool lurk = false;
    bool support = false;
    std::optional<std::vector<uint8_t>> maps;
    // The roster's nicknames in roster order (the first five the line-up). Added after the
    // fields above: a record written before it has none, and its roster is rebuilt in pool
    // order.
    std::optional<std::vector<std::string>> roster;
    // The true trophy counts, first, second and third, of which place1st ... place3rd are
    // the low bytes. Added after the roster: a record written before it has none, and the
    // counts are the bytes.
    std::optional<std::vector<int32_t>> placeCounts;
};

// One calendar entry; the lists hold record names of its parts (absent until they exist).
struct TournamentInfo {
    std::optional<std::string> title;
    std::optional<std::string> type;
    std::optional<std::string> logo;
    int32_t day = 0;
    int32_t prizePool = 0;
    int32_t indexerStart = 0;
    std::optional<std::vector<std::string>> groups;
    std::optional<std::vector<std::string>> placements;
    std::optional<std::vector<std::string>> quarterFinals;
    std::optional<std::vector<std::string>> semiFinals;
    std::optional<std::string> final;
    uint8_t state = 0;
    uint8_t tier = 0;
    uint8_t btype = 0;
    uint8_t open = 0;
    uint8_t majorPoints = 0;
    int32_t unlockEvent = 0;
    bool isCalled = false;
    bool isMajor = false;
};

// One group of four: team names in slot order, the record names of its six matches in
// schedule order, and the group points in slot order.
struct TeamGroupInfo {
    std::optional<std::vector<std::string>> teams;
    std::optional<std::vector<std::string>> matches;
    std::optional<std::vector<uint8_t>> points;
};

// One scheduled match.
struct MatchSettingInfo {
    std::optional<std::string> team1;
    std::optional<std::string> team2;
    uint8_t type = 0;
    uint8_t winner = 0;
    int32_t day = 0;
};

// What the user's career has done, for the summary at its end: the user's club's matches
// played and won, titles by tier (0-3), the best world-ranking place seen (0 none), and the
// players who played for the user's club with their matches for it, index by index.
struct CareerInfo {
    int32_t matchesPlayed = 0;
    int32_t matchesWon = 0;
    int32_t bestPlace = 0;
    std::optional<std::vector<int32_t>> titles;
    std::optional<std::vector<std::string>> nicknames;
    std::optional<std::vector<int32_t>> appearances;
    // Added later, absent in older records: matches played by period (3), won by period (3),
    // the first title's day, the days stages 1-3 were first reached.
    std::optional<std::vector<int32_t>> timeline;
};

// What a loaded career needs, besides the records above and the career keys, to go on exactly
// as it would have without being saved and loaded: the random source's state, the adaptive
// difficulty with the user's last results, the team registry's order (which breaks ties of the
// ranking and orders the computer teams' dealings), the computer teams' wish for changes and the
// statistics figures every player shows (which the computer teams' transfers go by), how fast
// each player's form falls and each player's value (a teamless one keeps its last).
struct ContinuationInfo {
    std::optional<std::string> random;
    int32_t adaptiveDifficulty = 0;
    std::optional<std::vector<uint8_t>> winsloses;
    uint8_t winslosesIndex = 0;
    // Team names by registry entry from 1, and each one's wish for changes.
    std::optional<std::vector<std::string>> registry;
    std::optional<std::vector<uint8_t>> wantsChanges;
    // Per pool entry from 1: five figures (rating, kills and deaths per round, KAST, impact),
    // the form's fall and the value.
    std::optional<std::vector<float>> figures;
    std::optional<std::vector<uint8_t>> formDecay;
    std::optional<std::vector<int32_t>> values;
};

// The map summary of one played match: entries 0-4 rounds of team1 on maps 1-5, 5-9 rounds of
// team2, 10-14 the maps, 15 the number of maps played; unplayed maps stay 0.
struct MapResult {
    std::array<uint8_t, 16> result{};
};

}  // namespace quillor

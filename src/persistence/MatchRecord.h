#pragma once
// The plain record of one played match as the match driver hands it to storage: the day, the
// format, the veto list, the rounds each team won on each map and one statistics line per
// player and map.

#include <array>
#include <cstdint>
#include <vector>

#include "core/Enums.h"
#include "core/Stat.h"

namespace quillor {

struct MatchRecord {
    static constexpr int kMaxMaps = 5;
    static constexpr int kLinesPerMap = 10;

    int32_t day = 0;
    MatchType type = MatchType::BO1;
    // The veto in action order (bans and picks); which entries are the played maps depends on
    // the format.
    std::array<Map, 7> pickbans{Map::O_NOT_SET, Map::O_NOT_SET, Map::O_NOT_SET, Map::O_NOT_SET,
                                Map::O_NOT_SET, Map::O_NOT_SET, Map::O_NOT_SET};
    // Rounds won on maps 1-5 by the first and the second team; maps not played stay 0.
    std::array<uint8_t, kMaxMaps> roundsTeam1{};
    std::array<uint8_t, kMaxMaps> roundsTeam2{};
    // Blocks of ten lines per played map: lines 0-4 the first team's five players, 5-9 the
    // second team's, then the next map.
    std::vector<Stat> stats;
};

}  // namespace quillor

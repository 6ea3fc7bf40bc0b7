#pragma once
// One group of four of a tournament: the teams in slot order, the six round-robin matches in
// schedule order and the group points, index-parallel to the teams.

#include <cstdint>
#include <memory>
#include <vector>

#include "competitions/MatchSetting.h"

namespace quillor {

class Team;

struct TeamGroup {
    static constexpr int kSize = 4;
    static constexpr int kMatches = 6;

    std::vector<std::shared_ptr<Team>> teams;
    std::vector<MatchSetting> matches;  // empty until scheduled
    std::vector<uint8_t> points;

    // A group with four empty slots, no matches and no points.
    static TeamGroup Empty() {
        TeamGroup group;
        group.teams.resize(kSize);
        group.points.assign(kSize, 0);
        return group;
    }
};

}  // namespace quillor

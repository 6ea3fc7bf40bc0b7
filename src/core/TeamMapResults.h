#pragma once
// A team's maps won and lost in its recent matches, per map, read from the stored match
// records. A record is the team's when at least three of its line-up (the first five of the
// roster) played in it on one side: a team is its players, so the figures follow the line-up
// as it stands now, and a newcomer's matches for his old club do not count.

#include <array>
#include <cstdint>

#include "core/Enums.h"

namespace quillor {

class MatchRecords;
class Team;

class TeamMapResults {
public:
    struct WonLost {
        int won = 0;
        int lost = 0;
        int Played() const { return won + lost; }
    };
    using PerMap = std::array<WonLost, kMapCount>;

    // The maps of the team's matches played on day `today` - `days` or later.
    static PerMap Recent(const Team& team, const MatchRecords& records, int32_t today,
                         int32_t days);

    // How many of the line-up must have played in a record for it to be the team's.
    static constexpr int kLineUpShare = 3;
};

}  // namespace quillor

#pragma once
// The stored match records as the world model reads them: the day a match was played and a
// player's statistics lines of it. The career's keyed store implements it; tests use a small
// in-memory version. Keeping it this narrow lets a player sum its statistics without knowing
// how or where matches are stored.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Stat.h"

namespace quillor {

class MatchRecords {
public:
    virtual ~MatchRecords() = default;

    // The game day match record `record` was played on.
    virtual int32_t GetDay(int32_t record) const = 0;

    // The lines of one player in match record `record`: one per map played, in map order,
    // each carrying the record's day. No lines when the player did not play in it.
    virtual std::vector<Stat> LoadStats(int32_t record, const std::string& nickname) const = 0;
};

}  // namespace quillor

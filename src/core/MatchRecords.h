#pragma once
// The stored match records as the world model reads them: the day a match was played, a
// player's statistics lines of it, the side he played on and the maps' scores. The career's keyed store implements it; tests use a small
// in-memory version. Keeping it this narrow lets a player sum its statistics without knowing
// how or where matches are stored.

#include <array>
#include <cstddef>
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

    // Which team the player played for in record `record`: 1 the first, 2 the second, 0 when
    // he has no line in it (or the records do not say).
    virtual int SideOf(int32_t /*record*/, const std::string& /*nickname*/) const { return 0; }

    // The record's map summary: entries 0-4 the rounds the first team won on maps 1-5, 5-9 the
    // second team's, 10-14 the maps played (Map values) and 15 how many were played. All 0
    // when the records hold no summary.
    virtual std::array<uint8_t, 16> LoadMapResults(int32_t /*record*/) const { return {}; }
    // Where the summary keeps each part.
    static constexpr std::size_t kSummaryTeam2Rounds = 5;
    static constexpr std::size_t kSummaryMaps = 10;
    static constexpr std::size_t kSummaryPlayedCount = 15;
    static constexpr std::size_t kSummaryMostMaps = 5;
};

}  // namespace quillor

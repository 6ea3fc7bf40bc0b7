#pragma once
// Match records kept in memory: a day per record, each player's lines of it, the side he
// played on and the maps' scores, so that statistics over a period can be tested without the
// career's store.

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/Enums.h"
#include "core/MatchRecords.h"

namespace quillor::test {

class MemoryMatchRecords final : public MatchRecords {
public:
    // Adds one map line of a player to a record played on `day`.
    void AddLine(int32_t record, int32_t day, Stat line) {
        days_[record] = day;
        line.day = day;
        lines_[{record, line.nickname}].push_back(std::move(line));
    }

    // One played map of a record: the map and the rounds each team won.
    struct MapScore {
        Map map;
        uint8_t rounds1;
        uint8_t rounds2;
    };
    // A record played on `day` by the first team's and the second team's nicknames, with its
    // maps' scores (no statistics lines).
    void AddMatch(int32_t record, int32_t day, const std::vector<std::string>& first,
                  const std::vector<std::string>& second, const std::vector<MapScore>& maps) {
        days_[record] = day;
        for (const std::string& nickname : first) sides_[{record, nickname}] = 1;
        for (const std::string& nickname : second) sides_[{record, nickname}] = 2;
        std::array<uint8_t, 16> summary{};
        for (std::size_t m = 0; m < maps.size() && m < 5; ++m) {
            summary[m] = maps[m].rounds1;
            summary[5 + m] = maps[m].rounds2;
            summary[10 + m] = static_cast<uint8_t>(maps[m].map);
        }
        summary[15] = static_cast<uint8_t>(std::min<std::size_t>(maps.size(), 5));
        summaries_[record] = summary;
    }

    int SideOf(int32_t record, const std::string& nickname) const override {
        const auto found = sides_.find({record, nickname});
        return found == sides_.end() ? 0 : found->second;
    }

    std::array<uint8_t, 16> LoadMapResults(int32_t record) const override {
        const auto found = summaries_.find(record);
        return found == summaries_.end() ? std::array<uint8_t, 16>{} : found->second;
    }

    int32_t GetDay(int32_t record) const override {
        const auto found = days_.find(record);
        return found == days_.end() ? 0 : found->second;
    }

    std::vector<Stat> LoadStats(int32_t record, const std::string& nickname) const override {
        const auto found = lines_.find({record, nickname});
        return found == lines_.end() ? std::vector<Stat>{} : found->second;
    }

private:
    std::map<int32_t, int32_t> days_;
    std::map<std::pair<int32_t, std::string>, std::vector<Stat>> lines_;
    std::map<std::pair<int32_t, std::string>, int> sides_;
    std::map<int32_t, std::array<uint8_t, 16>> summaries_;
};

}  // namespace quillor::test

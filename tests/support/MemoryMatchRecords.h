#pragma once
// Match records kept in memory: a day per record and each player's lines of it, so that
// statistics over a period can be tested without the career's store.

#include <map>
#include <string>
#include <utility>
#include <vector>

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
};

}  // namespace quillor::test

#pragma once
// One scheduled match of a tournament: its two teams (either may still be unknown), its format,
// its day and, once played, the result code. A plain value, copied freely; two values name the
// same match when their day and their two team objects are the same.

#include <cstdint>
#include <memory>
#include <string>

#include "core/Enums.h"

namespace quillor {

class Team;

struct MatchSetting {
    std::shared_ptr<Team> team1;
    std::shared_ptr<Team> team2;
    MatchType type = MatchType::BO1;
    int32_t day = 0;
    // 0 not played; 1-5 team1 won in that many maps; 6-10 team2 won, maps = code - 5.
    uint8_t winner = 0;

    // The same match: same day, same two team objects. Format and result are not compared.
    friend bool operator==(const MatchSetting& a, const MatchSetting& b) {
        return a.day == b.day && a.team1 == b.team1 && a.team2 == b.team2;
    }

    // The all-empty record (no teams, day 0) stands for "no match".
    bool IsEmpty() const { return !team1 && !team2 && day == 0; }

    // "team1 vs team2 (BO3)." as the interface lists a match.
    std::string ToString() const;
};

}  // namespace quillor

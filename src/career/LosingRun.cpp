#include "career/LosingRun.h"

#include <algorithm>
#include <utility>

#include "core/Enums.h"
#include "core/Team.h"
#include "match/Match.h"

namespace quillor {

void LosingRun::MatchPlayed(std::string club, bool won, std::vector<int> maps) {
    recent_.push_back({std::move(club), won, std::move(maps)});
    while (recent_.size() > kDefeats) recent_.pop_front();
}

void LosingRun::Clear() { recent_.clear(); }

std::optional<LosingRun::Warning> LosingRun::Check(const Team& club, int32_t figure) const {
    if (recent_.size() < kDefeats) return std::nullopt;
    std::optional<int32_t> best;
    for (const Played& match : recent_) {
        if (match.won || match.club != club.teamName) return std::nullopt;
        for (const int map : match.maps) {
            if (map < 0 || map >= kMapCount) continue;
            const int32_t condition = Match::ConditionOn(club, map);
            best = best ? std::max(*best, condition) : condition;
        }
    }
    if (!best || *best >= figure) return std::nullopt;
    return Warning{*best, figure};
}

}  // namespace quillor

/*
 * Decides whether the user's club has lost its latest matches on maps where its condition is too
 * low. MatchPlayed adds results as they happen, while Rebuild replaces them with what the stored
 * records show. Both leave recent_ ordered from oldest to newest, and Check reads it against the
 * club's present condition, so its answer can change without a new match.
 */
#include "career/LosingRun.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "core/Enums.h"
#include "core/MatchRecords.h"
#include "core/Player.h"
#include "core/Team.h"
#include "match/Match.h"

namespace quillor {

// A fourth match pushes out the first, so a win blocks the warning until three later matches have
// followed it.
void LosingRun::MatchPlayed(std::string club, bool won, std::vector<int> maps) {
    recent_.push_back({std::move(club), won, std::move(maps)});
    while (recent_.size() > kDefeats) recent_.pop_front();
}

void LosingRun::Clear() { recent_.clear(); }

void LosingRun::Rebuild(const Team& club, const MatchRecords& records, int32_t firstDay) {
    recent_.clear();
    // Per record, the roster's players who list it.
    std::map<int32_t, std::vector<const Player*>> played;
    for (const std::shared_ptr<Player>& player : club.players) {
        if (!player) continue;
        // A record listed twice by one player must count once, or he could pass for two of the
        // three players needed.
        std::set<int32_t> seen;
        for (const int32_t record : player->stats) {
            if (seen.insert(record).second) played[record].push_back(player.get());
        }
    }
    // The newest first, until the last kDefeats matches of the club are found.
    for (auto it = played.rbegin(); it != played.rend() && recent_.size() < kDefeats; ++it) {
        const auto& [record, players] = *it;
        if (players.size() < static_cast<std::size_t>(kPlayersOfClub)) continue;
        // Older records have lower numbers, so the search can end here, whereas a record with too
        // few players is merely skipped.
        if (records.GetDay(record) < firstDay) break;
        std::array<int, 2> sides{};
        for (const Player* player : players) {
            const int side = records.SideOf(record, player->nickname);
            if (side == 1 || side == 2) ++sides[static_cast<std::size_t>(side - 1)];
        }
        // Roster players may have met as opponents: a split of 2 and 1 gives side 0, and the
        // record is left out.
        const int side = sides[0] >= kPlayersOfClub ? 1 : sides[1] >= kPlayersOfClub ? 2 : 0;
        if (side == 0) continue;
        const std::array<uint8_t, 16> summary = records.LoadMapResults(record);
        const std::size_t count = std::min<std::size_t>(summary[MatchRecords::kSummaryPlayedCount], MatchRecords::kSummaryMostMaps);
        std::array<int, 2> mapsWon{};
        std::vector<int> maps;
        for (std::size_t m = 0; m < count; ++m) {
            const int first = summary[m];
            const int second = summary[MatchRecords::kSummaryTeam2Rounds + m];
            if (first != second) ++mapsWon[first > second ? 0 : 1];
            maps.push_back(summary[MatchRecords::kSummaryMaps + m]);
        }
        const int ours = mapsWon[static_cast<std::size_t>(side - 1)];
        // 2 - side is the opponent's index. For side 2 with maps won {2, 1}, ours is 1 and theirs
        // is 2, a defeat.
        const int theirs = mapsWon[static_cast<std::size_t>(2 - side)];
        // The walk runs from newest to oldest, so adding at the front keeps the oldest first.
        // Level map counts are stored as won.
        recent_.push_front({club.teamName, ours >= theirs, std::move(maps)});
    }
}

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
    // With best conditions of 40, 55 and 30 on the three matches, a figure of 60 warns with 55,
    // but a figure of 55 does not. Without a valid map there is nothing to compare.
    if (!best || *best >= figure) return std::nullopt;
    return Warning{*best, figure};
}

}  // namespace quillor

/*
 * Scores a team's recent maps in two passes. The first walks each line-up player's match list
 * backwards and counts, per record, how many of the line-up were on each side. The second loads
 * the summary of the records where one side has enough of them and adds each decided map to the
 * won or lost count. Nothing is kept between calls.
 */
#include "core/TeamMapResults.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "core/MatchRecords.h"
#include "core/Player.h"
#include "core/Team.h"

namespace quillor {

namespace {

// The first five of the roster.
constexpr std::size_t kLineUp = 5;

}  // namespace

TeamMapResults::PerMap TeamMapResults::Recent(const Team& team, const MatchRecords& records,
                                              int32_t today, int32_t days) {
    const int32_t firstDay = today - days;
    // Per record, how many of the line-up played on each side.
    std::map<int32_t, std::array<int, 2>> sides;
    const std::size_t lineUp = std::min(team.players.size(), kLineUp);
    for (std::size_t p = 0; p < lineUp; ++p) {
        const Player* player = team.players[p].get();
        if (player == nullptr) continue;
        // A player's list is in play order, so the period is its tail.
        std::set<int32_t> seen;
        for (auto it = player->stats.rbegin(); it != player->stats.rend(); ++it) {
            if (records.GetDay(*it) < firstDay) break;
            // A record listed twice must count its player once, or two players could pass for
            // three.
            if (!seen.insert(*it).second) continue;
            const int side = records.SideOf(*it, player->nickname);
            if (side == 1 || side == 2) ++sides[*it][static_cast<std::size_t>(side - 1)];
        }
    }
    PerMap results{};
    for (const auto& [record, count] : sides) {
        // At most one side of five players can reach three: counts of 3 and 2 give side 1, while 2
        // and 2 leave the record out.
        const int side = count[0] >= kLineUpShare ? 1 : count[1] >= kLineUpShare ? 2 : 0;
        if (side == 0) continue;
        const std::array<uint8_t, 16> summary = records.LoadMapResults(record);
        const std::size_t played = std::min<std::size_t>(summary[MatchRecords::kSummaryPlayedCount], MatchRecords::kSummaryMostMaps);
        for (std::size_t m = 0; m < played; ++m) {
            const int map = summary[MatchRecords::kSummaryMaps + m];
            if (map < 0 || map >= kMapCount) continue;
            const int first = summary[m];
            const int second = summary[MatchRecords::kSummaryTeam2Rounds + m];
            // A level score counts neither as won nor as lost.
            if (first == second) continue;
            WonLost& line = results[static_cast<std::size_t>(map)];
            ((first > second) == (side == 1) ? line.won : line.lost) += 1;
        }
    }
    return results;
}

}  // namespace quillor

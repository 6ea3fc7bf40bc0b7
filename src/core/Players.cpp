/*
 * Keeps the world's players as shared objects in one vector whose order carries meaning: the index
 * is the entry number LoadPlayer fills, and a nickname search stops at the first match. Whoever
 * holds one of these pointers sees each change made here, such as refreshed figures or a new team
 * name. UpdateStats relies on playedToday being set during the day and clears it once the figures
 * are done.
 */
#include "core/Players.h"

#include <utility>

#include "core/MatchRecords.h"
#include "core/WorldData.h"

namespace quillor {

Players::Players() { players.push_back(std::make_shared<Player>()); }

Players Players::FromWorldData(const WorldData& world) {
    Players pool;
    // Drops the placeholder the constructor added, so the first world player becomes entry 0, the
    // one UpdateStats skips.
    pool.players.clear();
    for (const WorldPlayer& source : world.players) {
        auto player = std::make_shared<Player>();
        player->nickname = source.nickname;
        player->teamName = source.teamName;
        player->role = source.role;
        player->activity = source.activity;
        player->nationality = source.nationality;
        player->age = source.age;
        player->strength = source.strength;
        player->SetFigures(source.rating, source.kpr, source.dpr, source.kast, source.impact);
        pool.players.push_back(std::move(player));
    }
    // With no world players the pool still gets its entry 0.
    if (pool.players.empty()) pool.players.push_back(std::make_shared<Player>());
    return pool;
}

void Players::AddPlayer(std::shared_ptr<Player> player) { players.push_back(std::move(player)); }

std::shared_ptr<Player> Players::GetPlayer(const std::string& nickname) const {
    for (const auto& p : players) {
        // The comparison is exact, capitals included.
        if (p->nickname == nickname) return p;
    }
    return nullptr;
}

std::vector<std::shared_ptr<Player>> Players::GetRolePlayers(Role role) const {
    std::vector<std::shared_ptr<Player>> found;
    for (const auto& p : players) {
        if (p->role == role) found.push_back(p);
    }
    return found;
}

std::optional<Stat> Players::GetPlayerStats(const std::string& nickname, int period,
                                            const MatchRecords& records) const {
    const std::shared_ptr<Player> player = GetPlayer(nickname);
    // An unknown nickname gives no value, which a caller can tell apart from a line of zeros.
    if (!player) return std::nullopt;
    return player->FullStat(period, records);
}

// The placeholder at entry 0 is never refreshed; the figures cover the last 15 days.
void Players::UpdateStats(const MatchRecords& records) {
    for (std::size_t i = 1; i < players.size(); ++i) {
        Player& player = *players[i];
        if (player.playedToday != 1) continue;
        player.FullStat(14, records);
        // Clearing the flag makes a second call on the same day skip this player.
        player.playedToday = 0;
    }
}

// Appending covers a saved pool larger than the initial one. The entry keeps what the record
// does not hold: figures, value, map comfort.
Player& Players::LoadPlayer(int n, const PlayerInfo& info) {
    // n must not be negative, as the cast would turn it into a huge index. With 3 entries and n =
    // 5, blank entries 3, 4 and 5 are appended and the last is filled.
    const auto index = static_cast<std::size_t>(n);
    while (players.size() <= index) players.push_back(std::make_shared<Player>());
    Player& player = *players[index];
    player.LoadInfo(info);
    return player;
}

void Players::SetThemFree() {
    for (const auto& p : players) {
        // A reference to the very field overwritten below, so it no longer holds the old club
        // after the assignment. Only the name changes here; no roster is touched.
        const std::string& team = p->teamName;
        if (team == "Marlian" || team == "VERTEX" || team == "Dire Wolves" || team == "KHAN")
            p->teamName = kFreeTeamName;
    }
}

}  // namespace quillor

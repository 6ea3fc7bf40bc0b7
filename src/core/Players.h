#pragma once
// The pool of every player of the world, teamless players included, in pool order. Rosters
// hold the same player objects; the pool is what is saved, searched by nickname and refreshed
// at the end of every day. Entry 0 is a blank placeholder that is never saved or refreshed.
// The pool only grows.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/Player.h"
#include "core/SaveRecords.h"
#include "core/Stat.h"

namespace quillor {

class MatchRecords;
struct WorldData;

class Players {
public:
    // A pool holding only the placeholder entry.
    Players();
    // The initial pool of the world data, figures included; skills are not derived yet.
    static Players FromWorldData(const WorldData& world);

    std::vector<std::shared_ptr<Player>> players;

    // Growing and searching the pool; lookups take the first player of the nickname.
    void AddPlayer(std::shared_ptr<Player> player);
    std::shared_ptr<Player> GetPlayer(const std::string& nickname) const;
    std::vector<std::shared_ptr<Player>> GetRolePlayers(Role role) const;

    // Statistics: the period figures of one player (which become its shown figures), and the
    // end-of-day refresh of everyone who played today.
    std::optional<Stat> GetPlayerStats(const std::string& nickname, int period,
                                       const MatchRecords& records) const;
    void UpdateStats(const MatchRecords& records);

    // Loading a saved player into entry n; a new player is appended when n is the pool size.
    Player& LoadPlayer(int n, const PlayerInfo& info);

    // Releases the players of the four clubs that leave the world.
    void SetThemFree();
};

}  // namespace quillor

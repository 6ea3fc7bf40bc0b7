#pragma once
// The registry of every team of the world with the world ranking, the daily point decay, the
// Major invitations and the rebuilding of every roster from the players' team names. Entry 0 of
// the list is the placeholder team "Free": no roster, never plays, always ranked last.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Players.h"
#include "core/SaveRecords.h"
#include "core/Team.h"
#include "platform/Routine.h"

namespace quillor {

class RandomSource;
struct WorldData;

class Teams {
public:
    // A registry holding only the placeholder team, with an empty pool (placeholder only).
    Teams();
    // One registry per world: a copy would share the team objects but rank them apart.
    Teams(const Teams&) = delete;
    Teams& operator=(const Teams&) = delete;
    Teams(Teams&&) = default;
    Teams& operator=(Teams&&) = default;
    // The initial world: teams in registry order with their values and the pool in pool
    // order. Neither the ranking nor the rosters are built yet (see SetUp).
    static Teams FromWorldData(const WorldData& world);

    // The player pool the rosters are built from; the controller's pool is this one.
    Players playersInfo;
    // All teams in registry order.
    std::vector<std::shared_ptr<Team>> teams;

    // Start-up of the registry: wait 0.125 s of game time, then SetUp. The registry must
    // outlive the routine; the random source too.
    Routine StartUp(RandomSource* random);
    // The same without a clock: the ranking, then every roster.
    void SetUp(RandomSource& random);

    // The world ranking: rebuilt by GroupTeams (points, highest first; equal points keep
    // registry order) and read by the placement queries. A query asked to sort rebuilds first;
    // the forms without `sort` read the ranking as it stands.
    void GroupTeams();
    int GetTeamPlacement(const std::string& teamName, bool sort);
    int GetTeamPlacement(const std::string& teamName) const;  // 1-based, 404 when not ranked
    std::shared_ptr<Team> GetTeamPlacement(int position, bool sort);
    std::shared_ptr<Team> GetTeamPlacement(int position) const;  // 0-based position
    int GetTeamPlacementPoints(int position, bool sort);
    std::string GetTeamPlacementTeamname(int position, bool sort);
    std::shared_ptr<Team> GetTeam(const std::string& teamName) const;  // none when absent
    int RankingSize() const { return static_cast<int>(sortedTeams_.size()); }

    // Daily decay of the ranking points, then a new ranking.
    void PointDecay();
    // Major points: the season reset and the 16 invited teams.
    void ResetMajorPoints();
    std::array<std::string, 16> GetMajorTeams() const;

    // Rosters: rebuilt from the pool in pool order, every player derived on the way (the
    // derivation keeps pool order, which fixes the draws). A roster whose order a loaded team
    // record gave is then put back in that order: the line-up the user chose survives a save
    // and a load. Its players the record does not name follow in pool order.
    void GeneratePlayers(RandomSource& random);
    // The same for a loaded career: rosters rebuilt in the same order (and put back in their
    // saved order), but every player keeps its stored skills and is only re-derived without a
    // draw (Player::Rederive), and every team keeps its stored role coverage, so a loaded career
    // goes on as the unbroken one. Needs the ranking (for the values).
    void RebuildRosters();
    void ResetPlayersInTeams();

    // Loading a saved team into entry n; a new team is appended when n is the team count.
    // The record's roster order, when it has one, waits for the next roster rebuild. The
    // academy is left to the caller.
    Team& LoadTeam(int n, const TeamInfo& info);

private:
    void BuildRosters(const std::function<void(Player&, Team*)>& prepare);

    std::vector<std::shared_ptr<Team>> sortedTeams_;
    // Roster orders of loaded teams (nicknames by team name), used once by the next rebuild.
    std::unordered_map<std::string, std::vector<std::string>> savedRosters_;
};

}  // namespace quillor

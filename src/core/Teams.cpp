/*
 * Keeps the list of teams and a second list of the same shared teams in ranking order. Changes to
 * a team show through both lists, but the ranking order stays as it was until GroupTeams runs
 * again. Start-up ranks the teams and then fills the rosters by matching the players' team names.
 * A loaded career goes through LoadTeam for each entry, after which RebuildRosters fills the
 * rosters and uses up the roster orders left by the loading.
 */
#include "core/Teams.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "core/WorldData.h"
#include "platform/RandomSource.h"

namespace quillor {
namespace {

constexpr int kNotRanked = 404;

// Puts the named players first, in the order named; the others keep their order behind them.
void OrderRoster(Team& team, const std::vector<std::string>& order) {
    // With a roster of A, B, C, D and the order C, X, A, the result is C, A, B, D: a name that
    // matches nobody is passed over.
    std::vector<std::shared_ptr<Player>> ordered;
    ordered.reserve(team.players.size());
    for (const std::string& nickname : order) {
        for (auto& player : team.players) {
            if (player && player->nickname == nickname) {
                // The move leaves a null pointer behind, which the checks in both loops skip, so a
                // name listed twice places its player once.
                ordered.push_back(std::move(player));
                break;
            }
        }
    }
    for (auto& player : team.players) {
        if (player) ordered.push_back(std::move(player));
    }
    team.players = std::move(ordered);
}

std::shared_ptr<Team> Placeholder() {
    auto free = std::make_shared<Team>();
    free->teamName = kFreeTeamName;
    return free;
}

}  // namespace

Teams::Teams() { teams.push_back(Placeholder()); }

Teams Teams::FromWorldData(const WorldData& world) {
    Teams registry;
    // The constructor has already added a placeholder; the world data brings its own as entry 0,
    // so this one has to go first.
    registry.teams.clear();
    for (const WorldTeam& source : world.teams) {
        auto team = std::make_shared<Team>();
        team->teamName = source.name;
        team->points = source.points;
        team->money = source.money;
        team->majorPoints = source.majorPoints;
        team->SetPlaces(source.place1st, source.place2nd, source.place3rd, std::nullopt);
        registry.teams.push_back(std::move(team));
    }
    if (registry.teams.empty()) registry.teams.push_back(Placeholder());
    registry.playersInfo = Players::FromWorldData(world);
    return registry;
}

// --- start-up -----------------------------------------------------------------------------

Routine Teams::StartUp(RandomSource* random) {
    co_await Seconds(0.125f);
    SetUp(*random);
}

void Teams::SetUp(RandomSource& random) {
    // The ranking comes first because the derivation of the players is handed this registry and
    // needs the placements for their values.
    GroupTeams();
    GeneratePlayers(random);
}

// --- ranking ------------------------------------------------------------------------------

void Teams::GroupTeams() {
    // Rebuilt from registry order each time, so that the stable sort settles equal points by
    // registry order and not by the previous ranking.
    sortedTeams_ = teams;
    std::stable_sort(sortedTeams_.begin(), sortedTeams_.end(),
                     [](const auto& a, const auto& b) { return a->points > b->points; });
}

int Teams::GetTeamPlacement(const std::string& teamName, bool sort) {
    if (sort) GroupTeams();
    return GetTeamPlacement(teamName);
}

int Teams::GetTeamPlacement(const std::string& teamName) const {
    for (std::size_t i = 0; i < sortedTeams_.size(); ++i) {
        if (sortedTeams_[i]->teamName == teamName) return static_cast<int>(i) + 1;
    }
    return kNotRanked;
}

std::shared_ptr<Team> Teams::GetTeamPlacement(int position, bool sort) {
    if (sort) GroupTeams();
    return GetTeamPlacement(position);
}

std::shared_ptr<Team> Teams::GetTeamPlacement(int position) const {
    // Position 0 is the team that the lookup by name reports as 1. A position outside the ranking,
    // negative ones included, makes at() throw std::out_of_range.
    return sortedTeams_.at(static_cast<std::size_t>(position));
}

int Teams::GetTeamPlacementPoints(int position, bool sort) {
    return GetTeamPlacement(position, sort)->points;
}

std::string Teams::GetTeamPlacementTeamname(int position, bool sort) {
    return GetTeamPlacement(position, sort)->teamName;
}

std::shared_ptr<Team> Teams::GetTeam(const std::string& teamName) const {
    // The search goes through the ranking, so a team just added to the list is not found until
    // GroupTeams has run.
    for (const auto& team : sortedTeams_) {
        if (team->teamName == teamName) return team;
    }
    return nullptr;
}

// Every real team loses 3 points a day but keeps at least 1, so the placeholder (last, with
// fewer points) is never overtaken; it is not touched itself.
void Teams::PointDecay() {
    // Stops one short of the end to leave out the placeholder, and writing it as i + 1 keeps an
    // empty ranking from wrapping round. A team with 10 points drops to 7, one with 3 goes to 0
    // and is lifted back to 1.
    for (std::size_t i = 0; i + 1 < sortedTeams_.size(); ++i) {
        Team& team = *sortedTeams_[i];
        team.points = static_cast<int16_t>(team.points - 3);
        if (team.points < 1) team.points = 1;
    }
    GroupTeams();
}

void Teams::ResetMajorPoints() {
    for (std::size_t i = 0; i + 1 < sortedTeams_.size(); ++i) sortedTeams_[i]->majorPoints = 0;
}

std::array<std::string, 16> Teams::GetMajorTeams() const {
    // Sorting a copy of the world ranking lets that ranking decide between equal major points, and
    // leaves sortedTeams_ untouched.
    std::vector<std::shared_ptr<Team>> byMajorPoints = sortedTeams_;
    std::stable_sort(byMajorPoints.begin(), byMajorPoints.end(),
                     [](const auto& a, const auto& b) { return a->majorPoints > b->majorPoints; });
    std::array<std::string, 16> invited;
    // With fewer than 16 teams the remaining names stay empty.
    for (std::size_t i = 0; i < invited.size() && i < byMajorPoints.size(); ++i)
        invited[i] = byMajorPoints[i]->teamName;
    return invited;
}

// --- rosters ------------------------------------------------------------------------------

// Teams take their players in registry order, each roster in pool order; every player is
// derived as it is placed, and the ones no team took (teamless players, the placeholder,
// names of no team) after all teams, in pool order. The derivation order fixes the draws.
void Teams::GeneratePlayers(RandomSource& random) {
    // A null team marks a player that no roster took: he is still generated, which uses his draws,
    // but adds to no team's coverage.
    BuildRosters([&](Player& player, Team* team) {
        player.GeneratePlayer(random, *this);
        if (team == nullptr) return;
        RoleCoverage roles = team->Roles();
        roles.Cover(player.role);
        team->SetRoles(roles);
    });
}

void Teams::RebuildRosters() {
    BuildRosters([this](Player& player, Team*) { player.Rederive(*this); });
}

// Every team takes its players in registry order, each roster in pool order, every player
// going through `prepare` on the way (teamless ones last, with no team); a roster a loaded team
// record gave an order is then put back in it.
void Teams::BuildRosters(const std::function<void(Player&, Team*)>& prepare) {
    // Copies the pointers and not the players, so the moves below leave the pool itself complete
    // and in order.
    std::vector<std::shared_ptr<Player>> unplaced = playersInfo.players;
    // Entry 0 is skipped, so players under the placeholder's name stay unplaced and its roster is
    // not filled.
    for (std::size_t i = 1; i < teams.size(); ++i) {
        Team& team = *teams[i];
        team.players.clear();
        std::vector<std::shared_ptr<Player>> rest;
        rest.reserve(unplaced.size());
        for (auto& player : unplaced) {
            if (player->teamName != team.teamName) {
                rest.push_back(std::move(player));
                continue;
            }
            prepare(*player, &team);
            team.players.push_back(std::move(player));
        }
        // The next team searches just the players left over, still in pool order, so nobody can
        // land in two rosters.
        unplaced = std::move(rest);
        // Reordering waits until the whole roster has been prepared, so a saved order has no
        // effect on the order of the draws.
        if (const auto saved = savedRosters_.find(team.teamName); saved != savedRosters_.end()) {
            OrderRoster(team, saved->second);
        }
    }
    for (const auto& player : unplaced) prepare(*player, nullptr);
    // The orders serve once: a later rebuild without a new load leaves the rosters in pool order.
    savedRosters_.clear();
}

void Teams::ResetPlayersInTeams() {
    for (const auto& team : teams) team->players.clear();
}

// --- loading ------------------------------------------------------------------------------

Team& Teams::LoadTeam(int n, const TeamInfo& info) {
    const auto index = static_cast<std::size_t>(n);
    while (teams.size() <= index) teams.push_back(std::make_shared<Team>());
    // The entry is overwritten in place, so a ranking that already holds this team sees the new
    // values, though its order is stale until the next GroupTeams.
    Team& team = *teams[index];
    team.teamName = info.teamName.value_or("");
    team.money = info.money;
    team.points = info.points;
    team.majorPoints = info.majorPoints;
    team.currentTournament = info.currentTournament;
    team.SetPlaces(info.place1st, info.place2nd, info.place3rd, info.placeCounts);
    team.entry = info.entry;
    team.sniper = info.sniper;
    team.igl = info.igl;
    team.lurk = info.lurk;
    team.support = info.support;
    if (info.maps) {
        // Levels beyond kMapCount are ignored, and maps that a shorter record does not cover keep
        // the level they had.
        const std::size_t count = std::min<std::size_t>(info.maps->size(), kMapCount);
        for (std::size_t m = 0; m < count; ++m)
            team.SetMap(static_cast<int>(m), (*info.maps)[m]);
    }
    team.SetEnergy(info.energy);
    team.SetMapPoints(info.mapPoints);
    team.SetFactoryLevel(info.factory);
    team.SetJerseys(info.jersey);
    team.SetStickers(info.sticker);
    team.SetPosters(info.poster);
    // The contract is replaced as a whole from its terms, so the progress counters must be written
    // after it, or this assignment would discard them.
    team.taskSponsor = TaskSponsor(info.taskname.value_or(""), info.taskmoney, info.playMatches,
                                   info.winMatches, info.throwMatches, info.tasksellJersey,
                                   info.tasksellSticker, info.tasksellPoster);
    team.taskSponsor.playedMatches = info.playedMatches;
    team.taskSponsor.wonMatches = info.wonMatches;
    team.taskSponsor.thrownMatches = info.thrownMatches;
    team.taskSponsor.soldJerseys = info.tasksoldJersey;
    team.taskSponsor.soldStickers = info.tasksoldSticker;
    team.taskSponsor.soldPosters = info.tasksoldPoster;
    if (info.roster) {
        savedRosters_[team.teamName] = *info.roster;
    } else {
        // Without this, an order left by an earlier load under the same team name would be applied
        // to this team's roster.
        savedRosters_.erase(team.teamName);
    }
    return team;
}

}  // namespace quillor

#pragma once
// A small registry for the world-model tests: the placeholder "Free" and teams "T1" ... "Tn"
// ranked in that order (T1 has the most points), ranking built, rosters empty.

#include <memory>
#include <string>

#include "core/Player.h"
#include "core/Teams.h"

namespace quillor::test {

inline Teams TinyWorld(int teamCount) {
    Teams registry;
    for (int i = 1; i <= teamCount; ++i) {
        auto team = std::make_shared<Team>();
        team->teamName = "T" + std::to_string(i);
        team->points = static_cast<int16_t>(1000 - i);
        registry.teams.push_back(std::move(team));
    }
    registry.GroupTeams();
    return registry;
}

// A player of the pool with the values generation and valuation read.
inline std::shared_ptr<Player> MakePlayer(const std::string& nickname, const std::string& team,
                                          Role role = Role::Lurk, uint8_t strength = 60,
                                          uint8_t age = 26) {
    auto player = std::make_shared<Player>();
    player->nickname = nickname;
    player->teamName = team;
    player->role = role;
    player->activity = Activity::Neutral;
    player->strength = strength;
    player->age = age;
    return player;
}

}  // namespace quillor::test

#pragma once
// A small world for the club's rules: the placeholder and teams T1 ... Tn ranked in that order,
// a pool of the players the case adds, a league, generated nicknames, a seeded random source and
// empty match records. Career values are reset around each case.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "club/League.h"
#include "club/TransferMarket.h"
#include "core/CareerState.h"
#include "core/PlayerNicknames.h"
#include "core/TinyWorld.h"
#include "platform/SeededRandom.h"
#include "support/MemoryMatchRecords.h"
#include "ui/text/TranslateObject.h"

namespace quillor::test {

inline std::vector<std::string> GeneratedNicknames() {
    std::vector<std::string> names;
    for (int i = 1; i <= 40; ++i) names.push_back("gen" + std::to_string(i));
    return names;
}

class ClubWorld : public ::testing::Test {
protected:
    ClubWorld() { CareerState::ResetCareerState(); }
    ~ClubWorld() override {
        CareerState::ResetCareerState();
        TranslateObject::language = Language::English;
    }

    Team& TeamAt(int n) { return *registry.teams[static_cast<std::size_t>(n)]; }

    // A player of team `team` (or free), added to the pool and to the team's squad.
    std::shared_ptr<Player> Add(Team* team, const std::string& nickname, Role role = Role::Lurk,
                                uint8_t strength = 60, uint8_t age = 26) {
        auto player = MakePlayer(nickname, team ? team->teamName : kFreeTeamName, role, strength, age);
        registry.playersInfo.AddPlayer(player);
        if (team) team->players.push_back(player);
        return player;
    }

    // Fills a team up to `count` players of strength 60.
    void FillSquad(Team& team, int count, const std::string& prefix) {
        for (int i = static_cast<int>(team.players.size()); i < count; ++i)
            Add(&team, prefix + std::to_string(i));
    }

    Teams registry = TinyWorld(20);
    League league;
    PlayerNicknames nicknames{GeneratedNicknames()};
    SeededRandom random{7};
    MemoryMatchRecords records;
    TransferMarket market{registry, league, nicknames, random};
};

}  // namespace quillor::test

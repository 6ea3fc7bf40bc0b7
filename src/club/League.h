#pragma once
// The league: ten new club-less players a club can sign for a contract price that depends only
// on strength and the career's influence. Computer teams draw their replacement players from
// the same generator. The pool is generated when a career starts, saved with the career (so
// that a loaded career goes on with the offers it had) and shrinks by one with every signing.
//
// Nicknames stay unique across everyone who has one: the generator avoids the pool's
// nicknames, the league's ten are kept apart from one another, and neither a league player nor
// a player made for a computer team takes a nickname a league player waits with or an academy
// youngster carries (the user names youngsters, maybe with a name of the generator's list).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "club/ClubOutcome.h"
#include "core/Enums.h"
#include "core/Player.h"

namespace quillor {

class PlayerNicknames;
class RandomSource;
class Team;
class Teams;

class League {
public:
    static constexpr int kSize = 10;

    // The players on offer, in row order.
    std::vector<std::shared_ptr<Player>> players;

    // Refills the pool with ten new league players (strength 55-94, no team, no value).
    void GeneratePlayers(RandomSource& random, const Teams& registry,
                         const PlayerNicknames& nicknames);

    // New players for computer teams, never entering the league pool: one of the given role
    // without a team or value (a seller's replacement), or one already carrying the team's
    // name, with his value computed (a disappointed team's newcomer).
    std::shared_ptr<Player> GetPlayerCPU(RandomSource& random, const Teams& registry,
                                         const PlayerNicknames& nicknames, Role role) const;
    std::shared_ptr<Player> GetPlayerCPU(RandomSource& random, const Teams& registry,
                                         const PlayerNicknames& nicknames, Role role,
                                         const std::string& teamname) const;

    // The contract price: whole part of (strength - 54) x influence x 0.5, the product of the
    // two whole numbers taken first.
    static int32_t ContractPrice(const Player& player);

    // Signing league player `index` for the user's team. The checks run in the order money
    // (0), squad size (11), management limit (0); the first failing one is reported. A signed
    // player joins the squad and the pool, is paid for, carries the team's name, gets his value
    // and leaves the league (1, no message). An index past the pool does nothing (0).
    ClubOutcome GetPlayer(int index, Team& myTeam, Teams& registry);
    // What signing `player` would be refused with, in GetPlayer's order, or nothing when it
    // would go through. Changes nothing: the league screen greys out a signing that can only
    // fail.
    static std::optional<Message> SigningRefusal(const Player& player, const Team& myTeam);

    // Whether a league player waits with this nickname.
    bool HasNickname(const std::string& nickname) const;

private:
    // The players outside the pool whose nicknames are in use: the league's own (and
    // `drawnSoFar`, offers not yet in the league) and every academy's youngsters.
    std::vector<std::shared_ptr<Player>> TakenOutsidePool(
        const Teams& registry, const std::vector<std::shared_ptr<Player>>& drawnSoFar) const;
};

}  // namespace quillor

#pragma once
// New players for the league offers and for the computer teams' academies: a random strength,
// role, style and nationality, and a nickname from the built-in list of generated players.
// A new player never takes a nickname already in use in the pool, or held by the players a
// caller names beside it (the league's offers and the academies' youngsters, which are not in
// the pool), capitals aside: the draw is repeated until it lands on a free one, and once all
// are taken the drawn one gets the smallest number from 2 up that makes it unique.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/Player.h"

namespace quillor {

class RandomSource;
class Teams;

class PlayerNicknames {
public:
    explicit PlayerNicknames(std::vector<std::string> nicknames);

    // The nicknames of generated players (86 in the world data), never changed.
    std::vector<std::string> nickname;

    // A league player: strength 55-94. Without a team the value stays 0 (the player is free);
    // with a team name the value is computed.
    // `alsoTaken`: players outside the pool whose nicknames are in use too.
    using PlayerList = std::vector<std::shared_ptr<Player>>;
    std::shared_ptr<Player> GeneratePlayerLeague(RandomSource& random, const Teams& teams,
                                                 const PlayerList& alsoTaken = {}) const;
    std::shared_ptr<Player> GeneratePlayerLeague(RandomSource& random, const Teams& teams,
                                                 Role role, const PlayerList& alsoTaken = {}) const;
    std::shared_ptr<Player> GeneratePlayerLeague(RandomSource& random, const Teams& teams,
                                                 Role role, const std::string& teamName,
                                                 const PlayerList& alsoTaken = {}) const;

    // An academy youngster: strength level + 55 + (-5 ... 9).
    std::shared_ptr<Player> GeneratePlayerAcademy(RandomSource& random, const Teams& teams,
                                                  uint8_t level, Role role) const;
    std::shared_ptr<Player> GeneratePlayerAcademy(RandomSource& random, const Teams& teams,
                                                  uint8_t level, Role role,
                                                  const std::string& teamName) const;

    // A nickname in use neither in the pool of `teams` nor by `alsoTaken`, by the rule above.
    std::string DrawNickname(RandomSource& random, const Teams& teams,
                             const PlayerList& alsoTaken = {}) const;

private:
    std::shared_ptr<Player> Generate(RandomSource& random, const Teams& teams, uint8_t strength,
                                     const Role* role, const std::string* teamName,
                                     const PlayerList& alsoTaken = {}) const;
};

}  // namespace quillor

#include "core/PlayerNicknames.h"

#include <utility>

#include "core/Teams.h"
#include "platform/RandomSource.h"

namespace quillor {

PlayerNicknames::PlayerNicknames(std::vector<std::string> nicknames)
    : nickname(std::move(nicknames)) {}

std::shared_ptr<Player> PlayerNicknames::GeneratePlayerLeague(RandomSource& random,
                                                              const Teams& teams) const {
    return Generate(random, teams, static_cast<uint8_t>(random.Int(55, 95)), nullptr, nullptr);
}

std::shared_ptr<Player> PlayerNicknames::GeneratePlayerLeague(RandomSource& random,
                                                              const Teams& teams,
                                                              Role role) const {
    return Generate(random, teams, static_cast<uint8_t>(random.Int(55, 95)), &role, nullptr);
}

std::shared_ptr<Player> PlayerNicknames::GeneratePlayerLeague(RandomSource& random,
                                                              const Teams& teams, Role role,
                                                              const std::string& teamName) const {
    return Generate(random, teams, static_cast<uint8_t>(random.Int(55, 95)), &role, &teamName);
}

std::shared_ptr<Player> PlayerNicknames::GeneratePlayerAcademy(RandomSource& random,
                                                               const Teams& teams, uint8_t level,
                                                               Role role) const {
    const auto strength = static_cast<uint8_t>(level + 55 + random.Int(-5, 10));
    return Generate(random, teams, strength, &role, nullptr);
}

std::shared_ptr<Player> PlayerNicknames::GeneratePlayerAcademy(RandomSource& random,
                                                               const Teams& teams, uint8_t level,
                                                               Role role,
                                                               const std::string& teamName) const {
    const auto strength = static_cast<uint8_t>(level + 55 + random.Int(-5, 10));
    return Generate(random, teams, strength, &role, &teamName);
}

// One draw from the list, repeated while it lands on a nickname in use. When every one is in
// use, the first draw is kept and numbered: "name2", "name3", ... up to the first free one.
std::string PlayerNicknames::DrawNickname(RandomSource& random, const Teams& teams) const {
    const Players& pool = teams.playersInfo;
    const auto count = static_cast<int32_t>(nickname.size());
    bool anyFree = false;
    for (const std::string& candidate : nickname) {
        if (!pool.GetPlayer(candidate)) {
            anyFree = true;
            break;
        }
    }
    std::string drawn = nickname[static_cast<std::size_t>(random.Int(0, count))];
    if (anyFree) {
        while (pool.GetPlayer(drawn))
            drawn = nickname[static_cast<std::size_t>(random.Int(0, count))];
        return drawn;
    }
    for (int suffix = 2;; ++suffix) {
        std::string numbered = drawn + std::to_string(suffix);
        if (!pool.GetPlayer(numbered)) return numbered;
    }
}

// Draws after the strength: the nickname, the role unless given, the style, the nationality
// (one per flag of the interface, i.e. per nation), then the age and the skills.
std::shared_ptr<Player> PlayerNicknames::Generate(RandomSource& random, const Teams& teams,
                                                  uint8_t strength, const Role* role,
                                                  const std::string* teamName) const {
    const std::string nick = DrawNickname(random, teams);
    const Role newRole = role ? *role : static_cast<Role>(random.Int(0, kRoleCount));
    const auto style = static_cast<Activity>(random.Int(0, 3));
    const auto nation = static_cast<Nation>(random.Int(0, kNationCount));
    auto player = std::make_shared<Player>();
    if (teamName) player->teamName = *teamName;
    player->GeneratePlayer(random, teams, nick, newRole, style, nation, strength,
                           /*free=*/teamName == nullptr, /*hadStats=*/false, /*genAge=*/true);
    return player;
}

}  // namespace quillor

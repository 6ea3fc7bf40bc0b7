#include "core/PlayerNicknames.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "core/Teams.h"
#include "platform/RandomSource.h"

namespace quillor {

PlayerNicknames::PlayerNicknames(std::vector<std::string> nicknames)
    : nickname(std::move(nicknames)) {}

std::shared_ptr<Player> PlayerNicknames::GeneratePlayerLeague(RandomSource& random,
                                                              const Teams& teams,
                                                              const PlayerList& alsoTaken) const {
    return Generate(random, teams, static_cast<uint8_t>(random.Int(55, 95)), nullptr, nullptr,
                    alsoTaken);
}

std::shared_ptr<Player> PlayerNicknames::GeneratePlayerLeague(RandomSource& random,
                                                              const Teams& teams, Role role,
                                                              const PlayerList& alsoTaken) const {
    return Generate(random, teams, static_cast<uint8_t>(random.Int(55, 95)), &role, nullptr,
                    alsoTaken);
}

std::shared_ptr<Player> PlayerNicknames::GeneratePlayerLeague(RandomSource& random,
                                                              const Teams& teams, Role role,
                                                              const std::string& teamName,
                                                              const PlayerList& alsoTaken) const {
    return Generate(random, teams, static_cast<uint8_t>(random.Int(55, 95)), &role, &teamName,
                    alsoTaken);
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

namespace {

// A nickname with its capitals in lower case: names that differ only in capitals count as one
// (as the academy's naming form counts them), since they may share a record file on a
// file system that ignores case.
std::string Folded(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

}  // namespace

// One draw from the list, repeated while it lands on a nickname in use. When every one is in
// use, the first draw is kept and numbered: "name2", "name3", ... up to the first free one.
// The names in use are gathered once: a long career's pool holds hundreds of players and, once
// the list is used up, many numbered names.
std::string PlayerNicknames::DrawNickname(RandomSource& random, const Teams& teams,
                                          const PlayerList& alsoTaken) const {
    std::unordered_set<std::string> inUse;
    for (const PlayerList* list : {&teams.playersInfo.players, &alsoTaken}) {
        for (const std::shared_ptr<Player>& player : *list) {
            if (player) inUse.insert(Folded(player->nickname));
        }
    }
    const auto taken = [&inUse](const std::string& name) { return inUse.count(Folded(name)) != 0; };
    const auto count = static_cast<int32_t>(nickname.size());
    const bool anyFree = !std::all_of(nickname.begin(), nickname.end(), taken);
    std::string drawn = nickname[static_cast<std::size_t>(random.Int(0, count))];
    if (anyFree) {
        while (taken(drawn)) drawn = nickname[static_cast<std::size_t>(random.Int(0, count))];
        return drawn;
    }
    for (int suffix = 2;; ++suffix) {
        std::string numbered = drawn + std::to_string(suffix);
        if (!taken(numbered)) return numbered;
    }
}

// Draws after the strength: the nickname, the role unless given, the style, the nationality
// (one per flag of the interface, i.e. per nation), then the age and the skills.
std::shared_ptr<Player> PlayerNicknames::Generate(RandomSource& random, const Teams& teams,
                                                  uint8_t strength, const Role* role,
                                                  const std::string* teamName,
                                                  const PlayerList& alsoTaken) const {
    const std::string nick = DrawNickname(random, teams, alsoTaken);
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

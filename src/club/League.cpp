/*
 * Keeps the pool of players on offer, draws extra players for computer teams and signs an offered
 * player for a club. Every draw passes the generator a list built by TakenOutsidePool, so that
 * nicknames in the pool or in an academy count as taken. Signing runs SigningRefusal before it
 * changes anything, so a refused signing leaves the team, the registry and the pool as they were.
 */
#include "club/League.h"

#include <algorithm>
#include <utility>

#include "club/Academy.h"
#include "core/CareerProgress.h"
#include "core/CareerState.h"
#include "core/PlayerNicknames.h"
#include "core/Team.h"
#include "core/Teams.h"

namespace quillor {

namespace {

constexpr std::size_t kSquadLimit = 11;

}  // namespace

// Works on a copy of `drawnSoFar`, to which the pool and the youngsters of each team that has an
// academy are appended. The pointers are shared, so no player is duplicated.
std::vector<std::shared_ptr<Player>> League::TakenOutsidePool(
    const Teams& registry, const std::vector<std::shared_ptr<Player>>& drawnSoFar) const {
    std::vector<std::shared_ptr<Player>> taken = drawnSoFar;
    taken.insert(taken.end(), players.begin(), players.end());
    for (const std::shared_ptr<Team>& team : registry.teams) {
        if (!team->academy) continue;
        taken.insert(taken.end(), team->academy->players.begin(), team->academy->players.end());
    }
    return taken;
}

// Each offer's nickname is free among the names in use and the offers drawn before it (the
// old offers are replaced, so they do not count).
void League::GeneratePlayers(RandomSource& random, const Teams& registry,
                             const PlayerNicknames& nicknames) {
    // Must come before the draws: TakenOutsidePool also reads this pool, and old offers left in it
    // would keep their nicknames blocked.
    players.clear();
    std::vector<std::shared_ptr<Player>> fresh;
    fresh.reserve(kSize);
    // The list of taken players is rebuilt for each draw, because `fresh` has grown by one since
    // the last.
    while (fresh.size() < static_cast<std::size_t>(kSize)) {
        fresh.push_back(
            nicknames.GeneratePlayerLeague(random, registry, TakenOutsidePool(registry, fresh)));
    }
    players = std::move(fresh);
}

std::shared_ptr<Player> League::GetPlayerCPU(RandomSource& random, const Teams& registry,
                                             const PlayerNicknames& nicknames, Role role) const {
    return nicknames.GeneratePlayerLeague(random, registry, role, TakenOutsidePool(registry, {}));
}

std::shared_ptr<Player> League::GetPlayerCPU(RandomSource& random, const Teams& registry,
                                             const PlayerNicknames& nicknames, Role role,
                                             const std::string& teamname) const {
    return nicknames.GeneratePlayerLeague(random, registry, role, teamname,
                                          TakenOutsidePool(registry, {}));
}

int32_t League::ContractPrice(const Player& player) {
    // Strength 57 at influence 5 gives 3 x 5 = 15 and a price of 7. A strength of 54 costs
    // nothing.
    const int32_t product = (static_cast<int32_t>(player.strength) - 54) * CareerState::influence;
    return product / 2;  // x 0.5, cut toward zero
}

std::optional<Message> League::SigningRefusal(const Player& player, const Team& myTeam) {
    const int32_t price = ContractPrice(player);
    if (myTeam.money < price) return Message{"Not enough money", "Не хватает денег", "Nicht genug Geld"};
    if (myTeam.players.size() >= kSquadLimit) {
        return Message{"Your roster is full", "Ваш состав уже полон", "Ihr Team ist voll"};
    }
    if (!CareerProgress::PurchaseAllowed(price, myTeam.money)) {
        return Message{"According to the management, this contract is too expensive",
                       "По мнению руководства, этот контракт слишком дорогой",
                       "Nach Meinung des Managements ist dieser Vertrag zu teuer."};
    }
    return std::nullopt;
}

ClubOutcome League::GetPlayer(int index, Team& myTeam, Teams& registry) {
    if (index < 0 || static_cast<std::size_t>(index) >= players.size()) return {};
    // A copy of the pointer, not a reference into the pool: the erase below removes the pool's
    // element while the player is still in use.
    const std::shared_ptr<Player> player = players[static_cast<std::size_t>(index)];
    const int32_t price = ContractPrice(*player);
    if (std::optional<Message> refusal = SigningRefusal(*player, myTeam)) {
        // SigningRefusal returns only a message, so the status is worked out again here. Money is
        // checked before squad size, so a full squad is the reason only when the price could be
        // paid; a management refusal falls through to kRefused.
        const bool full = myTeam.money >= price && myTeam.players.size() >= kSquadLimit;
        return {full ? kSquadFull : kRefused, std::move(refusal)};
    }
    myTeam.players.push_back(player);
    registry.playersInfo.AddPlayer(player);
    myTeam.money -= price;
    player->teamName = myTeam.teamName;
    player->RecalculateValue(registry);
    // Later offers move up one row, so an index taken before a signing may point at another player
    // afterwards.
    players.erase(players.begin() + index);
    return {kDone, std::nullopt};
}

bool League::HasNickname(const std::string& nickname) const {
    return std::any_of(players.begin(), players.end(),
                       [&](const auto& player) { return player->nickname == nickname; });
}

}  // namespace quillor

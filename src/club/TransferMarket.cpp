/*
 * Moves players between clubs: the user's purchases and sales, and the swaps of disappointed
 * teams. BuildList values and filters the player pool, BuyPlayer takes free players directly and
 * passes the rest to SellPlayerCPU, and Sell looks for a club through FindBuyer. A move has to
 * keep the squad lists and the player's teamName in step, and it revalues the player once the name
 * has changed. Values are normally recalculated and stored on the way; the quoting path reads them
 * without storing.
 */
#include "club/TransferMarket.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "club/League.h"
#include "core/CareerProgress.h"
#include "core/MatchRecords.h"
#include "core/NumberFormat.h"
#include "core/Team.h"
#include "core/Teams.h"

namespace quillor {

namespace {

// Every way into a squad here tests this limit before adding a player.
constexpr std::size_t kSquadLimit = 11;
// Sell refuses at this size or below, so a sale leaves at least five players.
constexpr std::size_t kLineUp = 5;
// How much a player must beat a club's second-cheapest player by to interest it: in a sale
// of the user's player, and in a disappointed team's swap.
constexpr int kSaleMargin = 15;
// Both margins are on the scale of three times the strength. With wantsChanges at 0, 15 means 5
// points of strength and 33 means 11.
constexpr int kSwapMargin = 33;

const Message kSquadFullBuyer{"Your squad is full", "Ваш состав полон", "Dein Team ist voll"};
// Shown when the player is free; the other text is for a player bought from a club. They differ in
// the German form of address.
const Message kSquadFullFree{"Your squad is full", "Ваш состав полон", "Ihr Team ist voll"};
const Message kNoMoney{"Not enough money", "Не хватает денег", "Nicht genug Geld"};
const Message kTooExpensive{"According to the management, this transfer is too expensive",
                            "По мнению руководства, этот трансфер слишком дорогой",
                            "Laut Management ist dieser Transfer zu teuer"};
const Message kNoSuchPlayer{"Most likely a bug, no such a player",
                            "Most likely a bug, no such a player",
                            "Most likely a bug, no such a player"};
const Message kNobodyBuys{"No one agreed to buy your player",
                          "Никто не согласился покупать вашего игрока",
                          "Niemand hat zugestimmt, Ihren Spieler zu kaufen"};
const Message kOwnPlayer{"This player already plays for your club",
                         "Этот игрок уже играет за ваш клуб",
                         "Dieser Spieler spielt bereits für Ihren Verein"};
const Message kTooFewLeft{"You cannot sell this player: a match needs five players in your squad",
                          "Нельзя продать этого игрока: для матча в составе нужно пять игроков",
                          "Sie können diesen Spieler nicht verkaufen: Für ein Spiel braucht Ihr "
                          "Kader fünf Spieler"};

// Compares pointers, not names, so it takes out exactly this player object. Does nothing when the
// player is not in the squad.
void Remove(std::vector<std::shared_ptr<Player>>& squad, const std::shared_ptr<Player>& player) {
    const auto found = std::find(squad.begin(), squad.end(), player);
    if (found != squad.end()) squad.erase(found);
}

// Rating bands are compared in whole hundredths, the rating rounded the way the list shows it
// ("0.00"): a rating shown as 0.95 starts the band 0.95-1.05 and one shown as 1.05 starts the
// next, whatever the binary fraction of the stored value.
bool RatingMatches(uint8_t code, float rating) {
    // A rating of 0.95 is stored as slightly less, so cutting off the fraction would give 94;
    // rounding gives 95.
    const long hundredths = std::lround(static_cast<double>(rating) * 100.0);
    if (code == 0) return true;
    if (code == 70) return hundredths <= 75;
    if (code == 140) return hundredths >= 135;
    return code - 5 <= hundredths && hundredths < code + 5;
}

// The open-ended first and last bands and the ranges in between, for age (width 4) and level
// (width 5).
bool RangeMatches(uint8_t code, int value, uint8_t first, uint8_t firstTop, uint8_t last,
                  int width) {
    // For age, code 16 takes everyone up to 19, code 20 takes 20 to 23 and code 32 takes 32 and
    // older. For level, code 60 takes 60 to 64.
    if (code == 0) return true;
    if (code == first) return value <= firstTop;
    if (code == last) return value >= last;
    return code <= value && value <= code + width - 1;
}

}  // namespace

// --- Filters --------------------------------------------------------------------------------

const std::vector<uint8_t>& TransferFilters::Ring(Kind kind) {
    // Each ring starts with 0, meaning any. The lists are static, so the returned reference stays
    // valid after the call.
    static const std::vector<uint8_t> roles{0, 1, 2, 3, 4, 5};
    static const std::vector<uint8_t> ages{0, 16, 20, 24, 28, 32};
    static const std::vector<uint8_t> levels{0, 55, 60, 65, 70, 75, 80, 85, 90};
    static const std::vector<uint8_t> ratings{0, 70, 80, 90, 100, 110, 120, 130, 140};
    switch (kind) {
        case kRole: return roles;
        case kAge: return ages;
        case kLevel: return levels;
        default: return ratings;
    }
}

// A code that is not on the ring (never set by the arrows) steps from "any".
void TransferFilters::Next(Kind kind) {
    const std::vector<uint8_t>& ring = Ring(kind);
    const auto at = std::find(ring.begin(), ring.end(), codes[kind]);
    const std::size_t i = at == ring.end() ? 0 : static_cast<std::size_t>(at - ring.begin());
    // The remainder closes the ring: from age code 32 at index 5 of 6, the next index is 6 % 6 =
    // 0, back to any.
    codes[kind] = ring[(i + 1) % ring.size()];
}

void TransferFilters::Previous(Kind kind) {
    const std::vector<uint8_t>& ring = Ring(kind);
    const auto at = std::find(ring.begin(), ring.end(), codes[kind]);
    const std::size_t i = at == ring.end() ? 0 : static_cast<std::size_t>(at - ring.begin());
    // The size is added before 1 is taken away because the index is unsigned and would wrap at 0.
    // From any, (0 + 6 - 1) % 6 = 5 gives age code 32.
    codes[kind] = ring[(i + ring.size() - 1) % ring.size()];
}

bool TransferFilters::Matches(const Player& player) const {
    const uint8_t role = codes[kRole];
    // Role codes are the role's number plus one, since 0 is taken by any.
    if (role != 0 && static_cast<int>(player.role) != role - 1) return false;
    return RangeMatches(codes[kAge], player.age, 16, 19, 32, 4) &&
           RangeMatches(codes[kLevel], player.strength, 55, 59, 90, 5) &&
           RatingMatches(codes[kRating], player.GetRating());
}

// --- The market -----------------------------------------------------------------------------

TransferMarket::TransferMarket(Teams& registry, League& league, const PlayerNicknames& nicknames,
                               RandomSource& random)
    : registry_(registry), league_(league), nicknames_(nicknames), random_(random) {}

// Values the whole pool afresh, filtered-out players included, and lists the matches from the
// dearest down. Entry 0 of the pool is skipped.
std::vector<std::shared_ptr<Player>> TransferMarket::BuildList(const TransferFilters& filters) {
    const std::vector<std::shared_ptr<Player>>& pool = registry_.playersInfo.players;
    std::vector<std::pair<int32_t, std::shared_ptr<Player>>> valued;
    valued.reserve(pool.size());
    for (std::size_t i = 1; i < pool.size(); ++i) {
        valued.emplace_back(pool[i]->RecalculateValue(registry_), pool[i]);
    }
    // Sorts on the values noted in the pairs. The stable sort keeps players of equal value in pool
    // order, so the list does not shuffle between calls.
    std::stable_sort(valued.begin(), valued.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::shared_ptr<Player>> list;
    for (const auto& [value, player] : valued) {
        if (filters.Matches(*player)) list.push_back(player);
    }
    return list;
}

// Tests for a null player first, because the later tests read the player. A player under contract
// is sold by his club at his fresh value; a free one joins without payment, so neither money nor
// the management is asked.
ClubOutcome TransferMarket::BuyPlayer(Team& myTeam, const std::shared_ptr<Team>& seller,
                                      const std::shared_ptr<Player>& player) {
    if (!player) return {kRefused, kNoSuchPlayer};
    if (std::optional<Message> own = OwnPlayerRefusal(myTeam, *player)) return {kRefused, own};
    if (player->teamName != kFreeTeamName) {
        if (!seller) return {kRefused, kNoSuchPlayer};
        return SellPlayerCPU(*seller, myTeam, player->nickname);
    }
    if (myTeam.players.size() >= kSquadLimit) return {kSquadFull, kSquadFullFree};
    myTeam.players.push_back(player);
    player->teamName = myTeam.teamName;
    // Revalued after the club name has changed, so the stored value belongs to the new club.
    player->RecalculateValue(registry_);
    return {kDone, std::nullopt};
}

std::optional<Message> TransferMarket::OwnPlayerRefusal(const Team& myTeam, const Player& player) {
    if (player.teamName == myTeam.teamName) return kOwnPlayer;
    return std::nullopt;
}

// Changes nothing and follows the same order of tests as the purchase: own player, full squad,
// money, management. The price comes from the caller and is not looked at for a free player.
std::optional<Message> TransferMarket::PurchaseRefusal(const Team& buyer, const Player& player,
                                                      int32_t price) {
    if (std::optional<Message> own = OwnPlayerRefusal(buyer, player)) return own;
    const bool full = buyer.players.size() >= kSquadLimit;
    if (player.teamName == kFreeTeamName) {
        if (full) return kSquadFullFree;
        return std::nullopt;
    }
    if (full) return kSquadFullBuyer;
    if (buyer.money < price) return kNoMoney;
    if (!CareerProgress::PurchaseAllowed(price, buyer.money)) return kTooExpensive;
    return std::nullopt;
}

// Every refusal comes before the first change, so a refused sale leaves money and squads as they
// were, though the player's value has been refreshed. The seller gets a replacement in the same
// role, so its squad keeps its size.
ClubOutcome TransferMarket::SellPlayerCPU(Team& seller, Team& buyer, const std::string& nickname) {
    const auto found = std::find_if(seller.players.begin(), seller.players.end(),
                                    [&](const auto& p) { return p->nickname == nickname; });
    if (found == seller.players.end()) return {kRefused, kNoSuchPlayer};
    // Held by its own shared pointer, because the iterator does not survive the later changes to
    // the seller's squad.
    const std::shared_ptr<Player> player = *found;
    if (buyer.players.size() >= kSquadLimit) return {kSquadFull, kSquadFullBuyer};
    // The price is fixed here, before the move; the recalculation after it does not alter what was
    // paid.
    const int32_t price = player->RecalculateValue(registry_);
    if (buyer.money < price) return {kRefused, kNoMoney};
    if (!CareerProgress::PurchaseAllowed(price, buyer.money)) return {kRefused, kTooExpensive};

    seller.Credit(price);
    buyer.money -= price;
    buyer.players.push_back(player);
    player->teamName = buyer.teamName;
    player->RecalculateValue(registry_);

    std::shared_ptr<Player> replacement =
        league_.GetPlayerCPU(random_, registry_, nicknames_, player->role);
    // Joining the registry's pool is what makes the newcomer appear in BuildList.
    registry_.playersInfo.AddPlayer(replacement);
    seller.players.push_back(replacement);
    Remove(seller.players, player);
    replacement->teamName = seller.teamName;

    // Both squads have changed by now, so the role check runs on their final line-ups.
    seller.HasRoles();
    buyer.HasRoles();
    return {kDone, std::nullopt};
}

// Sells the player at this squad index to the first club that wants him. An index outside the
// squad changes nothing and returns a default outcome. Unlike SellPlayerCPU, it brings in no
// replacement, hence the test on the squad's size.
ClubOutcome TransferMarket::Sell(Team& seller, int indexer) {
    if (indexer < 0 || static_cast<std::size_t>(indexer) >= seller.players.size()) return {};
    if (seller.players.size() <= kLineUp) return {kRefused, kTooFewLeft};
    const std::shared_ptr<Player> player = seller.players[static_cast<std::size_t>(indexer)];
    const int32_t value = player->RecalculateValue(registry_);
    Team* const found = FindBuyer(seller, *player, value);
    if (!found) return {kRefused, kNobodyBuys};

    Team& buyer = *found;
    buyer.money -= value;
    seller.Credit(value);
    player->teamName = buyer.teamName;
    player->RecalculateValue(registry_);
    buyer.players.push_back(player);
    Remove(seller.players, player);
    seller.HasRoles();
    buyer.HasRoles();
    const std::string price = FormatMoney(value);
    return {kDone, Message{"Sold for: " + price, "Продано за: " + price, "Verkauft für: " + price}};
}

// Runs the tests of Sell in the same order without changing anything, so the quote and the sale
// must be kept in step. The price is filled in even when a refusal goes with it.
std::optional<TransferMarket::SaleQuote> TransferMarket::QuoteSale(const Team& seller, int indexer) {
    if (indexer < 0 || static_cast<std::size_t>(indexer) >= seller.players.size()) return std::nullopt;
    // The quote is the value a sale would fix now, computed without storing it.
    const Player& player = *seller.players[static_cast<std::size_t>(indexer)];
    SaleQuote quote;
    quote.price = player.ValueNow(registry_);
    if (seller.players.size() <= kLineUp) {
        quote.refusal = kTooFewLeft;
    } else if (!FindBuyer(seller, player, quote.price, true)) {
        quote.refusal = kNobodyBuys;
    }
    return quote;
}

// Returns the first suitable club in registry order, not the richest or the keenest, or null when
// there is none. Entry 0 is skipped. With quoteOnly the squads are valued without storing, as
// QuoteSale needs.
Team* TransferMarket::FindBuyer(const Team& seller, const Player& player, int32_t value, bool quoteOnly) {
    for (std::size_t i = 1; i < registry_.teams.size(); ++i) {
        Team& buyer = *registry_.teams[i];
        // Strictly more money than the price is required, so a sale never empties the buyer's
        // account.
        if (buyer.money <= value) continue;
        if (buyer.players.size() >= kSquadLimit) continue;
        if (&buyer == &seller) continue;
        const int want = 3 * player.strength + buyer.wantsChanges;
        // If the second-cheapest player has strength 70, the bar is 210 + 15 = 225. Strength 75
        // just reaches it; with wantsChanges at 6, strength 73 does too (219 + 6).
        if (want < 3 * SecondCheapestStrength(buyer, quoteOnly) + kSaleMargin) continue;
        return &buyer;
    }
    return nullptr;
}

// Picks the team's weakest player and tries to swap him with another club. If no club takes him, a
// new player of his role joins, provided there is room, and the weak player stays.
TransferMarket::Shake TransferMarket::Disappointment(Team& team, const Team* myTeam,
                                                     const MatchRecords& records) {
    // The fallback pick below is front(), which an empty squad does not have.
    if (team.players.empty()) return Shake::Nothing;
    // The weakest player: the last one found below a falling bound that starts at 4.0 and
    // becomes each pick's shown rating.
    std::shared_ptr<Player> pick = team.players.front();
    float bound = 4.0f;
    for (const std::shared_ptr<Player>& player : team.players) {
        const Stat period = player->FullStat(90, records);
        if (period.GetRating() < bound) {
            pick = player;
            bound = player->GetRating();
        }
    }

    const int32_t value = pick->RecalculateValue(registry_);
    for (std::size_t i = 1; i < registry_.teams.size(); ++i) {
        Team& partner = *registry_.teams[i];
        // The partner must have more money than the player's value, yet no money changes hands in
        // a swap.
        if (partner.money <= value) continue;
        if (&partner == &team) continue;
        // The test for an empty squad also guarantees that front() below has a player to give.
        if (partner.players.size() >= kSquadLimit || partner.players.empty()) continue;
        // A null myTeam matches no club, so then none is excluded on this ground.
        if (&partner == myTeam) continue;
        const int want = 3 * pick->strength + partner.wantsChanges;
        // Against a second-cheapest strength of 70 the bar is 210 + 33 = 243: strength 81 reaches
        // it, or 77 with wantsChanges at 12.
        if (want < 3 * SecondCheapestStrength(partner) + kSwapMargin) continue;

        auto sameRole = std::find_if(partner.players.begin(), partner.players.end(),
                                     [&](const auto& p) { return p->role == pick->role; });
        // Prefers the first player of the same role and otherwise takes the partner's first
        // player. The copied pointer keeps him valid while the squads change below.
        const std::shared_ptr<Player> other =
            sameRole != partner.players.end() ? *sameRole : partner.players.front();
        // The wish for changes has been met, so the partner's next deal has to clear the full
        // margin again.
        partner.wantsChanges = 0;
        pick->teamName = partner.teamName;
        other->teamName = team.teamName;
        pick->RecalculateValue(registry_);
        other->RecalculateValue(registry_);
        // Each squad gains one player and loses one, so both keep their size.
        partner.players.push_back(pick);
        team.players.push_back(other);
        Remove(team.players, pick);
        Remove(partner.players, other);
        team.HasRoles();
        partner.HasRoles();
        return Shake::Swapped;
    }

    // The newcomer is an addition, not a replacement, so a full squad gets nothing.
    if (team.players.size() >= kSquadLimit) return Shake::Nothing;
    std::shared_ptr<Player> newcomer =
        league_.GetPlayerCPU(random_, registry_, nicknames_, pick->role, team.teamName);
    registry_.playersInfo.AddPlayer(newcomer);
    team.players.push_back(newcomer);
    team.HasRoles();
    return Shake::NewPlayer;
}

// Goes by market value, not strength: players worth 900, 300 and 500 with strengths 80, 60 and 70
// give 70. Without quoteOnly the fresh values are also stored in the players.
uint8_t TransferMarket::SecondCheapestStrength(const Team& team, bool quoteOnly) const {
    std::vector<std::pair<int32_t, uint8_t>> valued;
    for (const std::shared_ptr<Player>& player : team.players) {
        const int32_t value = quoteOnly ? player->ValueNow(registry_) : player->RecalculateValue(registry_);
        valued.emplace_back(value, player->strength);
    }
    std::stable_sort(valued.begin(), valued.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (valued.empty()) return 0;
    // A lone player counts as the second-cheapest. An empty squad has already returned 0, which
    // leaves the margin alone as the bar.
    return valued[valued.size() >= 2 ? 1 : 0].second;
}

}  // namespace quillor

/*
 * Runs a club's trade in jerseys, posters and stickers and the upgrades of the factory behind it.
 * The factory level scales both how much stock fits and how much sells in a day, while the media
 * figures of the first players in the squad set the rest of the demand. TradeDay is the daily
 * path, with refills for computer teams and then sales; the user's purchases and upgrades come
 * through BuyFromScreen and UpgradeThisFactoryAlready. The refusal functions repeat the checks
 * without changing the team, so a change to a rule has to be made in both places.
 */
#include "club/Merchandise.h"

#include <algorithm>
#include <string>

#include "core/CareerProgress.h"
#include "core/CareerState.h"
#include "core/Difficulty.h"
#include "core/NumberFormat.h"
#include "core/Player.h"
#include "core/Team.h"
#include "core/Teams.h"

namespace quillor {

namespace {

struct GoodRow {
    int32_t limitPerLevel;
    int32_t unitCost;  // stickers: per sixteen
    int32_t unitPrice;
};

// Row indexes this table with the numeric value of Good, so the rows must stay in the order of
// that enum.
constexpr GoodRow kGoods[] = {
    {250, 30, 100},  // jersey
    {1250, 9, 30},   // poster
    {6250, 1, 1},    // sticker
};

const GoodRow& Row(Good good) { return kGoods[static_cast<std::size_t>(good)]; }

void SetStock(Team& team, Good good, int32_t count) {
    switch (good) {
        case Good::Jersey: team.SetJerseys(count); break;
        case Good::Poster: team.SetPosters(count); break;
        case Good::Sticker: team.SetStickers(count); break;
    }
}

Message NotEnoughMoney() {
    return {"Not enough money", "Не хватает денег", "Nicht genug Geld"};
}

}  // namespace

// ---- The table of goods ----

int32_t Merchandise::Limit(const Team& team, Good good) {
    // A level 3 factory holds up to 750 jerseys, 3750 posters or 18750 stickers.
    return Row(good).limitPerLevel * team.GetFactoryLevel();
}

int32_t Merchandise::Stock(const Team& team, Good good) {
    switch (good) {
        case Good::Jersey: return team.GetJerseys();
        case Good::Poster: return team.GetPosters();
        case Good::Sticker: return team.GetStickers();
    }
    return 0;
}

int32_t Merchandise::UnitPrice(Good good) { return Row(good).unitPrice; }

int32_t Merchandise::Cost(Good good, int32_t amount) {
    // Rounded up to whole sixteens: 1 to 16 stickers cost 1, 17 cost 2, and none cost nothing.
    if (good == Good::Sticker) return (amount + 15) / 16;
    return amount * Row(good).unitCost;
}

int32_t Merchandise::MediaBase(const Team& team) {
    int32_t sum = 0;
    // A squad of fewer than five counts with the players it has, and an empty one gives 0.
    const std::size_t count = std::min<std::size_t>(team.players.size(), 5);
    for (std::size_t i = 0; i < count; ++i) sum += team.players[i]->GetMedia();
    // The sum wraps instead of stopping at a ceiling: 500 stays 500, but 600 becomes 88.
    return sum % 512;
}

int32_t Merchandise::Demand(const Team& team, Good good) {
    // With a media base of 10 and a level 3 factory the base is 30, which gives a demand of 8
    // jerseys, 30 posters or 120 stickers.
    const int32_t base = MediaBase(team) * team.GetFactoryLevel();
    switch (good) {
        case Good::Jersey: return (base + 3) / 4;  // a quarter, rounded up
        case Good::Poster: return base;
        case Good::Sticker: return 4 * base;
    }
    return 0;
}

// ---- Purchases ----

// A stock above its limit (only a direct write can do that) is left alone at no cost rather
// than cut back to the limit with a refund.
ClubStatus Merchandise::FillUp(Team& team, Good good) {
    // All or nothing: the whole room is bought or none of it. At level 2 with 480 jerseys in stock
    // the room is 20 and the cost 600; with 599 in hand nothing is bought.
    const int32_t limit = Limit(team, good);
    const int32_t room = std::max(limit - Stock(team, good), 0);
    const int32_t cost = Cost(good, room);
    if (team.money < cost) return kNoMoney;
    team.money -= cost;
    SetStock(team, good, Stock(team, good) + room);
    return kDone;
}

ClubStatus Merchandise::Buy(Team& team, Good good, int32_t count) {
    const int32_t limit = Limit(team, good);
    const int32_t stock = Stock(team, good);
    // Unlike FillUp, a full stock is reported as a refusal. The check also keeps the upper bound
    // of the clamp below positive.
    if (stock >= limit) return kNoSpace;
    // A count beyond the room is cut to what fits, and a negative one becomes 0. The cost is taken
    // from the cut amount, so the team pays only for what it receives.
    const int32_t amount = std::clamp(count, 0, limit - stock);
    const int32_t cost = Cost(good, amount);
    if (team.money < cost) return kNoMoney;
    team.money -= cost;
    SetStock(team, good, stock + amount);
    return kDone;
}

// ---- Sales ----

int32_t Merchandise::Sell(Team& team, Good good) {
    const int32_t stock = Stock(team, good);
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // its bounds are reversed.
    const int32_t sold = std::clamp(Demand(team, good), 0, std::max(stock, 0));
    // Widened to 64 bits before the multiplication, so the product cannot overflow.
    team.Credit(static_cast<int64_t>(sold) * UnitPrice(good));
    SetStock(team, good, stock - sold);
    return sold;
}

Merchandise::DaySales Merchandise::TradeDay(Team& team, const Teams& teams, bool usersTeam) {
    team.CalculateMedia(teams);
    // Refills come before the sales, so goods bought today can be sold today. Jerseys are tried
    // first, which leaves posters and stickers whatever money remains.
    if (!usersTeam) {
        // Each fill-up only when affordable; a refused one simply waits for another day.
        BuyJersey(team);
        BuyPoster(team);
        BuySticker(team);
    }
    DaySales sales;
    sales.jerseys = SellJersey(team);
    sales.posters = SellPoster(team);
    sales.stickers = SellSticker(team);
    // The sponsor's counters add up from day to day and are kept only for the user's team; a
    // computer team's sales appear only in the returned value.
    if (usersTeam) {
        team.taskSponsor.soldJerseys += sales.jerseys;
        team.taskSponsor.soldPosters += sales.posters;
        team.taskSponsor.soldStickers += sales.stickers;
    }
    return sales;
}

// ---- The factory ----

int32_t Merchandise::UpgradeCost(uint8_t level) { return level * level * 32768; }

// Checks only money and the top level; the management's consent is tested in
// FactoryUpgradeRefusal, so a caller that needs it must ask there first.
ClubStatus Merchandise::UpgradeFactory(Team& team) {
    const uint8_t level = team.GetFactoryLevel();
    // Priced at the level being left: going from 5 to 6 costs 25 x 32768 = 819200.
    const int32_t cost = UpgradeCost(level);
    if (team.money < cost) return kNoMoney;
    if (level >= kMaxFactoryLevel) return kTopLevel;
    team.SetFactoryLevel(static_cast<uint8_t>(level + 1));
    team.money -= cost;
    return kDone;
}

// ---- The user's actions ----

Merchandise::Outcome Merchandise::BuyFromScreen(Team& team, Good good, int32_t count) {
    // The amount spent is measured as the difference in money, because Buy may cut the count. A
    // refused purchase leaves the money alone and so reports 0.
    const int32_t moneyBefore = team.money;
    const ClubStatus status = Buy(team, good, count);
    // Bought between days: the next day's experience hears of it (a purchase during a day is
    // already in that day's money).
    if (!CareerState::nextDay) DifficultyRules::StockBought(moneyBefore - team.money);
    switch (status) {
        case kDone:
            return {status,
                    Message{"Purchase has been completed successfully",
                            "Покупка была завершена успешно",
                            "Kauf wurde erfolgreich abgeschlossen"}};
        case kNoSpace:
            return {status,
                    Message{"Not enough space", "Не хватает места", "Nicht genügend Platz"}};
        default:
            return {status, NotEnoughMoney()};
    }
}

Merchandise::Outcome Merchandise::UpgradeThisFactoryAlready(Team& team, bool yes) {
    if (!yes) return {kDeclined, std::nullopt};
    // This covers both checks of UpgradeFactory, and nothing changes in between, so the status of
    // the call below can be ignored.
    if (std::optional<Outcome> refusal = FactoryUpgradeRefusal(team)) return *std::move(refusal);
    UpgradeFactory(team);
    return {kDone, std::nullopt};
}

// ---- What would be refused ----

int32_t Merchandise::BuyAmount(const Team& team, Good good, int32_t count) {
    // The same cut as in Buy, for a caller that wants the amount beforehand: with room for 10, a
    // count of 50 gives 10. A stock above its limit counts as no room.
    const int32_t room = std::max(Limit(team, good) - Stock(team, good), 0);
    return std::clamp(count, 0, room);
}

std::optional<Merchandise::Outcome> Merchandise::BuyRefusal(const Team& team, Good good,
                                                            int32_t count) {
    // Space is tested before money, as in Buy, so a full stock is the reason given even to a team
    // that could not pay.
    if (Stock(team, good) >= Limit(team, good)) {
        return Outcome{kNoSpace, Message{"Not enough space", "Не хватает места", "Nicht genügend Platz"}};
    }
    if (team.money < Cost(good, BuyAmount(team, good, count))) return Outcome{kNoMoney, NotEnoughMoney()};
    return std::nullopt;
}

// The order of UpgradeFactory: the management, then the money, then the top level.
std::optional<Merchandise::Outcome> Merchandise::FactoryUpgradeRefusal(const Team& team) {
    const uint8_t level = team.GetFactoryLevel();
    if (!CareerProgress::FactoryCanGrow(level)) {
        return Outcome{kManagementRefuses,
                       Message{"General management doesn't allow you to upgrade factory",
                               "Руководство не позволяет улучшить завод",
                               "Management erlaubt keine Verbesserung die Fabrik"}};
    }
    if (team.money < UpgradeCost(level)) {
        // The message names the full cost of the upgrade, not the sum still lacking.
        const std::string needed = FormatMoney(UpgradeCost(level));
        return Outcome{kNoMoney, Message{"Not enough money, needed: " + needed,
                                         "Слишком мало денег, нужно: " + needed,
                                         "Nicht genug Geld, benötigt: " + needed}};
    }
    // Reached only when the money would suffice, so a team at the top level that is short of money
    // is told about the money instead.
    if (level >= kMaxFactoryLevel) {
        return Outcome{kTopLevel, Message{"Your factory is already upgraded to highest level",
                                          "Ваш завод уже модернизирован до высочайшего уровня",
                                          "Ihre Fabrik wurde bereits auf das höchste Niveau aufgerüstet"}};
    }
    return std::nullopt;
}

}  // namespace quillor

#pragma once
// A club's merchandise business: stocks of jerseys, posters and stickers bought in at a fixed
// unit cost up to a limit set by the factory level, sold every day to the fans at a fixed unit
// price, and the factory that raises the limits and the demand.
//
// The table of goods, for factory level L and media base M (the media values of the first
// five players, kept to 9 bits):
//   good     limit     unit cost                  unit price  daily demand
//   jersey   250 L     30                         100         ceil(M L / 4)
//   poster   1 250 L   9                          30          M L
//   sticker  6 250 L   1/16 (n cost ceil(n/16))   1           4 M L
//
// These are rules only: they change the team and answer status bytes (1 done, 0 not enough
// money, 222 no room, 10 factory at its top level, 64 refused by the management, 199 the
// question declined) and, where the user is told something, the message to show.

#include <cstdint>
#include <optional>

#include "club/ClubOutcome.h"
#include "core/Message.h"

namespace quillor {

class Team;
class Teams;

enum class Good : uint8_t { Jersey, Poster, Sticker };

class Merchandise {
public:
    // The statuses of the merchandise rules, by the names they have here.
    static constexpr ClubStatus kDone = ClubStatus::kDone;
    static constexpr ClubStatus kNoMoney = ClubStatus::kRefused;
    static constexpr ClubStatus kNoSpace = ClubStatus::kNoRoom;
    static constexpr ClubStatus kTopLevel = ClubStatus::kFactoryAtTop;
    static constexpr ClubStatus kManagementRefuses = ClubStatus::kNotAllowed;
    static constexpr ClubStatus kDeclined = ClubStatus::kFactoryDeclined;
    static constexpr uint8_t kMaxFactoryLevel = 10;

    // What a user action answers: its status byte and, when the user is to be told, the text.
    using Outcome = ClubOutcome;

    // The numbers of items one day of sales took from the three stocks.
    struct DaySales {
        int32_t jerseys = 0;
        int32_t posters = 0;
        int32_t stickers = 0;
    };

    // The table of goods, read for the team's factory level and line-up.
    static int32_t Limit(const Team& team, Good good);
    static int32_t Stock(const Team& team, Good good);
    static int32_t UnitPrice(Good good);
    // The cost of buying `amount` items in (stickers: a sixteenth each, rounded up).
    static int32_t Cost(Good good, int32_t amount);
    // M: the media values of the first five players, kept to their low 9 bits.
    static int32_t MediaBase(const Team& team);
    static int32_t Demand(const Team& team, Good good);

    // Filling a stock up to its limit (the computer teams' daily restock): 1 done, 0 when the
    // money does not cover the whole fill-up, and then nothing changes.
    static ClubStatus BuyJersey(Team& team) { return FillUp(team, Good::Jersey); }
    static ClubStatus BuyPoster(Team& team) { return FillUp(team, Good::Poster); }
    static ClubStatus BuySticker(Team& team) { return FillUp(team, Good::Sticker); }
    static ClubStatus FillUp(Team& team, Good good);

    // Buying up to `count` items, fewer when the limit comes first: 1 done, 0 not enough
    // money, 222 the stock is already at its limit. A negative count buys nothing.
    static ClubStatus BuyJersey(Team& team, int32_t count) { return Buy(team, Good::Jersey, count); }
    static ClubStatus BuyPoster(Team& team, int32_t count) { return Buy(team, Good::Poster, count); }
    static ClubStatus BuySticker(Team& team, int32_t count) { return Buy(team, Good::Sticker, count); }
    static ClubStatus Buy(Team& team, Good good, int32_t count);

    // One day of sales of one good: the demand, or the whole stock when it is smaller, is sold
    // at the unit price. Answers the number sold.
    static int32_t SellJersey(Team& team) { return Sell(team, Good::Jersey); }
    static int32_t SellPoster(Team& team) { return Sell(team, Good::Poster); }
    static int32_t SellSticker(Team& team) { return Sell(team, Good::Sticker); }
    static int32_t Sell(Team& team, Good good);

    // A club's whole merchandise day, for the day advance (every team in ranking order): the
    // media values are refreshed; a computer team restocks what it can afford (jerseys,
    // posters, stickers) and sells; the user's team only sells, and what it sold counts for
    // its sponsor contract.
    static DaySales TradeDay(Team& team, const Teams& teams, bool usersTeam);

    // The factory. An upgrade from level L costs L^2 x 32 768; the money is tested before the
    // level, so a level-10 factory without the money answers 0, not 10. How far the career
    // stage lets it grow is CareerProgress::FactoryCanGrow.
    static int32_t UpgradeCost(uint8_t level);
    static ClubStatus UpgradeFactory(Team& team);

    // The user's actions on the merchandise screen, with what to tell the user: the buy button
    // (success, no room, no money), and the answer to the upgrade question (declined: 199 and
    // nothing said; refused by the management for the current career stage; already at the
    // top; not enough money with the sum needed).
    static Outcome BuyFromScreen(Team& team, Good good, int32_t count);
    static Outcome UpgradeThisFactoryAlready(Team& team, bool yes);

    // What the buy button and the agreed upgrade would be refused with now, with the message
    // they would show, or nothing when they would go through; nothing changes. BuyAmount is
    // the number of items a buy of `count` takes in (the count cut to the room left).
    static std::optional<Outcome> BuyRefusal(const Team& team, Good good, int32_t count);
    static std::optional<Outcome> FactoryUpgradeRefusal(const Team& team);
    static int32_t BuyAmount(const Team& team, Good good, int32_t count);
};

}  // namespace quillor

#pragma once
// The transfer market: the searchable list of every player of the world, the user's purchases
// and sales, and the computer teams' own deals (a sale to the user, the monthly shake-up of a
// disappointed team). Money moves between the two clubs' `money`; a player keeps his place in
// the pool and only changes his `teamName` and the squad list he belongs to.
//
// A price is the player's market value recomputed at the moment of use; a free player is
// worth 0. A purchase may cost at most (stage + 1) x 0.25 of the buyer's money (the
// management limit), and a squad holds at most 11 players.
//
// The market works on the world it is given; the rules take the user's team where they need
// to tell it from the computer teams.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "club/ClubOutcome.h"
#include "core/Player.h"

namespace quillor {

class League;
class MatchRecords;
class PlayerNicknames;
class RandomSource;
class Team;
class Teams;

// The four filters of the search, as codes: role 0 any, 1-5 = role value + 1; age 0, 16, 20,
// 24, 28, 32; level (on strength) 0, 55, 60 ... 90; rating in hundredths 0, 70, 80 ... 140.
struct TransferFilters {
    enum Kind : uint8_t { kRole = 0, kAge = 1, kLevel = 2, kRating = 3 };
    std::array<uint8_t, 4> codes{};

    // One step round a filter's ring of codes (any -> first range -> ... -> last -> any), or
    // back the other way.
    void Next(Kind kind);
    void Previous(Kind kind);
    // The codes of one filter's ring, in order.
    static const std::vector<uint8_t>& Ring(Kind kind);

    // Whether a player passes all four filters.
    bool Matches(const Player& player) const;
};

class TransferMarket {
public:
    // The world the market works on; every reference must outlive the market.
    TransferMarket(Teams& registry, League& league, const PlayerNicknames& nicknames,
                   RandomSource& random);

    // The search list: every player of the pool but its blank first entry, sorted by value
    // recomputed now, highest first (equal values keep pool order), then filtered.
    std::vector<std::shared_ptr<Player>> BuildList(const TransferFilters& filters);

    // The user buys `player`, who belongs to `seller` (his team by name; none when the name
    // matches no team). A player of the user's own club is refused. A free player joins at no
    // cost when the squad has room (11 when full); any other is sold by his club through
    // SellPlayerCPU.
    ClubOutcome BuyPlayer(Team& myTeam, const std::shared_ptr<Team>& seller,
                          const std::shared_ptr<Player>& player);
    // The refusal of a purchase of one's own player, or nothing for anyone else's.
    static std::optional<Message> OwnPlayerRefusal(const Team& myTeam, const Player& player);
    // What a purchase of `player` at `price` would be refused with, in the order BuyPlayer
    // checks (his own player, a full squad, the money, the management limit), or nothing when
    // it would go through. Changes nothing: the screens grey out a purchase that can only fail.
    static std::optional<Message> PurchaseRefusal(const Team& buyer, const Player& player,
                                                  int32_t price);

    // A computer team (`seller`) sells its first player of that nickname to `buyer`. Checks in
    // the order: the player is there, the buyer's squad has room (11), the buyer has the money
    // (0), the price is within the buyer's management limit (0). The seller gets a new player
    // of the same role in his place, so its squad keeps its size.
    ClubOutcome SellPlayerCPU(Team& seller, Team& buyer, const std::string& nickname);

    // The user's club (`seller`) sells its player at `indexer` to the first club in registry
    // order that has more money than his value, room in its squad and wants him (3 x his
    // strength + its wantsChanges >= 3 x the strength of its second-cheapest player + 15).
    // A sale that would leave fewer than five players is refused, since a match needs five.
    // A row outside the squad does nothing (0, no message).
    ClubOutcome Sell(Team& seller, int indexer);
    // What a sale of the player at `indexer` would bring (his value recomputed now) and what
    // Sell would refuse it with (too few players left, no club that wants him and can pay),
    // or no refusal when a club would buy him; nothing for a row outside the squad. Changes
    // nothing but the recomputed values: the squad screen greys out a sale that can only fail.
    struct SaleQuote {
        int32_t price = 0;
        std::optional<Message> refusal;
    };
    std::optional<SaleQuote> QuoteSale(const Team& seller, int indexer);

    // A computer team replaces its weakest player of the last 90 days: swapped without money
    // with a club that wants him (the test above with + 33), or, when none does, joined by a
    // new league player of his role. `myTeam` (the user's club) never takes part. A team
    // without players, or one with a full squad and no partner, keeps its squad.
    enum class Shake : uint8_t { Nothing, Swapped, NewPlayer };
    Shake Disappointment(Team& team, const Team* myTeam, const MatchRecords& records);

    // The strength of a team's second-cheapest player by recomputed value (the cheapest one's
    // when it has one player, 0 when none): the bar a player must clear to interest it. The
    // recomputed values are stored, unless `quoteOnly` (a screen asking, which changes nothing).
    uint8_t SecondCheapestStrength(const Team& team, bool quoteOnly = false) const;

private:
    // The first club in registry order that would buy `player` of `seller` at `value`;
    // `quoteOnly` leaves every stored value as it was.
    Team* FindBuyer(const Team& seller, const Player& player, int32_t value, bool quoteOnly = false);

    Teams& registry_;
    League& league_;
    const PlayerNicknames& nicknames_;
    RandomSource& random_;
};

}  // namespace quillor

/*
 * Checks how players are filtered, listed, bought, sold and swapped between clubs, using the
 * registry, market and helpers of the ClubWorld fixture. The buying and selling cases set up
 * squads and money first, because squad room, price and funds decide the outcome, then compare
 * both clubs and the player's teamName after the call. BuyPlayer is given a player and his club,
 * SellPlayerCPU moves a named player to a given buyer, and Sell looks for a buyer itself.
 * QuoteSale must foretell Sell's answer without changing anything. Disappointment reads match
 * records to pick the player a computer club wants to replace.
 */
#include "club/TransferMarket.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "club/ClubWorld.h"
#include "core/NumberFormat.h"

namespace quillor::test {
namespace {

using Kind = TransferFilters::Kind;

// --- Filters ---------------------------------------------------------------------------------

struct FilterCase {
    // Decides both which figure of the player is set and which filter is switched on, so the unit
    // of value depends on it.
    Kind kind;
    uint8_t code;
    int value;  // role value, age, strength, or rating in hundredths
    bool listed;
};

class TransferFilterBorders : public ::testing::TestWithParam<FilterCase> {};

TEST_P(TransferFilterBorders, LetThroughExactlyTheirBand) {
    const FilterCase& c = GetParam();
    // The player is copied, so what one case sets on him cannot reach another.
    Player player = *MakePlayer("p", "T1", Role::Lurk, 70, 25);
    switch (c.kind) {
        case Kind::kRole: player.role = static_cast<Role>(c.value); break;
        case Kind::kAge: player.age = static_cast<uint8_t>(c.value); break;
        case Kind::kLevel: player.strength = static_cast<uint8_t>(c.value); break;
        case Kind::kRating:
            // Hundredths keep the borders whole numbers in the table: 75 becomes a rating of 0.75.
            player.SetFigures(static_cast<float>(c.value) / 100.0f, 0, 1, 0, 0);
            break;
    }
    TransferFilters filters;
    // Only this filter is switched on. The other three stay at 0, which lets everybody through, so
    // the result depends on this one alone.
    filters.codes[c.kind] = c.code;
    EXPECT_EQ(filters.Matches(player), c.listed)
        << "filter " << int(c.kind) << " code " << int(c.code) << " value " << c.value;
}

// The cases sit on the edges of the bands. A role code is the role's value plus one, so code 3
// lets role 2 through. Age 16 takes everyone up to 19, even a 14-year-old, and 32 has no upper
// end. Strength 55 covers 55 to 59, and 90 is open upwards. A rating code is the middle of its
// band: 100 takes 0.95 up to but not including 1.05, while 70 reaches down to all lower ratings
// and 140 starts at 1.35.
INSTANTIATE_TEST_SUITE_P(
    Borders, TransferFilterBorders,
    ::testing::Values(
        FilterCase{Kind::kRole, 0, -1, true}, FilterCase{Kind::kRole, 3, 2, true},
        FilterCase{Kind::kRole, 3, 4, false}, FilterCase{Kind::kRole, 1, -1, false},
        FilterCase{Kind::kAge, 0, 40, true}, FilterCase{Kind::kAge, 16, 19, true},
        FilterCase{Kind::kAge, 16, 14, true}, FilterCase{Kind::kAge, 16, 20, false},
        FilterCase{Kind::kAge, 20, 20, true}, FilterCase{Kind::kAge, 28, 31, true},
        FilterCase{Kind::kAge, 28, 32, false}, FilterCase{Kind::kAge, 32, 32, true},
        FilterCase{Kind::kAge, 32, 31, false}, FilterCase{Kind::kAge, 32, 45, true},
        FilterCase{Kind::kLevel, 55, 59, true}, FilterCase{Kind::kLevel, 55, 60, false},
        FilterCase{Kind::kLevel, 60, 64, true}, FilterCase{Kind::kLevel, 85, 89, true},
        FilterCase{Kind::kLevel, 85, 90, false}, FilterCase{Kind::kLevel, 90, 90, true},
        FilterCase{Kind::kLevel, 90, 89, false}, FilterCase{Kind::kRating, 0, 0, true},
        FilterCase{Kind::kRating, 70, 75, true}, FilterCase{Kind::kRating, 70, 76, false},
        FilterCase{Kind::kRating, 100, 95, true}, FilterCase{Kind::kRating, 100, 105, false},
        FilterCase{Kind::kRating, 100, 94, false}, FilterCase{Kind::kRating, 110, 105, true},
        FilterCase{Kind::kRating, 140, 135, true}, FilterCase{Kind::kRating, 140, 134, false}));

// Code 0, no filter, is part of each ring. The nine rating steps therefore pass the eight bands
// and end at 0 again, and a step back from 0 lands on the last code, 32 for age and 5 for role.
TEST(TransferFilters, EachRingGoesRoundBothWays) {
    TransferFilters filters;
    std::vector<int> seen;
    for (int i = 0; i < 9; ++i) {
        filters.Next(Kind::kRating);
        seen.push_back(filters.codes[Kind::kRating]);
    }
    EXPECT_EQ(seen, (std::vector<int>{70, 80, 90, 100, 110, 120, 130, 140, 0}));
    filters.Previous(Kind::kAge);
    EXPECT_EQ(filters.codes[Kind::kAge], 32);
    filters.Previous(Kind::kRole);
    EXPECT_EQ(filters.codes[Kind::kRole], 5);
    filters.Next(Kind::kRole);
    EXPECT_EQ(filters.codes[Kind::kRole], 0);
    filters.Next(Kind::kLevel);
    EXPECT_EQ(filters.codes[Kind::kLevel], 55);
}

// --- The list ----------------------------------------------------------------------------------

using TransferMarketTest = ClubWorld;

// The twins have the same strength and club, hence the same value, and must keep the order in
// which they were added; a sort that is not stable could swap them. The free player comes last in
// spite of his strength of 90, because the list goes by value and not by strength.
TEST_F(TransferMarketTest, ListWithoutFiltersIsThePoolByValueWithEqualValuesInPoolOrder) {
    auto freeOne = Add(nullptr, "free", Role::Lurk, 90);
    auto low = Add(&TeamAt(5), "low", Role::Lurk, 60);
    auto high = Add(&TeamAt(5), "high", Role::Lurk, 80);
    auto twinA = Add(&TeamAt(7), "twinA", Role::Lurk, 70);
    auto twinB = Add(&TeamAt(7), "twinB", Role::Lurk, 70);
    const std::vector<std::shared_ptr<Player>> list = market.BuildList({});
    EXPECT_EQ(list, (std::vector<std::shared_ptr<Player>>{high, twinA, twinB, low, freeOne}));
}

// --- Buying ----------------------------------------------------------------------------------

TEST_F(TransferMarketTest, AFreePlayerJoinsAtNoCostWhileTheSquadHasRoom) {
    Team& mine = TeamAt(20);
    // Ten players leave one place: the first purchase makes eleven, and the second finds the squad
    // full. The club has no money at all, which shows that a free player costs nothing.
    FillSquad(mine, 10, "m");
    auto freeOne = Add(nullptr, "free", Role::Sniper, 80);
    const ClubOutcome bought = market.BuyPlayer(mine, registry.GetTeam(kFreeTeamName), freeOne);
    EXPECT_EQ(bought.status, kDone);
    EXPECT_FALSE(bought.message);
    EXPECT_EQ(mine.players.size(), 11u);
    EXPECT_EQ(mine.money, 0);
    EXPECT_EQ(freeOne->teamName, "T20");
    EXPECT_GT(freeOne->GetValue(), 0);

    auto another = Add(nullptr, "free2");
    const ClubOutcome full = market.BuyPlayer(mine, registry.GetTeam(kFreeTeamName), another);
    EXPECT_EQ(full.status, kSquadFull);
    // ASSERT stops the case here, because the next lines read through the optional message and an
    // empty one must not be dereferenced.
    ASSERT_TRUE(full.message);
    EXPECT_EQ(full.message->english, "Your squad is full");
    EXPECT_EQ(full.message->german, "Ihr Team ist voll");
    EXPECT_EQ(another->teamName, kFreeTeamName);
}

TEST_F(TransferMarketTest, TheUsersOwnPlayerCannotBeBought) {
    Team& mine = TeamAt(20);
    FillSquad(mine, 6, "m");
    // Plenty of money and a squad of six rule out the other grounds for refusal, leaving only that
    // the player is already the club's own.
    const int32_t money = mine.money = 5'000'000;
    const ClubOutcome own = market.BuyPlayer(mine, registry.GetTeam("T20"), mine.players[2]);
    EXPECT_EQ(own.status, kRefused);
    ASSERT_TRUE(own.message);
    EXPECT_EQ(own.message->english, "This player already plays for your club");
    EXPECT_EQ(mine.players.size(), 6u);
    EXPECT_EQ(mine.money, money);
}

// A strength-87 lurker aged 26 of the 16th team is worth exactly 250 000.
TEST_F(TransferMarketTest, TheManagementLimitIsAQuarterOfTheMoneyAtStageZero) {
    Team& seller = TeamAt(16);
    Team& mine = TeamAt(20);
    FillSquad(seller, 6, "s");
    FillSquad(mine, 5, "m");
    auto star = Add(&seller, "star", Role::Lurk, 87, 26);
    // The sums below rest on this price, so the case stops if it changes. A quarter of 1'000'000
    // is exactly 250'000 and passes; a quarter of 999'999 falls just short.
    ASSERT_EQ(star->RecalculateValue(registry), 250'000);

    mine.money = 999'999;
    const ClubOutcome refused = market.SellPlayerCPU(seller, mine, "star");
    EXPECT_EQ(refused.status, kRefused);
    ASSERT_TRUE(refused.message);
    EXPECT_EQ(refused.message->english, "According to the management, this transfer is too expensive");
    EXPECT_EQ(mine.players.size(), 5u);

    mine.money = 1'000'000;
    EXPECT_EQ(market.SellPlayerCPU(seller, mine, "star").status, kDone);
    EXPECT_EQ(mine.money, 750'000);
    EXPECT_EQ(seller.money, 250'000);
    EXPECT_EQ(star->teamName, "T20");
    EXPECT_EQ(mine.players.back(), star);
}

TEST_F(TransferMarketTest, AtStageThreeABuyerMaySpendAllItsMoney) {
    // At stage 0 the limit would be a quarter of 250'000, that is 62'500, and the sale would be
    // refused. Here the whole sum may go and the buyer ends at 0.
    CareerState::stage = 3;
    Team& seller = TeamAt(16);
    Team& mine = TeamAt(20);
    FillSquad(seller, 5, "s");
    auto star = Add(&seller, "star", Role::Lurk, 87, 26);
    mine.money = 250'000;
    EXPECT_EQ(market.SellPlayerCPU(seller, mine, "star").status, kDone);
    EXPECT_EQ(mine.money, 0);
}

TEST_F(TransferMarketTest, TheSellerKeepsItsSquadSizeWithANewPlayerOfTheSameRole) {
    Team& seller = TeamAt(16);
    Team& mine = TeamAt(20);
    FillSquad(seller, 5, "s");
    auto star = Add(&seller, "star", Role::Sniper, 80, 26);
    mine.money = 100'000'000;
    // The pool must grow by exactly one: the sold player stays in it under his new club, and the
    // newcomer who takes his place at the seller is added.
    const std::size_t poolSize = registry.playersInfo.players.size();
    ASSERT_EQ(market.SellPlayerCPU(seller, mine, "star").status, kDone);
    ASSERT_EQ(seller.players.size(), 6u);
    // The sold player leaves the squad and the newcomer goes to its end, so six players before the
    // sale are six after it.
    const std::shared_ptr<Player> newcomer = seller.players.back();
    EXPECT_NE(newcomer, star);
    EXPECT_EQ(newcomer->role, Role::Sniper);
    EXPECT_EQ(newcomer->teamName, "T16");
    EXPECT_EQ(registry.playersInfo.players.size(), poolSize + 1);
    EXPECT_EQ(registry.playersInfo.GetPlayer(newcomer->nickname), newcomer);
}

// A seller whose money is near the top of its 32 bits keeps the top, not a wrapped amount, for
// a sale by the user and for one between computer clubs; the buyer pays the whole price.
TEST_F(TransferMarketTest, ASaleNearTheTopOfMoneyStopsThereInsteadOfWrapping) {
    Team& seller = TeamAt(16);
    Team& buyer = TeamAt(20);
    FillSquad(seller, 5, "s");
    auto star = Add(&seller, "star", Role::Sniper, 80, 26);
    FillSquad(buyer, 5, "b");
    seller.money = INT32_MAX - 1;
    buyer.money = 100'000'000;
    // Taken before the sale, while he still belongs to the seller, since this is the price the
    // sale will use.
    const int32_t price = star->RecalculateValue(registry);
    // The seller is 1 below the top, so only a price above 1 would overflow and put the limit to
    // the test.
    ASSERT_GT(price, 1);
    ASSERT_EQ(market.SellPlayerCPU(seller, buyer, "star").status, kDone);
    EXPECT_EQ(seller.money, INT32_MAX);
    EXPECT_EQ(buyer.money, 100'000'000 - price);

    // The same club as buyer above, now selling on. It holds its five players and the star it has
    // just bought.
    Team& mine = TeamAt(20);
    mine.money = INT32_MAX - 1;
    // Sell looks for a buyer by itself, so the other clubs from index 1 on are made rich enough to
    // pay.
    for (std::size_t i = 1; i < registry.teams.size(); ++i) {
        if (registry.teams[i].get() != &mine) registry.teams[i]->money = 100'000'000;
    }
    const std::size_t before = mine.players.size();
    // A sale must leave five players behind, so the club needs at least six for the next step to
    // go through.
    ASSERT_GT(before, 5u);
    ASSERT_EQ(market.Sell(mine, static_cast<int>(before) - 1).status, kDone);
    EXPECT_EQ(mine.players.size(), before - 1);
    EXPECT_EQ(mine.money, INT32_MAX);
}

// The checks run squad, money, management; the first that fails is the one reported.
TEST_F(TransferMarketTest, AComputerSaleReportsTheFirstFailingCheck) {
    Team& seller = TeamAt(16);
    Team& mine = TeamAt(20);
    FillSquad(seller, 5, "s");
    Add(&seller, "star", Role::Lurk, 87, 26);
    FillSquad(mine, 11, "m");
    mine.money = 0;
    // Squad and money both fail here, and the squad is reported. This German text differs from the
    // one BuyPlayer gives for a full squad, so the two are not interchangeable.
    EXPECT_EQ(market.SellPlayerCPU(seller, mine, "star").message->german, "Dein Team ist voll");
    // This takes him off the squad list only, which is enough to free a place; his teamName and
    // his entry in the pool stay as they are.
    mine.players.pop_back();
    EXPECT_EQ(market.SellPlayerCPU(seller, mine, "star").message->english, "Not enough money");
    mine.money = 250'000;  // exactly the price: the money check passes, the limit does not
    EXPECT_EQ(market.SellPlayerCPU(seller, mine, "star").message->english,
              "According to the management, this transfer is too expensive");
    // An unknown nickname is answered with a message of its own, and both squads keep their size.
    const ClubOutcome missing = market.SellPlayerCPU(seller, mine, "nobody");
    EXPECT_EQ(missing.message->russian, "Most likely a bug, no such a player");
    EXPECT_EQ(seller.players.size(), 6u);
    EXPECT_EQ(mine.players.size(), 10u);
}

// --- Selling the user's player ---------------------------------------------------------------

struct BuyerCase {
    const char* what;
    int moneyOverValue;  // the buyer's money minus the player's value
    int squad;           // players of the buyer, strength 65 each
    // By the rule below, 180 + 30 just reaches 210, while 29 stops at 209.
    uint8_t wantsChanges;
    bool buys;
};

// ClubWorld is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class SellingToBuyers : public ClubWorld, public ::testing::WithParamInterface<BuyerCase> {};

// The sold player has strength 60; a buyer of strength-65 players wants him when
// 180 + wantsChanges >= 195 + 15.
TEST_P(SellingToBuyers, TheFirstClubThatPassesEveryTestBuys) {
    const BuyerCase& c = GetParam();
    Team& mine = TeamAt(20);
    FillSquad(mine, 6, "m");
    Team& buyer = TeamAt(3);
    for (int i = 0; i < c.squad; ++i) Add(&buyer, "b" + std::to_string(i), Role::Lurk, 65);
    buyer.wantsChanges = c.wantsChanges;
    const std::shared_ptr<Player> sold = mine.players[5];
    // The buyer's money is set relative to this value, so it has to be brought up to date first.
    const int32_t value = sold->RecalculateValue(registry);
    buyer.money = value + c.moneyOverValue;

    // The quote the squad screen shows foretells the sale and changes nothing, not even the
    // stored values the sale itself would bring up to date.
    std::vector<int32_t> storedValues;
    for (const auto& player : buyer.players) {
        // Ageing the buyer's players without recalculating leaves their stored values out of date.
        // Had QuoteSale refreshed them, the comparison after it could notice.
        player->age = static_cast<uint8_t>(player->age + 1);  // the stored value is a day old
        storedValues.push_back(player->GetValue());
    }
    const std::optional<TransferMarket::SaleQuote> quote = market.QuoteSale(mine, 5);
    for (std::size_t i = 0; i < storedValues.size(); ++i) {
        EXPECT_EQ(buyer.players[i]->GetValue(), storedValues[i]) << c.what;
    }
    ASSERT_TRUE(quote);
    // The price is quoted even when nobody would buy; only refusal tells the two outcomes apart.
    EXPECT_EQ(quote->price, value);
    EXPECT_EQ(!quote->refusal, c.buys) << c.what;
    EXPECT_EQ(mine.players.size(), 6u);
    EXPECT_EQ(buyer.money, value + c.moneyOverValue);

    const ClubOutcome outcome = market.Sell(mine, 5);
    ASSERT_TRUE(outcome.message) << c.what;
    if (c.buys) {
        EXPECT_EQ(outcome.status, kDone) << c.what;
        EXPECT_EQ(outcome.message->english, "Sold for: " + FormatMoney(value));
        EXPECT_EQ(mine.players.size(), 5u);
        EXPECT_EQ(mine.money, value);
        // The buyer had the value plus this surplus, so paying the full price leaves exactly the
        // surplus.
        EXPECT_EQ(buyer.money, c.moneyOverValue);
        EXPECT_EQ(sold->teamName, "T3");
        EXPECT_EQ(buyer.players.back(), sold);
    } else {
        EXPECT_EQ(outcome.status, kRefused) << c.what;
        EXPECT_EQ(outcome.message->english, "No one agreed to buy your player") << c.what;
        EXPECT_EQ(mine.players.size(), 6u);
        EXPECT_EQ(sold->teamName, "T20");
    }
}

// The cases stand in pairs around each limit. The buyer must have more than the value, not just as
// much; it may hold ten players, who become eleven, but not eleven already; and its interest must
// reach 30.
INSTANTIATE_TEST_SUITE_P(
    Buyers, SellingToBuyers,
    ::testing::Values(BuyerCase{"money exactly the value", 0, 5, 30, false},
                      BuyerCase{"one more than the value", 1, 5, 30, true},
                      BuyerCase{"eleven players", 1, 11, 30, false},
                      BuyerCase{"ten players", 1, 10, 30, true},
                      BuyerCase{"not interested enough", 1, 5, 29, false}));

TEST_F(TransferMarketTest, ASaleMayNotLeaveFewerThanFivePlayers) {
    Team& mine = TeamAt(20);
    FillSquad(mine, 5, "m");
    // A rich club with an empty squad is there, so the refusal can only come from the five-player
    // rule.
    TeamAt(3).money = 100'000'000;
    const ClubOutcome outcome = market.Sell(mine, 0);
    EXPECT_EQ(outcome.status, kRefused);
    ASSERT_TRUE(outcome.message);
    EXPECT_EQ(outcome.message->english,
              "You cannot sell this player: a match needs five players in your squad");
    EXPECT_EQ(mine.players.size(), 5u);
    EXPECT_EQ(TeamAt(3).players.size(), 0u);
    EXPECT_FALSE(market.Sell(mine, 7).message);  // a row outside the squad does nothing
    const std::optional<TransferMarket::SaleQuote> quote = market.QuoteSale(mine, 0);
    // The quote refuses with the same text as the sale, so what the user reads beforehand matches
    // what happens.
    ASSERT_TRUE(quote && quote->refusal);
    EXPECT_EQ(quote->refusal->english, outcome.message->english);
    EXPECT_FALSE(market.QuoteSale(mine, 7));
}

// --- Disappointment ----------------------------------------------------------------------------

class DisappointmentTest : public ClubWorld {
protected:
    // The disappointed team T10: four players, of whom "weak" played worst in the last 90 days.
    DisappointmentTest() {
        // The records below are dated day 150, 50 days back and so inside the 90 days.
        CareerState::day = 200;
        int record = 1;
        for (const auto& [nick, kills] : {std::pair{"ok1", 20}, {"weak", 5}, {"ok2", 18}, {"ok3", 22}}) {
            // Only the weakest is an Entry, so the role of whoever arrives shows which player was
            // picked for replacement.
            auto player = Add(&team, nick, nick == std::string("weak") ? Role::Entry : Role::Lurk);
            Stat line;
            line.nickname = nick;
            line.rounds = 24;
            line.kills = kills;
            line.deaths = 16;
            line.damage = kills * 90;
            records.AddLine(record, 150, line);
            // The player keeps the number of his record, not the figures, so it must be the number
            // AddLine has just stored; the increment comes only after both uses.
            player->stats.push_back(record++);
        }
    }
    // Looked up in the pool and not in the squad, so he is still found after a swap has moved him
    // to another club.
    std::shared_ptr<Player> Weak() { return registry.playersInfo.GetPlayer("weak"); }

    // Bound before the constructor's body runs, which already adds players to it.
    Team& team = TeamAt(10);
};

TEST_F(DisappointmentTest, WithoutAPartnerTheTeamGetsOneNewPlayerOfTheWeakestsRole) {
    Team& rich = TeamAt(4);
    Add(&rich, "r1", Role::Entry, 50);
    Add(&rich, "r2", Role::Entry, 50);
    rich.money = Weak()->RecalculateValue(registry);  // exactly his value: not enough
    EXPECT_EQ(market.Disappointment(team, &TeamAt(20), records), TransferMarket::Shake::NewPlayer);
    // The newcomer is added without anyone leaving: four players become five, and the weakest
    // stays.
    ASSERT_EQ(team.players.size(), 5u);
    EXPECT_EQ(team.players.back()->role, Role::Entry);
    EXPECT_EQ(team.players.back()->teamName, "T10");
    EXPECT_GT(team.players.back()->GetValue(), 0);
    EXPECT_EQ(Weak()->teamName, "T10");
    EXPECT_EQ(registry.playersInfo.GetPlayer(team.players.back()->nickname), team.players.back());
}

TEST_F(DisappointmentTest, APartnerSwapsItsFirstPlayerOfTheSameRoleWithoutMoney) {
    Team& rich = TeamAt(4);
    // He stands first in the partner's squad but has another role, so the swap must pass over him
    // and take r2.
    auto lurk = Add(&rich, "r1", Role::Lurk, 50);
    auto entry = Add(&rich, "r2", Role::Entry, 50);
    rich.wantsChanges = 12;
    // One more than the value makes the club a partner, yet the swap costs nothing: the money is
    // unchanged afterwards.
    rich.money = Weak()->RecalculateValue(registry) + 1;
    const int32_t money = rich.money;
    EXPECT_EQ(market.Disappointment(team, &TeamAt(20), records), TransferMarket::Shake::Swapped);
    EXPECT_EQ(Weak()->teamName, "T4");
    EXPECT_EQ(entry->teamName, "T10");
    EXPECT_EQ(team.players.size(), 4u);
    EXPECT_EQ(team.players.back(), entry);
    // The weakest joins at the end of the partner's squad, and the swap also sets wantsChanges
    // back from 12 to 0.
    EXPECT_EQ(rich.players, (std::vector<std::shared_ptr<Player>>{lurk, Weak()}));
    EXPECT_EQ(rich.wantsChanges, 0);
    EXPECT_EQ(rich.money, money);
}

TEST_F(DisappointmentTest, TheUsersTeamIsNeverAPartner) {
    Team& mine = TeamAt(4);
    Add(&mine, "r1", Role::Entry, 50);
    // With an Entry player and ample money the club would suit as a partner; it is left out only
    // because it is passed as the user's.
    mine.money = 100'000'000;
    EXPECT_EQ(market.Disappointment(team, &mine, records), TransferMarket::Shake::NewPlayer);
    EXPECT_EQ(Weak()->teamName, "T10");
}

}  // namespace
}  // namespace quillor::test

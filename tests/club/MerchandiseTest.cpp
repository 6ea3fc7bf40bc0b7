// Merchandise: filling up and buying counts against the limits, a day of sales from the media
// base, the daily trade of computer and user clubs, and the factory with its stage gate.

#include "club/Merchandise.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "core/CareerState.h"
#include "core/Difficulty.h"
#include "core/Player.h"
#include "core/Team.h"
#include "core/TinyWorld.h"

namespace quillor {
namespace {

// T1 leads the ranking, so a player of strength s there has media s + 2.
class MerchandiseTest : public ::testing::Test {
protected:
    // The fixture binds team to T1 inside its own three-team world, so a change made through team
    // is also seen by calls that take world. The career values are static and shared between
    // tests, so they are put back before the test body runs.
    MerchandiseTest() : world(test::TinyWorld(3)), team(*world.GetTeam("T1")) {
        CareerState::ResetCareerState();
    }
    // Tests here write CareerState::stage and CareerState::nextDay. Resetting again on the way out
    // keeps those values from reaching whichever test runs next in the same process.
    ~MerchandiseTest() override { CareerState::ResetCareerState(); }

    // A line-up of five whose media values are the ones given (each 0 to 127).
    void LineUp(std::initializer_list<int> media) {
        // Replaces the squad instead of adding to it, so a test can call this once per case. The
        // players go only into team.players, in the order given, and that order decides who counts
        // as the first five.
        team.players.clear();
        int i = 0;
        for (int m : media) {
            auto player = test::MakePlayer("p" + std::to_string(i++), team.teamName);
            // Undoes the 2 that CalculateMedia adds for the leading team: a wanted media of 80 is
            // stored as strength 78 and comes back as 80. The team name set in MakePlayer has to
            // be T1 for this to hold.
            player->strength = static_cast<uint8_t>(m - 2);
            player->CalculateMedia(world);
            team.players.push_back(player);
        }
    }

    // world has to stay declared before team. Members are initialised in declaration order, and
    // team is a reference to an object obtained from world.
    Teams world;
    Team& team;
};

TEST_F(MerchandiseTest, FillingUpAnEmptyLevelOneStockCostsTheWholeRoom) {
    struct Case {
        Good good;
        int32_t cost;
        int32_t limit;
    };
    // At level one the room is 250 jerseys at 30, 1 250 posters at 9, or 6 250 stickers at 16 for
    // 1. The sticker bill is 390.625 and is charged as 391.
    const Case cases[] = {
        {Good::Jersey, 7500, 250},
        {Good::Poster, 11250, 1250},
        {Good::Sticker, 391, 6250},  // 6 250 / 16 rounded up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.good));
        team.SetJerseys(0);
        team.SetPosters(0);
        team.SetStickers(0);
        // One short of the price: filling up is all or nothing, so neither the money nor the stock
        // may move, and no smaller amount is bought instead.
        team.money = c.cost - 1;
        EXPECT_EQ(Merchandise::FillUp(team, c.good), Merchandise::kNoMoney);
        EXPECT_EQ(team.money, c.cost - 1);
        EXPECT_EQ(Merchandise::Stock(team, c.good), 0);

        // Exactly the price is enough, and it leaves zero.
        team.money = c.cost;
        EXPECT_EQ(Merchandise::FillUp(team, c.good), Merchandise::kDone);
        EXPECT_EQ(team.money, 0);
        EXPECT_EQ(Merchandise::Stock(team, c.good), c.limit);
    }
}

TEST_F(MerchandiseTest, FillingUpAPartStockPaysOnlyForTheRoomLeft) {
    // Level two doubles the limits to 500 jerseys and 2 500 posters.
    team.SetFactoryLevel(2);
    team.SetJerseys(100);
    team.SetPosters(2000);
    team.money = 100000;
    EXPECT_EQ(Merchandise::BuyJersey(team), Merchandise::kDone);
    // A full room of 500 costs 15 000, and the 100 already there are worth 3 000, so 400 jerseys
    // are paid for and 88 000 remains.
    EXPECT_EQ(team.money, 100000 - (15000 - 3000));
    EXPECT_EQ(Merchandise::BuyPoster(team), Merchandise::kDone);
    // The same sum for posters: room for 500 more at 9 each costs 4 500.
    EXPECT_EQ(team.money, 88000 - (22500 - 18000));
    EXPECT_EQ(team.GetJerseys(), 500);
    EXPECT_EQ(team.GetPosters(), 2500);
}

TEST_F(MerchandiseTest, ACountPurchaseStopsAtTheLimitAndThenFindsNoSpace) {
    team.SetJerseys(100);
    team.money = 10000;
    // Asking for 300 with room for 150 is not refused. The count is cut to 150 and only those are
    // charged, 150 x 30 = 4 500.
    EXPECT_EQ(Merchandise::BuyJersey(team, 300), Merchandise::kDone);
    EXPECT_EQ(team.GetJerseys(), 250);
    EXPECT_EQ(team.money, 10000 - 4500);

    // The stock is now at its limit of 250, so the same request has nothing left to cut down to
    // and is answered with no space, although 5 500 would pay for more.
    const Merchandise::Outcome again = Merchandise::BuyFromScreen(team, Good::Jersey, 300);
    EXPECT_EQ(again.status, Merchandise::kNoSpace);
    ASSERT_TRUE(again.message);
    EXPECT_EQ(again.message->english, "Not enough space");
    EXPECT_EQ(team.money, 5500);
}

TEST_F(MerchandiseTest, CountPurchaseCosts) {
    struct Case {
        Good good;
        int32_t count;
        int32_t cost;
    };
    // Stickers are charged per started sixteen: 16 cost 1 and 17 cost 2. A count of zero costs
    // nothing and still counts as done, not as a refusal.
    const Case cases[] = {
        {Good::Sticker, 17, 2}, {Good::Sticker, 16, 1}, {Good::Sticker, 1, 1},
        {Good::Sticker, 0, 0},  {Good::Poster, 0, 0},   {Good::Jersey, 0, 0},
        {Good::Poster, 10, 90}, {Good::Jersey, 3, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.good)) + " x " + std::to_string(c.count));
        // A new team for each case, so stock from an earlier case can't add to the count compared
        // below.
        Team fresh;
        fresh.money = 1000;
        EXPECT_EQ(Merchandise::Buy(fresh, c.good, c.count), Merchandise::kDone);
        EXPECT_EQ(fresh.money, 1000 - c.cost);
        EXPECT_EQ(Merchandise::Stock(fresh, c.good), c.count);
    }
}

TEST_F(MerchandiseTest, ACountPurchaseWithoutTheMoneyChangesNothing) {
    // Ten posters cost 90, so this is one short. The second half repeats the purchase with exactly
    // 90.
    team.money = 89;
    const Merchandise::Outcome outcome = Merchandise::BuyFromScreen(team, Good::Poster, 10);
    EXPECT_EQ(outcome.status, Merchandise::kNoMoney);
    ASSERT_TRUE(outcome.message);
    EXPECT_EQ(outcome.message->german, "Nicht genug Geld");
    EXPECT_EQ(team.money, 89);
    EXPECT_EQ(team.GetPosters(), 0);

    team.money = 90;
    const Merchandise::Outcome bought = Merchandise::BuyFromScreen(team, Good::Poster, 10);
    EXPECT_EQ(bought.status, Merchandise::kDone);
    // A completed purchase carries a message too, unlike a completed factory upgrade, whose
    // outcome has none.
    ASSERT_TRUE(bought.message);
    EXPECT_EQ(bought.message->english, "Purchase has been completed successfully");
}

// A number too large for 32 bits reaches the rule as the largest one; the limit still holds.
TEST_F(MerchandiseTest, AHugeCountBuysOnlyTheRoomLeft) {
    team.money = 1000000;
    // The price follows the 6 250 stickers that fit, not the count asked for, so the bill is the
    // same 391 as for a fill-up.
    EXPECT_EQ(Merchandise::BuySticker(team, std::numeric_limits<int32_t>::max()),
              Merchandise::kDone);
    EXPECT_EQ(team.GetStickers(), 6250);
    EXPECT_EQ(team.money, 1000000 - 391);
}

TEST_F(MerchandiseTest, DemandFollowsTheMediaBaseOfTheLineUpAndTheFactory) {
    struct Case {
        const char* name;
        std::initializer_list<int> media;
        uint8_t level;
        int32_t base, jerseys, posters, stickers;
    };
    // With media base M at level one, demand is M / 4 jerseys, M posters and 4 x M stickers. 402 /
    // 4 = 100.5 becomes 101 jerseys. In the last case the sum of 635 is reduced to its low nine
    // bits, 123, and all three demands follow from that smaller number.
    const Case cases[] = {
        {"M 400", {80, 80, 80, 80, 80}, 1, 400, 100, 400, 1600},
        {"a quarter is rounded up", {80, 80, 80, 80, 82}, 1, 402, 101, 402, 1608},
        {"the level multiplies", {80, 80, 80, 80, 80}, 3, 400, 300, 1200, 4800},
        {"the sum keeps 9 bits", {127, 127, 127, 127, 127}, 1, 635 - 512, 31, 123, 492},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineUp(c.media);
        team.SetFactoryLevel(c.level);
        EXPECT_EQ(Merchandise::MediaBase(team), c.base);
        EXPECT_EQ(Merchandise::Demand(team, Good::Jersey), c.jerseys);
        EXPECT_EQ(Merchandise::Demand(team, Good::Poster), c.posters);
        EXPECT_EQ(Merchandise::Demand(team, Good::Sticker), c.stickers);
    }
}

TEST_F(MerchandiseTest, TheBenchDoesNotCountForTheMediaBase) {
    // The sixth player is the bench. Counting him would give 500 instead of 400.
    LineUp({80, 80, 80, 80, 80, 100});
    EXPECT_EQ(Merchandise::MediaBase(team), 400);
}

TEST_F(MerchandiseTest, ADayOfSalesSellsTheDemandOrWhatIsInStock) {
    LineUp({80, 80, 80, 80, 80});
    team.SetJerseys(60);
    team.SetPosters(1000);
    team.SetStickers(6000);
    team.money = 0;
    // Demand is 100 jerseys but only 60 are in stock, so 60 are sold at 100 each.
    EXPECT_EQ(Merchandise::SellJersey(team), 60);
    EXPECT_EQ(team.money, 6000);
    EXPECT_EQ(team.GetJerseys(), 0);
    // Here the stock exceeds the demand: 400 posters go at 30 each and 600 stay. Stickers then
    // bring 1 each.
    EXPECT_EQ(Merchandise::SellPoster(team), 400);
    EXPECT_EQ(team.money, 6000 + 12000);
    EXPECT_EQ(team.GetPosters(), 600);
    EXPECT_EQ(Merchandise::SellSticker(team), 1600);
    EXPECT_EQ(team.money, 18000 + 1600);
    EXPECT_EQ(team.GetStickers(), 4400);

    // Empty stocks: nothing sold, nothing earned.
    EXPECT_EQ(Merchandise::SellJersey(team), 0);
    EXPECT_EQ(team.money, 19600);
}

TEST_F(MerchandiseTest, SalesNearTheTopOfMoneyStopThereAndStillEmptyTheStock) {
    LineUp({80, 80, 80, 80, 80});
    team.SetPosters(1000);
    // 400 posters would earn 12 000 where only 5 000 still fits. The money stops at the largest
    // 32-bit value instead of wrapping to a negative one, while the return value and the stock
    // still reflect all 400 sold.
    team.money = INT32_MAX - 5000;
    EXPECT_EQ(Merchandise::SellPoster(team), 400);
    EXPECT_EQ(team.money, INT32_MAX);
    EXPECT_EQ(team.GetPosters(), 600);
}

TEST_F(MerchandiseTest, AComputerClubRestocksWhatItCanAffordThenSells) {
    LineUp({80, 80, 80, 80, 80});
    // Enough for the jerseys and the stickers, not for the posters after the jerseys.
    team.money = 7500 + 391 + 100;
    // The false marks a computer club, which buys before it sells. From 7 991 the jerseys take 7
    // 500, the posters at 11 250 are skipped, and the stickers take 391, leaving 100. One good it
    // can't afford doesn't stop the next from being bought.
    const Merchandise::DaySales sales = Merchandise::TradeDay(team, world, false);
    EXPECT_EQ(sales.jerseys, 100);
    EXPECT_EQ(sales.posters, 0);
    EXPECT_EQ(sales.stickers, 1600);
    EXPECT_EQ(team.GetJerseys(), 150);
    EXPECT_EQ(team.GetStickers(), 6250 - 1600);
    // The 100 left over, plus 100 jerseys at 100 and 1 600 stickers at 1.
    EXPECT_EQ(team.money, 100 + 100 * 100 + 1600);
    // A computer club's sales leave the sponsor task at its default values.
    EXPECT_EQ(team.taskSponsor, TaskSponsor());
}

TEST_F(MerchandiseTest, TheUsersClubOnlySellsAndItsSalesCountForTheSponsor) {
    LineUp({80, 80, 80, 80, 80});
    team.money = 1000000;
    team.SetJerseys(30);
    team.SetPosters(500);
    team.SetStickers(0);
    // Starting from 5 shows that the day's sales are added to the count: 5 + 30 = 35.
    team.taskSponsor.soldJerseys = 5;
    const Merchandise::DaySales sales = Merchandise::TradeDay(team, world, true);
    EXPECT_EQ(sales.jerseys, 30);
    EXPECT_EQ(sales.posters, 400);
    EXPECT_EQ(sales.stickers, 0);
    EXPECT_EQ(team.money, 1000000 + 3000 + 12000);
    // The stickers stay at zero despite a million in money: restocking is left to the user.
    EXPECT_EQ(team.GetStickers(), 0);
    EXPECT_EQ(team.taskSponsor.soldJerseys, 35);
    EXPECT_EQ(team.taskSponsor.soldPosters, 400);
    EXPECT_EQ(team.taskSponsor.soldStickers, 0);
}

TEST_F(MerchandiseTest, TheDailyTradeRefreshesTheMediaFirst) {
    LineUp({80, 80, 80, 80, 80});
    // Writing strength directly leaves the stored media at 80. Selling on that stale value would
    // move 400 posters; the refresh makes the base 5 x 90 = 450.
    for (const auto& player : team.players) player->strength = 88;  // media 90 once refreshed
    team.SetPosters(1000);
    EXPECT_EQ(Merchandise::TradeDay(team, world, true).posters, 450);
}

TEST_F(MerchandiseTest, UpgradeCostsGrowWithTheSquareOfTheLevel) {
    // 32 768 times the square of the current level, the one being upgraded from: level 3 costs 9 x
    // 32 768 = 294 912.
    const int32_t costs[] = {32768,  131072,  294912,  524288, 819200,
                             1179648, 1605632, 2097152, 2654208, 3276800};
    for (uint8_t level = 1; level <= 10; ++level) {
        EXPECT_EQ(Merchandise::UpgradeCost(level), costs[level - 1]) << int{level};
    }
}

// A purchase that the buy button would refuse is foretold with the status and message the
// button then gives; the count is cut to the room left before the money is looked at.
TEST_F(MerchandiseTest, ARefusedPurchaseIsForetoldAsTheButtonAnswersIt) {
    struct Case {
        const char* what;
        int32_t stock;
        int32_t count;
        int32_t money;
        ClubStatus status;
    };
    const Case cases[] = {
        {"the room cut to 150 costs 4 500", 100, 300, 4'500, Merchandise::kDone},
        {"one short of it", 100, 300, 4'499, Merchandise::kNoMoney},
        {"no room before no money", 250, 1, 0, Merchandise::kNoSpace},
        {"nothing costs nothing", 0, 0, 0, Merchandise::kDone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        team.SetJerseys(c.stock);
        team.money = c.money;
        // Has to be asked before the button is pressed, because a successful purchase changes the
        // stock and money the answer depends on. Asking spends nothing, and an empty result means
        // the purchase would go through.
        const std::optional<Merchandise::Outcome> foretold =
            Merchandise::BuyRefusal(team, Good::Jersey, c.count);
        EXPECT_EQ(team.money, c.money);
        const Merchandise::Outcome answer = Merchandise::BuyFromScreen(team, Good::Jersey, c.count);
        EXPECT_EQ(answer.status, c.status);
        ASSERT_EQ(foretold.has_value(), c.status != Merchandise::kDone);
        if (foretold) {
            EXPECT_EQ(foretold->message->english, answer.message->english);
        }
    }
    // The last case left the stock at zero, so it is set again: 250 - 100 leaves room for 150. A
    // negative count is treated as zero.
    team.SetJerseys(100);
    EXPECT_EQ(Merchandise::BuyAmount(team, Good::Jersey, 300), 150);
    EXPECT_EQ(Merchandise::BuyAmount(team, Good::Jersey, -5), 0);
}

// The money is looked at before the level.
TEST_F(MerchandiseTest, TheTopLevelAnswersTenOnlyWithTheMoney) {
    team.SetFactoryLevel(10);
    // Level 10 still has a price, 100 x 32 768, though there is no level 11. With one less the
    // answer is about money; with the full price it is about the level, and nothing is charged.
    team.money = 3276799;
    EXPECT_EQ(Merchandise::UpgradeFactory(team), Merchandise::kNoMoney);
    team.money = 3276800;
    EXPECT_EQ(Merchandise::UpgradeFactory(team), Merchandise::kTopLevel);
    EXPECT_EQ(team.GetFactoryLevel(), 10);
    EXPECT_EQ(team.money, 3276800);
}

TEST_F(MerchandiseTest, AnUpgradeRaisesTheLevelAndMakesRoomAtOnce) {
    team.SetJerseys(250);
    team.money = 40000;
    EXPECT_EQ(Merchandise::UpgradeFactory(team), Merchandise::kDone);
    EXPECT_EQ(team.GetFactoryLevel(), 2);
    EXPECT_EQ(team.money, 40000 - 32768);
    // The limit is worked out from the new level, so a stock that was full at 250 has room for 250
    // more straight away.
    EXPECT_EQ(Merchandise::Limit(team, Good::Jersey), 500);
}

TEST_F(MerchandiseTest, TheStageGatesTheFactoryLevel) {
    struct Case {
        int32_t stage;
        uint8_t level;
        uint8_t status;
    };
    // Each stage opens three more levels: the highest level that can be upgraded is 3 at stage 1,
    // 6 at stage 2 and 9 at stage 3, and none at stage 0. At stage 3, level 10 is refused by the
    // management, not answered as the top level.
    const Case cases[] = {
        {0, 1, Merchandise::kManagementRefuses},
        {1, 1, Merchandise::kDone},  {1, 2, Merchandise::kDone}, {1, 3, Merchandise::kDone},
        {1, 4, Merchandise::kManagementRefuses},
        {2, 6, Merchandise::kDone},  {2, 7, Merchandise::kManagementRefuses},
        {3, 9, Merchandise::kDone},  {3, 10, Merchandise::kManagementRefuses},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + " level " + std::to_string(c.level));
        team.SetFactoryLevel(c.level);
        // More than the dearest upgrade costs, so a refusal here can only come from the stage.
        team.money = 10000000;
        CareerState::stage = c.stage;
        // The screen foretells the refusal, and the answer then gives it.
        const std::optional<Merchandise::Outcome> foretold = Merchandise::FactoryUpgradeRefusal(team);
        EXPECT_EQ(foretold.has_value(), c.status != Merchandise::kDone);
        if (foretold) {
            EXPECT_EQ(foretold->status, c.status);
        }
        const Merchandise::Outcome outcome = Merchandise::UpgradeThisFactoryAlready(team, true);
        EXPECT_EQ(outcome.status, c.status);
        if (c.status == Merchandise::kDone) {
            EXPECT_EQ(team.GetFactoryLevel(), c.level + 1);
            EXPECT_FALSE(outcome.message);
        } else {
            EXPECT_EQ(team.GetFactoryLevel(), c.level);
            EXPECT_EQ(team.money, 10000000);
            ASSERT_TRUE(outcome.message);
            EXPECT_EQ(outcome.message->english,
                      "General management doesn't allow you to upgrade factory");
        }
    }
}

TEST_F(MerchandiseTest, TheUpgradeQuestionDeclinedOrUnaffordable) {
    team.money = 1000000;
    // Stage 3 lets levels 1 and 6 pass the management, so the outcomes below come from the user's
    // answer and from the money.
    CareerState::stage = 3;
    const Merchandise::Outcome declined = Merchandise::UpgradeThisFactoryAlready(team, false);
    EXPECT_EQ(declined.status, Merchandise::kDeclined);
    EXPECT_FALSE(declined.message);

    team.SetFactoryLevel(6);  // 1 179 648 needed
    const Merchandise::Outcome poor = Merchandise::UpgradeThisFactoryAlready(team, true);
    EXPECT_EQ(poor.status, Merchandise::kNoMoney);
    ASSERT_TRUE(poor.message);
    // The amount is written with a space between thousands, in the English and the Russian text
    // alike.
    EXPECT_EQ(poor.message->english, "Not enough money, needed: 1 179 648 $");
    EXPECT_EQ(poor.message->russian, "Слишком мало денег, нужно: 1 179 648 $");
    EXPECT_EQ(team.GetFactoryLevel(), 6);
    EXPECT_EQ(team.money, 1000000);
}

// What the shop's buy buttons spend between days is counted for the next day's experience (on
// Hard and Elite it counts against the day); a purchase during a day is in that day's money
// already, and a refused purchase spends nothing.
TEST_F(MerchandiseTest, PurchasesBetweenDaysAreCountedForTheDaysExperience) {
    LineUp({10, 10, 10, 10, 10});
    team.money = 100000;
    // nextDay being false means the purchase falls between days, so its cost is counted: 100 x 30
    // = 3 000.
    CareerState::nextDay = false;
    EXPECT_EQ(Merchandise::BuyFromScreen(team, Good::Jersey, 100).status, Merchandise::kDone);
    EXPECT_EQ(DifficultyRules::StockBoughtSoFar(), 3000);
    team.money = 10;
    EXPECT_EQ(Merchandise::BuyFromScreen(team, Good::Poster, 100).status, Merchandise::kNoMoney);
    EXPECT_EQ(DifficultyRules::StockBoughtSoFar(), 3000);
    team.money = 100000;
    // During a day the purchase itself still succeeds, but its 900 is not added and the count
    // stays at 3 000.
    CareerState::nextDay = true;
    EXPECT_EQ(Merchandise::BuyFromScreen(team, Good::Poster, 100).status, Merchandise::kDone);
    EXPECT_EQ(DifficultyRules::StockBoughtSoFar(), 3000);
}

}  // namespace
}  // namespace quillor

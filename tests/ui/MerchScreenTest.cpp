// The merchandise screen: what it shows, the digits-only count entries, the buy buttons'
// messages and the factory question.

#include "ui/screens/MerchScreen.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "UiFixture.h"

namespace quillor {
namespace {

// Puts the merchandise screen on the shared UI fixture and drives it the way a player would, with
// typed counts sent as router actions and buttons tapped. The tests write money, stock and factory
// level straight into myTeam, then open the screen, send an entry or call MerchUpdate before
// reading the texts. A tap that leads to a message or question is followed by Settle before the
// pop-up is read. Results are checked twice where it matters, on the labels and on the team
// itself, so that a right message over a wrong balance fails.
class MerchScreenTest : public test::UiFixture {
protected:
    // A button that stays tappable but wears the disabled look.
    bool LooksDisabled(const std::string& button) const {
        // The look is recognised by colour alone: red, green and blue must equal the layout's
        // "surface" role exactly, and alpha is not compared.
        const Color surface = layout.Role("surface");
        const Color c = driver.ColorOf(button);
        return c.r == surface.r && c.g == surface.g && c.b == surface.b;
    }

    // The screen shares the fixture's team, so a test's change to myTeam is what the next redraw
    // shows. As a member of the derived class it is destroyed before the base fixture's layout,
    // screens and router.
    MerchScreen merch{layout, screens, router, labels, myTeam};
};

TEST_F(MerchScreenTest, ShowsMoneyFactoryStocksAndLimits) {
    myTeam->money = 1234567;
    myTeam->SetFactoryLevel(3);
    myTeam->SetStickers(100);
    myTeam->SetPosters(20);
    myTeam->SetJerseys(3);
    ShowScreen("merch");
    EXPECT_EQ(driver.Text("merchMoney"), "1 234 567 $");
    EXPECT_EQ(driver.Text("merchFactoryLevel"), "3");
    // Level 10 puts the bar at 0 below, so the two positions fit 50 units for each level short of
    // ten: 7 * 50 = 350.
    EXPECT_EQ(driver.PositionOf("merchFactoryBar").x, -350);
    EXPECT_EQ(driver.Text("merchStickerCount"), "Count: 100");
    EXPECT_EQ(driver.Text("merchPosterCount"), "Count: 20");
    EXPECT_EQ(driver.Text("merchJerseyCount"), "Count: 3");
    // The three limits fit a capacity that grows evenly with the level: 750 jerseys at level 3 and
    // 2 500 at level 10 are both 250 per level.
    EXPECT_EQ(driver.Text("merchStickerLimit"), "Max Amount: 18 750");
    EXPECT_EQ(driver.Text("merchPosterLimit"), "Max Amount: 3 750");
    EXPECT_EQ(driver.Text("merchJerseyLimit"), "Max Amount: 750");
    EXPECT_EQ(driver.Text("merchTitle"), "Merchandise");

    myTeam->SetFactoryLevel(10);
    TranslateObject::language = Language::German;
    // The level and language were changed behind the screen's back, so the refresh is called
    // directly instead of reopening the screen.
    merch.MerchUpdate();
    EXPECT_EQ(driver.PositionOf("merchFactoryBar").x, 0);
    EXPECT_EQ(driver.Text("merchJerseyCount"), "Zählen: 3");
    EXPECT_EQ(driver.Text("merchJerseyLimit"), "Grenze: 2 500");
}

TEST_F(MerchScreenTest, CountEntriesTakeDigitsOnly) {
    struct Case {
        const char* text;
        int32_t count;
        bool refused;
    };
    const Case cases[] = {
        {"150", 150, false},
        {"0", 0, false},
        {"007", 7, false},
        {"99999999999", std::numeric_limits<int32_t>::max(), false},
        {"-5", 0, true},
        {"12a", 0, true},
        {" 12", 0, true},
        {"+3", 0, true},
        {"", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        // A value no case expects, so a refused entry must be seen to reset the count to 0 and not
        // merely leave it alone.
        merch.sp = 42;
        // Closes the message a refused case before this one left open, otherwise the scale check
        // below would read the old pop-up.
        screens.HidePopUp();
        Settle();
        ASSERT_TRUE(router.Dispatch(std::string("SetPosters:") + c.text));
        Settle();
        EXPECT_EQ(merch.sp, c.count);
        EXPECT_EQ(driver.Text("merchPosterInput"), std::to_string(c.count));
        // The pop-up window's scale tells whether it is open: 1 when shown, 0 when hidden.
        EXPECT_EQ(driver.ScaleOf("popupWindow").x, c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_EQ(driver.Text("popupText"), "Only digits are allowed");
        }
    }
}

// 300 jerseys at level 1 with 100 in stock: 150 bought for 4 500, then no room.
TEST_F(MerchScreenTest, TheBuyButtonsSayHowThePurchaseWent) {
    myTeam->money = 10000;
    myTeam->SetJerseys(100);
    ShowScreen("merch");
    ASSERT_TRUE(router.Dispatch("SetJerseys:300"));
    // Tapping the entry to type is no count yet.
    ASSERT_TRUE(driver.Tap("merchJerseyInput"));
    EXPECT_EQ(merch.sj, 300);
    ASSERT_TRUE(driver.Tap("merchJerseyBuy"));
    Settle();
    EXPECT_EQ(driver.Text("popupText"), "Purchase has been completed successfully");
    EXPECT_EQ(driver.Text("merchJerseyCount"), "Count: 250");
    // 150 jerseys at 30 each cost 4 500, leaving 5 500 of the 10 000.
    EXPECT_EQ(driver.Text("merchMoney"), "5 500 $");

    CloseMessage();
    ASSERT_TRUE(driver.Tap("merchJerseyBuy"));
    Settle();
    EXPECT_EQ(driver.Text("popupText"), "Not enough space");

    CloseMessage();
    TranslateObject::language = Language::Russian;
    // At level 1 the poster limit is 1 250, so 1 000 fit and space is no obstacle; at 9 each they
    // cost 9 000, more than the 5 500 left.
    ASSERT_TRUE(router.Dispatch("SetPosters:1000"));
    ASSERT_TRUE(driver.Tap("merchPosterBuy"));
    Settle();
    EXPECT_EQ(driver.Text("popupText"), "Не хватает денег");
    EXPECT_EQ(myTeam->GetPosters(), 0);
    EXPECT_EQ(myTeam->money, 5500);
}

TEST_F(MerchScreenTest, TheUpgradeAsksWithTheCostAndComesBackToTheScreen) {
    CareerState::stage = 1;
    myTeam->money = 200000;
    myTeam->SetFactoryLevel(2);
    ShowScreen("merch");
    ASSERT_TRUE(driver.Tap("merchUpgradeButton"));
    Settle();
    // The costs in this test fit 32 768 times the square of the current level: 4 * 32 768 = 131
    // 072 at level 2 and 9 * 32 768 = 294 912 at level 3.
    EXPECT_EQ(driver.Text("popupAskText"), "Upgrade factory for: 131 072 $");
    Answer(true);
    EXPECT_EQ(myTeam->GetFactoryLevel(), 3);
    EXPECT_EQ(myTeam->money, 200000 - 131072);
    EXPECT_EQ(screens.currentMenu, "merch");
    EXPECT_EQ(driver.Text("merchFactoryLevel"), "3");
    EXPECT_EQ(driver.Text("merchMoney"), "68 928 $");

    // Declined, nothing is said and nothing changes.
    EXPECT_EQ(driver.Text("merchUpgradeCost"), "294 912 $");
    // Enough for the 294 912, so the question does open and the refusal comes from the answer, not
    // from the balance.
    myTeam->money = 300000;
    ShowScreen("merch");
    ASSERT_TRUE(driver.Tap("merchUpgradeButton"));
    Settle();
    EXPECT_EQ(driver.Text("popupAskText"), "Upgrade factory for: 294 912 $");
    Answer(false);
    EXPECT_EQ(driver.ScaleOf("popupWindow").x, 0);
    EXPECT_EQ(myTeam->GetFactoryLevel(), 3);

    // Level 3 to 4 costs more than is left: the button looks disabled and its press names the
    // sum needed without asking.
    myTeam->money = 68928;
    ShowScreen("merch");
    EXPECT_TRUE(LooksDisabled("merchUpgradeButton"));
    // The router's rule and the button's look agree that the upgrade is barred, but the tap must
    // still get through, since it is what brings up the explanation.
    EXPECT_FALSE(router.Allows("UpgradeFactory"));
    ASSERT_TRUE(driver.Tap("merchUpgradeButton"));
    Settle();
    EXPECT_FALSE(QuestionOpen());
    EXPECT_EQ(driver.ScaleOf("popupWindow").x, 1);
    EXPECT_EQ(driver.Text("popupText"), "Not enough money, needed: 294 912 $");
    EXPECT_EQ(myTeam->GetFactoryLevel(), 3);
    EXPECT_EQ(myTeam->money, 68928);
}

TEST_F(MerchScreenTest, TheManagementRefusalIsShownWithoutAQuestion) {
    // Far more than a first upgrade needs, so the refusal can't be about money.
    myTeam->money = 10000000;
    ShowScreen("merch");
    EXPECT_TRUE(LooksDisabled("merchUpgradeButton"));
    ASSERT_TRUE(driver.Tap("merchUpgradeButton"));
    Settle();
    EXPECT_FALSE(QuestionOpen());
    EXPECT_EQ(driver.Text("popupText"), "General management doesn't allow you to upgrade factory");
    EXPECT_EQ(myTeam->GetFactoryLevel(), 1);
    EXPECT_EQ(myTeam->money, 10000000);
}

// Each good's card gives its unit cost and sale price; its buy button the cost of the typed
// count, cut to the room left, and the disabled look when the purchase would be refused.
TEST_F(MerchScreenTest, EachGoodShowsItsPricesAndEachBuyItsCost) {
    // Exactly the price of the 150 jerseys that fit, which tests the boundary: 4 500 still buys
    // them, 4 499 below does not.
    myTeam->money = 4500;
    myTeam->SetJerseys(100);
    ShowScreen("merch");
    EXPECT_EQ(driver.Text("merchJerseyUnitCost"), "30 $");
    EXPECT_EQ(driver.Text("merchJerseyUnitPrice"), "100 $");
    EXPECT_EQ(driver.Text("merchPosterUnitCost"), "9 $");
    EXPECT_EQ(driver.Text("merchPosterUnitPrice"), "30 $");
    EXPECT_EQ(driver.Text("merchStickerUnitCost"), "1 $ per 16");
    EXPECT_EQ(driver.Text("merchStickerUnitPrice"), "1 $");
    EXPECT_EQ(driver.Text("merchJerseyBuyText"), "Buy for 0 $");

    ASSERT_TRUE(router.Dispatch("SetJerseys:300"));  // 150 fit
    EXPECT_EQ(driver.Text("merchJerseyBuyText"), "Buy for 4 500 $");
    EXPECT_FALSE(LooksDisabled("merchJerseyBuy"));
    ASSERT_TRUE(router.Dispatch("SetStickers:100000"));  // 6 250 fit
    // 6 250 stickers at 1 per 16 come to 390.625, shown as 391.
    EXPECT_EQ(driver.Text("merchStickerBuyText"), "Buy for 391 $");
    myTeam->money = 4499;
    // The same count is entered again so that the button is judged against the lowered balance.
    ASSERT_TRUE(router.Dispatch("SetJerseys:300"));
    EXPECT_TRUE(LooksDisabled("merchJerseyBuy"));
    EXPECT_FALSE(router.Allows("BuyJerseys"));
    ASSERT_TRUE(driver.Tap("merchJerseyBuy"));
    Settle();
    EXPECT_EQ(driver.Text("popupText"), "Not enough money");
    CloseMessage();
    EXPECT_EQ(myTeam->GetJerseys(), 100);
    EXPECT_EQ(myTeam->money, 4499);
}

}  // namespace
}  // namespace quillor

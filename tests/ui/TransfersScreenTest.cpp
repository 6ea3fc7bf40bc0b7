// The transfer market as the user sees it: filter rings and their labels, the result pages,
// the purchase question and its answers, and the two-press sale.

#include "ui/screens/TransfersScreen.h"

#include <gtest/gtest.h>

#include "core/NumberFormat.h"
#include "ui/screens/TeamScreen.h"

#include <string>

#include "UiFixture.h"

namespace quillor::test {
namespace {

// Walks through the transfer market from the filter screen to the result list and the purchase
// popups, then through a sale from the squad screen. Taps cover the visible buttons, while
// TransferSettings and SellPlayer are also called directly with a code or a squad row. A purchase
// goes through a question first and changes the squad only after a yes; a sale is armed by one
// press and carried out by the next. The cases share state through myTeam, the registry and the
// transfers object, so the order of the steps within a case matters.
class TransfersScreenTest : public ClubScreensFixture {
protected:
    int RowsShown() const {
        int shown = 0;
        // Rows without a player are hidden, so the count equals the number of results on the
        // current page.
        for (int row = 0; row < TransfersScreen::kRows; ++row)
            shown += driver.Shown("transferRow" + std::to_string(row)) ? 1 : 0;
        return shown;
    }
};

TEST_F(TransfersScreenTest, FilterArrowsTurnTheirRingsAndLabels) {
    myTeam->money = 1'300'000;
    ShowScreen("transferssettings");
    EXPECT_EQ(driver.Text("transfersMoney"), "1 300 000 $");
    EXPECT_EQ(driver.Text("transferAgeText"), "ANY");
    EXPECT_EQ(tree.Get(driver.Find("transferRoleIcon"))->picture, "role_none");

    TapAndSettle("transferRoleNext");
    EXPECT_EQ(tree.Get(driver.Find("transferRoleIcon"))->picture, "role_entry");
    TapAndSettle("transferAgeNext");
    EXPECT_EQ(driver.Text("transferAgeText"), "19-");
    TapAndSettle("transferAgeNext");
    EXPECT_EQ(driver.Text("transferAgeText"), "20-23");
    // Three steps back from 20-23 pass 19- and ANY and wrap round to the last range, 32+.
    TapAndSettle("transferAgePrev");
    TapAndSettle("transferAgePrev");
    TapAndSettle("transferAgePrev");
    EXPECT_EQ(driver.Text("transferAgeText"), "32+");
    TapAndSettle("transferLevelPrev");
    EXPECT_EQ(driver.Text("transferLevelText"), "90+");
    // From 90+ the first step wraps to ANY and the second reaches 59-.
    TapAndSettle("transferLevelNext");
    TapAndSettle("transferLevelNext");
    EXPECT_EQ(driver.Text("transferLevelText"), "59-");
    TapAndSettle("transferLevelNext");
    EXPECT_EQ(driver.Text("transferLevelText"), "60-64");
    // Four steps from ANY reach 0.95-1.05; the three steps back below end on the first range,
    // 0.75-, one short of ANY.
    for (int i = 0; i < 4; ++i) TapAndSettle("transferRatingNext");
    EXPECT_EQ(driver.Text("transferRatingText"), "0.95-1.05");
    TapAndSettle("transferRatingPrev");
    TapAndSettle("transferRatingPrev");
    TapAndSettle("transferRatingPrev");
    EXPECT_EQ(driver.Text("transferRatingText"), "0.75-");

    // The ring positions outlive a new showing and a language change. Ranges made of digits read
    // the same in Russian, so the word for ANY is needed to see the translation.
    TranslateObject::language = Language::Russian;
    ShowScreen("transferssettings");
    EXPECT_EQ(driver.Text("transferRatingText"), "0.75-");
    EXPECT_EQ(driver.Text("transferAgeText"), "32+");
    transfers.TransferSettings(3);  // the age ring on from its last range to "any"
    EXPECT_EQ(driver.Text("transferAgeText"), "ЛЮБОЙ");
}

TEST_F(TransfersScreenTest, TwelveResultsFillTwoPagesAndNextLeadsToAnEmptyThird) {
    for (int i = 0; i < 12; ++i) Add(registry.teams[static_cast<std::size_t>(1 + i)].get(), "p" + std::to_string(i));
    ShowScreen("transferssettings");
    TapAndSettle("transfersShow");
    EXPECT_EQ(screens.currentMenu, "transferslist");
    // The pages next can reach: two full ones and the empty one after them.
    EXPECT_EQ(driver.Text("transfersPage"), "1 / 3");
    EXPECT_EQ(RowsShown(), 6);
    EXPECT_EQ(driver.Text("transferRow0Nick"), "p0");  // the best-placed team's player first
    const auto looksDisabled = [this](const char* button) {
        return driver.ColorOf(button).r == layout.Role("surface").r &&
               driver.ColorOf(button).g == layout.Role("surface").g;
    };
    EXPECT_TRUE(looksDisabled("transfersPrev")) << "nothing before the first page";
    EXPECT_FALSE(looksDisabled("transfersNext"));
    TapAndSettle("transfersPrev");
    EXPECT_EQ(driver.Text("transfersPage"), "1 / 3");

    TapAndSettle("transfersNext");
    EXPECT_EQ(driver.Text("transfersPage"), "2 / 3");
    EXPECT_FALSE(looksDisabled("transfersPrev"));
    EXPECT_EQ(RowsShown(), 6);
    EXPECT_EQ(driver.Text("transferRow5Nick"), "p11");
    TapAndSettle("transfersNext");
    EXPECT_EQ(driver.Text("transfersPage"), "3 / 3");
    EXPECT_EQ(RowsShown(), 0);
    EXPECT_TRUE(looksDisabled("transfersNext"));
    TapAndSettle("transfersNext");  // an empty page is not full: it goes no further
    EXPECT_EQ(driver.Text("transfersPage"), "3 / 3");
    TapAndSettle("transfersPrev");
    EXPECT_EQ(driver.Text("transfersPage"), "2 / 3");
    EXPECT_EQ(RowsShown(), 6);
    // A new search starts again on the first page.
    transfers.TransferSettings(8);
    Settle();
    EXPECT_EQ(driver.Text("transfersPage"), "1 / 3");
}

TEST_F(TransfersScreenTest, RowsShowRatingLevelPriceNicknameAndRole) {
    // A lurker of the 16th team aged 26 with strength 95 is worth exactly 1 000 000.
    auto star = Add(registry.teams[16].get(), "star", Role::Lurk, 95, 26);
    star->SetFigures(0.95f, 0, 1, 0, 0);
    auto free = Add(nullptr, "free", Role::IGL, 70, 24);
    free->role = Role::O_NOT_SET;
    ShowScreen("transferssettings");
    TapAndSettle("transfersShow");
    EXPECT_EQ(driver.Text("transferRow0Nick"), "star");
    EXPECT_EQ(driver.Text("transferRow0Rating"), "0.95");
    EXPECT_EQ(driver.Text("transferRow0Level"), "95");
    EXPECT_EQ(driver.Text("transferRow0About"), "Age 26 · " + registry.teams[16]->teamName);
    EXPECT_EQ(driver.Text("transferRow1About"), "Age 24 · free agent");
    EXPECT_EQ(driver.Text("transferRow0BuyPrice"), "1 000 000 $") << "the buy button shows the price";
    EXPECT_EQ(tree.Get(driver.Find("transferRow0Role"))->picture, "role_lurk");
    EXPECT_EQ(driver.Text("transferRow1BuyPrice"), "0 $");
    EXPECT_EQ(driver.Text("transferRow1Rating"), "0.00");
    EXPECT_EQ(tree.Get(driver.Find("transferRow1Role"))->picture, "role_none");
}

TEST_F(TransfersScreenTest, BuyingAFreePlayerAsksThenAddsHimWhileThereIsRoom) {
    // The squad's own players are left out of the pool, so the list holds the two free ones.
    for (int i = 0; i < 10; ++i) myTeam->players.push_back(MakePlayer("m" + std::to_string(i), "T20"));
    auto free = Add(nullptr, "free", Role::IGL, 99, 24);
    Add(nullptr, "other", Role::IGL, 98, 24);
    ShowScreen("transferssettings");
    TapAndSettle("transfersShow");
    ASSERT_EQ(driver.Text("transferRow0Nick"), "free");

    TapAndSettle("transferRow0Buy");
    ASSERT_TRUE(QuestionOpen());
    EXPECT_EQ(driver.Text("popupAskText"), "free at age of 24, with price tag of 0 $");
    Answer(false);
    EXPECT_EQ(myTeam->players.size(), 10u);

    TapAndSettle("transferRow0Buy");
    Answer(true);
    EXPECT_EQ(myTeam->players.size(), 11u);
    EXPECT_EQ(free->teamName, "T20");
    EXPECT_FALSE(MessageOpen());
    EXPECT_EQ(screens.currentMenu, "transferslist");
    EXPECT_EQ(driver.Text("transferRow0Nick"), "free");  // the list is not rebuilt

    // The same row again: he is the user's own player now.
    TapAndSettle("transferRow0Buy");
    EXPECT_FALSE(QuestionOpen());
    EXPECT_EQ(driver.Text("popupText"), "This player already plays for your club");
    CloseMessage();

    // The squad is full now: the next free player's purchase looks disabled and says so
    // without asking first.
    const Color disabled = layout.Role("surface");
    EXPECT_FLOAT_EQ(driver.ColorOf("transferRow1Buy").r, disabled.r);
    EXPECT_FLOAT_EQ(driver.ColorOf("transferRow1Buy").b, disabled.b);
    TapAndSettle("transferRow1Buy");
    EXPECT_FALSE(QuestionOpen());
    EXPECT_EQ(driver.Text("popupText"), "Your squad is full");
    EXPECT_EQ(myTeam->players.size(), 11u);
    CloseMessage();
}

// A purchase the club cannot afford, or one above the stage's management limit, looks
// disabled and, tapped, says why in one line; it never opens a question that can only fail.
// One the club can make asks first, as always, and the seller and the player are noted.
TEST_F(TransfersScreenTest, APurchaseThatCanOnlyFailLooksDisabledAndSaysWhy) {
    struct Case {
        int32_t money;
        int32_t stage;
        const char* message;  // none: the question is asked
    };
    const Case cases[] = {
        {100'000, 0, "Nicht genug Geld"},
        {999'999, 0, "Laut Management ist dieser Transfer zu teuer"},
        {999'999, 1, nullptr},  // a higher stage allows half the money
        {1'000'000, 0, nullptr},
    };
    Add(registry.teams[16].get(), "star", Role::Lurk, 87, 26);  // worth 250 000
    TranslateObject::language = Language::German;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.money) + " at stage " + std::to_string(c.stage));
        myTeam->money = c.money;
        CareerState::stage = c.stage;
        ShowScreen("transferssettings");
        TapAndSettle("transfersShow");
        const Color look = driver.ColorOf("transferRow0Buy");
        const Color expected = layout.Role(c.message ? "surface" : "raisedHigh");
        EXPECT_FLOAT_EQ(look.r, expected.r);
        EXPECT_FLOAT_EQ(look.g, expected.g);
        TapAndSettle("transferRow0Buy");
        if (c.message) {
            EXPECT_FALSE(QuestionOpen());
            EXPECT_EQ(driver.Text("popupText"), c.message);
            CloseMessage();
        } else {
            ASSERT_TRUE(QuestionOpen());
            EXPECT_EQ(driver.Text("popupAskText"), "star im Alter von 26 mit Preisschild von 250 000 $");
            EXPECT_EQ(transfers.tSel, registry.teams[16]);
            EXPECT_EQ(transfers.nickSel, "star");
            Answer(false);
        }
        EXPECT_EQ(myTeam->money, c.money) << "nothing is spent";
    }
}

TEST_F(TransfersScreenTest, ASaleNeedsTwoPressesAndShowingTheSquadDisarmsIt) {
    FillSquad(*myTeam, 6, "m");
    registry.teams[3]->money = 100'000'000;
    ShowScreen("team");
    transfers.SellPlayer(5);
    Settle();
    EXPECT_EQ(driver.Text("popupText"), "If you really want to sell the player, click sell again");
    CloseMessage();
    ShowScreen("team");  // entering the squad screen disarms the sale
    EXPECT_EQ(transfers.sellP, 0);
    transfers.SellPlayer(5);
    Settle();
    CloseMessage();
    EXPECT_EQ(myTeam->players.size(), 6u);

    const int32_t value = myTeam->players[4]->RecalculateValue(registry);
    transfers.SellPlayer(4);  // the second press sells the row it is pressed on
    Settle();
    EXPECT_EQ(driver.Text("popupText"), "Sold for: " + FormatMoney(value));
    EXPECT_EQ(screens.currentMenu, "team");
    EXPECT_EQ(myTeam->players.size(), 5u);
    CloseMessage();

    transfers.SellPlayer(0);
    transfers.SellPlayer(0);
    Settle();
    EXPECT_EQ(driver.Text("popupText"),
              "You cannot sell this player: a match needs five players in your squad");
    CloseMessage();
}

// The squad screen with its sell buttons, as the transfers screen's "sell players" leads to.
class SquadSale : public ClubScreensFixture {
protected:
    SquadSale() {
        team.quoteSale = [this](int row) { return transfers.QuoteSale(row); };
    }
    TeamScreen team{layout, screens, router, labels, myTeam, icons};
};

// Every row with a player has a sell button; its first press arms the sale (and does not
// select the row), the second press sells the row it is pressed on.
TEST_F(SquadSale, TheSellButtonsOfTheSquadScreenSellAfterTheSecondPress) {
    FillSquad(*myTeam, 7, "m");
    registry.teams[3]->money = 100'000'000;
    ShowScreen("transfers");
    TapAndSettle("transfersSell");
    EXPECT_EQ(screens.currentMenu, "team");
    EXPECT_TRUE(driver.Shown("teamSell0"));
    EXPECT_TRUE(driver.Shown("teamSell6"));
    EXPECT_FALSE(driver.Shown("teamSell7")) << "a row without a player has no button";

    TapAndSettle("teamSell1");
    EXPECT_EQ(driver.Text("popupText"), "If you really want to sell the player, click sell again");
    EXPECT_EQ(team.f1, TeamScreen::kNoSelection) << "the button sells; it does not select";
    EXPECT_FALSE(driver.Shown("teamSelect1"));
    CloseMessage();

    const std::shared_ptr<Player> sold = myTeam->players[6];
    const int32_t value = sold->RecalculateValue(registry);
    TapAndSettle("teamSell6");
    EXPECT_EQ(driver.Text("popupText"), "Sold for: " + FormatMoney(value));
    ASSERT_EQ(myTeam->players.size(), 6u);
    EXPECT_EQ(sold->teamName, registry.teams[3]->teamName);
    EXPECT_FALSE(driver.Shown("teamSell6")) << "the squad is drawn again";
    CloseMessage();
}

// Each sell button shows what the sale would bring; one that can only be refused (no club wants
// the player or can pay, or too few would be left) looks disabled and, tapped, says why at
// once without arming the sale.
TEST_F(SquadSale, ASaleThatCanOnlyFailLooksDisabledAndSaysWhy) {
    FillSquad(*myTeam, 6, "m");
    for (std::size_t i = 1; i < registry.teams.size(); ++i) registry.teams[i]->money = 0;
    const auto looksDisabled = [this](const std::string& button) {
        return driver.ColorOf(button).r == layout.Role("surface").r &&
               driver.ColorOf(button).b == layout.Role("surface").b;
    };
    ShowScreen("team");
    const int32_t value = myTeam->players[5]->RecalculateValue(registry);
    EXPECT_EQ(driver.Text("teamSell5Price"), FormatMoney(value));
    EXPECT_TRUE(looksDisabled("teamSell5")) << "no club can pay";
    TapAndSettle("teamSell5");
    EXPECT_EQ(driver.Text("popupText"), "No one agreed to buy your player");
    EXPECT_EQ(transfers.sellP, 0) << "nothing is armed";
    CloseMessage();

    // A club with the money: the sale looks possible and asks for the second press.
    registry.teams[3]->money = 100'000'000;
    ShowScreen("team");
    EXPECT_FALSE(looksDisabled("teamSell5"));
    TapAndSettle("teamSell5");
    EXPECT_EQ(driver.Text("popupText"), "If you really want to sell the player, click sell again");
    CloseMessage();
    TapAndSettle("teamSell5");
    EXPECT_EQ(driver.Text("popupText"), "Sold for: " + FormatMoney(value));
    CloseMessage();

    // Five left: a match needs them all, so no sell button looks possible.
    ASSERT_EQ(myTeam->players.size(), 5u);
    EXPECT_TRUE(looksDisabled("teamSell0"));
    TranslateObject::language = Language::Russian;
    TapAndSettle("teamSell0");
    EXPECT_EQ(driver.Text("popupText"), "Нельзя продать этого игрока: для матча в составе нужно пять игроков");
    CloseMessage();
    EXPECT_EQ(myTeam->players.size(), 5u);
}

}  // namespace
}  // namespace quillor::test

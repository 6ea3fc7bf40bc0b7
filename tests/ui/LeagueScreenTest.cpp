// The league screen: rows from the league pool, the contract question and its answers.

#include "ui/screens/LeagueScreen.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace quillor::test {
namespace {

using LeagueScreenTest = ClubScreensFixture;

TEST_F(LeagueScreenTest, SigningAsksThePriceAndTheSignedPlayerLeavesTheList) {
    league.GeneratePlayers(random, registry, nicknames);
    league.players[0]->strength = 80;
    league.players[0]->role = Role::Support;
    myTeam->money = 1'300'000;
    ShowScreen("league");
    EXPECT_EQ(driver.Text("leagueRow0Strength"), "80");
    EXPECT_EQ(driver.Text("leagueRow0Nick"), league.players[0]->nickname);
    EXPECT_EQ(tree.Get(driver.Find("leagueRow0Role"))->picture, "role_support");
    EXPECT_FLOAT_EQ(driver.ScaleOf("leagueRow0Role").x, 2.0f / 3);

    TapAndSettle("leagueRow0Sign");
    ASSERT_TRUE(QuestionOpen());
    EXPECT_EQ(driver.Text("popupAskText"), "Player's contract price: 325 000 $");
    Answer(false);
    EXPECT_EQ(league.players.size(), 10u);
    EXPECT_EQ(leagueScreen.LeagueGetPlayer(false), LeagueScreen::kDeclined);

    const std::string signedNick = league.players[0]->nickname;
    TapAndSettle("leagueRow0Sign");
    Answer(true);
    EXPECT_FALSE(MessageOpen());
    EXPECT_EQ(myTeam->players.back()->nickname, signedNick);
    EXPECT_EQ(myTeam->money, 975'000);
    EXPECT_EQ(screens.currentMenu, "league");
    EXPECT_NE(driver.Text("leagueRow0Nick"), signedNick);
    EXPECT_FALSE(driver.Shown("leagueRow9Role"));
    EXPECT_FALSE(driver.Shown("leagueRow9Sign"));
    EXPECT_EQ(driver.Text("leagueRow9Nick"), "");
}

TEST_F(LeagueScreenTest, ARefusalIsShownAndAfterTenSigningsEveryRowIsEmpty) {
    league.GeneratePlayers(random, registry, nicknames);
    ShowScreen("league");
    TapAndSettle("leagueRow3Sign");
    Answer(true);
    EXPECT_EQ(driver.Text("popupText"), "Not enough money");
    CloseMessage();

    myTeam->money = 100'000'000;
    CareerState::stage = 3;
    for (int i = 0; i < 10; ++i) {
        if (myTeam->players.size() == 11) myTeam->players.clear();
        leagueScreen.LeagueContract(0);
        EXPECT_EQ(leagueScreen.LeagueGetPlayer(true), kDone);
        Settle();
    }
    ShowScreen("league");
    for (int row = 0; row < League::kSize; ++row) {
        EXPECT_FALSE(driver.Shown("leagueRow" + std::to_string(row) + "Role"));
        EXPECT_EQ(driver.Text("leagueRow" + std::to_string(row) + "Nick"), "");
    }
    EXPECT_FALSE(driver.Tap("leagueRow0Sign"));
}

}  // namespace
}  // namespace quillor::test

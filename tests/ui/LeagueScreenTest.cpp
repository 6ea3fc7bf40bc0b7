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
    // Exactly four times the price of 325 000. The cases of the next test show that at stage 0 one
    // dollar less is refused by the management.
    myTeam->money = 1'300'000;
    ShowScreen("league");
    EXPECT_EQ(driver.Text("leagueRow0Strength"), "80");
    EXPECT_EQ(driver.Text("leagueRow0Nick"), league.players[0]->nickname);
    EXPECT_EQ(tree.Get(driver.Find("leagueRow0Role"))->picture, "role_support");
    EXPECT_EQ(driver.Text("leagueRow0Age"), std::to_string(league.players[0]->age));
    EXPECT_EQ(driver.Text("leagueRow0SignPrice"), "325 000 $") << "the sign button shows the price";
    EXPECT_FLOAT_EQ(driver.ScaleOf("leagueRow0Role").x, 2.0f / 3);

    TapAndSettle("leagueRow0Sign");
    ASSERT_TRUE(QuestionOpen());
    EXPECT_EQ(driver.Text("popupAskText"), "Player's contract price: 325 000 $");
    Answer(false);
    EXPECT_EQ(league.players.size(), 10u);
    EXPECT_EQ(leagueScreen.LeagueGetPlayer(false), LeagueScreen::kDeclined);

    // Copied before signing, because index 0 holds another player once the signed one has left the
    // list.
    const std::string signedNick = league.players[0]->nickname;
    TapAndSettle("leagueRow0Sign");
    Answer(true);
    EXPECT_FALSE(MessageOpen());
    EXPECT_EQ(myTeam->players.back()->nickname, signedNick);
    // 1 300 000 less the price of 325 000.
    EXPECT_EQ(myTeam->money, 975'000);
    EXPECT_EQ(screens.currentMenu, "league");
    // The next player has moved up into row 0, which leaves nine players and an empty tenth row:
    // no role icon, no sign button and a blank nickname.
    EXPECT_NE(driver.Text("leagueRow0Nick"), signedNick);
    EXPECT_FALSE(driver.Shown("leagueRow9Role"));
    EXPECT_FALSE(driver.Shown("leagueRow9Sign"));
    EXPECT_EQ(driver.Text("leagueRow9Nick"), "");
}

// A signing the rules would refuse looks disabled and, tapped, says why in one line without
// asking; the checks keep their order (money before the squad, then the management's limit).
TEST_F(LeagueScreenTest, ASigningThatCanOnlyFailLooksDisabledAndSaysWhy) {
    league.GeneratePlayers(random, registry, nicknames);
    league.players[0]->strength = 80;  // 325 000 with the starting influence
    struct Case {
        int32_t money;
        int32_t stage;
        std::size_t squad;
        const char* message;  // none: the question is asked
    };
    // 300 000 is below the price and the squad is full, so the money message must win. With enough
    // money, eleven players are refused before the management's limit. At stage 0 that limit is a
    // quarter of the money: 1 299 999 / 4 is just under 325 000 and fails, 1 300 000 / 4 equals it
    // and passes. At stage 3 a squad of ten may spend its last 325 000.
    const Case cases[] = {
        {300'000, 3, 11, "Not enough money"},
        {1'300'000, 0, 11, "Your roster is full"},
        {1'299'999, 0, 5, "According to the management, this contract is too expensive"},
        {1'300'000, 0, 5, nullptr},
        {325'000, 3, 10, nullptr},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.money) + " at stage " + std::to_string(c.stage));
        myTeam->players.clear();
        // The prefix changes with each case, from m0_ to m4_, so nicknames do not repeat between
        // squads.
        FillSquad(*myTeam, static_cast<int>(c.squad), "m" + std::to_string(round++) + "_");
        myTeam->money = c.money;
        CareerState::stage = c.stage;
        ShowScreen("league");
        const Color look = driver.ColorOf("leagueRow0Sign");
        const Color expected = layout.Role(c.message ? "surface" : "raisedHigh");
        EXPECT_FLOAT_EQ(look.r, expected.r);
        EXPECT_FLOAT_EQ(look.b, expected.b);
        TapAndSettle("leagueRow0Sign");
        if (c.message) {
            EXPECT_FALSE(QuestionOpen());
            EXPECT_EQ(driver.Text("popupText"), c.message);
            CloseMessage();
        } else {
            EXPECT_TRUE(QuestionOpen());
            // Declining leaves the money and the list of ten as they were, which the checks below
            // and the next case rely on.
            Answer(false);
        }
        EXPECT_EQ(myTeam->money, c.money) << "nothing is spent";
        EXPECT_EQ(league.players.size(), 10u);
    }
}

TEST_F(LeagueScreenTest, AfterTenSigningsEveryRowIsEmpty) {
    league.GeneratePlayers(random, registry, nicknames);

    // Enough money, together with stage 3, that neither the price nor the management's limit stops
    // one of the ten signings.
    myTeam->money = 100'000'000;
    CareerState::stage = 3;
    for (int i = 0; i < 10; ++i) {
        // Eleven players are a full squad, which would refuse the next signing, so the squad is
        // emptied first.
        if (myTeam->players.size() == 11) myTeam->players.clear();
        // Index 0 works each time because the list closes up after a signing.
        leagueScreen.LeagueContract(0);
        EXPECT_EQ(leagueScreen.LeagueGetPlayer(true), kDone);
        Settle();
    }
    ShowScreen("league");
    for (int row = 0; row < League::kSize; ++row) {
        EXPECT_FALSE(driver.Shown("leagueRow" + std::to_string(row) + "Role"));
        EXPECT_EQ(driver.Text("leagueRow" + std::to_string(row) + "Nick"), "");
    }
    // With nobody in the row its button is hidden, and the driver refuses to tap it.
    EXPECT_FALSE(driver.Tap("leagueRow0Sign"));
}

}  // namespace
}  // namespace quillor::test

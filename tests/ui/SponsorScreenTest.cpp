// The sponsor screens: three offers rolled each time the offers screen opens, signing one after
// the question (a no stays on the offers), and the current contract with its progress.

#include "ui/screens/SponsorScreen.h"

#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"

namespace quillor {
namespace {

// Queues random draws, opens a sponsor screen and checks its labels, the team's contract and the
// team's money. An offer's path runs from the queued draws through the roll to a choose button,
// then the question, and a yes copies it into the team's contract. ScriptOffers has to come before
// the roll, which takes its draws from that queue. The screen object works on the same team and
// draws that the tests set and read.
class SponsorScreenTest : public test::UiFixture {
protected:
    // Three ordinary offers at the career's karma + 0, named Panthera, Hyper and Gaudi, with
    // the lowest, a middle and the highest money.
    void ScriptOffers() {
        // An offer takes two ints, a real and an int, in that order. The real scales the money
        // around 2500 and the fraction is dropped: 2500 times 0.8125 is 2031.25, shown as 2 031,
        // and 2500 times 1.1875 is 2968.75, shown as 2 968. The last int picks the name.
        draws->Ints({0, 0}).Reals({0.8125f}).Ints({0});
        draws->Ints({0, 0}).Reals({1.0f}).Ints({1});
        draws->Ints({0, 0}).Reals({1.1875f}).Ints({2});
    }

    SponsorScreen sponsor{layout, screens, router, labels, myTeam, *draws};
};

TEST_F(SponsorScreenTest, TheOffersScreenShowsThreeNewOffers) {
    ScriptOffers();
    ShowScreen("sponsor");
    EXPECT_EQ(driver.Text("sponsorName0"), "Panthera");
    EXPECT_EQ(driver.Text("sponsorName1"), "Hyper");
    EXPECT_EQ(driver.Text("sponsorName2"), "Gaudi");
    EXPECT_EQ(driver.Text("sponsorMoney0"), "Money: 2 031 $");
    EXPECT_EQ(driver.Text("sponsorMoney1"), "Money: 2 500 $");
    EXPECT_EQ(driver.Text("sponsorMoney2"), "Money: 2 968 $");
    EXPECT_EQ(driver.Text("sponsorJerseys1"), "187");
    EXPECT_EQ(driver.Text("sponsorPosters1"), "748");
    EXPECT_EQ(driver.Text("sponsorStickers1"), "2 992");
    EXPECT_EQ(driver.Text("sponsorPlay1"), "Play Matches: 7");
    EXPECT_EQ(driver.Text("sponsorWin1"), "Win Matches: 5");
    EXPECT_EQ(driver.Text("sponsorLose1"), "Lose Matches: 0");
    EXPECT_EQ(driver.Text("sponsorChoose1Caption"), "Choose");
    EXPECT_EQ(sponsor.ts[2].money, 2968);
}

TEST_F(SponsorScreenTest, TheLabelsFollowTheLanguage) {
    // Set before the screen opens, because opening it is what writes the labels.
    TranslateObject::language = Language::Russian;
    ScriptOffers();
    ShowScreen("sponsor");
    EXPECT_EQ(driver.Text("sponsorPlay0"), "Сыграть матчей: 7");
    EXPECT_EQ(driver.Text("sponsorMoney0"), "Деньги: 2 031 $");
    EXPECT_EQ(driver.Text("sponsorWin0"), "Выиграть: 5");
    EXPECT_EQ(driver.Text("sponsorLose0"), "Проиграть: 0");
}

TEST_F(SponsorScreenTest, AYesSignsTheChosenOfferAndLeadsToTheMainMenu) {
    myTeam->money = 1000;
    ScriptOffers();
    ShowScreen("sponsor");
    ASSERT_TRUE(driver.Tap("sponsorChoose2"));
    Settle();
    EXPECT_EQ(driver.Text("popupAskText"), "Are you sure?");
    Answer(true);
    EXPECT_EQ(myTeam->taskSponsor, sponsor.ts[2]);
    EXPECT_EQ(myTeam->taskSponsor.name, "Gaudi");
    // Signing pays the whole sum at once, before a match is played: 1000 becomes 3968.
    EXPECT_EQ(myTeam->money, 1000 + 2968);
    EXPECT_EQ(screens.currentMenu, "menu");
}

TEST_F(SponsorScreenTest, ANoKeepsTheOldContractAndTheOffersOnScreen) {
    myTeam->taskSponsor = TaskSponsor("Old", 500, 1, 1, 0, 1, 1, 1);
    myTeam->money = 1000;
    ScriptOffers();
    ShowScreen("sponsor");
    ASSERT_TRUE(driver.Tap("sponsorChoose0"));
    Settle();
    Answer(false);
    EXPECT_EQ(myTeam->taskSponsor.name, "Old");
    EXPECT_EQ(myTeam->money, 1000);
    EXPECT_EQ(screens.currentMenu, "sponsor");
    EXPECT_FALSE(screens.dontSwitchMenuDemand);
    // Draws for only one set of offers were queued, so the same name here shows that a no did not
    // roll new ones.
    EXPECT_EQ(driver.Text("sponsorName0"), "Panthera");

    // The offers are still there to be signed.
    ASSERT_TRUE(driver.Tap("sponsorChoose1"));
    Settle();
    Answer(true);
    EXPECT_EQ(myTeam->taskSponsor.name, "Hyper");
    EXPECT_EQ(myTeam->money, 1000 + 2500);
}

TEST_F(SponsorScreenTest, ThePendingActionAnswersOneOr202) {
    ScriptOffers();
    sponsor.SponsorUpdate();
    // Picks the offer by index in place of a tap. It is not set again after the decline, so the
    // later yes still signs offer 1, Hyper.
    sponsor.sco = 1;
    EXPECT_EQ(sponsor.SponsorChooseAlready(false), SponsorScreen::kDeclined);
    EXPECT_EQ(myTeam->taskSponsor, TaskSponsor());
    EXPECT_EQ(sponsor.SponsorChooseAlready(true), 1);
    EXPECT_EQ(myTeam->taskSponsor.name, "Hyper");
}

TEST_F(SponsorScreenTest, TheCurrentContractShowsItsProgress) {
    // After the money come the matches to play, win and lose, then jerseys, stickers and posters.
    // Stickers (2992) stand before posters (748), unlike the order of the labels checked below.
    TaskSponsor contract("ThrowBet", 172500, 9, 6, 2, 187, 2992, 748);
    contract.playedMatches = 4;
    contract.wonMatches = 1;
    contract.thrownMatches = 2;
    contract.soldJerseys = 100;
    myTeam->taskSponsor = contract;
    ShowScreen("sponsoroffer");
    EXPECT_EQ(driver.Text("contractName"), "ThrowBet");
    // The goods show the contract's full figure, not what is left: 187 although 100 are sold. The
    // match lines show done and required, as in 4/9.
    EXPECT_EQ(driver.Text("contractJerseys"), "187");
    EXPECT_EQ(driver.Text("contractPosters"), "748");
    EXPECT_EQ(driver.Text("contractStickers"), "2 992");
    EXPECT_EQ(driver.Text("contractPlay"), "Play Matches: 4/9");
    EXPECT_EQ(driver.Text("contractMoney"), "Money: 172 500 $");
    EXPECT_EQ(driver.Text("contractWin"), "Win Matches: 1/6");
    EXPECT_EQ(driver.Text("contractLose"), "Lose Matches: 2/2");
    EXPECT_EQ(driver.Text("contractTitle"), "Current Contract");

    EXPECT_TRUE(driver.Shown("contractCard"));
    EXPECT_FALSE(driver.Shown("contractEmptyCard"));

    // Without a contract a short card says so and when offers come: no table of zeros, no
    // money line.
    myTeam->taskSponsor = TaskSponsor();
    TranslateObject::language = Language::German;
    // Opening the screen again makes it choose between the two cards anew, now from the emptied
    // contract.
    ShowScreen("sponsoroffer");
    EXPECT_FALSE(driver.Shown("contractCard"));
    EXPECT_FALSE(driver.Shown("contractMoney"));
    EXPECT_TRUE(driver.Shown("contractEmptyCard"));
    EXPECT_EQ(driver.Text("contractEmptyName"), "Noch kein Sponsor");
    EXPECT_NE(driver.Text("contractEmptyText").find("ersten Tag jedes Monats"), std::string::npos);
}

}  // namespace
}  // namespace quillor

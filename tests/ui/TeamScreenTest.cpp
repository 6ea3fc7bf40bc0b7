// The squad screen: the eleven rows, and selecting a starter and then a bench player to swap.

#include "ui/screens/TeamScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"

namespace quillor {
namespace {

// Drives the squad screen by taps on its rows and compares what is drawn with the order of
// myTeam->players. Rows 0 to 4 are the starters and rows 5 to 10 the bench, so a row's number is
// also its player's index. A tap on a starter is kept in team.f1, and a later tap on a taken bench
// row swaps the two players and clears it. The tests show the screen before they tap, and draws_
// counts the draws reported through onDraw.
class TeamScreenTest : public test::UiFixture {
protected:
    TeamScreenTest() {
        AddPlayer("p7");  // eight players: five starters, bench rows 0 to 2 taken
        // The roles repeat after five players, so p7 gets roles[7 % 5], the sniper. The strengths
        // run from 60 for p0 to 67 for p7, which lets a row's text tell whose row it is.
        const Role roles[] = {Role::Entry, Role::IGL, Role::Sniper, Role::Support, Role::Lurk};
        for (std::size_t i = 0; i < myTeam->players.size(); ++i) {
            myTeam->players[i]->role = roles[i % 5];
            myTeam->players[i]->strength = static_cast<uint8_t>(60 + i);
        }
        team.onDraw = [this] { ++draws_; };
    }

    std::vector<std::string> Squad() const {
        std::vector<std::string> names;
        for (const auto& player : myTeam->players) names.push_back(player->nickname);
        return names;
    }
    // Looks at the starters' rows only, since a selection is made among them; an empty result
    // means no starter is highlighted.
    std::vector<int> Highlighted() const {
        std::vector<int> rows;
        for (int r = 0; r < 5; ++r) {
            if (driver.Shown("teamSelect" + std::to_string(r))) rows.push_back(r);
        }
        return rows;
    }
    bool TapRow(int row) { return driver.Tap("teamRow" + std::to_string(row)); }

    TeamScreen team{layout, screens, router, labels, myTeam, icons};
    int draws_ = 0;
};

TEST_F(TeamScreenTest, TheRowsShowTheSquadAndEmptyRowsHideTheIcon) {
    myTeam->players[0]->LoadCover(77, 50, 50);
    // 1.046 has a third decimal so that the row must round it to 1.05; p1 gets no figures and
    // shows 0.00.
    myTeam->players[0]->SetFigures(1.046f, 0.7f, 0.6f, 70, 1.1f);
    ShowScreen("team");
    EXPECT_EQ(draws_, 1);
    EXPECT_EQ(driver.Text("teamNick0"), "p0");
    EXPECT_EQ(driver.Text("teamForm0"), "77");
    EXPECT_EQ(driver.Text("teamRating0"), "1.05");
    EXPECT_EQ(driver.Text("teamRating1"), "0.00");
    EXPECT_EQ(driver.Text("teamStrength0"), "60");
    EXPECT_EQ(driver.Text("teamNick7"), "p7");
    EXPECT_EQ(driver.Text("teamStrength7"), "67");
    EXPECT_TRUE(driver.Shown("teamRole7"));
    EXPECT_EQ(tree.Get(driver.Find("teamRole7"))->picture, "role_sniper");
    EXPECT_FLOAT_EQ(driver.ScaleOf("teamRole7").x, 2.0f / 3.0f);
    EXPECT_EQ(tree.Get(driver.Find("teamRole3"))->picture, "role_support");
    for (int r = 8; r < 11; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(driver.Text("teamNick" + std::to_string(r)), "");
        EXPECT_EQ(driver.Text("teamStrength" + std::to_string(r)), "");
        EXPECT_FALSE(driver.Shown("teamRole" + std::to_string(r)));
    }
    EXPECT_TRUE(Highlighted().empty());
    EXPECT_EQ(team.f1, TeamScreen::kNoSelection);
}

TEST_F(TeamScreenTest, SelectingTwoStartersKeepsTheLastAndABenchRowSwapsWithIt) {
    ShowScreen("team");
    ASSERT_TRUE(TapRow(0));
    ASSERT_TRUE(TapRow(1));
    EXPECT_EQ(Highlighted(), std::vector<int>{1});
    EXPECT_EQ(team.f1, 1);

    // Bench row 2 is index 7, so p1 and p7 change places and the rest of the order stays.
    ASSERT_TRUE(TapRow(5 + 2));
    EXPECT_EQ(Squad(), (std::vector<std::string>{"p0", "p7", "p2", "p3", "p4", "p5", "p6", "p1"}));
    EXPECT_EQ(team.f1, TeamScreen::kNoSelection);
    EXPECT_TRUE(Highlighted().empty());
    EXPECT_EQ(driver.Text("teamNick1"), "p7");
    EXPECT_EQ(driver.Text("teamNick7"), "p1");
}

TEST_F(TeamScreenTest, AnEmptyBenchRowDropsTheHighlightButKeepsTheSelection) {
    ShowScreen("team");
    ASSERT_TRUE(TapRow(3));
    // Index 9 is past the eight players, so there is nobody to swap with.
    ASSERT_TRUE(TapRow(5 + 4));  // bench row 4: no player
    EXPECT_TRUE(Highlighted().empty());
    EXPECT_EQ(team.f1, 3);
    EXPECT_EQ(Squad().size(), 8u);

    // The selection of row 3 still counts although no highlight shows it: p3 and p5 trade places.
    ASSERT_TRUE(TapRow(5 + 0));
    EXPECT_EQ(Squad(), (std::vector<std::string>{"p0", "p1", "p2", "p5", "p4", "p3", "p6", "p7"}));
    EXPECT_EQ(team.f1, TeamScreen::kNoSelection);
}

TEST_F(TeamScreenTest, ABenchRowWithoutASelectionDoesNothing) {
    ShowScreen("team");
    ASSERT_TRUE(TapRow(5 + 1));
    EXPECT_EQ(Squad(), (std::vector<std::string>{"p0", "p1", "p2", "p3", "p4", "p5", "p6", "p7"}));
    // Still the one draw from showing the screen: the tap did not cause another.
    EXPECT_EQ(draws_, 1);
}

TEST_F(TeamScreenTest, ShowingTheScreenAgainClearsTheSelection) {
    ShowScreen("team");
    ASSERT_TRUE(TapRow(2));
    ShowScreen("menu");
    ShowScreen("team");
    EXPECT_EQ(team.f1, TeamScreen::kNoSelection);
    EXPECT_TRUE(Highlighted().empty());
    // One draw for each time the squad screen was shown; the menu in between adds none.
    EXPECT_EQ(draws_, 2);
}

}  // namespace
}  // namespace quillor

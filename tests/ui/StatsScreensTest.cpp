// The ranking tables: rows from the template at their places, every real club with its
// points, the hundred best players with a better-ranked club first on equal ratings, the tab
// switch rebuilding the table, and the rows gone when the screen hides.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "core/Player.h"
#include "ui/screens/Dashboard.h"

namespace quillor {
namespace {

class StatsScreensTest : public test::EventScreensFixture {
protected:
    std::vector<std::string> RowTexts(const char* part) const {
        std::vector<std::string> texts;
        for (const LayoutHandle row : tables.Rows()) texts.push_back(tree.Get(tree.Find(row, part))->text);
        return texts;
    }
    std::shared_ptr<Player> AddPlayer(const std::string& nickname, const std::string& team,
                                      float rating) {
        auto player = test::MakePlayer(nickname, team);
        player->SetFigures(rating, 0.7f, 0.6f, 0.7f, 1.0f);
        world.teams.playersInfo.AddPlayer(player);
        return player;
    }
};

TEST_F(StatsScreensTest, TheTeamsTableListsEveryRealClubInRankingOrderAtTheRowPlaces) {
    ShowScreen("statteams");

    const std::vector<LayoutHandle>& rows = tables.Rows();
    ASSERT_EQ(rows.size(), 60u) << "sixty clubs, the placeholder left out";
    for (std::size_t i : {std::size_t{0}, std::size_t{1}, std::size_t{59}}) {
        const Vec2 at = tree.Get(rows[i])->position;
        EXPECT_EQ(at.x, 8.5f);
        EXPECT_EQ(at.y, 4032 - 108.0f * static_cast<float>(i));
        EXPECT_TRUE(tree.ActiveInHierarchy(rows[i]));
        EXPECT_EQ(tree.Get(rows[i])->Parent(), driver.Find("stContent"));
    }
    const std::vector<std::string> names = RowTexts("nickname");
    EXPECT_EQ(names.front(), "T1");
    EXPECT_EQ(names.back(), "T60");
    EXPECT_EQ(RowTexts("value").front(), "999");
    const std::vector<std::string> places = RowTexts("place");
    EXPECT_EQ(places.front(), "1");
    EXPECT_EQ(places.back(), "60");
    EXPECT_TRUE(driver.Shown("stTeamsHead"));
    EXPECT_FALSE(driver.Shown("stPlayersHead"));
    EXPECT_FALSE(tree.ActiveInHierarchy(layout["stRow"])) << "the template stays hidden";
}

// Each ranking place is worth 0.01 of rating: equal ratings go to the better-ranked club, and
// a teamless player ranks with the placeholder's place. Only the first hundred are shown.
TEST_F(StatsScreensTest, ThePlayersTableShowsTheBestHundredBetterClubsFirstOnEqualRatings) {
    for (int i = 0; i < 110; ++i) AddPlayer("filler" + std::to_string(i), "T50", 0.5f);
    AddPlayer("sameLow", "T30", 1.2f);
    AddPlayer("sameHigh", "T3", 1.2f);
    AddPlayer("free", kFreeTeamName, 1.25f);
    AddPlayer("best", "T4", 1.6f);
    dashboard.sttp = 1;

    ShowScreen("statteams");

    ASSERT_EQ(tables.Rows().size(), 100u);
    const std::vector<std::string> names = RowTexts("nickname");
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
              (std::vector<std::string>{"best", "sameHigh", "sameLow", "free"}));
    EXPECT_EQ(RowTexts("value")[0], "1.60");
    EXPECT_EQ(RowTexts("value")[99], "0.50");
    const std::vector<std::string> clubs = RowTexts("club");
    EXPECT_EQ(std::vector<std::string>(clubs.begin(), clubs.begin() + 4),
              (std::vector<std::string>{"T4 · #4", "T3 · #3", "T30 · #30", "-"}))
        << "a player's club and its ranking place beside him, a dash for a teamless one";
    EXPECT_TRUE(driver.Shown("stPlayersHead"));
    EXPECT_FALSE(driver.Shown("stTeamsHead"));
}

// The tab buttons flip the table; the old rows are destroyed, the new ones start at row 0.
TEST_F(StatsScreensTest, SwitchingTabsRebuildsTheTableAndHidingClearsIt) {
    AddPlayer("solo", "T2", 1.1f);

    ShowScreen("stats");
    TapAndSettle("stMenuRanking");
    ASSERT_EQ(tables.Rows().size(), 60u);
    const LayoutHandle firstTeamRow = tables.Rows()[0];

    TapAndSettle("stPS");
    EXPECT_FALSE(tree.IsValid(firstTeamRow));
    ASSERT_EQ(tables.Rows().size(), 1u);
    EXPECT_EQ(tree.Get(tree.Find(tables.Rows()[0], "nickname"))->text, "solo");
    EXPECT_EQ(tree.Get(tables.Rows()[0])->position.y, 4032);

    TapAndSettle("stTS");
    EXPECT_EQ(tables.Rows().size(), 60u);

    const LayoutHandle row = tables.Rows()[0];
    ShowScreen("menu");
    EXPECT_FALSE(tree.IsValid(row)) << "the row cleaner empties the table when it hides";
    EXPECT_TRUE(tree.IsValid(layout["stRow"]));
    EXPECT_TRUE(tree.IsValid(driver.Find("stContentBack")));
}

// Each button of the statistics menu opens its own table, whichever tab was shown last.
TEST_F(StatsScreensTest, TheMenuOpensTheTableEachButtonNames) {
    AddPlayer("solo", "T2", 1.1f);
    ShowScreen("stats");
    EXPECT_EQ(driver.Text("stMenuPlayersCaption"), "Top Players");
    EXPECT_EQ(driver.Text("stMenuPlayersAbout"), "Rating plus a bonus for the club's place");

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        TapAndSettle("stMenuPlayers");
        EXPECT_EQ(screens.currentMenu, "statteams");
        EXPECT_EQ(dashboard.sttp, 1);
        ASSERT_EQ(tables.Rows().size(), 1u);
        EXPECT_EQ(driver.Text("stTablesTitle"), "Rankings");
        ShowScreen("stats");
    }
    TapAndSettle("stMenuRanking");
    EXPECT_EQ(dashboard.sttp, 0);
    EXPECT_EQ(tables.Rows().size(), 60u);
}

// The list shows whole rows (none cut by its bottom edge) and reaches as far down as the screen
// does: on 4:3 it holds more rows than on 16:9.
TEST_F(StatsScreensTest, TheListFillsTheScreensHeightInWholeRows) {
    struct Case {
        Vec2 screen;
        int rows;
    };
    for (const Case& c : {Case{{1920, 1080}, 7}, Case{{1920, 1440}, 8}, Case{{2400, 1080}, 7}}) {
        SCOPED_TRACE(std::to_string(c.screen.y));
        tree.SetScreen(c.screen);
        ShowScreen("statteams");
        const LayoutRect list = tree.WorldRect(driver.Find("stList"));
        EXPECT_FLOAT_EQ(list.size.y, 108.0f * static_cast<float>(c.rows) - 8);
        const float bottom = list.centre.y - list.size.y / 2;
        EXPECT_GE(bottom, -c.screen.y / 2 + 32);
        EXPECT_LT(bottom, -c.screen.y / 2 + 32 + 108) << "room for another row is left unused";
        ShowScreen("menu");
    }
    tree.SetScreen({1920, 1080});
}

}  // namespace
}  // namespace quillor

// The match result: each map's score in its winner's column, "BUG" for a map value that is no
// map, and the players' rows of this match with their formats, best rating first.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "core/Player.h"
#include "persistence/MatchRecord.h"

namespace quillor {
namespace {

class ResultsScreenTest : public test::EventScreensFixture {
protected:
    ResultsScreenTest() {
        for (int side = 0; side < 2; ++side) {
            for (int p = 0; p < 5; ++p) {
                auto player = test::MakePlayer("p" + std::to_string(side) + std::to_string(p),
                                               teams[side]->teamName);
                teams[side]->players.push_back(player);
            }
        }
    }

    // A played match with `maps` maps on the given map values and rounds; player p of each
    // team gets `kills(side, p)` kills on every map.
    int32_t Play(MatchType type, std::vector<Map> maps, std::vector<uint8_t> rounds1,
                 std::vector<uint8_t> rounds2, int (*kills)(int side, int p)) {
        MatchRecord match;
        match.day = 5;
        match.type = type;
        const std::vector<int> entries = type == MatchType::BO1   ? std::vector<int>{6}
                                         : type == MatchType::BO3 ? std::vector<int>{2, 3, 6}
                                                                  : std::vector<int>{2, 3, 4, 5, 6};
        for (std::size_t m = 0; m < maps.size(); ++m) {
            match.pickbans[static_cast<std::size_t>(entries[m])] = maps[m];
            match.roundsTeam1[m] = rounds1[m];
            match.roundsTeam2[m] = rounds2[m];
            for (int side = 0; side < 2; ++side) {
                for (int p = 0; p < 5; ++p) {
                    Stat line;
                    line.SetStats(teams[side]->players[static_cast<std::size_t>(p)]->nickname);
                    line.kills = kills(side, p);
                    line.deaths = 15;
                    line.rounds = rounds1[m] + rounds2[m];
                    line.damage = 60 * kills(side, p) * (m + 1 == maps.size() ? 2 : 1);
                    line.kast = 0.5f + 0.05f * static_cast<float>(p);
                    line.CalculateRating();
                    match.stats.push_back(line);
                }
            }
        }
        const int32_t record = world.store.Save(match);
        for (const auto& team : teams) {
            for (const auto& player : team->players) player->stats.push_back(record);
        }
        return record;
    }
    std::vector<std::string> MapColumn(int side) const {
        std::vector<std::string> texts;
        for (int n = 1; n <= 3; ++n) {
            texts.push_back(driver.Text("rsMap" + std::to_string(side) + "_" + std::to_string(n)));
        }
        return texts;
    }
    std::vector<std::string> Cells(int side, const char* part) const {
        std::vector<std::string> texts;
        for (int r = 0; r < 5; ++r) {
            texts.push_back(driver.Text("rs" + std::to_string(side) + part + std::to_string(r)));
        }
        return texts;
    }

    std::shared_ptr<Team> teams[2] = {world.Named("T1"), world.Named("T2")};
};

TEST_F(ResultsScreenTest, MapNamesWithBugForAnyOtherValue) {
    const std::vector<std::string> names = {"Mirage ", "Dust ",    "Inferno ", "Nuke ",
                                            "Overpass ", "Vertigo ", "Ancient "};
    for (int map = 0; map < 7; ++map) EXPECT_EQ(ResultsScreen::MapName(map), names[static_cast<std::size_t>(map)]);
    for (const int other : {-1, 7, 255}) EXPECT_EQ(ResultsScreen::MapName(other), "BUG");
}

// Won 2-0 by the first team: two labels of its column, none of the other's.
TEST_F(ResultsScreenTest, AMatchWonTwoNilFillsTwoLabelsOfTheWinnersColumn) {
    Play(MatchType::BO3, {Map::Nuke, Map::Dust}, {16, 19}, {9, 17}, [](int, int p) { return 10 + p; });
    results.ShowResults(teams[0], teams[1]);
    Settle();

    EXPECT_TRUE(driver.Shown("resultsUI"));
    EXPECT_EQ(driver.Text("rsTeam1"), "T1");
    EXPECT_EQ(driver.Text("rsTeam2"), "T2");
    EXPECT_EQ(MapColumn(1), (std::vector<std::string>{"Nuke 16-9", "Dust 19-17", ""}));
    EXPECT_EQ(MapColumn(2), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(driver.Text("rsScore1"), "2");
    EXPECT_EQ(driver.Text("rsScore2"), "0");
}

// A best of three won by the second team 2-1; the map of the decider reads "BUG" when the veto
// left no map in its entry. The winner's rounds come first in either column.
TEST_F(ResultsScreenTest, EachMapGoesToItsWinnersColumnWinnersRoundsFirst) {
    Play(MatchType::BO3, {Map::Mirage, Map::Ancient, Map::O_NOT_SET}, {16, 12, 14}, {4, 16, 16},
         [](int, int p) { return 10 + p; });
    results.ShowResults(teams[0], teams[1]);
    Settle();

    EXPECT_EQ(MapColumn(1), (std::vector<std::string>{"Mirage 16-4", "", ""}));
    EXPECT_EQ(MapColumn(2), (std::vector<std::string>{"Ancient 16-12", "BUG16-14", ""}));
    EXPECT_EQ(driver.Text("rsScore1"), "1");
    EXPECT_EQ(driver.Text("rsScore2"), "2");
}

// Player rows: nickname, kills-deaths over the match, KAST in percent, damage per round with
// two whole digits below 100 and three from there, the rating; best rating first.
TEST_F(ResultsScreenTest, PlayerRowsShowTheMatchFiguresBestRatingFirst) {
    Play(MatchType::BO1, {Map::Inferno}, {16}, {2},
         [](int side, int p) { return side == 0 ? 4 + 3 * p : 30 - 5 * p; });
    results.ShowResults(teams[0], teams[1]);
    Settle();

    EXPECT_EQ(Cells(1, "Nick"), (std::vector<std::string>{"p04", "p03", "p02", "p01", "p00"}));
    EXPECT_EQ(Cells(1, "Kd")[0], "16-15");
    EXPECT_EQ(Cells(1, "Kast")[0], "70.0");
    EXPECT_EQ(Cells(1, "Adr")[4], "26.7");   // 2 × 60 × 4 / 18
    EXPECT_EQ(Cells(2, "Nick"), (std::vector<std::string>{"p10", "p11", "p12", "p13", "p14"}));
    EXPECT_EQ(Cells(2, "Adr")[0], "200.0");  // 2 × 60 × 30 / 18
    EXPECT_EQ(Cells(2, "Kast")[0], "50.0");
    const std::string rating = Cells(2, "Rating")[0];
    ASSERT_EQ(rating.size(), 4u) << rating;
    EXPECT_EQ(rating[1], '.');
}

// Before any match of team1's first player, the teams show and everything else is empty.
TEST_F(ResultsScreenTest, WithoutAStoredMatchOnlyTheTeamsShow) {
    results.ShowResults(teams[0], teams[1]);
    Settle();
    EXPECT_EQ(driver.Text("rsTeam1"), "T1");
    EXPECT_EQ(MapColumn(1), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(Cells(1, "Nick"), std::vector<std::string>(5, ""));
    EXPECT_EQ(driver.Text("rsScore1"), "");
    EXPECT_FALSE(driver.Shown("rsScoreDash"));
}

// The continue button leaves the screen for the main menu.
TEST_F(ResultsScreenTest, ContinueLeavesForTheMainMenu) {
    results.ShowResults(teams[0], teams[1]);
    Settle();
    TapAndSettle("rsContinue");
    EXPECT_EQ(screens.currentMenu, "menu");
    EXPECT_FALSE(driver.Shown("resultsUI"));
}

}  // namespace
}  // namespace quillor

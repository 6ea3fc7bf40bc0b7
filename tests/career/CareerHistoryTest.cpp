// What the career's history counts for the summary at its end, and its stored form.
#include "career/CareerHistory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Player.h"
#include "core/Team.h"

namespace quillor {
namespace {

std::shared_ptr<Team> Club(std::initializer_list<const char*> nicknames) {
    auto team = std::make_shared<Team>();
    team->teamName = "Club";
    for (const char* nickname : nicknames) {
        auto player = std::make_shared<Player>();
        player->nickname = nickname;
        team->players.push_back(player);
    }
    return team;
}

// A match counts for the line-up only (the bench did not play); the most matches come first,
// equal numbers in the order of their first match.
TEST(CareerHistory, CountsMatchesForTheLineUpAndRanksThePlayers) {
    CareerHistory history;
    const auto club = Club({"a", "b", "c", "d", "e", "bench"});
    history.MatchPlayed(*club, true);
    history.MatchPlayed(*club, false);
    std::swap(club->players[0], club->players[5]);  // "bench" plays, "a" sits out
    history.MatchPlayed(*club, true);
    EXPECT_EQ(history.matchesPlayed, 3);
    EXPECT_EQ(history.matchesWon, 2);
    const std::vector<CareerHistory::Appearances> most = history.MostAppearances(6);
    const std::vector<CareerHistory::Appearances> expected = {
        {"b", 3}, {"c", 3}, {"d", 3}, {"e", 3}, {"a", 2}, {"bench", 1}};
    EXPECT_EQ(most, expected);
    EXPECT_EQ(history.MostAppearances(2).size(), 2u);
}

TEST(CareerHistory, KeepsTheBestPlaceAndTitlesByTier) {
    CareerHistory history;
    for (const int place : {30, 12, 404, 19, 0}) history.RankingPlace(place);
    EXPECT_EQ(history.bestPlace, 12) << "404 and 0 are no places";
    history.TitleWon(0);
    history.TitleWon(3);
    history.TitleWon(3);
    history.TitleWon(9);  // no such tier
    EXPECT_EQ(history.titles, (std::array<int32_t, 4>{1, 0, 0, 2}));
}

TEST(CareerHistory, TheStoredFormComesBackAndAMisfitIsRefused) {
    CareerHistory history;
    history.MatchPlayed(*Club({"a", "b"}), true);
    history.TitleWon(1);
    history.RankingPlace(7);
    CareerHistory back;
    ASSERT_TRUE(back.LoadInfo(history.ToInfo()).Ok());
    EXPECT_EQ(back.matchesWon, 1);
    EXPECT_EQ(back.bestPlace, 7);
    EXPECT_EQ(back.titles, history.titles);
    EXPECT_EQ(back.appearances, history.appearances);

    CareerInfo misfit = history.ToInfo();
    misfit.appearances->pop_back();
    EXPECT_FALSE(back.LoadInfo(misfit).Ok());
    misfit = history.ToInfo();
    misfit.titles->push_back(1);
    EXPECT_FALSE(back.LoadInfo(misfit).Ok());
    EXPECT_EQ(back.appearances, history.appearances) << "a refused record changes nothing";
}

}  // namespace
}  // namespace quillor

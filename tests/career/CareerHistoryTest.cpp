// What the career's history counts for the summary at its end, and its stored form.
#include "career/CareerHistory.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/CareerState.h"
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

// When things happened, for the balance lab: matches by period of the calendar (year 1, years
// 2-5, years 6-10), the first title's day and the first day of each stage, a stage skipped
// over counting from the day it was passed.
TEST(CareerHistory, KeepsTheTimelineOfMatchesTitlesAndStages) {
    CareerState::ResetCareerState();
    CareerHistory history;
    const auto club = Club({"a"});
    const struct {
        int32_t day;
        bool won;
    } matches[] = {{1, true}, {360, false}, {361, true}, {1800, true}, {1801, false}, {3600, true}};
    for (const auto& m : matches) {
        CareerState::day = m.day;
        history.MatchPlayed(*club, m.won);
    }
    EXPECT_EQ(history.periodPlayed, (std::array<int32_t, 3>{2, 2, 2}));
    EXPECT_EQ(history.periodWon, (std::array<int32_t, 3>{1, 2, 1}));

    CareerState::day = 40;
    history.StageSeen(0);
    history.StageSeen(2);
    CareerState::day = 41;
    history.TitleWon(3);
    history.StageSeen(1);
    CareerState::day = 300;
    history.TitleWon(0);
    history.StageSeen(3);
    EXPECT_EQ(history.firstTitleDay, 41);
    EXPECT_EQ(history.stageDays, (std::array<int32_t, 3>{40, 40, 300}));

    CareerHistory back;
    ASSERT_TRUE(back.LoadInfo(history.ToInfo()).Ok());
    EXPECT_EQ(back.periodPlayed, history.periodPlayed);
    EXPECT_EQ(back.periodWon, history.periodWon);
    EXPECT_EQ(back.firstTitleDay, 41);
    EXPECT_EQ(back.stageDays, history.stageDays);

    // A record of an earlier version has no timeline: it starts empty. One of another length
    // is refused.
    CareerInfo older = history.ToInfo();
    older.timeline.reset();
    ASSERT_TRUE(back.LoadInfo(older).Ok());
    EXPECT_EQ(back.periodPlayed, (std::array<int32_t, 3>{}));
    EXPECT_EQ(back.firstTitleDay, 0);
    EXPECT_EQ(back.matchesPlayed, 6);
    CareerInfo misfit = history.ToInfo();
    misfit.timeline->pop_back();
    EXPECT_FALSE(back.LoadInfo(misfit).Ok());
    CareerState::ResetCareerState();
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

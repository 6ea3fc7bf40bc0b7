#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CompetitionWorld.h"
#include "competitions/Tournament.h"
#include "core/Player.h"
#include "core/Team.h"
#include "persistence/MatchRecord.h"

namespace quillor {
namespace {

using test::AddEvent;
using test::CompetitionWorld;
using test::FirstTeamWins;
using test::PlayDay;
using test::PlayToTheEnd;

constexpr int32_t kStart = 40;

class TournamentResultsTest : public test::CompetitionTest {
protected:
    // A main event seeded from "standings" T1 ... T16, so the groups are
    // A = T1 T8 T12 T13, B = T2 T7 T11 T14, C = T3 T6 T10 T15, D = T4 T5 T9 T16.
    std::shared_ptr<Tournament> SeededMainEvent(uint8_t tier, int32_t prizePool,
                                                uint8_t majorPoints = 0, bool isMajor = false) {
        auto t = AddEvent(world.events, 0, tier, kStart, prizePool, majorPoints, isMajor);
        t->title = "Cup";
        std::vector<std::shared_ptr<Team>> standings;
        for (int i = 1; i <= 16; ++i) standings.push_back(world.Named("T" + std::to_string(i)));
        t->GenerateTournament(world.context, standings, 0, tier);
        return t;
    }
    std::vector<std::string> Placements(const Tournament& t) const {
        std::vector<std::string> names;
        for (const auto& team : t.placements) names.push_back(team ? team->teamName : "-");
        return names;
    }
    void Report(Tournament& t, const MatchSetting& match, uint8_t code) {
        CareerState::day = match.day;
        t.SendResult(world.context, match.day, code, {}, {}, {}, match.team1.get(),
                     match.team2.get(), match.type);
    }

    CompetitionWorld world;
};

// Three teams on two wins each rank in slot order; the fourth is last.
TEST_F(TournamentResultsTest, ThreeTeamsOnTwoWinsRankBySlot) {
    auto t = SeededMainEvent(1, 100000);
    const std::vector<MatchSetting> a = t->groups[0].matches;
    // Slot 3 loses every match; slots 0, 1 and 2 each beat one another once.
    const uint8_t codes[6] = {2, 8, 7, 2, 3, 2};
    for (std::size_t m = 0; m < 6; ++m) Report(*t, a[m], codes[m]);
    EXPECT_EQ(t->groups[0].points, (std::vector<uint8_t>{6, 6, 6, 0}));
    EXPECT_EQ(t->quarterFinals[0].team1->teamName, "T1");   // A1 against D2
    EXPECT_EQ(t->quarterFinals[3].team2->teamName, "T8");   // D1 against A2
    EXPECT_EQ(t->placements[8]->teamName, "T12");
    EXPECT_EQ(t->placements[12]->teamName, "T13");
}

TEST_F(TournamentResultsTest, ACodeOfEightCreditsTheSecondTeam) {
    auto t = SeededMainEvent(1, 100000);
    const MatchSetting second = t->groups[0].matches[1];  // T8 against T12
    Report(*t, second, 8);
    EXPECT_EQ(t->groups[0].points, (std::vector<uint8_t>{0, 0, 3, 0}));
    EXPECT_EQ(t->groups[0].matches[1].winner, 8);
    EXPECT_EQ(t->state, 1);
}

TEST_F(TournamentResultsTest, AResultWithTheTeamsSwappedChangesNoGroupMatch) {
    auto t = SeededMainEvent(1, 100000);
    const std::vector<TeamGroup> before = t->groups;
    const MatchSetting first = t->groups[0].matches[0];
    CareerState::day = kStart;
    t->SendResult(world.context, kStart, 2, {}, {}, {}, first.team2.get(), first.team1.get(),
                  MatchType::BO3);
    for (std::size_t g = 0; g < 4; ++g) {
        EXPECT_EQ(t->groups[g].points, before[g].points);
        for (std::size_t m = 0; m < 6; ++m) EXPECT_EQ(t->groups[g].matches[m].winner, 0);
    }
}

// With the first team winning every match, each group finishes in slot order and the bracket
// runs A1-D2, B1-C2, C1-B2, D1-A2; semi-finals QF1/QF2 and QF3/QF4; the final SF1/SF2.
TEST_F(TournamentResultsTest, AMainEventRunsThroughItsBracketIntoItsPlacements) {
    auto t = SeededMainEvent(3, 20000);
    EXPECT_EQ(t->state, 0);
    PlayDay(world.context, *t, kStart, FirstTeamWins);
    EXPECT_EQ(t->state, 1);
    for (int d = 1; d < 6; ++d) PlayDay(world.context, *t, kStart + d, FirstTeamWins);
    EXPECT_EQ(t->final.team1->teamName, "T1");
    EXPECT_EQ(t->final.team2->teamName, "T3");
    EXPECT_TRUE(world.messages.shown.empty());
    PlayDay(world.context, *t, kStart + 6, FirstTeamWins);
    EXPECT_EQ(t->state, 2);
    EXPECT_EQ(Placements(*t),
              (std::vector<std::string>{"T1", "T3", "T2", "T4", "T5", "T6", "T7", "T8", "T12",
                                        "T11", "T10", "T9", "T13", "T14", "T15", "T16"}));
    ASSERT_EQ(world.messages.shown.size(), 1u);
    EXPECT_EQ(world.messages.shown[0].english.rfind("T1 wins Cup, ", 0), 0u);
}

// The payout by placement: money shares of the pool (truncated), ranking points by tier,
// trophies, roster pressure and, at the Major, the reset of every team's major points before
// the Major's own are paid.
TEST_F(TournamentResultsTest, TheFinalPaysByPlacement) {
    struct Slot {
        const char* team;
        int32_t money;
        int16_t points;
        uint8_t pressure;
        int16_t majorPoints;
    };
    struct PayoutCase {
        const char* name;
        uint8_t tier;
        int32_t prizePool;
        uint8_t majorPoints;
        bool isMajor;
        std::vector<Slot> slots;  // champion, runner-up, a semi-, a quarter-finalist, 3rd, 4th
        int16_t bystanderMajorPoints;
    };
    const std::vector<PayoutCase> cases{
        {"Major", 0, 2325000, 254, true,
         {{"T1", 1162500, 768, 0, 254}, {"T3", 348750, 384, 2, 173}, {"T2", 162750, 192, 4, 111},
          {"T5", 75562, 96, 8, 63}, {"T12", 23250, 48, 14, 31}, {"T13", 23250, 48, 20, 0}},
         0},
        {"online event", 3, 50000, 0, false,
         {{"T1", 25000, 101, 0, 77}, {"T3", 7500, 50, 0, 77}, {"T2", 3500, 25, 0, 77},
          {"T5", 1625, 12, 5, 77}, {"T12", 500, 6, 10, 77}, {"T13", 500, 6, 16, 77}},
         77},
        // 1,000,000 × 0.0325 in single precision is 32,499.998, truncated.
        {"Major qualifying event", 0, 1000000, 120, false,
         {{"T1", 500000, 768, 0, 197}, {"T3", 150000, 384, 0, 158}, {"T2", 70000, 192, 0, 129},
          {"T5", 32499, 96, 5, 107}, {"T12", 10000, 48, 10, 92}, {"T13", 10000, 48, 16, 77}},
         77},
    };
    for (const PayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        world.events.tournamentList1.clear();
        for (const auto& team : world.teams.teams) {
            team->money = 0;
            team->points = 1;
            team->wantsChanges = 0;
            team->majorPoints = 77;
            team->place1st = team->place2nd = team->place3rd = 0;
        }
        auto t = SeededMainEvent(c.tier, c.prizePool, c.majorPoints, c.isMajor);
        PlayToTheEnd(world.context, *t, FirstTeamWins);
        for (const Slot& slot : c.slots) {
            const Team& team = *world.Named(slot.team);
            EXPECT_EQ(team.money, slot.money) << slot.team;
            EXPECT_EQ(team.points, 1 + slot.points) << slot.team;
            EXPECT_EQ(team.wantsChanges, slot.pressure) << slot.team;
            EXPECT_EQ(team.majorPoints, slot.majorPoints) << slot.team;
        }
        EXPECT_EQ(world.Named("T1")->place1st, 1);
        EXPECT_EQ(world.Named("T3")->place2nd, 1);
        EXPECT_EQ(world.Named("T2")->place3rd, 1);
        EXPECT_EQ(world.Named("T4")->place3rd, 1);
        EXPECT_EQ(world.Named("T40")->majorPoints, c.bystanderMajorPoints);
        EXPECT_EQ(world.Named("T40")->money, 0);
    }
}

// A champion whose money is near the top of its 32 bits keeps the top: the prize never wraps
// round to a negative balance. The others are paid as ever.
TEST_F(TournamentResultsTest, APrizeNearTheTopOfMoneyStopsThere) {
    world.events.tournamentList1.clear();
    for (const auto& team : world.teams.teams) team->money = 0;
    world.Named("T1")->money = INT32_MAX - 100;
    auto t = SeededMainEvent(0, 2325000, 254, true);
    PlayToTheEnd(world.context, *t, FirstTeamWins);
    EXPECT_EQ(world.Named("T1")->money, INT32_MAX);
    EXPECT_EQ(world.Named("T3")->money, 348750);
}

TEST_F(TournamentResultsTest, AQualifierWithoutItsMainEventRecordsStandingsButNeverCompletes) {
    auto q = AddEvent(world.events, 1, 3, kStart, 10000);
    q->GenerateTournament(world.context, false, nullptr, 1, 3);
    PlayToTheEnd(world.context, *q, FirstTeamWins);
    EXPECT_EQ(q->state, 1);
    for (const auto& team : q->placements) ASSERT_TRUE(team);
    for (const auto& team : world.teams.teams) EXPECT_EQ(team->money, 0) << team->teamName;
    EXPECT_TRUE(world.messages.shown.empty());
}

// The last group of a qualifier completes it: the top sixteen enter the main event, drawn
// from them; group winners get 7.5% of the pool and runners-up 5%; the bottom sixteen want
// changes (up to 200).
TEST_F(TournamentResultsTest, ACompletedQualifierFeedsItsMainEvent) {
    auto q = AddEvent(world.events, 1, 2, kStart, 40000, 0, false, 1);
    auto main = AddEvent(world.events, 0, 2, kStart + 3, 100000);
    q->GenerateTournament(world.context, false, nullptr, 1, 2);
    const std::shared_ptr<Team> lastOfH = q->groups[7].teams[3];
    lastOfH->wantsChanges = 190;
    PlayDay(world.context, *q, kStart, FirstTeamWins);
    PlayDay(world.context, *q, kStart + 1, FirstTeamWins);
    EXPECT_FALSE(main->isCalled);
    PlayDay(world.context, *q, kStart + 2, FirstTeamWins);

    EXPECT_EQ(q->state, 2);
    ASSERT_TRUE(main->isCalled);
    // Group k ends in slot order: winners A-H are slot 0 of each group, runners-up slot 1.
    for (std::size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(q->placements[k], q->groups[k].teams[0]);
        EXPECT_EQ(q->placements[8 + k], q->groups[k].teams[1]);
    }
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& teams = main->groups[i].teams;
        EXPECT_EQ(teams[0], q->placements[i]);
        EXPECT_EQ(teams[1], q->placements[7 - i]);
        EXPECT_EQ(teams[2], q->placements[11 - i]);
        EXPECT_EQ(teams[3], q->placements[12 + i]);
    }
    for (std::size_t slot = 0; slot < 32; ++slot) {
        const Team& team = *q->placements[slot];
        SCOPED_TRACE(team.teamName);
        if (slot < 16) {
            EXPECT_EQ(team.currentTournament, 1);
            EXPECT_EQ(team.money, slot < 8 ? 3000 : 2000);
            EXPECT_EQ(team.wantsChanges, 0);
        } else {
            EXPECT_EQ(team.currentTournament, 0);
            EXPECT_EQ(team.money, 0);
            EXPECT_EQ(team.wantsChanges, &team == lastOfH.get() ? 200 : 25);
        }
    }
}

// MVP candidates are the quarter-finalists' players with the finishers' ratings raised; with
// fewer than ten of them every candidate after the first counts once as an EVP.
TEST_F(TournamentResultsTest, TheMvpIsNamedFromFewerThanTenCandidates) {
    auto t = SeededMainEvent(1, 100000);
    // One player per team; the better the kills, the better the rating. T5 (a quarter-final
    // loser) has the best raw line, T1's champion raise puts him ahead; T16 never reached the
    // quarter-finals.
    MatchRecord record;
    record.day = kStart;
    record.type = MatchType::BO1;
    record.roundsTeam1[0] = 16;
    const std::vector<std::pair<std::string, int>> lines{
        {"T1", 20}, {"T5", 21}, {"T16", 30}, {"T2", 8}, {"T3", 7},
        {"T4", 6},  {"T6", 5},  {"T7", 4},   {"T8", 3}, {"T9", 2}};
    for (const auto& [team, kills] : lines) {
        Stat line;
        line.nickname = "ace" + team;
        line.rounds = 24;
        line.kills = kills;
        line.deaths = 12;
        line.kast = 0.7f;
        record.stats.push_back(line);
    }
    const int32_t number = world.store.Save(record);
    for (int i = 1; i <= 16; ++i) {
        auto player = test::MakePlayer("aceT" + std::to_string(i), "T" + std::to_string(i));
        player->stats = {number};
        world.Named("T" + std::to_string(i))->players = {player};
        world.teams.playersInfo.AddPlayer(player);
    }

    for (int d = 0; d < 3; ++d) PlayDay(world.context, *t, kStart + d, FirstTeamWins);
    CareerState::day = kStart + 3;
    EXPECT_EQ(t->GetStats(world.teams.playersInfo, world.store).size(), 8u);
    PlayToTheEnd(world.context, *t, FirstTeamWins);

    const std::vector<Stat> mvp = t->GetMVP(world.store);
    ASSERT_EQ(mvp.size(), 8u);
    EXPECT_EQ(mvp[0].nickname, "aceT1");
    EXPECT_EQ(mvp[1].nickname, "aceT5");
    for (int i = 1; i <= 16; ++i) {
        const Player& player = *world.Named("T" + std::to_string(i))->players[0];
        SCOPED_TRACE(player.nickname);
        EXPECT_EQ(player.mvp, i == 1 ? 1 : 0);
        EXPECT_EQ(player.evp, i > 1 && i <= 8 ? 1 : 0);
    }
    ASSERT_EQ(world.messages.shown.size(), 1u);
    const Message& shown = world.messages.shown[0];
    EXPECT_EQ(shown.english, "T1 wins Cup, aceT1 earns MVP");
    EXPECT_EQ(shown.russian, "T1 побеждают в Cup, aceT1 получает MVP");
    EXPECT_EQ(shown.german, "T1 gewinnen Cup, aceT1 verdient MVP");
}

TEST_F(TournamentResultsTest, StatisticsCoverTheGroupsUntilTheQuarterFinalsAreSet) {
    auto t = SeededMainEvent(1, 100000);
    for (int i = 1; i <= 16; ++i) {
        auto player = test::MakePlayer("p" + std::to_string(i), "T" + std::to_string(i));
        world.Named("T" + std::to_string(i))->players = {player};
        world.teams.playersInfo.AddPlayer(player);
    }
    CareerState::day = kStart + 1;
    EXPECT_EQ(t->GetStats(world.teams.playersInfo, world.store).size(), 16u);
    EXPECT_EQ(t->GetMVP(world.store).size(), 0u);  // no quarter-finalists yet

    auto q = AddEvent(world.events, 1, 3, kStart + 100, 10000);
    EXPECT_TRUE(q->GetMVP(world.store).empty());
}

}  // namespace
}  // namespace quillor

#include "career/DayAdvance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DayAdvanceWorld.h"
#include "competitions/Tournament.h"
#include "core/CareerState.h"

namespace quillor {
namespace {

class DayAdvanceTest : public test::DayAdvanceFixture {
protected:
    // One open online event starting on day 2.
    std::shared_ptr<Tournament> OnlineEventOnDayTwo() {
        auto built = events.Tier3(2, *platform.random);
        events.tournamentList1.push_back(built[0]);
        return built[0];
    }
};

// The end of the day runs its steps in order; the monthly review only on a month's first day.
TEST_F(DayAdvanceTest, TheStepsOfTheDayRunInTheirOrder) {
    struct Case {
        int32_t dayBefore;
        bool monthly;
    };
    for (const Case c : {Case{30, true}, Case{31, false}, Case{60, true}}) {
        SCOPED_TRACE(c.dayBefore);
        CareerState::day = c.dayBefore;
        std::vector<std::string> steps;
        auto step = [&steps](const char* name) {
            return [&steps, name] { steps.push_back(name); };
        };
        DayAdvance::Hooks& h = advance->hooks;
        h.refreshLabels = step("labels");
        h.teamUpkeep = step("upkeep");
        h.flush = step("flush");
        h.announceQualification = step("qualified");
        h.pointDecay = step("decay");
        h.teamsDay = step("teams");
        h.careerExperience = step("experience");
        h.monthlyReview = step("monthly");
        h.stageChange = step("stage");
        h.updateStats = step("stats");
        ASSERT_TRUE(NextDay());
        std::vector<std::string> expected{"labels", "upkeep", "flush", "qualified", "decay",
                                          "teams", "experience"};
        if (c.monthly) expected.push_back("monthly");
        for (const char* last : {"stage", "stats", "flush"}) expected.push_back(last);
        EXPECT_EQ(steps, expected);
        EXPECT_EQ(CareerState::day, c.dayBefore + 1);
        EXPECT_FALSE(CareerState::nextDay);
    }
}

// On its start day an undrawn event is drawn and its first day's eight group matches are
// played one by one with the computer veto; each result reaches the tournament.
TEST_F(DayAdvanceTest, AStartDayDrawsTheEventAndPlaysItsMatches) {
    auto event = OnlineEventOnDayTwo();
    int announced = 0;
    int results = 0;
    std::vector<int32_t> done;
    advance->hooks.announceMatch = [&](const Match& match, const Tournament& t) {
        EXPECT_EQ(&t, event.get());
        EXPECT_TRUE(match.matchGoing);
        EXPECT_EQ(match.playerTeam, 0);
        ++announced;
    };
    advance->hooks.showResults = [&](const Match& match, const Tournament&) {
        EXPECT_FALSE(match.matchGoing);
        ++results;
    };
    advance->hooks.tournamentDone = [&](int32_t index, const Tournament&) {
        done.push_back(index);
    };

    ASSERT_TRUE(NextDay());
    EXPECT_EQ(CareerState::day, 2);
    EXPECT_TRUE(event->isCalled);
    ASSERT_EQ(host.played.size(), 8u);
    EXPECT_EQ(announced, 8);
    EXPECT_EQ(results, 8);
    EXPECT_EQ(done, (std::vector<int32_t>{0}));
    for (const auto& played : host.played) {
        EXPECT_EQ(played.tournament, 0);
        EXPECT_EQ(played.outcome.day, 2);
        EXPECT_EQ(played.outcome.pickbans.size(), 7u);
    }
    for (const TeamGroup& group : event->groups) {
        EXPECT_NE(group.matches[0].winner, 0);
        EXPECT_NE(group.matches[1].winner, 0);
        EXPECT_EQ(group.matches[2].winner, 0);
    }
    EXPECT_EQ(event->state, 1);
    EXPECT_EQ(advance->CurrentMatch(), nullptr);
}

// While a run waits (here on the results screen), pressing next-day again starts nothing.
TEST_F(DayAdvanceTest, ASecondPressDuringARunAdvancesNoFurther) {
    OnlineEventOnDayTwo();
    bool resultsOpen = true;
    advance->hooks.resultsShown = [&resultsOpen] { return resultsOpen; };
    advance->NextDay();
    ASSERT_TRUE(CareerState::nextDay);
    EXPECT_EQ(host.played.size(), 1u);
    clock.RunFrames(20);
    advance->NextDay();
    EXPECT_EQ(platform.scheduler.RunningCount(), 1);
    EXPECT_EQ(CareerState::day, 2);
    resultsOpen = false;
    ASSERT_TRUE(clock.RunUntil([] { return !CareerState::nextDay; }, 1000));
    EXPECT_EQ(CareerState::day, 2);
    EXPECT_EQ(host.played.size(), 8u);
}

// The user's match goes to the user's hook with the user's side; the others play on their own.
TEST_F(DayAdvanceTest, TheUsersMatchIsHandedToTheUsersVeto) {
    auto event = OnlineEventOnDayTwo();
    // The best-ranked team is never drawn into an online event (its bands start at place 13).
    auto user = teams.GetTeamPlacement(0);
    user->money = 12345;
    event->GenerateTournament(context, true, user, event->btype, event->tier);
    advance->hooks.userTeam = [user] { return user; };
    std::vector<uint8_t> sides;
    advance->hooks.userMatch = [&sides](Match& match, uint8_t side) {
        sides.push_back(side);
        EXPECT_EQ(match.playerTeam, side);
        match.VetoCPU();
        match.SimulateMatch(true);
    };
    ASSERT_TRUE(NextDay());
    // The registered team takes slot 3 of the last group: the second team of its first match.
    EXPECT_EQ(sides, (std::vector<uint8_t>{2}));
    EXPECT_EQ(advance->startTournament, 0);
    EXPECT_EQ(advance->startMoney, 12345);
    EXPECT_EQ(host.played.size(), 8u);
}

}  // namespace
}  // namespace quillor

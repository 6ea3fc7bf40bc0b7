#pragma once
// The day advance, the main loop of the game: one run per press of the next-day button. The day
// counter goes up; every tournament whose start day has come is drawn if nobody has drawn it;
// the day's matches of every tournament are played one at a time in calendar and list order
// (the user's through its veto and match screens, every other one vetoed at random and
// simulated without display); each result reaches its tournament through the match's host.
//
// What the day advance does around the matches (labels, pop-ups, the user's veto and question,
// the results screen, the end-of-day upkeep, the store flushes, the monthly reviews) belongs to
// the career: CareerDay fills the hooks below, each called in its place. An empty hook is
// skipped, so a run without a user plays every match on its own.

#include <cstdint>
#include <functional>
#include <memory>

#include "match/Match.h"
#include "platform/Routine.h"
#include "platform/Scheduler.h"

namespace quillor {

class MatchHost;
class MatchView;
class Team;
class Tournament;
struct CompetitionContext;
struct MatchSetting;

class DayAdvance {
public:
    // The calendar, registry, random source and match store come with the context; the
    // matches run on the scheduler, report to `host` and, when the user watches, draw on `view`.
    DayAdvance(CompetitionContext& context, Scheduler& scheduler, MatchHost& host, MatchView* view);
    ~DayAdvance();
    DayAdvance(const DayAdvance&) = delete;
    DayAdvance& operator=(const DayAdvance&) = delete;

    // How long the day advance waits between two looks at a running match or an open results
    // screen, in seconds of game time.
    static constexpr float kPoll = 0.125f;

    // The next-day button: starts a run unless one is running (CareerState::nextDay).
    void NextDay();
    // The run itself.
    Routine Run();

    // The career loop's steps, in the order of a run.
    struct Hooks {
        // The user's team; none in a run without a user.
        std::function<std::shared_ptr<Team>()> userTeam;
        // After the day counter went up: the main menu's next-match and date labels.
        std::function<void()> refreshLabels;
        // A match was created and its veto started: the pop-up that names it (or hides it).
        std::function<void(const Match&, const Tournament&)> announceMatch;
        // The user plays `side` (1 team1, 2 team2): open the user's veto; the screens play
        // the match. Without this hook the user's match is played like any other.
        std::function<void(Match&, uint8_t side)> userMatch;
        // The match is over: switch to the results screen where the setting asks for it; the
        // run waits while resultsShown() holds.
        std::function<void(const Match&, const Tournament&)> showResults;
        std::function<bool()> resultsShown;
        // The match is about to be discarded: whatever still points at it lets go.
        std::function<void(const Match&)> discardMatch;
        // A started tournament's matches of today are over, or it had none (calendar index
        // and tournament).
        std::function<void(int32_t, const Tournament&)> tournamentDone;
        // The end of the day, in this order: the user's team's upkeep, a flush of the store,
        // the qualification pop-up, the ranking decay, every team's day (media, merchandise,
        // academy), career experience, the monthly review (first day of a month only), the
        // screen of a new stage, the statistics refresh, the end of a career whose calendar
        // is over, and a last flush.
        std::function<void()> teamUpkeep;
        std::function<void()> flush;
        std::function<void()> announceQualification;
        std::function<void()> pointDecay;
        std::function<void()> teamsDay;
        std::function<void()> careerExperience;
        std::function<void()> monthlyReview;
        std::function<void()> stageChange;
        std::function<void()> updateStats;
        std::function<void()> calendarEnd;
        // The run is over (the next day may start): the autosave waits for the day's screens.
        std::function<void()> dayEnded;
    };
    Hooks hooks;

    // Remembered at the start of a run: the user's team's current tournament (k) and money
    // (h), for the qualification pop-up and the career experience.
    int32_t startTournament = -1;
    int32_t startMoney = 0;

    // The match being played, none between matches.
    Match* CurrentMatch() const { return match_.get(); }

private:
    static void Call(const std::function<void()>& hook) {
        if (hook) hook();
    }
    // Creates the match of one scheduled pairing and starts it: the user's veto, or the
    // computer's veto and a skipped simulation.
    void StartMatch(int32_t calendarIndex, const Tournament& tournament,
                    const MatchSetting& setting);
    // Tells the discardMatch hook, then destroys the match.
    void DiscardMatch();
    CompetitionContext& context_;
    Scheduler& scheduler_;
    MatchHost& host_;
    MatchView* view_;
    std::unique_ptr<Match> match_;
};

}  // namespace quillor

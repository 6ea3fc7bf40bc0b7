/*
 * Plays one career day as a coroutine that the scheduler resumes between waits. NextDay starts
 * Run, which walks the calendar and hands each playable pairing to StartMatch. Run then sleeps
 * until the match and its results screen are over, and DiscardMatch frees the match before the
 * next one. CareerState::nextDay stays up for the whole run, because match_ has room for one match
 * at a time.
 */
#include "career/DayAdvance.h"

#include <utility>
#include <vector>

#include "competitions/CompetitionContext.h"
#include "competitions/Events.h"
#include "competitions/Tournament.h"
#include "core/CareerState.h"
#include "core/Team.h"
#include "core/Teams.h"
#include "persistence/MatchSave.h"
#include "platform/RandomSource.h"

namespace quillor {

DayAdvance::DayAdvance(CompetitionContext& context, Scheduler& scheduler, MatchHost& host,
                       MatchView* view)
    : context_(context), scheduler_(scheduler), host_(host), view_(view) {}

DayAdvance::~DayAdvance() {
    // The run stops first, since its waits read match_ and the hooks, which are about to go.
    scheduler_.StopAll(this);
    DiscardMatch();
}

void DayAdvance::DiscardMatch() {
    // The hook runs while the match still exists, so listeners can compare their pointers with it.
    // Without a match both lines do nothing.
    if (match_ && hooks.discardMatch) hooks.discardMatch(*match_);
    match_.reset();
}

void DayAdvance::NextDay() {
    if (CareerState::nextDay) return;
    scheduler_.Start(this, Run());
}

void DayAdvance::StartMatch(int32_t calendarIndex, const Tournament& tournament,
                            const MatchSetting& setting) {
    match_ = std::make_unique<Match>(context_.random, scheduler_, context_.store, host_, view_);
    Match& match = *match_;
    match.type = setting.type;
    match.team1 = setting.team1;
    match.team2 = setting.team2;
    match.registry = &context_.teams;
    match.StartPick(CareerState::day, calendarIndex);
    if (hooks.announceMatch) hooks.announceMatch(match, tournament);

    const std::shared_ptr<Team> user = hooks.userTeam ? hooks.userTeam() : nullptr;
    // Teams are compared by object, not by name; 0 means the user does not play in this pairing.
    const uint8_t side = !user ? 0 : user == match.team1 ? 1 : user == match.team2 ? 2 : 0;
    if (side != 0 && hooks.userMatch) {
        match.playerTeam = side;
        hooks.userMatch(match, side);
        // The match is still open here; Run waits on matchGoing while the screens play it.
        return;
    }
    match.VetoCPU();
    match.SimulateMatch(true);
}

Routine DayAdvance::Run() {
    CareerState::nextDay = true;
    const std::shared_ptr<Team> user = hooks.userTeam ? hooks.userTeam() : nullptr;
    startTournament = user ? user->currentTournament : -1;
    startMoney = user ? user->money : 0;

    CareerState::day += 1;
    Call(hooks.refreshLabels);

    const auto matchGoing = [this] { return match_ && match_->matchGoing; };
    const auto resultsShown = [this] { return hooks.resultsShown && hooks.resultsShown(); };
    // The body suspends, so the loop uses an index and its own shared_ptr instead of iterators
    // that a changed list would invalidate.
    for (std::size_t b = 0; b < context_.events.tournamentList1.size(); ++b) {
        const std::shared_ptr<Tournament> tournament = context_.events.tournamentList1[b];
        if (CareerState::day < tournament->day) continue;
        // With a start day of 15, day 14 is skipped above, day 15 draws, and day 16 goes straight
        // to the matches.
        if (tournament->day == CareerState::day && !tournament->isCalled) {
            tournament->GenerateTournament(context_, false, nullptr, tournament->btype,
                                           tournament->tier);
        }
        // This list is taken once, so pairings that today's results add are not played in this
        // pass.
        const std::vector<MatchSetting> today = tournament->GetMatchesIfThereAreAny();
        for (const MatchSetting& setting : today) {
            // A pairing whose teams are not known yet cannot be played.
            if (!setting.team1 || !setting.team2) continue;
            StartMatch(static_cast<int32_t>(b), *tournament, setting);
            co_await WaitWhile(matchGoing, kPoll);
            if (hooks.showResults) hooks.showResults(*match_, *tournament);
            co_await WaitWhile(resultsShown, kPoll);
            // Only now may the match go: both results steps above still need it.
            DiscardMatch();
        }
        if (hooks.tournamentDone) hooks.tournamentDone(static_cast<int32_t>(b), *tournament);
    }

    Call(hooks.teamUpkeep);
    Call(hooks.flush);
    Call(hooks.announceQualification);
    Call(hooks.pointDecay);
    Call(hooks.teamsDay);
    Call(hooks.careerExperience);
    // The counter has already gone up, so this holds on days 1, 31, 61 and so on.
    if ((CareerState::day - 1) % 30 == 0) Call(hooks.monthlyReview);
    Call(hooks.stageChange);
    Call(hooks.updateStats);
    Call(hooks.calendarEnd);
    Call(hooks.flush);
    // Lowered before dayEnded, whose listener may wait for the flag to be down.
    CareerState::nextDay = false;
    Call(hooks.dayEnded);
}

}  // namespace quillor

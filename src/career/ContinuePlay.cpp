#include "career/ContinuePlay.h"

#include <memory>

#include "career/Manager.h"
#include "competitions/Tournament.h"

namespace quillor {

namespace {

// Registration opens three days before an event's start.
constexpr int32_t kRegistrationDays = 3;

}  // namespace

ContinuePlay::ContinuePlay(Manager& manager) : m_(manager) {}

ContinuePlay::~ContinuePlay() { m_.platform.scheduler.StopAll(this); }

void ContinuePlay::Start() {
    if (running_ || CareerState::nextDay || m_.screens.currentMenu != "menu") return;
    running_ = true;
    stopRequested_ = false;
    daysPlayed_ = 0;
    lastStop_ = Stop::None;
    m_.continueButton.SetRunning(true);
    m_.platform.scheduler.Start(this, Run(this));
}

void ContinuePlay::RequestStop() {
    if (running_) stopRequested_ = true;
}

Routine ContinuePlay::Run(ContinuePlay* self) {
    Manager& m = self->m_;
    Scheduler& scheduler = m.platform.scheduler;
    // Started from a question's answer, the days wait for the question to close (or the
    // player to stop them).
    auto asking = [&m, self] {
        return (m.screens.transition || m.screens.QuestionOpen()) && !self->stopRequested_;
    };
    co_await WaitWhile(asking);
    for (;;) {
        auto unsettled = [&m] { return m.screens.transition; };
        co_await WaitWhile(unsettled);
        if (self->stopRequested_) {
            self->Finish(Stop::Player);
            co_return;
        }
        if (m.CalendarOver()) {
            self->Finish(Stop::CalendarEnd);
            co_return;
        }
        if (!m.pace.CoachPlaysMatches() && self->UserPlaysTomorrow()) {
            self->Finish(Stop::UserMatch);
            co_return;
        }
        const int32_t stageBefore = CareerState::stage;
        const int32_t tournamentBefore = m.myTeam ? m.myTeam->currentTournament : -1;
        self->playerNeeded_ = false;
        self->resultsShown_ = false;
        scheduler.SetTimeScale(kHurry);
        m.NextDay();
        // A veto the player has to make ends continuing at once: the player plays the rest of
        // the day.
        auto dayRunning = [self] {
            self->DuringDay();
            return CareerState::nextDay && !self->playerNeeded_;
        };
        co_await WaitWhile(dayRunning);
        scheduler.SetTimeScale(1);
        ++self->daysPlayed_;
        if (self->playerNeeded_) {
            self->Finish(self->resultsShown_ ? Stop::Results : Stop::UserMatch);
            co_return;
        }
        // One frame between two days: the date card shows the new day.
        co_await NextFrame();
        auto settling = [&m] { return m.screens.transition; };
        co_await WaitWhile(settling);
        const Stop why = self->AfterDay(stageBefore, tournamentBefore);
        if (why != Stop::None) {
            self->Finish(why);
            if (why == Stop::Registration) m.registrationOffer.Offer(self->RegistrationOpeningToday());
            co_return;
        }
    }
}

void ContinuePlay::DuringDay() {
    Scheduler& scheduler = m_.platform.scheduler;
    const Match* match = m_.dayAdvance.CurrentMatch();
    // A veto the coach does not take needs the player: the clock goes back to normal for it
    // and continuing stops.
    if (m_.vetoScreen.match != nullptr && !m_.pace.CoachPlaysMatches()) playerNeeded_ = true;
    const bool watched = match != nullptr && match->matchGoing && !match->skip &&
                         m_.screens.currentMenu == "match";
    if (playerNeeded_ || watched) {
        if (scheduler.TimeScale() == kHurry) scheduler.SetTimeScale(1);
    } else if (scheduler.TimeScale() != kHurry) {
        scheduler.SetTimeScale(kHurry);
    }
    // While the coach plays the user's matches, results are left at once and the day goes on;
    // otherwise results the setting shows wait for the player, who takes the day on.
    if (playerNeeded_ || m_.screens.currentMenu != "results" || m_.screens.transition) return;
    if (m_.pace.CoachPlaysMatches()) {
        m_.SwitchMenu("menu");
    } else {
        playerNeeded_ = true;
        resultsShown_ = true;
        if (scheduler.TimeScale() == kHurry) scheduler.SetTimeScale(1);
    }
}

ContinuePlay::Stop ContinuePlay::AfterDay(int32_t stageBefore, int32_t tournamentBefore) const {
    if (m_.screens.currentMenu == "careerend" || m_.CalendarOver()) return Stop::CalendarEnd;
    if (m_.screens.currentMenu == "teamchoice" || CareerState::stage != stageBefore) {
        return Stop::StageChange;
    }
    const bool asking = m_.screens.QuestionOpen();
    // The sponsor offers of a new month, the qualification message, a save that failed.
    if (asking || m_.screens.currentMenu == "sponsor" || !m_.LastSaveFailure().empty() ||
        (m_.myTeam && m_.myTeam->currentTournament != tournamentBefore)) {
        return Stop::Question;
    }
    if (RegistrationOpenedToday()) return Stop::Registration;
    if (m_.screens.currentMenu != "menu") return Stop::LeftMenu;
    if (stopRequested_) return Stop::Player;
    return Stop::None;
}

void ContinuePlay::Finish(Stop why) {
    m_.platform.scheduler.SetTimeScale(1);
    lastStop_ = why;
    running_ = false;
    stopRequested_ = false;
    m_.continueButton.SetRunning(false);
}

// A match of the user's team tomorrow in a drawn event, or the first day of the event it is
// registered for (drawn that morning).
bool ContinuePlay::UserPlaysTomorrow() const {
    if (!m_.myTeam) return false;
    const int32_t tomorrow = CareerState::day + 1;
    const auto& list = m_.events.tournamentList1;
    for (std::size_t b = 0; b < list.size(); ++b) {
        const Tournament& event = *list[b];
        if (event.day > tomorrow) continue;
        if (event.state == 2) continue;
        if (!event.isCalled) {
            if (event.day == tomorrow && m_.myTeam->currentTournament == static_cast<int32_t>(b)) {
                return true;
            }
            continue;
        }
        const MatchSetting found = event.AreThereAnyMatches(*m_.myTeam, tomorrow);
        if (!found.IsEmpty() && found.team1 && found.team2) return true;
    }
    return false;
}

// Registration opens today for an open event the club may enter: it has not started, the club
// is not registered for it, and the club's own event (if any) is over.
int32_t ContinuePlay::RegistrationOpeningToday() const {
    if (!m_.myTeam) return -1;
    const int32_t current = m_.myTeam->currentTournament;
    if (current != -1) {
        const std::shared_ptr<Tournament> running = m_.events.At(current);
        if (running && running->state != 2) return -1;
    }
    const auto& list = m_.events.tournamentList1;
    for (std::size_t b = 0; b < list.size(); ++b) {
        const Tournament& event = *list[b];
        if (event.day - kRegistrationDays > CareerState::day) continue;
        if (event.day - kRegistrationDays == CareerState::day && event.state == 0 &&
            event.open == 1 && current != static_cast<int32_t>(b)) {
            return static_cast<int32_t>(b);
        }
    }
    return -1;
}

}  // namespace quillor

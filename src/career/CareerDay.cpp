#include "career/CareerDay.h"

#include <string>

#include "career/CareerHistory.h"
#include "career/CareerStory.h"
#include "career/DayAdvance.h"
#include "career/DayHost.h"
#include "club/Academy.h"
#include "club/League.h"
#include "club/Merchandise.h"
#include "club/Sponsor.h"
#include "club/TransferMarket.h"
#include "competitions/Events.h"
#include "competitions/Tournament.h"
#include "core/CareerProgress.h"
#include "core/CareerState.h"
#include "core/Team.h"
#include "core/Teams.h"
#include "match/Match.h"
#include "persistence/MatchSave.h"
#include "ui/text/TranslateObject.h"

namespace quillor {

CareerDay::CareerDay(Parts parts, DayHost& host) : parts_(parts), host_(host) {}

bool CareerDay::Shown(const Match& match, const Tournament& tournament) const {
    const bool usersMatch = match.team1 == parts_.myTeam || match.team2 == parts_.myTeam;
    return CareerState::skipResults == 0 || (CareerState::skipResults == 1 && tournament.isMajor) ||
           usersMatch;
}

void CareerDay::Wire(DayAdvance& advance) {
    advance_ = &advance;
    DayAdvance::Hooks& hook = advance.hooks;

    // --- The matches of the day ---------------------------------------------------------------

    hook.userTeam = [this] { return parts_.myTeam; };
    // After the day counter went up: the main menu's next-match line and date.
    hook.refreshLabels = [this] { host_.RefreshDayLabels(); };
    // Each match of the day is named in a pop-up, unless it is shown whole.
    hook.announceMatch = [this](const Match& match, const Tournament& tournament) {
        if (host_.FinishingDay()) return;
        if (Shown(match, tournament)) {
            host_.HideDayMessage();
            return;
        }
        host_.ShowDayMessage(match.team1->teamName + " vs " + match.team2->teamName + ", BO" +
                             std::to_string(2 * static_cast<int>(match.type) + 1));
    };
    // The user's match goes through the veto screen; a day finished without screens lets the
    // computer veto for the user and skips the match.
    hook.userMatch = [this](Match& match, uint8_t side) {
        match.playerTeam = side;
        if (host_.FinishingDay()) {
            match.VetoCPU();
            match.SimulateMatch(true);
            return;
        }
        host_.StartUserVeto(match);
    };
    hook.showResults = [this](const Match& match, const Tournament& tournament) {
        if (host_.FinishingDay()) return;
        if (Shown(match, tournament)) host_.ShowMatchResults(match);
    };
    hook.resultsShown = [this] { return !host_.FinishingDay() && host_.MatchResultsOpen(); };
    hook.discardMatch = [this](const Match& match) { host_.ForgetMatch(match); };
    hook.tournamentDone = [this](int32_t, const Tournament& tournament) {
        const std::shared_ptr<Team>& myTeam = parts_.myTeam;
        if (CareerState::day != tournament.day + 6 && myTeam &&
            advance_->startTournament == myTeam->currentTournament) {
            host_.HideDayMessage();
        }
    };

    // --- The end of the day -------------------------------------------------------------------

    hook.teamUpkeep = [this] {
        if (parts_.myTeam) parts_.myTeam->DailyUpkeep(parts_.random);
    };
    // No flush here: the day's match records stay in the store's memory until the day's
    // autosave commits them together with the records the day changed and the career keys, in
    // one transaction. A commit of the match records alone would leave them behind a kill
    // before the autosave, and the day played again would store its matches under new numbers.
    hook.flush = nullptr;
    hook.announceQualification = [this] {
        const std::shared_ptr<Team>& myTeam = parts_.myTeam;
        if (!myTeam || myTeam->currentTournament == advance_->startTournament) return;
        const std::shared_ptr<Tournament> entry = parts_.events.At(myTeam->currentTournament);
        host_.ShowDayMessage(Tr("Your team successfully qualified for ",
                                "Ваша команда успешно квалифицировалась на ",
                                "Ihr Team hat sich erfolgreich qualifiziert für ") +
                             (entry ? entry->title : std::string()));
    };
    hook.pointDecay = [this] {
        parts_.teams.PointDecay();
        if (parts_.myTeam) {
            parts_.history.RankingPlace(parts_.teams.GetTeamPlacement(parts_.myTeam->teamName));
        }
    };
    // Every team's day: the merchandise day refreshes the media values first and counts the
    // user's sales for its sponsor contract itself, once.
    hook.teamsDay = [this] {
        Teams& teams = parts_.teams;
        for (int position = 0; position + 1 < teams.RankingSize(); ++position) {
            const std::shared_ptr<Team> team = teams.GetTeamPlacement(position);
            Merchandise::TradeDay(*team, teams, team == parts_.myTeam);
            if (team->academy) team->academy->AddDay();
        }
    };
    hook.careerExperience = [this] {
        const int32_t money = parts_.myTeam ? parts_.myTeam->money : advance_->startMoney;
        stageBefore_ = CareerState::stage;
        CareerProgress::AddDailyExperience(advance_->startMoney, money);
        parts_.history.StageSeen(CareerState::stage);
    };
    // The first day of a month: the sponsors judge their contracts, and the computer teams
    // that want changes deal on the transfer market.
    hook.monthlyReview = [this] {
        const std::shared_ptr<Team>& myTeam = parts_.myTeam;
        if (!myTeam) return;
        TransferMarket market(parts_.teams, parts_.league, parts_.nicknames, parts_.random);
        Sponsor::MonthlyReview(parts_.teams, *myTeam, parts_.random, [&](Team& team) {
            if (team.wantsChanges < 31) return;
            market.Disappointment(team, myTeam.get(), parts_.matchSave);
            team.wantsChanges = 0;
        });
        host_.OpenScreen("sponsor");
    };
    hook.stageChange = [this] {
        if (CareerState::stage != stageBefore_) host_.OpenScreen("teamchoice");
    };
    hook.updateStats = [this] { parts_.teams.playersInfo.UpdateStats(parts_.matchSave); };
    // The day that played the calendar's last match ends on the career's summary. Before it,
    // the day has done all it does: the story takes its sample of the day.
    hook.calendarEnd = [this] {
        const bool over = parts_.events.CalendarOver(CareerState::day);
        if (parts_.story != nullptr && parts_.myTeam) {
            parts_.story->DayEnded(*parts_.myTeam, parts_.teams, parts_.history, over);
        }
        if (over) host_.OpenScreen("careerend");
    };
    hook.dayEnded = [this] { host_.DayEnded(); };
}

}  // namespace quillor

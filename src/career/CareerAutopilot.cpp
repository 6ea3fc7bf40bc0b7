#include "career/CareerAutopilot.h"

#include <limits>

#include "career/DateText.h"
#include "competitions/EventRegistration.h"

namespace quillor {

namespace {

// Frames a step may take before the autopilot calls the game stuck: generous, since a day
// with many matches polls every 0.125 s between them.
constexpr int kStartUpFrames = 4000;
constexpr int kDayFrames = 400000;

}  // namespace

CareerAutopilot::CareerAutopilot(Manager& manager, HeadlessDriver& driver)
    : m_(manager), driver_(driver) {}

bool CareerAutopilot::Begin(const std::optional<std::string>& teamName) {
    wantedTeam_ = teamName;
    m_.Start();
    const bool welcomed = driver_.RunUntil(
        [&] { return m_.wem.generation != 0 && !m_.screens.transition; }, kStartUpFrames);
    if (!welcomed) {
        problem_ = "the welcome did not open";
        return false;
    }
    m_.welcome.WelcomeContinue();
    const bool left = driver_.RunUntil(
        [&] {
            return (m_.screens.currentMenu == "teamchoice" || m_.screens.currentMenu == "menu") &&
                   !m_.screens.transition;
        },
        kStartUpFrames);
    if (!left) {
        problem_ = "the welcome did not lead anywhere";
        return false;
    }
    if (m_.screens.currentMenu == "teamchoice") ChooseBestOffer();
    return Settle(kStartUpFrames);
}

bool CareerAutopilot::PlayDay() {
    if (m_.CalendarOver()) {
        problem_ = "the calendar is over on day " + std::to_string(Manager::day);
        return false;
    }
    if (!Settle(kStartUpFrames)) return false;
    Register();
    Train();
    const int32_t dayBefore = Manager::day;
    m_.NextDay();
    const bool done = driver_.RunUntil(
        [&] {
            Answer();
            return !Manager::nextDay;
        },
        kDayFrames);
    if (!done || Manager::day != dayBefore + 1) {
        problem_ = "day " + std::to_string(dayBefore + 1) + " did not end (screen \"" +
                   m_.screens.currentMenu + "\")";
        return false;
    }
    // What the end of the day opened: the sponsor offers, the team choice.
    return Settle(kStartUpFrames);
}

// Waits until no animation runs and nothing waits for an answer.
bool CareerAutopilot::Settle(int frameBudget) {
    const bool settled = driver_.RunUntil(
        [&] {
            Answer();
            const bool busy = m_.screens.transition || m_.screens.currentMenu == "teamchoice" ||
                              m_.screens.currentMenu == "sponsor" ||
                              driver_.Shown("tutorialUI") || m_.vetoScreen.match != nullptr;
            return !busy;
        },
        frameBudget);
    if (!settled) problem_ = "the screens did not settle on \"" + m_.screens.currentMenu + "\"";
    return settled;
}

void CareerAutopilot::Answer(bool ownVeto) {
    if (m_.screens.transition) return;
    // The tutorial of a new career: step through it.
    if (driver_.Shown("tutorialUI")) {
        m_.welcome.TutorialNext();
        return;
    }
    // The user's own match: veto on the map board, then skip the match.
    if (m_.vetoScreen.match == nullptr) vetoCounted_ = false;
    if (m_.vetoScreen.match != nullptr) {
        if (!ownVeto) return;
        if (!vetoCounted_) {
            vetoCounted_ = true;
            ++matchesPlayed_;
        }
        if (m_.vetoScreen.banCounter < 6) {
            for (int map = 0; map < kMapCount; ++map) {
                if (!m_.vetoScreen.Taken(map)) {
                    m_.ChooseMap(map);
                    break;
                }
            }
        }
        if (m_.vetoScreen.banCounter >= 6 && m_.screens.currentMenu == "pickban") {
            m_.AgreePopUpAsk(true);
        }
        if (m_.screens.currentMenu == "match") {
            m_.vetoScreen.match = nullptr;
            vetoCounted_ = false;
        }
        return;
    }
    if (m_.screens.currentMenu == "results") {
        m_.SwitchMenu("menu");
        return;
    }
    if (m_.screens.currentMenu == "sponsor") {
        ChooseSponsor();
        return;
    }
    if (m_.screens.currentMenu == "teamchoice") {
        ChooseBestOffer();
        return;
    }
}

// Registration for the first event on the board that takes the team, as a player tapping
// the cards in turn would; a refusal changes nothing.
void CareerAutopilot::Register() {
    if (!m_.myTeam) return;
    const int32_t base = EventBoardBase(m_.events, Manager::day);
    const DateTextFunction dateText = [](int32_t offset) { return DateText::GetDateText(offset); };
    for (int32_t card = 0; card < 6; ++card) {
        const int32_t target = base + card;
        if (target >= static_cast<int32_t>(m_.events.tournamentList1.size())) return;
        const RegistrationResult result =
            EventRegistration(m_.competitions, m_.myTeam, target, dateText);
        if (result.status == RegistrationStatus::Registered) return;
    }
}

// Training with the energy there is: map practice while map points last, then form,
// chemistry and psychology in turn.
void CareerAutopilot::Train() {
    if (!m_.myTeam) return;
    Team& team = *m_.myTeam;
    const char* kinds[] = {"form", "chemistry", "psychology"};
    int next = 0;
    uint8_t map = 0;
    while (team.GetEnergy() >= 5) {
        if (team.GetMapPoints() > 0 && map < kMapCount) {
            m_.training.mapCounterTraining = map;
            const uint8_t before = team.GetEnergy();
            m_.training.MakeTraining("map");
            if (team.GetEnergy() == before) ++map;  // that map is at its top level
            continue;
        }
        const uint8_t before = team.GetEnergy();
        m_.training.MakeTraining(kinds[next % 3]);
        ++next;
        if (team.GetEnergy() == before) break;
    }
}

// The ordinary offer (no matches to throw) with the most money.
void CareerAutopilot::ChooseSponsor() {
    int best = -1;
    int32_t bestMoney = std::numeric_limits<int32_t>::min();
    for (int i = 0; i < static_cast<int>(m_.sponsor.ts.size()); ++i) {
        const TaskSponsor& offer = m_.sponsor.ts[static_cast<std::size_t>(i)];
        if (offer.throwMatches != 0) continue;
        if (offer.money > bestMoney) {
            best = i;
            bestMoney = offer.money;
        }
    }
    if (best < 0) best = 0;
    m_.sponsor.SponsorChoose(best);
    m_.sponsor.SponsorChooseAlready(true);
    m_.HidePopUpAsk();
    m_.SwitchMenu("menu");
}

// The wanted team when it is on offer or exists, else the best-ranked offer.
void CareerAutopilot::ChooseBestOffer() {
    if (wantedTeam_) {
        if (std::shared_ptr<Team> wanted = m_.definedTeams.GetTeam(*wantedTeam_)) {
            for (int i = 0; i < 3; ++i) {
                if (m_.welcome.meats[static_cast<std::size_t>(i)] == wanted) {
                    m_.welcome.TeamOffer(i);
                    wantedTeam_.reset();
                    return;
                }
            }
            // Not among the offers: the player asked for this club, so it is the one.
            m_.welcome.meats[0] = wanted;
            m_.welcome.TeamOffer(0);
            wantedTeam_.reset();
            return;
        }
        wantedTeam_.reset();
    }
    int best = 0;
    for (int i = 1; i < 3; ++i) {
        if (m_.welcome.offerPositions[static_cast<std::size_t>(i)] <
            m_.welcome.offerPositions[static_cast<std::size_t>(best)]) {
            best = i;
        }
    }
    m_.welcome.TeamOffer(best);
}

}  // namespace quillor

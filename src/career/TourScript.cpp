#include "career/TourScript.h"

#include "competitions/Tournament.h"
#include "core/EnumNames.h"
#include "platform/Log.h"
#include "platform/MemorySettingsStore.h"
#include "platform/SeededRandom.h"
#include "ui/framework/ClassWideState.h"

namespace quillor {

namespace {

// The tour's career always starts from the same seed, so its pictures change only when the
// game does.
constexpr uint64_t kTourSeed = 7;
// Frame budgets: a screen settles within seconds; the first match of the career can be weeks
// of days away; a watched round takes a while.
constexpr int kSettleFrames = 3000;
constexpr int kDayFrames = 200000;
constexpr int kMaxDays = 400;

const char* LanguageCode(Language language) {
    switch (language) {
        case Language::Russian: return "ru";
        case Language::German: return "de";
        default: return "en";
    }
}

}  // namespace

TourScript::TourScript(const WorldData& world, const UiData& ui, const std::filesystem::path& folder,
                       Language language)
    : language_(language) {
    ResetClassWideState();
    platform_.dataFolder = folder;
    platform_.settings = std::make_unique<MemorySettingsStore>();
    platform_.random = std::make_unique<SeededRandom>(kTourSeed);
    platform_.log = std::make_unique<MemoryLog>();
    platform_.device.systemLanguage = std::string(EnumName(language));
    manager_ = std::make_unique<Manager>(platform_, ui, world);
    driver_ = std::make_unique<HeadlessDriver>(platform_.layout, platform_.scheduler, manager_->actions);
    autopilot_ = std::make_unique<CareerAutopilot>(*manager_, *driver_);
}

TourScript::~TourScript() {
    manager_->screens.StopRoutines();
    manager_->vetoScreen.StopRoutines();
    autopilot_.reset();
    driver_.reset();
    manager_.reset();
}

const std::vector<std::string>& TourScript::StateNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const Step& step : Steps()) list.emplace_back(step.name);
        return list;
    }();
    return names;
}

bool TourScript::Run(const std::function<void(const std::string& state)>& photograph) {
    manager_->Start();
    for (const Step& step : Steps()) {
        if (!step.reach(*this)) {
            // A step that names its own problem keeps it.
            if (problem_.empty()) Fail("the state \"" + std::string(step.name) + "\" was not reached");
            return false;
        }
        photograph(step.name);
    }
    return true;
}

// The steps in order. What a step does after the previous state was photographed (closing its
// pop-up, turning the page back) is the start of the next step.
const std::vector<TourScript::Step>& TourScript::Steps() {
    static const std::vector<Step> steps = {
        {"welcome",
         [](TourScript& t) {
             Manager& m = *t.manager_;
             return t.Until([&] { return m.wem.generation != 0; }, kSettleFrames) &&
                    t.Until([&] { return t.driver_->ColorOf("welcomeText").a >= 1; }, kSettleFrames);
         }},
        {"teamchoice",
         [](TourScript& t) {
             return t.driver_->Tap("welcomeImage") &&
                    t.Until([&] { return t.driver_->Shown("teamChoiceUI"); }, 5000) && t.Settle();
         }},
        {"message",
         [](TourScript& t) {
             return t.driver_->Tap("tcOffer0") &&
                    t.Until([&] { return t.Open("popupWindow"); }, kSettleFrames) && t.Settle();
         }},
        {"tutorial",
         [](TourScript& t) {
             return t.driver_->Tap("popupClose") &&
                    t.Until([&] { return t.driver_->Shown("tutorialUI"); }, kSettleFrames) &&
                    t.Settle();
         }},
        {"menu",
         [](TourScript& t) {
             for (int step = 0; step < 12 && t.driver_->Shown("tutorialUI"); ++step) {
                 if (!t.Settle() || !t.driver_->Tap("tutorialNext")) {
                     return t.Fail("the tutorial did not go on");
                 }
             }
             return t.Settle() && !t.driver_->Shown("tutorialUI");
         }},
        {"menu-page2",
         [](TourScript& t) { return t.Dispatch("MainMenuSwitchPage") && t.Settle(); }},
        {"team",
         [](TourScript& t) {
             t.Dispatch("MainMenuSwitchPage");
             t.Settle();
             return t.Screen("team");
         }},
        {"transfers", [](TourScript& t) { return t.Screen("transfers"); }},
        {"transferssettings", [](TourScript& t) { return t.Screen("transferssettings"); }},
        {"transferslist",
         [](TourScript& t) { return t.driver_->Tap("transfersShow") && t.Settle(); }},
        {"transfers-question",
         [](TourScript& t) {
             return t.driver_->Tap("transferRow0Buy") &&
                    t.Until([&] { return t.Open("popupWindowAsk") || t.Open("popupWindow"); },
                            kSettleFrames) &&
                    t.Settle();
         }},
        {"training",
         [](TourScript& t) {
             t.CloseAll();
             return t.Screen("training");
         }},
        {"academy", [](TourScript& t) { return t.Screen("academy"); }},
        {"academy-form",
         [](TourScript& t) {
             return t.Dispatch("CreateOrRecruitPlayer:0") &&
                    t.Until([&] { return t.Open("popupWindowAc"); }, kSettleFrames) && t.Settle();
         }},
        {"merch",
         [](TourScript& t) {
             t.CloseAll();
             return t.Screen("merch");
         }},
        {"league", [](TourScript& t) { return t.Screen("league"); }},
        {"sponsor", [](TourScript& t) { return t.Screen("sponsor"); }},
        {"sponsoroffer", [](TourScript& t) { return t.Screen("sponsoroffer"); }},
        {"event", [](TourScript& t) { return t.Screen("event"); }},
        // The registration a stop of "Continue" offers, for the first event taking entries.
        {"registration-offer",
         [](TourScript& t) {
             Manager& m = *t.manager_;
             if (!t.Screen("menu")) return false;
             const auto& list = m.events.tournamentList1;
             for (std::size_t b = 0; b < list.size(); ++b) {
                 const Tournament& event = *list[b];
                 if (event.open != 1 || event.state != 0 || event.day - 3 > Manager::day ||
                     event.day < Manager::day) {
                     continue;
                 }
                 m.registrationOffer.Offer(static_cast<int32_t>(b));
                 return t.Until([&] { return t.Open("popupWindowAsk"); }, kSettleFrames) && t.Settle();
             }
             return t.Fail("no event takes registrations");
         }},
        {"event-registered",
         [](TourScript& t) {
             t.CloseAll();
             return t.Register() && t.Settle();
         }},
        {"eventpreview",
         [](TourScript& t) {
             t.CloseAll();
             return t.Screen("eventpreview");
         }},
        {"stats", [](TourScript& t) { return t.Screen("stats"); }},
        {"statteams", [](TourScript& t) { return t.Screen("statteams"); }},
        {"statteams-players", [](TourScript& t) { return t.Dispatch("SwitchStats") && t.Settle(); }},
        {"settings", [](TourScript& t) { return t.Screen("settings"); }},
        {"description",
         [](TourScript& t) {
             t.Dispatch("PopUpDesc:descriptionPanel");
             return t.Until([&] { return t.driver_->ScaleOf("descriptionPanel").x >= 1; },
                            kSettleFrames) &&
                    t.Settle();
         }},
        {"menu",
         [](TourScript& t) {
             t.CloseAll();
             return t.Screen("menu");
         }},
        {"quit-question",
         [](TourScript& t) {
             return t.Dispatch("Back") &&
                    t.Until([&] { return t.Open("popupWindowAsk"); }, kSettleFrames) && t.Settle();
         }},
        // "Continue" running, photographed as the first day starts; with the coach playing the
        // user's matches nothing stops it but the player, who stops it after that day.
        {"continue",
         [](TourScript& t) {
             Manager& m = *t.manager_;
             t.CloseAll();
             m.pace.TurnMatches(+1);
             m.pace.TurnVeto(+1);
             return t.Settle() && t.driver_->Tap("continueButton") &&
                    t.Until(
                        [&] {
                            return m.continuePlay.Running() && m.screens.currentMenu == "menu" &&
                                   t.AtRest() && !Manager::nextDay;
                        },
                        kDayFrames);
         }},
        // The user's first match: days until the veto opens, the card, the board, the veto,
        // the question, the match watched for a while, then hurried to its results.
        {"veto",
         [](TourScript& t) {
             Manager& m = *t.manager_;
             t.Dispatch("Continue");
             const bool stopped = t.Until([&] { return !m.continuePlay.Running(); }, kDayFrames);
             m.pace.TurnMatches(-1);
             m.pace.TurnVeto(-1);
             if (!stopped) return t.Fail("continuing did not stop");
             t.CloseAll();
             return t.AdvanceToVeto() && t.Settle();
         }},
        {"veto-info",
         [](TourScript& t) {
             t.Dispatch("PBMoreInfo");
             return t.Until([&] { return t.driver_->ScaleOf("pbDescription").x >= 1; },
                            kSettleFrames) &&
                    t.Settle();
         }},
        {"veto-board",
         [](TourScript& t) {
             t.Dispatch("PBCoverInfo");
             t.Until([&] { return t.driver_->ScaleOf("pbDescription").x <= 0; }, kSettleFrames);
             return t.Dispatch("PBPlayersToMaps") && t.Settle();
         }},
        // Two of the user's actions and the computer's answers: the tiles name who took them.
        {"veto-taken",
         [](TourScript& t) {
             Manager& m = *t.manager_;
             for (int action = 0; action < 2; ++action) {
                 for (int map = 0; map < kMapCount; ++map) {
                     if (m.vetoScreen.Taken(map)) continue;
                     m.ChooseMap(map);
                     break;
                 }
             }
             return m.vetoScreen.banCounter == 4 && t.Settle();
         }},
        {"watch-question",
         [](TourScript& t) {
             Manager& m = *t.manager_;
             for (int i = 0; i < 100 && m.vetoScreen.banCounter < 6; ++i) {
                 t.Settle();
                 for (int map = 0; map < kMapCount; ++map) {
                     if (m.vetoScreen.Taken(map)) continue;
                     m.ChooseMap(map);
                     break;
                 }
             }
             return t.Until([&] { return t.Open("popupWindowAsk"); }, kSettleFrames) && t.Settle();
         }},
        // No: watch the match.
        {"match",
         [](TourScript& t) {
             Manager& m = *t.manager_;
             if (!t.driver_->Tap("popupAskNo")) return false;
             return t.Until(
                 [&] {
                     int lines = 0;
                     for (const LayoutHandle line : m.platform.layout.FindAll(m.layout["matchUI"], "kills")) {
                         if (m.platform.layout.ActiveInHierarchy(line)) ++lines;
                     }
                     return m.screens.currentMenu == "match" && lines >= 6;
                 },
                 kDayFrames);
         }},
        {"results",
         [](TourScript& t) {
             Manager& m = *t.manager_;
             m.platform.scheduler.SetTimeScale(5000);
             const bool reached = t.Until([&] { return m.screens.currentMenu == "results"; }, kDayFrames);
             m.platform.scheduler.SetTimeScale(1);
             return reached && t.Settle();
         }},
        // A losing run the club cannot win its way out of: the first match and two more lost
        // on the maps the team has hardly practised, and the main menu says so.
        {"menu-warning",
         [](TourScript& t) {
             Manager& m = *t.manager_;
             for (std::size_t lost = 0; lost < LosingRun::kDefeats; ++lost) {
                 m.losingRun.MatchPlayed(m.myTeam->teamName, false, {0});
             }
             return t.Screen("menu") && t.driver_->Shown("mainWarning");
         }},
        // The career's story in charts, after the autopilot has played the rest of a year.
        {"stathistory",
         [](TourScript& t) {
             t.CloseAll();
             if (t.manager_->screens.currentMenu == "results") t.manager_->SwitchMenu("menu");
             if (!t.Until([&] { return !Manager::nextDay; }, kDayFrames)) return t.Fail("the day did not end");
             while (CareerState::day <= Events::kDaysPerYear) {
                 if (!t.autopilot_->PlayDay()) return t.Fail(t.autopilot_->Problem());
             }
             t.CloseAll();
             return t.Screen("stathistory");
         }},
        // The summary a career ends with, shown here on the career so far, and its charts.
        {"careerend", [](TourScript& t) { return t.Screen("careerend"); }},
        {"careerend-charts", [](TourScript& t) { return t.Dispatch("CareerEndPage:1") && t.Settle(); }},
        // The largest amount the club's money holds (2 147 483 647 $), on the screens that show
        // it: the money strip of the menu frame, merchandise, transfers and the career's end.
        {"menu-money-top",
         [](TourScript& t) {
             t.manager_->myTeam->money = INT32_MAX;
             return t.Screen("menu");
         }},
        {"merch-money-top", [](TourScript& t) { return t.Screen("merch"); }},
        {"transferslist-money-top",
         [](TourScript& t) {
             return t.Screen("transferssettings") && t.driver_->Tap("transfersShow") && t.Settle();
         }},
        {"careerend-money-top", [](TourScript& t) { return t.Screen("careerend"); }},
        // The list of careers as a folder of two careers and a free slot shows it: the tour's
        // career in slot 1 and a career of the ranking's fifth club, years on, in slot 2.
        {"careers",
         [](TourScript& t) {
             Manager& m = *t.manager_;
             using Entry = CareerListScreen::Entry;
             std::vector<Entry> entries(CareerListScreen::kSlots);
             for (std::size_t i = 0; i < entries.size(); ++i) entries[i].slot = static_cast<int>(i) + 1;
             const auto career = [&](Entry& entry, const Team& club, int32_t onDay, int32_t titles) {
                 entry.state = Entry::State::Career;
                 entry.club = club.teamName;
                 entry.day = onDay;
                 entry.money = club.money;
                 entry.titles = titles;
                 for (int32_t p = 0; p + 1 < static_cast<int32_t>(m.definedTeams.teams.size()); ++p) {
                     if (m.definedTeams.GetTeamPlacement(p).get() == &club) entry.place = p + 1;
                 }
             };
             career(entries[0], *m.myTeam, Manager::day, 0);
             career(entries[1], *m.definedTeams.GetTeamPlacement(4), Manager::day + 1234, 7);
             m.careerList.entries = [entries] { return entries; };
             return t.Screen("careers");
         }},
        {"careers-delete",
         [](TourScript& t) {
             return t.Dispatch("CareerDelete:1") &&
                    t.Until([&] { return t.Open("popupWindowAsk"); }, kSettleFrames) && t.Settle();
         }},
        // The welcome of a folder of one career with a slot free: its button to the list. The
        // welcome is shown again as it was before its tap.
        {"welcome-careers",
         [](TourScript& t) {
             Manager& m = *t.manager_;
             t.CloseAll();
             LayoutTree& tree = m.platform.layout;
             tree.SetActive(m.layout["careersUI"], false);
             tree.SetActive(m.layout["welcomeUI"], true);
             for (const char* name : {"welcomeName", "welcomeTagline"}) tree.Get(m.layout[name])->color.a = 1;
             for (const char* name : {"welcomeImage", "welcomeMark", "welcomeText"}) tree.Get(m.layout[name])->color = {1, 1, 1, 1};
             m.careerList.offerList = [] { return true; };
             m.careerList.RefreshWelcome();
             return t.Settle() && t.driver_->Shown("welcomeCareers");
         }},
    };
    return steps;
}

bool TourScript::AtRest() const {
    if (manager_->screens.transition) return false;
    for (const char* popup : {"popupWindow", "popupWindowAsk", "popupWindowAc", "descriptionPanel",
                              "pbDescription"}) {
        const float s = driver_->ScaleOf(popup).x;
        if (s != 0 && s != 1) return false;
    }
    return true;
}

bool TourScript::Settle() {
    if (!driver_->RunUntil([this] { return AtRest(); }, kSettleFrames)) return false;
    driver_->RunFrames(8);
    return driver_->RunUntil([this] { return AtRest(); }, kSettleFrames);
}

bool TourScript::Until(const std::function<bool()>& done, int budget) {
    return driver_->RunUntil(done, budget);
}

bool TourScript::Open(const char* popup) const { return driver_->ScaleOf(popup).x == 1; }

bool TourScript::Screen(const std::string& screen) {
    manager_->SwitchMenu(screen);
    return Settle() && manager_->screens.currentMenu == screen;
}

bool TourScript::Dispatch(const std::string& action) { return manager_->actions.Dispatch(action); }

void TourScript::CloseAll() {
    manager_->HidePopUp();
    manager_->HidePopUpAsk();
    manager_->HidePopUpAc();
    if (driver_->ScaleOf("descriptionPanel").x > 0) manager_->screens.PopDownDesc();
    Settle();
    Until([&] { return driver_->ScaleOf("descriptionPanel").x <= 0; }, kSettleFrames);
}

// The first card of the event board that takes the team, tapped as a player would.
bool TourScript::Register() {
    Manager& m = *manager_;
    if (m.screens.currentMenu != "event") {
        m.SwitchMenu("event");
        Settle();
    }
    for (int card = 0; card < 6 && m.myTeam->currentTournament < 0; ++card) {
        CloseAll();
        Dispatch("EventRegistration:" + std::to_string(card));
        Settle();
    }
    return Until([&] { return Open("popupWindow"); }, kSettleFrames);
}

// Next days until the user's veto is on the screen, each day's questions answered as the
// autopilot answers them and its messages closed, so that the veto shows by itself.
bool TourScript::AdvanceToVeto() {
    Manager& m = *manager_;
    for (int day = 0; day < kMaxDays; ++day) {
        if (!Settle()) return Fail("the screens did not settle before a day");
        m.NextDay();
        const bool veto = Until(
            [&] {
                if (m.vetoScreen.match != nullptr && m.screens.currentMenu == "pickban") return true;
                if (!AtRest()) return false;
                autopilot_->Answer(false);
                if (Open("popupWindow")) m.HidePopUp();
                return !Manager::nextDay;
            },
            kDayFrames);
        if (!veto) return Fail("day " + std::to_string(Manager::day) + " did not end");
        if (m.vetoScreen.match != nullptr && m.screens.currentMenu == "pickban") return true;
        if (m.myTeam->currentTournament < 0) Register();
    }
    return Fail("no match of the team in " + std::to_string(kMaxDays) + " days");
}

bool TourScript::Fail(const std::string& problem) {
    problem_ = std::string(LanguageCode(language_)) + ": " + problem + " (screen \"" +
               manager_->screens.currentMenu + "\", day " + std::to_string(Manager::day) + ")";
    return false;
}

}  // namespace quillor

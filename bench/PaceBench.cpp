/*
 * Plays the same stretch of a career once per Way, from the same seed and in a new data folder,
 * and compares taps and time with the run by hand. PlayYear sets up the platform, the manager and
 * a headless driver, then has Player repeat three steps: BetweenDays clears the screens, a tap
 * starts the day or a run of days, and FinishDay plays what is left. The waits have frame limits,
 * so a stuck screen can end the run with a problem text. RunPaceBench scales the figures to a year
 * and prints them.
 */
#include "PaceBench.h"

#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "career/CareerAutopilot.h"
#include "career/Manager.h"
#include "competitions/EventRegistration.h"
#include "core/WorldData.h"
#include "platform/PlatformSetup.h"
#include "ui/framework/HeadlessDriver.h"
#include "ui/framework/UiData.h"

namespace quillor::bench {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Frame limits for the driver's waits: the larger for playing out a day, the smaller for a
// transition or a popup.
constexpr int kDayFrames = 400000;
constexpr int kSettleFrames = 20000;

enum class Way { ByHand, Continue, CoachAndSkip };

// The name serves as JSON key, as console label and as part of the data folder's name, so it has
// to differ between the ways.
const char* NameOf(Way way) {
    switch (way) {
        case Way::ByHand: return "byHand";
        case Way::Continue: return "continue";
        case Way::CoachAndSkip: return "continueCoachSkip";
    }
    return "";
}

// The figures of one way. A non-empty `problem` means the run failed, and RunPaceBench then
// reports that text instead of the numbers.
struct Figures {
    int64_t taps = 0;
    double seconds = 0;
    int32_t days = 0;
    int32_t userMatches = 0;
    int64_t frames = 0;
    // How often continuing stopped, by reason (ContinuePlay::Stop).
    std::array<int32_t, 10> stops{};
    std::string problem;
};

// One player at the screens: every action goes through the layout's router and is counted.
class Player {
public:
    Player(Manager& m, HeadlessDriver& driver) : m_(m), driver_(driver) {
        // Counts the actions the layout raises, then passes them on to the manager. The handler
        // captures `this`, so the player has to be alive whenever the layout raises one.
        m_.platform.layout.SetActionHandler([this](const std::string& action, LayoutHandle) {
            ++taps;
            m_.actions.Dispatch(action);
        });
    }

    void Act(const std::string& action) {
        // Dispatches to the manager directly instead of through the layout's handler, so the tap
        // is counted here.
        ++taps;
        m_.actions.Dispatch(action);
    }

    bool Settle() {
        return driver_.RunUntil([&] { return !m_.screens.transition; }, kSettleFrames);
    }
    // A popup counts as open once its horizontal scale has reached 1. One still growing or
    // shrinking is neither open here nor closed for the last wait of BetweenDays, which asks for
    // exactly 0.
    bool Open(const char* popup) const { return driver_.ScaleOf(popup).x >= 1; }

    // What the player decides between days, the same in every way.
    bool BetweenDays() {
        // Actions depend on the current menu, so a running transition has to end before the menu
        // is read. False from here or from a later wait means the frame limit ran out.
        if (!Settle()) return false;
        if (m_.screens.currentMenu == "sponsor") {
            // Takes the first offer, then waits for the question popup to be fully open before
            // agreeing to it.
            Act("SponsorChoose:0");
            if (!driver_.RunUntil([&] { return Open("popupWindowAsk"); }, kSettleFrames)) return false;
            Act("AgreePopUpAsk:1");
            if (!Settle()) return false;
            if (m_.screens.currentMenu != "menu") Act("SwitchMenu:menu");
        } else if (m_.screens.currentMenu == "teamchoice") {
            Act("TeamOffer:0");
        } else if (m_.screens.currentMenu == "results") {
            Act("SwitchMenu:menu");
        }
        // The branches above may have started a change of menu, so the screens settle again before
        // the popups are looked at.
        if (!Settle()) return false;
        if (Open("popupWindow")) Act("HidePopUp");
        // A stop of "Continue" offers the registration that opened; by hand it is the board's.
        if (m_.registrationOffer.Offered() != -1) {
            if (!driver_.RunUntil([&] { return Open("popupWindowAsk"); }, kSettleFrames)) return false;
            Act("AgreePopUpAsk:1");
        } else if (m_.continuePlay.RegistrationOpenedToday()) {
            Register();
        }
        // The next tap may start a day, so both popups must have shrunk to nothing first.
        return driver_.RunUntil(
            [&] {
                return !m_.screens.transition && driver_.ScaleOf("popupWindow").x == 0 &&
                       driver_.ScaleOf("popupWindowAsk").x == 0;
            },
            kSettleFrames);
    }

    // The event board, the card of the event whose registration opened, the message, back.
    void Register() {
        const int32_t base = EventBoardBase(m_.events, Manager::day);
        const auto& list = m_.events.tournamentList1;
        // Looks at six entries at most, starting at the board's base, and stops at the end of the
        // list.
        for (std::size_t b = static_cast<std::size_t>(base); b < list.size() && b < static_cast<std::size_t>(base) + 6; ++b) {
            // Matches an event three days ahead that is open: on day 7 that is an event of day 10.
            // The first match is registered and the search ends.
            if (list[b]->day - 3 != Manager::day || list[b]->open != 1) continue;
            Act("SwitchMenu:event");
            Settle();
            // The action takes the place on the board, not the index in the list: with base 12,
            // entry 14 becomes "EventRegistration:2".
            Act("EventRegistration:" + std::to_string(static_cast<int32_t>(b) - base));
            driver_.RunUntil([&] { return Open("popupWindow"); }, kSettleFrames);
            Act("HidePopUp");
            Act("SwitchMenu:menu");
            Settle();
            return;
        }
    }

    // The rest of a day by hand: the veto on the board (the first open maps), skip, and the
    // results left for the main menu.
    bool FinishDay() {
        // The condition does the playing as well: each call looks at the screen and sends the tap
        // that fits, and the day is over when no transition or veto is in the way and `nextDay` is
        // false.
        return driver_.RunUntil(
            [&] {
                if (m_.screens.transition) return false;
                if (m_.vetoScreen.match != nullptr && m_.screens.currentMenu == "pickban") {
                    // `banCounter` can still be 0 on the call after the veto has been started, so
                    // `vetoing_` keeps the start from being sent twice.
                    if (m_.vetoScreen.banCounter == 0 && !vetoing_) {
                        vetoing_ = true;
                        ++userMatches;
                        Act("PBPlayersToMaps");
                        return false;
                    }
                    if (m_.vetoScreen.banCounter < 6) {
                        // Searches for the lowest map not taken yet: with maps 0 and 1 taken, the
                        // tap is "ChooseMap:2".
                        int map = 0;
                        while (m_.vetoScreen.Taken(map)) ++map;
                        Act("ChooseMap:" + std::to_string(map));
                        return false;
                    }
                    if (Open("popupWindowAsk")) Act("AgreePopUpAsk:1");
                    return false;
                }
                // The veto board is gone, so the next match may start its own veto.
                vetoing_ = false;
                if (m_.screens.currentMenu == "results") Act("SwitchMenu:menu");
                return !Manager::nextDay;
            },
            kDayFrames);
    }

    int64_t taps = 0;
    int32_t userMatches = 0;

private:
    Manager& m_;
    HeadlessDriver& driver_;
    bool vetoing_ = false;
};

Figures PlayYear(Way way, const PaceOptions& options, const UiData& ui, const WorldData& world) {
    Figures figures;
    const fs::path folder = fs::temp_directory_path() /
                            ("quillor-pace-bench-" + std::to_string(::getpid()) + "-" + NameOf(way));
    // Clears whatever an earlier run left under the same name, so the career starts from an empty
    // folder.
    fs::remove_all(folder);
    // Manager has static members, such as `day`, that outlive a single Manager. The reset
    // therefore comes before each way sets up its own.
    CareerState::ResetCareerState();
    auto opened = OpenPlatform({.dataDir = folder.string(), .seed = options.seed});
    if (!opened.Ok()) {
        figures.problem = opened.error;
        return figures;
    }
    std::unique_ptr<Platform> platform = std::move(*opened.value);
    {
        // The manager and what is built on it live in this inner block, so that they are gone
        // before the platform is reset and the folder removed.
        Manager m(*platform, ui, world);
        HeadlessDriver driver(platform->layout, platform->scheduler, m.actions);
        CareerAutopilot autopilot(m, driver);
        if (!autopilot.Begin(std::nullopt)) {
            figures.problem = autopilot.Problem();
            m.screens.StopRoutines();
            return figures;
        }
        Player player(m, driver);
        // The clock starts after the autopilot's opening, which is left out, but before the
        // settings below, so their four taps and their time count against this way.
        const auto start = Clock::now();
        if (way == Way::CoachAndSkip) {
            player.Act("SwitchMenu:settings");
            player.Settle();
            player.Act("MatchesSettingRight");
            player.Act("VetoSettingRight");
            player.Act("SwitchMenu:menu");
        }
        const int32_t last = Manager::day + options.days;
        while (Manager::day < last && !m.CalendarOver()) {
            if (!player.BetweenDays()) {
                figures.problem = "the screens did not settle on day " + std::to_string(Manager::day);
                break;
            }
            if (way == Way::ByHand) {
                player.Act("NextDay");
            } else {
                player.Act("Continue");
                // One tap on "Continue" can cover many days, so the limit is 366 days' worth of
                // frames: 146,400,000, which still fits an int.
                driver.RunUntil([&] { return !m.continuePlay.Running(); }, 366 * kDayFrames);
                ++figures.stops[static_cast<std::size_t>(m.continuePlay.LastStop())];
                // Continuing can stop at a match of the user before the day has begun. The extra
                // tap starts that day, and FinishDay plays it.
                if (m.continuePlay.LastStop() == ContinuePlay::Stop::UserMatch && !Manager::nextDay) {
                    player.Act("NextDay");
                }
                // Continuing overshoots no year: stopping is up to the player, who stops on the
                // last day.
            }
            if (!player.FinishDay()) {
                figures.problem = "day " + std::to_string(Manager::day) + " did not end";
                break;
            }
        }
        figures.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        // `last - options.days` is the starting day, so this is the span really played. Starting
        // on day 1 for 360 days, `last` is 361; a stop on day 364 gives 363.
        figures.days = Manager::day - (last - options.days);
        figures.taps = player.taps;
        figures.frames = driver.FramesRun();
        figures.userMatches = m.history.matchesPlayed;
        // Stops the screens' routines while the manager they belong to still exists.
        m.screens.StopRoutines();
    }
    platform.reset();
    fs::remove_all(folder);
    return figures;
}

nlohmann::ordered_json StopsOf(const Figures& f) {
    // The position of a name is the numeric value of the stop reason, so the order has to follow
    // ContinuePlay::Stop. Reasons that did not occur are left out, and playing by hand gives an
    // empty object.
    static constexpr const char* kNames[] = {"none",     "player",       "leftMenu",
                                             "userMatch", "question",    "results",
                                             "registration", "stageChange", "calendarEnd"};
    nlohmann::ordered_json stops = nlohmann::ordered_json::object();
    for (std::size_t k = 0; k < std::size(kNames); ++k) {
        if (f.stops[k] != 0) stops[kNames[k]] = f.stops[k];
    }
    return stops;
}

}  // namespace

int RunPaceBench(const PaceOptions& options) {
    const WorldDataResult world = LoadWorldData();
    const UiDataResult ui = LoadUiData();
    if (!world || !ui.data) {
        std::cerr << (world ? ui.error : world.error) << '\n';
        return 1;
    }
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["days"] = options.days;
    out["seed"] = options.seed;
    Figures byHand;
    // ByHand has to come first: its figures are the divisor for the other two, and its own ratios
    // come out as 1.
    for (const Way way : {Way::ByHand, Way::Continue, Way::CoachAndSkip}) {
        const Figures f = PlayYear(way, options, *ui.data, *world.data);
        if (!f.problem.empty()) {
            std::cerr << NameOf(way) << ": " << f.problem << '\n';
            return 2;
        }
        if (way == Way::ByHand) byHand = f;
        // A year is 360 days here. Dividing by the days really played evens out an overshoot: 726
        // taps in 363 days are 720 per year.
        const double years = static_cast<double>(f.days) / 360.0;
        nlohmann::ordered_json entry = {
            {"daysPlayed", f.days},
            {"userMatches", f.userMatches},
            {"frames", f.frames},
            {"stops", StopsOf(f)},
            {"taps", f.taps},
            {"tapsPerYear", static_cast<double>(f.taps) / years},
            {"secondsPerYear", f.seconds / years},
            {"tapsAgainstByHand", byHand.taps > 0 ? static_cast<double>(f.taps) / static_cast<double>(byHand.taps) : 1.0},
            {"secondsAgainstByHand", byHand.seconds > 0 ? f.seconds / byHand.seconds : 1.0},
        };
        out[NameOf(way)] = entry;
        if (!options.json) {
            std::cout << NameOf(way) << ": " << f.taps << " taps, " << f.seconds << " s for "
                      << f.days << " days (" << f.userMatches << " matches of the club)\n";
        }
    }
    if (options.json) std::cout << out.dump() << '\n';
    return 0;
}

}  // namespace quillor::bench

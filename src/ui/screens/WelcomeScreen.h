#pragma once
// The way into a career: the welcome screen whose label blinks until the first tap, the fade
// that follows the tap, the team choice (three clubs offered from one quarter of the world
// ranking, chosen by the career stage) and the twelve-step tutorial over the main menu that
// follows the team choice of a new career.
//
// On day 1 the tap leads to the team choice, after the ten-year calendar has been made; a
// career loaded on day 1 already has its calendar and keeps it, with its match-record counter,
// and goes to the main menu when its club was taken before it was saved. Every other day leads
// to the main menu. The calendar belongs to the competitions, so the
// controller hands its operations in as functions.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/LayoutTree.h"
#include "platform/Routine.h"
#include "platform/Scheduler.h"

namespace quillor {

class ActionRouter;
class AudioOutput;
class GameLayout;
class RandomSource;
class Screens;
class Team;
class Teams;

class WelcomeScreen {
public:
    // The welcome's objects: the title picture (the whole screen's button), its emblem, the
    // game's name and tagline, the blinking invitation, and the tutorial's panel with one overlay per step.
    struct Parts {
        LayoutHandle image;
        LayoutHandle mark;
        LayoutHandle name;
        LayoutHandle tagline;
        LayoutHandle text;
        LayoutHandle tutorial;
        std::vector<LayoutHandle> masks;
    };
    // The team choice's objects: the greeting of a new career and of a promoted manager, the
    // three offer cards (their labels share names: looked up within a card), the button to
    // stay and, in its place on a new career's choice, the difficulty row and its value.
    struct TeamChoiceParts {
        LayoutHandle subtitle;
        LayoutHandle promoted;
        std::array<LayoutHandle, 3> cards{};
        LayoutHandle stay;
        LayoutHandle difficulty;
        LayoutHandle difficultyValue;
    };
    // Builds the welcome on its panel and the tutorial above it; the team choice on its panel.
    static void Build(GameLayout& g, LayoutHandle welcomeUI);
    static void BuildTeamChoice(GameLayout& g, LayoutHandle teamChoiceUI);

    // The calendar operations the day-1 tap needs.
    struct CalendarHooks {
        std::function<bool()> calendarExists;      // a calendar was loaded or made already
        std::function<void()> generateCalendar;    // makes the ten-year calendar
        std::function<void()> resetRecordCounter;  // match records start again at number 0
    };

    // The 0-based ranking positions an offer is drawn from, `last` included.
    struct OfferBand {
        int32_t first = 0;
        int32_t last = 0;
    };

    // All references must outlive the screen. myTeam is the user's team, replaced by an
    // offer taken; tutor is the current tutorial step, kept by the controller.
    WelcomeScreen(GameLayout& layout, Screens& screens, Scheduler& scheduler, AudioOutput& audio,
                  RandomSource& random, Teams& registry, std::shared_ptr<Team>& myTeam,
                  uint8_t& tutor);
    ~WelcomeScreen();
    WelcomeScreen(const WelcomeScreen&) = delete;
    WelcomeScreen& operator=(const WelcomeScreen&) = delete;

    CalendarHooks calendar;

    // The three clubs offered by the last team choice (meats), and their ranking positions.
    std::array<std::shared_ptr<Team>, 3> meats;
    std::array<int32_t, 3> offerPositions{};

    // The welcome. StartWelcome blinks the label (fading to dark and back, endlessly) and
    // gives the routine's handle; it runs at the end of the start-up, when the career is
    // loaded. WelcomeContinue, the tap, fades label and picture out and opens the next screen.
    // Only the first tap after the welcome started counts: a tap while the career is still
    // loading, or during the fade, does nothing.
    RoutineHandle StartWelcome();
    void WelcomeContinue();
    bool WelcomeLeft() const { return leaving_; }
    // Where the faded welcome leads instead of the career, when this says so (true): the
    // controller's list of careers, while none is open. Unset, or false, leads on at once.
    std::function<bool()> leadElsewhere;
    // The screen after the welcome: the career's main menu, or the team choice (and the
    // calendar) of a career on its first day. The list of careers comes here with its choice.
    void EnterCareer();

    // The team choice. DrawTeamChoice (the drawer of "teamchoice") draws three different
    // clubs of the stage's quarter and fills their cards; the stay button shows from stage 1
    // on. TeamOffer takes offer i (false for a number that is no offer); on day 1 the
    // tutorial starts 0.25 s later. StayWithTeam keeps the current club.
    void DrawTeamChoice();
    bool TeamOffer(int i);
    void StayWithTeam();
    // The difficulty row of a new career's team choice (day 1 only, as on the settings
    // screen): its arrows turn the career's difficulty round its three levels.
    void TurnDifficulty(int by);
    // The quarter of the ranking a stage offers, for a registry of teamCount teams (the
    // placeholder counted): the bottom quarter at stage 0, the top one at stage 3.
    static OfferBand OfferBandFor(int32_t stage, int32_t teamCount);

    // The tutorial: Tutorial shows step `tutor` (turning the dashboard's page when step 6 is
    // reached and when the tutorial closes after step 11); TutorialNext goes one step on.
    void Tutorial();
    void TutorialNext();

    // Wiring: the drawer of "teamchoice" and the actions WelcomeContinue, TeamOffer:<0-2>,
    // StayWithTeam, TeamChoiceDifficultyLeft, TeamChoiceDifficultyRight and TutorialNext.
    void RegisterActions(ActionRouter& router);

    // Stops the blink, the fade and a pending tutorial start.
    void StopRoutines();

    // The fade's colour step per frame at a frame-rate setting: 1/64, 1/32 or 1/16, so a fade
    // takes half a second at every setting.
    static float FadeStep(int rateSetting);

    // The sound of the first tap.
    static constexpr const char* kEnterGameClip = "enterGame";

private:
    static Routine BlinkRoutine(WelcomeScreen* self);
    static Routine LeaveRoutine(WelcomeScreen* self);
    static Routine TutorialAfter(WelcomeScreen* self, float seconds);

    void FillOffer(int i);
    void ShowDifficulty();

    GameLayout& layout_;
    Screens& screens_;
    Scheduler& scheduler_;
    AudioOutput& audio_;
    RandomSource& random_;
    Teams& registry_;
    std::shared_ptr<Team>& myTeam_;
    uint8_t& tutor_;
    const Parts parts_;
    const TeamChoiceParts teamChoice_;
    RoutineHandle blink_;
    bool welcomeStarted_ = false;
    bool leaving_ = false;
};

}  // namespace quillor

/*
 * Takes the player from the blinking welcome text to the main menu, by way of a choice of clubs
 * when the career stands on day 1. StartWelcome must run before WelcomeContinue has any effect;
 * the tap then starts LeaveRoutine, which fades the picture and picks the next screen.
 * DrawTeamChoice puts three clubs into meats, and TeamOffer makes one of them myTeam_, so the
 * drawing has to come first. On day 1 that choice also starts the tutorial, whose progress is the
 * counter tutor_.
 */
#include "core/NumberFormat.h"
#include "ui/WelcomeScreen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/CareerState.h"
#include "core/Player.h"
#include "core/Team.h"
#include "core/Teams.h"
#include "platform/AudioOutput.h"
#include "platform/LayoutTree.h"
#include "platform/RandomSource.h"
#include "ui/ActionRouter.h"
#include "ui/Dashboard.h"
#include "ui/GameLayout.h"
#include "ui/Screens.h"
#include "ui/TranslateObject.h"

namespace quillor {

namespace {

// Powers of two are exact in floating point, so a fade from 1 lands on exactly 0 after 64, 32 or
// 16 steps, with no rounding left over.
constexpr float kFadeSteps[] = {1.0f / 64, 1.0f / 32, 1.0f / 16};
// The pause of the blink at either end, and before the fade after the tap.
constexpr float kBlinkPause = 0.125f;
// How long after the welcome pop-up of a new career the tutorial appears.
constexpr float kTutorialDelay = 0.25f;
// Steps 0 to 11 are shown; a counter of 12 closes the tutorial.
constexpr int kTutorialSteps = 12;
// The tutorial steps at which the dashboard turns its page: into the club's departments, and
// back when the tutorial closes.
constexpr int kPageTurnStep = 6;

// Colour and opacity fall together, and nothing stops at 0: a channel smaller than the step turns
// negative. Lighten undoes it by adding the same step.
void Darken(Color& color, float step) {
    color.r -= step;
    color.g -= step;
    color.b -= step;
    color.a -= step;
}

// Lowers only the opacity, keeping a themed colour's hue while it fades out.
void Fade(Color& color, float step) { color.a = std::max(0.0f, color.a - step); }

void Lighten(Color& color, float step) {
    color.r += step;
    color.g += step;
    color.b += step;
    color.a += step;
}

}  // namespace

WelcomeScreen::WelcomeScreen(GameLayout& layout, Screens& screens, Scheduler& scheduler,
                             AudioOutput& audio, RandomSource& random, Teams& registry,
                             std::shared_ptr<Team>& myTeam, uint8_t& tutor)
    : layout_(layout),
      screens_(screens),
      scheduler_(scheduler),
      audio_(audio),
      random_(random),
      registry_(registry),
      myTeam_(myTeam),
      tutor_(tutor) {}

// The routines hold a plain pointer to this screen, so none may outlive it.
WelcomeScreen::~WelcomeScreen() { scheduler_.StopAll(this); }

void WelcomeScreen::StopRoutines() { scheduler_.StopAll(this); }

float WelcomeScreen::FadeStep(int rateSetting) {
    // Settings outside 0 to 2 use the nearest entry, so 5 gives 1/16 and the index stays within
    // the table.
    return kFadeSteps[std::clamp(rateSetting, 0, 2)];
}

void WelcomeScreen::RegisterActions(ActionRouter& router) {
    screens_.SetScreenDrawer("teamchoice", [this] { DrawTeamChoice(); });
    router.Register("WelcomeContinue", [this](std::string_view) {
        WelcomeContinue();
        return true;
    });
    router.Register("TeamOffer", [this](std::string_view argument) {
        // Exactly one character from 0 to 2 is accepted; TeamOffer may still return false if that
        // offer has not been drawn.
        if (argument.size() != 1 || argument[0] < '0' || argument[0] > '2') return false;
        return TeamOffer(argument[0] - '0');
    });
    router.Register("StayWithTeam", [this](std::string_view) {
        StayWithTeam();
        return true;
    });
    router.Register("TutorialNext", [this](std::string_view) {
        TutorialNext();
        return true;
    });
}

// ---- Welcome ----

RoutineHandle WelcomeScreen::StartWelcome() {
    // Opens the way for WelcomeContinue, which ignores taps until then.
    welcomeStarted_ = true;
    // The handle lets LeaveRoutine stop the blink alone; StopAll would end LeaveRoutine too.
    blink_ = scheduler_.Start(this, BlinkRoutine(this));
    return blink_;
}

// Has no end of its own and runs until it is stopped. The step is read again on each pass, so a
// changed rate setting applies from the next one.
Routine WelcomeScreen::BlinkRoutine(WelcomeScreen* self) {
    const LayoutHandle handle = self->layout_["welcomeText"];
    LayoutTree& tree = self->layout_.Tree();
    co_await Seconds(kBlinkPause);
    for (;;) {
        while (tree.Get(handle)->color.a > 0) {
            Darken(tree.Get(handle)->color, FadeStep(CareerState::rateSetting));
            co_await Seconds(CareerState::frameTime);
        }
        while (tree.Get(handle)->color.a < 1) {
            Lighten(tree.Get(handle)->color, FadeStep(CareerState::rateSetting));
            co_await Seconds(CareerState::frameTime);
        }
        co_await Seconds(kBlinkPause);
    }
}

void WelcomeScreen::WelcomeContinue() {
    // leaving_ keeps a second tap from starting a second fade and a second change of screen.
    if (!welcomeStarted_ || leaving_) return;
    leaving_ = true;
    scheduler_.Start(this, LeaveRoutine(this));
}

Routine WelcomeScreen::LeaveRoutine(WelcomeScreen* self) {
    LayoutTree& tree = self->layout_.Tree();
    const LayoutHandle label = self->layout_["welcomeText"];
    const LayoutHandle picture = self->layout_["welcomeImage"];
    self->audio_.PlayOnce(kEnterGameClip);
    // The blink must stop first, or it would go on changing the colour that the fade below counts
    // down.
    self->scheduler_.Stop(self->blink_);
    // The tap can catch the text at any brightness. Starting from full white gives the fade its
    // whole length, as the label's opacity decides when the loop ends.
    tree.Get(label)->color = {1, 1, 1, 1};
    co_await Seconds(kBlinkPause);
    // The game's name and tagline under the picture's mark fade with it, at the same pace.
    std::vector<LayoutHandle> titles;
    for (const char* name : {"welcomeName", "welcomeTagline"}) {
        if (self->layout_.Has(name)) titles.push_back(self->layout_[name]);
    }
    while (tree.Get(label)->color.a > 0) {
        const float step = FadeStep(CareerState::rateSetting);
        Darken(tree.Get(label)->color, step);
        Darken(tree.Get(picture)->color, step);
        for (const LayoutHandle title : titles) Fade(tree.Get(title)->color, step);
        co_await Seconds(CareerState::frameTime);
    }

    if (CareerState::day != 1) {
        self->screens_.SwitchMenu("menu");
        co_return;
    }
    // A new career gets its calendar here; a career saved on day 1 has one already and keeps
    // its match records' numbering.
    const CalendarHooks& calendar = self->calendar;
    // Without a calendarExists hook the calendar counts as missing and is generated.
    const bool exists = calendar.calendarExists && calendar.calendarExists();
    if (!exists) {
        if (calendar.generateCalendar) calendar.generateCalendar();
        if (calendar.resetRecordCounter) calendar.resetRecordCounter();
    }
    self->screens_.SwitchMenu("teamchoice");
}

// ---- Team choice ----

WelcomeScreen::OfferBand WelcomeScreen::OfferBandFor(int32_t stage, int32_t teamCount) {
    // A quarter of the ranking, rounded down: 101 clubs give 100 * 0.25 = 25. Stage 0 takes the
    // last quarter, and stage 3 or above the first.
    const auto q = static_cast<int32_t>(static_cast<float>(teamCount - 1) * 0.25f);
    const int32_t quarter = 3 - std::clamp(stage, 0, 3);
    // Positions count from 0 and both ends are included. With 101 clubs, stage 0 gets 75 to 99 and
    // stage 3 gets 0 to 24.
    return {quarter * q, (quarter + 1) * q - 1};
}

void WelcomeScreen::DrawTeamChoice() {
    LayoutTree& tree = layout_.Tree();
    tree.SetActive(layout_["staybutt"], CareerState::stage != 0);
    // A new career's clubs greet a newcomer; later ones answer a reputation that has grown.
    if (layout_.Has("tcSubtitle") && layout_.Has("tcPromoted")) {
        tree.SetActive(layout_["tcSubtitle"], CareerState::stage == 0);
        tree.SetActive(layout_["tcPromoted"], CareerState::stage != 0);
    }

    const OfferBand band =
        OfferBandFor(CareerState::stage, static_cast<int32_t>(registry_.teams.size()));
    // A band narrower than three clubs (only in a world far smaller than the game's) cannot
    // give three different ones; it repeats a club rather than drawing forever.
    const bool distinct = band.last - band.first + 1 >= 3;
    // Draws again until the club's name differs from those on the earlier cards. Only slots below
    // i are compared, so clubs left from a previous drawing do not matter.
    for (int i = 0; i < 3; ++i) {
        for (;;) {
            const int32_t position = random_.Int(band.first, band.last + 1);
            std::shared_ptr<Team> team = registry_.GetTeamPlacement(position);
            const auto taken = [&](int earlier) {
                return meats[static_cast<std::size_t>(earlier)]->teamName == team->teamName;
            };
            bool repeated = false;
            for (int earlier = 0; earlier < i; ++earlier) repeated = repeated || taken(earlier);
            if (repeated && distinct) continue;
            meats[static_cast<std::size_t>(i)] = std::move(team);
            offerPositions[static_cast<std::size_t>(i)] = position;
            break;
        }
        FillOffer(i);
    }
}

// One card: the club's name, its place, its most valuable player (the first of equals in
// roster order) and the players' average age.
void WelcomeScreen::FillOffer(int i) {
    const Team& team = *meats[static_cast<std::size_t>(i)];
    LayoutTree& tree = layout_.Tree();
    const LayoutHandle card = layout_["tcCard" + std::to_string(i)];
    const auto set = [&](const char* name, std::string text) {
        // The cards use the same names for their parts, so the search starts from the card and not
        // from the whole layout.
        tree.Get(tree.Find(card, name))->text = std::move(text);
    };

    const Player* star = nullptr;
    int32_t starValue = 0;
    int ageSum = 0;
    for (const auto& player : team.players) {
        const int32_t value = player->RecalculateValue(registry_);
        // The null test lets the first player in even at value 0; without it a squad worth nothing
        // would have no star.
        if (star == nullptr || value > starValue) {
            star = player.get();
            starValue = value;
        }
        ageSum += player->age;
    }
    // An empty roster shows 0 instead of dividing by zero. Ages adding up to 112 for five players
    // give 22.4.
    const float averageAge =
        team.players.empty() ? 0.0f
                             : static_cast<float>(ageSum) / static_cast<float>(team.players.size());

    set("tcTitle", team.teamName);
    set("tcPlacement", Tr("Placement: #", "Место в топе: #", "Platzierung: #") +
                           std::to_string(offerPositions[static_cast<std::size_t>(i)] + 1));
    set("tcStar", Tr("Star: ", "Звезда: ", "Stern: ") + (star ? star->nickname : std::string()));
    set("tcAge", Tr("Average Age: ", "Сред. Возраст: ", "Altersdurchschnitt: ") +
                     LocalFixed(averageAge, 2, 1));
}

bool WelcomeScreen::TeamOffer(int i) {
    if (i < 0 || i > 2 || !meats[static_cast<std::size_t>(i)]) return false;
    myTeam_ = meats[static_cast<std::size_t>(i)];
    screens_.ShowPopUp(Tr("Management warmly welcomes you and waits for new trophies",
                          "Руководство тепло приветствует Вас и ждет новых трофеев",
                          "Das Management heißt Sie herzlich willkommen und wartet auf neue "
                          "Trophäen"));
    screens_.SwitchMenu("menu");
    // A club taken later in the career brings no tutorial.
    if (CareerState::day == 1) scheduler_.Start(this, TutorialAfter(this, kTutorialDelay));
    return true;
}

void WelcomeScreen::StayWithTeam() { screens_.SwitchMenu("menu"); }

// ---- Tutorial ----

Routine WelcomeScreen::TutorialAfter(WelcomeScreen* self, float seconds) {
    co_await Seconds(seconds);
    self->Tutorial();
}

// Shows the step tutor_ stands at without advancing it; TutorialNext does the counting.
void WelcomeScreen::Tutorial() {
    // Equality makes the page turn at 6 and 12 only, so a counter already past 12 just hides the
    // panel. Calling this twice at the same 6 would turn the page twice.
    if (tutor_ == kPageTurnStep || tutor_ == kTutorialSteps) screens_.MainMenuSwitchPage();
    LayoutTree& tree = layout_.Tree();
    const LayoutHandle panel = layout_["tutorialUI"];
    if (tutor_ >= kTutorialSteps) {
        tree.SetActive(panel, false);
        return;
    }
    tree.SetActive(panel, true);
    const std::vector<LayoutHandle> masks = tree.FindAll(panel, "tuMasks");
    for (const LayoutHandle mask : masks) tree.SetActive(mask, false);
    // A step without a mask of its own shows the panel with none.
    if (tutor_ < masks.size()) tree.SetActive(masks[tutor_], true);
}

void WelcomeScreen::TutorialNext() {
    ++tutor_;
    Tutorial();
}

}  // namespace quillor

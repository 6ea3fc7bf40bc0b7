/*
 * Shows a window of calendar events as six cards and lets the player page through them and
 * register. A card number is only an offset: Refresh and EventRegistration both add BoardBase to
 * it to reach the calendar. Taps arrive through the router's actions, while the screen switch
 * calls Refresh as the drawer. Paging runs as a scheduled routine that moves content_ and holds
 * the screens' transition lock, so whatever ends the routine must also release that lock.
 */
#include "ui/EventScreen.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>

#include "competitions/CompetitionContext.h"
#include "competitions/Events.h"
#include "competitions/Tournament.h"
#include "core/CareerState.h"
#include "core/NumberFormat.h"
#include "ui/ActionRouter.h"
#include "ui/ClubScreenParts.h"
#include "ui/GameLayout.h"
#include "ui/Screens.h"
#include "ui/TranslateObject.h"

namespace quillor {

namespace {

// Slide steps by frame-rate setting: always 1920 units in all, about 0.25 s.
constexpr int kSteps[] = {32, 16, 8};
// Paired with kSteps by index: 32 × 60, 16 × 120 and 8 × 240 all give 1920. Change both together
// with kPageWidth, or a slide no longer ends on a page.
constexpr float kStepSize[] = {60, 120, 240};

std::string CardName(const char* part, int card) { return part + std::to_string(card); }

}  // namespace

EventScreen::EventScreen(GameLayout& layout, Screens& screens, LabelTranslator& labels,
                         Scheduler& scheduler, CompetitionContext& competitions,
                         std::shared_ptr<Team>& myTeam, DateTextFunction dateText)
    : layout_(layout), screens_(screens), labels_(labels), scheduler_(scheduler),
      competitions_(competitions), myTeam_(myTeam), dateText_(std::move(dateText)) {
    LayoutHandle panel = layout_["eventUI"];
    FixedLabel(layout_, labels_, panel, "evHeading", 100, 460, 900, 80, 52, "event.title");
    FixedLabel(layout_, labels_, panel, "evHint", 100, -460, 1200, 50, 30,
               "event.registrationHint");

    // Two cards a page; page p stands at 1920 × p on the panel.
    content_ = layout_.Panel(panel, "evContent", 0, 0, 0, 0);
    for (int card = 0; card < kCards; ++card) {
        // Integer division picks the page and the remainder the side: card 3 is on page 1, right,
        // at 1920 + 450 = 2370.
        const float x = kPageWidth * static_cast<float>(card / 2) + (card % 2 == 0 ? -250.0f : 450.0f);
        LayoutHandle box = layout_.Image(content_, CardName("evCard", card), x, 20, 620, 760, "popup");
        layout_.Image(box, CardName("evLogo", card), 0, 250, 56, 56);
        layout_.Label(box, CardName("evTitle", card), 0, 130, 580, 70, 40);
        FixedLabel(layout_, labels_, box, CardName("evPrizeCaption", card), -140, 30, 280, 60, 32,
                   "event.prizePool");
        layout_.Label(box, CardName("evPrize", card), 150, 30, 260, 60, 40);
        FixedLabel(layout_, labels_, box, CardName("evTypeCaption", card), -140, -60, 280, 60, 32,
                   "event.type");
        layout_.Label(box, CardName("evType", card), 150, -60, 260, 60, 36);
        // The action carries the card number, not a calendar index, so it stays valid as the days
        // pass.
        CaptionedButton(layout_, labels_, box, CardName("evRegister", card), 0, -280, 320, 90,
                        "EventRegistration:" + std::to_string(card), "event.register");
    }

    // On top of the cards: the arrows and the way to the overview of the team's event.
    layout_.Button(panel, "evLeft", -620, 0, 90, 120, "EventPreviewLeft");
    // The arrows belong to the panel rather than to content_, so they stay in place while the
    // cards slide.
    layout_.Button(panel, "evRight", 880, 0, 90, 120, "EventPreviewRight");
    CaptionedButton(layout_, labels_, panel, "evOverview", 700, 460, 300, 80,
                    "SwitchMenu:eventpreview", "event.bracket");
}

// A slide still running holds a raw pointer to this screen and the shared lock, so it has to be
// stopped first.
EventScreen::~EventScreen() { StopRoutines(); }

int32_t EventScreen::BoardBase() const {
    // Computed from the current day at each call, so drawing and registering agree on a card's
    // event within the same day.
    return EventBoardBase(competitions_.events, CareerState::day);
}

// ---- Cards ----

void EventScreen::Refresh() {
    const int32_t base = BoardBase();
    for (int card = 0; card < kCards; ++card) FillCard(card, base + card);
}

void EventScreen::FillCard(int card, int32_t index) {
    LayoutTree& tree = layout_.Tree();
    // An index without an event comes back null; the card is then hidden with its contents, and
    // its old texts are left alone.
    const std::shared_ptr<Tournament> event = competitions_.events.At(index);
    tree.SetActive(layout_[CardName("evCard", card)], event != nullptr);
    if (!event) return;

    const LayoutHandle logo = layout_[CardName("evLogo", card)];
    LayoutObject* image = tree.Get(logo);
    // The square edge from LogoSize replaces the 56 units set at construction.
    const float edge = static_cast<float>(LogoSize(event->logo));
    image->picture = event->logo;
    image->size = {edge, edge};
    tree.SetActive(logo, !event->logo.empty());

    SetText(layout_, CardName("evPrize", card), PrizeText(event->prizePool));
    SetText(layout_, CardName("evTitle", card), event->title);
    SetText(layout_, CardName("evType", card), event->type);
}

std::string EventScreen::PrizeText(int32_t prizePool) {
    if (prizePool > 999999) {
        // The division is in floating point here to keep a decimal: 2500000 becomes "2.5M$". Below
        // a million, integer division drops the remainder, so 999999 gives "999K$" and 750 gives
        // "0K$".
        return FormatFixed(static_cast<float>(prizePool) / 1000000.0f, 1, 1) + "M$";
    }
    return std::to_string(prizePool / 1000) + "K$";
}

// ---- Registration ----

RegistrationResult EventScreen::EventRegistration(int i) {
    // The namespace is spelled out because this method has the same name and would hide the free
    // function. Where the calendar has no such event, the answer is returned without a pop-up.
    RegistrationResult result =
        quillor::EventRegistration(competitions_, myTeam_, BoardBase() + i, dateText_);
    if (result.status != RegistrationStatus::NoEvent) screens_.ShowPopUp(Tr(result.message));
    return result;
}

// ---- Slide ----

void EventScreen::EventPreviewLeft() { Slide(+1); }
void EventScreen::EventPreviewRight() { Slide(-1); }

// The limits are tested before moving, so the panel may end beyond them: from -1920 a slide to the
// right is allowed and ends at -3840, page 2, where the next one is refused.
void EventScreen::Slide(float direction) {
    if (screens_.transition) return;
    const float x = layout_.Tree().Get(content_)->position.x;
    if (direction > 0 && !(x < kSlideLimit)) return;
    if (direction < 0 && !(x > -kSlideLimit)) return;
    slide_ = scheduler_.Start(this, SlideRoutine(this, direction));
}

Routine EventScreen::SlideRoutine(EventScreen* self, float direction) {
    self->screens_.transition = true;
    // Caps the setting at 2, the last index of both step tables.
    const int rate = std::min<int>(CareerState::rateSetting, 2);
    for (int step = 0; step < kSteps[rate]; ++step) {
        // The object is looked up again at each step, so no pointer to it is kept across the wait.
        self->layout_.Tree().Get(self->content_)->position.x += direction * kStepSize[rate];
        co_await Seconds(CareerState::frameTime);
    }
    self->screens_.transition = false;
}

void EventScreen::StopRoutines() {
    // The lock is shared with other transitions, so it is released only if this screen's slide was
    // running. A stopped routine never reaches its own release, hence the one here; content_ stays
    // where the last step put it.
    if (!scheduler_.IsRunning(slide_)) return;
    scheduler_.Stop(slide_);
    screens_.transition = false;
}

// ---- Wiring ----

void EventScreen::RegisterActions(ActionRouter& router) {
    screens_.SetScreenDrawer("event", [this] { Refresh(); });
    router.Register("EventRegistration", [this](std::string_view argument) {
        int i = 0;
        const auto [end, error] =
            std::from_chars(argument.data(), argument.data() + argument.size(), i);
        // The whole argument must be a number: "3x" stops early and an empty one fails to parse.
        // Both return false, as does a card outside 0-5.
        if (error != std::errc() || end != argument.data() + argument.size()) return false;
        if (i < 0 || i >= kCards) return false;
        EventRegistration(i);
        return true;
    });
    router.Register("EventPreviewLeft", [this](std::string_view) {
        EventPreviewLeft();
        return true;
    });
    router.Register("EventPreviewRight", [this](std::string_view) {
        EventPreviewRight();
        return true;
    });
}

}  // namespace quillor

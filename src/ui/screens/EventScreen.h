#pragma once
// The event board ("event"): six cards of the calendar from the first event that started less
// than 15 days ago, each with the event's logo, prize pool, title, type and a register button,
// on a content panel that slides sideways one page (1920 units) at a time. Two cards share a
// page; the panel rests at 0 and may go as far as the slide limits allow (the pages left of
// the first are empty and say so). A card also shows the start date and where the team stands
// with the event (registered, under way, by invitation, when registration opens); the pager
// marks the page shown and dims an arrow with nothing its way.
//
// Buttons send EventRegistration:<card>, EventPreviewLeft and EventPreviewRight; the board's
// overview button sends EventOverview, which opens "eventpreview" once the team has an event
// (until then it looks disabled and its tap says why).

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "competitions/EventRegistration.h"
#include "platform/LayoutTree.h"
#include "platform/Scheduler.h"

namespace quillor {

class ActionRouter;
class GameLayout;
class LabelTranslator;
class Screens;
class Team;
struct CompetitionContext;

class EventScreen {
public:
    // Builds the cards under `eventUI`. Every reference must outlive the screen; myTeam is read
    // at each use. dateText writes the day `offset` days from today.
    EventScreen(GameLayout& layout, Screens& screens, LabelTranslator& labels,
                Scheduler& scheduler, CompetitionContext& competitions,
                std::shared_ptr<Team>& myTeam, DateTextFunction dateText);
    ~EventScreen();
    EventScreen(const EventScreen&) = delete;
    EventScreen& operator=(const EventScreen&) = delete;

    static constexpr int kCards = 6;

    // The calendar index of the first card, for today.
    int32_t BoardBase() const;
    // Fills the six cards (the drawer of "event"); a card past the end of the calendar hides.
    void Refresh();

    // The register button of card i (0-5): the registration's answer as a pop-up.
    RegistrationResult EventRegistration(int i);

    // The overview button: opens "eventpreview" when the team has an event, else says it must
    // register first and stays on the board.
    void EventOverview();

    // Sliding the board one page: left adds 1920 to the panel's position (only while it is
    // under 3800), right subtracts it (only while above -3800). Nothing happens while the
    // screens' lock is held; a slide holds it until it ends.
    void EventPreviewLeft();
    void EventPreviewRight();
    // Stops a running slide and gives the lock back.
    void StopRoutines();

    // The prize text of a card: the pool as every other amount of money, "1 250 000 $".
    static std::string PrizeText(int32_t prizePool);

    // Wiring: the drawer of "event" and EventRegistration:<card>, EventPreviewLeft,
    // EventPreviewRight.
    void RegisterActions(ActionRouter& router);

    static constexpr float kSlideLimit = 3800;
    static constexpr float kPageWidth = 1920;

private:
    void BuildCard(int card, float x);
    bool HasEvent() const;
    void Slide(float direction);
    static Routine SlideRoutine(EventScreen* self, float direction);
    void FillCard(int card, int32_t index);
    void ShowPage();

    GameLayout& layout_;
    Screens& screens_;
    LabelTranslator& labels_;
    Scheduler& scheduler_;
    CompetitionContext& competitions_;
    std::shared_ptr<Team>& myTeam_;
    DateTextFunction dateText_;
    LayoutHandle content_;
    RoutineHandle slide_;
    // Whether each card's register button would register the team now (as its colour says).
    std::array<bool, kCards> registrationOpen_{};
};

}  // namespace quillor

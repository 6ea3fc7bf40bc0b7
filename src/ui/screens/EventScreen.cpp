#include "ui/screens/EventScreen.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>

#include "competitions/CompetitionContext.h"
#include "competitions/Events.h"
#include "competitions/Tournament.h"
#include "core/CareerState.h"
#include "core/NumberFormat.h"
#include "core/Team.h"
#include "ui/framework/ActionRouter.h"
#include "ui/framework/AnimationRate.h"
#include "ui/parts/ClubScreenParts.h"
#include "ui/framework/GameLayout.h"
#include "ui/framework/Screens.h"
#include "ui/text/TranslateObject.h"

namespace quillor {

namespace {

// Slide step by frame-rate setting: always 1920 units in all, about 0.25 s.
constexpr float kStepSize[] = {60, 120, 240};

// The board fills the content area right of the menu rail: two cards of six grid columns a
// page, the pager and the hint under them. The cards slide inside a frame of the content
// area's width, so that a page beside the shown one never shows, on any screen.
using grid::kCentreX;
constexpr float kAreaWidth = grid::kWidth;
constexpr float kCardWidth = 800;
constexpr float kCardHeight = 752;
constexpr float kCardsY = 24;
constexpr float kPagerY = -436;
constexpr int kPages = (EventScreen::kCards + 1) / 2;

std::string CardName(const char* part, int card) { return part + std::to_string(card); }

// The colour of an event's type, by its tier: the Major level gold, then the LANs, online
// plain.
const char* TierColour(uint8_t tier) {
    switch (tier) {
        case 0: return "gold";
        case 1: return "accent";
        case 2: return "primary";
        default: return "text";
    }
}

}  // namespace

EventScreen::EventScreen(GameLayout& layout, Screens& screens, LabelTranslator& labels,
                         Scheduler& scheduler, CompetitionContext& competitions,
                         std::shared_ptr<Team>& myTeam, DateTextFunction dateText)
    : layout_(layout), screens_(screens), labels_(labels), scheduler_(scheduler),
      competitions_(competitions), myTeam_(myTeam), dateText_(std::move(dateText)) {
    LayoutHandle panel = layout_["eventUI"];
    LayoutHandle heading = TextLabel(layout_, labels_, panel, "evHeading", kCentreX, grid::kTitleY, 1072, 80,
                                     "event.title", "title", "text");
    layout_.Tree().Get(heading)->bold = true;
    TextLabel(layout_, labels_, panel, "evHint", -680 + 600, kPagerY, 1200, 56,
              "event.registrationHint", "label", "muted", HAlign::Left);

    // Two cards a page; page p stands at 1920 × p on the panel.
    LayoutHandle view = layout_.Panel(panel, "evView", kCentreX, kCardsY, kAreaWidth, kCardHeight);
    layout_.Tree().Get(view)->clipChildren = true;
    content_ = layout_.Panel(view, "evContent", 0, 0, 0, 0);
    const float half = (kAreaWidth - kCardWidth) / 2;
    for (int card = 0; card < kCards; ++card) {
        const float x = kPageWidth * static_cast<float>(card / 2) + (card % 2 == 0 ? -half : half);
        BuildCard(card, x);
    }
    // The pages left of the first hold no events; they say so.
    for (int page = 1; page <= 2; ++page) {
        Cell(layout_, content_, CardName("evEmpty", page), -kPageWidth * static_cast<float>(page),
             0, 1200, 80, "header", "muted", HAlign::Center);
    }

    // The pager under the cards: the arrows with the page markers between them, and the way
    // to the overview of the team's event at the title's end.
    struct Arrow {
        const char* name;
        const char* action;
        const char* icon;
        float x;
    };
    for (const Arrow& arrow : {Arrow{"evLeft", "EventPreviewLeft", "comp_chevron_left", 616},
                               Arrow{"evRight", "EventPreviewRight", "comp_chevron_right", 872}}) {
        LayoutHandle button = layout_.Button(panel, arrow.name, arrow.x, kPagerY, 96, 96, arrow.action);
        LayoutHandle icon = layout_.Image(button, std::string(arrow.name) + "Icon", 0, 0, 48, 48,
                                          arrow.icon);
        layout_.Tree().Get(icon)->receivesTouches = false;
    }
    for (int page = 0; page < kPages; ++page) {
        LayoutHandle marker = layout_.Image(panel, CardName("evPage", page),
                                            712 + 32.0f * static_cast<float>(page), kPagerY, 16, 16,
                                            "page_marker");
        // The dots only show where the page is; the arrows beside them are what a finger uses.
        layout_.Tree().Get(marker)->receivesTouches = false;
        layout_.Tree().Get(marker)->decorative = true;
    }
    // At the left end of the title line: the right end is the money strip's.
    CaptionedButton(layout_, labels_, panel, "evOverview", grid::kLeft + 128, grid::kTitleY, 256, 96,
                    "EventOverview", "event.bracket");
    LayoutHandle caption = layout_["evOverviewCaption"];
    layout_.Style(caption, "label", "text");
    layout_.Tree().Get(caption)->bold = true;
}

// A card: the logo on its tile, the title and the registration's state beside it; under a
// rule the prize pool and the type, the start date, and the register button at the foot.
void EventScreen::BuildCard(int card, float x) {
    LayoutTree& tree = layout_.Tree();
    LayoutHandle box = layout_.Image(content_, CardName("evCard", card), x, 0, kCardWidth,
                                     kCardHeight, "card");
    LayoutHandle tile = layout_.Image(box, CardName("evLogoTile", card), -288, 264, 160, 160, "card");
    layout_.Paint(tile, "raised");
    layout_.Image(tile, CardName("evLogo", card), 0, 0, 56, 56);
    LayoutHandle title = Cell(layout_, box, CardName("evTitle", card), 96, 284, 544, 124, "header",
                              "text", HAlign::Left);
    tree.Get(title)->wrap = true;
    tree.Get(title)->bold = true;
    Cell(layout_, box, CardName("evStatus", card), 96, 200, 544, 48, "label", "muted",
         HAlign::Left);
    LayoutHandle rule = layout_.Image(box, CardName("evRule", card), 0, 144, kCardWidth - 64, 2,
                                      "comp_line");
    layout_.Paint(rule, "line");

    ColumnHeader(layout_, labels_, box, CardName("evPrizeCaption", card), -192, 96, 352, 40,
                 "event.prizePool", HAlign::Left);
    LayoutHandle prize = Cell(layout_, box, CardName("evPrize", card), -192, 36, 352, 80, "hero",
                              "gold", HAlign::Left);
    tree.Get(prize)->bold = true;
    ColumnHeader(layout_, labels_, box, CardName("evTypeCaption", card), 192, 96, 352, 40,
                 "event.type", HAlign::Left);
    LayoutHandle type = Cell(layout_, box, CardName("evType", card), 192, 36, 352, 80, "header",
                             "text", HAlign::Left);
    tree.Get(type)->bold = true;

    LayoutHandle calendar = layout_.Image(box, CardName("evDateIcon", card), -344, -64, 48, 48,
                                          "comp_calendar");
    layout_.Paint(calendar, "muted");
    Cell(layout_, box, CardName("evDate", card), 32, -64, 672, 56, "body", "text", HAlign::Left);
    // The format: a group stage, and play-offs after it except in a qualifier.
    struct Stage {
        const char* name;
        const char* key;
        float x;
    };
    for (const Stage& stage : {Stage{"evGroupStage", "event.groupStage", -232},
                               Stage{"evPlayoffs", "event.playoffs", 56}}) {
        LayoutHandle chip = layout_.Image(box, CardName(stage.name, card), stage.x, -152, 272, 56, "row");
        layout_.Paint(chip, "raised");
        TextLabel(layout_, labels_, chip, CardName(stage.name, card) + "Text", 0, 0, 240, 48,
                  stage.key, "caption", "muted");
    }

    LayoutHandle button = CaptionedButton(layout_, labels_, box, CardName("evRegister", card), 0,
                                          -280, kCardWidth - 64, 96,
                                          "EventRegistration:" + std::to_string(card),
                                          "event.register");
    layout_.Paint(button, "primary");
    LayoutHandle caption = layout_[CardName("evRegister", card) + "Caption"];
    layout_.Style(caption, "body", "primaryText");
    tree.Get(caption)->bold = true;
}

EventScreen::~EventScreen() { StopRoutines(); }

int32_t EventScreen::BoardBase() const {
    return EventBoardBase(competitions_.events, CareerState::day);
}

// ---- Cards ----

void EventScreen::Refresh() {
    const int32_t base = BoardBase();
    // The overview needs an event of the team's own: without one its button looks disabled.
    LookEnabled(layout_, layout_["evOverview"], layout_["evOverviewCaption"], HasEvent());
    for (int card = 0; card < kCards; ++card) FillCard(card, base + card);
    for (int page = 1; page <= 2; ++page) {
        SetText(layout_, CardName("evEmpty", page),
                Tr("No earlier events", "Более ранних турниров нет", "Keine früheren Turniere"));
    }
    ShowPage();
}

// The marker of the page shown lights up, and an arrow dims when no event lies its way.
void EventScreen::ShowPage() {
    LayoutTree& tree = layout_.Tree();
    const int page = static_cast<int>(std::lround(-tree.Get(content_)->position.x / kPageWidth));
    int lastPage = -1;
    for (int card = 0; card < kCards; ++card) {
        if (tree.Get(layout_[CardName("evCard", card)])->ActiveSelf()) lastPage = card / 2;
    }
    for (int p = 0; p < kPages; ++p) {
        const LayoutHandle marker = layout_[CardName("evPage", p)];
        tree.SetActive(marker, p <= lastPage && lastPage > 0);
        layout_.Paint(marker, p == page ? "primary" : "faint");
    }
    layout_.Paint(layout_["evLeftIcon"], page > 0 ? "text" : "faint");
    layout_.Paint(layout_["evRightIcon"], page < lastPage ? "text" : "faint");
}

void EventScreen::FillCard(int card, int32_t index) {
    LayoutTree& tree = layout_.Tree();
    const std::shared_ptr<Tournament> event = competitions_.events.At(index);
    tree.SetActive(layout_[CardName("evCard", card)], event != nullptr);
    registrationOpen_[static_cast<std::size_t>(card)] = false;
    if (!event) return;

    const LayoutHandle logo = layout_[CardName("evLogo", card)];
    LayoutObject* image = tree.Get(logo);
    const float edge = static_cast<float>(LogoSize(event->logo));
    image->picture = event->logo;
    image->size = {edge, edge};
    tree.SetActive(logo, !event->logo.empty());

    SetText(layout_, CardName("evPrize", card), PrizeText(event->prizePool));
    SetText(layout_, CardName("evTitle", card), event->title);
    SetText(layout_, CardName("evType", card), event->type);
    layout_.Paint(layout_[CardName("evType", card)], TierColour(event->tier));
    tree.SetActive(layout_[CardName("evPlayoffs", card)], event->btype != Tournament::kQualifier);
    const int32_t today = CareerState::day;
    SetText(layout_, CardName("evDate", card), dateText_(event->day - today));

    // Where the team stands with the event, the way the register button would answer.
    std::string status;
    const char* colour = "muted";
    bool open = false;
    if (myTeam_ && myTeam_->currentTournament == index) {
        status = Tr("Registered", "Вы записаны", "Angemeldet");
        colour = "positive";
    } else if (event->state == 2) {
        status = Tr("Finished", "Завершён", "Beendet");
        colour = "faint";
    } else if (event->state == 1) {
        status = Tr("Under way", "Идёт", "Läuft");
        colour = "warning";
    } else if (event->open == 0) {
        status = Tr("By invitation only", "Только по приглашению", "Nur auf Einladung");
    } else if (event->day - 3 <= today && today <= event->day) {
        status = Tr("Registration open", "Регистрация открыта", "Anmeldung offen");
        colour = "positive";
        open = true;
    } else {
        status = Tr("Registration from ", "Регистрация с ", "Anmeldung ab ") +
                 dateText_(event->day - today - 3);
    }
    SetText(layout_, CardName("evStatus", card), status);
    layout_.Paint(layout_[CardName("evStatus", card)], colour);
    // The register button stands out only while the event takes registrations and the team
    // is free to enter; elsewhere it looks disabled and its tap still answers why not
    // (a team still playing another event cannot register anywhere).
    if (myTeam_ && myTeam_->currentTournament != -1) {
        const std::shared_ptr<Tournament> current = competitions_.events.At(myTeam_->currentTournament);
        if (current && current->state != 2) open = false;
    }
    registrationOpen_[static_cast<std::size_t>(card)] = open;
    layout_.Paint(layout_[CardName("evRegister", card)], open ? "primary" : "surface");
    layout_.Paint(layout_[CardName("evRegister", card) + "Caption"], open ? "primaryText" : "muted");
}

std::string EventScreen::PrizeText(int32_t prizePool) { return FormatMoney(prizePool); }

// ---- Registration ----

bool EventScreen::HasEvent() const {
    return myTeam_ && competitions_.events.At(myTeam_->currentTournament) != nullptr;
}

// The overview of the team's event; without one the tap says so and the board stays.
void EventScreen::EventOverview() {
    if (!HasEvent()) {
        screens_.ShowPopUp(Tr("You have to register for a tournament",
                              "Для начала вы должны зарегистрироваться на турнир",
                              "Sie müssen sich für ein Turnier anmelden"));
        return;
    }
    screens_.SwitchMenu("eventpreview");
}

RegistrationResult EventScreen::EventRegistration(int i) {
    RegistrationResult result =
        quillor::EventRegistration(competitions_, myTeam_, BoardBase() + i, dateText_);
    if (result.status != RegistrationStatus::NoEvent) screens_.ShowPopUp(Tr(result.message));
    // A card that took the team says so at once.
    if (myTeam_ && myTeam_->currentTournament == BoardBase() + i) Refresh();
    return result;
}

// ---- Slide ----

void EventScreen::EventPreviewLeft() { Slide(+1); }
void EventScreen::EventPreviewRight() { Slide(-1); }

void EventScreen::Slide(float direction) {
    if (screens_.transition) return;
    const float x = layout_.Tree().Get(content_)->position.x;
    if (direction > 0 && !(x < kSlideLimit)) return;
    if (direction < 0 && !(x > -kSlideLimit)) return;
    slide_ = scheduler_.Start(this, SlideRoutine(this, direction));
}

Routine EventScreen::SlideRoutine(EventScreen* self, float direction) {
    self->screens_.transition = true;
    const int rate = AnimationRate::Index();
    for (int step = 0; step < AnimationRate::Steps(rate); ++step) {
        self->layout_.Tree().Get(self->content_)->position.x += direction * kStepSize[rate];
        co_await Seconds(CareerState::frameTime);
    }
    self->screens_.transition = false;
    self->ShowPage();
}

void EventScreen::StopRoutines() {
    if (!scheduler_.IsRunning(slide_)) return;
    scheduler_.Stop(slide_);
    screens_.transition = false;
}

// ---- Wiring ----

void EventScreen::RegisterActions(ActionRouter& router) {
    screens_.SetScreenDrawer("event", [this] { Refresh(); });
    router.Register("EventRegistration", [this](std::string_view argument) {
        int i = 0;
        if (!ActionRouter::ParseIndex(argument, kCards, i)) return false;
        EventRegistration(i);
        return true;
    });
    // A card's registration goes through only where the card says it is open; elsewhere the
    // tap explains why not.
    router.SetPrecondition("EventRegistration", [this](std::string_view argument) {
        int i = 0;
        return ActionRouter::ParseIndex(argument, kCards, i) &&
               registrationOpen_[static_cast<std::size_t>(i)];
    });
    router.Register("EventOverview", [this](std::string_view) {
        EventOverview();
        return true;
    });
    router.SetPrecondition("EventOverview", [this](std::string_view) { return HasEvent(); });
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

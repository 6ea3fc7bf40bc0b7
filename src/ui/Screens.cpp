#include "ui/Screens.h"

#include <algorithm>

#include "core/CareerState.h"
#include "ui/ActionRouter.h"
#include "ui/AdManager.h"
#include "ui/GameLayout.h"
#include "ui/TranslateObject.h"

namespace quillor {

namespace {

// Every screen by name: its main panel, and whether the menu frame stays up with it.
struct ScreenEntry {
    const char* name;
    const char* panel;
    bool framed;
};
constexpr ScreenEntry kScreens[] = {
    {"menu", "mainUI", true},
    {"team", "teamUI", true},
    {"transfers", "transfersUI", true},
    {"transferssettings", "transfersSettingsUI", true},
    {"transferslist", "transfersListUI", true},
    {"training", "trainingUI", true},
    {"academy", "academyUI", true},
    {"merch", "merchUI", true},
    {"league", "leagueUI", true},
    {"sponsor", "sponsorUI", true},
    {"sponsoroffer", "sponsorOfferUI", true},
    {"settings", "settingsUI", true},
    {"stats", "statsUI", true},
    {"statteams", "statteamsUI", true},
    {"results", "resultsUI", true},
    {"event", "eventUI", true},
    {"eventpreview", "eventPreviewUI", true},
    {"teamchoice", "teamChoiceUI", true},
    {"match", "matchUI", false},
    {"pickban", "pickbansUI", false},
    {"careerend", "careerEndUI", true},
};

const ScreenEntry* FindScreen(std::string_view menu) {
    for (const ScreenEntry& entry : kScreens) {
        if (menu == entry.name) return &entry;
    }
    return nullptr;
}

// The frame-rate setting as an index into the per-rate step tables.
int Rate() { return std::min<int>(CareerState::rateSetting, 2); }

// Steps of the leave animation and the page turn, and their distance factor.
constexpr int kSteps[] = {32, 16, 8};
constexpr float kFactor[] = {1, 2, 4};
// Scale step of the pop-ups.
constexpr float kPopUpStep[] = {1.0f / 32, 1.0f / 16, 1.0f / 8};
// Page turn: size step of the page markers and the strip's move per step.
constexpr float kMarkerStep[] = {0.5f, 1, 2};
constexpr float kStripStep[] = {60, 120, 240};

// How far one step of the leave animation moves a piece, at factor 1.
constexpr float kLeaveDx = 72;
constexpr float kLeaveDy = 48;
// The strip turns only from one of its two resting places.
constexpr float kPageThreshold = 950;
// The background turns back beyond these and never drifts faster than this per step.
constexpr float kDriftBound = 900;
constexpr float kDriftSpeed = 0.5f;
// How often resting decoration looks whether it may move again.
constexpr float kAmbientLookSeconds = 0.25f;
// How often a pop-up looks again whether the lock is free.
constexpr float kPopUpPoll = 0.125f;

}  // namespace

Screens::Screens(GameLayout& layout, Scheduler& scheduler, AdManager& ads)
    : layout_(layout), tree_(layout.Tree()), scheduler_(scheduler), ads_(ads) {}

Screens::~Screens() {
    scheduler_.StopAll(this);
    scheduler_.StopAll(&driftOwner_);
}

bool Screens::IsScreen(std::string_view menu) { return FindScreen(menu) != nullptr; }

// ---- Switching ----

void Screens::SwitchMenu(std::string menu) {
    if (menu.empty()) return;
    currentMenu = std::move(menu);
    scheduler_.Start(this, SwitchRoutine(this));
}

void Screens::SetScreenDrawer(std::string menu, std::function<void()> drawer) {
    drawers_[std::move(menu)] = std::move(drawer);
}

// The leave animation runs as a child, so that the new screen replaces the old one in the
// frame the pieces come back: the old screen is never seen whole again, and a pop-up waiting
// for the lock opens over the new screen.
Routine Screens::SwitchRoutine(Screens* self) {
    const LayoutHandle leaving = self->currentMenuObject;
    if (!self->transition && self->tree_.IsValid(leaving)) {
        co_await LeaveRoutine(self, leaving);
    }
    auto animating = [self] { return self->transition; };
    co_await WaitWhile(animating, 0.0f);
    self->ShowCurrentMenu();
}

// Hides every screen panel, then shows the one asked for last (which may be newer than the
// switch that runs this).
void Screens::ShowCurrentMenu() {
    for (const std::string& panel : GameLayout::ScreenPanels()) {
        tree_.SetActive(layout_[panel], false);
    }
    const ScreenEntry* screen = FindScreen(currentMenu);
    const LayoutHandle frame = layout_["menuUI"];
    if (screen == nullptr) {
        currentMenuObject = {};
        tree_.SetActive(frame, true);
        return;
    }
    const auto drawer = drawers_.find(screen->name);
    if (drawer != drawers_.end()) {
        const std::function<void()> draw = drawer->second;  // may replace itself
        draw();
    }
    currentMenuObject = layout_[screen->panel];
    tree_.SetActive(frame, screen->framed);
    tree_.SetActive(currentMenuObject, true);
}

RoutineHandle Screens::LoadOverlay(LayoutHandle current) {
    if (transition || !tree_.IsValid(current)) return {};
    return scheduler_.Start(this, LeaveRoutine(this, current));
}

Routine Screens::LeaveRoutine(Screens* self, LayoutHandle current) {
    self->transition = true;
    const int rate = Rate();
    const float f = kFactor[rate];
    // The panel itself is piece 0 and stays; the shown pieces below it fly, odd ones up-left,
    // even ones down-right.
    self->flown_.clear();
    for (const LayoutHandle piece : self->tree_.Subtree(current)) {
        if (piece == current || !self->tree_.ActiveInHierarchy(piece)) continue;
        self->flown_.emplace_back(piece, self->tree_.Get(piece)->position);
    }
    for (int step = 0; step < kSteps[rate]; ++step) {
        for (std::size_t i = 0; i < self->flown_.size(); ++i) {
            LayoutObject* piece = self->tree_.Get(self->flown_[i].first);
            if (piece == nullptr) continue;
            const float sign = (i + 1) % 2 == 1 ? -1.0f : 1.0f;
            piece->position.x += sign * kLeaveDx * f;
            piece->position.y -= sign * kLeaveDy * f;
        }
        co_await Seconds(CareerState::frameTime);
    }
    self->RestoreFlownPieces();
    self->transition = false;
}

void Screens::RestoreFlownPieces() {
    for (const auto& [handle, place] : flown_) {
        if (LayoutObject* piece = tree_.Get(handle)) piece->position = place;
    }
    flown_.clear();
}

// ---- Pop-ups ----

Routine Screens::PopUpRoutine(Screens* self, LayoutHandle panel, bool open) {
    auto locked = [self] { return self->transition; };
    co_await WaitWhile(locked, kPopUpPoll);
    self->transition = true;
    // Open, it goes on top of the stack as it starts to grow; closing, it gives the touches
    // back at once while it shrinks.
    if (open) {
        self->OpenModal(panel, self->CloserOf(panel));
    } else {
        self->CloseModal(panel);
    }
    const float step = kPopUpStep[Rate()];
    for (;;) {
        LayoutObject* window = self->tree_.Get(panel);
        if (window == nullptr) break;
        if (open ? window->scale.x >= 1 : window->scale.x <= 0) break;
        const float s = window->scale.x + (open ? step : -step);
        window->scale = {s, s, s};
        co_await Seconds(CareerState::frameTime);
    }
    self->transition = false;
}

void Screens::ShowPopUp(std::string text) {
    tree_.Get(layout_["popupText"])->text = std::move(text);
    scheduler_.Start(this, PopUpRoutine(this, layout_["popupWindow"], true));
}

void Screens::HidePopUp() {
    scheduler_.Start(this, PopUpRoutine(this, layout_["popupWindow"], false));
}

void Screens::ShowPopUpAsk(std::string text, bool showAdd, std::string yesCaption,
                           std::string noCaption) {
    showAddAgree = showAdd;
    tree_.Get(layout_["popupAskText"])->text = std::move(text);
    if (yesCaption.empty()) yesCaption = Tr("Yes", "Да", "Ja");
    if (noCaption.empty()) noCaption = Tr("No", "Нет", "Nein");
    tree_.Get(layout_["popupAskYesCaption"])->text = std::move(yesCaption);
    tree_.Get(layout_["popupAskNoCaption"])->text = std::move(noCaption);
    waitsForAnswer_ = answerRequired;
    answerRequired = false;
    tree_.SetActive(layout_["popupAskClose"], !waitsForAnswer_);
    scheduler_.Start(this, PopUpRoutine(this, layout_["popupWindowAsk"], true));
}

void Screens::AgreePopUpAsk(bool switchMenu) {
    // A copy: the pending action may ask the next question, which replaces popupQuest.
    const std::function<uint8_t(bool)> quest = popupQuest;
    if (quest) quest(true);
    if (showAddAgree) ads_.ShowAdd();
    if (switchMenu) SwitchMenu(changeQuest);
    dontSwitchMenuDemand = false;
    HidePopUpAsk();
}

void Screens::DisagreePopUpAsk(bool switchMenu) {
    const std::function<uint8_t(bool)> quest = popupQuest;
    if (quest) quest(false);
    if (switchMenu && !dontSwitchMenuDemand) SwitchMenu(changeQuest);
    dontSwitchMenuDemand = false;
    HidePopUpAsk();
}

void Screens::DismissPopUpAsk() {
    if (!waitsForAnswer_) HidePopUpAsk();
}

void Screens::HidePopUpAsk() {
    waitsForAnswer_ = false;
    dontSwitchMenuDemand = false;
    scheduler_.Start(this, PopUpRoutine(this, layout_["popupWindowAsk"], false));
}

void Screens::ShowPopUpAc() {
    scheduler_.Start(this, PopUpRoutine(this, layout_["popupWindowAc"], true));
}

void Screens::HidePopUpAc() {
    scheduler_.Start(this, PopUpRoutine(this, layout_["popupWindowAc"], false));
}

// ---- Description panel ----

void Screens::PopUpDesc(LayoutHandle rt) {
    animatedRect = rt;
    OpenModal(rt, [this] { PopDownDesc(); });
    AnimateDescription(rt, true);
}

void Screens::PopDownDesc() {
    CloseModal(animatedRect);
    AnimateDescription(animatedRect, false);
}

// ---- The pop-up stack and the back action ----

void Screens::OpenModal(LayoutHandle panel, std::function<void()> close) {
    std::erase_if(closers_, [panel](const auto& entry) { return entry.first == panel; });
    closers_.emplace_back(panel, std::move(close));
    tree_.PushModal(panel);
}

void Screens::CloseModal(LayoutHandle panel) {
    std::erase_if(closers_, [panel](const auto& entry) { return entry.first == panel; });
    tree_.RemoveModal(panel);
}

std::function<void()> Screens::CloserOf(LayoutHandle panel) {
    if (panel == layout_["popupWindowAsk"]) return [this] { DismissPopUpAsk(); };
    if (panel == layout_["popupWindowAc"]) return [this] { HidePopUpAc(); };
    return [this] { HidePopUp(); };
}

void Screens::Back() {
    const LayoutHandle top = tree_.TopModal();
    if (!top.IsNull()) {
        for (const auto& [panel, close] : closers_) {
            if (panel != top) continue;
            const std::function<void()> closeTop = close;  // closing edits the list
            closeTop();
            return;
        }
        return;
    }
    if (transition || !tree_.ActiveInHierarchy(layout_["menuUI"])) return;
    if (currentMenu == "teamchoice" || currentMenu.empty()) return;
    if (currentMenu != "menu") {
        SwitchMenu("menu");
        return;
    }
    popupQuest = [this](bool yes) -> uint8_t {
        if (yes && quitGame) quitGame();
        return yes ? 1 : 0;
    };
    changeQuest.clear();
    ShowPopUpAsk(Tr("Save the career and quit?", "Сохранить карьеру и выйти?",
                    "Karriere speichern und beenden?"),
                 false);
}

// A panel opened while it still closes (or the other way round) would be pulled both ways
// for ever; the newer animation replaces the older one of the same panel.
void Screens::AnimateDescription(LayoutHandle rt, bool open) {
    if (!tree_.IsValid(rt)) return;
    if (rt == descriptionRect_) scheduler_.Stop(descriptionRoutine_);
    descriptionRect_ = rt;
    descriptionRoutine_ = scheduler_.Start(this, DescriptionRoutine(this, rt, open));
}

Routine Screens::DescriptionRoutine(Screens* self, LayoutHandle rt, bool open) {
    for (;;) {
        LayoutObject* panel = self->tree_.Get(rt);
        if (panel == nullptr) break;
        if (open ? panel->scale.x >= 1 : panel->scale.x <= 0) break;
        const float step = CareerState::frameTime * 4 * (open ? 1.0f : -1.0f);
        panel->scale.x += step;
        panel->scale.y += step;
        co_await Seconds(CareerState::frameTime);
    }
}

// ---- Main menu ----

void Screens::MainMenuSwitchPage() {
    if (transition) return;
    const float x = tree_.Get(layout_["mmTransform"])->position.x;
    if (x > kPageThreshold) {
        scheduler_.Start(this, PageTurnRoutine(this, -1));
    } else if (x < -kPageThreshold) {
        scheduler_.Start(this, PageTurnRoutine(this, +1));
    }
}

// direction -1 shows the second page (the first marker shrinks), +1 the first.
Routine Screens::PageTurnRoutine(Screens* self, float direction) {
    self->transition = true;
    const int rate = Rate();
    const LayoutHandle strip = self->layout_["mmTransform"];
    const LayoutHandle first = self->layout_["mmB1"];
    const LayoutHandle second = self->layout_["mmB2"];
    for (int step = 0; step < kSteps[rate]; ++step) {
        co_await Seconds(CareerState::frameTime);
        self->tree_.Get(strip)->position.x += direction * kStripStep[rate];
        LayoutObject* b1 = self->tree_.Get(first);
        LayoutObject* b2 = self->tree_.Get(second);
        b1->size.x += direction * kMarkerStep[rate];
        b1->size.y = b1->size.x;
        b2->size.x -= direction * kMarkerStep[rate];
        b2->size.y = b2->size.x;
    }
    self->transition = false;
}

RoutineHandle Screens::MovingMenu() {
    if (!scheduler_.IsRunning(drift_)) drift_ = scheduler_.Start(&driftOwner_, DriftRoutine(this));
    return drift_;
}

// Swings the background between the bounds, accelerating towards the far end; a restart
// request begins again from rest with the factor of the current frame rate.
Routine Screens::DriftRoutine(Screens* self) {
    const LayoutHandle background = self->layout_["menuBackground"];
    for (;;) {
        float r = 1;
        float v = 0;
        const float f = kFactor[Rate()];
        for (;;) {
            if (self->shouldExitMM) {
                self->shouldExitMM = false;
                break;
            }
            // Decoration: it rests while the host says so (no input for a while, or the
            // player turned it off), and goes on from where it stood.
            if (self->scheduler_.AmbientResting()) {
                auto resting = [self] { return self->scheduler_.AmbientResting() && !self->shouldExitMM; };
                co_await WaitWhile(resting, kAmbientLookSeconds);
                continue;
            }
            LayoutObject* panel = self->tree_.Get(background);
            if (panel->position.x < -kDriftBound) r = 1;
            if (panel->position.x > kDriftBound) r = -1;
            v = std::clamp(v + CareerState::frameTime * r * f, -kDriftSpeed, kDriftSpeed);
            panel->position.x += v * f;
            co_await Seconds(CareerState::frameTime);
        }
    }
}

// ---- Wiring ----

void Screens::RegisterActions(ActionRouter& router) {
    router.Register("SwitchMenu", [this](std::string_view screen) {
        SwitchMenu(std::string(screen));
        return true;
    });
    router.Register("HidePopUp", [this](std::string_view) {
        HidePopUp();
        return true;
    });
    router.Register("AgreePopUpAsk", [this](std::string_view argument) {
        bool switchMenu = false;
        if (!ActionRouter::ParseFlag(argument, switchMenu)) return false;
        AgreePopUpAsk(switchMenu);
        return true;
    });
    router.Register("DisagreePopUpAsk", [this](std::string_view argument) {
        bool switchMenu = false;
        if (!ActionRouter::ParseFlag(argument, switchMenu)) return false;
        DisagreePopUpAsk(switchMenu);
        return true;
    });
    router.Register("HidePopUpAsk", [this](std::string_view) {
        DismissPopUpAsk();
        return true;
    });
    router.Register("HidePopUpAc", [this](std::string_view) {
        HidePopUpAc();
        return true;
    });
    router.Register("PopUpDesc", [this](std::string_view name) {
        if (!layout_.Has(name)) return false;
        PopUpDesc(layout_[name]);
        return true;
    });
    router.Register("PopDownDesc", [this](std::string_view) {
        PopDownDesc();
        return true;
    });
    router.Register("MainMenuSwitchPage", [this](std::string_view) {
        MainMenuSwitchPage();
        return true;
    });
    router.Register("Back", [this](std::string_view) {
        Back();
        return true;
    });
}

void Screens::StopRoutines() {
    scheduler_.StopAll(this);
    scheduler_.StopAll(&driftOwner_);
    RestoreFlownPieces();
    transition = false;
}

}  // namespace quillor

#include "ui/framework/Screens.h"

#include <algorithm>
#include <span>

#include "core/CareerState.h"
#include "ui/framework/ActionRouter.h"
#include "ui/framework/AdManager.h"
#include "ui/framework/AnimationRate.h"
#include "ui/framework/GameLayout.h"
#include "ui/parts/ScreenKit.h"
#include "ui/framework/ScreenTable.h"
#include "ui/text/TranslateObject.h"

namespace quillor {

namespace {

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
    : layout_(layout),
      tree_(layout.Tree()),
      parts_(layout.Kept<Parts>()),
      pages_(layout.Kept<MenuPages>()),
      scheduler_(scheduler),
      ads_(ads) {}

Screens::~Screens() {
    scheduler_.StopAll(this);
    scheduler_.StopAll(&driftOwner_);
}

bool Screens::IsScreen(std::string_view menu) { return FindScreen(menu) != nullptr; }

LayoutHandle Screens::PanelOf(std::string_view screen) const {
    const ScreenEntry* entry = FindScreen(screen);
    if (entry == nullptr) return {};
    return parts_.panels[static_cast<std::size_t>(entry - ScreenTable().data())];
}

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
    for (const LayoutHandle panel : parts_.panels) tree_.SetActive(panel, false);
    const ScreenEntry* screen = FindScreen(currentMenu);
    const LayoutHandle frame = parts_.frame;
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
    currentMenuObject = PanelOf(screen->name);
    RefreshStatus();
    tree_.SetActive(frame, screen->framed);
    tree_.SetActive(currentMenuObject, true);
}

RoutineHandle Screens::LoadOverlay(LayoutHandle current) {
    if (transition || !tree_.IsValid(current)) return {};
    return scheduler_.Start(this, LeaveRoutine(this, current));
}

Routine Screens::LeaveRoutine(Screens* self, LayoutHandle current) {
    self->transition = true;
    const float f = AnimationRate::Factor();
    const int steps = AnimationRate::Steps();
    // The panel itself is piece 0 and stays; the shown pieces below it fly, odd ones up-left,
    // even ones down-right.
    self->flown_.clear();
    for (const LayoutHandle piece : self->tree_.Subtree(current)) {
        if (piece == current || !self->tree_.ActiveInHierarchy(piece)) continue;
        self->flown_.emplace_back(piece, self->tree_.Get(piece)->position);
    }
    for (int step = 0; step < steps; ++step) {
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

void Screens::RefreshStatus() {
    LayoutObject* status = tree_.Get(parts_.status);
    // A new career has no club of its own until one is taken: no money to show yet.
    if (status != nullptr) status->text = statusText && !choiceRequired ? statusText() : std::string();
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
    const float step = AnimationRate::Of(kPopUpStep);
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
    tree_.Get(parts_.messageText)->text = std::move(text);
    RefreshStatus();
    scheduler_.Start(this, PopUpRoutine(this, parts_.message, true));
}

void Screens::HidePopUp() {
    scheduler_.Start(this, PopUpRoutine(this, parts_.message, false));
}

void Screens::Ask(Question question) {
    popupQuest = std::move(question.onAnswer);
    changeQuest = std::move(question.next);
    dontSwitchMenuDemand = question.stayOnNo;
    answerRequired = question.mustAnswer;
    ShowPopUpAsk(std::move(question.text), question.advertAfterYes,
                 std::move(question.yesCaption), std::move(question.noCaption));
}

bool Screens::QuestionOpen() const {
    const LayoutObject* question = tree_.Get(parts_.question);
    return question != nullptr && question->scale.x > 0;
}

void Screens::Answer(Question question, bool yes) {
    popupQuest = std::move(question.onAnswer);
    changeQuest = std::move(question.next);
    dontSwitchMenuDemand = question.stayOnNo;
    showAddAgree = question.advertAfterYes;
    yes ? AgreePopUpAsk(true) : DisagreePopUpAsk(true);
}

void Screens::ShowPopUpAsk(std::string text, bool showAdd, std::string yesCaption,
                           std::string noCaption) {
    showAddAgree = showAdd;
    tree_.Get(parts_.questionText)->text = std::move(text);
    if (yesCaption.empty()) yesCaption = Tr("Yes", "Да", "Ja");
    if (noCaption.empty()) noCaption = Tr("No", "Нет", "Nein");
    tree_.Get(parts_.yesCaption)->text = std::move(yesCaption);
    tree_.Get(parts_.noCaption)->text = std::move(noCaption);
    waitsForAnswer_ = answerRequired;
    answerRequired = false;
    tree_.SetActive(parts_.questionClose, !waitsForAnswer_);
    scheduler_.Start(this, PopUpRoutine(this, parts_.question, true));
}

void Screens::AgreePopUpAsk(bool switchMenu) {
    // A copy: the pending action may ask the next question, which replaces popupQuest.
    const std::function<uint8_t(bool)> quest = popupQuest;
    if (quest) quest(true);
    RefreshStatus();
    if (showAddAgree) ads_.ShowAdd();
    if (switchMenu) SwitchMenu(changeQuest);
    dontSwitchMenuDemand = false;
    HidePopUpAsk();
}

void Screens::DisagreePopUpAsk(bool switchMenu) {
    const std::function<uint8_t(bool)> quest = popupQuest;
    if (quest) quest(false);
    RefreshStatus();
    if (switchMenu && !dontSwitchMenuDemand) SwitchMenu(changeQuest);
    dontSwitchMenuDemand = false;
    HidePopUpAsk();
}

void Screens::DismissPopUpAsk() {
    if (!waitsForAnswer_) HidePopUpAsk();
}

void Screens::WithdrawQuestion() {
    popupQuest = nullptr;
    HidePopUpAsk();
}

void Screens::HidePopUpAsk() {
    waitsForAnswer_ = false;
    dontSwitchMenuDemand = false;
    scheduler_.Start(this, PopUpRoutine(this, parts_.question, false));
}

void Screens::ShowPopUpAc() {
    scheduler_.Start(this, PopUpRoutine(this, parts_.academyForm, true));
}

void Screens::HidePopUpAc() {
    scheduler_.Start(this, PopUpRoutine(this, parts_.academyForm, false));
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
    if (panel == parts_.question) return [this] { DismissPopUpAsk(); };
    if (panel == parts_.academyForm) return [this] { HidePopUpAc(); };
    return [this] { HidePopUp(); };
}

void Screens::Back() {
    if (beforeBack && beforeBack()) return;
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
    if (transition || !tree_.ActiveInHierarchy(parts_.frame)) return;
    if (choiceRequired || currentMenu == "teamchoice" || currentMenu.empty()) return;
    if (currentMenu != "menu") {
        SwitchMenu("menu");
        return;
    }
    Ask({.text = Tr("Save the career and quit?", "Сохранить карьеру и выйти?",
                    "Karriere speichern und beenden?"),
         .onAnswer = [this](bool yes) -> uint8_t {
             if (yes && quitGame) quitGame();
             return yes ? 1 : 0;
         }});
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
    const float x = tree_.Get(pages_.strip)->position.x;
    if (x > kPageThreshold) {
        scheduler_.Start(this, PageTurnRoutine(this, -1));
    } else if (x < -kPageThreshold) {
        scheduler_.Start(this, PageTurnRoutine(this, +1));
    }
}

// direction -1 shows the second page (the first marker shrinks), +1 the first.
Routine Screens::PageTurnRoutine(Screens* self, float direction) {
    self->transition = true;
    const int rate = AnimationRate::Index();
    const LayoutHandle strip = self->pages_.strip;
    const LayoutHandle first = self->pages_.firstMarker;
    const LayoutHandle second = self->pages_.secondMarker;
    for (int step = 0; step < AnimationRate::Steps(rate); ++step) {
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
    const LayoutHandle background = self->parts_.background;
    for (;;) {
        float r = 1;
        float v = 0;
        const float f = AnimationRate::Factor();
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
        if (choiceRequired) return true;  // the tap is taken and does nothing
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

// ---- Building ----

// The canvas over the whole screen and, at the bottom of it, the menu background: wider than
// the screen, it drifts by up to 900 either way; its frame shows the screen's part.
LayoutHandle Screens::BuildCanvas(GameLayout& g, Parts& parts) {
    LayoutTree& tree = g.Tree();
    LayoutHandle canvas = g.Panel(tree.Root(), "canvas", 0, 0, grid::kCanvasWidth,
                                  grid::kCanvasHeight);
    g.Stretch(canvas);
    LayoutHandle backdrop = g.Panel(canvas, "menuBackdrop", 0, 0, grid::kCanvasWidth,
                                    grid::kCanvasHeight);
    g.Stretch(backdrop);
    tree.Get(backdrop)->clipChildren = true;
    LayoutHandle background = g.Image(backdrop, "menuBackground", 0, 0, grid::kCanvasWidth + 1800,
                                      grid::kCanvasHeight, "menu_background");
    Anchoring drift;
    drift.x = AnchorX::Stretch;
    drift.y = AnchorY::Stretch;
    drift.marginLeft = drift.marginRight = -900;
    tree.Get(background)->coverPicture = true;
    g.Anchor(background, drift);
    parts.background = background;
    return canvas;
}

namespace {

// A rail item's icon, and the line of its caption under it.
constexpr float kRailIcon = 48;
constexpr float kRailCaptionHeight = 36;

}  // namespace

// The menu frame: a rail down the left edge of the screen with one item per screen, an icon
// and a caption each, the item of the screen shown lit. The rail's ground reaches the screen's
// edge (under a phone's notch too); its items keep to the safe area, centred in height.
LayoutHandle Screens::BuildMenuFrame(GameLayout& g, LayoutHandle canvas,
                                     const std::vector<LayoutHandle>& panels,
                                     LayoutHandle& status) {
    LayoutTree& tree = g.Tree();
    LayoutHandle frame = g.Panel(canvas, "menuUI", 0, 0, grid::kCanvasWidth, grid::kCanvasHeight);
    g.Stretch(frame);
    tree.Get(frame)->clipChildren = true;

    const auto alongTheLeftEdge = [&](LayoutHandle object, float centreFromEdge, bool tall) {
        Anchoring edge;
        edge.safeArea = true;
        edge.x = AnchorX::Left;
        edge.offset.x = centreFromEdge;
        if (tall) edge.y = AnchorY::Stretch;
        g.Anchor(object, edge);
    };
    const float groundWidth = grid::kRailWidth + grid::kRailOverhang;
    LayoutHandle ground = Decoration(g, frame, "menuRail", 0, 0, groundWidth, grid::kCanvasHeight,
                                     "shade", "surface");
    alongTheLeftEdge(ground, grid::kRailWidth - groundWidth / 2, true);
    LayoutHandle edgeLine = Decoration(g, frame, "menuRailEdge", 0, 0, 2, grid::kCanvasHeight, "shade",
                                       "line");
    alongTheLeftEdge(edgeLine, grid::kRailWidth - 1, true);

    LayoutHandle items = g.Panel(frame, "menuItems", 0, 0, grid::kRailWidth, grid::kCanvasHeight);
    alongTheLeftEdge(items, grid::kRailWidth / 2, false);
    struct Item {
        LayoutHandle button;
        LayoutHandle icon;
        LayoutHandle caption;
        std::string screen;
    };
    std::vector<Item> rail;
    int index = 0;
    for (const ScreenEntry* entry : RailScreens()) {
        const std::string screen(entry->name);
        const std::string name = "menu_" + screen;
        LayoutHandle button = g.Button(items, name, grid::kRailItemX, grid::RailItemY(index++),
                                     grid::kRailItemWidth, grid::kRailItemHeight,
                                     "SwitchMenu:" + screen, std::string(entry->rail.captionKey));
        ButtonLook(g, button, "surface", "caption", std::string(entry->rail.icon), kRailIcon);
        // The icon above its caption, both centred: the whole width of the item is the
        // caption's, so the longest ones ("Einstellungen", "Главное меню") keep the one size
        // every caption has, and the icon keeps the size an icon needs to be recognised.
        const LayoutHandle icon = tree.Find(button, name + "Icon");
        tree.Get(icon)->position = {0, grid::kRailItemHeight / 2 - kRailIcon / 2 - 2};
        LayoutObject* caption = tree.Get(tree.Find(button, name + "Caption"));
        caption->position = {0, -grid::kRailItemHeight / 2 + kRailCaptionHeight / 2};
        caption->size = {grid::kRailItemWidth - 16, kRailCaptionHeight};
        caption->hAlign = HAlign::Center;
        caption->shrinkToFit = false;
        rail.push_back({button, icon, caption->Self(), screen});
    }
    LayoutHandle marker = Decoration(g, items, "menuSelection", grid::kRailItemX - grid::kRailItemWidth / 2 - 5, 0,
                                     6, 56, "shade", "primary");
    tree.SetActive(marker, false);

    // Lighting the item of the screen that opens: a listener on each screen panel.
    const Color rest = g.Role("surface");
    const Color lit = g.Role("selected");
    const Color iconRest = g.Role("muted");
    const Color iconLit = g.Role("primary");
    LayoutTree* lightTree = &tree;
    const auto light = [lightTree, rail, marker, rest, lit, iconRest,
                        iconLit](const std::string& screen) {
        bool any = false;
        for (const Item& item : rail) {
            const bool on = item.screen == screen;
            lightTree->Get(item.button)->color = on ? lit : rest;
            lightTree->Get(item.icon)->color = on ? iconLit : iconRest;
            if (on) {
                lightTree->Get(marker)->position.y = lightTree->Get(item.button)->position.y;
                any = true;
            }
        }
        lightTree->SetActive(marker, any);
    };
    light("");

    // The money and the date, above the screens' title line at the top right of the safe area,
    // 24 units down and 64 in from the edges: a phone's rounded corner leaves it whole.
    constexpr float kStatusWidth = 480;
    status = g.Label(frame, "menuStatus", grid::kCanvasWidth / 2 - 64 - kStatusWidth / 2,
                     grid::kCanvasHeight / 2 - 24 - 20, kStatusWidth, 40, 28);
    g.Style(status, "caption", "muted", HAlign::Right);
    tree.Get(status)->bold = true;
    g.Pin(status);

    const std::span<const ScreenEntry> screens = ScreenTable();
    for (std::size_t i = 0; i < screens.size(); ++i) {
        if (!screens[i].framed) continue;
        const std::string screen(screens[i].lights);
        tree.AddActiveListener(panels[i], [light, screen](LayoutHandle, bool shown) {
            if (shown) light(screen);
        });
    }
    return frame;
}

// Pop-ups: the message, the yes/no question, the academy form and the description panel. A
// pop-up is closed at scale 0 and open at scale 1; the open and close animations scale them.
// The ones that can be dismissed without an answer carry a close icon in their top right
// corner.
void Screens::BuildPopUps(GameLayout& g, LayoutHandle canvas, Parts& parts) {
    LayoutTree& tree = g.Tree();
    auto closed = [&](LayoutHandle panel) {
        LayoutObject* object = tree.Get(panel);
        object->scale = {0, 0, 0};
    };
    // A close button in the corner of a pop-up of this size.
    const auto closeButton = [&](LayoutHandle popup, const std::string& name, Vec2 size,
                                    const char* action) {
        LayoutHandle close = g.Button(popup, name, size.x / 2 - 60, size.y / 2 - 60, 88, 88, action);
        ButtonLook(g, close, "raised", "label", "icon_close", 48);
        return close;
    };
    const auto sentence = [&](LayoutHandle popup, const std::string& name, float y, Vec2 box) {
        LayoutHandle text = StyledLabel(g, popup, name, 0, y, box.x, box.y, "body", "text",
                                        HAlign::Center);
        tree.Get(text)->wrap = true;
        return text;
    };

    LayoutHandle message = g.Image(canvas, "popupWindow", 0, 0, 1040, 480, "popup");
    closed(message);
    parts.message = message;
    parts.messageText = sentence(message, "popupText", 50, {920, 260});
    ButtonLook(g, g.Button(message, "popupClose", 0, -160, 300, 100, "HidePopUp", "common.ok"),
               "primary", "body");

    const Vec2 askSize{1040, 480};
    LayoutHandle ask = g.Image(canvas, "popupWindowAsk", 0, 0, askSize.x, askSize.y, "popup");
    closed(ask);
    parts.question = ask;
    parts.questionText = sentence(ask, "popupAskText", 20, {920, 220});
    const LayoutHandle yes = g.Button(ask, "popupAskYes", -170, -160, 300, 100, "AgreePopUpAsk:1",
                                      "common.yes");
    ButtonLook(g, yes, "primary", "body");
    parts.yesCaption = tree.Find(yes, "popupAskYesCaption");
    const LayoutHandle no = g.Button(ask, "popupAskNo", 170, -160, 300, 100, "DisagreePopUpAsk:1",
                                     "common.no");
    ButtonLook(g, no, "raised", "body");
    parts.noCaption = tree.Find(no, "popupAskNoCaption");
    parts.questionClose = closeButton(ask, "popupAskClose", askSize, "HidePopUpAsk");

    // The academy's form: its fields are the academy screen's.
    const Vec2 academySize{1000, 720};
    LayoutHandle academy = g.Image(canvas, "popupWindowAc", 0, 0, academySize.x, academySize.y, "popup");
    closed(academy);
    parts.academyForm = academy;
    tree.Get(StyledLabel(g, academy, "acTitle", 0, 300, 720, 64, "header", "text",
                          HAlign::Center, "academy.newTalent"))->bold = true;
    closeButton(academy, "popupAcClose", academySize, "HidePopUpAc");

    // The description panel: what the settings do, a paragraph for each, as tall as the 16:9
    // canvas allows.
    const Vec2 descriptionSize{1600, 1000};
    LayoutHandle description =
        g.Image(canvas, "descriptionPanel", 0, 0, descriptionSize.x, descriptionSize.y, "popup");
    closed(description);
    tree.Get(StyledLabel(g, description, "descriptionTitle", -40, 440, 1300, 64, "header",
                          "text", HAlign::Center, "settings.helpTitle"))->bold = true;
    LayoutHandle text = StyledLabel(g, description, "descriptionText", 0, -44, 1480, 860, "body",
                                    "text", HAlign::Left, "settings.help");
    tree.Get(text)->wrap = true;
    tree.Get(text)->vAlign = VAlign::Top;
    closeButton(description, "descriptionClose", descriptionSize, "PopDownDesc");
}

}  // namespace quillor

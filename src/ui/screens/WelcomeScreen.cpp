#include "core/NumberFormat.h"
#include "ui/screens/WelcomeScreen.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/CareerState.h"
#include "core/Difficulty.h"
#include "core/Player.h"
#include "core/Team.h"
#include "core/Teams.h"
#include "platform/AudioOutput.h"
#include "platform/LayoutTree.h"
#include "platform/RandomSource.h"
#include "ui/framework/ActionRouter.h"
#include "ui/framework/GameLayout.h"
#include "ui/parts/ScreenKit.h"
#include "ui/framework/Screens.h"
#include "ui/screens/SettingsScreen.h"
#include "ui/text/TranslateObject.h"

namespace quillor {

namespace {

constexpr float kFadeSteps[] = {1.0f / 64, 1.0f / 32, 1.0f / 16};
// The pause of the blink at either end, and before the fade after the tap.
constexpr float kBlinkPause = 0.125f;
// How often the resting pulse looks whether it may go on.
constexpr float kAmbientLookSeconds = 0.25f;
// How long after the welcome pop-up of a new career the tutorial appears.
constexpr float kTutorialDelay = 0.25f;
constexpr int kTutorialSteps = 12;
// The tutorial steps at which the dashboard turns its page: into the club's departments, and
// back when the tutorial closes.
constexpr int kPageTurnStep = 6;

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
      tutor_(tutor),
      parts_(layout.Kept<Parts>()),
      teamChoice_(layout.Kept<TeamChoiceParts>()) {}

WelcomeScreen::~WelcomeScreen() { scheduler_.StopAll(this); }

void WelcomeScreen::StopRoutines() { scheduler_.StopAll(this); }

// ---- Building ----

namespace {

// How a highlight of the tutorial follows the screen's shape: like the content (centred), like
// the next-day button (the safe area's bottom right) or like the menu rail (the safe area's
// left edge, centred in height).
enum class Follow { Centre, BottomRight, Rail };

// Shades the whole screen but the hole, a part of the 16:9 canvas that follows the screen's
// shape as the part itself does, and rings the hole. The shades are four bands around it that
// reach past the screen's edges (the tutorial panel cuts them there).
void Spotlight(GameLayout& g, LayoutHandle mask, const Box& hole, Follow follow) {
    // Beyond the farthest edge of any screen shape from the centre, and past a near edge.
    constexpr float kFarX = 1300;
    constexpr float kFarY = 760;
    constexpr float kPast = 160;
    const bool corner = follow == Follow::BottomRight;
    const auto band = [&](const char* name, Anchoring anchoring, Vec2 at, Vec2 size) {
        LayoutHandle shade = Decoration(g, mask, name, at.x, at.y, size.x, size.y,
                                        "tutorial_mask", "shade");
        anchoring.safeArea = follow != Follow::Centre;
        if (anchoring.Active()) g.Anchor(shade, anchoring);
    };

    // Above and below the hole, across the whole width.
    Anchoring across;
    across.x = AnchorX::Stretch;
    across.marginLeft = across.marginRight = -kPast;
    Anchoring above = across;
    Anchoring below = across;
    Vec2 aboveAt{0, (hole.top + kFarY) / 2};
    Vec2 aboveSize{grid::kCanvasWidth, kFarY - hole.top};
    Vec2 belowAt{0, (hole.bottom - kFarY) / 2};
    Vec2 belowSize{grid::kCanvasWidth, hole.bottom + kFarY};
    if (corner) {
        above.y = AnchorY::Stretch;
        above.marginBottom = hole.top + grid::kCanvasHeight / 2;
        above.marginTop = -kPast;
        below.y = AnchorY::Bottom;
        belowSize.y = hole.bottom + grid::kCanvasHeight / 2 + kPast;
        below.offset.y = hole.bottom + grid::kCanvasHeight / 2 - belowSize.y / 2;
    }
    band("tuShadeAbove", above, aboveAt, aboveSize);
    band("tuShadeBelow", below, belowAt, belowSize);

    // Left and right of it, as tall as the hole.
    Anchoring left;
    Anchoring right;
    Vec2 leftAt{(hole.left - kFarX) / 2, hole.Y()};
    Vec2 leftSize{hole.left + kFarX, hole.H()};
    Vec2 rightAt{(hole.right + kFarX) / 2, hole.Y()};
    Vec2 rightSize{kFarX - hole.right, hole.H()};
    if (corner) {
        left.y = right.y = AnchorY::Bottom;
        left.offset.y = right.offset.y = hole.Y() + grid::kCanvasHeight / 2;
        left.x = AnchorX::Stretch;
        left.marginLeft = -kPast;
        left.marginRight = grid::kCanvasWidth / 2 - hole.left;
        right.x = AnchorX::Right;
        rightSize.x = grid::kCanvasWidth / 2 - hole.right + kPast;
        right.offset.x = hole.right - grid::kCanvasWidth / 2 + rightSize.x / 2;
    } else if (follow == Follow::Rail) {
        left.x = AnchorX::Left;
        leftSize.x = hole.left + grid::kCanvasWidth / 2 + kPast;
        left.offset.x = hole.left + grid::kCanvasWidth / 2 - leftSize.x / 2;
        right.x = AnchorX::Stretch;
        right.marginLeft = hole.right + grid::kCanvasWidth / 2;
        right.marginRight = -kPast;
    }
    band("tuShadeLeft", left, leftAt, leftSize);
    band("tuShadeRight", right, rightAt, rightSize);

    LayoutHandle ring = Decoration(g, mask, "tuRing", hole.X(), hole.Y(), hole.W(), hole.H(),
                                   "row_highlight", "primary");
    Anchoring ringAnchoring;
    ringAnchoring.safeArea = true;
    if (corner) {
        ringAnchoring.x = AnchorX::Right;
        ringAnchoring.offset.x = hole.X() - grid::kCanvasWidth / 2;
        ringAnchoring.y = AnchorY::Bottom;
        ringAnchoring.offset.y = hole.Y() + grid::kCanvasHeight / 2;
    } else if (follow == Follow::Rail) {
        ringAnchoring.x = AnchorX::Left;
        ringAnchoring.offset.x = hole.X() + grid::kCanvasWidth / 2;
    }
    if (ringAnchoring.Active()) g.Anchor(ring, ringAnchoring);
}


// The tutorial: a panel over the screens (but under the pop-ups) with one overlay per step.
// An overlay shades the screen except the part its step talks about, rings that part and
// carries its step's text in the callout at the bottom; the title and the next button stand in
// the callout on top of every overlay. Hidden until the tutorial starts; the overlays take the
// touches meant for the menu beneath.
void BuildTutorial(GameLayout& g, LayoutHandle canvas, WelcomeScreen::Parts& parts) {
    LayoutTree& tree = g.Tree();
    LayoutHandle tutorial = g.Panel(canvas, "tutorialUI", 0, 0, grid::kCanvasWidth, grid::kCanvasHeight);
    g.Stretch(tutorial);
    // The shades reach past the screen's edges on every shape; the panel cuts them there.
    tree.Get(tutorial)->clipChildren = true;

    struct Step {
        std::optional<Box> spot;
        Follow follow;
    };
    const Box dashboard{grid::kLeft, grid::kRight, -280, 400};
    const auto railItems = [](int first, int last) {
        const float x = -grid::kCanvasWidth / 2 + grid::kRailWidth / 2 + grid::kRailItemX;
        return Box{x - grid::kRailItemWidth / 2, x + grid::kRailItemWidth / 2,
                   grid::RailItemY(last) - grid::kRailItemHeight / 2, grid::RailItemY(first) + grid::kRailItemHeight / 2};
    };
    const Step steps[kTutorialSteps] = {
        {dashboard, Follow::Centre},                                      // the main menu
        {Box{464, 912, -492, -372}, Follow::BottomRight},                 // next day
        {Box{grid::kLeft, grid::kRight, 168, 400}, Follow::Centre},     // date, next match
        {Box{grid::ColumnLeft(0), grid::ColumnRight(11), -280, -80}, Follow::Centre},  // squad roles
        {Box{grid::ColumnLeft(0), grid::ColumnRight(2), -56, 144}, Follow::Centre},   // team value
        {Box{grid::ColumnLeft(3), grid::ColumnRight(6), -56, 144}, Follow::Centre},   // trophies
        {Box{grid::kLeft, grid::kRight, -150, 400}, Follow::Centre},    // the news page
        {railItems(1, 1), Follow::Rail},                                  // team
        {railItems(2, 2), Follow::Rail},                                  // training
        {railItems(3, 4), Follow::Rail},                                  // transfers, league
        {railItems(5, 7), Follow::Rail},                                  // academy, merch, sponsor
        {railItems(8, 8), Follow::Rail},                                  // events
    };
    // The callout ends where the main menu's Continue button does, left of Next Day, and
    // keeps to the same corner of the safe area: on every shape it covers the bottom row's
    // other buttons whole and leaves Next Day (step 1's spotlight) clear.
    const Box callout{grid::kLeft, 448, -510, -300};
    const auto withTheCorner = [&](LayoutHandle object) {
        const Vec2 at = tree.Get(object)->position;
        Anchoring corner;
        corner.safeArea = true;
        corner.x = AnchorX::Right;
        corner.y = AnchorY::Bottom;
        corner.offset = {at.x - grid::kCanvasWidth / 2, at.y + grid::kCanvasHeight / 2};
        g.Anchor(object, corner);
    };
    for (int step = 0; step < kTutorialSteps; ++step) {
        LayoutHandle mask = g.Image(tutorial, "tuMasks", 0, 0, grid::kCanvasWidth, grid::kCanvasHeight);
        g.Stretch(mask);
        parts.masks.push_back(mask);
        const Step& s = steps[step];
        if (s.spot) {
            Spotlight(g, mask, s.spot->Grown(s.follow == Follow::Rail ? 4 : 12), s.follow);
        } else {
            LayoutHandle shade = Decoration(g, mask, "tuShade", 0, 0, grid::kCanvasWidth, grid::kCanvasHeight,
                                            "tutorial_mask", "shade");
            g.Stretch(shade);
        }
        LayoutHandle card = Card(g, mask, "tuCard", callout, {.picture = "popup"});
        withTheCorner(card);
        g.Paint(card, "raised");
        const float half = callout.W() / 2;
        LayoutHandle counter = StyledLabel(g, card, "tuStep", half - 24 - 60,
                                           callout.H() / 2 - 40, 120, 40, "caption", "muted",
                                           HAlign::Right);
        tree.Get(counter)->text = std::to_string(step + 1) + " / " + std::to_string(kTutorialSteps);
        // The step's text, left of the next button (220 wide, 24 in from the edge).
        const float textWidth = callout.W() - 24 - 24 - 220 - 24;
        LayoutHandle text = StyledLabel(g, card, "tuText", -half + 24 + textWidth / 2, -26, textWidth, 132,
                                        "label", "text", HAlign::Left,
                                        "tutorial.step" + std::to_string(step));
        tree.Get(text)->wrap = true;
        tree.SetActive(mask, false);
    }
    const float top = callout.top - 40;
    LayoutHandle title = StyledLabel(g, tutorial, "tuTitle", callout.left + 24 + 300, top, 600, 48,
                                     "header", "primary", HAlign::Left, "tutorial.title");
    tree.Get(title)->bold = true;
    withTheCorner(title);
    LayoutHandle next = g.Button(tutorial, "tutorialNext", callout.right - 24 - 110,
                               callout.bottom + 24 + 50, 220, 100, "TutorialNext", "tutorial.next");
    withTheCorner(next);
    ButtonLook(g, next, "primary", "body");
    tree.SetActive(tutorial, false);
    parts.tutorial = tutorial;
}

}  // namespace

// The welcome screen, shown at start-up above everything but the pop-ups: the title picture
// over the whole screen (the whole of it is the button: a tap anywhere leaves the welcome), the
// game's name under its mark and the blinking invitation to tap.
void WelcomeScreen::Build(GameLayout& g, LayoutHandle welcome) {
    LayoutTree& tree = g.Tree();
    Parts parts;
    LayoutHandle image = g.Button(welcome, "welcomeImage", 0, 0, grid::kCanvasWidth, grid::kCanvasHeight, "WelcomeContinue");
    g.Stretch(image);
    tree.Get(image)->coverPicture = true;
    tree.Get(image)->picture = "welcome";
    tree.Get(image)->color = {1, 1, 1, 1};
    parts.image = image;
    // The emblem, the game's name, its tagline and the invitation stand together in the
    // middle of the screen at one size on every shape: the ground grows to cover a wider or
    // taller screen, they do not.
    parts.mark = Decoration(g, welcome, "welcomeMark", 0, 108, 720, 720, "welcome_mark", "text");
    tree.Get(parts.mark)->color = {1, 1, 1, 1};
    // The game's name is the same in every language.
    LayoutHandle name = StyledLabel(g, welcome, "welcomeName", 0, -304, 1000, 96, "hero", "text",
                                    HAlign::Center);
    tree.Get(name)->text = "QUILLOR";
    tree.Get(name)->bold = true;
    parts.name = name;
    parts.tagline = StyledLabel(g, welcome, "welcomeTagline", 0, -370, 1000, 48, "body", "muted",
                                HAlign::Center, "welcome.title");
    // The blink fades this label from white to nothing and back.
    parts.text = g.Label(welcome, "welcomeText", 0, -456, 1400, 72, g.TypeSize("header"),
                         "welcome.tapToContinue");
    // The tutorial goes over the screens and the welcome, under the pop-ups.
    BuildTutorial(g, tree.Get(welcome)->Parent(), parts);
    g.Keep(parts);
}

// The team choice: three offer cards side by side, each with the club's crest and name, its
// ranking place, star player and average age and the button to take it, and the button to stay
// with the current club. The cards share their label names; look them up within a card.
void WelcomeScreen::BuildTeamChoice(GameLayout& g, LayoutHandle teamChoiceUI) {
    LayoutTree& tree = g.Tree();
    TeamChoiceParts parts;
    Title(g, teamChoiceUI, "tcHeading", "teamChoice.title", 1200);
    // A new career hears from three clubs; a manager whose reputation grew, from new ones.
    parts.subtitle = StyledLabel(g, teamChoiceUI, "tcSubtitle", grid::kCentreX, 396, 1400, 48, "body", "muted",
                HAlign::Center, "teamChoice.subtitle");
    LayoutHandle promoted = StyledLabel(g, teamChoiceUI, "tcPromoted", grid::kCentreX, 396, 1400, 48,
                                        "body", "muted", HAlign::Center, "teamChoice.promoted");
    tree.SetActive(promoted, false);
    parts.promoted = promoted;
    for (int i = 0; i < 3; ++i) {
        const std::string index = std::to_string(i);
        const Box box{grid::ColumnLeft(4 * i), grid::ColumnRight(4 * i + 3), -300, 340};
        LayoutHandle card = Card(g, teamChoiceUI, "tcCard" + index, box);
        parts.cards[static_cast<std::size_t>(i)] = card;
        const float half = box.W() / 2;
        Decoration(g, card, "tcCrest", 0, 228, 96, 96, "hub_crest", "primary");
        tree.Get(StyledLabel(g, card, "tcTitle", 0, 132, box.W() - 48, 64, "header", "text",
                              HAlign::Center))->bold = true;
        Decoration(g, card, "tcRule", 0, 84, box.W() - 96, 2, "shade", "line");
        struct Fact {
            const char* label;
            const char* icon;
            float y;
        };
        // The club's average strength and money beside its place, so that the three offers
        // can be weighed against each other.
        const Fact facts[] = {{"tcPlacement", "hub_icon_rank", 40},
                              {"tcStar", "hub_icon_star", -10},
                              {"tcAge", "hub_icon_age", -60},
                              {"tcStrength", "hub_icon_versus", -110},
                              {"tcMoney", "hub_icon_value", -160}};
        for (const Fact& fact : facts) {
            Decoration(g, card, std::string(fact.label) + "Icon", -half + 56, fact.y, 48, 48,
                       fact.icon, "muted");
            StyledLabel(g, card, fact.label, 36, fact.y, box.W() - 128, 48, "label", "text",
                        HAlign::Left);
        }
        // Three equal choices: none of them is the screen's one main action, so the three
        // buttons share the plain look.
        LayoutHandle take = g.Button(card, "tcOffer" + index, 0, -244, box.W() - 96, 100,
                                   "TeamOffer:" + index, "teamChoice.take");
        ButtonLook(g, take, "raisedHigh", "body");
        g.Tree().Get(g.Tree().Find(take, "tcOffer" + index + "Caption"))->bold = true;
    }
    LayoutHandle stay = g.Button(teamChoiceUI, "staybutt", grid::kCentreX, -420, 560, 100, "StayWithTeam",
                               "teamChoice.stay");
    ButtonLook(g, stay, "raised", "body");
    parts.stay = stay;

    // Where a promoted manager's stay button is, a new career chooses its difficulty: the
    // settings' row, its caption on the left and the value between its arrows on the right.
    constexpr float kRowHalf = 500;
    const Box row{grid::kCentreX - kRowHalf, grid::kCentreX + kRowHalf, -470, -370};
    LayoutHandle difficulty = Card(g, teamChoiceUI, "tcDifficulty", row, {.picture = "row"});
    g.Paint(difficulty, "raised");
    Decoration(g, difficulty, "tcDifficultyIcon", -kRowHalf + 52, 0, 48, 48, "hub_icon_medal", "muted");
    StyledLabel(g, difficulty, "tcDifficultyCaption", -kRowHalf + 100 + 190, 0, 380, 72, "body", "text",
                HAlign::Left, "settings.difficulty");
    constexpr float kArrowRight = kRowHalf - 56;
    constexpr float kArrowLeft = kArrowRight - 400;
    ButtonLook(g, g.Button(difficulty, "tcDifficultyLeft", kArrowLeft, 0, 88, 88, "TeamChoiceDifficultyLeft"),
               "raisedHigh", "label", "hub_icon_left", 48);
    ButtonLook(g, g.Button(difficulty, "tcDifficultyRight", kArrowRight, 0, 88, 88, "TeamChoiceDifficultyRight"),
               "raisedHigh", "label", "hub_icon_right", 48);
    parts.difficultyValue = StyledLabel(g, difficulty, "tcDifficultyText", (kArrowLeft + kArrowRight) / 2, 0,
                                        300, 72, "body", "text", HAlign::Center);
    tree.Get(parts.difficultyValue)->bold = true;
    tree.SetActive(difficulty, false);
    parts.difficulty = difficulty;
    g.Keep(parts);
}

float WelcomeScreen::FadeStep(int rateSetting) {
    return kFadeSteps[std::clamp(rateSetting, 0, 2)];
}

void WelcomeScreen::RegisterActions(ActionRouter& router) {
    screens_.SetScreenDrawer("teamchoice", [this] { DrawTeamChoice(); });
    router.Register("WelcomeContinue", [this](std::string_view) {
        WelcomeContinue();
        return true;
    });
    router.Register("TeamOffer", [this](std::string_view argument) {
        int i = 0;
        if (!ActionRouter::ParseIndex(argument, 3, i)) return false;
        return TeamOffer(i);
    });
    router.Register("StayWithTeam", [this](std::string_view) {
        StayWithTeam();
        return true;
    });
    for (const auto& [action, by] : {std::pair{"TeamChoiceDifficultyLeft", -1},
                                     std::pair{"TeamChoiceDifficultyRight", +1}}) {
        router.Register(action, [this, by = by](std::string_view) {
            TurnDifficulty(by);
            return true;
        });
    }
    router.Register("TutorialNext", [this](std::string_view) {
        TutorialNext();
        return true;
    });
}

// ---- Welcome ----

RoutineHandle WelcomeScreen::StartWelcome() {
    welcomeStarted_ = true;
    blink_ = scheduler_.Start(this, BlinkRoutine(this));
    return blink_;
}

Routine WelcomeScreen::BlinkRoutine(WelcomeScreen* self) {
    const LayoutHandle handle = self->parts_.text;
    LayoutTree& tree = self->layout_.Tree();
    co_await Seconds(kBlinkPause);
    for (;;) {
        // Decoration: the pulse rests at full strength while the host says so.
        auto resting = [self] { return self->scheduler_.AmbientResting(); };
        co_await WaitWhile(resting, kAmbientLookSeconds);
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
    if (!welcomeStarted_ || leaving_) return;
    leaving_ = true;
    scheduler_.Start(this, LeaveRoutine(this));
}

Routine WelcomeScreen::LeaveRoutine(WelcomeScreen* self) {
    LayoutTree& tree = self->layout_.Tree();
    const LayoutHandle label = self->parts_.text;
    const LayoutHandle picture = self->parts_.image;
    self->audio_.PlayOnce(kEnterGameClip);
    self->scheduler_.Stop(self->blink_);
    tree.Get(label)->color = {1, 1, 1, 1};
    co_await Seconds(kBlinkPause);
    // The game's name and tagline under the picture's mark fade with it, at the same pace.
    const std::vector<LayoutHandle> titles = {self->parts_.name, self->parts_.tagline};
    while (tree.Get(label)->color.a > 0) {
        const float step = FadeStep(CareerState::rateSetting);
        Darken(tree.Get(label)->color, step);
        Darken(tree.Get(picture)->color, step);
        Darken(tree.Get(self->parts_.mark)->color, step);
        for (const LayoutHandle title : titles) Fade(tree.Get(title)->color, step);
        co_await Seconds(CareerState::frameTime);
    }
    if (self->leadElsewhere && self->leadElsewhere()) co_return;
    self->EnterCareer();
}

void WelcomeScreen::EnterCareer() {
    if (CareerState::day != 1) {
        screens_.SwitchMenu("menu");
        return;
    }
    // A new career gets its calendar here; a career saved on day 1 has one already and keeps
    // its match records' numbering.
    const bool exists = calendar.calendarExists && calendar.calendarExists();
    if (!exists) {
        if (calendar.generateCalendar) calendar.generateCalendar();
        if (calendar.resetRecordCounter) calendar.resetRecordCounter();
    }
    // A career saved on day 1 after its club was taken goes on with that club; one saved
    // while the choice was open is offered clubs again.
    screens_.SwitchMenu(CareerState::teamChosen ? "menu" : "teamchoice");
}

// ---- Team choice ----

WelcomeScreen::OfferBand WelcomeScreen::OfferBandFor(int32_t stage, int32_t teamCount) {
    const auto q = static_cast<int32_t>(static_cast<float>(teamCount - 1) * 0.25f);
    const int32_t quarter = 3 - std::clamp(stage, 0, 3);
    return {quarter * q, (quarter + 1) * q - 1};
}

void WelcomeScreen::DrawTeamChoice() {
    LayoutTree& tree = layout_.Tree();
    tree.SetActive(teamChoice_.stay, CareerState::stage != 0);
    // A new career has no club until one is taken: the rail and the back action wait for it.
    // After a stage change the current club stays on offer through the stay button.
    screens_.choiceRequired = CareerState::day == 1 && CareerState::stage == 0;
    // Only a new career, on its first day, may still choose its difficulty.
    tree.SetActive(teamChoice_.difficulty, CareerState::stage == 0 && CareerState::day == 1);
    ShowDifficulty();
    // A new career's clubs greet a newcomer; later ones answer a reputation that has grown.
    tree.SetActive(teamChoice_.subtitle, CareerState::stage == 0);
    tree.SetActive(teamChoice_.promoted, CareerState::stage != 0);

    const OfferBand band =
        OfferBandFor(CareerState::stage, static_cast<int32_t>(registry_.teams.size()));
    // A band narrower than three clubs (only in a world far smaller than the game's) cannot
    // give three different ones; it repeats a club rather than drawing forever.
    const bool distinct = band.last - band.first + 1 >= 3;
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
    const LayoutHandle card = teamChoice_.cards[static_cast<std::size_t>(i)];
    const auto set = [&](const char* name, std::string text) {
        tree.Get(tree.Find(card, name))->text = std::move(text);
    };

    const Player* star = nullptr;
    int32_t starValue = 0;
    int ageSum = 0;
    for (const auto& player : team.players) {
        const int32_t value = player->RecalculateValue(registry_);
        if (star == nullptr || value > starValue) {
            star = player.get();
            starValue = value;
        }
        ageSum += player->age;
    }
    const float averageAge =
        team.players.empty() ? 0.0f
                             : static_cast<float>(ageSum) / static_cast<float>(team.players.size());

    set("tcTitle", team.teamName);
    set("tcPlacement", Tr("Placement: #", "Место в топе: #", "Platzierung: #") +
                           std::to_string(offerPositions[static_cast<std::size_t>(i)] + 1));
    set("tcStar", Tr("Star: ", "Звезда: ", "Stern: ") + (star ? star->nickname : std::string()));
    set("tcAge", Tr("Average Age: ", "Сред. Возраст: ", "Altersdurchschnitt: ") +
                     LocalFixed(averageAge, 2, 1));
    int strengthSum = 0;
    for (const auto& player : team.players) strengthSum += player->strength;
    const float averageStrength =
        team.players.empty() ? 0.0f
                             : static_cast<float>(strengthSum) / static_cast<float>(team.players.size());
    set("tcStrength", Tr("Average Strength: ", "Средняя сила: ", "Durchschnittsstärke: ") +
                          LocalFixed(averageStrength, 1, 1));
    set("tcMoney", Tr("Money: ", "Деньги: ", "Geld: ") + FormatMoney(team.money));
}

bool WelcomeScreen::TeamOffer(int i) {
    if (i < 0 || i > 2 || !meats[static_cast<std::size_t>(i)]) return false;
    myTeam_ = meats[static_cast<std::size_t>(i)];
    screens_.choiceRequired = false;
    CareerState::teamChosen = true;
    screens_.ShowPopUp(Tr("Management warmly welcomes you and waits for new trophies",
                          "Руководство тепло приветствует Вас и ждет новых трофеев",
                          "Das Management heißt Sie herzlich willkommen und wartet auf neue "
                          "Trophäen"));
    screens_.SwitchMenu("menu");
    if (CareerState::day == 1) scheduler_.Start(this, TutorialAfter(this, kTutorialDelay));
    return true;
}

void WelcomeScreen::StayWithTeam() {
    if (screens_.choiceRequired) return;  // the button is hidden then; its action waits too
    screens_.SwitchMenu("menu");
}

void WelcomeScreen::TurnDifficulty(int by) {
    if (CareerState::day != 1) return;
    const int level = (static_cast<int>(DifficultyRules::Current()) + by + DifficultyRules::kLevels) %
                      DifficultyRules::kLevels;
    DifficultyRules::Set(static_cast<Difficulty>(level));
    ShowDifficulty();
}

void WelcomeScreen::ShowDifficulty() {
    layout_.Tree().Get(teamChoice_.difficultyValue)->text =
        std::string(SettingsScreen::DifficultyName(DifficultyRules::Current(), TranslateObject::language));
}

// ---- Tutorial ----

Routine WelcomeScreen::TutorialAfter(WelcomeScreen* self, float seconds) {
    co_await Seconds(seconds);
    self->Tutorial();
}

void WelcomeScreen::Tutorial() {
    if (tutor_ == kPageTurnStep || tutor_ == kTutorialSteps) screens_.MainMenuSwitchPage();
    LayoutTree& tree = layout_.Tree();
    const LayoutHandle panel = parts_.tutorial;
    if (tutor_ >= kTutorialSteps) {
        tree.SetActive(panel, false);
        return;
    }
    tree.SetActive(panel, true);
    const std::vector<LayoutHandle>& masks = parts_.masks;
    for (const LayoutHandle mask : masks) tree.SetActive(mask, false);
    if (tutor_ < masks.size()) tree.SetActive(masks[tutor_], true);
}

void WelcomeScreen::TutorialNext() {
    ++tutor_;
    Tutorial();
}

}  // namespace quillor

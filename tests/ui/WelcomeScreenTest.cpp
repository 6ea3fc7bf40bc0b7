// The welcome's blink and fade, where the tap leads (and that it leads there once), the team
// choice's offers and cards, taking an offer or staying, and the tutorial's twelve steps.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "core/Difficulty.h"
#include "core/TinyWorld.h"
#include "support/ScriptedDraws.h"
#include "ui/text/TranslateObject.h"
#include "ui/screens/WelcomeScreen.h"

namespace quillor {
namespace {

// Forwards to the script and ends the case with an exception once the script is used up, so
// that the redraw of a repeated club cannot spin on the script's fallback value.
class StrictDraws final : public RandomSource {
public:
    // Keeps a reference to the script, which must outlive this object.
    explicit StrictDraws(ScriptedRandom& script) : script_(script) {}
    // Checks what is left before forwarding, so the fallback value is never handed out. The
    // exception leaves the redraw loop and googletest reports it as a failure of the case.
    int32_t Int(int32_t lo, int32_t hiExcluded) override {
        if (script_.Remaining() == 0) throw std::runtime_error("a draw beyond the script");
        return script_.Int(lo, hiExcluded);
    }
    float Real(float lo, float hi) override {
        if (script_.Remaining() == 0) throw std::runtime_error("a draw beyond the script");
        return script_.Real(lo, hi);
    }

private:
    ScriptedRandom& script_;
};

class Welcome : public test::UiFixture {
protected:
    Welcome() {
        myTeam = registry.teams[1];
        welcome.RegisterActions(router);
        welcome.calendar.calendarExists = [this] { return calendarExists; };
        welcome.calendar.generateCalendar = [this] { ++calendars; };
        welcome.calendar.resetRecordCounter = [this] { ++counterResets; };
        tree.SetActive(layout["welcomeUI"], true);
    }
    float LabelAlpha() const { return driver.ColorOf("welcomeText").a; }

    // Frames from the first fade step until the label's alpha reaches `target`, one step a
    // frame; the waiting before the first step is not counted.
    int FadeFrames(float target) {
        // Returns -1 if the label does not move within 1000 frames. RunUntil stops once the first
        // step has been made, which is why the count starts at 1. The target has to be met
        // exactly; a fade that misses it ends at 1000, which matches none of the expected counts.
        const float start = LabelAlpha();
        if (!driver.RunUntil([&] { return LabelAlpha() != start; }, 1000)) return -1;
        int frames = 1;
        while (LabelAlpha() != target && frames < 1000) {
            driver.AdvanceFrame();
            ++frames;
        }
        return frames;
    }

    // Shows the team choice with the offers drawn at these ranking positions.
    void ShowTeamChoice(std::initializer_list<int32_t> positions) {
        // Queued before the switch, because the offers are drawn while the team choice opens.
        // Position 27 stands for club T28, as positions start at 0 and club names at 1.
        draws->Ints(positions);
        ShowScreen("teamchoice");
    }

    std::vector<std::string> ShownMasks() const {
        std::vector<std::string> shown;
        const std::vector<LayoutHandle> masks = tree.FindAll(layout["tutorialUI"], "tuMasks");
        for (std::size_t i = 0; i < masks.size(); ++i) {
            // Asks for visibility through the parents, so a mask left on inside a closed tutorial
            // does not count as shown.
            if (tree.ActiveInHierarchy(masks[i])) shown.push_back("mask " + std::to_string(i));
        }
        return shown;
    }

    Teams registry = test::TinyWorld(39);  // 40 teams with the placeholder
    uint8_t tutor = 0;
    StrictDraws strict{*draws};
    bool calendarExists = false;
    int calendars = 0;
    int counterResets = 0;
    WelcomeScreen welcome{layout, screens, scheduler, audio, strict, registry, myTeam, tutor};
};

// steps is the number of frames for one full fade and halves with each faster rate: 64, 32, 16.
struct FadeCase {
    int rate;
    int steps;
};

class WelcomeFade : public Welcome, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(WelcomeFade, BlinksAndFadesInTheStepsOfTheFrameRate) {
    UseRate(GetParam().rate);
    CareerState::day = 2;
    welcome.StartWelcome();
    EXPECT_EQ(FadeFrames(0), GetParam().steps) << "blink to dark";
    EXPECT_EQ(FadeFrames(1), GetParam().steps) << "blink back";
    driver.RunUntil([&] { return LabelAlpha() < 0.5f; }, 1000);

    ASSERT_TRUE(driver.Tap("welcomeImage"));
    EXPECT_EQ(driver.ColorOf("welcomeText").a, 1) << "the tap makes the label opaque white";
    EXPECT_EQ(driver.ColorOf("welcomeText").r, 1);
    EXPECT_EQ(FadeFrames(0), GetParam().steps) << "fade after the tap";
    EXPECT_EQ(driver.ColorOf("welcomeImage").a, 0) << "the picture fades with the label";
    EXPECT_EQ(driver.ColorOf("welcomeName").a, 0) << "and so does the game's name";
    EXPECT_EQ(audio.played, (std::vector<std::string>{WelcomeScreen::kEnterGameClip}));

    Settle();  // the blink has stopped too, or this would not end
    EXPECT_EQ(ShownPanels(), (std::vector<std::string>{"mainUI", "menuUI"}));
}

INSTANTIATE_TEST_SUITE_P(Rates, WelcomeFade,
                         ::testing::Values(FadeCase{0, 64}, FadeCase{1, 32}, FadeCase{2, 16}));

// The emblem keeps its size and place on every shape, its ring whole on the screen and the
// game's name under it; only the ground grows to cover a wider or taller screen.
TEST_F(Welcome, TheEmblemKeepsOneSizeOnEveryShape) {
    const Vec2 shapes[] = {{1920, 1080}, {2340, 1080}, {2400, 1080}, {1920, 1440}};
    for (const Vec2& shape : shapes) {
        SCOPED_TRACE(std::to_string(static_cast<int>(shape.x)) + " x " + std::to_string(static_cast<int>(shape.y)));
        tree.SetScreen(shape);
        const LayoutRect mark = tree.WorldRect(layout["welcomeMark"]);
        const LayoutRect name = tree.WorldRect(layout["welcomeName"]);
        EXPECT_FLOAT_EQ(mark.size.x, 720);
        EXPECT_FLOAT_EQ(mark.size.y, 720);
        EXPECT_LE(mark.centre.y + mark.size.y / 2, shape.y / 2) << "the ring runs off the top";
        EXPECT_LE(name.centre.y + name.size.y / 2, mark.centre.y - mark.size.y / 2 + 24)
            << "the name sits on the ring";
        EXPECT_GE(tree.WorldRect(layout["welcomeImage"]).size.x, shape.x);
    }
}

// Covers both ends: a tap before StartWelcome must start no routine or sound, and repeated taps
// during the fade must not lead on a second time.
TEST_F(Welcome, TapsBeforeTheWelcomeAndDuringTheFadeStartNothing) {
    welcome.WelcomeContinue();  // the career is still loading
    EXPECT_EQ(scheduler.RunningCount(), 0);
    EXPECT_TRUE(audio.played.empty());

    welcome.StartWelcome();
    ASSERT_TRUE(driver.Tap("welcomeImage"));
    driver.RunFrames(12);
    ASSERT_TRUE(driver.Tap("welcomeImage"));
    welcome.WelcomeContinue();
    // Draws for a single visit to the team choice. A second one would ask for more and end the
    // case with the script's exception.
    draws->Ints({27, 28, 29});
    Settle();
    EXPECT_EQ(audio.played.size(), 1u);
    EXPECT_EQ(calendars, 1);
    EXPECT_TRUE(driver.Shown("teamChoiceUI"));
}

// calendars is the expected count for both the generated calendars and the counter resets.
struct BranchCase {
    const char* name;
    int32_t day;
    bool calendarExists;
    int calendars;
    const char* panel;
};

class WelcomeBranch : public Welcome, public ::testing::WithParamInterface<BranchCase> {};

// Day 1 leads to the team choice whether or not a calendar exists; the existing calendar just
// prevents a new one. Draws are queued for day 1 alone, so drawing offers on another day would
// throw.
TEST_P(WelcomeBranch, LeadsToTheTeamChoiceOnDay1AndToTheMenuOtherwise) {
    const BranchCase& c = GetParam();
    CareerState::day = c.day;
    calendarExists = c.calendarExists;
    if (c.day == 1) draws->Ints({27, 28, 29});
    welcome.StartWelcome();
    welcome.WelcomeContinue();
    Settle();
    EXPECT_EQ(calendars, c.calendars);
    EXPECT_EQ(counterResets, c.calendars) << "the record counter restarts with a new calendar only";
    EXPECT_EQ(ShownPanels(), (std::vector<std::string>{c.panel, "menuUI"}));
    EXPECT_FALSE(driver.Shown("welcomeUI"));
}

INSTANTIATE_TEST_SUITE_P(
    Days, WelcomeBranch,
    ::testing::Values(BranchCase{"NewCareer", 1, false, 1, "teamChoiceUI"},
                      BranchCase{"LoadedOnDay1KeepsItsCalendar", 1, true, 0, "teamChoiceUI"},
                      BranchCase{"CareerInProgress", 2, false, 0, "mainUI"}),
    [](const ::testing::TestParamInfo<BranchCase>& param) { return std::string(param.param.name); });

// The expected bands fit a quarter of (teamCount - 1) / 4 whole positions, with both ends
// included. For 40 teams that is 9, so stage 0 runs from 3 * 9 = 27 to 35 and stage 3 from 0 to 8.
// For 57 it is 14, giving 42 to 55.
TEST_F(Welcome, OfferBandIsTheStagesQuarterOfTheRanking) {
    struct Case {
        int32_t stage;
        int32_t teamCount;
        int32_t first;
        int32_t last;
    };
    const Case cases[] = {{0, 40, 27, 35}, {1, 40, 18, 26}, {2, 40, 9, 17}, {3, 40, 0, 8}, {0, 57, 42, 55}};
    for (const Case& c : cases) {
        const WelcomeScreen::OfferBand band = WelcomeScreen::OfferBandFor(c.stage, c.teamCount);
        EXPECT_EQ(band.first, c.first) << "stage " << c.stage << ", " << c.teamCount << " teams";
        EXPECT_EQ(band.last, c.last) << "stage " << c.stage << ", " << c.teamCount << " teams";
    }
}

// draws can be longer than clubs: 27, 35, 27, 30 gives T28 and T36, drops the repeated 27 and
// takes T31.
struct OfferCase {
    int32_t stage;
    std::vector<int32_t> draws;  // ranking positions, a repeated club drawn again
    std::vector<std::string> clubs;
    bool stayShown;
};

class TeamChoiceOffers : public Welcome, public ::testing::WithParamInterface<OfferCase> {};

// The scripted source also checks every draw against the call's range, so a band off by one
// fails here.
TEST_P(TeamChoiceOffers, ThreeDifferentClubsOfTheStagesQuarter) {
    const OfferCase& c = GetParam();
    CareerState::stage = c.stage;
    for (const int32_t position : c.draws) draws->AddInt(position);
    ShowScreen("teamchoice");
    std::vector<std::string> offered;
    for (const auto& team : welcome.meats) offered.push_back(team->teamName);
    EXPECT_EQ(offered, c.clubs);
    const LayoutHandle card = layout["tcCard2"];
    EXPECT_EQ(tree.Get(tree.Find(card, "tcTitle"))->text, c.clubs[2]);
    EXPECT_EQ(tree.Get(tree.Find(card, "tcPlacement"))->text, "Placement: #" + c.clubs[2].substr(1));
    EXPECT_EQ(driver.Shown("staybutt"), c.stayShown);
    // A manager whose stage grew is told so in place of a new career's greeting.
    EXPECT_EQ(driver.Shown("tcPromoted"), c.stage != 0);
    EXPECT_EQ(driver.Shown("tcSubtitle"), c.stage == 0);
    // A new career chooses its difficulty where a promoted manager's stay button is.
    EXPECT_EQ(driver.Shown("tcDifficulty"), c.stage == 0);
}

// Each case draws both the first and the last position of its band. At stage 0 the button for
// staying is hidden.
INSTANTIATE_TEST_SUITE_P(Stages, TeamChoiceOffers,
                         ::testing::Values(OfferCase{0, {27, 35, 27, 30}, {"T28", "T36", "T31"}, false},
                                           OfferCase{1, {18, 18, 26, 20}, {"T19", "T27", "T21"}, true},
                                           OfferCase{3, {0, 8, 4}, {"T1", "T9", "T5"}, true}));

TEST_F(Welcome, OfferCardNamesTheStarAndTheAverageAge) {
    Team& club = *registry.teams[28];  // T28, ranking position 27
    const std::pair<const char*, int> squad[] = {{"Ash", 20}, {"Birch", 21}, {"Cedar", 22}, {"Zed", 23}, {"Elm", 25}};
    for (const auto& [nick, age] : squad) {
        const uint8_t strength = std::string(nick) == "Zed" ? 80 : 60;
        club.players.push_back(test::MakePlayer(nick, "T28", Role::Lurk, strength, static_cast<uint8_t>(age)));
    }
    // Two equally valuable players: the first in roster order is the star.
    Team& twins = *registry.teams[29];
    twins.players.push_back(test::MakePlayer("First", "T29", Role::Lurk, 75, 24));
    twins.players.push_back(test::MakePlayer("Second", "T29", Role::Lurk, 75, 24));

    TranslateObject::language = Language::German;
    ShowTeamChoice({27, 28, 29});
    const LayoutHandle card = layout["tcCard0"];
    EXPECT_EQ(tree.Get(tree.Find(card, "tcStar"))->text, "Stern: Zed");
    EXPECT_EQ(tree.Get(tree.Find(card, "tcAge"))->text, "Altersdurchschnitt: 22,2");
    EXPECT_EQ(tree.Get(tree.Find(card, "tcPlacement"))->text, "Platzierung: #28");
    EXPECT_EQ(tree.Get(tree.Find(layout["tcCard1"], "tcStar"))->text, "Stern: First");
    EXPECT_EQ(tree.Get(tree.Find(layout["tcCard1"], "tcAge"))->text, "Altersdurchschnitt: 24,0");
    // Strengths 60, 60, 60, 80, 60 and the club's money.
    club.money = 1'250'000;
    ShowTeamChoice({27, 28, 29});
    EXPECT_EQ(tree.Get(tree.Find(card, "tcStrength"))->text, "Durchschnittsstärke: 64,0");
    EXPECT_EQ(tree.Get(tree.Find(card, "tcMoney"))->text, "Geld: 1 250 000 $");
}

// tutorial says whether the first tutorial step must be open after the offer is taken on that day.
struct TakeCase {
    int32_t day;
    bool tutorial;
};

class TakingAnOffer : public Welcome, public ::testing::WithParamInterface<TakeCase> {};

TEST_P(TakingAnOffer, MakesItTheUsersClubAndStartsTheTutorialOnDay1Only) {
    CareerState::day = GetParam().day;
    // The offers are T31, T32 and T33, so the button with index 1 must give T32.
    ShowTeamChoice({30, 31, 32});
    ASSERT_TRUE(driver.Tap("tcOffer1"));
    // Checked before any frame runs: the club changes within the tap, while the popup and the menu
    // need the wait that follows.
    EXPECT_EQ(myTeam->teamName, "T32");
    Settle();
    EXPECT_EQ(driver.Text("popupText"), "Management warmly welcomes you and waits for new trophies");
    EXPECT_EQ(driver.ScaleOf("popupWindow").x, 1);
    EXPECT_TRUE(driver.Shown("mainUI"));
    EXPECT_EQ(driver.Shown("tutorialUI"), GetParam().tutorial);
    if (GetParam().tutorial) {
        EXPECT_EQ(ShownMasks(), (std::vector<std::string>{"mask 0"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Days, TakingAnOffer, ::testing::Values(TakeCase{1, true}, TakeCase{45, false}));

TEST_F(Welcome, StayingKeepsTheClub) {
    // A later stage is needed, because the button for staying is not shown at stage 0. It also
    // moves the band to 18 to 26, which the draws below respect.
    CareerState::stage = 1;
    CareerState::day = 45;
    const std::shared_ptr<Team> before = myTeam;
    ShowTeamChoice({18, 19, 20});
    ASSERT_TRUE(driver.Tap("staybutt"));
    Settle();
    EXPECT_EQ(myTeam, before);
    EXPECT_TRUE(driver.Shown("mainUI"));
    // The popup stays closed, as the welcome message belongs to taking an offer.
    EXPECT_EQ(driver.ScaleOf("popupWindow").x, 0);
    // The offers are numbered 0 to 2, so 3 must be refused without changing the club.
    EXPECT_FALSE(welcome.TeamOffer(3));
    EXPECT_EQ(myTeam, before);
}

// A new career's team choice turns the career's difficulty round its three levels, named in
// the interface language, and the settings screen shows the level chosen. Once the career has
// played a day the row is gone and its actions change nothing.
TEST_F(Welcome, ANewCareersTeamChoiceChoosesTheDifficulty) {
    const struct {
        Language language;
        const char* arrow;
        Difficulty level;
        const char* label;
    } cases[] = {
        {Language::English, "tcDifficultyRight", Difficulty::Hard, "Hard"},
        {Language::Russian, "tcDifficultyRight", Difficulty::Elite, "Элитная"},
        {Language::German, "tcDifficultyRight", Difficulty::Normal, "Normal"},
        {Language::German, "tcDifficultyLeft", Difficulty::Elite, "Elite"},
        {Language::English, "tcDifficultyLeft", Difficulty::Hard, "Hard"},
    };
    ShowTeamChoice({27, 28, 29});
    EXPECT_EQ(driver.Text("tcDifficultyText"), "Normal");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TranslateObject::language = c.language;
        ASSERT_TRUE(driver.Tap(c.arrow));
        EXPECT_EQ(DifficultyRules::Current(), c.level);
        EXPECT_EQ(driver.Text("tcDifficultyText"), c.label);
    }
    settings.Refresh();
    EXPECT_EQ(driver.Text("difficultyText"), "Hard");

    CareerState::day = 45;
    CareerState::stage = 1;
    ShowTeamChoice({18, 19, 20});
    EXPECT_FALSE(driver.Shown("tcDifficulty"));
    for (const char* action : {"TeamChoiceDifficultyLeft", "TeamChoiceDifficultyRight"}) {
        EXPECT_TRUE(router.Dispatch(action));
        EXPECT_EQ(DifficultyRules::Current(), Difficulty::Hard) << action;
    }
}

// A new career has no club until one is taken: every rail item and the back action leave
// the choice where it is, and the tutorial still follows the choice. After a stage change the
// rail leads away and the current club stays.
TEST_F(Welcome, ANewCareersTeamChoiceCannotBeLeftWithoutChoosing) {
    CareerState::day = 1;
    screens.statusText = [this] { return myTeam->teamName + " money"; };
    welcome.StartWelcome();
    draws->Ints({27, 28, 29});
    welcome.WelcomeContinue();
    Settle();
    ASSERT_TRUE(driver.Shown("teamChoiceUI"));
    EXPECT_EQ(driver.Text("menuStatus"), "") << "no club, no money of its own yet";
    const std::shared_ptr<Team> before = myTeam;
    for (const char* item : {"menu_menu", "menu_team", "menu_event", "menu_settings"}) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(driver.Tap(item));
        Settle();
        EXPECT_EQ(ShownPanels(), (std::vector<std::string>{"teamChoiceUI", "menuUI"}));
    }
    ASSERT_TRUE(router.Dispatch("Back"));
    ASSERT_TRUE(router.Dispatch("StayWithTeam"));
    Settle();
    EXPECT_EQ(ShownPanels(), (std::vector<std::string>{"teamChoiceUI", "menuUI"}));
    EXPECT_EQ(myTeam, before);

    ASSERT_TRUE(driver.Tap("tcOffer2"));
    Settle();
    EXPECT_EQ(myTeam->teamName, "T30");
    EXPECT_EQ(driver.Text("menuStatus"), "T30 money");
    EXPECT_TRUE(driver.Shown("mainUI"));
    EXPECT_TRUE(driver.Shown("tutorialUI"));
    EXPECT_FALSE(screens.choiceRequired) << "the rail leads on again once a club is taken";
}

TEST_F(Welcome, AfterAStageChangeTheRailLeavesTheChoiceAndKeepsTheClub) {
    CareerState::day = 45;
    CareerState::stage = 1;
    const std::shared_ptr<Team> before = myTeam;
    ShowTeamChoice({18, 19, 20});
    ASSERT_TRUE(driver.Tap("menu_team"));
    Settle();
    EXPECT_TRUE(driver.Shown("teamUI"));
    EXPECT_EQ(myTeam, before);
}

// Steps 0 to 5 show the page at x 960 and steps 6 to 11 at -960. The tap at step 11 closes the
// tutorial instead of moving on.
TEST_F(Welcome, TutorialWalksTwelveStepsTurningThePageAtStep6AndAtTheEnd) {
    welcome.Tutorial();
    for (int step = 0; step < 12; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        EXPECT_EQ(tutor, step);
        EXPECT_EQ(ShownMasks(), (std::vector<std::string>{"mask " + std::to_string(step)}));
        EXPECT_EQ(driver.PositionOf("mmTransform").x, step < 6 ? 960 : -960);
        ASSERT_TRUE(driver.Tap("tutorialNext"));
        // The page turn runs over several frames, so its position is compared only after the
        // movement has ended.
        Settle();
    }
    EXPECT_FALSE(driver.Shown("tutorialUI"));
    EXPECT_EQ(driver.PositionOf("mmTransform").x, 960) << "the page turns back as the tutorial closes";
}

// A step's ring stands around what its text talks about on every screen shape: the content
// stays centred, the next-day button keeps to the bottom right corner and the menu rail to the
// left edge of the safe area.
TEST_F(Welcome, EachStepRingsThePartItTalksAboutOnEveryScreenShape) {
    struct Case {
        int step;
        std::vector<const char*> parts;
    };
    const Case cases[] = {{1, {"nextDayButton"}},
                          {3, {"mmRolesCard"}},
                          {7, {"menu_team"}},
                          {9, {"menu_transfers", "menu_league"}},
                          {11, {"menu_event"}}};
    const Vec2 shapes[] = {{1920, 1080}, {2340, 1080}, {1920, 1440}};
    const std::vector<LayoutHandle> masks = tree.FindAll(layout["tutorialUI"], "tuMasks");
    ASSERT_EQ(masks.size(), 12u);
    for (const Vec2& shape : shapes) {
        SafeInsets insets;
        insets.left = shape.x >= 2 * shape.y ? 96 : 0;
        tree.SetScreen(shape, insets);
        for (const Case& c : cases) {
            const LayoutRect ring = tree.WorldRect(tree.Find(masks[static_cast<std::size_t>(c.step)], "tuRing"));
            for (const char* part : c.parts) {
                SCOPED_TRACE(std::string(part) + " at " + std::to_string(static_cast<int>(shape.x)) +
                             " x " + std::to_string(static_cast<int>(shape.y)));
                const LayoutRect r = tree.WorldRect(layout[part]);
                EXPECT_LE(ring.centre.x - ring.size.x / 2, r.centre.x - r.size.x / 2);
                EXPECT_GE(ring.centre.x + ring.size.x / 2, r.centre.x + r.size.x / 2);
                EXPECT_LE(ring.centre.y - ring.size.y / 2, r.centre.y - r.size.y / 2);
                EXPECT_GE(ring.centre.y + ring.size.y / 2, r.centre.y + r.size.y / 2);
            }
        }
    }
}

}  // namespace
}  // namespace quillor

// Switching screens: which panels a screen shows, the per-screen drawers, quick successive
// switches, and the leave animation that holds every other animation back.

#include "ui/framework/Screens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiFixture.h"

namespace quillor {
namespace {

using Panels = std::vector<std::string>;

class ScreenSwitch : public test::UiFixture {};

TEST_F(ScreenSwitch, EmptyNameChangesNothing) {
    ShowScreen("team");
    const Panels before = ShownPanels();
    screens.SwitchMenu("");
    EXPECT_EQ(scheduler.RunningCount(), 0);
    EXPECT_EQ(screens.currentMenu, "team");
    EXPECT_EQ(ShownPanels(), before);
}

struct ScreenCase {
    const char* from;
    const char* to;
    Panels shown;
    const char* mainPanel;  // "" for none
};

TEST_F(ScreenSwitch, EachScreenShowsItsPanelsAndTheFrameUnlessMatchOrVeto) {
    const ScreenCase cases[] = {
        {"team", "menu", {"mainUI", "menuUI"}, "mainUI"},
        {"menu", "settings", {"settingsUI", "menuUI"}, "settingsUI"},
        {"menu", "teamchoice", {"teamChoiceUI", "menuUI"}, "teamChoiceUI"},
        {"menu", "match", {"matchUI"}, "matchUI"},
        {"match", "pickban", {"pickbansUI"}, "pickbansUI"},
        {"pickban", "results", {"resultsUI", "menuUI"}, "resultsUI"},
        // A name that is no screen leaves only the frame, also after a screen without it.
        {"team", "nowhere", {"menuUI"}, ""},
        {"match", "nowhere", {"menuUI"}, ""},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        ShowScreen(c.from);
        ShowScreen(c.to);
        EXPECT_EQ(ShownPanels(), c.shown);
        EXPECT_EQ(screens.currentMenu, c.to);
        const LayoutHandle expected = *c.mainPanel ? layout[c.mainPanel] : LayoutHandle{};
        EXPECT_EQ(screens.currentMenuObject, expected);
    }
}

TEST_F(ScreenSwitch, TheFirstSwitchHidesTheWelcomeAtOnce) {
    EXPECT_TRUE(driver.Shown("welcomeUI"));
    screens.SwitchMenu("menu");  // nothing shown yet to fly away
    EXPECT_EQ(ShownPanels(), (Panels{"mainUI", "menuUI"}));
}

TEST_F(ScreenSwitch, DrawerRunsEachTimeItsScreenIsShownBeforeThePanelAppears) {
    int drawn = 0;
    bool panelWasShown = true;
    screens.SetScreenDrawer("team", [&] {
        ++drawn;
        panelWasShown = driver.Shown("teamUI");
    });
    ShowScreen("team");
    ShowScreen("menu");
    ShowScreen("team");
    EXPECT_EQ(drawn, 2);
    EXPECT_FALSE(panelWasShown);
}

TEST_F(ScreenSwitch, QuickSuccessiveSwitchesBothShowTheLastScreen) {
    ShowScreen("menu");
    int teamDrawn = 0;
    int academyDrawn = 0;
    screens.SetScreenDrawer("team", [&] { ++teamDrawn; });
    screens.SetScreenDrawer("academy", [&] { ++academyDrawn; });
    screens.SwitchMenu("team");
    screens.SwitchMenu("academy");
    Settle();
    EXPECT_EQ(ShownPanels(), (Panels{"academyUI", "menuUI"}));
    EXPECT_EQ(teamDrawn, 0);
    EXPECT_EQ(academyDrawn, 2);
}

TEST_F(ScreenSwitch, OldScreenStaysUntilItsPiecesHaveFlownAndComeBack) {
    ShowScreen("menu");
    const Vec2 marker = driver.PositionOf("mmB1");
    screens.SwitchMenu("team");
    EXPECT_TRUE(screens.transition);
    driver.AdvanceFrame();
    EXPECT_NE(driver.PositionOf("mmB1").x, marker.x);
    EXPECT_TRUE(driver.Shown("mainUI"));
    EXPECT_FALSE(driver.Shown("teamUI"));
    Settle();
    EXPECT_EQ(ShownPanels(), (Panels{"teamUI", "menuUI"}));
    EXPECT_EQ(driver.PositionOf("mmB1").x, marker.x);
    EXPECT_EQ(driver.PositionOf("mmB1").y, marker.y);
    EXPECT_EQ(driver.PositionOf("mainUI").x, 0);  // the panel itself never moves
}

TEST_F(ScreenSwitch, NeighbouringPiecesFlyApartInOppositeDirections) {
    ShowScreen("menu");
    const Vec2 frame = driver.PositionOf("mmView");       // first piece below the panel
    const Vec2 strip = driver.PositionOf("mmTransform");  // second
    screens.SwitchMenu("team");
    EXPECT_EQ(driver.PositionOf("mmView").x, frame.x - 144);  // factor 2 at rate 1
    EXPECT_EQ(driver.PositionOf("mmView").y, frame.y + 96);
    EXPECT_EQ(driver.PositionOf("mmTransform").x, strip.x + 144);
    EXPECT_EQ(driver.PositionOf("mmTransform").y, strip.y - 96);
    Settle();
}

TEST_F(ScreenSwitch, LeaveAnimationGivesUpWhileTheLockIsHeld) {
    ShowScreen("menu");
    screens.transition = true;
    EXPECT_FALSE(scheduler.IsRunning(screens.LoadOverlay(layout["mainUI"])));
    screens.transition = false;
    EXPECT_FALSE(scheduler.IsRunning(screens.LoadOverlay(LayoutHandle{})));
}

TEST_F(ScreenSwitch, MessageShownDuringALeaveOpensOnlyAfterIt) {
    ShowScreen("menu");
    screens.SwitchMenu("team");
    screens.ShowPopUp("Not enough money");
    while (!driver.Shown("teamUI") && driver.FramesRun() < 1000) {
        EXPECT_EQ(driver.ScaleOf("popupWindow").x, 0);
        driver.AdvanceFrame();
    }
    // The new screen replaced the old one in the frame the lock came free, before the
    // message took it.
    EXPECT_FALSE(driver.Shown("mainUI"));
    Settle();
    EXPECT_EQ(driver.ScaleOf("popupWindow").x, 1);
    EXPECT_EQ(driver.Text("popupText"), "Not enough money");
}

TEST_F(ScreenSwitch, StoppingMidFlightPutsThePiecesBackAndFreesTheLock) {
    ShowScreen("menu");
    const Vec2 marker = driver.PositionOf("mmB1");
    screens.SwitchMenu("team");
    driver.RunFrames(3);
    screens.StopRoutines();
    EXPECT_FALSE(screens.transition);
    EXPECT_EQ(driver.PositionOf("mmB1").x, marker.x);
    EXPECT_EQ(scheduler.RunningCount(), 0);
}

// ---- Durations at every frame rate ----

// Frames until the lock is free again, and what happened meanwhile.
struct Measured {
    int frames = 0;
    int steps = 0;         // frames in which the watched value changed (the first step counts)
    float farthest = 0;    // largest distance of the watched value from its start
};

class AnimationDurations : public test::UiFixture {
protected:
    template <class Read, class Start>
    Measured Measure(Read read, Start start) {
        Measured m;
        const float origin = read();
        start();
        float last = read();
        if (last != origin) ++m.steps;
        m.farthest = std::abs(last - origin);
        while (screens.transition && m.frames < 1000) {
            driver.AdvanceFrame();
            ++m.frames;
            const float now = read();
            if (now != last) ++m.steps;
            last = now;
            m.farthest = std::max(m.farthest, std::abs(now - origin));
        }
        return m;
    }
};

TEST_F(AnimationDurations, EachTakesAQuarterSecondAtEveryRate) {
    const int expectedSteps[] = {32, 16, 8};
    for (int rate = 0; rate < 3; ++rate) {
        SCOPED_TRACE("rateSetting " + std::to_string(rate));
        UseRate(rate);
        ShowScreen("menu");
        const int n = expectedSteps[rate];
        const float frameTime = CareerState::frameTime;

        const Measured open = Measure([&] { return driver.ScaleOf("popupWindow").x; },
                                      [&] { screens.ShowPopUp("hello"); });
        EXPECT_EQ(open.frames, n);
        EXPECT_EQ(open.steps, n);
        EXPECT_FLOAT_EQ(open.frames * frameTime, 0.25f);
        EXPECT_EQ(driver.ScaleOf("popupWindow").z, 1);

        const Measured close = Measure([&] { return driver.ScaleOf("popupWindow").x; },
                                       [&] { screens.HidePopUp(); });
        EXPECT_EQ(close.frames, n);
        EXPECT_EQ(driver.ScaleOf("popupWindow").x, 0);

        const Measured turn = Measure([&] { return driver.PositionOf("mmTransform").x; },
                                      [&] { screens.MainMenuSwitchPage(); });
        EXPECT_EQ(turn.frames, n);
        EXPECT_EQ(turn.steps, n);
        EXPECT_EQ(turn.farthest, 1920);

        // The strip is the first piece below the main menu's panel: it flies up-left.
        const Measured leave = Measure([&] { return driver.PositionOf("mmTransform").x; },
                                       [&] { screens.SwitchMenu("team"); });
        EXPECT_EQ(leave.frames, n);
        EXPECT_EQ(leave.farthest, 2304);
        Settle();
        screens.MainMenuSwitchPage();  // not on the main menu, but the strip turns back
        Settle();

        // The description panel does not take the lock: watch its own routine end.
        screens.PopUpDesc(layout["descriptionPanel"]);
        int frames = 0;
        while (driver.ScaleOf("descriptionPanel").x < 1 && frames < 1000) {
            driver.AdvanceFrame();
            ++frames;
        }
        EXPECT_EQ(frames, n - 1);  // the first step comes with the call
        screens.PopDownDesc();
        Settle();
        EXPECT_EQ(driver.ScaleOf("descriptionPanel").x, 0);
    }
}

}  // namespace
}  // namespace quillor

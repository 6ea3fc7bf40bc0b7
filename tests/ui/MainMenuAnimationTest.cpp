// The main menu's page turn and the endless drift of the menu background.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "UiFixture.h"

namespace quillor {
namespace {

// The strip rests at x 960 for the first page and at -960 for the second, and the two markers
// trade sizes with each turn.
class PageTurn : public test::UiFixture {};

TEST_F(PageTurn, TurnsToTheSecondPageAndBackSwappingTheMarkers) {
    ShowScreen("menu");
    EXPECT_EQ(driver.PositionOf("mmTransform").x, 960);
    const Vec2 big = driver.SizeOf("mmB1");
    const Vec2 small = driver.SizeOf("mmB2");

    EXPECT_TRUE(driver.Tap("pageButton"));
    Settle();
    EXPECT_EQ(driver.PositionOf("mmTransform").x, -960);
    EXPECT_EQ(driver.SizeOf("mmB1").x, small.x);
    // The height is compared with the other marker's width, so both markers are expected to end up
    // square.
    EXPECT_EQ(driver.SizeOf("mmB1").y, small.x);
    EXPECT_EQ(driver.SizeOf("mmB2").x, big.x);
    EXPECT_EQ(driver.SizeOf("mmB2").y, big.x);

    // Called directly this time: the same function turns back from the second page.
    screens.MainMenuSwitchPage();
    Settle();
    EXPECT_EQ(driver.PositionOf("mmTransform").x, 960);
    EXPECT_EQ(driver.SizeOf("mmB1").x, big.x);
    EXPECT_EQ(driver.SizeOf("mmB2").x, small.x);
}

TEST_F(PageTurn, DoesNothingBetweenThePagesOrWhileTheLockIsHeld) {
    ShowScreen("menu");
    LayoutObject* strip = tree.Get(layout["mmTransform"]);
    // A turn starts only from a resting place. Being within ten units of one, as 950 and -950 are,
    // is not enough.
    for (const float x : {950.0f, -950.0f, 0.0f}) {
        SCOPED_TRACE("strip at " + std::to_string(x));
        strip->position.x = x;
        screens.MainMenuSwitchPage();
        EXPECT_FALSE(screens.transition);
        EXPECT_EQ(scheduler.RunningCount(), 0);
        // Frames are run as well, so a move that began late would show.
        driver.RunFrames(20);
        EXPECT_EQ(strip->position.x, x);
    }
    strip->position.x = 960;
    screens.transition = true;
    screens.MainMenuSwitchPage();
    EXPECT_EQ(scheduler.RunningCount(), 0);
    screens.transition = false;
}

class BackgroundDrift : public test::UiFixture {
protected:
    float X() const { return driver.PositionOf("menuBackground").x; }
};

TEST_F(BackgroundDrift, SwingsBetweenTheEndsAtUpTo64UnitsASecondAtEveryRate) {
    for (int rate = 0; rate < 3; ++rate) {
        SCOPED_TRACE("rateSetting " + std::to_string(rate));
        UseRate(rate);
        // Each rate starts from the middle, because the run before left the background somewhere
        // along its way.
        tree.Get(layout["menuBackground"])->position.x = 0;
        const RoutineHandle drift = screens.MovingMenu();
        float lowest = 0;
        float highest = 0;
        float fastest = 0;
        // A minute of game time: 7680, 3840 or 1920 frames for the three rates.
        const int frames = static_cast<int>(60.0f / CareerState::frameTime);
        for (int i = 0; i < frames; ++i) {
            const float before = X();
            driver.AdvanceFrame();
            // Distance over frame time gives a speed that can be compared between rates: 0.5, 1
            // and 2 units a frame are all 64 a second.
            fastest = std::max(fastest, std::abs(X() - before) / CareerState::frameTime);
            lowest = std::min(lowest, X());
            highest = std::max(highest, X());
        }
        EXPECT_FLOAT_EQ(fastest, 64);
        EXPECT_GT(highest, 900);
        EXPECT_LT(highest, 930);
        EXPECT_LT(lowest, -900);
        EXPECT_GT(lowest, -930);
        // The drift has no end of its own. Left running, it would be handed back by the next call
        // of MovingMenu instead of a new one.
        scheduler.Stop(drift);
    }
}

TEST_F(BackgroundDrift, StartingTwiceKeepsOneDrift) {
    const RoutineHandle first = screens.MovingMenu();
    // The second call returns the running routine's handle. A second routine would move the same
    // background twice in a frame.
    EXPECT_EQ(screens.MovingMenu(), first);
    EXPECT_EQ(scheduler.RunningCount(), 1);
    screens.StopRoutines();
}

TEST_F(BackgroundDrift, FrameRateChangeRestartsItWithTheNewStep) {
    UseRate(1);
    screens.MovingMenu();
    driver.RunFrames(128);  // two seconds: at full speed, one unit a frame
    float before = X();
    driver.AdvanceFrame();
    EXPECT_FLOAT_EQ(X() - before, 1);

    settings.FrameSettingRight();  // rate 2: frames of 1/32 s
    // The setting only raises a flag; the running drift sees it in the next frame, clears it and
    // goes on with the new step.
    EXPECT_TRUE(screens.shouldExitMM);
    driver.AdvanceFrame();
    EXPECT_FALSE(screens.shouldExitMM);
    // 64 frames of 1/32 s are again two seconds, enough to be back at full speed. The step is then
    // 64 / 32 = 2 units.
    driver.RunFrames(64);
    before = X();
    driver.AdvanceFrame();
    EXPECT_FLOAT_EQ(X() - before, 2);  // still 64 units a second
    screens.StopRoutines();
}

}  // namespace
}  // namespace quillor

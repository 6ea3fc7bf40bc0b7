// The headless driver: frame length, budgets, and what it refuses to touch.

#include "ui/framework/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "UiFixture.h"

namespace quillor {
namespace {

class Headless : public test::UiFixture {};

TEST_F(Headless, EachFrameLastsTheCurrentFrameTime) {
    UseRate(0);
    driver.AdvanceFrame();
    EXPECT_DOUBLE_EQ(scheduler.Clock().NowSeconds(), 1.0 / 128);
    UseRate(2);
    driver.AdvanceFrame();
    EXPECT_DOUBLE_EQ(scheduler.Clock().NowSeconds(), 1.0 / 128 + 1.0 / 32);
    EXPECT_EQ(driver.FramesRun(), 2);
}

TEST_F(Headless, RunsStopAtTheBudget) {
    EXPECT_FALSE(driver.RunUntil([] { return false; }, 5));
    EXPECT_EQ(driver.FramesRun(), 5);
    screens.MovingMenu();
    EXPECT_FALSE(driver.RunUntilIdle(3));
    EXPECT_TRUE(driver.RunUntilIdle(3, 1));  // the drift is the one routine left
    screens.StopRoutines();
}

TEST_F(Headless, TouchesOnlyWhatAFingerCouldReach) {
    EXPECT_FALSE(driver.Tap("noSuchButton"));
    EXPECT_FALSE(driver.SetSlider("noSuchSlider", 0.5f));
    // The welcome screen lies over everything at start.
    EXPECT_FALSE(driver.Tap("menu_team"));
    screens.SwitchMenu("menu");
    EXPECT_TRUE(driver.Tap("menu_team"));
    EXPECT_EQ(screens.currentMenu, "team");
    Settle();
}

TEST_F(Headless, ReadingAMissingObjectIsAnError) {
    EXPECT_THROW(driver.Text("noSuchLabel"), std::out_of_range);
    EXPECT_EQ(driver.FontSize("popupText"), tree.Get(layout["popupText"])->fontSize);
    EXPECT_EQ(driver.ColorOf("popupText").a, 1);
}

}  // namespace
}  // namespace quillor

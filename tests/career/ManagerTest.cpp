#include <gtest/gtest.h>

#include <string>

#include "career/Manager.h"
#include "support/GameFixture.h"
#include "ui/HeadlessDriver.h"

namespace quillor {
namespace {

class ManagerTest : public test::GameFixture {
protected:
    void TearDown() override {
        if (manager) manager->screens.StopRoutines();
        manager.reset();
        GameFixture::TearDown();
    }

    Manager& Make() {
        manager = std::make_unique<Manager>(platform, ShippedUiData());
        driver = std::make_unique<HeadlessDriver>(platform.layout, platform.scheduler, manager->actions);
        return *manager;
    }

    std::unique_ptr<Manager> manager;
    std::unique_ptr<HeadlessDriver> driver;
};

TEST_F(ManagerTest, CreationMakesTheMainInstanceAndShowsTheWelcome) {
    Manager& m = Make();
    EXPECT_EQ(Manager::mainInstance, &m);
    EXPECT_TRUE(driver->Shown("welcomeUI"));
    EXPECT_FALSE(driver->Shown("mainUI"));
    EXPECT_EQ(m.GetTranslate(60), driver->Text("welcomeText"));
}

TEST_F(ManagerTest, CareerValuesStartAtTheirInitialValues) {
    Manager& m = Make();
    EXPECT_EQ(Manager::day, 1);
    EXPECT_EQ(Manager::stage, 0);
    EXPECT_EQ(Manager::stagexp, 0);
    EXPECT_EQ(Manager::sponsorKarma, 50);
    EXPECT_EQ(Manager::influence, 25000);
    EXPECT_EQ(Manager::tournamentList, 1);
    EXPECT_EQ(Manager::save, 1);
    EXPECT_EQ(Manager::adaptiveDifficulty, 200);
    EXPECT_EQ(Manager::rateSetting, 1);
    EXPECT_FLOAT_EQ(Manager::frameTime, 0.015625f);
    EXPECT_EQ(Manager::skipResults, 1);
    EXPECT_FALSE(Manager::nextDay);
    EXPECT_FALSE(Manager::dontsaveprogress);
    EXPECT_EQ(m.tutor, 0);
    EXPECT_EQ(m.roles.size(), 6u);
    EXPECT_EQ(m.nations.size(), 37u);
}

// Every button of the menu frame leads to the screen it names, through a real tap.
TEST_F(ManagerTest, MenuFrameButtonsOpenTheirScreens) {
    Manager& m = Make();
    platform.layout.SetActive(m.layout["welcomeUI"], false);
    m.SwitchMenu("menu");
    ASSERT_TRUE(driver->RunUntil([&] { return !m.screens.transition && driver->Shown("mainUI"); }, 200));
    const std::pair<const char*, const char*> buttons[] = {
        {"menu_team", "teamUI"},         {"menu_transfers", "transfersUI"},
        {"menu_training", "trainingUI"}, {"menu_academy", "academyUI"},
        {"menu_merch", "merchUI"},       {"menu_league", "leagueUI"},
        {"menu_sponsoroffer", "sponsorOfferUI"}, {"menu_event", "eventUI"},
        {"menu_stats", "statsUI"},       {"menu_settings", "settingsUI"},
        {"menu_menu", "mainUI"},
    };
    for (const auto& [button, panel] : buttons) {
        ASSERT_TRUE(driver->Tap(button)) << button;
        EXPECT_TRUE(driver->RunUntil([&] { return !m.screens.transition && driver->Shown(panel); }, 200))
            << button << " did not open " << panel;
        EXPECT_TRUE(driver->Shown("menuUI"));
    }
}

TEST_F(ManagerTest, SettingsScreenShowsTheFrameRateRing) {
    Manager& m = Make();
    platform.layout.SetActive(m.layout["welcomeUI"], false);
    m.SwitchMenu("settings");
    ASSERT_TRUE(driver->RunUntil([&] { return !m.screens.transition && driver->Shown("settingsUI"); }, 200));
    EXPECT_EQ(driver->Text("framerateText"), "64");
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(driver->Tap("framerateRight"));
        seen.push_back(driver->Text("framerateText"));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"32", "128", "64"}));
    EXPECT_EQ(Manager::rateSetting, 1);
}

}  // namespace
}  // namespace quillor

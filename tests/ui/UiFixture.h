#pragma once
// The presentation layer on a fresh layout, driven headless: screens, settings, the
// advertisement manager on a test service, the action router installed on the tree, and a
// driver whose frames last the career's frameTime. Career values are reset around each case,
// and a case that leaves a routine running fails.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CareerState.h"
#include "core/Enums.h"
#include "platform/AdService.h"
#include "platform/AudioOutput.h"
#include "platform/FramePacing.h"
#include "platform/LayoutTree.h"
#include "platform/Log.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Scheduler.h"
#include "ui/ActionRouter.h"
#include "ui/AdManager.h"
#include "ui/GameLayout.h"
#include "ui/HeadlessDriver.h"
#include "ui/Screens.h"
#include "ui/SettingsScreen.h"

namespace quillor::test {

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        CareerState::ResetCareerState();
        router.InstallOn(tree);
        screens.RegisterActions(router);
        settings.RegisterActions(router);
    }

    void TearDown() override {
        EXPECT_EQ(scheduler.RunningCount(), 0) << "the test left a routine running";
        screens.StopRoutines();
        scheduler.Clear();
        CareerState::ResetCareerState();
    }

    // Applies a frame-rate setting the way the settings screen does.
    void UseRate(int rate) {
        CareerState::rateSetting = static_cast<uint8_t>(rate);
        settings.FrameLangugage(false);
    }

    // Runs until no routine is left; fails the case when that takes more than two seconds.
    void Settle() {
        const int budget = static_cast<int>(2.0f / CareerState::frameTime);
        ASSERT_TRUE(driver.RunUntilIdle(budget)) << "routines still running after 2 s";
    }

    // Switches and waits until the screen is up.
    void ShowScreen(const std::string& menu) {
        screens.SwitchMenu(menu);
        Settle();
    }

    // The screen panels and the menu frame that are shown, in the layout's order.
    std::vector<std::string> ShownPanels() const {
        std::vector<std::string> shown;
        for (const std::string& panel : GameLayout::ScreenPanels()) {
            if (driver.Shown(panel)) shown.push_back(panel);
        }
        if (driver.Shown("menuUI")) shown.push_back("menuUI");
        return shown;
    }

    Scheduler scheduler;
    LayoutTree tree;
    GameLayout layout{tree};
    MemoryLog log;
    MemorySettingsStore store;
    TestAdService adService;
    AdManager ads{adService, store, log, "7654321"};
    Screens screens{layout, scheduler, ads};
    SilentAudio audio;
    FramePacing pacing;
    Language language = Language::English;
    SettingsScreen settings{layout, audio, pacing, screens, language};
    ActionRouter router{log};
    HeadlessDriver driver{tree, scheduler, router};
};

}  // namespace quillor::test

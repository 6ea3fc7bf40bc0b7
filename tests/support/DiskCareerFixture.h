#pragma once
// The fixture of the career tests that play through the real screens over a store on disk:
// the game's career database in the case's data folder, the manager on it, a headless driver
// and the autopilot, which begins a new career.

#include <memory>
#include <string>

#include "career/CareerAutopilot.h"
#include "career/Manager.h"
#include "platform/SqliteSettingsStore.h"
#include "support/GameFixture.h"
#include "ui/framework/HeadlessDriver.h"

namespace quillor::test {

class DiskCareerFixture : public GameFixture {
protected:
    // The game over the store on disk, with a new career begun by the autopilot.
    void Begin() {
        auto opened = SqliteSettingsStore::Open(StorePath());
        ASSERT_TRUE(opened.Ok()) << opened.error;
        onDisk = opened.value->get();
        platform.settings = std::move(*opened.value);
        manager = std::make_unique<Manager>(platform, ShippedUiData(), ShippedWorld());
        driver = std::make_unique<HeadlessDriver>(platform.layout, platform.scheduler, manager->actions);
        autopilot = std::make_unique<CareerAutopilot>(*manager, *driver);
        ASSERT_TRUE(autopilot->Begin(std::nullopt)) << autopilot->Problem();
    }
    void TearDown() override {
        if (manager) manager->screens.StopRoutines();
        autopilot.reset();
        driver.reset();
        manager.reset();
        GameFixture::TearDown();
    }

    std::string StorePath() const { return (dataFolder.Path() / SqliteSettingsStore::kFileName).string(); }

    SqliteSettingsStore* onDisk = nullptr;
    std::unique_ptr<Manager> manager;
    std::unique_ptr<HeadlessDriver> driver;
    std::unique_ptr<CareerAutopilot> autopilot;
};

}  // namespace quillor::test

#pragma once
// The fixture of the career tests that start the whole game more than once on one data folder,
// as the app does between two runs: each start a platform of its own on the folder's store, the
// manager and a headless driver, up to the blinking welcome; a quit ends it.

#include <cstdint>
#include <memory>
#include <string>

#include "career/Manager.h"
#include "platform/Log.h"
#include "platform/SeededRandom.h"
#include "platform/SqliteSettingsStore.h"
#include "support/GameFixture.h"
#include "ui/framework/ClassWideState.h"
#include "ui/framework/HeadlessDriver.h"

namespace quillor::test {

class GameStartFixture : public GameFixture {
protected:
    void TearDown() override {
        Quit();
        GameFixture::TearDown();
    }

    std::string StorePath() const { return (dataFolder.Path() / SqliteSettingsStore::kFileName).string(); }

    // One start of the game on the data folder's store, up to the blinking welcome. `seed`
    // differs between starts, as the random source of two runs does.
    void Open(uint64_t seed) {
        Quit();
        ResetClassWideState();
        run = std::make_unique<Platform>();
        run->dataFolder = dataFolder.Path();
        run->random = std::make_unique<SeededRandom>(seed);
        auto opened = SqliteSettingsStore::Open(StorePath());
        ASSERT_TRUE(opened.Ok()) << opened.error;
        run->settings = std::move(*opened.value);
        auto runLog = std::make_unique<MemoryLog>();
        warnings = runLog.get();
        run->log = std::move(runLog);
        manager = std::make_unique<Manager>(*run, ShippedUiData(), ShippedWorld());
        driver = std::make_unique<HeadlessDriver>(run->layout, run->scheduler, manager->actions);
        manager->Start();
        ASSERT_TRUE(driver->RunUntil([&] { return manager->wem.generation != 0; }, 2000))
            << "the welcome did not start";
    }
    // The tap on the welcome, until the screen it leads to has opened (the team choice of a
    // new career, else the main menu).
    void TapWelcome() {
        ASSERT_TRUE(driver->Tap("welcomeImage"));
        ASSERT_TRUE(driver->RunUntil(
            [&] {
                return !manager->screens.transition &&
                       (driver->Shown("teamChoiceUI") || driver->Shown("mainUI"));
            },
            2000));
    }
    // The quit: the career saved as the app saves it when it closes.
    void SaveAndQuit() {
        const Status saved = manager->SaveGame();
        ASSERT_TRUE(saved.Ok()) << saved.error;
        Quit();
    }
    void Quit() {
        if (!manager) return;
        manager->screens.StopRoutines();
        driver.reset();
        manager.reset();
        run->scheduler.Clear();
        run.reset();
    }

    std::unique_ptr<Platform> run;
    MemoryLog* warnings = nullptr;  // what the start's log warned of
    std::unique_ptr<Manager> manager;
    std::unique_ptr<HeadlessDriver> driver;
};

}  // namespace quillor::test

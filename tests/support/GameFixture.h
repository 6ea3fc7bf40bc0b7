#pragma once
// The one fixture that puts every class-wide value of the game back to its start value before
// a case, gives the case a headless platform (memory store, silent services, a manual clock)
// and fails the case if it leaves a routine running.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "career/Manager.h"
#include "core/CareerState.h"
#include "core/Player.h"
#include "core/WorldData.h"
#include "platform/ManualClock.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Platform.h"
#include "platform/SeededRandom.h"
#include "support/ShippedData.h"
#include "support/TempFolder.h"
#include "ui/TranslateObject.h"
#include "ui/UiData.h"

namespace quillor::test {

class GameFixture : public ::testing::Test {
protected:
    GameFixture() {
        CareerState::ResetCareerState();
        TranslateObject::language = Language::English;
        Player::roleCount = 0;
        Manager::mainInstance = nullptr;
        platform.dataFolder = dataFolder.Path();
        platform.random = std::make_unique<SeededRandom>(1);
        platform.settings = std::make_unique<MemorySettingsStore>();
        auto memoryLog = std::make_unique<MemoryLog>();
        log = memoryLog.get();
        platform.log = std::move(memoryLog);
    }

    void TearDown() override {
        EXPECT_EQ(platform.scheduler.RunningCount(), 0) << "the case left a routine running";
        platform.scheduler.Clear();
        CareerState::ResetCareerState();
        TranslateObject::language = Language::English;
        Player::roleCount = 0;
        Manager::mainInstance = nullptr;
    }

    // The data shipped with the game, loaded once per test program.
    static const WorldData& ShippedWorld() { return test::ShippedWorld(); }
    static const UiData& ShippedUiData() { return test::ShippedUiData(); }

    TempFolder dataFolder;
    Platform platform;
    ManualClock clock{platform.scheduler, CareerState::frameTime};
    MemoryLog* log = nullptr;
};

}  // namespace quillor::test

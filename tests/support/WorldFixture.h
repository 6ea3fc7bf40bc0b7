#pragma once
// The fixture of the world model's and the match engine's tests: a headless platform (memory
// store, silent services, a manual clock) and the shipped world, with the class-wide values
// those layers hold (the career values and the role hand-out counter) put back to their start
// values around each case. A case that leaves a routine running fails.
//
// The tests of the interface and above use GameFixture, which resets everything the game
// holds class-wide; these layers cannot reach the rest.

#include <gtest/gtest.h>

#include <memory>

#include "core/CareerState.h"
#include "core/Player.h"
#include "core/WorldData.h"
#include "platform/Log.h"
#include "platform/ManualClock.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Platform.h"
#include "platform/SeededRandom.h"
#include "support/ShippedData.h"
#include "support/TempFolder.h"

namespace quillor::test {

class WorldFixture : public ::testing::Test {
protected:
    WorldFixture() {
        ResetWorldState();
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
        ResetWorldState();
    }

    // The data shipped with the game, loaded once per test program.
    static const WorldData& ShippedWorld() { return test::ShippedWorld(); }

    TempFolder dataFolder;
    Platform platform;
    ManualClock clock{platform.scheduler, CareerState::frameTime};
    MemoryLog* log = nullptr;

private:
    static void ResetWorldState() {
        CareerState::ResetCareerState();
        Player::roleCount = 0;
    }
};

}  // namespace quillor::test

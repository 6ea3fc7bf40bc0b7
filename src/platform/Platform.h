#pragma once
// The host services the game runs on, gathered in one object that the controller is given.
// The windowed game, the headless tools and the tests each assemble one: real or silent
// services, a seeded or scripted random source, a store on disk or in memory.

#include <filesystem>
#include <memory>

#include "platform/AdService.h"
#include "platform/AppLifecycle.h"
#include "platform/AudioOutput.h"
#include "platform/DeviceInfo.h"
#include "platform/FolderLock.h"
#include "platform/FramePacing.h"
#include "platform/LayoutTree.h"
#include "platform/Log.h"
#include "platform/RandomSource.h"
#include "platform/Scheduler.h"
#include "platform/SeededRandom.h"
#include "platform/SettingsStore.h"

namespace quillor {

struct Platform {
    // The game loop's routines and the game clock.
    Scheduler scheduler;
    // The interface, without drawing.
    LayoutTree layout;
    // Every random draw of the game, the radar of a watched match included: one seed
    // reproduces a whole career.
    std::unique_ptr<RandomSource> random;
    // Draws that only change what is shown and never a rule of the career (the main menu's
    // statistic of the day), kept apart so that looking at the menu changes nothing.
    std::unique_ptr<RandomSource> cosmeticRandom = std::make_unique<SeededRandom>(0x5eedULL);
    // This process's exclusive hold on the data folder, when it took one; declared before the
    // store so that it is let go only after the store is closed.
    std::unique_ptr<FolderLock> folderLock;
    // The key-value settings store, which holds the career's records too.
    std::unique_ptr<SettingsStore> settings;
    // The per-user data folder, with the settings store's database in it.
    std::filesystem::path dataFolder;
    DeviceInfo device;
    // The frame rate and fixed step the settings ask the host for.
    FramePacing pacing;
    std::unique_ptr<Log> log = std::make_unique<StderrLog>();
    AppLifecycle app;
    std::unique_ptr<AudioOutput> audio = std::make_unique<SilentAudio>();
    std::unique_ptr<AdService> ads = std::make_unique<NullAdService>();
};

}  // namespace quillor

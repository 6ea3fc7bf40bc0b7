#pragma once
// Assembling the platform for a program that runs on this machine: the data folder (created
// when missing) and the process's exclusive hold on it (a second program on the same folder is
// refused here), the settings store on disk inside it, a seeded random source, the device
// facts from the environment, the log on standard error, silent sound and no advertisements.
// What opening the store did besides (a foreign log set aside, a damaged file salvaged) goes to
// the log, one warning each.
//
// The store is a SlotSettingsStore: the game's settings shared by every career of the folder,
// and the career of one slot (CareerSlots). Which slot: the one asked for; else the folder's
// only career, or slot 1 when it has none; with several careers and none asked for, no career
// is opened yet (OpenCareerSlot opens the one the player chooses).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Platform.h"
#include "platform/Result.h"

namespace quillor {

struct PlatformOptions {
    // The --data-dir of the command line, if given.
    std::optional<std::string> dataDir;
    // The seed of the random source: one seed reproduces a whole career.
    uint64_t seed = 1;
    // A damaged store is salvaged (the game, the career tool, a repair), or refused (a check
    // that only looks).
    bool salvage = true;
    // The --career of the command line: the slot to open (1 ... CareerSlots::kSlots).
    std::optional<int> career = std::nullopt;
    // No career is opened, whatever the folder holds: the player chooses one in the list.
    bool noCareer = false;
    // Whether the game's shared settings file is opened (the game and the career tool); the
    // tools that only read a career keep them in memory and create nothing.
    bool sharedSettings = true;
};

Result<std::unique_ptr<Platform>> OpenPlatform(const PlatformOptions& options);

// Opens the career of `slot` (its file created when missing) in the platform's slot store,
// in place of the one open before, which must have nothing left to flush.
Status OpenCareerSlot(Platform& platform, int slot, bool salvage = true);

// The slot whose career the platform's store holds: 1 for a store that is not a slot store
// (one database, as the tests open it), 0 while no career is open.
int OpenSlot(const Platform& platform);

}  // namespace quillor

#pragma once
// Assembling the platform for a program that runs on this machine: the data folder (created
// when missing) and the process's exclusive hold on it (a second program on the same folder is
// refused here), the settings store on disk inside it, a seeded random source, the device
// facts from the environment, the log on standard error, silent sound and no advertisements.
// What opening the store did besides (a foreign log set aside, a damaged file salvaged) goes to
// the log, one warning each.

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
};

Result<std::unique_ptr<Platform>> OpenPlatform(const PlatformOptions& options);

}  // namespace quillor

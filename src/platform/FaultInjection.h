#pragma once
// A switch for crash tests: with QUILLOR_FAULT_AFTER_WRITES=k in the environment the process
// ends at once, with exit code kExitCode, right after its k-th file write or settings-store
// flush (counted together, from the moment the switch is installed; a program installs it at
// start, a test tool just before the operation it tests). Nothing is cleaned up on the way
// out, as with a phone killing the app or the power going: what is on disk then is what a
// crash at that moment leaves.

#include <cstdint>

#include "platform/RecordFiles.h"
#include "platform/Result.h"
#include "platform/SettingsStore.h"

namespace quillor {

class FaultInjection {
public:
    static constexpr const char* kVariable = "QUILLOR_FAULT_AFTER_WRITES";
    static constexpr int kExitCode = 77;

    // Reads the variable: unset or empty gives 0 and hooks nothing; a whole number k >= 1
    // hooks both (see Install) and gives k; anything else is an error and hooks nothing.
    static Result<int64_t> InstallFromEnvironment(RecordFiles& files, SettingsStore& store);

    // Replaces the write hook of `files` and the flush hook of `store` by one shared count
    // that ends the process at its k-th event.
    static void Install(int64_t k, RecordFiles& files, SettingsStore& store);
};

}  // namespace quillor

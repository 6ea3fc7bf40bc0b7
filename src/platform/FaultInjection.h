#pragma once
// Switches for crash and failure tests.
//
// With QUILLOR_FAULT_AFTER_WRITES=k in the environment the process ends at once, with exit
// code kExitCode, right after the k-th row the settings store writes inside a flush or the k-th
// flush that commits (counted together, from the moment the switch is installed; a program
// installs it at start, a test tool just before the operation it tests). Nothing is cleaned up
// on the way out, as with a phone killing the app or the power going: what is on disk then is
// what a crash at that moment leaves, a transaction cut off in the middle or one just
// committed.
//
// With QUILLOR_FAULT_DISK_FULL=1 the store's file may not grow from the moment the switch is
// installed, and every flush that needs more room fails as on a full disk: for machines where
// a test cannot make a small file system.

#include <cstdint>

#include "platform/Result.h"
#include "platform/SettingsStore.h"

namespace quillor {

class SqliteSettingsStore;

class FaultInjection {
public:
    static constexpr const char* kVariable = "QUILLOR_FAULT_AFTER_WRITES";
    static constexpr const char* kDiskFullVariable = "QUILLOR_FAULT_DISK_FULL";
    static constexpr int kExitCode = 77;

    // Reads the variable: unset or empty gives 0 and hooks nothing; a whole number k >= 1
    // hooks the store (see Install) and gives k; anything else is an error and hooks nothing.
    static Result<int64_t> InstallFromEnvironment(SettingsStore& store);

    // Replaces the row and flush hooks of `store` by one shared count that ends the process
    // at its k-th event.
    static void Install(int64_t k, SettingsStore& store);

    // Reads the disk-full variable: unset, empty or 0 does nothing; 1 limits the store (when it
    // is one on disk) to its present size; anything else is an error.
    static Status LimitFromEnvironment(SettingsStore& store);
};

}  // namespace quillor

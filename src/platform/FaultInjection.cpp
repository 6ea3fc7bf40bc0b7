/*
 * Parses the event count from the environment and gives the record files and the settings store
 * the same hook, which ends the process at that count.
 */
#include "platform/FaultInjection.h"

#include <cstdlib>
#include <memory>
#include <string>

#include <unistd.h>

namespace quillor {

Result<int64_t> FaultInjection::InstallFromEnvironment(RecordFiles& files, SettingsStore& store) {
    const char* value = std::getenv(kVariable);
    if (value == nullptr || *value == '\0') return Result<int64_t>::Success(0);
    const std::string text(value);
    std::size_t used = 0;
    long long k = 0;
    try {
        k = std::stoll(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // stoll stops at the first character it cannot use: "3x" gives used = 1 against a size of 2
    // and is refused.
    if (used != text.size() || k < 1) {
        return Result<int64_t>::Failure(std::string(kVariable) + " must be a whole number from 1 on, not \"" +
                                        text + "\"");
    }
    Install(k, files, store);
    return Result<int64_t>::Success(k);
}

void FaultInjection::Install(int64_t k, RecordFiles& files, SettingsStore& store) {
    // The hooks' copies own the count together, so it outlives this call.
    auto count = std::make_shared<int64_t>(0);
    auto event = [count, k](int64_t) {
        if (++*count >= k) ::_exit(kExitCode);
    };
    files.SetWriteHook(event);
    store.SetFlushHook(event);
}

}  // namespace quillor

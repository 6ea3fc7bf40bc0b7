/*
 * Arms a settings store to fail on demand, as two environment variables ask. One switch ends the
 * process from inside the store's hooks, the other stops the career database from growing. A
 * malformed value is returned as a failure before the store is touched.
 */
#include "platform/FaultInjection.h"

#include <cstdlib>
#include <memory>
#include <string>

#include <unistd.h>

#include "platform/SlotSettingsStore.h"
#include "platform/SqliteSettingsStore.h"

namespace quillor {

Result<int64_t> FaultInjection::InstallFromEnvironment(SettingsStore& store) {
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
    // Trailing text is refused because `used` must cover it all: "12x" stops at 2 of 3. A number
    // out of range throws and leaves `used` at 0.
    if (used != text.size() || k < 1) {
        return Result<int64_t>::Failure(std::string(kVariable) + " must be a whole number from 1 on, not \"" +
                                        text + "\"");
    }
    Install(k, store);
    return Result<int64_t>::Success(k);
}

void FaultInjection::Install(int64_t k, SettingsStore& store) {
    // Both hooks hold the same counter through the shared pointer, so with k = 3, two rows and
    // then a commit end the process at the commit.
    auto count = std::make_shared<int64_t>(0);
    auto event = [count, k](int64_t) {
        if (++*count >= k) ::_exit(kExitCode);
    };
    store.SetRowWriteHook(event);
    store.SetFlushHook(event);
}

Status FaultInjection::LimitFromEnvironment(SettingsStore& store) {
    const char* value = std::getenv(kDiskFullVariable);
    if (value == nullptr || *value == '\0' || std::string(value) == "0") return Status::Success();
    if (std::string(value) != "1") {
        return Status::Failure(std::string(kDiskFullVariable) + " must be 0 or 1, not \"" + value + "\"");
    }
    auto* onDisk = SlotSettingsStore::CareerDatabase(store);
    if (onDisk == nullptr) return Status::Success();
    return onDisk->LimitGrowth();
}

}  // namespace quillor

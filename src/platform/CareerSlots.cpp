/*
 * Maps career slots to files in the data folder and answers from the disk each time, keeping no
 * state between calls. FileName is the one place that ties a slot number to its file, and the
 * other functions build on it. Default picks from what Taken finds.
 */
#include "platform/CareerSlots.h"

#include <system_error>

#include "platform/SqliteSettingsStore.h"

namespace quillor {

namespace fs = std::filesystem;

std::string CareerSlots::FileName(int slot) {
    if (slot <= 1) return SqliteSettingsStore::kFileName;
    return "career-" + std::to_string(slot) + ".sqlite";
}

std::vector<int> CareerSlots::Taken(const fs::path& folder) {
    std::vector<int> taken;
    std::error_code ec;
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (fs::is_regular_file(folder / FileName(slot), ec)) taken.push_back(slot);
    }
    return taken;
}

std::optional<int> CareerSlots::FirstFree(const fs::path& folder) {
    std::error_code ec;
    for (int slot = 1; slot <= kSlots; ++slot) {
        // Whatever exists under the name blocks the slot, even a folder, which Taken would not
        // list.
        if (!fs::exists(folder / FileName(slot), ec)) return slot;
    }
    return std::nullopt;
}

std::optional<int> CareerSlots::Default(const fs::path& folder) {
    const std::vector<int> taken = Taken(folder);
    if (taken.empty()) return 1;
    // With only slot 2 on disk this gives 2, not 1.
    if (taken.size() == 1) return taken.front();
    return std::nullopt;
}

Status CareerSlots::Delete(const fs::path& folder, int slot) {
    // Needed before FileName, which gives career 1's file for 0 and negative numbers too.
    if (!Valid(slot)) return Status::Failure("no career slot " + std::to_string(slot));
    const fs::path database = folder / FileName(slot);
    std::error_code ec;
    // The log and its index first: a database left without them is still whole, a log left
    // without its database would be applied to nothing.
    for (const char* suffix : {"-wal", "-shm", ""}) {
        const fs::path file = database.string() + suffix;
        fs::remove(file, ec);
        if (ec) return Status::Failure("cannot delete " + file.string() + ": " + ec.message());
    }
    return Status::Success();
}

}  // namespace quillor

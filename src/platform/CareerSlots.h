#pragma once
// The careers of one data folder: up to kSlots of them side by side, each in a database file of
// its own, so that a career is one file to back up, move or delete. Slot 1 is the file a folder
// of one career has always had ("settings.sqlite"), so such a folder is career 1 as it is,
// without a byte of it rewritten; slots 2 and 3 are "career-2.sqlite" and "career-3.sqlite".
// The game's own settings (the interface's language, volume, window, frame rate...), shared by
// all careers, live in kInterfaceFile beside them (see SlotSettingsStore).
//
// A slot is taken while its file exists; the files set aside beside it (a damaged file, a
// foreign log, a kept copy) belong to no slot and are never deleted here.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Result.h"

namespace quillor {

class CareerSlots {
public:
    static constexpr int kSlots = 3;
    static constexpr const char* kInterfaceFile = "interface.sqlite";

    // The database file of a slot (1 ... kSlots), inside the data folder.
    static std::string FileName(int slot);
    static bool Valid(int slot) { return slot >= 1 && slot <= kSlots; }

    // The slots whose file exists, in order.
    static std::vector<int> Taken(const std::filesystem::path& folder);
    // The first slot without a file; nothing when all are taken.
    static std::optional<int> FirstFree(const std::filesystem::path& folder);
    // The slot a start opens when none is asked for: the only career of the folder, or slot 1
    // when the folder has none; nothing when it has several (the player chooses one).
    static std::optional<int> Default(const std::filesystem::path& folder);

    // Deletes a slot's career: its database file and SQLite's log and index beside it. Call it
    // while the file is not open.
    static Status Delete(const std::filesystem::path& folder, int slot);
};

}  // namespace quillor

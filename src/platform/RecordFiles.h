#pragma once
// The record files of one folder (the save folder): one record per file, named through
// RecordName, always written whole.
//
// How a write stays whole, and what reaches the disk when:
//   - Save() writes the bytes to a temporary file in the same folder and renames it over the
//     record's file. A reader (or the program after a crash of the process) sees the old
//     record or the new one, never a mix. Save() does not sync: after a power loss a record
//     saved since the last Sync() may be old, new, or empty, and the decoder reports an empty
//     or cut file as damaged instead of misreading it.
//   - Sync() is the commit point: it flushes every file written since the last Sync() and then
//     the folder itself (which makes the renames and deletions durable). Call it where a batch
//     of records must be on disk before something refers to it, e.g. before the store commits
//     the marker that says a career save is complete.
//   - SavePlain() writes straight into the record's file. A crash in the middle leaves a cut
//     file. Use it only inside a batch that a later commit point makes whole as a unit (the
//     batch is written, synced, then marked complete, and a batch without the mark is
//     treated as lost), never for a record that must survive on its own.
// Temporaries end in kTemporarySuffix, which no record file name does (they all end in ".bin");
// RemoveTemporaries() clears the ones a cut-off write left behind, once at start.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>

#include "platform/RecordBytes.h"
#include "platform/RecordName.h"
#include "platform/Result.h"

namespace quillor {

class RecordFiles {
public:
    static constexpr const char* kTemporarySuffix = ".tmp";

    explicit RecordFiles(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return folder_; }
    // The full path of a record's file, whether it exists or not.
    std::filesystem::path PathOf(const RecordName& name) const;

    // The folder itself: created when missing at every start; then the temporaries of writes
    // that were cut off are removed.
    Status EnsureFolder();
    Status RemoveTemporaries();

    // Writing whole records (see above for what each guarantees).
    Status Save(const RecordName& name, std::span<const uint8_t> bytes);
    Status SavePlain(const RecordName& name, std::span<const uint8_t> bytes);
    Status Sync();

    // Reading, testing and deleting. Load of a missing record is an error, not empty bytes;
    // Delete of a missing record does nothing. DeleteAll empties the folder, sub-folders too.
    // Exists answers from the list of record files kept in memory (see present_).
    Result<RecordBytes> Load(const RecordName& name) const;
    bool Exists(const RecordName& name) const;
    Status Delete(const RecordName& name);
    Status DeleteAll();

    // Counting file writes, so a test can stop the program after its k-th write. The hook
    // runs after the bytes of each file are written and closed, before a temporary is
    // renamed: stopping there leaves the earlier records complete and this one unreplaced.
    int64_t WriteCount() const { return writeCount_; }
    void SetWriteHook(std::function<void(int64_t writeNumber)> hook) { writeHook_ = std::move(hook); }

private:
    Status WriteFile(const std::filesystem::path& path, std::span<const uint8_t> bytes);
    std::unordered_set<std::string>& Present() const;

    std::filesystem::path folder_;
    std::unordered_set<std::string> unsynced_;  // file names written since the last Sync()
    bool folderCreated_ = false;      // the folder's own entry still needs a sync of its parent
    int64_t writeCount_ = 0;
    std::function<void(int64_t)> writeHook_;
    // The names of the record files in the folder: listed from the disk once, then kept up to
    // date by every save and delete, so that testing for a record costs no look-up on disk
    // (reading a match record probes dozens of names). Only this program writes the save
    // folder; a file changed behind its back is seen from its next start on.
    mutable std::optional<std::unordered_set<std::string>> present_;
};

}  // namespace quillor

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
//
// A batch makes a whole group of saves and deletions (a career save) reach the folder together
// or not at all, with a commit point the caller keeps elsewhere (a key in the settings store):
//   1. BeginBatch(): from here on Save, SavePlain and Delete only collect. A record saved with
//      the very bytes its file already holds is left alone (see SetSkipUnchanged); any other
//      is written to the staging sub-folder kStagingFolder. Exists and Load answer as the
//      folder will be once the batch is applied.
//   2. StageBatch(g): writes the batch's list of changes, marked with the generation g and a
//      checksum, and syncs everything staged. Nothing in the folder has changed yet.
//   3. The caller commits g durably (together with whatever else belongs to the save).
//   4. ApplyBatch(): renames the staged files over the records, deletes the records the batch
//      removed, syncs the folder, removes the staging folder.
//   AbandonBatch() throws a batch away instead (the commit failed). Recover(g) runs at start:
//   a staged batch of the committed generation g is applied (the program died after the
//   commit, possibly half-way through step 4, which is why each step can be repeated); any
//   other staged batch is removed (it died before the commit). Either way the folder holds one
//   whole set: the committed one.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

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

    // Batches (see above). Recover takes the generation the caller committed last, nullopt
    // when it never committed one.
    static constexpr const char* kStagingFolder = "staging";
    static constexpr const char* kBatchList = "batch.list";
    Status BeginBatch();
    Status StageBatch(int64_t generation);
    Status ApplyBatch();
    void AbandonBatch();
    Status Recover(std::optional<int64_t> committedGeneration);
    bool InBatch() const { return batch_.has_value(); }

    // What the last batch did to the folder, for reports and benchmarks: records replaced or
    // added, records left alone because their bytes had not changed, records deleted.
    struct BatchCounts {
        int64_t written = 0;
        int64_t unchanged = 0;
        int64_t removed = 0;
    };
    const BatchCounts& LastBatch() const { return lastBatch_; }

    // Skipping unchanged records (on by default) leaves exactly the files a full rewrite
    // would; off, every record of a batch is staged and moved in. To know a file's bytes
    // without reading it, the folder remembers the digest of every record a batch wrote and of
    // every record loaded whose name `remember` accepts (the career's records, not the far more
    // numerous match records); for the others it reads the file to compare.
    void SetSkipUnchanged(bool skip) { skipUnchanged_ = skip; }
    void RememberContentsOf(std::function<bool(const RecordName&)> remember) {
        remember_ = std::move(remember);
    }

    // Counting file writes, so a test can stop the program after its k-th write. The hook
    // runs after the bytes of each file are written and closed, before a temporary is
    // renamed: stopping there leaves the earlier records complete and this one unreplaced.
    // Applying a batch counts each rename and deletion as a write too, after it is done.
    int64_t WriteCount() const { return writeCount_; }
    void SetWriteHook(std::function<void(int64_t writeNumber)> hook) { writeHook_ = std::move(hook); }

private:
    enum class Change : uint8_t { Keep, Replace, Remove };
    struct Batch {
        // By file name, sorted, so that the list of changes is the same for the same batch.
        std::map<std::string, Change> changes;
        std::unordered_map<std::string, std::string> digests;  // of the staged files
    };

    Status WriteFile(const std::filesystem::path& path, std::span<const uint8_t> bytes);
    void Counted();
    std::unordered_set<std::string>& Present() const;
    std::filesystem::path StagingFolder() const { return folder_ / kStagingFolder; }
    // Whether the folder's file `fileName` holds exactly `bytes` (digest `digest`).
    bool HoldsAlready(const std::string& fileName, const std::string& digest,
                      std::span<const uint8_t> bytes);
    Status SaveInBatch(const RecordName& name, std::span<const uint8_t> bytes);
    // Step 4 of a batch: the listed renames and deletions, each one safe to repeat.
    Status Apply(const std::vector<std::pair<Change, std::string>>& steps,
                 const std::unordered_map<std::string, std::string>* digests);
    Status RemoveStaging();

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

    std::optional<Batch> batch_;
    BatchCounts lastBatch_;
    bool skipUnchanged_ = true;
    std::function<bool(const RecordName&)> remember_;
    // SHA-256 (hex) of the bytes of record files, by file name, where known.
    mutable std::unordered_map<std::string, std::string> contents_;
};

}  // namespace quillor

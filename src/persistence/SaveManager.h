#pragma once
// The record store of the career: every record (players, teams, academies, tournaments, match
// records) is a row of the settings store's database, its bytes filed under the record's name
// (RecordName::Text(), e.g. "tournament.12.group.3"). Records are saved and deleted in the
// store's memory and reach the disk with the store's next flush, in the same transaction as
// the keys flushed with them.
//
// The game has one such store. Here it is an object, created once and owned by the controller,
// and handed to whoever reads or writes records; there is still exactly one per running game.
//
// The career's own records (every name starting with "player", "team", "academyInfo", "aplayer",
// "tournament", "league", "continuation", "career" or "story"; a few thousand, against hundreds
// of thousands of match records after some years) are also kept here in memory, as the store
// holds them: they are read once from the disk, a load reads them from memory, and a save
// compares each record's new bytes with them and hands the store only the records that changed.
// A career save therefore rewrites nothing that is as it was, and testing for one of them costs
// no look-up on disk.
//
// A career save collects its records in a batch (BeginBatch ... EndBatch): the deletions and
// writes of the save's steps are gathered first, so that a record deleted and written again
// with the same bytes is no change at all.
//
// Every failure is a value: a missing or damaged record comes back from Load as an error naming
// the record, never as a crash or a misread record.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/RecordCodec.h"
#include "platform/RecordName.h"
#include "platform/Result.h"
#include "platform/SettingsStore.h"

namespace quillor {

class SaveManager {
public:
    // The folder inside the data folder where earlier versions kept one file per record; it is
    // brought into the store once (OldSaveFolder) and then removed.
    static constexpr const char* directory = "quillor";
    static std::filesystem::path SaveFolder(const std::filesystem::path& dataFolder);

    explicit SaveManager(SettingsStore& store);

    // Writing one record whole (it reaches the disk with the store's next flush).
    template <class T>
    Status Save(const T& record, const RecordName& name) {
        return SaveBytes(name, RecordCodec::Encode(record));
    }
    Status SaveBytes(const RecordName& name, RecordBytes bytes);

    // Reading one record of type T; any fault (no record, unreadable, cut, another record type
    // or version) is an error that names the record.
    template <class T>
    Result<T> Load(const RecordName& name) const {
        Result<RecordBytes> bytes = LoadBytes(name);
        if (!bytes.Ok()) return Result<T>::Failure(bytes.error);
        Result<T> record = RecordCodec::Decode<T>(*bytes.value);
        if (!record.Ok()) record.error = "record " + name.Readable() + ": " + record.error;
        return record;
    }
    Result<RecordBytes> LoadBytes(const RecordName& name) const;

    // Records by name: whether one exists, deleting one (a missing one is no error), and
    // deleting every record (a new career, the first run).
    bool SaveExists(const RecordName& name) const;
    Status DeleteFile(const RecordName& name);
    Status DeleteAll();

    // The numbers n, in increasing order, for which a record named `prefix` + n exists
    // ("player" gives every pool entry that has a record).
    std::vector<int64_t> Numbers(const RecordName& prefix) const;

    // A career save's batch (see above). EndBatch hands the store what changed; AbandonBatch
    // drops the batch.
    void BeginBatch();
    Status EndBatch();
    // Records the batch's caller knows to be as stored without handing them in.
    void CountUnchanged(int64_t records) { batchUnchanged_ += records; }
    void AbandonBatch();
    bool InBatch() const { return batch_.has_value(); }

    // What the last batch changed, for reports and benchmarks: records written (new or with
    // new bytes), records left alone because their bytes had not changed, records deleted.
    struct BatchCounts {
        int64_t written = 0;
        int64_t unchanged = 0;
        int64_t removed = 0;
    };
    const BatchCounts& LastBatch() const { return lastBatch_; }

    // Skipping unchanged records (on by default); off, every record of a batch is handed to
    // the store again.
    void SetSkipUnchanged(bool skip) { skipUnchanged_ = skip; }
    bool SkipUnchanged() const { return skipUnchanged_; }

    // Counts DeleteAll calls, so that what others keep of the records (the match counter, the
    // recent match records) can tell it is out of date.
    uint64_t Generation() const { return generation_; }
    // Drops what is kept in memory of the records, for a store that now holds another career
    // (a career slot opened); they are read again on first use. Counts as a generation.
    void Forget();

    // The store underneath.
    SettingsStore& Store() const { return store_; }

    // Whether a name is one of the career's own records, kept in memory (see above).
    static bool IsCareerRecord(const RecordName& name);
    // Why the career's records could not all be read from the disk; empty when they were.
    const std::string& CareerReadError() const {
        (void)Career();
        return careerReadError_;
    }

private:
    // The career's records as the store holds them, read from the disk on first use.
    using CareerRecords = std::map<std::string, RecordBytes, std::less<>>;
    const CareerRecords& Career() const;
    // Hands one change to the store (and to the career's records in memory), and says what
    // it came to.
    enum class Applied { Written, Unchanged, Removed, Nothing };
    Applied Apply(const std::string& text, bool career, std::optional<RecordBytes> bytes);

    SettingsStore& store_;
    mutable std::optional<CareerRecords> career_;
    mutable std::string careerReadError_;
    // Career records the store found damaged (their checksum): they exist, and reading one
    // fails with the reason, until a save writes or deletes it.
    mutable std::set<std::string, std::less<>> damaged_;
    // The numbers of the career's records named word + number, by the word's stored text, kept
    // with the records in memory: a save asks for them at every autosave.
    mutable std::map<std::string, std::set<int64_t>, std::less<>> numbers_;
    void Numbered(const std::string& text, bool present) const;
    // A batch: by stored name, the new bytes or a deletion, and whether it is a career record.
    struct Change {
        std::optional<RecordBytes> bytes;
        bool career = false;
    };
    std::optional<std::map<std::string, Change>> batch_;
    int64_t batchUnchanged_ = 0;
    BatchCounts lastBatch_;
    bool skipUnchanged_ = true;
    uint64_t generation_ = 0;
};

}  // namespace quillor

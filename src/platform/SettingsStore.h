#pragma once
// The key-value settings store, which also holds the career's records: whole numbers and texts
// by key, and the bytes of each record by its stored name (RecordName::Text()). Changes since
// the last flush live only in memory, and reads see them; a flush writes every change of keys
// and records to disk in one transaction, so a crash leaves the store as of the last flush and
// a group of changes made between two flushes (a career save) reaches the disk whole or not at
// all.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/RecordBytes.h"
#include "platform/Result.h"

namespace quillor {

// What kind of failure stopped the last flush or read, for the message the player sees.
enum class StoreFailure : uint8_t {
    None,
    DiskFull,  // no space left, or the store may not grow
    ReadOnly,  // the folder or the file may not be written
    InUse,     // another program holds the database
    Other,
};

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // Reads; a missing key (or one holding the other kind of value) gives the default.
    virtual int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual bool HasKey(std::string_view key) const = 0;

    // Changes, kept in memory until the next flush.
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    // Every key; the records stay (DeleteAllRecords takes those).
    virtual void DeleteAll() = 0;

    // Records. LoadRecord gives the bytes, nothing when there is no such record, and an error
    // when the disk could not be read. Changes are kept in memory until the next flush, like
    // the keys'.
    virtual Result<std::optional<RecordBytes>> LoadRecord(std::string_view name) const = 0;
    virtual bool HasRecord(std::string_view name) const = 0;
    virtual void SaveRecord(std::string_view name, RecordBytes bytes) = 0;
    virtual void DeleteRecord(std::string_view name) = 0;
    virtual void DeleteAllRecords() = 0;

    // Visits every record whose name starts with `prefix` (all of them for ""), changes not yet
    // flushed included, in no particular order; `bytes` is empty unless `withBytes`. Fails only
    // when the disk could not be read.
    using RecordVisitor = std::function<void(std::string_view name, std::span<const uint8_t> bytes)>;
    virtual Status ForEachRecord(std::string_view prefix, const RecordVisitor& visit,
                                 bool withBytes = true) const = 0;

    // Flushing. Save() writes every change in one transaction and waits until the disk has it;
    // false when the disk refused it (nothing of the failed write is kept there, and the changes
    // stay in memory for the next try).
    virtual bool Save() = 0;

    // The same transaction, for frequent flushes (the day's match records, the autosave). A
    // store may make it cheaper than Save(); the store on disk makes it just as durable.
    virtual bool Write() { return Save(); }

    // Save() with records that are not held in memory: `next` gives one record after the other
    // (false when there are no more), and they are committed with every pending change in the
    // same transaction. For bringing in many records at once (an old save folder).
    using RecordFeed = std::function<bool(std::string& name, RecordBytes& bytes)>;
    virtual bool SaveWith(const RecordFeed& next) = 0;

    // Waits until every change already flushed is on the disk, without flushing the changes
    // still in memory (going to the background while a day is being played).
    virtual bool SyncFlushed() { return true; }

    // Records whose stored bytes were found damaged (they no longer match their checksum), by
    // stored name: reads give an error for them and listings leave them out.
    virtual std::vector<std::string> DamagedRecords() const { return {}; }

    // Why the last flush or read failed, for reports; empty and None when nothing failed.
    virtual std::string FailureReason() const { return {}; }
    virtual StoreFailure FailureKind() const { return StoreFailure::None; }

    // Counting flushes (every flush that committed something), so a test can stop the program
    // right after its k-th. The hook runs once the flush is complete.
    int64_t FlushCount() const { return flushCount_; }
    void SetFlushHook(std::function<void(int64_t flushNumber)> hook) { flushHook_ = std::move(hook); }

    // Counting the rows a flush writes (keys and records, each deletion too), so a test can stop
    // the program in the middle of a transaction. The hook runs after each row, before the
    // transaction commits.
    int64_t RowWriteCount() const { return rowWrites_; }
    void SetRowWriteHook(std::function<void(int64_t rowNumber)> hook) { rowHook_ = std::move(hook); }

protected:
    // Each store calls this after a flush that committed.
    void Flushed() {
        ++flushCount_;
        if (flushHook_) flushHook_(flushCount_);
    }
    // And this after each row it wrote inside a flush.
    void RowWritten() {
        ++rowWrites_;
        if (rowHook_) rowHook_(rowWrites_);
    }

private:
    int64_t flushCount_ = 0;
    std::function<void(int64_t)> flushHook_;
    int64_t rowWrites_ = 0;
    std::function<void(int64_t)> rowHook_;
};

}  // namespace quillor

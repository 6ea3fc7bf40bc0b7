#pragma once
// The settings store on disk, with the career's records: one SQLite database file in the data
// folder, with a table of keys and a table of records (stored name -> bytes).
//
// Changes since the last flush are kept in memory (values set, keys deleted, records saved or
// deleted, "delete all"), and reads see them. A flush writes them all in one transaction, which
// is what makes a career save whole: the career keys and every record of the save commit
// together or not at all. The database keeps a write-ahead log (the "-wal" and "-shm" files
// beside it): Save() commits with a full sync (the log is on the disk when Save() returns),
// Write() commits without waiting for the disk (a killed program keeps the commit; a power cut
// may take back the commits since the last full sync, in order, never half of one). Nothing
// here syncs per record or syncs the whole file system.
//
// A crash, or a flush that fails, leaves the file as of the last successful flush; a failed
// flush keeps the changes in memory, so a later one can try again.
//
// Keys and record names are arbitrary bytes and always reach SQLite as bound parameters, never
// inside SQL text.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Result.h"
#include "platform/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace quillor {

class SqliteSettingsStore final : public SettingsStore {
public:
    // File name of the database inside the data folder.
    static constexpr const char* kFileName = "settings.sqlite";

    // Opens the database at `path`, creating it when missing. A file that is not a database
    // of this store, or is damaged, is reported here and not opened. `onlyThisProcess`: the
    // caller holds the data folder for itself (FolderLock), so the database is opened in
    // SQLite's exclusive locking mode, which spares every transaction and read its file locks;
    // no other connection can then use the file until this one closes.
    static Result<std::unique_ptr<SqliteSettingsStore>> Open(const std::string& path,
                                                            bool onlyThisProcess = false);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    // Reads, pending changes first, then the disk.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    bool HasKey(std::string_view key) const override;

    // Changes, kept in memory until the next flush.
    void SetInt(std::string_view key, int32_t value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    // Records, pending changes first, then the disk.
    Result<std::optional<RecordBytes>> LoadRecord(std::string_view name) const override;
    bool HasRecord(std::string_view name) const override;
    void SaveRecord(std::string_view name, RecordBytes bytes) override;
    void DeleteRecord(std::string_view name) override;
    void DeleteAllRecords() override;
    Status ForEachRecord(std::string_view prefix, const RecordVisitor& visit,
                         bool withBytes = true) const override;

    // One transaction with every pending change; false when the disk refused it.
    bool Save() override;
    bool Write() override;
    bool SaveWith(const RecordFeed& next) override;
    bool SyncFlushed() override;

    std::string FailureReason() const override { return lastError_; }
    StoreFailure FailureKind() const override { return failure_; }
    // Why the last flush or disk read failed; empty when nothing failed.
    const std::string& LastError() const { return lastError_; }

    // SQLite's own check of every page and index of the file: "ok", or the faults it found,
    // one per line.
    std::vector<std::string> IntegrityCheck() const;

    // From now on the file may not grow: a flush that needs more room fails as on a full disk.
    // For tests of a full disk on machines where no small file system can be made.
    Status LimitGrowth();

private:
    using Value = std::variant<int32_t, std::string>;

    // One transaction of every pending change and of what `next` gives; with sync, also every
    // earlier Write() becomes durable.
    bool Commit(bool sync, const RecordFeed* next);

    SqliteSettingsStore() = default;
    Status Prepare(bool onlyThisProcess);
    // The value of `key` as the reads see it; nullopt when it has none.
    std::optional<Value> Lookup(std::string_view key) const;
    std::optional<Value> LookupOnDisk(std::string_view key) const;
    bool Execute(const char* sql);
    // Remembers why the last SQLite call failed, and what kind of failure it was.
    void Failed(std::string message) const;
    bool Step(sqlite3_stmt* stmt);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* selectRecord_ = nullptr;
    sqlite3_stmt* hasRecord_ = nullptr;
    sqlite3_stmt* upsertRecord_ = nullptr;
    sqlite3_stmt* eraseRecord_ = nullptr;

    // Pending changes: a value to write, or nullopt for a deletion.
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    bool pendingDeleteAll_ = false;
    std::map<std::string, std::optional<RecordBytes>, std::less<>> pendingRecords_;
    bool pendingDeleteAllRecords_ = false;

    mutable std::string lastError_;
    mutable StoreFailure failure_ = StoreFailure::None;
    bool unsynced_ = false;  // a Write() committed since the last sync
};

}  // namespace quillor

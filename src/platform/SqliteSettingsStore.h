#pragma once
// The settings store on disk: one SQLite database file in the data folder (not in the save
// folder, so emptying the save folder leaves the settings alone).
//
// Changes since the last Save() are kept in memory (values set, keys deleted, "delete all"),
// and reads see them. Save() writes them all in one transaction, and only Save() syncs
// (synchronous=FULL with a write-ahead log: a commit is one sync of the log, and it is on disk
// when Save() returns; the log sits beside the database as "-wal" and "-shm" files).
// A crash, or a Save() that fails, leaves the file as of the last successful Save(); a
// failed Save() keeps the changes in memory, so a later Save() can try again.
//
// Because one Save() commits every pending change at once, a caller can make a group of keys
// appear together: set them all, set the key that marks the group complete (a career save's
// commit marker), then Save(). The marker is on disk exactly when the whole group is.
//
// Keys are arbitrary bytes and always reach SQLite as bound parameters, never inside SQL text.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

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
    // of this store, or is damaged, is reported here and not opened.
    static Result<std::unique_ptr<SqliteSettingsStore>> Open(const std::string& path);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    // Reads, pending changes first, then the disk.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    bool HasKey(std::string_view key) const override;

    // Changes, kept in memory until Save().
    void SetInt(std::string_view key, int32_t value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    // One transaction with every pending change; false when the disk refused it.
    bool Save() override;
    bool Write() override;

    // Why the last Save() or disk read failed; empty when nothing failed.
    const std::string& LastError() const { return lastError_; }

private:
    // One transaction of every pending change; with sync, also every earlier Write() becomes
    // durable.
    bool Commit(bool sync);
    using Value = std::variant<int32_t, std::string>;

    SqliteSettingsStore() = default;
    Status Prepare();
    // The value of `key` as the reads see it; nullopt when it has none.
    std::optional<Value> Lookup(std::string_view key) const;
    std::optional<Value> LookupOnDisk(std::string_view key) const;
    bool Execute(const char* sql);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;

    // Pending changes: a value to write, or nullopt for a deletion.
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    bool pendingDeleteAll_ = false;
    mutable std::string lastError_;
    bool unsynced_ = false;  // a Write() committed since the last sync
};

}  // namespace quillor

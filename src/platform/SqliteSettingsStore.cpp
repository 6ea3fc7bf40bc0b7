#include "platform/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <limits>
#include <utility>

namespace quillor {

namespace {

// Binds arbitrary bytes as a blob; an empty key stays an empty blob, not NULL.
int BindKey(sqlite3_stmt* stmt, int index, std::string_view key) {
    return sqlite3_bind_blob(stmt, index, key.empty() ? "" : key.data(),
                             static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// Record names are texts compared byte by byte (the default collation), so the names of one
// prefix form one range.
int BindName(sqlite3_stmt* stmt, int index, std::string_view name) {
    return sqlite3_bind_text(stmt, index, name.empty() ? "" : name.data(),
                             static_cast<int>(name.size()), SQLITE_TRANSIENT);
}

// An empty record is bound as an empty blob, never as NULL.
int BindBytes(sqlite3_stmt* stmt, int index, const RecordBytes& bytes) {
    static const uint8_t kNothing = 0;
    return sqlite3_bind_blob(stmt, index, bytes.empty() ? &kNothing : bytes.data(),
                             static_cast<int>(bytes.size()), SQLITE_STATIC);
}

RecordBytes ColumnBytes(sqlite3_stmt* stmt, int column) {
    const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(stmt, column));
    const int size = sqlite3_column_bytes(stmt, column);
    if (data == nullptr || size <= 0) return {};
    return RecordBytes(data, data + size);
}

// The first text after every text that starts with `prefix`, or nothing when there is none
// (a prefix of 0xFF bytes only).
std::optional<std::string> PrefixEnd(std::string_view prefix) {
    std::string end(prefix);
    while (!end.empty() && static_cast<unsigned char>(end.back()) == 0xFF) end.pop_back();
    if (end.empty()) return std::nullopt;
    end.back() = static_cast<char>(static_cast<unsigned char>(end.back()) + 1);
    return end;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Resets a statement after use, whatever happened, so that it holds no lock or binding.
struct Reset {
    sqlite3_stmt* stmt;
    ~Reset() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

}  // namespace

Result<std::unique_ptr<SqliteSettingsStore>> SqliteSettingsStore::Open(const std::string& path,
                                                                       bool onlyThisProcess) {
    using Opened = Result<std::unique_ptr<SqliteSettingsStore>>;
    std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore());
    int rc = sqlite3_open_v2(path.c_str(), &store->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc != SQLITE_OK) {
        std::string why = store->db_ != nullptr ? sqlite3_errmsg(store->db_) : sqlite3_errstr(rc);
        return Opened::Failure("cannot open the settings store " + path + ": " + why);
    }
    if (Status s = store->Prepare(onlyThisProcess); !s.Ok()) {
        return Opened::Failure("cannot use the settings store " + path + ": " + s.error);
    }
    return Opened::Success(std::move(store));
}

Status SqliteSettingsStore::Prepare(bool onlyThisProcess) {
    sqlite3_extended_result_codes(db_, 1);
    // Before the first read, so that the log's index lives in this process's memory.
    if (onlyThisProcess && !Execute("PRAGMA locking_mode=EXCLUSIVE")) return Status::Failure(lastError_);
    // A damaged or hostile file must not be able to run anything through its schema.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);

    // Check the whole file first: reading it is what finds a file that is not a database or
    // whose pages are damaged.
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        std::string why = sqlite3_errmsg(db_);
        sqlite3_finalize(check);
        return Status::Failure(why);
    }
    int rc = sqlite3_step(check);
    std::string verdict;
    if (rc == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(check, 0);
        verdict = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    } else {
        verdict = sqlite3_errmsg(db_);
    }
    sqlite3_finalize(check);
    if (verdict != "ok") {
        // The check lists every damaged page; the first lines say enough.
        if (verdict.size() > 200) verdict = verdict.substr(0, 200) + " ...";
        return Status::Failure("damaged: " + verdict);
    }

    // A write-ahead log, and a full sync at every commit unless the commit asks for less
    // (Write): one sync of the log per Save(). The log is copied into the database (with a
    // sync of each) once it holds about 32 MB rather than SQLite's 4 MB: a day of match
    // records touches pages all over the table, and those copies, two syncs each, were most of
    // a day's time. The log keeps its size while the game runs and goes when it closes.
    if (!Execute("PRAGMA journal_mode=WAL") || !Execute("PRAGMA synchronous=FULL") ||
        !Execute("PRAGMA wal_autocheckpoint=8000") ||
        !Execute("CREATE TABLE IF NOT EXISTS settings("
                 "key BLOB PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID") ||
        !Execute("CREATE TABLE IF NOT EXISTS records("
                 "name TEXT PRIMARY KEY NOT NULL, bytes BLOB NOT NULL) WITHOUT ROWID")) {
        return Status::Failure(lastError_);
    }
    const struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&select_, "SELECT value FROM settings WHERE key = ?1"},
        {&upsert_, "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)"},
        {&erase_, "DELETE FROM settings WHERE key = ?1"},
        {&selectRecord_, "SELECT bytes FROM records WHERE name = ?1"},
        {&hasRecord_, "SELECT 1 FROM records WHERE name = ?1"},
        {&upsertRecord_, "INSERT OR REPLACE INTO records(name, bytes) VALUES(?1, ?2)"},
        {&eraseRecord_, "DELETE FROM records WHERE name = ?1"},
    };
    for (const auto& s : statements) {
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) != SQLITE_OK) {
            return Status::Failure(sqlite3_errmsg(db_));
        }
    }
    lastError_.clear();
    failure_ = StoreFailure::None;
    return Status::Success();
}

SqliteSettingsStore::~SqliteSettingsStore() {
    for (sqlite3_stmt* stmt : {select_, upsert_, erase_, selectRecord_, hasRecord_, upsertRecord_,
                               eraseRecord_}) {
        sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(db_);
}

void SqliteSettingsStore::Failed(std::string message) const {
    lastError_ = std::move(message);
    const int code = sqlite3_extended_errcode(db_);
    const int system = sqlite3_system_errno(db_);
    const int primary = code & 0xFF;
    if (primary == SQLITE_FULL || system == ENOSPC || system == EFBIG || system == EDQUOT) {
        failure_ = StoreFailure::DiskFull;
    } else if (primary == SQLITE_READONLY || primary == SQLITE_PERM || primary == SQLITE_CANTOPEN ||
               system == EROFS || system == EACCES || system == EPERM) {
        failure_ = StoreFailure::ReadOnly;
    } else if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        failure_ = StoreFailure::InUse;
    } else {
        failure_ = StoreFailure::Other;
    }
}

bool SqliteSettingsStore::Execute(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        Failed(message != nullptr ? message : sqlite3_errmsg(db_));
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool SqliteSettingsStore::Step(sqlite3_stmt* stmt) {
    const Reset reset{stmt};
    if (sqlite3_step(stmt) != SQLITE_DONE) {
        Failed(sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

// --- Keys -----------------------------------------------------------------------------------

std::optional<SqliteSettingsStore::Value> SqliteSettingsStore::Lookup(std::string_view key) const {
    if (auto it = pending_.find(key); it != pending_.end()) return it->second;
    if (pendingDeleteAll_) return std::nullopt;
    return LookupOnDisk(key);
}

std::optional<SqliteSettingsStore::Value> SqliteSettingsStore::LookupOnDisk(std::string_view key) const {
    std::optional<Value> result;
    const Reset reset{select_};
    BindKey(select_, 1, key);
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        switch (sqlite3_column_type(select_, 0)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(select_, 0);
                // Only this store writes the file, and it writes 32-bit values.
                if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
                    result = Value(static_cast<int32_t>(v));
                }
                break;
            }
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                const auto* data = static_cast<const char*>(sqlite3_column_blob(select_, 0));
                int size = sqlite3_column_bytes(select_, 0);
                result = Value(std::string(data == nullptr ? "" : data, static_cast<size_t>(size)));
                break;
            }
            default:
                break;
        }
    } else if (rc != SQLITE_DONE) {
        Failed(sqlite3_errmsg(db_));
    }
    return result;
}

int32_t SqliteSettingsStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto value = Lookup(key);
    if (value) {
        if (const auto* v = std::get_if<int32_t>(&*value)) return *v;
    }
    return defaultValue;
}

std::string SqliteSettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto value = Lookup(key);
    if (value) {
        if (auto* v = std::get_if<std::string>(&*value)) return std::move(*v);
    }
    return std::string(defaultValue);
}

bool SqliteSettingsStore::HasKey(std::string_view key) const { return Lookup(key).has_value(); }

void SqliteSettingsStore::SetInt(std::string_view key, int32_t value) {
    pending_.insert_or_assign(std::string(key), Value(value));
}

void SqliteSettingsStore::SetString(std::string_view key, std::string_view value) {
    pending_.insert_or_assign(std::string(key), Value(std::string(value)));
}

void SqliteSettingsStore::DeleteKey(std::string_view key) {
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

void SqliteSettingsStore::DeleteAll() {
    pending_.clear();
    pendingDeleteAll_ = true;
}

// --- Records --------------------------------------------------------------------------------

Result<std::optional<RecordBytes>> SqliteSettingsStore::LoadRecord(std::string_view name) const {
    using Loaded = Result<std::optional<RecordBytes>>;
    if (auto it = pendingRecords_.find(name); it != pendingRecords_.end()) {
        return Loaded::Success(it->second);
    }
    if (pendingDeleteAllRecords_) return Loaded::Success(std::nullopt);
    const Reset reset{selectRecord_};
    BindName(selectRecord_, 1, name);
    const int rc = sqlite3_step(selectRecord_);
    if (rc == SQLITE_ROW) return Loaded::Success(ColumnBytes(selectRecord_, 0));
    if (rc == SQLITE_DONE) return Loaded::Success(std::nullopt);
    Failed(sqlite3_errmsg(db_));
    return Loaded::Failure("cannot read the record " + std::string(name) + ": " + lastError_);
}

bool SqliteSettingsStore::HasRecord(std::string_view name) const {
    if (auto it = pendingRecords_.find(name); it != pendingRecords_.end()) {
        return it->second.has_value();
    }
    if (pendingDeleteAllRecords_) return false;
    const Reset reset{hasRecord_};
    BindName(hasRecord_, 1, name);
    const int rc = sqlite3_step(hasRecord_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Failed(sqlite3_errmsg(db_));
    return rc == SQLITE_ROW;
}

void SqliteSettingsStore::SaveRecord(std::string_view name, RecordBytes bytes) {
    pendingRecords_.insert_or_assign(std::string(name), std::move(bytes));
}

void SqliteSettingsStore::DeleteRecord(std::string_view name) {
    pendingRecords_.insert_or_assign(std::string(name), std::nullopt);
}

void SqliteSettingsStore::DeleteAllRecords() {
    pendingRecords_.clear();
    pendingDeleteAllRecords_ = true;
}

Status SqliteSettingsStore::ForEachRecord(std::string_view prefix, const RecordVisitor& visit,
                                          bool withBytes) const {
    if (!pendingDeleteAllRecords_) {
        const std::optional<std::string> end = PrefixEnd(prefix);
        std::string sql = withBytes ? "SELECT name, bytes FROM records WHERE name >= ?1"
                                    : "SELECT name FROM records WHERE name >= ?1";
        if (end) sql += " AND name < ?2";
        sqlite3_stmt* scan = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &scan, nullptr) != SQLITE_OK) {
            Failed(sqlite3_errmsg(db_));
            sqlite3_finalize(scan);
            return Status::Failure("cannot list the records: " + lastError_);
        }
        BindName(scan, 1, prefix);
        if (end) BindName(scan, 2, *end);
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(scan)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(scan, 0));
            const std::string_view name(text == nullptr ? "" : text,
                                        static_cast<std::size_t>(sqlite3_column_bytes(scan, 0)));
            if (pendingRecords_.find(name) != pendingRecords_.end()) continue;  // changed since
            std::span<const uint8_t> bytes;
            if (withBytes) {
                const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(scan, 1));
                const int size = sqlite3_column_bytes(scan, 1);
                if (data != nullptr && size > 0) bytes = std::span(data, static_cast<std::size_t>(size));
            }
            visit(name, bytes);
        }
        if (rc != SQLITE_DONE) {
            Failed(sqlite3_errmsg(db_));
            sqlite3_finalize(scan);
            return Status::Failure("cannot list the records: " + lastError_);
        }
        sqlite3_finalize(scan);
    }
    for (auto it = pendingRecords_.lower_bound(prefix);
         it != pendingRecords_.end() && StartsWith(it->first, prefix); ++it) {
        if (!it->second) continue;
        visit(it->first, withBytes ? std::span<const uint8_t>(*it->second) : std::span<const uint8_t>());
    }
    return Status::Success();
}

// --- Flushing -------------------------------------------------------------------------------

bool SqliteSettingsStore::Save() { return Commit(true, nullptr); }

bool SqliteSettingsStore::Write() { return Commit(false, nullptr); }

bool SqliteSettingsStore::SaveWith(const RecordFeed& next) { return Commit(true, &next); }

bool SqliteSettingsStore::SyncFlushed() {
    if (!unsynced_) return true;
    // A checkpoint syncs the log before it copies it into the database, and the database after.
    if (!Execute("PRAGMA wal_checkpoint(FULL)")) return false;
    unsynced_ = false;
    return true;
}

bool SqliteSettingsStore::Commit(bool sync, const RecordFeed* next) {
    const bool nothingPending = pending_.empty() && !pendingDeleteAll_ && pendingRecords_.empty() &&
                                !pendingDeleteAllRecords_ && next == nullptr;
    if (nothingPending) {
        // Nothing new; a Save() still makes the earlier unsynced commits durable.
        if (!sync || !unsynced_) return true;
        if (!SyncFlushed()) return false;
        Flushed();
        return true;
    }
    // A write-ahead-log commit with synchronous=NORMAL writes the log without syncing it; the
    // next commit with FULL syncs the whole log, earlier commits included.
    if (!sync && !Execute("PRAGMA synchronous=NORMAL")) return false;
    struct RestoreFull {
        SqliteSettingsStore* store;
        bool active;
        ~RestoreFull() {
            if (active) store->Execute("PRAGMA synchronous=FULL");
        }
    } restore{this, !sync};
    if (!Execute("BEGIN IMMEDIATE")) return false;

    bool ok = true;
    auto wrote = [&](bool stepped) {
        ok = ok && stepped;
        if (ok) RowWritten();
    };
    if (pendingDeleteAll_) wrote(Execute("DELETE FROM settings"));
    if (ok && pendingDeleteAllRecords_) wrote(Execute("DELETE FROM records"));
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
        const auto& [key, value] = *it;
        sqlite3_stmt* stmt = value ? upsert_ : erase_;
        BindKey(stmt, 1, key);
        if (value) {
            if (const auto* i = std::get_if<int32_t>(&*value)) {
                sqlite3_bind_int(stmt, 2, *i);
            } else {
                const auto& text = std::get<std::string>(*value);
                sqlite3_bind_text(stmt, 2, text.empty() ? "" : text.data(),
                                  static_cast<int>(text.size()), SQLITE_TRANSIENT);
            }
        }
        wrote(Step(stmt));
    }
    for (auto it = pendingRecords_.begin(); ok && it != pendingRecords_.end(); ++it) {
        const auto& [name, bytes] = *it;
        sqlite3_stmt* stmt = bytes ? upsertRecord_ : eraseRecord_;
        BindName(stmt, 1, name);
        if (bytes) BindBytes(stmt, 2, *bytes);
        wrote(Step(stmt));
    }
    if (next != nullptr) {
        std::string name;
        RecordBytes bytes;
        while (ok && (*next)(name, bytes)) {
            BindName(upsertRecord_, 1, name);
            BindBytes(upsertRecord_, 2, bytes);
            wrote(Step(upsertRecord_));
        }
    }
    if (ok) ok = Execute("COMMIT");
    if (!ok) {
        // SQLite may already have rolled back on its own; then there is nothing left to undo.
        if (sqlite3_get_autocommit(db_) == 0) {
            const std::string why = lastError_;
            const StoreFailure kind = failure_;
            Execute("ROLLBACK");
            lastError_ = why;
            failure_ = kind;
        }
        return false;
    }
    pending_.clear();
    pendingDeleteAll_ = false;
    pendingRecords_.clear();
    pendingDeleteAllRecords_ = false;
    lastError_.clear();
    failure_ = StoreFailure::None;
    unsynced_ = !sync;
    Flushed();
    return true;
}

// --- Checks ---------------------------------------------------------------------------------

std::vector<std::string> SqliteSettingsStore::IntegrityCheck() const {
    std::vector<std::string> lines;
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr) != SQLITE_OK) {
        lines.emplace_back(sqlite3_errmsg(db_));
        sqlite3_finalize(check);
        return lines;
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(check, 0);
        lines.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
    }
    if (rc != SQLITE_DONE) lines.emplace_back(sqlite3_errmsg(db_));
    sqlite3_finalize(check);
    return lines;
}

Status SqliteSettingsStore::LimitGrowth() {
    sqlite3_stmt* count = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA page_count", -1, &count, nullptr) != SQLITE_OK ||
        sqlite3_step(count) != SQLITE_ROW) {
        const std::string why = sqlite3_errmsg(db_);
        sqlite3_finalize(count);
        return Status::Failure(why);
    }
    const sqlite3_int64 pages = sqlite3_column_int64(count, 0);
    sqlite3_finalize(count);
    const std::string sql = "PRAGMA max_page_count=" + std::to_string(pages);
    if (!Execute(sql.c_str())) return Status::Failure(lastError_);
    return Status::Success();
}

}  // namespace quillor

#include "platform/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <limits>
#include <utility>

namespace quillor {

namespace {

// Binds arbitrary bytes as a blob; an empty key stays an empty blob, not NULL.
int BindKey(sqlite3_stmt* stmt, int index, std::string_view key) {
    return sqlite3_bind_blob(stmt, index, key.empty() ? "" : key.data(),
                             static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

}  // namespace

Result<std::unique_ptr<SqliteSettingsStore>> SqliteSettingsStore::Open(const std::string& path) {
    using Opened = Result<std::unique_ptr<SqliteSettingsStore>>;
    std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore());
    int rc = sqlite3_open_v2(path.c_str(), &store->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc != SQLITE_OK) {
        std::string why = store->db_ != nullptr ? sqlite3_errmsg(store->db_) : sqlite3_errstr(rc);
        return Opened::Failure("cannot open the settings store " + path + ": " + why);
    }
    if (Status s = store->Prepare(); !s.Ok()) {
        return Opened::Failure("cannot use the settings store " + path + ": " + s.error);
    }
    return Opened::Success(std::move(store));
}

Status SqliteSettingsStore::Prepare() {
    sqlite3_extended_result_codes(db_, 1);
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

    // A write-ahead log and a full sync at every commit: one sync of the log per Save(), about
    // a third of what a rollback journal costs; the day advance flushes after every match.
    if (!Execute("PRAGMA journal_mode=WAL") || !Execute("PRAGMA synchronous=FULL") ||
        !Execute("CREATE TABLE IF NOT EXISTS settings("
                 "key BLOB PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID")) {
        return Status::Failure(lastError_);
    }
    const struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&select_, "SELECT value FROM settings WHERE key = ?1"},
        {&upsert_, "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)"},
        {&erase_, "DELETE FROM settings WHERE key = ?1"},
    };
    for (const auto& s : statements) {
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) != SQLITE_OK) {
            return Status::Failure(sqlite3_errmsg(db_));
        }
    }
    lastError_.clear();
    return Status::Success();
}

SqliteSettingsStore::~SqliteSettingsStore() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    sqlite3_close_v2(db_);
}

bool SqliteSettingsStore::Execute(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        lastError_ = message != nullptr ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        return false;
    }
    return true;
}

std::optional<SqliteSettingsStore::Value> SqliteSettingsStore::Lookup(std::string_view key) const {
    if (auto it = pending_.find(key); it != pending_.end()) return it->second;
    if (pendingDeleteAll_) return std::nullopt;
    return LookupOnDisk(key);
}

std::optional<SqliteSettingsStore::Value> SqliteSettingsStore::LookupOnDisk(std::string_view key) const {
    std::optional<Value> result;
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
        lastError_ = sqlite3_errmsg(db_);
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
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

bool SqliteSettingsStore::Save() { return Commit(true); }

bool SqliteSettingsStore::Write() { return Commit(false); }

bool SqliteSettingsStore::Commit(bool sync) {
    if (pending_.empty() && !pendingDeleteAll_) {
        // Nothing new; a Save() still makes the earlier unsynced commits durable, which a
        // checkpoint does (it syncs the log, copies it into the database and syncs that).
        if (!sync || !unsynced_) return true;
        if (!Execute("PRAGMA wal_checkpoint(FULL)")) return false;
        unsynced_ = false;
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

    bool ok = !pendingDeleteAll_ || Execute("DELETE FROM settings");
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
        if (sqlite3_step(stmt) != SQLITE_DONE) {
            lastError_ = sqlite3_errmsg(db_);
            ok = false;
        }
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    if (ok) ok = Execute("COMMIT");
    if (!ok) {
        // SQLite may already have rolled back on its own; then there is nothing left to undo.
        if (sqlite3_get_autocommit(db_) == 0) {
            std::string why = lastError_;
            Execute("ROLLBACK");
            lastError_ = why;
        }
        return false;
    }
    pending_.clear();
    pendingDeleteAll_ = false;
    lastError_.clear();
    unsynced_ = !sync;
    Flushed();
    return true;
}

}  // namespace quillor

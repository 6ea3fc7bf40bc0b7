#include "platform/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <utility>

#include "platform/RecordChecksum.h"
#include "platform/RecordEdits.h"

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

std::string_view ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return std::string_view(text == nullptr ? "" : text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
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


// The lines table holds, numbered by match, everything each match adds to the store: its
// statistics lines, its keys and its map summary. The row number of one of them is the match
// number times 1024 plus a place within the match: the slot of a line (below kKeyRows), then
// the keys (kKeyRows on, see MatchKeyId), then the summary (kSummaryRow). Rows thus follow
// the matches' order and a day's new ones are appended at the table's end, where among the
// other records and keys each day's new names (their decimal numbers interleave in the order
// of texts) would dirty one old page each.
constexpr int64_t kKeyRows = 1016;
constexpr int64_t kSummaryRow = 1023;
// The beginning of a map summary's name.
constexpr std::string_view kSummaryPrefix = "matchres.";

// Whether the database's table has the column (a table that is not there has none): how the
// layout of the time before is told apart from today's.
bool HasColumn(sqlite3* db, const char* table, const char* column) {
    const std::string sql = std::string("SELECT ") + column + " FROM " + table + " LIMIT 0";
    sqlite3_stmt* probe = nullptr;
    const bool has = sqlite3_prepare_v2(db, sql.c_str(), -1, &probe, nullptr) == SQLITE_OK;
    sqlite3_finalize(probe);
    return has;
}

// The row number a statistics line's name ("slot.nickname.match") or a map summary's
// ("matchres." + match) files it under in the lines table; nothing for every other name. Two
// names of one row (never records of this game) cannot share it: the second one lives in the
// records table.
std::optional<int64_t> LineId(std::string_view name) {
    auto number = [](std::string_view digits, int64_t limit) -> std::optional<int64_t> {
        if (digits.empty() || digits.size() > 15 || (digits.size() > 1 && digits.front() == '0')) return std::nullopt;
        int64_t n = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return std::nullopt;
            n = n * 10 + (c - '0');
        }
        if (n >= limit) return std::nullopt;
        return n;
    };
    if (name.starts_with(kSummaryPrefix)) {
        const std::optional<int64_t> match = number(name.substr(kSummaryPrefix.size()), int64_t{1} << 50);
        if (!match) return std::nullopt;
        return *match * 1024 + kSummaryRow;
    }
    const std::size_t first = name.find('.');
    const std::size_t last = name.rfind('.');
    if (first == std::string_view::npos || first == last) return std::nullopt;
    const std::optional<int64_t> slot = number(name.substr(0, first), kKeyRows);
    const std::optional<int64_t> match = number(name.substr(last + 1), int64_t{1} << 50);
    if (!slot || !match) return std::nullopt;
    return *match * 1024 + *slot;
}

// The row number a match's key files it under in the lines table (see above): after its match's
// lines, by the key's word ("day", then "0rounds" to "4rounds"); nothing for every other key.
// Only the keys of the first save slot ("save1", the one slot a career file has) go there.
std::optional<int64_t> MatchKeyId(std::string_view key) {
    static constexpr std::string_view kSuffix = "save1";
    static constexpr std::string_view kWords[] = {"day", "0rounds", "1rounds", "2rounds", "3rounds", "4rounds"};
    if (!key.ends_with(kSuffix)) return std::nullopt;
    key.remove_suffix(kSuffix.size());
    static_assert(kKeyRows + std::size(kWords) <= kSummaryRow);
    for (std::size_t word = 0; word < std::size(kWords); ++word) {
        if (!key.starts_with(kWords[word])) continue;
        const std::string_view digits = key.substr(kWords[word].size());
        if (digits.empty() || digits.size() > 15 || (digits.size() > 1 && digits.front() == '0')) return std::nullopt;
        int64_t n = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return std::nullopt;
            n = n * 10 + (c - '0');
        }
        return n * 1024 + kKeyRows + static_cast<int64_t>(word);
    }
    return std::nullopt;
}

// Whether a row of the lines table holds a match's key rather than a record.
bool IsKeyRow(int64_t id) { return id % 1024 >= kKeyRows && id % 1024 < kSummaryRow; }

// The same in SQL, for the scans of the table.
constexpr const char* kRecordRows = "(id % 1024 < 1016 OR id % 1024 = 1023)";

int64_t StoredSum(std::span<const uint8_t> bytes) {
    return std::bit_cast<int64_t>(RecordChecksum::Of(bytes));
}

namespace fs = std::filesystem;

// The file's name with a word and the moment, for a file set aside: "settings.sqlite" becomes
// "settings.sqlite.damaged-20270102-190512"; a second one in the same second gets "-2" and on.
std::string DatedName(const std::string& path, const char* word) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = path + "." + word + "-" + stamp;
    std::string name = base;
    std::error_code ec;
    for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-wal", ec); ++n) {
        name = base + "-" + std::to_string(n);
    }
    return name;
}

uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The database's number and page size as its file's header holds them (the log not applied):
// nothing when the file is missing or too short to have a header.
struct Header {
    uint32_t id = 0;
    uint32_t pageSize = 0;
};
std::optional<Header> ReadHeader(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::array<uint8_t, 100> head{};
    if (!file.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    Header header;
    const uint32_t size = (uint32_t{head[16]} << 8) | head[17];
    header.pageSize = size == 1 ? 65536 : size;
    header.id = BigEndian32(&head[60]);  // the user version, where this store keeps its number
    return header;
}

// Why the write-ahead log beside `path` must not be applied to it, or nothing when it may be:
// every commit of this store writes the file's first page with the database's number in it, so
// a log of this database holds that page with that number in every commit; a log whose first
// pages carry another number, or that has frames but no first page at all, belongs to another
// database. A database without a number (written before the numbers) takes any log.
std::optional<std::string> ForeignLog(const std::string& path) {
    const std::string walPath = path + "-wal";
    std::ifstream wal(walPath, std::ios::binary);
    if (!wal) return std::nullopt;
    std::array<uint8_t, 32> head{};
    if (!wal.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;  // empty
    const uint32_t magic = BigEndian32(&head[0]);
    if (magic != 0x377f0682 && magic != 0x377f0683) return std::nullopt;  // SQLite ignores it
    const std::optional<Header> db = ReadHeader(path);
    if (!db || db->id == 0) return std::nullopt;
    const uint32_t pageSize = BigEndian32(&head[8]);
    if (pageSize != db->pageSize) return "the log's pages are not this database's size";
    const uint32_t salt1 = BigEndian32(&head[16]);
    const uint32_t salt2 = BigEndian32(&head[20]);
    std::vector<uint8_t> frame(24 + static_cast<std::size_t>(pageSize));
    bool anyFrame = false;
    while (wal.read(reinterpret_cast<char*>(frame.data()), static_cast<std::streamsize>(frame.size()))) {
        // Frames of an earlier use of the log file (another salt) are not part of it.
        if (BigEndian32(&frame[8]) != salt1 || BigEndian32(&frame[12]) != salt2) break;
        anyFrame = true;
        if (BigEndian32(&frame[0]) != 1) continue;
        const uint32_t id = BigEndian32(&frame[24 + 60]);
        if (id != db->id) {
            return "the log is another database's (number " + std::to_string(id) + ", this one's " +
                   std::to_string(db->id) + ")";
        }
        return std::nullopt;
    }
    if (anyFrame) return "the log does not carry this database's number";
    return std::nullopt;
}

uint32_t NewDatabaseId() {
    std::random_device device;
    uint32_t id = 0;
    while (id == 0) id = device() & 0x7fffffffu;
    return id;
}

}  // namespace

Result<std::unique_ptr<SqliteSettingsStore>> SqliteSettingsStore::Open(const std::string& path,
                                                                       bool onlyThisProcess,
                                                                       OnDamage onDamage) {
    using Opened = Result<std::unique_ptr<SqliteSettingsStore>>;
    std::vector<std::string> notes;
    std::error_code ec;
    // A salvage cut off between its two renames left the fresh database under its own name.
    const std::string fresh = path + ".salvage";
    if (!fs::exists(path, ec) && fs::exists(fresh, ec)) {
        fs::rename(fresh, path, ec);
        if (ec) return Opened::Failure("cannot put the salvaged store " + fresh + " in place: " + ec.message());
    }
    // A log that is not this database's is never applied: it goes aside before SQLite reads it.
    std::string foreignAside;
    if (const std::optional<std::string> foreign = ForeignLog(path)) {
        const std::string aside = DatedName(path + "-wal", "foreign");
        fs::rename(path + "-wal", aside, ec);
        if (ec) return Opened::Failure("cannot set aside the log " + path + "-wal: " + ec.message());
        // The log's index only ever describes the log.
        fs::remove(path + "-shm", ec);
        notes.push_back("the write-ahead log beside " + path + " was not applied (" + *foreign +
                        "); it is kept as " + aside);
        foreignAside = aside;
    }

    bool damaged = false;
    Opened opened = OpenFile(path, onlyThisProcess, &damaged);
    if (!opened.Ok() && damaged && onDamage == OnDamage::Salvage) {
        fs::remove(fresh, ec);
        fs::remove(fresh + "-wal", ec);
        Result<Salvage> copied = CopyReadable(path, fresh);
        if (!copied.Ok()) return Opened::Failure("cannot salvage the settings store " + path + ": " + copied.error);
        // The damaged file and its log go aside together, so that the kept copy opens whole.
        const std::string aside = DatedName(path, "damaged");
        fs::rename(path, aside, ec);
        if (ec) return Opened::Failure("cannot set aside the damaged store " + path + ": " + ec.message());
        if (fs::exists(path + "-wal", ec)) fs::rename(path + "-wal", aside + "-wal", ec);
        fs::remove(path + "-shm", ec);
        fs::rename(fresh, path, ec);
        if (ec) return Opened::Failure("cannot put the salvaged store " + fresh + " in place: " + ec.message());
        copied.value->keptAs = aside;
        std::string note = "the settings store " + path + " was damaged (" + opened.error + "): " +
                           std::to_string(copied.value->records) + " records and " +
                           std::to_string(copied.value->keys) + " keys saved, " +
                           std::to_string(copied.value->lost.size()) + " lost";
        for (const std::string& lost : copied.value->lost) note += "; lost: " + lost;
        notes.push_back(note + "; the damaged file is kept as " + aside);
        Opened salvaged = OpenFile(path, onlyThisProcess, &damaged);
        if (!salvaged.Ok()) return salvaged;
        (*salvaged.value)->salvaged_ = std::move(*copied.value);
        opened = std::move(salvaged);
    }
    if (opened.Ok()) {
        (*opened.value)->notes_ = std::move(notes);
        (*opened.value)->foreignLogKeptAs_ = std::move(foreignAside);
    }
    return opened;
}

Result<std::unique_ptr<SqliteSettingsStore>> SqliteSettingsStore::OpenFile(const std::string& path,
                                                                           bool onlyThisProcess,
                                                                           bool* damaged) {
    using Opened = Result<std::unique_ptr<SqliteSettingsStore>>;
    std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore());
    int rc = sqlite3_open_v2(path.c_str(), &store->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc != SQLITE_OK) {
        std::string why = store->db_ != nullptr ? sqlite3_errmsg(store->db_) : sqlite3_errstr(rc);
        return Opened::Failure("cannot open the settings store " + path + ": " + why);
    }
    if (Status s = store->Prepare(onlyThisProcess, damaged); !s.Ok()) {
        return Opened::Failure("cannot use the settings store " + path + ": " + s.error);
    }
    return Opened::Success(std::move(store));
}

namespace {

// The first line of SQLite's quick check of the whole file, or why it could not run; "ok" for
// a sound file. Reading every page is what finds a file that is not a database or whose pages
// are damaged.
std::string QuickCheck(sqlite3* db, int* code) {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        *code = sqlite3_errcode(db);
        std::string why = sqlite3_errmsg(db);
        sqlite3_finalize(check);
        return why;
    }
    const int rc = sqlite3_step(check);
    std::string verdict;
    if (rc == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(check, 0);
        verdict = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        *code = verdict == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
    } else {
        *code = sqlite3_errcode(db);
        verdict = sqlite3_errmsg(db);
    }
    sqlite3_finalize(check);
    return verdict;
}

bool IsDamage(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace

Status SqliteSettingsStore::Prepare(bool onlyThisProcess, bool* damaged) {
    sqlite3_extended_result_codes(db_, 1);
    // Before the first read, so that the log's index lives in this process's memory.
    if (onlyThisProcess && !Execute("PRAGMA locking_mode=EXCLUSIVE")) return Status::Failure(lastError_);
    // A damaged or hostile file must not be able to run anything through its schema.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);

    int code = SQLITE_OK;
    std::string verdict = QuickCheck(db_, &code);
    if (verdict != "ok") {
        if (IsDamage(code)) *damaged = true;
        // The check lists every damaged page; the first lines say enough.
        if (verdict.size() > 200) verdict = verdict.substr(0, 200) + " ...";
        return Status::Failure(IsDamage(code) ? "damaged: " + verdict : verdict);
    }

    // A write-ahead log with a full sync at every commit, copied into the database and emptied
    // after each commit by the store itself (Commit), never by SQLite on its own.
    // A lines table ordered by match number alone (kept so for a while) makes way for the
    // numbered one; its rows move in below.
    const bool interimLines = HasColumn(db_, "lines", "n");
    if (interimLines && !Execute("ALTER TABLE lines RENAME TO lines_by_match")) return Status::Failure(lastError_);
    if (!Execute("PRAGMA journal_mode=WAL") ||
        !Execute("PRAGMA synchronous=FULL") ||
        !Execute("PRAGMA wal_autocheckpoint=0") ||
        !Execute("PRAGMA secure_delete=FAST") ||
        !Execute("CREATE TABLE IF NOT EXISTS settings("
                 "key BLOB PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID") ||
        !Execute("CREATE TABLE IF NOT EXISTS records("
                 "id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, base BLOB NOT NULL, sum INTEGER)") ||
        !Execute("CREATE TABLE IF NOT EXISTS lines("
                 "id INTEGER PRIMARY KEY, name TEXT NOT NULL, bytes BLOB NOT NULL, sum INTEGER)") ||
        !Execute("CREATE TABLE IF NOT EXISTS changes("
                 "id INTEGER PRIMARY KEY, name TEXT NOT NULL, edits BLOB NOT NULL, sum INTEGER NOT NULL)")) {
        return Status::Failure(lastError_);
    }
    // A database of the time before checksums gets their column; its rows keep none until
    // they are written again.
    if (!HasColumn(db_, "records", "sum") && !Execute("ALTER TABLE records ADD COLUMN sum INTEGER")) {
        return Status::Failure(lastError_);
    }
    // A records table ordered by name (the layout of the time before) becomes one of numbered
    // rows with an index of the names: a record rewritten in place keeps its row, and its
    // bytes, up to nearly a page, stay in the row instead of spilling into overflow pages.
    {
        if (!HasColumn(db_, "records", "id")) {
            bool ok = Execute("BEGIN IMMEDIATE") && Execute("ALTER TABLE records RENAME TO records_by_name") &&
                      Execute("CREATE TABLE records(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, "
                              "bytes BLOB NOT NULL, sum INTEGER)") &&
                      Execute("INSERT INTO records(name, bytes, sum) SELECT name, bytes, sum FROM records_by_name "
                              "ORDER BY name") &&
                      Execute("DROP TABLE records_by_name") && Execute("COMMIT");
            if (!ok) {
                const std::string why = lastError_;
                if (sqlite3_get_autocommit(db_) == 0) Execute("ROLLBACK");
                return Status::Failure("cannot bring the database up to date: " + why);
            }
            Execute("PRAGMA wal_checkpoint(TRUNCATE)");
        }
    }
    // The records' column of bytes is named "base" since records have changes: each row holds
    // its record as last written whole, the changes bring it up to date. An older version of
    // the game, which would read the rows alone, asks for the column by its old name and so
    // refuses to open the database, where it would otherwise show a stale career.
    if (HasColumn(db_, "records", "bytes")) {
        if (!Execute("ALTER TABLE records RENAME COLUMN bytes TO base")) {
            return Status::Failure("cannot bring the database up to date: " + lastError_);
        }
        Execute("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    const struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&select_, "SELECT value FROM settings WHERE key = ?1"},
        {&upsert_, "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)"},
        {&erase_, "DELETE FROM settings WHERE key = ?1"},
        // A match's key in its row of the lines table: the key as the row's name, the value
        // (a number or a text, as in the settings table) as its bytes, and no checksum.
        {&selectMatchKey_, "SELECT bytes FROM lines WHERE id = ?3 AND name = ?1"},
        {&upsertMatchKey_, "INSERT OR REPLACE INTO lines(id, name, bytes, sum) VALUES(?3, ?1, ?2, NULL)"},
        {&eraseMatchKey_, "DELETE FROM lines WHERE id = ?3 AND name = ?1"},
        {&selectRecord_, "SELECT base, sum FROM records WHERE name = ?1"},
        {&hasRecord_, "SELECT 1 FROM records WHERE name = ?1"},
        // An update keeps the row, so the index of names is left alone.
        {&upsertRecord_, "INSERT INTO records(name, base, sum) VALUES(?1, ?2, ?4) "
                         "ON CONFLICT(name) DO UPDATE SET base = excluded.base, sum = excluded.sum"},
        {&eraseRecord_, "DELETE FROM records WHERE name = ?1"},
        {&selectLine_, "SELECT bytes, sum, name FROM lines WHERE id = ?3"},
        {&hasLine_, "SELECT 1 FROM lines WHERE id = ?3 AND name = ?1"},
        {&upsertLine_, "INSERT OR REPLACE INTO lines(id, name, bytes, sum) VALUES(?3, ?1, ?2, ?4)"},
        {&eraseLine_, "DELETE FROM lines WHERE id = ?3 AND name = ?1"},
        // New changes take the next row number, so they are appended at the table's end.
        {&insertChange_, "INSERT INTO changes(name, edits, sum) VALUES(?1, ?2, ?3)"},
        {&eraseChange_, "DELETE FROM changes WHERE id = ?1"},
    };
    for (const auto& st : statements) {
        if (sqlite3_prepare_v3(db_, st.sql, -1, SQLITE_PREPARE_PERSISTENT, st.stmt, nullptr) != SQLITE_OK) {
            return Status::Failure(sqlite3_errmsg(db_));
        }
    }
    // The database's number: a new database, or one of the time before numbers, gets one now.
    {
        sqlite3_stmt* version = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &version, nullptr) == SQLITE_OK &&
            sqlite3_step(version) == SQLITE_ROW) {
            databaseId_ = static_cast<uint32_t>(sqlite3_column_int64(version, 0));
        }
        sqlite3_finalize(version);
        if (databaseId_ == 0) {
            databaseId_ = NewDatabaseId();
            const std::string stamp = "PRAGMA user_version=" + std::to_string(databaseId_);
            if (!Execute(stamp.c_str()) || !Execute("PRAGMA wal_checkpoint(TRUNCATE)")) {
                return Status::Failure(lastError_);
            }
        }
    }
    // After the number, so that the move's own commits carry it too.
    if (Status moved = MoveLines("records"); !moved.Ok()) return moved;
    if (interimLines) {
        if (Status moved = MoveLines("lines_by_match"); !moved.Ok()) return moved;
    }
    if (Status moved = MoveMatchKeys(); !moved.Ok()) return moved;
    if (Status loaded = LoadChanges(); !loaded.Ok()) return loaded;
    lastError_.clear();
    failure_ = StoreFailure::None;
    return Status::Success();
}

Result<SqliteSettingsStore::Salvage> SqliteSettingsStore::CopyReadable(const std::string& path,
                                                                       const std::string& fresh) {
    using Copied = Result<Salvage>;
    Salvage salvage;
    bool ignored = false;
    Result<std::unique_ptr<SqliteSettingsStore>> target = OpenFile(fresh, false, &ignored);
    if (!target.Ok()) return Copied::Failure(target.error);
    SqliteSettingsStore& into = **target.value;

    sqlite3* from = nullptr;
    if (sqlite3_open_v2(path.c_str(), &from, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // Not even openable: nothing to copy, and the file still goes aside.
        sqlite3_close_v2(from);
        if (!into.Save()) return Copied::Failure(into.LastError());
        return Copied::Success(std::move(salvage));
    }
    sqlite3_db_config(from, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(from, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);

    // One table, read forward until a row cannot be read, then backward from its end down to
    // the last row read: every row outside the damaged pages. What lies between is lost.
    enum class KeyKind { Blob, Text, Number };
    auto copy = [&](const char* table, const char* keyColumn, KeyKind keyKind, const char* columns,
                    const std::function<void(sqlite3_stmt*)>& take, const char* what) {
        std::optional<std::string> lastForward;
        // The names the report gives the rows around the loss: the key itself, or for numbered
        // rows the name beside the number.
        std::optional<std::string> lastForwardName;
        std::optional<std::string> firstBackwardName;
        bool broken = false;
        for (const bool forward : {true, false}) {
            if (!forward && !broken) break;
            std::string sql = std::string("SELECT ") + keyColumn + ", " + columns + " FROM " + table;
            if (!forward && lastForward) sql += std::string(" WHERE ") + keyColumn + " > ?1";
            sql += std::string(" ORDER BY ") + keyColumn + (forward ? " ASC" : " DESC");
            sqlite3_stmt* scan = nullptr;
            if (sqlite3_prepare_v2(from, sql.c_str(), -1, &scan, nullptr) != SQLITE_OK) {
                sqlite3_finalize(scan);
                broken = true;
                continue;
            }
            // Keys are blobs, record names texts: the bound value must be of the column's kind
            // to compare with it.
            if (!forward && lastForward) {
                switch (keyKind) {
                    case KeyKind::Blob: BindKey(scan, 1, *lastForward); break;
                    case KeyKind::Text: BindName(scan, 1, *lastForward); break;
                    case KeyKind::Number: sqlite3_bind_int64(scan, 1, std::stoll(*lastForward)); break;
                }
            }
            int rc = SQLITE_ROW;
            while ((rc = sqlite3_step(scan)) == SQLITE_ROW) {
                const auto* key = static_cast<const char*>(sqlite3_column_blob(scan, 0));
                std::string k(key == nullptr ? "" : key, static_cast<std::size_t>(sqlite3_column_bytes(scan, 0)));
                take(scan);
                const int labelColumn = keyKind == KeyKind::Number ? 1 : 0;
                (forward ? lastForwardName : firstBackwardName) = std::string(ColumnText(scan, labelColumn));
                if (forward) lastForward = std::move(k);
            }
            if (rc != SQLITE_DONE && forward) broken = true;
            sqlite3_finalize(scan);
        }
        if (broken) {
            salvage.lost.push_back(std::string(what) + " after " +
                                   (lastForwardName ? "\"" + *lastForwardName + "\"" : std::string("the first")) +
                                   " and before " +
                                   (firstBackwardName ? "\"" + *firstBackwardName + "\"" : std::string("the last")));
        }
    };
    // A key and its value from column `at` on.
    auto takeKey = [&](sqlite3_stmt* row, int at) {
        const auto* k = static_cast<const char*>(sqlite3_column_blob(row, at));
        const std::string key(k == nullptr ? "" : k, static_cast<std::size_t>(sqlite3_column_bytes(row, at)));
        if (sqlite3_column_type(row, at + 1) == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(row, at + 1);
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return;
            into.SetInt(key, static_cast<int32_t>(v));
        } else {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(row, at + 1));
            into.SetString(key, std::string_view(t == nullptr ? "" : t,
                                                 static_cast<std::size_t>(sqlite3_column_bytes(row, at + 1))));
        }
        ++salvage.keys;
    };
    copy("settings", "key", KeyKind::Blob, "value", [&](sqlite3_stmt* row) { takeKey(row, 0); }, "keys");
    // The matches' keys of a file of the short-lived layout with a table of their own (a file of
    // the time before keeps them among the others, one of today in the lines table).
    if (HasColumn(from, "match_keys", "id")) {
        copy("match_keys", "id", KeyKind::Number, "key, value", [&](sqlite3_stmt* row) { takeKey(row, 1); },
             "keys of the matches");
    }
    // A file of the time before checksums has no column for them.
    const bool sums = HasColumn(from, "records", "sum");
    // The changes of the records, read first, to be applied to the rows they belong to.
    std::map<std::string, std::vector<std::pair<RecordBytes, int64_t>>, std::less<>> changes;
    if (HasColumn(from, "changes", "id")) {
        copy("changes", "id", KeyKind::Number, "name, edits, sum", [&](sqlite3_stmt* row) {
            const int64_t sum = sqlite3_column_type(row, 3) == SQLITE_INTEGER ? sqlite3_column_int64(row, 3) : 0;
            RecordBytes edits = ColumnBytes(row, 2);
            // A row of no edits ends the record's changes before it.
            if (edits.empty()) {
                changes.erase(std::string(ColumnText(row, 1)));
            } else {
                changes[std::string(ColumnText(row, 1))].emplace_back(std::move(edits), sum);
            }
        }, "changes of records");
    }
    // A record row from column `at` on: name, bytes, and the checksum when the table has one.
    auto takeRecord = [&](sqlite3_stmt* row, int at, bool withSum) {
        const auto* n = reinterpret_cast<const char*>(sqlite3_column_text(row, at));
        const std::string name(n == nullptr ? "" : n, static_cast<std::size_t>(sqlite3_column_bytes(row, at)));
        RecordBytes bytes = ColumnBytes(row, at + 1);
        if (withSum && sqlite3_column_type(row, at + 2) == SQLITE_INTEGER &&
            sqlite3_column_int64(row, at + 2) != StoredSum(bytes)) {
            salvage.lost.push_back("record \"" + name + "\" (its bytes do not match their checksum)");
            return;
        }
        if (auto it = changes.find(name); it != changes.end()) {
            for (const auto& [edits, sum] : it->second) {
                std::optional<RecordBytes> next = RecordEdits::Apply(bytes, edits);
                if (!next || StoredSum(*next) != sum) {
                    salvage.lost.push_back("record \"" + name + "\" (its changes do not match their checksums)");
                    return;
                }
                bytes = std::move(*next);
            }
            // A statistics line of the same name, further on, takes none of them.
            changes.erase(it);
        }
        into.SaveRecord(name, std::move(bytes));
        ++salvage.records;
    };
    // Numbered rows are read in the table's own order, which needs no index; a table of the
    // time before by name. The column of bytes goes under its name of today or of the time
    // before.
    if (HasColumn(from, "records", "id")) {
        copy("records", "id", KeyKind::Number, HasColumn(from, "records", "base") ? "name, base, sum" : "name, bytes, sum",
             [&](sqlite3_stmt* row) { takeRecord(row, 1, sums); }, "records");
    } else {
        copy("records", "name", KeyKind::Text, sums ? "bytes, sum" : "bytes",
             [&](sqlite3_stmt* row) { takeRecord(row, 0, sums); }, "records");
    }
    // The statistics lines, by match number (a file of the time before has no table of them).
    const bool lines = HasColumn(from, "lines", "id");
    // The lines table of the layout ordered by match number alone.
    const bool byMatch = !lines && HasColumn(from, "lines", "n");
    if (lines || byMatch) {
        copy("lines", lines ? "id" : "n", KeyKind::Number, "name, bytes, sum", [&](sqlite3_stmt* row) {
            if (lines && IsKeyRow(sqlite3_column_int64(row, 0))) {
                takeKey(row, 1);
            } else {
                takeRecord(row, 1, true);
            }
        },
             "statistics lines of the matches");
    }
    sqlite3_close_v2(from);
    if (!into.Save()) return Copied::Failure(into.LastError());
    return Copied::Success(std::move(salvage));
}

SqliteSettingsStore::~SqliteSettingsStore() {
    for (sqlite3_stmt* stmt : {select_, upsert_, erase_, selectMatchKey_, upsertMatchKey_, eraseMatchKey_, selectRecord_, hasRecord_, upsertRecord_,
                               eraseRecord_, selectLine_, hasLine_, upsertLine_, eraseLine_, insertChange_,
                               eraseChange_}) {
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
    const std::optional<int64_t> id = MatchKeyId(key);
    sqlite3_stmt* select = id ? selectMatchKey_ : select_;
    const Reset reset{select};
    // A match's key is a text of digits and letters, the name of its row.
    if (id) {
        BindName(select, 1, key);
        sqlite3_bind_int64(select, 3, *id);
    } else {
        BindKey(select, 1, key);
    }
    int rc = sqlite3_step(select);
    if (rc == SQLITE_ROW) {
        switch (sqlite3_column_type(select, 0)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(select, 0);
                // Only this store writes the file, and it writes 32-bit values.
                if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
                    result = Value(static_cast<int32_t>(v));
                }
                break;
            }
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                const auto* data = static_cast<const char*>(sqlite3_column_blob(select, 0));
                int size = sqlite3_column_bytes(select, 0);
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
    // A statistics line in its row of the lines table, else (every other name, or a line that
    // had to go elsewhere) in the records table.
    for (sqlite3_stmt* select : {selectLine_, selectRecord_}) {
        const std::optional<int64_t> id = LineId(name);
        if (select == selectLine_ && !id) continue;
        const Reset reset{select};
        BindName(select, 1, name);
        if (select == selectLine_) sqlite3_bind_int64(select, 3, *id);
        const int rc = sqlite3_step(select);
        if (rc == SQLITE_ROW && select == selectLine_ && ColumnText(select, 2) != name) continue;
        if (rc == SQLITE_DONE && select == selectLine_) continue;
        if (rc == SQLITE_DONE) return Loaded::Success(std::nullopt);
        if (rc != SQLITE_ROW) {
            Failed(sqlite3_errmsg(db_));
            return Loaded::Failure("cannot read the record " + std::string(name) + ": " + lastError_);
        }
        if (select == selectRecord_ && changesUnread_) {
            return Loaded::Failure("cannot read the record " + std::string(name) + ": its changes cannot be read");
        }
        RecordBytes bytes = ColumnBytes(select, 0);
        if (!Intact(name, bytes, select, 1) || (select == selectRecord_ && !ApplyChanges(name, bytes))) {
            if (damaged_.find(name) == damaged_.end()) damaged_.emplace(name);
            return Loaded::Failure("record " + std::string(name) + ": its bytes do not match their checksum");
        }
        return Loaded::Success(std::move(bytes));
    }
    return Loaded::Success(std::nullopt);
}

bool SqliteSettingsStore::HasRecord(std::string_view name) const {
    if (auto it = pendingRecords_.find(name); it != pendingRecords_.end()) {
        return it->second.has_value();
    }
    if (pendingDeleteAllRecords_) return false;
    for (sqlite3_stmt* has : {hasLine_, hasRecord_}) {
        const std::optional<int64_t> id = LineId(name);
        if (has == hasLine_ && !id) continue;
        const Reset reset{has};
        BindName(has, 1, name);
        if (has == hasLine_) sqlite3_bind_int64(has, 3, *id);
        const int rc = sqlite3_step(has);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) {
            Failed(sqlite3_errmsg(db_));
            return false;
        }
    }
    return false;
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
    // The lines table holds only names that start with a digit and map summaries (besides the
    // matches' keys), in the order of their match numbers: it is read whole, and only when the
    // prefix can take such names.
    const bool lines = prefix.empty() || (prefix.front() >= '0' && prefix.front() <= '9') ||
                       kSummaryPrefix.starts_with(prefix) || prefix.starts_with(kSummaryPrefix);
    if (changesUnread_ && withBytes) return Status::Failure("cannot list the records: their changes cannot be read");
    for (const bool inLines : {false, true}) {
        if (pendingDeleteAllRecords_ || (inLines && !lines)) continue;
        const std::optional<std::string> end = PrefixEnd(prefix);
        std::string sql = std::string(withBytes ? (inLines ? "SELECT name, bytes, sum FROM " : "SELECT name, base, sum FROM ")
                                                : "SELECT name FROM ") +
                          (inLines ? "lines" : "records") + " WHERE name >= ?1";
        if (inLines) sql += std::string(" AND ") + kRecordRows;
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
                if (!Intact(name, bytes, scan, 2)) continue;
                if (!inLines && changes_.find(name) != changes_.end()) {
                    RecordBytes changed(bytes.begin(), bytes.end());
                    if (!ApplyChanges(name, changed)) {
                        if (damaged_.find(name) == damaged_.end()) damaged_.emplace(name);
                        continue;
                    }
                    visit(name, changed);
                    continue;
                }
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

bool SqliteSettingsStore::Save() { return Commit(nullptr); }

bool SqliteSettingsStore::Write() { return Commit(nullptr); }

bool SqliteSettingsStore::SaveWith(const RecordFeed& next) { return Commit(&next); }

// Every commit is on the disk when it returns.
bool SqliteSettingsStore::SyncFlushed() { return true; }

bool SqliteSettingsStore::Intact(std::string_view name, std::span<const uint8_t> bytes, sqlite3_stmt* stmt,
                                 int sumColumn) const {
    if (sqlite3_column_type(stmt, sumColumn) != SQLITE_INTEGER) return true;
    if (sqlite3_column_int64(stmt, sumColumn) == StoredSum(bytes)) return true;
    if (damaged_.find(name) == damaged_.end()) damaged_.emplace(name);
    return false;
}

std::vector<std::string> SqliteSettingsStore::DamagedRecords() const {
    std::vector<std::string> names;
    for (const std::string& name : damaged_) {
        if (pendingRecords_.find(name) == pendingRecords_.end() && !pendingDeleteAllRecords_) names.push_back(name);
    }
    return names;
}

Status SqliteSettingsStore::MoveLines(const char* from) {
    const bool records = std::string_view(from) == "records";
    const std::string where =
        records ? " WHERE (name >= '0' AND name < ':') OR (name >= 'matchres.' AND name < 'matchres/')" : "";
    // Only a database of the time before has lines there.
    sqlite3_stmt* probe = nullptr;
    bool any = false;
    if (sqlite3_prepare_v2(db_, ("SELECT name FROM " + std::string(from) + where).c_str(), -1, &probe,
                           nullptr) == SQLITE_OK) {
        while (!any && sqlite3_step(probe) == SQLITE_ROW) any = LineId(ColumnText(probe, 0)).has_value();
    }
    sqlite3_finalize(probe);
    if (!any && records) return Status::Success();
    if (!Execute("BEGIN IMMEDIATE")) return Status::Failure("cannot bring the database up to date: " + lastError_);
    sqlite3_stmt* scan = nullptr;
    bool ok = sqlite3_prepare_v2(db_, (std::string(records ? "SELECT name, base, sum FROM " : "SELECT name, bytes, sum FROM ") +
                                       from + where).c_str(), -1,
                                 &scan, nullptr) == SQLITE_OK;
    int rc = SQLITE_ROW;
    std::vector<std::string> moved;
    while (ok && (rc = sqlite3_step(scan)) == SQLITE_ROW) {
        const std::string name(ColumnText(scan, 0));
        const std::optional<int64_t> id = LineId(name);
        if (!id) continue;
        // The first name of a row takes it; a second one of the same slot and match stays
        // among the records.
        bool taken = false;
        {
            const Reset reset{selectLine_};
            sqlite3_bind_int64(selectLine_, 3, *id);
            taken = sqlite3_step(selectLine_) == SQLITE_ROW;
        }
        if (taken && records) continue;
        const RecordBytes bytes = ColumnBytes(scan, 1);
        if (taken) {
            sqlite3_stmt* keep = upsertRecord_;
            BindName(keep, 1, name);
            BindBytes(keep, 2, bytes);
            if (sqlite3_column_type(scan, 2) == SQLITE_INTEGER) sqlite3_bind_int64(keep, 4, sqlite3_column_int64(scan, 2));
            ok = Step(keep);
            continue;
        }
        BindName(upsertLine_, 1, name);
        BindBytes(upsertLine_, 2, bytes);
        sqlite3_bind_int64(upsertLine_, 3, *id);
        // A row without a checksum keeps none.
        if (sqlite3_column_type(scan, 2) == SQLITE_INTEGER) sqlite3_bind_int64(upsertLine_, 4, sqlite3_column_int64(scan, 2));
        ok = Step(upsertLine_);
        if (records) moved.push_back(name);
    }
    if (ok && rc != SQLITE_DONE) {
        Failed(sqlite3_errmsg(db_));
        ok = false;
    }
    sqlite3_finalize(scan);
    for (auto it = moved.begin(); ok && it != moved.end(); ++it) {
        BindName(eraseRecord_, 1, *it);
        ok = Step(eraseRecord_);
    }
    if (ok && !records) ok = Execute(("DROP TABLE " + std::string(from)).c_str());
    return FinishUpdate(ok);
}

bool SqliteSettingsStore::StoredAs(std::string_view key, const Value& value) const {
    const std::optional<Value> stored = LookupOnDisk(key);
    return stored && *stored == value;
}

bool SqliteSettingsStore::WriteRecord(std::string_view name, const RecordBytes& bytes, WriteCounts& counts) {
    const int64_t sum = StoredSum(bytes);
    // Which table takes it: a statistics line its row of the lines table, unless another name
    // holds that row.
    std::optional<int64_t> id = LineId(name);
    auto same = [&](sqlite3_stmt* select) {
        return sqlite3_column_type(select, 1) == SQLITE_INTEGER && sqlite3_column_int64(select, 1) == sum &&
               static_cast<std::size_t>(sqlite3_column_bytes(select, 0)) == bytes.size() &&
               (bytes.empty() || std::equal(bytes.begin(), bytes.end(),
                                            static_cast<const uint8_t*>(sqlite3_column_blob(select, 0))));
    };
    if (id) {
        const Reset reset{selectLine_};
        sqlite3_bind_int64(selectLine_, 3, *id);
        if (sqlite3_step(selectLine_) == SQLITE_ROW) {
            if (ColumnText(selectLine_, 2) != name) {
                id.reset();
            } else if (same(selectLine_)) {
                ++counts.unchanged;
                return true;
            }
        }
    }
    if (!id) {
        // The row as stored: the same checksum and the same bytes are no change.
        RecordBytes stored;
        RecordBytes current;
        bool known = false;
        {
            const Reset reset{selectRecord_};
            BindName(selectRecord_, 1, name);
            if (sqlite3_step(selectRecord_) == SQLITE_ROW) {
                if (changes_.find(name) == changes_.end() && same(selectRecord_)) {
                    ++counts.unchanged;
                    return true;
                }
                stored = ColumnBytes(selectRecord_, 0);
                current = stored;
                known = damaged_.count(name) == 0 &&
                        (sqlite3_column_type(selectRecord_, 1) != SQLITE_INTEGER ||
                         sqlite3_column_int64(selectRecord_, 1) == StoredSum(stored)) &&
                        ApplyChanges(name, current);
            }
        }
        // A record as it stands, its changes applied: no change either; else its edits go to
        // the changes table while they stay small beside the record.
        if (known && current == bytes) {
            ++counts.unchanged;
            return true;
        }
        if (known) {
            // Rewriting a row where it lies costs a page of the file, whatever the record's
            // size, where appending its edits costs their bytes. So a record's edits are
            // appended while its chain of changes stays within about its own size (at least
            // kChainLimit); a longer chain is replaced by one change from the stored row to
            // the new bytes, while that stays within half the record (or kChainLimit), and only
            // a record that has grown away from its stored row is written whole again.
            RecordBytes edits = RecordEdits::Between(current, bytes);
            int64_t weight = 0;
            if (auto it = changes_.find(name); it != changes_.end()) {
                for (const Change& change : it->second) weight += static_cast<int64_t>(change.edits.size());
            }
            const auto size = static_cast<int64_t>(bytes.size());
            const bool append = weight + static_cast<int64_t>(edits.size()) <= std::max(size, kChainLimit);
            if (!append) edits = RecordEdits::Between(stored, bytes);
            if (append || static_cast<int64_t>(edits.size()) <= std::max(size / 2, kChainLimit)) {
                if (!append && !EndChanges(name)) return false;
                if (!AppendChange(name, std::move(edits), sum)) return false;
                ++counts.records;
                counts.recordBytes += size;
                RowWritten();
                return true;
            }
        }
    }
    // Written whole, a record's changes are no longer needed.
    if (!id && !EndChanges(name)) return false;
    sqlite3_stmt* upsert = id ? upsertLine_ : upsertRecord_;
    BindName(upsert, 1, name);
    BindBytes(upsert, 2, bytes);
    if (id) sqlite3_bind_int64(upsert, 3, *id);
    sqlite3_bind_int64(upsert, 4, sum);
    if (!Step(upsert)) return false;
    // A line written where the records table held it before (its row was another's then).
    if (id) {
        BindName(eraseRecord_, 1, name);
        if (!Step(eraseRecord_)) return false;
    }
    ++counts.records;
    counts.recordBytes += static_cast<int64_t>(bytes.size());
    RowWritten();
    return true;
}

Status SqliteSettingsStore::MoveMatchKeys() {
    // Only a database of the time before has them among the other keys (or one an outside tool
    // wrote into), and only one of a short-lived layout in a table of their own.
    const bool ownTable = HasColumn(db_, "match_keys", "id");
    struct Found {
        std::string key;
        int64_t id;
        bool inOwnTable;
    };
    std::vector<Found> keys;
    for (const bool own : {true, false}) {
        if (own && !ownTable) continue;
        sqlite3_stmt* scan = nullptr;
        if (sqlite3_prepare_v2(db_, own ? "SELECT key FROM match_keys" : "SELECT key FROM settings", -1, &scan,
                               nullptr) != SQLITE_OK) {
            Failed(sqlite3_errmsg(db_));
            sqlite3_finalize(scan);
            return Status::Failure("cannot bring the database up to date: " + lastError_);
        }
        while (sqlite3_step(scan) == SQLITE_ROW) {
            const auto* k = static_cast<const char*>(sqlite3_column_blob(scan, 0));
            std::string key(k == nullptr ? "" : k, static_cast<std::size_t>(sqlite3_column_bytes(scan, 0)));
            if (const std::optional<int64_t> id = MatchKeyId(key)) keys.push_back({std::move(key), *id, own});
        }
        sqlite3_finalize(scan);
    }
    if (keys.empty() && !ownTable) return Status::Success();
    if (!Execute("BEGIN IMMEDIATE")) return Status::Failure("cannot bring the database up to date: " + lastError_);
    // In the order of their rows, so that they go in as the day's rows do.
    std::stable_sort(keys.begin(), keys.end(), [](const Found& x, const Found& y) { return x.id < y.id; });
    sqlite3_stmt* moves[2] = {nullptr, nullptr};  // from the settings table, from their own
    bool ok = true;
    for (int own = 0; own < 2 && ok; ++own) {
        if (own == 1 && !ownTable) continue;
        const std::string sql = std::string("INSERT OR REPLACE INTO lines(id, name, bytes, sum) "
                                            "SELECT ?2, CAST(key AS TEXT), value, NULL FROM ") +
                                (own == 1 ? "match_keys" : "settings") + " WHERE key = ?1";
        ok = sqlite3_prepare_v2(db_, sql.c_str(), -1, &moves[own], nullptr) == SQLITE_OK;
        if (!ok) Failed(sqlite3_errmsg(db_));
    }
    for (auto it = keys.begin(); ok && it != keys.end(); ++it) {
        sqlite3_stmt* move = moves[it->inOwnTable ? 1 : 0];
        BindKey(move, 1, it->key);
        sqlite3_bind_int64(move, 2, it->id);
        ok = Step(move);
        if (ok && !it->inOwnTable) {
            BindKey(erase_, 1, it->key);
            ok = Step(erase_);
        }
    }
    for (sqlite3_stmt* move : moves) sqlite3_finalize(move);
    if (ok && ownTable) ok = Execute("DROP TABLE match_keys");
    return FinishUpdate(ok);
}

Status SqliteSettingsStore::FinishUpdate(bool ok) {
    if (ok) ok = Execute(("PRAGMA user_version=" + std::to_string(databaseId_)).c_str());
    if (ok) ok = Execute("COMMIT");
    if (!ok) {
        const std::string why = lastError_;
        if (sqlite3_get_autocommit(db_) == 0) Execute("ROLLBACK");
        return Status::Failure("cannot bring the database up to date: " + why);
    }
    Execute("PRAGMA wal_checkpoint(TRUNCATE)");
    return Status::Success();
}

bool SqliteSettingsStore::EraseRecord(std::string_view name) {
    if (!EndChanges(name)) return false;
    if (const std::optional<int64_t> id = LineId(name)) {
        BindName(eraseLine_, 1, name);
        sqlite3_bind_int64(eraseLine_, 3, *id);
        if (!Step(eraseLine_)) return false;
    }
    BindName(eraseRecord_, 1, name);
    return Step(eraseRecord_);
}

// --- Changes --------------------------------------------------------------------------------

Status SqliteSettingsStore::LoadChanges() {
    changes_.clear();
    changeBytes_ = 0;
    sqlite3_stmt* scan = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT id, name, edits, sum FROM changes ORDER BY id", -1, &scan, nullptr) !=
        SQLITE_OK) {
        Failed(sqlite3_errmsg(db_));
        sqlite3_finalize(scan);
        return Status::Failure("cannot read the changes of the records: " + lastError_);
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(scan)) == SQLITE_ROW) {
        // A checksum that is no number matches no record: the record then reads as damaged.
        const int64_t sum = sqlite3_column_type(scan, 3) == SQLITE_INTEGER ? sqlite3_column_int64(scan, 3) : 0;
        Change change{sqlite3_column_int64(scan, 0), ColumnBytes(scan, 2), sum};
        const std::string name(ColumnText(scan, 1));
        changeBytes_ += Weight(name, change);
        if (change.edits.empty()) {
            changes_.erase(name);
        } else {
            changes_[name].push_back(std::move(change));
        }
    }
    const bool done = rc == SQLITE_DONE;
    if (!done) Failed(sqlite3_errmsg(db_));
    sqlite3_finalize(scan);
    if (!done) return Status::Failure("cannot read the changes of the records: " + lastError_);
    return Status::Success();
}

bool SqliteSettingsStore::ApplyChanges(std::string_view name, RecordBytes& bytes) const {
    const auto it = changes_.find(name);
    if (it == changes_.end()) return true;
    // Each change carries the checksum of the record it makes; the last one's vouches for the
    // whole chain.
    const RecordBytes before = bytes;
    for (const Change& change : it->second) {
        if (!RecordEdits::ApplyTo(bytes, change.edits)) {
            bytes = before;
            return false;
        }
    }
    if (it->second.empty() || StoredSum(bytes) == it->second.back().sum) return true;
    bytes = before;
    return false;
}

bool SqliteSettingsStore::AppendChange(std::string_view name, RecordBytes edits, int64_t sum) {
    BindName(insertChange_, 1, name);
    BindBytes(insertChange_, 2, edits);
    sqlite3_bind_int64(insertChange_, 3, sum);
    if (!Step(insertChange_)) return false;
    Change change{sqlite3_last_insert_rowid(db_), std::move(edits), sum};
    changeBytes_ += Weight(name, change);
    if (change.edits.empty()) {
        if (auto it = changes_.find(name); it != changes_.end()) changes_.erase(it);
    } else {
        changes_[std::string(name)].push_back(std::move(change));
    }
    return true;
}

bool SqliteSettingsStore::EndChanges(std::string_view name) {
    if (changes_.find(name) == changes_.end()) return true;
    return AppendChange(name, {}, 0);
}

bool SqliteSettingsStore::FoldChanges() {
    // Each record with changes is written whole again in its row, and the table is emptied. A
    // record whose changes do not fit it (damaged) keeps them as they are, so that it still
    // reads as damaged, and the changes of a record that is gone are dropped.
    struct Kept {
        std::string name;
        RecordBytes edits;
        int64_t sum;
    };
    std::vector<Kept> kept;
    std::vector<std::pair<std::string, RecordBytes>> whole;
    for (const auto& [name, list] : changes_) {
        RecordBytes stored;
        bool found = false;
        bool intact = false;
        {
            const Reset reset{selectRecord_};
            BindName(selectRecord_, 1, name);
            const int rc = sqlite3_step(selectRecord_);
            if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
                Failed(sqlite3_errmsg(db_));
                return false;
            }
            found = rc == SQLITE_ROW;
            if (found) {
                stored = ColumnBytes(selectRecord_, 0);
                intact = sqlite3_column_type(selectRecord_, 1) != SQLITE_INTEGER ||
                         sqlite3_column_int64(selectRecord_, 1) == StoredSum(stored);
            }
        }
        if (!found) continue;
        RecordBytes now = stored;
        if (!intact || !ApplyChanges(name, now)) {
            for (const Change& change : list) kept.push_back({name, change.edits, change.sum});
            continue;
        }
        whole.emplace_back(name, std::move(now));
    }
    if (!Execute("DELETE FROM changes")) return false;
    changes_.clear();
    changeBytes_ = 0;
    for (const auto& [name, bytes] : whole) {
        BindName(upsertRecord_, 1, name);
        BindBytes(upsertRecord_, 2, bytes);
        sqlite3_bind_int64(upsertRecord_, 4, StoredSum(bytes));
        if (!Step(upsertRecord_)) return false;
        RowWritten();
    }
    for (Kept& row : kept) {
        if (!AppendChange(row.name, std::move(row.edits), row.sum)) return false;
        RowWritten();
    }
    return true;
}

bool SqliteSettingsStore::Commit(const RecordFeed* next) {
    const bool nothingPending = pending_.empty() && !pendingDeleteAll_ && pendingRecords_.empty() &&
                                !pendingDeleteAllRecords_ && next == nullptr;
    if (nothingPending) return true;
    if (changesUnread_) {
        if (Status loaded = LoadChanges(); !loaded.Ok()) {
            Failed(loaded.error);
            return false;
        }
        changesUnread_ = false;
    }
    if (!Execute("BEGIN IMMEDIATE")) return false;

    WriteCounts counts;
    std::vector<std::string> rewritten;  // damaged records this commit replaces or deletes
    bool ok = true;
    auto wrote = [&](bool stepped) {
        ok = ok && stepped;
        if (ok) RowWritten();
    };
    if (pendingDeleteAll_) {
        wrote(Execute("DELETE FROM settings") && Execute((std::string("DELETE FROM lines WHERE NOT ") + kRecordRows).c_str()));
    }
    if (ok && pendingDeleteAllRecords_) {
        wrote(Execute("DELETE FROM records") && Execute((std::string("DELETE FROM lines WHERE ") + kRecordRows).c_str()) &&
              Execute("DELETE FROM changes"));
        changes_.clear();
        changeBytes_ = 0;
        }
    // A key's write or deletion.
    auto writeKey = [&](const std::string& key, const std::optional<Value>& value) {
        if (value && StoredAs(key, *value)) return;
        const std::optional<int64_t> id = MatchKeyId(key);
        sqlite3_stmt* stmt = value ? (id ? upsertMatchKey_ : upsert_) : (id ? eraseMatchKey_ : erase_);
        if (id) {
            BindName(stmt, 1, key);
            sqlite3_bind_int64(stmt, 3, *id);
        } else {
            BindKey(stmt, 1, key);
        }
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
    };
    auto writeRecord = [&](const std::string& name, const std::optional<RecordBytes>& bytes) {
        if (damaged_.count(name) != 0) rewritten.push_back(name);
        if (bytes) {
            ok = WriteRecord(name, *bytes, counts);
        } else {
            wrote(EraseRecord(name));
        }
    };
    // The other keys and records in their order, then the rows of the lines table (the matches'
    // lines, keys and summaries) in the order of their numbers: a day's matches are new rows at
    // the end of that table, which fill its last pages one after another when they come in
    // order, where the order of their names would split those pages and leave them half empty.
    std::vector<std::pair<int64_t, decltype(pending_)::const_iterator>> keyRows;
    std::vector<std::pair<int64_t, decltype(pendingRecords_)::const_iterator>> recordRows;
    for (auto it = pending_.cbegin(); ok && it != pending_.cend(); ++it) {
        if (const std::optional<int64_t> id = MatchKeyId(it->first)) {
            keyRows.emplace_back(*id, it);
        } else {
            writeKey(it->first, it->second);
        }
    }
    for (auto it = pendingRecords_.cbegin(); ok && it != pendingRecords_.cend(); ++it) {
        if (const std::optional<int64_t> id = LineId(it->first)) {
            recordRows.emplace_back(*id, it);
        } else {
            writeRecord(it->first, it->second);
        }
    }
    std::sort(keyRows.begin(), keyRows.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::sort(recordRows.begin(), recordRows.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    auto key = keyRows.begin();
    auto record = recordRows.begin();
    while (ok && (key != keyRows.end() || record != recordRows.end())) {
        if (record == recordRows.end() || (key != keyRows.end() && key->first < record->first)) {
            writeKey(key->second->first, key->second->second);
            ++key;
        } else {
            writeRecord(record->second->first, record->second->second);
            ++record;
        }
    }
    if (next != nullptr) {
        std::string name;
        RecordBytes bytes;
        while (ok && (*next)(name, bytes)) {
            if (damaged_.count(name) != 0) rewritten.push_back(name);
            ok = WriteRecord(name, bytes, counts);
        }
    }
    if (ok && changeBytes_ > kChangeBudget) ok = FoldChanges();
    // The database's number, in the first page of every commit (see the header).
    if (ok) {
        const std::string stamp = "PRAGMA user_version=" + std::to_string(databaseId_);
        ok = Execute(stamp.c_str());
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
        // The changes as the file holds them again; until they can be read, no record of the
        // records table can be, and the next commit tries again first.
        const std::string why = lastError_;
        const StoreFailure kind = failure_;
        changesUnread_ = !LoadChanges().Ok();
        lastError_ = why;
        failure_ = kind;
        return false;
    }
    if (pendingDeleteAllRecords_) damaged_.clear();
    for (const std::string& name : rewritten) damaged_.erase(name);
    pending_.clear();
    pendingDeleteAll_ = false;
    pendingRecords_.clear();
    pendingDeleteAllRecords_ = false;
    written_.records += counts.records;
    written_.recordBytes += counts.recordBytes;
    written_.unchanged += counts.unchanged;
    // The commit is on the disk; now the database file takes it in and the log is emptied, so
    // that the file alone holds the store. A copy that fails (a full disk) loses nothing: the
    // log keeps the commit, and the next commit's copy takes it along.
    Execute("PRAGMA wal_checkpoint(TRUNCATE)");
    lastError_.clear();
    failure_ = StoreFailure::None;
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

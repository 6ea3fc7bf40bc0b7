#pragma once
// The settings store on disk, with the career's records: one SQLite database file in the data
// folder, with a table of keys and a table of records (stored name -> bytes, and a checksum of
// the bytes).
//
// Changes since the last flush are kept in memory (values set, keys deleted, records saved or
// deleted, "delete all"), and reads see them. A flush writes them all in one transaction, which
// is what makes a career save whole: the career keys and every record of the save commit
// together or not at all. A flush writes only what differs from the disk: a key set to the
// value it holds, or a record saved with the bytes it holds, is left alone.
//
// Every commit is durable when the flush returns (the write-ahead log is synced at the commit),
// and the log is then copied into the database file and emptied, so that between flushes the
// database file alone holds everything: a copy of `settings.sqlite` is a whole backup, and the
// "-wal" and "-shm" files beside it only ever hold a flush in progress. Every commit also
// stamps the database's own number into the file's header, which the log carries with it; a
// log found at opening that carries another number (another career's, put beside this file) is
// never applied: it is set aside under a dated name and reported.
//
// The statistics lines of the match records (names that start with a number and end with the
// match's number: slot, nickname, match) are by far the most numerous records, and every day
// adds new ones for players all over the name order. They are kept in a table of their own,
// numbered by their match and slot, so that a day's new lines are appended on new pages at the
// end of that table instead of dirtying one old page each. The other records are numbered rows
// with an index of their names: a record rewritten keeps its row, and bytes up to nearly a
// page stay in it rather than in overflow pages of their own. A database of the time before
// is brought to this layout in place when it is opened.
//
// A record of the records table that changes is not rewritten where it lies: the edits from
// what it was to the new bytes (RecordEdits) are appended to a table of changes, with the
// checksum of the whole new record, and a read applies them in order to the stored row. The
// changes of a day thus fill a few new pages at the end of one table, instead of dirtying one
// old page for each record. A record's chain of changes that grows past about its own size is
// replaced by one change from its row, and a record that has moved far from its row is
// written whole again; a row of no edits ends a record's changes so far (so does a deletion).
// Once the table passes kChangeBudget, a commit writes every record with changes whole again
// in its row and empties the table. The changes that apply are kept in memory as well; a
// database without the table (of the time before) is given an empty one. A version of the
// game from before the table would read the rows alone, stale: the rows' column of bytes has
// a new name ("base"), which such a version does not know, so it refuses the file at opening.
//
// The keys of the matches ("day" + match number, "0rounds" to "4rounds" + match number, of
// the first save slot) and their map summaries ("matchres." + match number) join the
// statistics lines in the lines table, each in its row after its match's lines, for the same
// reason: a day's new ones are appended there, in the order of their rows.
//
// Deleted content is zeroed only where that costs no extra write (SQLite's
// secure_delete=FAST): a full erase would rewrite every page a fold frees.
//
// Each record's checksum is written in the same transaction as its bytes and checked at every
// read: a record whose bytes no longer match costs that record alone (it reads as damaged, is
// skipped by the listings and named by DamagedRecords()). Records written before checksums
// were kept have none and read as before.
//
// A damaged file (SQLite's quick check fails, or the file is not a database at all) is either
// refused at opening or salvaged: every key and record SQLite can still read is copied into a
// fresh database, which takes the file's place, and the damaged file (with its log) is kept
// beside it under a dated name. Nothing is ever deleted.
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
#include <set>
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

    // What opening does with a damaged file: report it and open nothing, or salvage it.
    enum class OnDamage : uint8_t { Refuse, Salvage };

    // Opens the database at `path`, creating it when missing. A file that is another program's
    // database is reported here and not opened; a damaged one is refused or salvaged as asked.
    // `onlyThisProcess`: the caller holds the data folder for itself (FolderLock), so the
    // database is opened in SQLite's exclusive locking mode, which spares every transaction
    // and read its file locks; no other connection can then use the file until this one closes.
    static Result<std::unique_ptr<SqliteSettingsStore>> Open(const std::string& path,
                                                            bool onlyThisProcess = false,
                                                            OnDamage onDamage = OnDamage::Refuse);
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

    // What opening did besides opening: a foreign log set aside, a damaged file salvaged. One
    // line each, for the player and the tools; empty when the file was as it should be.
    const std::vector<std::string>& OpeningNotes() const { return notes_; }

    // What a salvage at opening kept and lost.
    struct Salvage {
        int64_t records = 0;             // records copied into the fresh database
        int64_t keys = 0;                // keys copied
        std::vector<std::string> lost;   // what could not be read: record names, or ranges
        std::string keptAs;              // the damaged file's new name
    };
    const std::optional<Salvage>& Salvaged() const { return salvaged_; }
    // The name the log of another database was set aside under at opening; empty when none was.
    const std::string& ForeignLogKeptAs() const { return foreignLogKeptAs_; }

    // Records whose bytes did not match their checksum, by stored name, as the reads so far
    // found them (a listing of every record finds all of them).
    std::vector<std::string> DamagedRecords() const override;

    // SQLite's own check of every page and index of the file: "ok", or the faults it found,
    // one per line.
    std::vector<std::string> IntegrityCheck() const;

    // What the flushes so far have written: record rows (new or with new bytes) and their
    // bytes, and record writes left out because the stored row already held those bytes. For
    // the benchmarks, which set the bytes written to the disk against the bytes changed.
    struct WriteCounts {
        int64_t records = 0;
        int64_t recordBytes = 0;
        int64_t unchanged = 0;
    };
    const WriteCounts& Written() const { return written_; }

    // From now on the file may not grow: a flush that needs more room fails as on a full disk.
    // For tests of a full disk on machines where no small file system can be made.
    Status LimitGrowth();

private:
    using Value = std::variant<int32_t, std::string>;

    // One durable transaction of every pending change and of what `next` gives, then the log
    // copied into the database.
    bool Commit(const RecordFeed* next);
    // Writing one record inside the commit, unless the row already holds these bytes.
    bool WriteRecord(std::string_view name, const RecordBytes& bytes, WriteCounts& counts);
    // Whether the key's stored value is this one already.
    bool StoredAs(std::string_view key, const Value& value) const;

    SqliteSettingsStore() = default;
    // Opening without salvage: a damaged file is a failure that says so (`damaged` set).
    static Result<std::unique_ptr<SqliteSettingsStore>> OpenFile(const std::string& path, bool onlyThisProcess,
                                                                 bool* damaged);
    Status Prepare(bool onlyThisProcess, bool* damaged);
    // Copies what can be read of the damaged database at `path` into a fresh one at `fresh`.
    static Result<Salvage> CopyReadable(const std::string& path, const std::string& fresh);
    // Moves the statistics lines of a database of the time before into their own table: from
    // among the records, or from a lines table ordered by match number alone.
    Status MoveLines(const char* from);
    // The end of a move to the layout of today: committed with the database's number when it
    // went well (`ok`), else rolled back.
    Status FinishUpdate(bool ok);
    // Moves the matches' keys of a database of the time before from among the other keys (or
    // from a table of their own) into the lines table.
    Status MoveMatchKeys();
    // Deleting a record wherever it is.
    bool EraseRecord(std::string_view name);

    // The changes table (see the header): by record name, its edits in the order written, each
    // with the checksum of the record it makes.
    struct Change {
        int64_t id = 0;
        RecordBytes edits;
        int64_t sum = 0;
    };
    using Changes = std::map<std::string, std::vector<Change>, std::less<>>;
    // Bytes of the changes table beyond which a commit writes its records whole again and
    // empties it: about a year of a career's changes. More means fewer such commits, and more
    // changes read at opening and kept in memory.
    static constexpr int64_t kChangeBudget = 6 * 1024 * 1024;
    // Bytes of edits a record's chain of changes gathers before it is replaced by one change
    // from the stored row (or its own size, when that is more); and what that one change may
    // weigh before the record is written whole again instead (or half its size).
    static constexpr int64_t kChainLimit = 2048;
    Status LoadChanges();
    // A records-table row's bytes with the record's changes applied; false when they do not fit
    // the row or their checksums.
    bool ApplyChanges(std::string_view name, RecordBytes& bytes) const;
    // Inside a commit: ending a record's changes (it is written whole or deleted), appending
    // one, and rewriting the table with one row of changes for each record.
    bool EndChanges(std::string_view name);
    bool AppendChange(std::string_view name, RecordBytes edits, int64_t sum);
    bool FoldChanges();
    static int64_t Weight(std::string_view name, const Change& change) {
        return static_cast<int64_t>(name.size() + change.edits.size()) + 24;
    }
    // Whether a row's bytes match its stored checksum (a row without one always does).
    bool Intact(std::string_view name, std::span<const uint8_t> bytes, sqlite3_stmt* stmt, int sumColumn) const;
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
    sqlite3_stmt* selectMatchKey_ = nullptr;
    sqlite3_stmt* upsertMatchKey_ = nullptr;
    sqlite3_stmt* eraseMatchKey_ = nullptr;
    sqlite3_stmt* selectRecord_ = nullptr;
    sqlite3_stmt* hasRecord_ = nullptr;
    sqlite3_stmt* upsertRecord_ = nullptr;
    sqlite3_stmt* eraseRecord_ = nullptr;
    sqlite3_stmt* selectLine_ = nullptr;
    sqlite3_stmt* hasLine_ = nullptr;
    sqlite3_stmt* upsertLine_ = nullptr;
    sqlite3_stmt* eraseLine_ = nullptr;
    sqlite3_stmt* insertChange_ = nullptr;
    sqlite3_stmt* eraseChange_ = nullptr;
    Changes changes_;       // the changes that apply, by record
    int64_t changeBytes_ = 0;  // the weight of every row of the table
    bool changesUnread_ = false;  // a failed commit's changes could not be read back

    // Pending changes: a value to write, or nullopt for a deletion.
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    bool pendingDeleteAll_ = false;
    std::map<std::string, std::optional<RecordBytes>, std::less<>> pendingRecords_;
    bool pendingDeleteAllRecords_ = false;

    mutable std::string lastError_;
    mutable StoreFailure failure_ = StoreFailure::None;
    // The database's own number, stamped by every commit (see above).
    uint32_t databaseId_ = 0;
    mutable std::set<std::string, std::less<>> damaged_;
    std::vector<std::string> notes_;
    std::optional<Salvage> salvaged_;
    std::string foreignLogKeptAs_;
    WriteCounts written_;
};

}  // namespace quillor

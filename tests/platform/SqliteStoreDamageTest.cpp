// The store against faults of its file: bytes changed behind its back (checksums), a file of
// the time before checksums, a log that belongs to another database, damaged pages (salvage),
// what a commit leaves on the disk, and records kept as a stored row and its changes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/SqliteSettingsStore.h"
#include "support/TempFolder.h"

namespace quillor {
namespace {

namespace fs = std::filesystem;

RecordBytes Bytes(const std::string& text) { return RecordBytes(text.begin(), text.end()); }

std::map<std::string, std::string> Listed(const SqliteSettingsStore& store) {
    std::map<std::string, std::string> records;
    EXPECT_TRUE(store.ForEachRecord("", [&](std::string_view name, std::span<const uint8_t> bytes) {
        records[std::string(name)] = std::string(bytes.begin(), bytes.end());
    }).Ok());
    return records;
}

// SQL run on the file by another connection, as a fault or an older program would.
void RunSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << (message != nullptr ? message : "") << "\n" << sql;
    sqlite3_free(message);
    sqlite3_close(db);
}

class SqliteStoreDamage : public testing::Test {
protected:
    std::unique_ptr<SqliteSettingsStore> Open(
        SqliteSettingsStore::OnDamage onDamage = SqliteSettingsStore::OnDamage::Refuse) {
        auto opened = SqliteSettingsStore::Open(path, false, onDamage);
        EXPECT_TRUE(opened.Ok()) << opened.error;
        return opened.Ok() ? std::move(*opened.value) : nullptr;
    }

    test::TempFolder temp;
    std::string path = (temp.Path() / SqliteSettingsStore::kFileName).string();
};

// A record whose bytes were changed on the disk costs itself alone: its reads fail and name it,
// listings leave it out, the store names it, and writing it again heals it. Every other record
// reads as stored.
TEST_F(SqliteStoreDamage, ARecordThatNoLongerMatchesItsChecksumIsReportedAndSkipped) {
    {
        auto store = Open();
        for (const char* name : {"player.1", "player.2", "team.1"}) store->SaveRecord(name, Bytes(name));
        ASSERT_TRUE(store->Save());
    }
    // The same length, one letter changed, so that only the checksum can tell.
    RunSql(path, "UPDATE records SET base = CAST('plbyer.2' AS BLOB) WHERE name = 'player.2'");

    auto store = Open();
    const Result<std::optional<RecordBytes>> damaged = store->LoadRecord("player.2");
    ASSERT_FALSE(damaged.Ok());
    EXPECT_NE(damaged.error.find("player.2"), std::string::npos) << damaged.error;
    EXPECT_NE(damaged.error.find("checksum"), std::string::npos) << damaged.error;
    EXPECT_EQ(**store->LoadRecord("player.1").value, Bytes("player.1"));
    EXPECT_EQ(Listed(*store), (std::map<std::string, std::string>{{"player.1", "player.1"}, {"team.1", "team.1"}}));
    EXPECT_EQ(store->DamagedRecords(), std::vector<std::string>{"player.2"});
    EXPECT_EQ(store->FailureKind(), StoreFailure::None) << "a damaged record is no failure of the disk";

    store->SaveRecord("player.2", Bytes("player.2 again"));
    ASSERT_TRUE(store->Save());
    EXPECT_TRUE(store->DamagedRecords().empty());
    store.reset();
    EXPECT_EQ(**Open()->LoadRecord("player.2").value, Bytes("player.2 again"));
}

// A database of the time before checksums: its rows read as before, it gains the column in
// place, and a row written again gets its checksum.
TEST_F(SqliteStoreDamage, ADatabaseWithoutChecksumsLoadsAsBeforeAndGainsThem) {
    RunSql(path,
        "PRAGMA journal_mode=WAL;"
        "CREATE TABLE settings(key BLOB PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
        "CREATE TABLE records(name TEXT PRIMARY KEY NOT NULL, bytes BLOB NOT NULL) WITHOUT ROWID;"
        "INSERT INTO settings VALUES(CAST('daysave1' AS BLOB), 40);"
        "INSERT INTO records VALUES('team.1', CAST('old team' AS BLOB)), ('team.2', CAST('other' AS BLOB));");
    {
        auto store = Open();
        EXPECT_EQ(store->GetInt("daysave1"), 40);
        EXPECT_EQ(Listed(*store), (std::map<std::string, std::string>{{"team.1", "old team"}, {"team.2", "other"}}));
        store->SaveRecord("team.1", Bytes("new team"));
        ASSERT_TRUE(store->Save());
    }
    // The rewritten row is checked from now on; the untouched one still has no checksum.
    RunSql(path, "UPDATE records SET base = CAST('new tean' AS BLOB) WHERE name = 'team.1';"
              "UPDATE records SET base = CAST('othes' AS BLOB) WHERE name = 'team.2'");
    auto store = Open();
    EXPECT_FALSE(store->LoadRecord("team.1").Ok());
    EXPECT_EQ(**store->LoadRecord("team.2").value, Bytes("othes"));
    // The table is now one of numbered rows.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* columns = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM pragma_table_info('records') WHERE name = 'id'", -1,
                                 &columns, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(columns), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(columns, 0), 1);
    sqlite3_finalize(columns);
    sqlite3_close(db);
}

// The statistics lines, map summaries and keys of the matches live in a table of their own,
// ordered by match; a database of the time before, with them among the other records and keys
// (or with the keys in a table of their own, a short-lived layout), is brought to that layout
// when opened, and every read finds them where they are now, by name and by prefix.
TEST_F(SqliteStoreDamage, StatisticsLinesOfAnOlderDatabaseMoveToTheirTableAndReadAsBefore) {
    RunSql(path,
           "PRAGMA journal_mode=WAL;"
           "CREATE TABLE settings(key BLOB PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
           "CREATE TABLE records(name TEXT PRIMARY KEY NOT NULL, bytes BLOB NOT NULL) WITHOUT ROWID;"
           "INSERT INTO records VALUES('3.nick.12', CAST('line' AS BLOB)), ('13.nick.12', CAST('map 2' AS BLOB)),"
           "('0.other.9', CAST('old' AS BLOB)), ('0.x', CAST('no number last' AS BLOB)),"
           "('matchres.12', CAST('maps' AS BLOB)), ('3.nick.012', CAST('leading zero' AS BLOB)),"
           "('3.other.12', CAST('same slot and match' AS BLOB));"
           "INSERT INTO settings VALUES(CAST('day12save1' AS BLOB), 40), (CAST('1rounds12save1' AS BLOB), 22),"
           "(CAST('daysave1' AS BLOB), 7), (CAST('day12save2' AS BLOB), 41), (CAST('day012save1' AS BLOB), 42);"
           "CREATE TABLE match_keys(id INTEGER PRIMARY KEY, key BLOB NOT NULL, value NOT NULL);"
           "INSERT INTO match_keys VALUES(40, CAST('day5save1' AS BLOB), 33);");
    {
        auto store = Open();
        EXPECT_EQ(store->GetInt("day12save1"), 40);
        EXPECT_EQ(store->GetInt("1rounds12save1"), 22);
        EXPECT_EQ(store->GetInt("daysave1"), 7);
        EXPECT_EQ(store->GetInt("day12save2"), 41);
        EXPECT_EQ(store->GetInt("day012save1"), 42);
        EXPECT_EQ(store->GetInt("day5save1"), 33);
        store->SetInt("day13save1", 43);
        store->DeleteKey("1rounds12save1");
        EXPECT_EQ(**store->LoadRecord("3.nick.12").value, Bytes("line"));
        EXPECT_TRUE(store->HasRecord("13.nick.12"));
        EXPECT_FALSE(store->HasRecord("3.nick.13"));
        std::map<std::string, std::string> slot0;
        ASSERT_TRUE(store->ForEachRecord("0.", [&](std::string_view name, std::span<const uint8_t> bytes) {
            slot0[std::string(name)] = std::string(bytes.begin(), bytes.end());
        }).Ok());
        EXPECT_EQ(slot0, (std::map<std::string, std::string>{{"0.other.9", "old"}, {"0.x", "no number last"}}));
        EXPECT_EQ(Listed(*store).size(), 7u);
        EXPECT_EQ(**store->LoadRecord("3.other.12").value, Bytes("same slot and match"));
        store->SaveRecord("5.nick.13", Bytes("new line"));
        store->DeleteRecord("0.other.9");
        ASSERT_TRUE(store->Save());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    // Each line in the row of its match and slot, in the matches' order.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT group_concat(id || ':' || name, ' ') FROM lines", -1, &count, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(count, 0)),
                 "6136:day5save1 12291:3.nick.12 12301:13.nick.12 13304:day12save1 13311:matchres.12 "
                 "13317:5.nick.13 14328:day13save1");
    sqlite3_finalize(count);
    // The matches' keys of the first slot after their match's lines, by word, with their values;
    // every other key where it was, and the keys' own table gone.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT group_concat(name || '=' || bytes, ' ') FROM lines "
                                     "WHERE id % 1024 BETWEEN 1016 AND 1021", -1, &count, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(count, 0)), "day5save1=33 day12save1=40 day13save1=43");
    sqlite3_finalize(count);
    EXPECT_NE(sqlite3_prepare_v2(db, "SELECT 1 FROM match_keys", -1, &count, nullptr), SQLITE_OK);
    sqlite3_finalize(count);
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT group_concat(CAST(key AS TEXT), ' ') FROM settings", -1, &count,
                                 nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(count, 0)), "day012save1 day12save2 daysave1");
    sqlite3_finalize(count);
    sqlite3_close(db);
    EXPECT_EQ(Listed(*Open()), (std::map<std::string, std::string>{{"13.nick.12", "map 2"},
                                                                   {"3.nick.12", "line"},
                                                                   {"5.nick.13", "new line"},
                                                                   {"0.x", "no number last"},
                                                                   {"matchres.12", "maps"},
                                                                   {"3.nick.012", "leading zero"},
                                                                   {"3.other.12", "same slot and match"}}));
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("day5save1"), 33);
    EXPECT_EQ(reopened->GetInt("day12save1"), 40);
    EXPECT_EQ(reopened->GetInt("day13save1"), 43);
    EXPECT_FALSE(reopened->HasKey("1rounds12save1"));
    EXPECT_EQ(reopened->GetInt("daysave1"), 7);
}

// An older version of the game reads the records' rows alone, without their changes: it asks
// for their bytes by the column's old name, which a database of today no longer has (one of
// the time before is renamed when opened), so such a version refuses the file at opening
// instead of showing a stale career.
TEST_F(SqliteStoreDamage, AnOlderVersionCannotReadTheRecordsOfToday) {
    RunSql(path,
           "PRAGMA journal_mode=WAL;"
           "CREATE TABLE records(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, bytes BLOB NOT NULL, sum INTEGER);"
           "INSERT INTO records(name, bytes) VALUES('team.1', CAST('old team' AS BLOB));");
    {
        auto store = Open();
        EXPECT_EQ(**store->LoadRecord("team.1").value, Bytes("old team"));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* older = nullptr;
    EXPECT_NE(sqlite3_prepare_v2(db, "SELECT bytes, sum FROM records WHERE name = ?1", -1, &older, nullptr), SQLITE_OK);
    sqlite3_finalize(older);
    sqlite3_close(db);
    EXPECT_EQ(**Open()->LoadRecord("team.1").value, Bytes("old team"));
}

// The matches' keys share the lines table with the records, yet each kind is erased alone:
// deleting every record keeps the keys, deleting every key keeps the records.
TEST_F(SqliteStoreDamage, KeysAndRecordsOfTheMatchesAreErasedEachAlone) {
    auto store = Open();
    store->SetInt("day4save1", 30);
    store->SetInt("daysave1", 31);
    store->SaveRecord("2.nick.4", Bytes("line"));
    store->SaveRecord("matchres.4", Bytes("maps"));
    ASSERT_TRUE(store->Save());
    store->DeleteAllRecords();
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(store->GetInt("day4save1"), 30);
    EXPECT_TRUE(Listed(*store).empty());

    store->SaveRecord("2.nick.4", Bytes("line again"));
    ASSERT_TRUE(store->Save());
    store->DeleteAll();
    ASSERT_TRUE(store->Save());
    store.reset();
    store = Open();
    EXPECT_FALSE(store->HasKey("day4save1"));
    EXPECT_FALSE(store->HasKey("daysave1"));
    EXPECT_EQ(Listed(*store), (std::map<std::string, std::string>{{"2.nick.4", "line again"}}));
}

// The lines table of the short-lived layout ordered by match number alone makes way for the
// numbered one, its rows kept.
TEST_F(SqliteStoreDamage, LinesOrderedByMatchAloneMoveToTheNumberedTable) {
    RunSql(path,
           "PRAGMA journal_mode=WAL;"
           "CREATE TABLE settings(key BLOB PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
           "CREATE TABLE records(name TEXT PRIMARY KEY NOT NULL, bytes BLOB NOT NULL, sum INTEGER) WITHOUT ROWID;"
           "CREATE TABLE lines(n INTEGER NOT NULL, name TEXT NOT NULL, bytes BLOB NOT NULL, sum INTEGER, "
           "PRIMARY KEY(n, name)) WITHOUT ROWID;"
           "INSERT INTO lines VALUES(12, '3.nick.12', CAST('line' AS BLOB), NULL), "
           "(12, '3.other.12', CAST('second' AS BLOB), NULL);");
    auto store = Open();
    EXPECT_EQ(Listed(*store), (std::map<std::string, std::string>{{"3.nick.12", "line"}, {"3.other.12", "second"}}));
    store->SaveRecord("4.nick.12", Bytes("new"));
    ASSERT_TRUE(store->Save());
    store.reset();
    EXPECT_EQ(Listed(*Open()).size(), 3u);
}

// A flush writes only what differs from the disk, and after it the database file alone holds
// everything: the log is empty, and a copy of the file by itself opens whole.
TEST_F(SqliteStoreDamage, AFlushWritesOnlyChangesAndLeavesTheWholeStoreInTheFile) {
    auto store = Open();
    store->SetInt("day", 7);
    store->SaveRecord("team.1", Bytes("same"));
    store->SaveRecord("team.2", Bytes("before"));
    ASSERT_TRUE(store->Save());
    const SqliteSettingsStore::WriteCounts before = store->Written();
    store->SetInt("day", 7);
    store->SaveRecord("team.1", Bytes("same"));
    store->SaveRecord("team.2", Bytes("after"));
    ASSERT_TRUE(store->Write());
    EXPECT_EQ(store->Written().records - before.records, 1);
    EXPECT_EQ(store->Written().recordBytes - before.recordBytes, 5);
    EXPECT_EQ(store->Written().unchanged - before.unchanged, 1);

    std::error_code ec;
    EXPECT_EQ(fs::exists(path + "-wal", ec) ? fs::file_size(path + "-wal") : 0u, 0u) << "the log is emptied";
    const std::string copy = (temp.Path() / "backup.sqlite").string();
    fs::copy_file(path, copy);
    auto opened = SqliteSettingsStore::Open(copy);
    ASSERT_TRUE(opened.Ok()) << opened.error;
    EXPECT_EQ((*opened.value)->GetInt("day"), 7);
    EXPECT_EQ(Listed(**opened.value), (std::map<std::string, std::string>{{"team.1", "same"}, {"team.2", "after"}}));
}

// A commit another connection made and left in the log (a crash before the log was copied into
// the file) is this database's and is applied; the same log beside another career's database
// is not: it is set aside under a dated name, reported, and the other database is as it was.
TEST_F(SqliteStoreDamage, ALogOfAnotherDatabaseIsSetAsideAndReported) {
    const std::string other = (temp.Path() / "other.sqlite").string();
    uint32_t id = 0;
    for (const std::string& file : {path, other}) {
        auto opened = SqliteSettingsStore::Open(file);
        ASSERT_TRUE(opened.Ok());
        (*opened.value)->SetString("myteamsave1", file == path ? "Kestrel Five" : "Glasswing");
        ASSERT_TRUE((*opened.value)->Save());
    }
    {
        std::ifstream f(path, std::ios::binary);
        f.seekg(60);
        unsigned char b[4] = {};
        f.read(reinterpret_cast<char*>(b), 4);
        id = (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
    }
    ASSERT_NE(id, 0u);

    // A commit of this database, in its log only: its file and log copied while it is open.
    const fs::path crashed = temp.Path() / "crashed";
    fs::create_directories(crashed);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        const std::string sql = "PRAGMA wal_autocheckpoint=0; BEGIN; PRAGMA user_version=" + std::to_string(id) +
                                "; INSERT OR REPLACE INTO settings VALUES(CAST('daysave1' AS BLOB), 12); COMMIT;";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        fs::copy_file(path, crashed / "settings.sqlite");
        fs::copy_file(path + "-wal", crashed / "settings.sqlite-wal");
        fs::copy_file(path + "-wal", crashed / "log");
        sqlite3_close(db);
    }
    {
        auto opened = SqliteSettingsStore::Open((crashed / "settings.sqlite").string());
        ASSERT_TRUE(opened.Ok()) << opened.error;
        EXPECT_EQ((*opened.value)->GetInt("daysave1"), 12) << "its own log is applied";
        EXPECT_TRUE((*opened.value)->OpeningNotes().empty());
    }

    // The same log beside the other database.
    fs::copy_file(crashed / "log", other + "-wal", fs::copy_options::overwrite_existing);
    {
        auto opened = SqliteSettingsStore::Open(other);
        ASSERT_TRUE(opened.Ok()) << opened.error;
        SqliteSettingsStore& store = **opened.value;
        EXPECT_EQ(store.GetString("myteamsave1"), "Glasswing");
        EXPECT_FALSE(store.HasKey("daysave1"));
        ASSERT_EQ(store.OpeningNotes().size(), 1u);
        EXPECT_NE(store.OpeningNotes()[0].find("not applied"), std::string::npos) << store.OpeningNotes()[0];
    }
    int asideCount = 0;
    for (const auto& entry : fs::directory_iterator(temp.Path())) {
        if (entry.path().filename().string().rfind("other.sqlite-wal.foreign-", 0) == 0) {
            ++asideCount;
            EXPECT_EQ(fs::file_size(entry.path()), fs::file_size(crashed / "log"));
        }
    }
    EXPECT_EQ(asideCount, 1) << "the foreign log is kept, under a dated name";
}

// The file's page that holds `needle`, overwritten with junk.
void DamagePageHolding(const std::string& path, const std::string& needle) {
    std::ifstream in(path, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = file.find(needle);
    ASSERT_NE(at, std::string::npos) << needle;
    const std::size_t pageSize = (static_cast<unsigned char>(file[16]) << 8) | static_cast<unsigned char>(file[17]);
    std::fstream out(path, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(static_cast<std::streamoff>(at / pageSize * pageSize));
    out << std::string(pageSize, '\x5a');
}

// A damaged page: refused when asked, salvaged otherwise. The salvage keeps every row outside
// the page, says how many it kept and where the lost ones lay, keeps the damaged file beside
// the fresh one under a dated name, and the fresh one is a sound store that takes new saves.
TEST_F(SqliteStoreDamage, ADamagedPageIsSalvagedAndTheDamagedFileKept) {
    constexpr int kRecords = 600;
    auto name = [](int i) {
        char text[32];
        std::snprintf(text, sizeof text, "player.%04d", i);
        return std::string(text);
    };
    {
        auto store = Open();
        store->SetInt("daysave1", 300);
        for (int i = 0; i < kRecords; ++i) store->SaveRecord(name(i), Bytes("bytes of " + name(i) + std::string(40, '.')));
        ASSERT_TRUE(store->Save());
    }
    // The page with the record's bytes (the index of names holds only its name).
    DamagePageHolding(path, "bytes of " + name(300));
    const auto damagedSize = fs::file_size(path);

    auto refused = SqliteSettingsStore::Open(path);
    ASSERT_FALSE(refused.Ok());
    EXPECT_NE(refused.error.find("damaged"), std::string::npos) << refused.error;

    auto store = Open(SqliteSettingsStore::OnDamage::Salvage);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->Salvaged().has_value());
    const SqliteSettingsStore::Salvage& salvage = *store->Salvaged();
    const auto kept = Listed(*store);
    EXPECT_EQ(salvage.records, static_cast<int64_t>(kept.size()));
    EXPECT_GT(salvage.records, kRecords - 100) << "one page holds a few dozen records";
    EXPECT_LT(salvage.records, kRecords);
    EXPECT_EQ(kept.count(name(300)), 0u);
    EXPECT_EQ(kept.count(name(0)), 1u);
    EXPECT_EQ(kept.count(name(kRecords - 1)), 1u);
    EXPECT_EQ(store->GetInt("daysave1"), 300);
    ASSERT_EQ(salvage.lost.size(), 1u);
    EXPECT_NE(salvage.lost[0].find("player.0"), std::string::npos) << salvage.lost[0];
    ASSERT_EQ(store->OpeningNotes().size(), 1u);
    EXPECT_NE(store->OpeningNotes()[0].find(std::to_string(salvage.records) + " records"), std::string::npos)
        << store->OpeningNotes()[0];
    EXPECT_EQ(store->IntegrityCheck(), std::vector<std::string>{"ok"});
    ASSERT_TRUE(fs::exists(salvage.keptAs));
    EXPECT_EQ(fs::file_size(salvage.keptAs), damagedSize) << "the damaged file is kept as it was";
    EXPECT_NE(salvage.keptAs.find("settings.sqlite.damaged-"), std::string::npos) << salvage.keptAs;

    store->SaveRecord(name(300), Bytes("again"));
    ASSERT_TRUE(store->Save());
    store.reset();
    EXPECT_EQ(**Open()->LoadRecord(name(300)).value, Bytes("again"));
}

// A file that is no database at all is salvaged too: nothing to copy, a fresh store, and the
// file kept. Another program's database is not damage: it is refused and left alone.
TEST_F(SqliteStoreDamage, AFileThatIsNoDatabaseMakesWayForAFreshStore) {
    std::ofstream(path) << std::string(3000, 'g');
    auto store = Open(SqliteSettingsStore::OnDamage::Salvage);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->Salvaged().has_value());
    EXPECT_EQ(store->Salvaged()->records, 0);
    EXPECT_EQ(fs::file_size(store->Salvaged()->keptAs), 3000u);
    store->SetInt("day", 1);
    EXPECT_TRUE(store->Save());

    const std::string foreign = (temp.Path() / "foreign.sqlite").string();
    RunSql(foreign, "CREATE TABLE settings(name TEXT)");
    auto opened = SqliteSettingsStore::Open(foreign, false, SqliteSettingsStore::OnDamage::Salvage);
    EXPECT_FALSE(opened.Ok());
    int files = 0;
    for (const auto& entry : fs::directory_iterator(temp.Path())) {
        files += entry.path().filename().string().rfind("foreign.sqlite", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(files, 1) << "nothing set aside";
}

// Rows of a table of the file, read by another connection.
int64_t CountRows(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    int64_t count = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
        count = sqlite3_column_int64(stmt, 0);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return count;
}

// Records changed a little at every commit, as a career's players are (a figure, a match
// appended), some deleted and written again under the same name, some changed a lot: every
// read, listing and reopening gives the bytes last saved, though most commits only appended
// edits to the changes table.
class SqliteStoreChanges : public SqliteStoreDamage {
protected:
    static std::string Name(int i) { return "player." + std::to_string(i); }

    // `days` commits over `count` records of about 400 bytes, the model kept beside them.
    void Play(SqliteSettingsStore& store, int count, int days) {
        for (int day = 0; day < days; ++day) {
            for (int i = 0; i < count; ++i) {
                std::string& bytes = model[Name(i)];
                if (bytes.empty()) bytes = "record " + std::to_string(i) + std::string(400, '.');
                if ((i + day) % 2 == 0) {
                    bytes[10 + day % 30] = static_cast<char>('a' + (i + day) % 26);
                    bytes += std::to_string(day % 10) + "mat";
                } else if ((i + day) % 97 == 0) {
                    bytes = std::string(bytes.size(), static_cast<char>('A' + day % 26));  // all new
                }
                store.SaveRecord(Name(i), Bytes(bytes));
            }
            if (day % 25 == 7) {
                store.DeleteRecord(Name(day % count));
                model.erase(Name(day % count));
            }
            ASSERT_TRUE(store.Save());
        }
    }

    std::map<std::string, std::string> model;
};

TEST_F(SqliteStoreChanges, RecordsReadAsLastSavedThroughTheirChanges) {
    constexpr int kRecords = 150;
    {
        auto store = Open();
        Play(*store, kRecords, 70);
        EXPECT_EQ(Listed(*store), model);
        for (const auto& [name, bytes] : model) {
            const auto loaded = store->LoadRecord(name);
            ASSERT_TRUE(loaded.Ok() && loaded.value->has_value()) << name;
            ASSERT_EQ(**loaded.value, Bytes(bytes)) << name;
        }
    }
    // The rows themselves no longer hold most records' bytes: their changes do.
    EXPECT_GT(CountRows(path, "SELECT count(DISTINCT name) FROM changes"), kRecords / 2);
    EXPECT_LT(CountRows(path, "SELECT count(*) FROM changes"), 70 * kRecords / 2) << "the table was rewritten";
    auto store = Open();
    EXPECT_EQ(Listed(*store), model);
    EXPECT_TRUE(store->DamagedRecords().empty());
    EXPECT_EQ(store->IntegrityCheck(), std::vector<std::string>{"ok"});
    // And on from the reopened store.
    Play(*store, kRecords, 20);
    store.reset();
    EXPECT_EQ(Listed(*Open()), model);
}

// Once the changes pass their budget, the commit that took them there writes their records
// whole again and empties the table: every record reads as last saved, before and after
// reopening, and the rows hold them.
TEST_F(SqliteStoreChanges, ChangesPastTheirBudgetAreWrittenIntoTheirRecords) {
    constexpr int kRecords = 800;  // 800 changes of about 9 KB: past the budget of 6 MB
    auto bytesOf = [](int i, char fill) { return "record " + std::to_string(i) + std::string(9000, fill); };
    {
        auto store = Open();
        for (int i = 0; i < kRecords; ++i) store->SaveRecord(Name(i), Bytes(bytesOf(i, '.')));
        ASSERT_TRUE(store->Save());
        for (int i = 0; i < kRecords / 2; ++i) store->SaveRecord(Name(i), Bytes(bytesOf(i, 'x')));
        ASSERT_TRUE(store->Save());
        ASSERT_GT(CountRows(path, "SELECT count(*) FROM changes"), 0) << "edits appended while under budget";
        for (int i = kRecords / 2; i < kRecords; ++i) store->SaveRecord(Name(i), Bytes(bytesOf(i, 'x')));
        ASSERT_TRUE(store->Save());
        for (int i = 0; i < kRecords; ++i) model[Name(i)] = bytesOf(i, 'x');
        EXPECT_EQ(Listed(*store), model);
    }
    EXPECT_EQ(CountRows(path, "SELECT count(*) FROM changes"), 0);
    EXPECT_EQ(CountRows(path, "SELECT count(*) FROM records WHERE instr(CAST(base AS TEXT), 'xxx') > 0"), kRecords);
    auto store = Open();
    EXPECT_EQ(Listed(*store), model);
    EXPECT_EQ(store->IntegrityCheck(), std::vector<std::string>{"ok"});
}

// A change whose bytes were altered on the disk makes its record read as damaged, as a row
// would: named, left out of listings, healed by the next whole write; the others read on.
TEST_F(SqliteStoreChanges, AChangeAlteredOnTheDiskCostsItsRecordAlone) {
    {
        auto store = Open();
        Play(*store, 20, 6);
    }
    ASSERT_GT(CountRows(path, "SELECT count(*) FROM changes WHERE name = 'player.4'"), 0);
    RunSql(path, "UPDATE changes SET edits = CAST(substr(edits, 1, length(edits) - 1) || 'Q' AS BLOB) "
                 "WHERE id = (SELECT max(id) FROM changes WHERE name = 'player.4')");
    auto store = Open();
    const auto loaded = store->LoadRecord("player.4");
    ASSERT_FALSE(loaded.Ok());
    EXPECT_NE(loaded.error.find("player.4"), std::string::npos) << loaded.error;
    auto listed = Listed(*store);
    EXPECT_EQ(listed.count("player.4"), 0u);
    EXPECT_EQ(store->DamagedRecords(), std::vector<std::string>{"player.4"});
    model.erase("player.4");
    EXPECT_EQ(listed, model);

    store->SaveRecord("player.4", Bytes("written again"));
    ASSERT_TRUE(store->Save());
    store.reset();
    EXPECT_EQ(**Open()->LoadRecord("player.4").value, Bytes("written again"));
}

// A salvage applies the changes it can read to the rows it can read: the records it keeps
// are as last saved, and the matches' keys are kept too.
TEST_F(SqliteStoreChanges, ASalvageKeepsTheRecordsWithTheirChanges) {
    constexpr int kRecords = 400;
    {
        auto store = Open();
        store->SetInt("day3save1", 17);  // a match's key, in its own table
        Play(*store, kRecords, 5);
    }
    ASSERT_GT(CountRows(path, "SELECT count(*) FROM changes"), 0);
    DamagePageHolding(path, "record 201.");
    auto store = Open(SqliteSettingsStore::OnDamage::Salvage);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->Salvaged().has_value());
    const auto kept = Listed(*store);
    EXPECT_GT(kept.size(), model.size() - 40);
    EXPECT_LT(kept.size(), model.size());
    for (const auto& [name, bytes] : kept) EXPECT_EQ(bytes, model.at(name)) << name;
    EXPECT_EQ(store->GetInt("day3save1"), 17);
}

}  // namespace
}  // namespace quillor

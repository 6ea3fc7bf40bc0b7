/*
 * Runs a settings store against SQLite files in a temporary folder and checks what it holds in
 * memory against what a flush has put on the disk. A test changes keys or records through one
 * opening, then opens the same path again, so the second opening answers from the file and not
 * from the first one's pending changes. Save, Write and SaveWith are the points where pending
 * changes become a transaction. Failures are provoked from outside, by a raw SQLite connection
 * holding a lock, a growth limit or a spoiled file, and the old contents must then still be there.
 */
#include "platform/SqliteSettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace quillor {
namespace {

// GoogleTest builds a new fixture object for every test, so the members below are set up afresh
// and no test depends on what another one stored.
class SqliteSettingsStoreTest : public testing::Test {
protected:
    // A refused opening is recorded as a test failure and gives a null pointer, which callers
    // dereference without a check. Calling this while another store is open is intended: it gives
    // a second, independent view of the same file.
    std::unique_ptr<SqliteSettingsStore> OpenStore() {
        auto opened = SqliteSettingsStore::Open(path);
        EXPECT_TRUE(opened.Ok()) << opened.error;
        return opened.Ok() ? std::move(*opened.value) : nullptr;
    }

    test::TempFolder temp;
    // Must stay declared after temp: members are initialised in declaration order, and this
    // initialiser asks temp for its folder.
    std::string path = (temp.Path() / SqliteSettingsStore::kFileName).string();
};

TEST_F(SqliteSettingsStoreTest, ChangesReachTheDiskOnlyWithSave) {
    auto store = OpenStore();
    store->SetInt("day", 12);
    store->SetString("myteam", "Kestrel Five");
    EXPECT_EQ(store->GetInt("day"), 12);
    EXPECT_EQ(store->GetString("myteam"), "Kestrel Five");
    // The temporary store is closed at the end of this statement, so it holds nothing open when
    // the save below runs.
    EXPECT_FALSE(OpenStore()->HasKey("day")) << "not saved yet";

    ASSERT_TRUE(store->Save()) << store->LastError();
    store->SetInt("day", 13);  // set after the save and never saved
    // Destroying the store with 13 still pending shows that closing does not flush: the reopened
    // store must read 12.
    store.reset();

    auto reopened = OpenStore();
    EXPECT_EQ(reopened->GetInt("day"), 12);
    EXPECT_EQ(reopened->GetString("myteam"), "Kestrel Five");
}

// A write that does not wait for the disk is still a whole transaction that another opening
// sees, and a later Save() with nothing new still succeeds (it makes the write durable).
TEST_F(SqliteSettingsStoreTest, WritesWithoutSyncAreCommittedTransactions) {
    auto store = OpenStore();
    store->SetInt("day7", 40);
    ASSERT_TRUE(store->Write()) << store->LastError();
    EXPECT_EQ(OpenStore()->GetInt("day7"), 40);
    store->SetInt("day8", 41);
    ASSERT_TRUE(store->Write());
    ASSERT_TRUE(store->Save()) << store->LastError();
    ASSERT_TRUE(store->Save()) << "a second Save with nothing pending";
    store.reset();
    auto reopened = OpenStore();
    EXPECT_EQ(reopened->GetInt("day7"), 40);
    EXPECT_EQ(reopened->GetInt("day8"), 41);
}

TEST_F(SqliteSettingsStoreTest, DeletionsAreSeenAtOnceAndKeptAfterSave) {
    auto store = OpenStore();
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetInt("c", 3);
    ASSERT_TRUE(store->Save());

    store->DeleteKey("a");
    // Deleting a key that was never set has to be harmless, both here and in the Save that carries
    // the deletion.
    store->DeleteKey("never-there");
    EXPECT_FALSE(store->HasKey("a"));
    // The fallback -1 differs from the stored 1, so a read that missed the pending deletion would
    // show.
    EXPECT_EQ(store->GetInt("a", -1), -1);
    EXPECT_TRUE(store->HasKey("b"));
    ASSERT_TRUE(store->Save());

    auto reopened = OpenStore();
    EXPECT_FALSE(reopened->HasKey("a"));
    EXPECT_EQ(reopened->GetInt("b"), 2);
    EXPECT_EQ(reopened->GetInt("c"), 3);
}

TEST_F(SqliteSettingsStoreTest, DeleteAllThenNewKeysLeavesOnlyTheNewOnes) {
    auto store = OpenStore();
    store->SetInt("saver", 1);
    store->SetString("lang", "1");
    ASSERT_TRUE(store->Save());

    // The order matters: the wipe covers what was set before it and must spare "day", set after
    // it. A flush that wrote the new key first and wiped afterwards would lose it.
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("saver"));
    store->SetInt("day", 1);
    EXPECT_TRUE(store->HasKey("day"));
    EXPECT_FALSE(OpenStore()->HasKey("day"));
    EXPECT_TRUE(OpenStore()->HasKey("saver")) << "the wipe is not on disk before Save";
    ASSERT_TRUE(store->Save());

    auto reopened = OpenStore();
    EXPECT_FALSE(reopened->HasKey("saver"));
    EXPECT_FALSE(reopened->HasKey("lang"));
    EXPECT_EQ(reopened->GetInt("day"), 1);
}

TEST_F(SqliteSettingsStoreTest, WholeNumbersAndTextsStayApart) {
    auto store = OpenStore();
    // The two ends of the 32-bit range show that numbers come back without being narrowed or
    // changing sign.
    store->SetInt("n", std::numeric_limits<int32_t>::min());
    store->SetInt("m", std::numeric_limits<int32_t>::max());
    store->SetString("t", "42");
    store->SetString("empty", "");
    // The explicit length keeps the zero byte inside the text; built from the literal alone, the
    // string would end after "a". The last byte is not valid UTF-8, so texts have to be kept byte
    // for byte.
    store->SetString("bytes", std::string("a\0b\xff", 4));
    ASSERT_TRUE(store->Save());

    auto reopened = OpenStore();
    // The same checks run on the store that wrote the values and on a fresh opening, so answers
    // from memory and from the file must agree.
    for (SqliteSettingsStore* s : {store.get(), reopened.get()}) {
        EXPECT_EQ(s->GetInt("n"), std::numeric_limits<int32_t>::min());
        EXPECT_EQ(s->GetInt("m"), std::numeric_limits<int32_t>::max());
        // Asking for the other kind gives the caller's fallback, with no conversion: "n" holds a
        // number and reads as "dflt", and "t" holds the text "42" but reads as 7.
        EXPECT_EQ(s->GetString("n", "dflt"), "dflt");
        EXPECT_EQ(s->GetInt("t", 7), 7);
        EXPECT_EQ(s->GetString("t"), "42");
        EXPECT_TRUE(s->HasKey("empty"));
        // An empty text counts as a stored value, so the fallback must not replace it.
        EXPECT_EQ(s->GetString("empty", "dflt"), "");
        EXPECT_EQ(s->GetString("bytes"), std::string("a\0b\xff", 4));
    }
    // A key changes kind when set again with the other kind.
    reopened->SetString("n", "now text");
    ASSERT_TRUE(reopened->Save());
    EXPECT_EQ(OpenStore()->GetString("n"), "now text");
}

TEST_F(SqliteSettingsStoreTest, KeysWithQuotesAndSqlAreOnlyKeys) {
    // The keys are chosen to collide if handled carelessly: quotes and SQL text, pattern
    // characters, an empty key, two keys that differ only after a zero byte, two that differ only
    // in case, and a very long one.
    const std::vector<std::string> keys = {
        "'", "\"", "a'; DROP TABLE settings; --", "%", "_", "*", "", std::string("k\0x", 3),
        std::string("k\0y", 3), "k", "K", std::string(10000, 'k'), "day1save1", "\xd0\x94",
    };
    auto store = OpenStore();
    // Each key stores its own index, so two keys merged into one would show as a wrong number: "k"
    // is 9 and "K" is 10, and folding case would make "k" read 10.
    for (size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int32_t>(i));
    ASSERT_TRUE(store->Save()) << store->LastError();

    auto reopened = OpenStore();
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(reopened->GetInt(keys[i], -1), static_cast<int32_t>(i)) << "key " << i;
    }
    // Beginnings of stored keys are not keys themselves: two stored keys start with these two
    // bytes, and one starts with "a".
    EXPECT_FALSE(reopened->HasKey(std::string_view("k\0", 2)));
    EXPECT_FALSE(reopened->HasKey("a"));
    // Taken as a pattern, "%" would match every key; "_" surviving the save shows that it was
    // compared literally.
    reopened->DeleteKey("%");
    ASSERT_TRUE(reopened->Save());
    EXPECT_TRUE(OpenStore()->HasKey("_"));
}

// A career save sets its keys and then the marker that says it is complete; both reach the
// disk in one transaction, or neither does.
TEST_F(SqliteSettingsStoreTest, FailedSaveKeepsTheDiskAsItWasAndCanBeRetried) {
    auto store = OpenStore();
    store->SetInt("day", 5);
    ASSERT_TRUE(store->Save());

    store->SetInt("day", 6);
    store->SetInt("stage", 2);
    store->SetInt("saveComplete", 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // The second connection takes the write lock after the store is already open, so the fault
    // strikes the commit and not the opening.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store->Save());
    EXPECT_FALSE(store->LastError().empty());
    EXPECT_EQ(store->GetInt("day"), 6) << "the changes wait in memory";
    // The lock has to be released before the next openings and the retry, which would otherwise
    // meet it too.
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    {
        auto before = OpenStore();
        EXPECT_EQ(before->GetInt("day"), 5);
        EXPECT_FALSE(before->HasKey("stage"));
        EXPECT_FALSE(before->HasKey("saveComplete"));
    }
    // Nothing is set again before this retry, so success with all three keys proves that the
    // failed save kept its pending changes.
    ASSERT_TRUE(store->Save()) << store->LastError();
    auto after = OpenStore();
    EXPECT_EQ(after->GetInt("day"), 6);
    EXPECT_EQ(after->GetInt("stage"), 2);
    EXPECT_EQ(after->GetInt("saveComplete"), 1);
}

TEST_F(SqliteSettingsStoreTest, DamagedOrForeignFilesAreReported) {
    // A real store with enough keys for several pages, whose second page is then overwritten.
    std::string damaged = (temp.Path() / "damaged.sqlite").string();
    {
        auto opened = SqliteSettingsStore::Open(damaged);
        ASSERT_TRUE(opened.Ok());
        // 500 values of 100 bytes make at least 50,000 bytes, well past the 8192 bytes that the
        // overwrite below reaches.
        for (int i = 0; i < 500; ++i) (*opened.value)->SetString("key" + std::to_string(i), std::string(100, 'v'));
        ASSERT_TRUE((*opened.value)->Save());
    }
    {
        // Opening for both reading and writing keeps the existing contents; output mode alone
        // would empty the file. The block before has closed the store, so its data is already in
        // the file.
        std::fstream f(damaged, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4096);
        f << std::string(4096, '\x5a');
    }
    std::string garbage = (temp.Path() / "garbage.sqlite").string();
    std::ofstream(garbage) << std::string(3000, 'g');
    std::string foreign = (temp.Path() / "foreign.sqlite").string();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(foreign.c_str(), &db), SQLITE_OK);
        // This is a sound SQLite database whose settings table has other columns than the store
        // uses, so it is refused for its layout and not for damage.
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE settings(name TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    std::string truncated = (temp.Path() / "truncated.sqlite").string();
    std::filesystem::copy_file(foreign, truncated);
    // An SQLite file starts with a 100-byte header, so the cut leaves the header and nothing of
    // the pages' contents.
    std::filesystem::resize_file(truncated, 100);

    // The last two paths are a folder and a file in a folder that does not exist, so opening must
    // also fail cleanly where there is no file to read.
    for (const std::string& file : {damaged, garbage, foreign, truncated, temp.Path().string(),
                                    (temp.Path() / "no" / "such" / "folder.sqlite").string()}) {
        auto opened = SqliteSettingsStore::Open(file);
        EXPECT_FALSE(opened.Ok()) << file;
        EXPECT_NE(opened.error.find(file), std::string::npos) << opened.error;
    }
}

RecordBytes Bytes(const std::string& text) { return RecordBytes(text.begin(), text.end()); }

// The records of a store, by name, as another opening of the file reads them.
std::map<std::string, std::string> OnDisk(SqliteSettingsStore& store) {
    std::map<std::string, std::string> records;
    // The empty prefix lists every record. Name and bytes arrive as views, so they are copied into
    // strings the map owns. Pending changes of the given store would show up too, so pass a fresh
    // opening to see the disk.
    const Status listed = store.ForEachRecord("", [&](std::string_view name, std::span<const uint8_t> bytes) {
        records[std::string(name)] = std::string(bytes.begin(), bytes.end());
    });
    EXPECT_TRUE(listed.Ok()) << listed.error;
    return records;
}

// A career save hands the store its keys and its records; one flush commits them together, a
// flush the disk refuses commits neither, and the next one commits both.
TEST_F(SqliteSettingsStoreTest, KeysAndRecordsReachTheDiskInOneTransaction) {
    auto store = OpenStore();
    store->SetInt("day", 5);
    store->SaveRecord("team.1", Bytes("old"));
    ASSERT_TRUE(store->Save());

    store->SetInt("day", 6);
    store->SaveRecord("team.1", Bytes("new"));
    store->SaveRecord("team.2", Bytes("added"));
    EXPECT_EQ(OnDisk(*OpenStore()), (std::map<std::string, std::string>{{"team.1", "old"}}))
        << "nothing before the flush";

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store->Write());
    // The kind tells a locked database from other failures such as a full disk, and the next
    // successful flush sets it back to None.
    EXPECT_EQ(store->FailureKind(), StoreFailure::InUse);
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    {
        auto before = OpenStore();
        EXPECT_EQ(before->GetInt("day"), 5);
        EXPECT_EQ(OnDisk(*before), (std::map<std::string, std::string>{{"team.1", "old"}}));
    }

    ASSERT_TRUE(store->Write()) << store->LastError();
    EXPECT_EQ(store->FailureKind(), StoreFailure::None);
    auto after = OpenStore();
    EXPECT_EQ(after->GetInt("day"), 6);
    EXPECT_EQ(OnDisk(*after),
              (std::map<std::string, std::string>{{"team.1", "new"}, {"team.2", "added"}}));
}

// Reads see the changes still in memory: new and changed records with their new bytes, deleted
// ones gone, a pending "delete all" hiding the disk; a prefix takes exactly its own names.
TEST_F(SqliteSettingsStoreTest, RecordReadsSeeTheChangesNotYetFlushed) {
    auto store = OpenStore();
    // The names surround the prefix "team.": "team" is too short, "teamx.1" differs at the dot,
    // and "team.10" begins with the whole of "team.1", so deleting it must leave "team.1" alone.
    for (const char* name : {"team", "team.1", "team.2", "team.10", "teamx.1", "tournament.1"}) {
        store->SaveRecord(name, Bytes(name));
    }
    ASSERT_TRUE(store->Save());
    store->SaveRecord("team.2", Bytes("changed"));
    store->SaveRecord("team.3", Bytes("new"));
    store->DeleteRecord("team.10");
    store->SaveRecord("", Bytes(""));  // an empty name and empty bytes are still a record

    EXPECT_FALSE(store->HasRecord("team.10"));
    EXPECT_TRUE(store->HasRecord("team.3"));
    EXPECT_EQ(*store->LoadRecord("team.2").value, Bytes("changed"));
    // A load has two layers: the result says whether the read worked, and the optional inside says
    // whether the record exists. A deleted record is a successful read with an empty optional.
    EXPECT_FALSE(store->LoadRecord("team.10").value->has_value());
    EXPECT_EQ(*store->LoadRecord("").value, Bytes(""));
    std::map<std::string, std::string> teams;
    ASSERT_TRUE(store->ForEachRecord("team.", [&](std::string_view name, std::span<const uint8_t> bytes) {
        teams[std::string(name)] = std::string(bytes.begin(), bytes.end());
    }).Ok());
    EXPECT_EQ(teams, (std::map<std::string, std::string>{
                         {"team.1", "team.1"}, {"team.2", "changed"}, {"team.3", "new"}}));

    // The wipe hides saved and pending records alike, while "player.1", saved after it, survives
    // the flush.
    store->DeleteAllRecords();
    store->SaveRecord("player.1", Bytes("p"));
    EXPECT_FALSE(store->HasRecord("team.1"));
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(OnDisk(*OpenStore()), (std::map<std::string, std::string>{{"player.1", "p"}}));
}

// Many records from a feed commit in the same transaction as the pending keys, and every row
// a flush writes is counted (a crash test stops the program at one of them).
TEST_F(SqliteSettingsStoreTest, ARecordFeedCommitsWithThePendingKeys) {
    auto store = OpenStore();
    store->DeleteKey("commitsave1");
    store->SetInt("day", 9);
    int fed = 0;
    const int64_t rowsBefore = store->RowWriteCount();
    // The feed fills in one record per call and returns true, or returns false to end. It yields
    // "0.nick.0" to "0.nick.999" and stops on the call after those.
    ASSERT_TRUE(store->SaveWith([&](std::string& name, RecordBytes& bytes) {
        if (fed == 1000) return false;
        name = "0.nick." + std::to_string(fed++);
        bytes = Bytes(std::string(120, 'x'));
        return true;
    }));
    // The 1000 fed records plus two pending key changes: the number set for "day" and the deletion
    // of "commitsave1", which counts although that key was never stored.
    EXPECT_EQ(store->RowWriteCount() - rowsBefore, 1000 + 2);
    auto reopened = OpenStore();
    EXPECT_EQ(reopened->GetInt("day"), 9);
    EXPECT_EQ(OnDisk(*reopened).size(), 1000u);
}

TEST_F(SqliteSettingsStoreTest, AStoreThatMayNotGrowFailsLikeAFullDisk) {
    auto store = OpenStore();
    store->SaveRecord("index", Bytes("0"));
    ASSERT_TRUE(store->Save());
    ASSERT_TRUE(store->LimitGrowth().Ok());
    // 2000 records of 200 bytes are 400,000 bytes, far more than the small file can take once its
    // growth is stopped.
    for (int i = 0; i < 2000; ++i) store->SaveRecord("player." + std::to_string(i), Bytes(std::string(200, 'p')));
    // The key is part of the same failing flush; its absence after reopening shows that no part of
    // the transaction was kept.
    store->SetInt("day", 2);
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(store->FailureKind(), StoreFailure::DiskFull);
    EXPECT_NE(store->FailureReason().find("full"), std::string::npos) << store->FailureReason();
    store.reset();
    auto reopened = OpenStore();
    EXPECT_FALSE(reopened->HasKey("day"));
    EXPECT_EQ(OnDisk(*reopened), (std::map<std::string, std::string>{{"index", "0"}}));
}

// Held by the process that holds its folder, the database takes no second opening until closed.
TEST_F(SqliteSettingsStoreTest, AnExclusiveHoldRefusesASecondOpening) {
    auto opened = SqliteSettingsStore::Open(path, /*onlyThisProcess=*/true);
    ASSERT_TRUE(opened.Ok()) << opened.error;
    (*opened.value)->SetInt("day", 3);
    ASSERT_TRUE((*opened.value)->Save());
    EXPECT_FALSE(SqliteSettingsStore::Open(path).Ok());
    // Destroys the store inside the result, which releases the hold. The result itself lives to
    // the end of the test, so without this the last opening would be refused as well.
    opened.value->reset();
    EXPECT_EQ(OpenStore()->GetInt("day"), 3);
}

TEST_F(SqliteSettingsStoreTest, TheIntegrityCheckSaysOkForAWholeFile) {
    auto store = OpenStore();
    store->SaveRecord("team.1", Bytes("x"));
    ASSERT_TRUE(store->Save());
    // SQLite reports a whole database as a single row "ok", so success is a list of one entry and
    // not an empty list.
    EXPECT_EQ(store->IntegrityCheck(), std::vector<std::string>{"ok"});
}

}  // namespace
}  // namespace quillor

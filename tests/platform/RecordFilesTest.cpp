/*
 * Exercises record storage against a real temporary folder, checking both what the calls return
 * and which entries are left on disk. A record goes from its name to a single file through Save or
 * SavePlain and comes back through Load, byte for byte. Save passes through a temporary file and a
 * rename, so the tests also look at leftovers of a cut-off write and at what is readable just
 * before the rename. The folder has to exist before records can be saved, which the fixture sees
 * to.
 */
#include "platform/RecordFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace quillor {
namespace {

RecordBytes Bytes(std::string_view text) { return RecordBytes(text.begin(), text.end()); }

// Lists sub-folders as well as files, by relative path, so a stray folder or temporary makes a
// comparison fail too.
std::set<std::string> Entries(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        names.insert(std::filesystem::relative(e.path(), folder).string());
    }
    return names;
}

class RecordFilesTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(files.EnsureFolder().Ok()); }

    // The order matters: members are initialised from top to bottom, folder from temp and files
    // from folder, and temp is destroyed last.
    test::TempFolder temp;
    std::filesystem::path folder = temp.Path() / "quillor";
    RecordFiles files{folder};
};

TEST_F(RecordFilesTest, SavingTwiceLeavesTheSecondRecordOnly) {
    RecordName name{"team", 3};
    // The first record is the longer one, so bytes left over from it would show up after the
    // second.
    ASSERT_TRUE(files.Save(name, Bytes("first, longer record")).Ok());
    ASSERT_TRUE(files.Save(name, Bytes("second")).Ok());
    auto loaded = files.Load(name);
    ASSERT_TRUE(loaded.Ok()) << loaded.error;
    EXPECT_EQ(*loaded.value, Bytes("second"));
    EXPECT_EQ(Entries(folder), std::set<std::string>{"team.3.bin"});

    ASSERT_TRUE(files.SavePlain(name, Bytes("3rd")).Ok());
    EXPECT_EQ(*files.Load(name).value, Bytes("3rd"));
    EXPECT_TRUE(files.Sync().Ok());
}

// A load reads the file in one go when it is as large as its size says; every size comes
// back whole, byte for byte, around the sizes where the reading could go wrong.
TEST_F(RecordFilesTest, RecordsOfEverySizeLoadWhole) {
    for (size_t size : {size_t{0}, size_t{1}, size_t{49}, size_t{4095}, size_t{4096}, size_t{8192},
                        size_t{8193}, size_t{300000}}) {
        RecordBytes bytes(size);
        // The pattern depends on position and size, so shifted or missing bytes are noticed. For
        // size 49 it starts at 49, 56, and the last byte is 48 * 7 + 49 = 385, cut to 129.
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + size);
        const RecordName name{"sized", static_cast<int64_t>(size)};
        ASSERT_TRUE(files.SavePlain(name, bytes).Ok());
        auto loaded = files.Load(name);
        ASSERT_TRUE(loaded.Ok()) << loaded.error;
        EXPECT_EQ(*loaded.value, bytes) << size << " bytes";
    }
}

// A folder under a record's name is not a record: loading it is an error, not empty bytes.
TEST_F(RecordFilesTest, AFolderUnderARecordNameIsNoRecord) {
    const RecordName name{"team", 9};
    std::filesystem::create_directory(files.PathOf(name));
    EXPECT_FALSE(files.Load(name).Ok());
}

TEST_F(RecordFilesTest, MissingRecordsAreReportedNotEmpty) {
    RecordName name{"player", 9};
    EXPECT_FALSE(files.Exists(name));
    auto loaded = files.Load(name);
    EXPECT_FALSE(loaded.Ok());
    EXPECT_NE(loaded.error.find("player.9.bin"), std::string::npos) << loaded.error;
    // Deleting a record that is not there counts as success.
    EXPECT_TRUE(files.Delete(name).Ok());

    // An empty record is still a record: it exists and loads without error as zero bytes, unlike
    // the missing one above.
    ASSERT_TRUE(files.Save(name, {}).Ok());
    EXPECT_TRUE(files.Exists(name));
    ASSERT_TRUE(files.Load(name).Ok());
    EXPECT_TRUE(files.Load(name).value->empty());
    ASSERT_TRUE(files.Delete(name).Ok());
    EXPECT_FALSE(files.Exists(name));
}

TEST_F(RecordFilesTest, DeleteAllEmptiesTheFolderWithItsSubFolders) {
    ASSERT_TRUE(files.Save({"index"}, Bytes("0")).Ok());
    // DeleteAll also has to clear entries that were not saved as records, nested ones included,
    // while the folder itself and its parent stay.
    std::filesystem::create_directories(folder / "old" / "deeper");
    std::ofstream(folder / "old" / "deeper" / "x.bin") << "x";
    std::ofstream(folder / "stray.txt") << "y";

    ASSERT_TRUE(files.DeleteAll().Ok());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(Entries(folder).empty());
    EXPECT_TRUE(std::filesystem::exists(temp.Path()));
}

TEST_F(RecordFilesTest, LeftOverTemporariesAreRemovedAndNeverRecords) {
    RecordName name{"tournament", 1};
    ASSERT_TRUE(files.Save(name, Bytes("kept")).Ok());
    // What a write cut off before its rename leaves behind.
    std::ofstream(files.PathOf(name).string() + RecordFiles::kTemporarySuffix) << "half";
    // This temporary has no finished record beside it, so Exists must not take it for one.
    std::ofstream(files.PathOf({"tournament", 2}).string() + RecordFiles::kTemporarySuffix) << "half";
    EXPECT_FALSE(files.Exists({"tournament", 2}));

    ASSERT_TRUE(files.RemoveTemporaries().Ok());
    EXPECT_EQ(Entries(folder), std::set<std::string>{"tournament.1.bin"});
    EXPECT_EQ(*files.Load(name).value, Bytes("kept"));
}

TEST_F(RecordFilesTest, HostileNamesStayInsideTheFolderAndApart) {
    // Besides separators, control characters and dots, the list holds pairs that could fall
    // together: the two 10000-character names differ only beyond any usual file name limit, "Ace"
    // and "ace" only by case. Joined without a separator, "ace1" with 23 and "ace12" with 3 would
    // both give "ace123", and 1 with "2x" and 12 with "x" both "12x".
    const std::vector<RecordName> names = {
        {"../x"}, {"a/b"}, {"a", "b"}, {"\\"}, {std::string("a\0b", 3)}, {"\x01\n\x1f"},
        {".."}, {"."}, {".hidden"}, {std::string(10000, 'n')}, {std::string(10000, 'n') + "!"},
        {"Ace"}, {"ace"}, {0, "ace1", 23}, {0, "ace12", 3}, {1, "2x"}, {12, "x"},
    };
    // All names are saved before any is loaded, so two names sharing a file would show as a wrong
    // number in the second loop.
    for (size_t i = 0; i < names.size(); ++i) {
        ASSERT_TRUE(files.Save(names[i], Bytes(std::to_string(i))).Ok()) << i;
    }
    // One file per name, all directly in the folder, each holding its own record.
    EXPECT_EQ(Entries(folder).size(), names.size());
    // The one extra entry is the record folder itself; anything more would have been written
    // outside it.
    EXPECT_EQ(Entries(temp.Path()).size(), names.size() + 1);
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(files.PathOf(names[i]).parent_path(), folder);
        auto loaded = files.Load(names[i]);
        ASSERT_TRUE(loaded.Ok()) << loaded.error;
        EXPECT_EQ(*loaded.value, Bytes(std::to_string(i)));
    }
}

TEST_F(RecordFilesTest, EveryFileWriteIsCountedAndSeenByTheHook) {
    std::vector<int64_t> seen;
    files.SetWriteHook([&](int64_t n) { seen.push_back(n); });
    ASSERT_TRUE(files.Save({"a"}, Bytes("1")).Ok());
    ASSERT_TRUE(files.SavePlain({"b"}, Bytes("2")).Ok());
    ASSERT_TRUE(files.Save({"a"}, Bytes("3")).Ok());
    EXPECT_EQ(files.WriteCount(), 3);
    // The count starts at 1 although SetUp has already called EnsureFolder, so creating the folder
    // is no write. Replacing "a" counts like a first save.
    EXPECT_EQ(seen, (std::vector<int64_t>{1, 2, 3}));
}

TEST_F(RecordFilesTest, HookRunsBeforeTheRenameSoTheOldRecordStillStands) {
    RecordName name{"index"};
    ASSERT_TRUE(files.Save(name, Bytes("old")).Ok());
    RecordBytes seenInside;
    // Loading from inside the hook needs a record already in place, which is why "old" is saved
    // before the hook is set.
    files.SetWriteHook([&](int64_t) { seenInside = *files.Load(name).value; });
    ASSERT_TRUE(files.Save(name, Bytes("new")).Ok());
    EXPECT_EQ(seenInside, Bytes("old"));
    EXPECT_EQ(*files.Load(name).value, Bytes("new"));
}

TEST(RecordFiles, FailuresAreReturnedWhenTheFolderIsMissing) {
    test::TempFolder temp;
    // No fixture here, so nothing has created "absent". Saving and loading fail, while DeleteAll
    // succeeds because there is nothing to delete.
    RecordFiles files(temp.Path() / "absent");
    EXPECT_FALSE(files.Save({"x"}, Bytes("1")).Ok());
    EXPECT_FALSE(files.Load({"x"}).Ok());
    EXPECT_TRUE(files.DeleteAll().Ok());
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "absent" / "x.bin.tmp"));

    std::ofstream(temp.Path() / "file") << "not a folder";
    // A regular file already holds the folder's path, so EnsureFolder has to report failure.
    RecordFiles onFile(temp.Path() / "file");
    EXPECT_FALSE(onFile.EnsureFolder().Ok());
}

}  // namespace
}  // namespace quillor

#include "persistence/OldSaveFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "persistence/SaveManager.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Sha256.h"
#include "platform/SqliteSettingsStore.h"
#include "support/TempFolder.h"

namespace quillor {
namespace {

namespace fs = std::filesystem;

using Records = std::map<std::string, std::string>;

Records StoredRecords(const SettingsStore& store) {
    Records records;
    const Status listed = store.ForEachRecord("", [&](std::string_view name, std::span<const uint8_t> bytes) {
        records[std::string(name)] = std::string(bytes.begin(), bytes.end());
    });
    EXPECT_TRUE(listed.Ok()) << listed.error;
    return records;
}

// The record files of an old save folder, by stored name (the file name without ".bin").
Records FilesOf(const fs::path& folder) {
    Records files;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        const std::string name = e.path().filename().string();
        files[name.substr(0, name.size() - 4)] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The list of a staged batch as the file store of earlier versions wrote it.
std::string BatchList(int64_t generation, const std::string& lines) {
    std::string text = "quillor staged batch 1\ngeneration " + std::to_string(generation) + "\n" + lines;
    return text + "sha256 " + Sha256::Hex(text) + "\n";
}

// A data folder saved by the version before this one (a two-day career of the file store, one
// file per record), brought in at the first start: every file becomes a row with the same
// name and the same bytes, in one transaction, and the folder goes.
TEST(OldSaveFolder, AFolderOfTheFileStoreIsBroughtInWholeAndRemoved) {
    test::TempFolder data;
    const std::string untar = "tar -xzf '" + std::string(QUILLOR_TEST_DATA_DIR) +
                              "/old-save-folder.tar.gz' -C '" + data.Path().string() + "'";
    ASSERT_EQ(std::system(untar.c_str()), 0);
    const Records files = FilesOf(SaveManager::SaveFolder(data.Path()));
    ASSERT_GT(files.size(), 1000u);
    {
        auto store = SqliteSettingsStore::Open((data.Path() / SqliteSettingsStore::kFileName).string());
        ASSERT_TRUE(store.Ok()) << store.error;
        Result<OldSaveFolder::Outcome> imported = OldSaveFolder::Import(**store.value, data.Path());
        ASSERT_TRUE(imported.Ok()) << imported.error;
        EXPECT_TRUE(imported.value->found);
        EXPECT_EQ(imported.value->imported, static_cast<int64_t>(files.size()));
        EXPECT_TRUE(imported.value->skipped.empty()) << imported.value->skipped.front();
        EXPECT_FALSE(fs::exists(SaveManager::SaveFolder(data.Path())));
    }
    auto reopened = SqliteSettingsStore::Open((data.Path() / SqliteSettingsStore::kFileName).string());
    ASSERT_TRUE(reopened.Ok());
    EXPECT_EQ(StoredRecords(**reopened.value), files);
    EXPECT_FALSE((*reopened.value)->HasKey("commitsave1")) << "the old commit marker is retired";
    EXPECT_EQ((*reopened.value)->GetInt("daysave1"), 3);
    // Nothing left to bring in at the next start.
    Result<OldSaveFolder::Outcome> again = OldSaveFolder::Import(**reopened.value, data.Path());
    ASSERT_TRUE(again.Ok());
    EXPECT_FALSE(again.value->found);
}

// A save the file store had committed but not moved into place counts as it was committed; one
// it never committed (another generation, or a list cut off by a crash) does not.
TEST(OldSaveFolder, AStagedSaveCountsOnlyWhenItWasCommitted) {
    const struct {
        const char* what;
        int32_t committed;
        bool cutList;
        Records expected;
    } cases[] = {
        {"committed", 7, false, {{"team.1", "new"}, {"team.3", "kept"}}},
        {"another generation", 6, false, {{"team.1", "old"}, {"team.2", "gone"}, {"team.3", "kept"}}},
        {"list cut off", 7, true, {{"team.1", "old"}, {"team.2", "gone"}, {"team.3", "kept"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder data;
        const fs::path folder = SaveManager::SaveFolder(data.Path());
        Write(folder / "team.1.bin", "old");
        Write(folder / "team.2.bin", "gone");
        Write(folder / "team.3.bin", "kept");
        Write(folder / "staging" / "team.1.bin", "new");
        std::string list = BatchList(7, "r team.1.bin\nd team.2.bin\n");
        if (c.cutList) list.resize(list.size() - 10);
        Write(folder / "staging" / "batch.list", list);
        MemorySettingsStore store;
        store.SetInt("commitsave1", c.committed);
        Result<OldSaveFolder::Outcome> imported = OldSaveFolder::Import(store, data.Path());
        ASSERT_TRUE(imported.Ok()) << imported.error;
        EXPECT_EQ(StoredRecords(store), c.expected);
        EXPECT_FALSE(store.HasKey("commitsave1"));
        EXPECT_FALSE(fs::exists(folder));
    }
}

// Files that are no record are left out, by name; and a folder found beside a career already
// in the store is never brought in over it.
TEST(OldSaveFolder, OddFilesAreLeftOutAndACareerInTheStoreIsNeverOverwritten) {
    test::TempFolder data;
    const fs::path folder = SaveManager::SaveFolder(data.Path());
    Write(folder / "team.1.bin", "t");
    Write(folder / "team.2.bin.tmp", "half");
    Write(folder / "Notes.txt", "hello");
    Write(folder / "old" / "x.bin", "x");
    Write(folder / "big.bin", std::string(OldSaveFolder::kLargestRecord + 1, 'b'));
    MemorySettingsStore store;
    Result<OldSaveFolder::Outcome> imported = OldSaveFolder::Import(store, data.Path());
    ASSERT_TRUE(imported.Ok()) << imported.error;
    EXPECT_EQ(StoredRecords(store), (Records{{"team.1", "t"}}));
    EXPECT_EQ(imported.value->skipped.size(), 4u);

    Write(folder / "team.1.bin", "older");
    Result<OldSaveFolder::Outcome> beside = OldSaveFolder::Import(store, data.Path());
    ASSERT_TRUE(beside.Ok());
    EXPECT_FALSE(beside.value->leftAlone.empty());
    EXPECT_EQ(StoredRecords(store), (Records{{"team.1", "t"}}));
    EXPECT_TRUE(fs::exists(folder / "team.1.bin"));
}

}  // namespace
}  // namespace quillor

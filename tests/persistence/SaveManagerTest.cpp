/*
 * Writes records to a temporary folder through SaveManager and checks both what it reads back and
 * which files are left on disk. WriteRaw goes around the manager to plant damaged or half-written
 * files, and Entries lists the result, so stray files fail a test as well. DirectoryExistsOrCreate
 * has to run before the first save, which the fixture does; it is also the call that clears up
 * after interrupted writes.
 */
#include "persistence/SaveManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "support/TempFolder.h"

namespace quillor {
namespace {

class SaveManagerTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(saves.DirectoryExistsOrCreate().Ok()); }

    // Walks subfolders too and gives paths relative to the save folder, so a leftover at any depth
    // appears in the set.
    std::set<std::string> Entries() const {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
            names.insert(std::filesystem::relative(e.path(), folder).string());
        }
        return names;
    }

    void WriteRaw(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    test::TempFolder temp;
    std::filesystem::path folder = temp.Path() / "quillor";
    SaveManager saves{temp.Path()};
};

TEST_F(SaveManagerTest, RecordsLiveInTheQuillorFolderOfTheDataFolder) {
    EXPECT_TRUE(saves.DirectoryExists());
    EXPECT_EQ(SaveManager::SaveFolder(temp.Path()), folder);
    EXPECT_EQ(saves.GetFullPath(RecordName{"team", 3}), folder / "team.3.bin");
}

TEST_F(SaveManagerTest, SavingTheSameNameTwiceLeavesTheSecondRecord) {
    const RecordName name{"matchres", 4};
    MapResult first, second;
    first.result[15] = 3;
    second.result[15] = 1;
    ASSERT_TRUE(saves.Save(first, name).Ok());
    ASSERT_TRUE(saves.Save(second, name).Ok());
    Result<MapResult> back = saves.Load<MapResult>(name);
    ASSERT_TRUE(back.Ok()) << back.error;
    EXPECT_EQ(back.value->result[15], 1);
    // Exactly one file: the second save replaced the first and left no temporary file beside it.
    EXPECT_EQ(Entries(), std::set<std::string>{"matchres.4.bin"});
}

TEST_F(SaveManagerTest, MissingDamagedAndForeignFilesAreReportedWithTheirName) {
    const RecordName team{"team", 1};
    const RecordName player{"player", 1};
    // A valid record, but of another type than the one loaded below.
    ASSERT_TRUE(saves.Save(PlayerInfo{}, player).Ok());
    WriteRaw(saves.GetFullPath(RecordName{"team", 2}), "not a record at all");

    struct Case {
        RecordName name;
        const char* what;
    } cases[] = {{team, "missing"}, {RecordName{"team", 2}, "damaged"}, {player, "foreign"}};
    for (const Case& c : cases) {
        Result<TeamInfo> r = saves.Load<TeamInfo>(c.name);
        EXPECT_FALSE(r.Ok()) << c.what;
        // The message must name the file, or a failed load could not be traced to its record.
        EXPECT_NE(r.error.find(c.name.FileName()), std::string::npos) << c.what << ": " << r.error;
    }
    EXPECT_FALSE(saves.SaveExists(team));
    EXPECT_TRUE(saves.SaveExists(player));
}

TEST_F(SaveManagerTest, DeleteFileIgnoresMissingFilesAndDeleteAllTakesSubFolders) {
    ASSERT_TRUE(saves.Save(int32_t{7}, RecordName{"index"}).Ok());
    // Deleting what is not there counts as success, so callers need no check beforehand.
    EXPECT_TRUE(saves.DeleteFile(RecordName{"player", 99}).Ok());
    std::filesystem::create_directories(folder / "old" / "deeper");
    WriteRaw(folder / "old" / "deeper" / "x.bin", "x");
    ASSERT_TRUE(saves.DeleteAll().Ok());
    EXPECT_TRUE(Entries().empty());
    // DeleteAll empties the folder but keeps it, so the save below works without creating it
    // again.
    EXPECT_TRUE(saves.DirectoryExists());

    ASSERT_TRUE(saves.Save(int32_t{7}, RecordName{"index"}).Ok());
    ASSERT_TRUE(saves.DeleteFile(RecordName{"index"}).Ok());
    EXPECT_FALSE(saves.SaveExists(RecordName{"index"}));
}

TEST_F(SaveManagerTest, StartingUpCreatesTheFolderAndRemovesCutOffWrites) {
    ASSERT_TRUE(saves.Save(int32_t{7}, RecordName{"index"}).Ok());
    // Stands for a write that was cut off before its file got the final name.
    WriteRaw(folder / "team.1.bin.tmp", "half");
    std::filesystem::remove_all(temp.Path() / "elsewhere");
    SaveManager fresh(temp.Path() / "elsewhere");
    // Constructing a manager touches nothing on disk; the folder appears with the next call.
    EXPECT_FALSE(fresh.DirectoryExists());
    ASSERT_TRUE(fresh.DirectoryExistsOrCreate().Ok());
    EXPECT_TRUE(fresh.DirectoryExists());

    // Run on a folder that already exists, the call removes the .tmp file and leaves the finished
    // index record readable.
    ASSERT_TRUE(saves.DirectoryExistsOrCreate().Ok());
    EXPECT_EQ(Entries(), std::set<std::string>{"index.bin"});
    EXPECT_EQ(*saves.Load<int32_t>(RecordName{"index"}).value, 7);
}

}  // namespace
}  // namespace quillor

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include <sys/stat.h>

#include "platform/RecordFiles.h"
#include "support/TempFolder.h"

namespace quillor {
namespace {

RecordBytes Bytes(std::string_view text) { return RecordBytes(text.begin(), text.end()); }

// Every file under the folder, by relative path, with its bytes.
std::map<std::string, std::string> Contents(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        files[std::filesystem::relative(e.path(), folder).string()] =
            std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

ino_t Inode(const std::filesystem::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_ino;
}

struct Stopped : std::runtime_error {
    Stopped() : std::runtime_error("stopped") {}
};

class RecordFilesBatchTest : public testing::Test {
protected:
    // The committed set: three records.
    void WriteOldSet() {
        RecordFiles files(folder);
        ASSERT_TRUE(files.EnsureFolder().Ok());
        ASSERT_TRUE(files.Save({"player", 1}, Bytes("ace")).Ok());
        ASSERT_TRUE(files.Save({"player", 2}, Bytes("bolt")).Ok());
        ASSERT_TRUE(files.Save({"team", 1}, Bytes("wolves")).Ok());
        oldSet = Contents(folder);
    }

    // The changes of the new set: one record replaced, one left as it is, one deleted, one
    // added. Stages and applies them when asked.
    static void Change(RecordFiles& files) {
        ASSERT_TRUE(files.Save({"player", 1}, Bytes("ace, older")).Ok());
        ASSERT_TRUE(files.Save({"team", 1}, Bytes("wolves")).Ok());
        ASSERT_TRUE(files.Delete({"player", 2}).Ok());
        ASSERT_TRUE(files.Save({"tournament", 0}, Bytes("cup")).Ok());
    }

    const std::map<std::string, std::string> newSet{
        {"player.1.bin", "ace, older"}, {"team.1.bin", "wolves"}, {"tournament.0.bin", "cup"}};

    test::TempFolder temp;
    std::filesystem::path folder = temp.Path() / "quillor";
    std::map<std::string, std::string> oldSet;
};

TEST_F(RecordFilesBatchTest, ABatchChangesTheFolderOnlyWhenApplied) {
    WriteOldSet();
    RecordFiles files(folder);
    ASSERT_TRUE(files.BeginBatch().Ok());
    Change(files);

    // The batch's view before anything reached the folder.
    EXPECT_FALSE(files.Exists({"player", 2}));
    EXPECT_TRUE(files.Exists({"tournament", 0}));
    EXPECT_EQ(*files.Load({"player", 1}).value, Bytes("ace, older"));
    EXPECT_FALSE(files.Load({"player", 2}).Ok());
    ASSERT_TRUE(files.StageBatch(1).Ok());
    for (const auto& [name, bytes] : oldSet) EXPECT_EQ(Contents(folder)[name], bytes) << name;

    ASSERT_TRUE(files.ApplyBatch().Ok());
    EXPECT_EQ(Contents(folder), newSet);
    EXPECT_FALSE(files.Exists({"player", 2}));
    EXPECT_EQ(files.LastBatch().written, 2);
    EXPECT_EQ(files.LastBatch().unchanged, 1);
    EXPECT_EQ(files.LastBatch().removed, 1);
}

TEST_F(RecordFilesBatchTest, AnAbandonedBatchLeavesTheFolderAsItWas) {
    WriteOldSet();
    RecordFiles files(folder);
    ASSERT_TRUE(files.BeginBatch().Ok());
    Change(files);
    ASSERT_TRUE(files.StageBatch(1).Ok());
    files.AbandonBatch();
    EXPECT_EQ(Contents(folder), oldSet);
    EXPECT_TRUE(files.Exists({"player", 2}));
    EXPECT_FALSE(files.Exists({"tournament", 0}));
}

// A record saved with the bytes its file holds is not written at all, whether its contents are
// known from this run (saved or loaded) or have to be read from the file (a fresh start).
TEST_F(RecordFilesBatchTest, UnchangedRecordsAreNotRewritten) {
    WriteOldSet();
    const struct {
        const char* how;
        bool remember;
        bool loadFirst;
    } cases[] = {{"read from the file", false, false}, {"known from a load", true, true}};
    for (const auto& c : cases) {
        RecordFiles files(folder);
        if (c.remember) files.RememberContentsOf([](const RecordName&) { return true; });
        if (c.loadFirst) {
            ASSERT_TRUE(files.Load({"team", 1}).Ok());
        }
        const ino_t before = Inode(folder / "team.1.bin");
        ASSERT_TRUE(files.BeginBatch().Ok());
        ASSERT_TRUE(files.Save({"team", 1}, Bytes("wolves")).Ok());
        ASSERT_TRUE(files.Save({"player", 2}, Bytes("bol")).Ok());  // a prefix is a change
        ASSERT_TRUE(files.StageBatch(1).Ok());
        ASSERT_TRUE(files.ApplyBatch().Ok());
        EXPECT_EQ(Inode(folder / "team.1.bin"), before) << c.how;
        EXPECT_EQ(files.LastBatch().unchanged, 1) << c.how;
        EXPECT_EQ(files.LastBatch().written, 1) << c.how;
        ASSERT_TRUE(files.Save({"player", 2}, Bytes("bolt")).Ok());
    }
}

// The batch stopped after each of its writes in turn (a killed process), then the next start
// recovers with the generation the caller committed: the folder holds the old set whole before
// the commit and the new set whole after it, never a mix.
TEST_F(RecordFilesBatchTest, AStopAtAnyWriteLeavesTheOldOrTheNewSet) {
    bool sawOld = false;
    bool sawNew = false;
    for (int64_t stopAt = 1;; ++stopAt) {
        std::filesystem::remove_all(folder);
        WriteOldSet();
        std::optional<int64_t> committed;
        bool finished = false;
        {
            RecordFiles files(folder);
            const int64_t base = files.WriteCount();
            files.SetWriteHook([&](int64_t n) {
                if (n - base == stopAt) throw Stopped();
            });
            try {
                ASSERT_TRUE(files.BeginBatch().Ok());
                Change(files);
                ASSERT_TRUE(files.StageBatch(7).Ok());
                committed = 7;  // what the caller's store now holds
                ASSERT_TRUE(files.ApplyBatch().Ok());
                finished = true;
            } catch (const Stopped&) {
            }
        }
        if (finished) break;
        RecordFiles restarted(folder);
        ASSERT_TRUE(restarted.Recover(committed).Ok()) << "stop at " << stopAt;
        const auto now = Contents(folder);
        EXPECT_EQ(now, committed ? newSet : oldSet) << "stop at " << stopAt;
        (committed ? sawNew : sawOld) = true;
        EXPECT_EQ(restarted.Exists({"player", 2}), !committed.has_value());
    }
    EXPECT_TRUE(sawOld);
    EXPECT_TRUE(sawNew);
}

// A staged batch is applied only when its list is whole and of the committed generation.
TEST_F(RecordFilesBatchTest, RecoveryAppliesOnlyAWholeListOfTheCommittedGeneration) {
    const struct {
        const char* what;
        std::optional<int64_t> committed;
        bool cutList;
        bool applied;
    } cases[] = {
        {"committed", 3, false, true},
        {"never committed", std::nullopt, false, false},
        {"an older generation committed", 2, false, false},
        {"list cut short", 3, true, false},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(folder);
        WriteOldSet();
        {
            RecordFiles files(folder);
            ASSERT_TRUE(files.BeginBatch().Ok());
            Change(files);
            ASSERT_TRUE(files.StageBatch(3).Ok());
        }
        const auto list = folder / RecordFiles::kStagingFolder / RecordFiles::kBatchList;
        if (c.cutList) std::filesystem::resize_file(list, std::filesystem::file_size(list) - 5);
        RecordFiles restarted(folder);
        ASSERT_TRUE(restarted.Recover(c.committed).Ok()) << c.what;
        EXPECT_EQ(Contents(folder), c.applied ? newSet : oldSet) << c.what;
    }
}

}  // namespace
}  // namespace quillor

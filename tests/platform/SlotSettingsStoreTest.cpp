// The careers of a data folder, each in its own file, and the game's settings shared by them:
// which slot a start opens, the interface's keys seen alike from every career, a folder of one
// career from before opened as career 1 without a byte of its file changed, and a deletion that
// takes one career's files only.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/CareerSlots.h"
#include "platform/PlatformSetup.h"
#include "platform/SlotSettingsStore.h"
#include "platform/SqliteSettingsStore.h"
#include "support/TempFolder.h"

namespace quillor {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Touch(const fs::path& file) { std::ofstream(file, std::ios::binary) << ""; }

// A career's own file as a folder of one career has it: career and interface keys together.
void WriteCareer(const fs::path& file, int32_t day, int32_t language) {
    auto opened = SqliteSettingsStore::Open(file.string());
    ASSERT_TRUE(opened.Ok()) << opened.error;
    (*opened.value)->SetInt("daysave1", day);
    (*opened.value)->SetInt("langsave1", language);
    ASSERT_TRUE((*opened.value)->Save());
}

TEST(CareerSlots, AStartOpensTheSlotAskedForOrTheOnlyCareerOrNone) {
    const struct {
        const char* what;
        std::vector<int> taken;
        std::optional<int> asked;
        int opened;  // 0: none
    } cases[] = {
        {"an empty folder", {}, std::nullopt, 1},
        {"one career in slot 2", {2}, std::nullopt, 2},
        {"two careers", {1, 3}, std::nullopt, 0},
        {"two careers, the third asked for", {1, 3}, 3, 3},
        {"an empty slot asked for", {1}, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder temp;
        for (const int slot : c.taken) WriteCareer(temp.Path() / CareerSlots::FileName(slot), 10 * slot, 0);
        auto opened = OpenPlatform({.dataDir = temp.Path().string(), .career = c.asked});
        ASSERT_TRUE(opened.Ok()) << opened.error;
        EXPECT_EQ(OpenSlot(**opened.value), c.opened);
        if (std::find(c.taken.begin(), c.taken.end(), c.opened) != c.taken.end()) {
            EXPECT_EQ((*opened.value)->settings->GetInt("daysave1"), 10 * c.opened);
        }
    }
    test::TempFolder temp;
    auto refused = OpenPlatform({.dataDir = temp.Path().string(), .career = 4});
    ASSERT_FALSE(refused.Ok());
    EXPECT_NE(refused.error.find("--career"), std::string::npos) << refused.error;
}

// An earlier folder of one career: career 1 reads its keys and records as they are, and
// opening it changes nothing of its file. The interface's settings chosen in one career are
// those of every other, and each career's own file still holds every key it needs.
TEST(CareerSlots, TheInterfaceIsSharedAndAnEarlierFolderIsCareerOneUntouched) {
    test::TempFolder temp;
    const fs::path one = temp.Path() / CareerSlots::FileName(1);
    WriteCareer(one, 77, 2);
    const std::string before = Bytes(one);
    {
        auto opened = OpenPlatform({.dataDir = temp.Path().string()});
        ASSERT_TRUE(opened.Ok()) << opened.error;
        EXPECT_EQ(OpenSlot(**opened.value), 1);
        EXPECT_EQ((*opened.value)->settings->GetInt("daysave1"), 77);
        EXPECT_EQ((*opened.value)->settings->GetInt("langsave1"), 2) << "taken from the career's file";
    }
    EXPECT_TRUE(Bytes(one) == before) << "opening career 1 rewrote its file";
    EXPECT_FALSE(fs::exists(one.string() + "-wal"));

    // Career 2 starts with the language of career 1, and its change is career 1's too.
    {
        auto opened = OpenPlatform({.dataDir = temp.Path().string(), .career = 2});
        ASSERT_TRUE(opened.Ok()) << opened.error;
        SettingsStore& store = *(*opened.value)->settings;
        EXPECT_FALSE(store.HasKey("daysave1"));
        store.SetInt("daysave1", 5);
        store.SetInt("langsave1", 1);
        store.SetInt("windowWidth", 1600);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_TRUE(Bytes(one) == before) << "career 2 changed career 1's file";
    {
        auto opened = OpenPlatform({.dataDir = temp.Path().string(), .career = 1});
        ASSERT_TRUE(opened.Ok()) << opened.error;
        SettingsStore& store = *(*opened.value)->settings;
        EXPECT_EQ(store.GetInt("daysave1"), 77);
        EXPECT_EQ(store.GetInt("langsave1"), 1);
        EXPECT_EQ(store.GetInt("windowWidth"), 1600);
        // Deleting every key of a career (a new one in its slot) leaves the game's settings.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("daysave1"));
        EXPECT_EQ(store.GetInt("langsave1"), 1);
    }
    // Career 2's own file holds what it saved, the interface's keys included.
    auto two = SqliteSettingsStore::Open((temp.Path() / CareerSlots::FileName(2)).string());
    ASSERT_TRUE(two.Ok()) << two.error;
    EXPECT_EQ((*two.value)->GetInt("daysave1"), 5);
    EXPECT_EQ((*two.value)->GetInt("langsave1"), 1);
}

// The flush hooks (which the crash tests stop the program at) count the career's commits.
TEST(CareerSlots, TheHooksCountTheCareersCommits) {
    test::TempFolder temp;
    auto opened = OpenPlatform({.dataDir = temp.Path().string()});
    ASSERT_TRUE(opened.Ok()) << opened.error;
    SettingsStore& store = *(*opened.value)->settings;
    int64_t flushes = 0;
    int64_t rows = 0;
    store.SetFlushHook([&](int64_t) { ++flushes; });
    store.SetRowWriteHook([&](int64_t) { ++rows; });
    store.SetInt("daysave1", 3);
    store.SaveRecord("player.1", RecordBytes{1, 2, 3});
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(flushes, 1);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(store.FlushCount(), 1);
}

TEST(CareerSlots, DeletingACareerTakesItsFilesAndNothingElse) {
    test::TempFolder temp;
    const fs::path two = temp.Path() / CareerSlots::FileName(2);
    WriteCareer(temp.Path() / CareerSlots::FileName(1), 1, 0);
    WriteCareer(two, 2, 0);
    Touch(two.string() + "-wal");
    Touch(two.string() + "-shm");
    Touch(temp.Path() / "career-2.sqlite.damaged-2027-01-02");
    Touch(temp.Path() / "career-2-kept-1.sqlite");
    EXPECT_EQ(CareerSlots::Taken(temp.Path()), (std::vector<int>{1, 2}));
    EXPECT_EQ(CareerSlots::FirstFree(temp.Path()), 3);
    ASSERT_TRUE(CareerSlots::Delete(temp.Path(), 2).Ok());
    EXPECT_FALSE(fs::exists(two));
    EXPECT_FALSE(fs::exists(two.string() + "-wal"));
    EXPECT_FALSE(fs::exists(two.string() + "-shm"));
    EXPECT_TRUE(fs::exists(temp.Path() / CareerSlots::FileName(1)));
    EXPECT_TRUE(fs::exists(temp.Path() / "career-2.sqlite.damaged-2027-01-02")) << "a set-aside file stays";
    EXPECT_TRUE(fs::exists(temp.Path() / "career-2-kept-1.sqlite"));
    EXPECT_EQ(CareerSlots::Taken(temp.Path()), (std::vector<int>{1}));
    EXPECT_EQ(CareerSlots::FirstFree(temp.Path()), 2);
    EXPECT_FALSE(CareerSlots::Delete(temp.Path(), 0).Ok());
}

}  // namespace
}  // namespace quillor

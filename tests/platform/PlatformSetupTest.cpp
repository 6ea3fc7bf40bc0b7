/*
 * Opens a platform on real temporary folders and checks both outcomes: a working settings store in
 * a folder that had to be created, or an error text when it cannot be.
 */
#include <gtest/gtest.h>

#include "platform/PlatformSetup.h"
#include "platform/SqliteSettingsStore.h"
#include "support/TempFolder.h"

namespace quillor {
namespace {

TEST(PlatformSetup, CreatesTheDataFolderAndKeepsTheStoreInIt) {
    test::TempFolder temp;
    const auto dataDir = temp.Path() / "nested" / "data";
    {
        // The block ends before the second opening, so the 12 read there has to come from what
        // Save stored, not from the first platform's memory.
        auto opened = OpenPlatform({dataDir.string(), 3});
        ASSERT_TRUE(opened.Ok()) << opened.error;
        Platform& platform = **opened.value;
        EXPECT_EQ(platform.dataFolder, std::filesystem::absolute(dataDir));
        EXPECT_TRUE(std::filesystem::exists(dataDir / SqliteSettingsStore::kFileName));
        platform.settings->SetInt("day", 12);
        ASSERT_TRUE(platform.settings->Save());
    }
    auto reopened = OpenPlatform({dataDir.string(), 3});
    ASSERT_TRUE(reopened.Ok()) << reopened.error;
    EXPECT_EQ((*reopened.value)->settings->GetInt("day"), 12);
}

TEST(PlatformSetup, ReportsADataFolderThatCannotBeMade) {
    test::TempFolder temp;
    // A regular file stands where a parent folder is needed, so "data" cannot be created beneath
    // it.
    const auto blocker = temp.Path() / "file";
    { std::FILE* f = std::fopen(blocker.string().c_str(), "w"); std::fclose(f); }
    auto opened = OpenPlatform({(blocker / "data").string(), 1});
    EXPECT_FALSE(opened.Ok());
    EXPECT_FALSE(opened.error.empty());
}

}  // namespace
}  // namespace quillor

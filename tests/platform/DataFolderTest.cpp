/*
 * Checks how the data folder is chosen and that file operations stay inside it. Resolve takes the
 * command-line value first, then QUILLOR_DATA_DIR, then XDG_DATA_HOME and last HOME, the latter
 * two with a subfolder added. Those tests change the real process environment, so they go through
 * EnvironmentGuard, which restores it when it leaves scope. The remaining tests work on a
 * DataFolder inside a temporary folder.
 */
#include "platform/DataFolder.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "support/TempFolder.h"

namespace quillor {
namespace {

// Sets or unsets the variables a test names and puts the old values back afterwards.
class EnvironmentGuard {
public:
    ~EnvironmentGuard() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }
    void Set(const std::string& name, const std::optional<std::string>& value) {
        // Only the first Set of a name records the old value; a later one would record the test's
        // own value and restore that.
        if (saved_.find(name) == saved_.end()) {
            const char* old = getenv(name.c_str());
            // Copied into a string at once, because setenv may invalidate the pointer getenv
            // returned.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

// An empty variable counts as unset, and a relative XDG_DATA_HOME is passed over in favour of
// HOME. An empty command-line value is different: it fails outright, even with QUILLOR_DATA_DIR
// set.
TEST(DataFolder, ResolvesOverrideThenVariablesInOrder) {
    const std::optional<std::string> unset;
    const struct {
        std::optional<std::string> cli, quillor, xdg, home;
        std::optional<std::string> expected;  // nullopt: no folder can be found
    } cases[] = {
        {"/cli", "/q", "/xdg", "/home/u", "/cli"},
        {unset, "/q", "/xdg", "/home/u", "/q"},
        {unset, "", "/xdg", "/home/u", "/xdg/quillor"},
        {unset, unset, "/xdg", "/home/u", "/xdg/quillor"},
        {unset, unset, "relative/xdg", "/home/u", "/home/u/.local/share/quillor"},
        {unset, unset, "", "/home/u", "/home/u/.local/share/quillor"},
        {unset, unset, unset, "/home/u", "/home/u/.local/share/quillor"},
        {unset, "/a/b/../c", unset, unset, "/a/c"},
        {unset, unset, unset, unset, unset},
        {"", "/q", unset, unset, unset},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so the old environment is back before the next one. Unset
        // variables are passed on as well, to keep the machine's own values out.
        EnvironmentGuard env;
        env.Set("QUILLOR_DATA_DIR", c.quillor);
        env.Set("XDG_DATA_HOME", c.xdg);
        env.Set("HOME", c.home);
        auto folder = DataFolder::Resolve(c.cli);
        if (c.expected) {
            ASSERT_TRUE(folder.Ok()) << folder.error;
            EXPECT_EQ(folder.value->Path(), std::filesystem::path(*c.expected));
        } else {
            EXPECT_FALSE(folder.Ok());
        }
    }
}

TEST(DataFolder, RelativeOverrideBecomesAbsolute) {
    EnvironmentGuard env;
    env.Set("QUILLOR_DATA_DIR", "some/where");
    auto folder = DataFolder::Resolve(std::nullopt);
    ASSERT_TRUE(folder.Ok());
    EXPECT_TRUE(folder.value->Path().is_absolute());
    // Unlike a relative XDG_DATA_HOME, a relative override is accepted and taken from the current
    // folder.
    EXPECT_EQ(folder.value->Path(), std::filesystem::current_path() / "some" / "where");
}

TEST(DataFolder, CreatesListsAndDeletesInsideTheFolder) {
    test::TempFolder temp;
    DataFolder data(temp.Path() / "data");
    EXPECT_FALSE(data.Exists());
    // Creates the missing parents too, the data folder included.
    ASSERT_TRUE(data.CreateFolder("quillor/sub").Ok());
    EXPECT_TRUE(data.Exists("quillor/sub"));
    std::ofstream(temp.Path() / "data" / "quillor" / "a.bin") << "a";
    std::ofstream(temp.Path() / "data" / "settings.sqlite") << "s";

    auto names = data.List("quillor");
    ASSERT_TRUE(names.Ok());
    // Files and folders come in one list, as bare names in sorted order.
    EXPECT_EQ(*names.value, (std::vector<std::string>{"a.bin", "sub"}));

    EXPECT_FALSE(data.DeleteFile("quillor").Ok()) << "a folder is not a file";
    ASSERT_TRUE(data.DeleteFile("quillor/a.bin").Ok());
    EXPECT_TRUE(data.DeleteFile("quillor/a.bin").Ok()) << "already gone is fine";
    // Still holds "sub", so the folder must go together with its contents.
    ASSERT_TRUE(data.DeleteFolder("quillor").Ok());
    EXPECT_EQ(*data.List().value, std::vector<std::string>{"settings.sqlite"});
    EXPECT_FALSE(data.List("missing").Ok());
}

TEST(DataFolder, PathsLeavingTheFolderAreRefused) {
    test::TempFolder temp;
    DataFolder data(temp.Path() / "data");
    ASSERT_TRUE(data.CreateFolder().Ok());
    std::ofstream(temp.Path() / "outside") << "keep";
    // Covers climbing out, an absolute path, climbing out by way of a subfolder, and the parent
    // itself; "a/../../outside" comes down to "../outside".
    for (const char* path : {"../outside", "/tmp", "a/../../outside", ".."}) {
        EXPECT_FALSE(data.DeleteFile(path).Ok()) << path;
        EXPECT_FALSE(data.DeleteFolder(path).Ok()) << path;
        EXPECT_FALSE(data.CreateFolder(path).Ok()) << path;
        EXPECT_FALSE(data.Exists(path)) << path;
    }
    // The empty path means the data folder itself, which may be created this way but not deleted.
    EXPECT_FALSE(data.DeleteFolder("").Ok());
    EXPECT_TRUE(std::filesystem::exists(temp.Path() / "outside"));
    EXPECT_TRUE(data.Exists());
}

}  // namespace
}  // namespace quillor

// The `quillor-sim career` command and the tool's handling of arguments it cannot take, run as
// a separate process the way a person at a terminal or a script uses it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/SqliteSettingsStore.h"
#include "support/SimProcess.h"
#include "support/TempFolder.h"

namespace quillor {
namespace {

namespace fs = std::filesystem;

using test::RunSim;
using test::SimRun;

class CareerCommand : public ::testing::Test {
protected:
    test::TempFolder folder;
};

// Without --json a person gets a summary, one value a line, money grouped by three.
TEST_F(CareerCommand, PrintsAReadableSummary) {
    const SimRun run = RunSim("career --days 3 --seed 4 --data-dir career", {}, folder.Path().string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* line : {"Club: ", "Date: ", "(day 4, 3 played in this run)", "Money: ",
                             "Ranking place:  #", "Titles:         Major level ", "Matches: ",
                             "Stage:          0"}) {
        EXPECT_NE(run.out.find(line), std::string::npos) << line << " in\n" << run.out;
    }
    const std::size_t money = run.out.find("Money:");
    const std::string moneyLine = run.out.substr(money, run.out.find('\n', money) - money);
    EXPECT_NE(moneyLine.find(" $"), std::string::npos) << moneyLine;
    EXPECT_NE(moneyLine.find_first_of("0123456789"), std::string::npos) << moneyLine;
    EXPECT_EQ(run.out.find('{'), std::string::npos) << "no JSON for a person";

    const SimRun json = RunSim("career --days 1 --resume --json --data-dir career", {}, folder.Path().string());
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const nlohmann::json printed = nlohmann::json::parse(json.out);
    EXPECT_EQ(printed.at("day"), 5);
    EXPECT_EQ(printed.at("career").at("titlesByTier").size(), 4u);
    EXPECT_FALSE(printed.at("calendarOver"));
}

// Arguments the tool cannot take get one line on standard error naming the fault, nothing on
// standard output, and exit code 2; nothing is played or written.
TEST_F(CareerCommand, BadArgumentsGetOneClearLine) {
    const struct {
        const char* arguments;
        const char* says;
    } cases[] = {
        {"frob", "unknown command \"frob\"; the commands are world, matches, calendar, career and save"},
        {"", "a command is needed"},
        {"career --days -3", "--days: -3 is not a whole number from 0 to 3600"},
        {"career --days 3601", "--days: 3601 is not a whole number from 0 to 3600"},
        {"career --days 1 --seed -1", "--seed: -1 is not a whole number from 0 to"},
        {"matches --count -2", "--count: -2 is not a whole number"},
        {"career --days 1 --team Quarowind", "no club is called \"Quarowind\"; the closest names are Quarrowind"},
        {"career --days 1 --resume --data-dir empty", "--resume: no saved career in "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const SimRun run = RunSim(c.arguments, {}, folder.Path().string());
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    }
    EXPECT_TRUE(fs::is_empty(folder.Path())) << "nothing was written";
}

// Without --data-dir the data folder is $QUILLOR_DATA_DIR, a relative one taken from the
// working folder of the caller.
TEST_F(CareerCommand, QuillorDataDirHoldsWithoutADataDirArgument) {
    const SimRun run = RunSim("career --days 1 --json", "QUILLOR_DATA_DIR=mine", folder.Path().string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::exists(folder.Path() / "mine" / SqliteSettingsStore::kFileName))
        << "the career's database is in it";
    const SimRun resumed =
        RunSim("career --days 0 --resume --json", "QUILLOR_DATA_DIR=mine", folder.Path().string());
    ASSERT_EQ(resumed.exitCode, 0) << resumed.err;
    EXPECT_EQ(nlohmann::json::parse(resumed.out).at("team"),
              nlohmann::json::parse(run.out).at("team"));
}

}  // namespace
}  // namespace quillor

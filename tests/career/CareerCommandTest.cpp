// The `quillor-sim career` command and the tool's handling of arguments it cannot take, run as
// a separate process the way a person at a terminal or a script uses it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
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
        {"frob", "unknown command \"frob\"; the commands are world, matches, calendar, career, balance and save"},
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

// A Normal career plays as the game did before it had difficulty levels: these figures of seed
// 5 after 120 days were taken from the game before the levels came, and any change in a rule
// that touches a Normal career moves at least one of them. Hard, asked for, is a level of its
// own, which plays its opening stages as Normal does; a resumed career keeps the level it
// started with.
TEST_F(CareerCommand, NormalPlaysASeedsCareerAsBeforeTheLevelsAndHardDoesNot) {
    const SimRun run = RunSim("career --days 120 --seed 5 --json --data-dir normal", {}, folder.Path().string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json normal = nlohmann::json::parse(run.out);
    EXPECT_EQ(normal.at("difficulty"), "normal");
    const nlohmann::json before = nlohmann::json::parse(R"({"day":121,"team":"Kaskadia",
        "money":473804,"stage":0,"stagexp":187994,"sponsorKarma":40,"rankingPlace":25,
        "trophies":[3,0,0],"matchesPlayed":50,"matchRecords":708,"players":416,
        "career":{"matchesPlayed":50,"matchesWon":28,"titlesByTier":[0,0,0,2],"bestPlace":25}})");
    for (const auto& [key, value] : before.items()) {
        if (key == "career") {
            for (const auto& [k, v] : value.items()) EXPECT_EQ(normal.at("career").at(k), v) << k;
        } else {
            EXPECT_EQ(normal.at(key), value) << key;
        }
    }

    const SimRun hard =
        RunSim("career --days 120 --seed 5 --json --difficulty hard --strategy thoughtful --data-dir hard",
               {}, folder.Path().string());
    ASSERT_EQ(hard.exitCode, 0) << hard.err;
    EXPECT_EQ(nlohmann::json::parse(hard.out).at("difficulty"), "hard");
    EXPECT_EQ(nlohmann::json::parse(hard.out).at("strategy"), "thoughtful");
    // Until it reaches stage 2 (day 135 for this seed) a Hard career is the Normal one, stage 1
    // and the club it brought included: the start is never harder than Normal's.
    {
        const SimRun same = RunSim("career --days 120 --seed 5 --json --strategy thoughtful --data-dir same", {},
                                   folder.Path().string());
        ASSERT_EQ(same.exitCode, 0) << same.err;
        nlohmann::json a = nlohmann::json::parse(hard.out);
        nlohmann::json b = nlohmann::json::parse(same.out);
        EXPECT_EQ(a.at("stage"), 1);
        for (nlohmann::json* figures : {&a, &b}) {
            figures->erase("difficulty");
            figures->erase("seconds");
        }
        EXPECT_EQ(a, b);
    }
    const SimRun resumed = RunSim("career --days 1 --resume --json --data-dir hard", {}, folder.Path().string());
    ASSERT_EQ(resumed.exitCode, 0) << resumed.err;
    EXPECT_EQ(nlohmann::json::parse(resumed.out).at("difficulty"), "hard");

    const SimRun both =
        RunSim("career --days 1 --resume --difficulty elite --data-dir hard", {}, folder.Path().string());
    EXPECT_EQ(both.exitCode, 2);
    EXPECT_NE(both.err.find("--difficulty"), std::string::npos) << both.err;
}

// The balance lab plays each seed's career once per strategy as separate processes and sums
// them up per strategy; a list of seeds it cannot read is one clear line and nothing is played.
TEST_F(CareerCommand, BalanceLabSumsUpTheCareersPerStrategy) {
    const SimRun run = RunSim("balance --seeds 1-2 --days 3 --jobs 2 --json", {}, folder.Path().string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json lab = nlohmann::json::parse(run.out);
    ASSERT_EQ(lab.at("groups").size(), 2u);
    EXPECT_EQ(lab.at("groups")[0].at("strategy"), "autopilot");
    EXPECT_EQ(lab.at("groups")[1].at("strategy"), "thoughtful");
    for (const nlohmann::json& group : lab.at("groups")) {
        EXPECT_EQ(group.at("difficulty"), "normal");
        EXPECT_EQ(group.at("careers"), 2);
        ASSERT_EQ(group.at("perCareer").size(), 2u);
        EXPECT_EQ(group.at("perCareer")[0].at("seed"), 1);
        EXPECT_EQ(group.at("perCareer")[1].at("seed"), 2);
        EXPECT_TRUE(group.at("wonPercent").at("years6to10").is_null()) << "no match in years 6-10";
        EXPECT_EQ(group.at("stageDays").size(), 3u);
    }
    EXPECT_EQ(run.err, "") << "no progress line when standard error is not a terminal";

    const SimRun table = RunSim("balance --seeds 3 --days 2 --strategy thoughtful --difficulty hard",
                                {}, folder.Path().string());
    ASSERT_EQ(table.exitCode, 0) << table.err;
    for (const char* line : {"thoughtful, hard: 1 careers", "won %", "titles (mean)", "first title",
                             "stage reached", "money at end"}) {
        EXPECT_NE(table.out.find(line), std::string::npos) << line << " in\n" << table.out;
    }

    for (const char* seeds : {"5-3", "x", "1,", ""}) {
        SCOPED_TRACE(seeds);
        const SimRun bad = RunSim(std::string("balance --days 1 --seeds \"") + seeds + "\"", {},
                                  folder.Path().string());
        EXPECT_EQ(bad.exitCode, 2);
        EXPECT_EQ(bad.out, "");
        EXPECT_NE(bad.err.find("--seeds"), std::string::npos) << bad.err;
    }
}

// Asked to stop, the lab stops the careers it runs and ends at once with exit code 130, rather
// than leaving them to play on.
TEST_F(CareerCommand, BalanceLabStopsItsCareersWhenAskedTo) {
    const pid_t lab = test::StartSim({"balance", "--seeds", "1-4", "--days", "3600", "--jobs", "2"});
    ASSERT_GT(lab, 0);
    ::usleep(1500 * 1000);  // long enough to start under the sanitizers too
    ASSERT_EQ(::kill(lab, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(lab, &status, 0), lab);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 130);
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

// The `quillor-sim matches` command, run as a separate process the way tools and scripts use it.
#include <gtest/gtest.h>

#include "platform/SqliteSettingsStore.h"
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/SimProcess.h"
#include "support/TempFolder.h"

namespace quillor::test {
namespace {

using test::RunSim;
using test::SimRun;

// Parses one JSON object per output line. A newline at the very end adds no element, but a blank
// or non-JSON line makes parse throw, which fails the calling test.
std::vector<nlohmann::json> Lines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(MatchesCommand, PrintsOneReproducibleObjectPerMatchWithTheStoredLines) {
    const SimRun run = RunSim("matches --count 4 --seed 12 --type bo3 --json");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(RunSim("matches --count 4 --seed 12 --type bo3 --json").out, run.out)
        << "the same seed gives the same matches";
    // Without this check, a command that ignored its seed and printed fixed matches would pass the
    // comparison above.
    EXPECT_NE(RunSim("matches --count 4 --seed 13 --type bo3 --json").out, run.out);

    const std::vector<nlohmann::json> matches = Lines(run.out);
    ASSERT_EQ(matches.size(), 4u);
    for (const nlohmann::json& match : matches) {
        EXPECT_NE(match.at("team1"), match.at("team2"));
        EXPECT_EQ(match.at("type"), "bo3");
        ASSERT_EQ(match.at("pickbans").size(), 7u);
        const auto& maps = match.at("maps");
        // A best of three ends after two maps if one team wins both, otherwise after the third.
        ASSERT_GE(maps.size(), 2u);
        ASSERT_LE(maps.size(), 3u);
        int won1 = 0;
        for (std::size_t n = 0; n < maps.size(); ++n) {
            // Entries 4 and 5 are bans, hence the jump from 3 to 6. The size check on pickbans
            // matters because the const operator[] does no bounds check.
            const int entry = n < 2 ? static_cast<int>(n) + 2 : 6;  // BO3 plays entries 2, 3, 6
            EXPECT_EQ(maps[n].at("map"), match.at("pickbans")[entry]);
            won1 += maps[n].at("rounds1").get<int>() > maps[n].at("rounds2").get<int>() ? 1 : 0;
        }
        EXPECT_EQ(match.at("winner"), won1 == 2 ? 1 : 2);
        const auto& players = match.at("players");
        // Also keeps maps[n] in range below, since k / 10 stays under maps.size().
        ASSERT_EQ(players.size(), 10 * maps.size());
        for (std::size_t k = 0; k < players.size(); ++k) {
            const auto& line = players[k];
            // Lines run map by map, team1's five first: k = 17 gives map 1 and 17 % 10 = 7, so
            // team 2.
            const std::size_t n = k / 10;
            EXPECT_EQ(line.at("map"), n);
            EXPECT_EQ(line.at("team"), k % 10 < 5 ? 1 : 2);
            EXPECT_EQ(line.at("rounds"),
                      maps[n].at("rounds1").get<int>() + maps[n].at("rounds2").get<int>());
        }
    }
}

TEST(MatchesCommand, StoresTheRecordsInTheDataFolderWhenGiven) {
    TempFolder folder;
    const SimRun run =
        RunSim("matches --count 2 --seed 3 --type bo1 --json --data-dir \"" +
               folder.Path().string() + "\"");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(Lines(run.out).size(), 2u);
    // Two records of one map each: the summary and ten lines, and the counter.
    auto opened = SqliteSettingsStore::Open((folder.Path() / SqliteSettingsStore::kFileName).string());
    // The value is dereferenced next, so a failed open has to end the test here.
    ASSERT_TRUE(opened.Ok()) << opened.error;
    int records = 0;
    const Status listed =
        (*opened.value)->ForEachRecord("", [&](std::string_view, std::span<const uint8_t>) { ++records; });
    ASSERT_TRUE(listed.Ok()) << listed.error;
    // Each BO1 match takes 1 + 10 = 11 entries; two matches and one shared counter make 23.
    EXPECT_EQ(records, 2 * 11 + 1);
}

}  // namespace
}  // namespace quillor::test

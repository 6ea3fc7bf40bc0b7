// The `quillor-sim world` command, run as a separate process the way tools and scripts use it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/EnumNames.h"
#include "core/WorldData.h"
#include "support/SimProcess.h"

namespace quillor {
namespace {

namespace fs = std::filesystem;

using test::RunSim;
using test::SimRun;

// Each case runs the world command as a child process and judges it by exit code, stdout and
// stderr. The printed JSON is held against the same world data loaded in this process, then
// against the rules for ranking, derived skills and value, and the blank pool entry. These cases
// assert exit code 0 before parsing, so a failed run shows its stderr instead of a JSON exception.
// The last case feeds the command a faulty folder and expects a message and no JSON.
TEST(WorldCommand, PrintsTheShippedWorldWithRostersInPoolOrder) {
    const WorldDataResult loaded = LoadWorldData();
    ASSERT_TRUE(loaded) << loaded.error;
    const WorldData& world = *loaded.data;

    // The data folder named here does not exist, and the command must still exit with 0 and print
    // the shipped world.
    const SimRun run = RunSim("world --json --data-dir /nonexistent-user-folder");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json printed = nlohmann::json::parse(run.out);

    const auto& teams = printed.at("teams");
    // The sizes must match before any indexing: operator[] on a const JSON array does not check
    // its range.
    ASSERT_EQ(teams.size(), world.teams.size());
    EXPECT_EQ(teams[0].at("name"), "Free");
    EXPECT_TRUE(teams[0].at("players").empty()) << "the placeholder holds no roster";
    const auto& defaultTeam = teams[kDefaultTeamEntry];
    EXPECT_EQ(defaultTeam.at("index"), kDefaultTeamEntry);
    EXPECT_EQ(defaultTeam.at("name"), world.teams[kDefaultTeamEntry].name);
    EXPECT_EQ(defaultTeam.at("points"), world.teams[kDefaultTeamEntry].points);
    EXPECT_EQ(defaultTeam.at("money"), world.teams[kDefaultTeamEntry].money);
    // The expected roster is gathered by walking the pool from front to back. JSON arrays compare
    // element by element, so the right nicknames in another order fail too.
    nlohmann::json roster = nlohmann::json::array();
    for (const WorldPlayer& player : world.players) {
        if (player.teamName == world.teams[kDefaultTeamEntry].name)
            roster.push_back(player.nickname);
    }
    EXPECT_EQ(defaultTeam.at("players"), roster);

    const auto& players = printed.at("players");
    ASSERT_EQ(players.size(), world.players.size());
    for (std::size_t p = 1; p < world.players.size(); ++p) {
        const WorldPlayer& player = world.players[p];
        const auto& shown = players[p];
        // A wrong nickname ends the case, since one shifted entry would make every later
        // comparison fail as well.
        ASSERT_EQ(shown.at("nickname"), player.nickname);
        // A role left unset in the data gives nothing to compare with; the next case demands only
        // that it is not printed as -1.
        if (player.role != Role::O_NOT_SET) {
            EXPECT_EQ(shown.at("role"), static_cast<int>(player.role));
        }
        EXPECT_EQ(shown.at("nationality"), static_cast<int>(player.nationality));
        // The world data is not asked for a language: the expected one follows from the
        // nationality.
        EXPECT_EQ(shown.at("language"), static_cast<int>(LanguageOf(player.nationality)));
        EXPECT_EQ(shown.at("strength"), player.strength);
    }
}

// The world as the registry builds it: every team ranked by points (ties in registry order,
// the placeholder last), every player derived around its strength and valued.
TEST(WorldCommand, PrintsTheRankingAndTheDerivedPlayers) {
    const SimRun run = RunSim("world --json --seed 9");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json printed = nlohmann::json::parse(run.out);
    const auto& teams = printed.at("teams");

    // Pairs sort by place first, so after sorting, entry i must hold place i + 1. Places 1, 2, 2
    // fail at i = 2, which expects 3; a gap fails in the same way.
    std::vector<std::pair<int, int>> byPlace;  // (place, index)
    for (const auto& team : teams)
        byPlace.emplace_back(team.at("rankingPlace").get<int>(), team.at("index").get<int>());
    std::sort(byPlace.begin(), byPlace.end());
    for (std::size_t i = 0; i < byPlace.size(); ++i) {
        ASSERT_EQ(byPlace[i].first, static_cast<int>(i) + 1) << "places 1 ... count, once each";
        if (i == 0) continue;
        // The printed index serves as the position in the teams array, so the two have to agree.
        const auto& higher = teams[static_cast<std::size_t>(byPlace[i - 1].second)];
        const auto& lower = teams[static_cast<std::size_t>(byPlace[i].second)];
        const int higherPoints = higher.at("points");
        const int lowerPoints = lower.at("points");
        // Two teams with 900 points each and indexes 4 and 7 pass only when 4 is placed before 7.
        EXPECT_TRUE(higherPoints > lowerPoints ||
                    (higherPoints == lowerPoints && byPlace[i - 1].second < byPlace[i].second))
            << higher.at("name") << " before " << lower.at("name");
    }
    EXPECT_EQ(teams[0].at("rankingPlace"), static_cast<int>(teams.size()));

    const auto& players = printed.at("players");
    for (std::size_t p = 1; p < players.size(); ++p) {
        const auto& shown = players[p];
        const int strength = shown.at("strength");
        ASSERT_NE(shown.at("role"), -1) << shown.at("nickname");
        ASSERT_NE(shown.at("activity"), -1) << shown.at("nickname");
        const int awp = shown.at("awp");
        // With strength 60 a sniper needs an awp of 65 or more and other roles may have 60 at
        // most; an IGL is held to neither bound.
        if (shown.at("role") == static_cast<int>(Role::Sniper)) {
            EXPECT_GE(awp, strength + 5) << shown.at("nickname");
        } else if (shown.at("role") != static_cast<int>(Role::IGL)) {
            EXPECT_LE(awp, strength) << shown.at("nickname");
        }
        const int ct = shown.at("ct");
        const int t = shown.at("t");
        // What one side gains the other loses: strength 70 may show as 74 and 66, which add up to
        // 140.
        EXPECT_EQ(ct + t, 2 * strength) << shown.at("nickname");
        if (shown.at("teamName") == "Free") {
            // For players aged 36 outside "Free" the value is left unchecked, be it zero or not.
            EXPECT_EQ(shown.at("value"), 0);
        } else if (shown.at("age") != 36) {
            EXPECT_GT(shown.at("value"), 0) << shown.at("nickname");
        }
    }

    // The whole text is compared, so anything in the output that does not depend on the seed
    // alone, such as a time, would fail here.
    EXPECT_EQ(RunSim("world --json --seed 9").out, run.out) << "one seed, one world";
    EXPECT_NE(RunSim("world --json --seed 10").out, run.out);
}

// Pool entry 0 is a blank placeholder, never a player: it is printed blank (every number 0),
// not with the skills and value rolled around its strength of 0, and --help says so.
TEST(WorldCommand, ThePoolsBlankEntryIsPrintedWithZeros) {
    const SimRun run = RunSim("world --json --seed 9");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The entry is copied out; a reference would point into the parsed document, which is gone at
    // the end of this statement.
    const nlohmann::json blank = nlohmann::json::parse(run.out).at("players").at(0);
    EXPECT_EQ(blank.at("index"), 0);
    EXPECT_EQ(blank.at("nickname"), "");
    EXPECT_EQ(blank.at("teamName"), "");
    // Walking all the keys means a number field added to the output later is checked without a
    // change here.
    for (const auto& [key, value] : blank.items()) {
        if (value.is_number()) {
            EXPECT_EQ(value, 0) << key;
        }
    }
    const SimRun help = RunSim("world --help");
    EXPECT_NE(help.out.find("printed with an empty nickname and team and every number 0"),
              std::string::npos)
        << help.out;
}

TEST(WorldCommand, FaultyWorldStopsWithTheMessage) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path folder =
        fs::path(QUILLOR_TEST_BINARY_DIR) / ("world-command-" + std::to_string(getpid()));
    // Process ids get reused, and copy_file fails on a file that already exists, so leftovers go
    // first.
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const char* file : {kTeamsFile, kPlayersFile, kNicknamesFile}) {
        fs::copy_file(fs::path(DefaultWorldDir()) / file, folder / file);
    }
    // The unnamed stream is closed at the end of this statement, so the text is on file before the
    // command starts. It replaces the good copy, leaving the nicknames as the only fault.
    std::ofstream(folder / kNicknamesFile) << "[\"just one\"]\n";

    const SimRun run = RunSim("world --json --world-dir \"" + folder.string() + "\"");
    fs::remove_all(folder);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("nicknames.json: holds 1 nicknames"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace quillor

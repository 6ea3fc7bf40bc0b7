// The `quillor-sim world` command, run as a separate process the way tools and scripts use it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/EnumNames.h"
#include "core/WorldData.h"

namespace quillor {
namespace {

namespace fs = std::filesystem;

struct SimRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs quillor-sim with the arguments, capturing both output streams.
SimRun RunSim(const std::string& arguments) {
    const fs::path errFile =
        fs::path(QUILLOR_TEST_BINARY_DIR) / ("world-command-" + std::to_string(getpid()) + ".err");
    const std::string command = std::string("\"") + QUILLOR_SIM_PATH + "\" " + arguments + " 2>\"" +
                                errFile.string() + "\"";
    SimRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, got);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ostringstream err;
    err << std::ifstream(errFile).rdbuf();
    run.err = err.str();
    fs::remove(errFile);
    return run;
}

TEST(WorldCommand, PrintsTheShippedWorldWithRostersInPoolOrder) {
    const WorldDataResult loaded = LoadWorldData();
    ASSERT_TRUE(loaded) << loaded.error;
    const WorldData& world = *loaded.data;

    const SimRun run = RunSim("world --json --data-dir /nonexistent-user-folder");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json printed = nlohmann::json::parse(run.out);

    const auto& teams = printed.at("teams");
    ASSERT_EQ(teams.size(), world.teams.size());
    EXPECT_EQ(teams[0].at("name"), "Free");
    EXPECT_TRUE(teams[0].at("players").empty()) << "the placeholder holds no roster";
    const auto& defaultTeam = teams[kDefaultTeamEntry];
    EXPECT_EQ(defaultTeam.at("index"), kDefaultTeamEntry);
    EXPECT_EQ(defaultTeam.at("name"), world.teams[kDefaultTeamEntry].name);
    EXPECT_EQ(defaultTeam.at("points"), world.teams[kDefaultTeamEntry].points);
    EXPECT_EQ(defaultTeam.at("money"), world.teams[kDefaultTeamEntry].money);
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
        ASSERT_EQ(shown.at("nickname"), player.nickname);
        EXPECT_EQ(shown.at("role"), static_cast<int>(player.role));
        EXPECT_EQ(shown.at("nationality"), static_cast<int>(player.nationality));
        EXPECT_EQ(shown.at("language"), static_cast<int>(LanguageOf(player.nationality)));
        EXPECT_EQ(shown.at("strength"), player.strength);
        EXPECT_EQ(shown.at("value"), 0);
    }
}

TEST(WorldCommand, FaultyWorldStopsWithTheMessage) {
    const fs::path folder =
        fs::path(QUILLOR_TEST_BINARY_DIR) / ("world-command-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const char* file : {kTeamsFile, kPlayersFile, kNicknamesFile}) {
        fs::copy_file(fs::path(DefaultWorldDir()) / file, folder / file);
    }
    std::ofstream(folder / kNicknamesFile) << "[\"just one\"]\n";

    const SimRun run = RunSim("world --json --world-dir \"" + folder.string() + "\"");
    fs::remove_all(folder);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("nicknames.json: holds 1 nicknames"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace quillor

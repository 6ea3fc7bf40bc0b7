// quillor-sim: the headless tools of the game.
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "core/EnumNames.h"
#include "core/WorldData.h"

namespace {

using quillor::WorldData;
using Json = nlohmann::json;

template <typename E>
int Number(E value) {
    return static_cast<int>(value);
}

// The world as the data files hold it: teams in registry order with their rosters (the team's
// players in pool order), and every pool entry. Skills and values are not derived yet, so they
// show as 0.
Json WorldJson(const WorldData& world) {
    Json teams = Json::array();
    for (std::size_t t = 0; t < world.teams.size(); ++t) {
        const quillor::WorldTeam& team = world.teams[t];
        Json roster = Json::array();
        // The placeholder team holds no roster; teamless players only carry its name.
        if (t != 0) {
            for (std::size_t p = 1; p < world.players.size(); ++p) {
                if (world.players[p].teamName == team.name)
                    roster.push_back(world.players[p].nickname);
            }
        }
        teams.push_back({{"index", t},
                         {"name", team.name},
                         {"points", team.points},
                         {"money", team.money},
                         {"place1st", team.place1st},
                         {"place2nd", team.place2nd},
                         {"place3rd", team.place3rd},
                         {"players", roster}});
    }
    Json players = Json::array();
    for (std::size_t p = 0; p < world.players.size(); ++p) {
        const quillor::WorldPlayer& player = world.players[p];
        players.push_back({{"index", p},
                           {"nickname", player.nickname},
                           {"teamName", player.teamName},
                           {"role", Number(player.role)},
                           {"activity", Number(player.activity)},
                           {"nationality", Number(player.nationality)},
                           {"language", Number(quillor::LanguageOf(player.nationality))},
                           {"age", player.age},
                           {"strength", player.strength},
                           {"awp", 0},
                           {"rifle", 0},
                           {"entring", 0},
                           {"clutching", 0},
                           {"ct", 0},
                           {"t", 0},
                           {"killing", 0},
                           {"value", 0}});
    }
    return {{"teams", teams}, {"players", players}};
}

// A short readable listing for a person at a terminal.
void PrintWorld(const WorldData& world) {
    std::cout << world.teams.size() << " teams, " << world.players.size() - 1 << " players, "
              << world.nicknames.size() << " nicknames for generated players\n";
    for (std::size_t t = 0; t < world.teams.size(); ++t) {
        const quillor::WorldTeam& team = world.teams[t];
        std::cout << t << '\t' << team.name << '\t' << team.points << " pts\t" << team.money
                  << " $\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Quillor headless tools"};
    app.require_subcommand(1);

    // Folders shared by the subcommands: the user data folder (saves, settings) and the initial
    // world data.
    std::string dataDir;
    std::string worldDir = quillor::DefaultWorldDir();

    CLI::App* world = app.add_subcommand("world", "Print the initial world: teams and players");
    bool asJson = false;
    world->add_flag("--json", asJson, "Print as JSON");
    world->add_option("--data-dir", dataDir, "User data folder");
    world->add_option("--world-dir", worldDir, "Folder of the initial world data");

    CLI11_PARSE(app, argc, argv);

    if (world->parsed()) {
        const quillor::WorldDataResult loaded = quillor::LoadWorldData(worldDir);
        if (!loaded) {
            std::cerr << loaded.error << '\n';
            return 1;
        }
        if (asJson) {
            std::cout << WorldJson(*loaded.data).dump() << '\n';
        } else {
            PrintWorld(*loaded.data);
        }
    }
    return 0;
}

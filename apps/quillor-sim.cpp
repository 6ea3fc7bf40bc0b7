// quillor-sim: the headless tools of the game.
#include <cstdint>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "core/Player.h"
#include "core/Teams.h"
#include "core/WorldData.h"
#include "platform/SeededRandom.h"

namespace {

using quillor::Teams;
using Json = nlohmann::json;

template <typename E>
int Number(E value) {
    return static_cast<int>(value);
}

// The world as the registry builds it at start-up: teams in registry order with their
// ranking place and rosters (the team's players in pool order), and every pool entry with its
// derived skills and value.
Json WorldJson(const Teams& registry) {
    Json teams = Json::array();
    for (std::size_t t = 0; t < registry.teams.size(); ++t) {
        const quillor::Team& team = *registry.teams[t];
        Json roster = Json::array();
        for (const auto& player : team.players) roster.push_back(player->nickname);
        teams.push_back({{"index", t},
                         {"name", team.teamName},
                         {"points", team.points},
                         {"money", team.money},
                         {"place1st", team.place1st},
                         {"place2nd", team.place2nd},
                         {"place3rd", team.place3rd},
                         {"rankingPlace", registry.GetTeamPlacement(team.teamName)},
                         {"players", roster}});
    }
    Json players = Json::array();
    const auto& pool = registry.playersInfo.players;
    for (std::size_t p = 0; p < pool.size(); ++p) {
        const quillor::Player& player = *pool[p];
        players.push_back({{"index", p},
                           {"nickname", player.nickname},
                           {"teamName", player.teamName},
                           {"role", Number(player.role)},
                           {"activity", Number(player.activity)},
                           {"nationality", Number(player.nationality)},
                           {"language", Number(player.language)},
                           {"age", player.age},
                           {"strength", player.strength},
                           {"awp", player.awp},
                           {"rifle", player.rifle},
                           {"entring", player.entring},
                           {"clutching", player.clutching},
                           {"ct", player.ct},
                           {"t", player.t},
                           {"killing", player.killing},
                           {"value", player.GetValue()}});
    }
    return {{"teams", teams}, {"players", players}};
}

// A short readable listing for a person at a terminal: the ranking.
void PrintWorld(const Teams& registry, std::size_t nicknameCount) {
    std::cout << registry.teams.size() << " teams, " << registry.playersInfo.players.size() - 1
              << " players, " << nicknameCount << " nicknames for generated players\n";
    for (int place = 0; place < registry.RankingSize(); ++place) {
        const quillor::Team& team = *registry.GetTeamPlacement(place);
        std::cout << place + 1 << '\t' << team.teamName << '\t' << team.points << " pts\t"
                  << team.money << " $\t" << team.players.size() << " players\n";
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
    uint64_t seed = 1;
    world->add_option("--seed", seed, "Seed of the random source that derives the players");

    CLI11_PARSE(app, argc, argv);

    if (world->parsed()) {
        const quillor::WorldDataResult loaded = quillor::LoadWorldData(worldDir);
        if (!loaded) {
            std::cerr << loaded.error << '\n';
            return 1;
        }
        Teams registry = Teams::FromWorldData(*loaded.data);
        quillor::SeededRandom random(seed);
        registry.SetUp(random);
        if (asJson) {
            std::cout << WorldJson(registry).dump() << '\n';
        } else {
            PrintWorld(registry, loaded.data->nicknames.size());
        }
    }
    return 0;
}

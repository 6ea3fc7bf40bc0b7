#include "SimCareer.h"

#include <chrono>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "career/CareerAutopilot.h"
#include "career/Manager.h"
#include "core/WorldData.h"
#include "platform/FaultInjection.h"
#include "platform/PlatformSetup.h"
#include "ui/HeadlessDriver.h"
#include "ui/UiData.h"

namespace quillor {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int RunCareer(const CareerOptions& options) {
    const WorldDataResult world = LoadWorldData(options.worldDir);
    if (!world) {
        std::cerr << world.error << '\n';
        return 1;
    }
    const UiDataResult ui = LoadUiData(options.worldDir);
    if (!ui.data) {
        std::cerr << ui.error << '\n';
        return 1;
    }
    auto opened = OpenPlatform({options.dataDir, options.seed});
    if (!opened.Ok()) {
        std::cerr << opened.error << '\n';
        return 1;
    }
    Platform& platform = **opened.value;
    if (Status limited = FaultInjection::LimitFromEnvironment(*platform.settings); !limited.Ok()) {
        std::cerr << limited.error << '\n';
        return 1;
    }
    if (!options.resume) {
        // A new career: the first run's wipe happens when the marker is gone.
        platform.settings->DeleteAll();
        platform.settings->Save();
    }

    auto manager = std::make_unique<Manager>(platform, *ui.data, *world.data);
    HeadlessDriver driver(platform.layout, platform.scheduler, manager->actions);
    CareerAutopilot autopilot(*manager, driver);

    double loadSeconds = 0;
    if (auto load = manager->startUpHooks.loadGame) {
        manager->startUpHooks.loadGame = [load, &loadSeconds] {
            const auto start = Clock::now();
            load();
            loadSeconds = SecondsSince(start);
        };
    }

    int status = 0;
    if (!autopilot.Begin(options.resume ? std::nullopt : options.team)) {
        std::cerr << "quillor-sim career: " << autopilot.Problem() << '\n';
        status = 2;
    }
    const auto daysStart = Clock::now();
    for (int i = 0; status == 0 && i < options.days; ++i) {
        if (!autopilot.PlayDay()) {
            std::cerr << "quillor-sim career: " << autopilot.Problem() << '\n';
            status = 2;
        }
    }
    const double daysSeconds = SecondsSince(daysStart);

    // Closing the app saves the career, as it does for a player.
    const auto saveStart = Clock::now();
    platform.app.Quit();
    if (!platform.app.RunQuitHandlers()) {
        std::cerr << "quillor-sim career: the career could not be saved: "
                  << manager->LastSaveFailure() << '\n';
        status = 1;
    }
    const double saveSeconds = SecondsSince(saveStart);

    const Team& team = *manager->myTeam;
    nlohmann::ordered_json out = {
        {"day", Manager::day},
        {"team", team.teamName},
        {"money", team.money},
        {"stage", Manager::stage},
        {"stagexp", Manager::stagexp},
        {"sponsorKarma", Manager::sponsorKarma},
        {"rankingPlace", manager->definedTeams.GetTeamPlacement(team.teamName)},
        {"trophies", {team.place1st, team.place2nd, team.place3rd}},
        {"matchesPlayed", autopilot.MatchesPlayed()},
        {"matchRecords", manager->matchSave.GetIndex()},
        {"players", manager->definedPlayers.players.size() - 1},
        {"seconds", {{"days", daysSeconds}, {"save", saveSeconds}, {"load", loadSeconds}}},
    };
    if (options.json) {
        std::cout << out.dump() << '\n';
    } else {
        std::cout << out.dump(2) << '\n';
    }
    manager->screens.StopRoutines();
    manager.reset();
    return status;
}

}  // namespace quillor

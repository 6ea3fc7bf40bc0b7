#include "SimCareer.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "SimArguments.h"
#include "career/CareerAutopilot.h"
#include "career/DateText.h"
#include "career/Manager.h"
#include "core/NumberFormat.h"
#include "core/WorldData.h"
#include "career/CareerStore.h"
#include "persistence/MatchSave.h"
#include "persistence/SaveManager.h"
#include "platform/CareerSlots.h"
#include "platform/DataFolder.h"
#include "platform/FaultInjection.h"
#include "platform/PlatformSetup.h"
#include "platform/SqliteSettingsStore.h"
#include "ui/framework/HeadlessDriver.h"
#include "ui/framework/UiData.h"

namespace quillor {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A new career's club must be one of the world's real clubs (entry 0 is the placeholder).
bool KnownClub(const WorldData& world, const std::string& name, std::vector<std::string>& clubs) {
    for (std::size_t t = 1; t < world.teams.size(); ++t) {
        if (world.teams[t].name == name) return true;
        clubs.push_back(world.teams[t].name);
    }
    return false;
}

// The days played so far, rewritten in place on a terminal.
void ShowProgress(int done, int total) {
    std::cerr << "\rday " << Manager::day << ": " << done << " of " << total << " days played, "
              << total - done << " to go" << std::flush;
}

// Where the career stands, for a person: one value a line.
void PrintSummary(const Manager& m, int rankingPlace, int daysPlayed) {
    const Team& team = *m.myTeam;
    const CareerHistory& history = m.history;
    const std::string place = rankingPlace == 404 ? "not ranked" : "#" + std::to_string(rankingPlace);
    std::cout << "Club:           " << team.teamName << '\n'
              << "Date:           " << DateText::GetDateText(0) << " (day " << Manager::day
              << ", " << daysPlayed << " played in this run)\n"
              << "Money:          " << FormatMoney(team.money) << '\n'
              << "Ranking place:  " << place << '\n'
              << "Titles:         " << CareerEndScreen::TitlesText(history.titles) << '\n'
              << "Matches:        " << history.matchesPlayed << " played, " << history.matchesWon
              << " won\n"
              << "Stage:          " << Manager::stage << " (experience " << FormatGrouped(Manager::stagexp)
              << ")\n";
    if (!m.CalendarOver()) return;
    std::cout << "The calendar is over: the career is complete. Best ranking place: "
              << (history.bestPlace > 0 ? "#" + std::to_string(history.bestPlace) : "none")
              << ". Most matches for the club:";
    for (const CareerHistory::Appearances& a : history.MostAppearances(CareerEndScreen::kPlayerLines)) {
        std::cout << ' ' << a.nickname << " (" << a.matches << ')';
    }
    std::cout << ".\nA new career starts without --resume.\n";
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
    if (options.team && !options.resume) {
        std::vector<std::string> clubs;
        if (!KnownClub(*world.data, *options.team, clubs)) {
            std::string closest;
            for (const std::string& name : ClosestNames(*options.team, clubs, 3)) {
                closest += (closest.empty() ? "" : ", ") + name;
            }
            std::cerr << "quillor-sim career: no club is called \"" << *options.team
                      << "\"; the closest names are " << closest << '\n';
            return 2;
        }
    }
    // Resuming needs a career to resume: a folder without one is a mistake of the command line,
    // not the start of a new career. Said before anything is created.
    const auto noCareer = [](const std::filesystem::path& folder) {
        std::cerr << "quillor-sim career: --resume: no saved career in " << folder.string() << '\n';
        return 2;
    };
    if (options.resume) {
        const Result<DataFolder> folder = DataFolder::Resolve(options.dataDir);
        if (folder.Ok() && !folder.value->Exists(CareerSlots::FileName(options.career)) &&
            (options.career != 1 || !folder.value->Exists(SaveManager::directory))) {
            return noCareer(folder.value->Path());
        }
    }
    auto opened = OpenPlatform({.dataDir = options.dataDir, .seed = options.seed, .career = options.career});
    if (!opened.Ok()) {
        std::cerr << opened.error << '\n';
        return 1;
    }
    Platform& platform = **opened.value;
    if (Status limited = FaultInjection::LimitFromEnvironment(*platform.settings); !limited.Ok()) {
        std::cerr << limited.error << '\n';
        return 1;
    }
    // For the crash tests: the process may be ended at a chosen write of the store.
    if (Result<int64_t> armed = FaultInjection::InstallFromEnvironment(*platform.settings); !armed.Ok()) {
        std::cerr << armed.error << '\n';
        return 1;
    }
    // A database without a career (a new career never saved) is no career to resume either; a
    // save folder of the earlier layout is brought in by the start-up.
    if (options.resume && !std::filesystem::is_directory(SaveManager::SaveFolder(platform.dataFolder))) {
        SaveManager files(*platform.settings);
        const MatchSave keys(*platform.settings, files, *platform.log);
        if (!CareerStore::HasCareer(keys, files)) return noCareer(platform.dataFolder);
    }
    if (!options.resume) {
        // A new career: every key and record goes, so the start-up finds a first run.
        platform.settings->DeleteAllRecords();
        platform.settings->DeleteAll();
        platform.settings->Save();
    }

    auto manager = std::make_unique<Manager>(platform, *ui.data, *world.data);
    HeadlessDriver driver(platform.layout, platform.scheduler, manager->actions);
    CareerAutopilot autopilot(*manager, driver, options.strategy);
    // A new career starts at the chosen difficulty; a loaded one reads its own.
    if (!options.resume) DifficultyRules::Set(options.difficulty);

    double loadSeconds = 0;
    if (auto load = manager->startUpHooks.loadGame) {
        manager->startUpHooks.loadGame = [load, &loadSeconds] {
            const auto start = Clock::now();
            load();
            loadSeconds = SecondsSince(start);
        };
    }

    int status = 0;
    const bool begun = autopilot.Begin(options.resume ? std::nullopt : options.team);
    if (!manager->LoadRefusal().empty()) {
        // A career that cannot be loaded whole is left as it is (nothing is saved over it).
        std::cerr << "quillor-sim career: the saved career cannot be loaded: " << manager->LoadRefusal()
                  << '\n';
        manager->screens.StopRoutines();
        return 1;
    }
    if (!begun) {
        std::cerr << "quillor-sim career: " << autopilot.Problem() << '\n';
        status = 2;
    }
    const auto daysStart = Clock::now();
    const bool progress = isatty(STDERR_FILENO) == 1;
    int daysPlayed = 0;
    for (; status == 0 && daysPlayed < options.days && !manager->CalendarOver(); ++daysPlayed) {
        if (progress) ShowProgress(daysPlayed, options.days);
        if (!autopilot.PlayDay()) {
            if (progress) std::cerr << '\n';
            std::cerr << "quillor-sim career: " << autopilot.Problem() << '\n';
            status = 2;
        } else if (!manager->LastSaveFailure().empty()) {
            // The day's autosave failed: the run stops here rather than play on unsaved.
            if (progress) std::cerr << '\n';
            std::cerr << "quillor-sim career: the career could not be saved on day " << Manager::day
                      << ": " << manager->LastSaveFailure() << '\n';
            status = 1;
        }
    }
    if (status == 1) {
        // Nothing more is saved on the way out: the last committed career stays as it is.
        manager->dontsaveprogress = true;
    }
    if (progress && status == 0) {
        ShowProgress(daysPlayed, daysPlayed);
        std::cerr << '\n';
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
    const int rankingPlace = manager->definedTeams.GetTeamPlacement(team.teamName);
    const CareerHistory& history = manager->history;
    nlohmann::ordered_json out = {
        {"day", Manager::day},
        {"team", team.teamName},
        {"money", team.money},
        {"stage", Manager::stage},
        {"stagexp", Manager::stagexp},
        {"sponsorKarma", Manager::sponsorKarma},
        {"rankingPlace", rankingPlace},
        {"trophies", {team.PlaceCount(1), team.PlaceCount(2), team.PlaceCount(3)}},
        {"difficulty", DifficultyRules::Word(DifficultyRules::Current())},
        {"strategy", CareerAutopilot::Word(options.strategy)},
        {"lineupStrength", DifficultyRules::LineupStrength(team)},
        {"matchesPlayed", autopilot.MatchesPlayed()},
        {"daysPlayed", daysPlayed},
        {"calendarOver", manager->CalendarOver()},
        {"career",
         {{"matchesPlayed", history.matchesPlayed},
          {"matchesWon", history.matchesWon},
          {"titlesByTier", history.titles},
          {"bestPlace", history.bestPlace},
          {"periodPlayed", history.periodPlayed},
          {"periodWon", history.periodWon},
          {"firstTitleDay", history.firstTitleDay},
          {"stageDays", history.stageDays}}},
        {"matchRecords", manager->matchSave.GetIndex()},
        {"players", manager->definedPlayers.players.size() - 1},
        {"seconds", {{"days", daysSeconds}, {"save", saveSeconds}, {"load", loadSeconds}}},
    };
    if (options.json) {
        std::cout << out.dump() << '\n';
    } else {
        PrintSummary(*manager, rankingPlace, daysPlayed);
    }
    manager->screens.StopRoutines();
    manager.reset();
    return status;
}

}  // namespace quillor

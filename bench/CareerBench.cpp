#include "CareerBench.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "career/CareerAutopilot.h"
#include "career/Manager.h"
#include "core/WorldData.h"
#include "match/Match.h"
#include "platform/PlatformSetup.h"
#include "platform/SeededRandom.h"
#include "platform/SlotSettingsStore.h"
#include "platform/SqliteSettingsStore.h"
#include "ui/framework/HeadlessDriver.h"
#include "ui/framework/UiData.h"

namespace quillor::bench {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The steady clock does not follow changes of the system time, so they cannot distort a timing.
double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The game as the simulator runs it, over one data folder.
struct Game {
    // Each member is built from those above it: the driver needs the platform and the manager, the
    // autopilot needs the manager and the driver.
    std::unique_ptr<Platform> platform;
    std::unique_ptr<Manager> manager;
    std::unique_ptr<HeadlessDriver> driver;
    std::unique_ptr<CareerAutopilot> autopilot;
    // Stays 0 until the wrapped load hook has finished, so it also tells whether a load has
    // happened.
    double loadSeconds = 0;

    // Tears down in reverse order of building. The platform is left to member destruction, which
    // runs after this body, so it outlives the manager. The null check covers a game destroyed
    // before its manager was made.
    ~Game() {
        if (manager) manager->screens.StopRoutines();
        autopilot.reset();
        driver.reset();
        manager.reset();
    }
};

std::unique_ptr<Game> OpenGame(const fs::path& folder, uint64_t seed, const UiData& ui,
                               const WorldData& world) {
    CareerState::ResetCareerState();
    auto opened = OpenPlatform({.dataDir = folder.string(), .seed = seed});
    if (!opened.Ok()) {
        std::cerr << opened.error << '\n';
        return nullptr;
    }
    auto game = std::make_unique<Game>();
    game->platform = std::move(*opened.value);
    game->manager = std::make_unique<Manager>(*game->platform, ui, world);
    game->driver = std::make_unique<HeadlessDriver>(game->platform->layout,
                                                    game->platform->scheduler,
                                                    game->manager->actions);
    game->autopilot = std::make_unique<CareerAutopilot>(*game->manager, *game->driver);
    auto load = game->manager->startUpHooks.loadGame;
    Game* g = game.get();
    game->manager->startUpHooks.loadGame = [load, g] {
        const auto start = Clock::now();
        load();
        g->loadSeconds = SecondsSince(start);
    };
    return game;
}

// One match of the career as the day advance started it: its two teams and format.
struct Pairing {
    std::shared_ptr<Team> team1;
    std::shared_ptr<Team> team2;
    MatchType type = MatchType::BO1;
};

class QuietHost final : public MatchHost {
public:
    void AdaptiveDifficultyChange(bool) override {}
    void SendResult(int32_t, const MatchOutcome&) override {}
    std::string TournamentTitle(int32_t) const override { return {}; }
    void PublishHeadline(const std::string&, const std::string&, const std::string&,
                         const std::string&) override {}
};

// The engine alone: the career's matches played again, skipped, with the computer's veto and a
// store stand-in that only hands out record numbers. Seconds for all of them.
double EngineSeconds(const std::vector<Pairing>& pairings, uint64_t seed) {
    SeededRandom random(seed);
    Scheduler scheduler;
    QuietHost host;
    int32_t next = 0;
    const Match::RecordStore standIn = [&next](const MatchRecord&) { return next++; };
    const auto start = Clock::now();
    for (const Pairing& p : pairings) {
        Match match(random, scheduler, standIn, host, nullptr);
        match.team1 = p.team1;
        match.team2 = p.team2;
        match.type = p.type;
        match.StartPick(CareerState::day, 0);
        match.VetoCPU();
        match.SimulateMatch(true);
    }
    return SecondsSince(start);
}

// The bytes the save database takes on the disk (its blocks, the log's included), and the
// bytes of its records.
struct SaveSize {
    std::uintmax_t disk = 0;
    std::uintmax_t records = 0;
    std::uintmax_t rows = 0;
    std::uintmax_t story = 0;  // the bytes of the career story's samples ("story" + n)
    double scanSeconds = 0;  // reading every row of the records table, and nothing else
};

SaveSize MeasureSave(const fs::path& folder) {
    SaveSize size;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        struct stat info {};
        const std::string path = (folder / SqliteSettingsStore::kFileName).string() + suffix;
        if (::stat(path.c_str(), &info) == 0) size.disk += static_cast<std::uintmax_t>(info.st_blocks) * 512;
    }
    auto opened = SqliteSettingsStore::Open((folder / SqliteSettingsStore::kFileName).string());
    if (!opened.Ok()) return size;
    const auto start = Clock::now();
    const Status scanned =
        (*opened.value)->ForEachRecord("", [&](std::string_view name, std::span<const uint8_t> bytes) {
            size.records += bytes.size();
            ++size.rows;
            if (name.starts_with("story.")) size.story += bytes.size();
        });
    size.scanSeconds = SecondsSince(start);
    // A scan cut short measures a part of the save: the figures would mislead.
    if (!scanned.Ok()) std::cerr << "the save could not be read whole: " << scanned.error << '\n';
    return size;
}

// The bytes this process has caused to be written to the storage, from its own I/O counters
// (0 where the system has none).
int64_t WrittenToDisk() {
    std::ifstream io("/proc/self/io");
    std::string field;
    int64_t value = 0;
    while (io >> field >> value) {
        if (field == "write_bytes:") return value;
    }
    return 0;
}

double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes, so 204800 becomes 200. It is the peak of the whole
    // process so far, both games included.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace

int RunCareerBench(const CareerOptions& options) {
    const WorldDataResult world = LoadWorldData();
    const UiDataResult ui = LoadUiData();
    if (!world || !ui.data) {
        std::cerr << (world ? ui.error : world.error) << '\n';
        return 1;
    }
    const fs::path folder = options.dataDir
                                ? fs::path(*options.dataDir)
                                : fs::temp_directory_path() /
                                      ("quillor-career-bench-" + std::to_string(::getpid()));
    fs::remove_all(folder);

    double daysSeconds = 0;
    double engineSeconds = 0;
    double saveSeconds = 0;
    double saveNextSeconds = 0;
    int64_t savedNext = 0;
    double writtenPerDay = 0;
    double changedPerDay = 0;
    {
        std::unique_ptr<Game> game = OpenGame(folder, options.seed, *ui.data, *world.data);
        if (!game || !game->autopilot->Begin(std::nullopt)) return 2;
        // Every match the days start, for the engine's own time.
        std::vector<Pairing> pairings;
        DayAdvance::Hooks& hooks = game->manager->dayAdvance.hooks;
        auto announce = hooks.announceMatch;
        hooks.announceMatch = [&pairings, announce](const Match& match, const Tournament& t) {
            pairings.push_back({match.team1, match.team2, match.type});
            if (announce) announce(match, t);
        };
        auto* database = SlotSettingsStore::CareerDatabase(*game->platform->settings);
        const int64_t diskBefore = WrittenToDisk();
        const int64_t changedBefore = database != nullptr ? database->Written().recordBytes : 0;
        const auto daysStart = Clock::now();
        for (int i = 0; i < options.days; ++i) {
            if (!game->autopilot->PlayDay()) {
                std::cerr << game->autopilot->Problem() << '\n';
                return 2;
            }
        }
        // The last day's autosave, which the next day's button would otherwise make.
        if (game->manager->AutosaveDue()) game->manager->Autosave();
        daysSeconds = SecondsSince(daysStart);
        writtenPerDay = static_cast<double>(WrittenToDisk() - diskBefore) / options.days;
        if (database != nullptr) {
            changedPerDay = static_cast<double>(database->Written().recordBytes - changedBefore) / options.days;
        }
        engineSeconds = EngineSeconds(pairings, options.seed);

        // The whole career saved as on quitting, and again after one more day.
        auto start = Clock::now();
        if (Status s = game->manager->SaveGame(); !s.Ok()) std::cerr << s.error << '\n';
        saveSeconds = SecondsSince(start);
        if (!game->autopilot->PlayDay()) return 2;
        start = Clock::now();
        if (Status s = game->manager->SaveGame(); !s.Ok()) std::cerr << s.error << '\n';
        saveNextSeconds = SecondsSince(start);
        savedNext = game->manager->careerStore.LastSave().written;
    }

    double loadSeconds = 0;
    {
        std::unique_ptr<Game> game = OpenGame(folder, options.seed, *ui.data, *world.data);
        if (!game) return 2;
        game->manager->Start();
        game->driver->RunUntil([&] { return game->loadSeconds > 0; }, 2000);
        loadSeconds = game->loadSeconds;
    }

    const SaveSize save = MeasureSave(folder);
    fs::remove_all(folder);

    const double dayMs = 1000.0 * daysSeconds / options.days;
    const double engineMs = 1000.0 * engineSeconds / options.days;
    nlohmann::ordered_json out = {
        {"days", options.days},
        {"year_s", daysSeconds},
        {"day_ms", dayMs},
        {"engine_ms", engineMs},
        {"day_ratio", dayMs / engineMs},
        {"save_s", saveSeconds},
        {"save_next_day_s", saveNextSeconds},
        {"save_next_day_records", savedNext},
        {"load_s", loadSeconds},
        {"load_floor_s", save.scanSeconds},
        {"load_ratio", loadSeconds / save.scanSeconds},
        {"records", save.rows},
        {"record_bytes", save.records},
        {"disk_bytes", save.disk},
        {"disk_ratio", static_cast<double>(save.disk) / static_cast<double>(save.records)},
        {"written_bytes_per_day", writtenPerDay},
        {"changed_record_bytes_per_day", changedPerDay},
        {"written_ratio", changedPerDay > 0 ? writtenPerDay / changedPerDay : 0.0},
        {"career_written_ratio", writtenPerDay * options.days / static_cast<double>(save.disk)},
        // The story's samples: their bytes, their share of the save's record bytes and of the
        // record bytes the run's saves wrote (each sample is written once).
        {"story_bytes", save.story},
        {"story_share", static_cast<double>(save.story) / static_cast<double>(save.records)},
        {"story_written_share",
         changedPerDay > 0 ? static_cast<double>(save.story) / (changedPerDay * options.days) : 0.0},
        {"peak_rss_mb", PeakRssMb()},
    };
    std::cout << (options.json ? out.dump() : out.dump(2)) << '\n';
    return 0;
}

}  // namespace quillor::bench

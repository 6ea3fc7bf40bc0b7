/*
 * Measures how long a career takes to play, save and load, and compares the saves and the load
 * with plain file calls on the same bytes. One game plays the days and saves twice, a day apart;
 * it is destroyed before a second game opens the same folder and loads the career. The record
 * files are then read into memory, written and read back as the floor, and the folder is removed.
 * The timings, ratios and peak memory are printed as JSON.
 */
#include "CareerBench.h"

#include <sys/resource.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "career/CareerAutopilot.h"
#include "career/Manager.h"
#include "core/WorldData.h"
#include "platform/PlatformSetup.h"
#include "ui/HeadlessDriver.h"
#include "ui/UiData.h"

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

// Returns null, with the error already printed, when the platform cannot be opened.
std::unique_ptr<Game> OpenGame(const fs::path& folder, uint64_t seed, const UiData& ui,
                               const WorldData& world) {
    // Career state is static and outlives a Game, so without this the second game would start with
    // the day and stage the first one reached.
    CareerState::ResetCareerState();
    auto opened = OpenPlatform({folder.string(), seed});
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
    // The hook keeps a plain pointer, which stays valid when the unique_ptr is returned because
    // the Game itself does not move.
    Game* g = game.get();
    game->manager->startUpHooks.loadGame = [load, g] {
        const auto start = Clock::now();
        load();
        g->loadSeconds = SecondsSince(start);
    };
    return game;
}

// Every record file of the save folder with its bytes.
struct Files {
    std::vector<std::pair<std::string, std::vector<char>>> files;
    std::size_t bytes = 0;
};

// Looks at the top level only and skips files that cannot be opened. The folder has to exist, as
// the iterator throws otherwise.
Files ReadAll(const fs::path& folder) {
    Files all;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::vector<char> data(static_cast<std::size_t>(entry.file_size()));
        std::FILE* f = std::fopen(entry.path().c_str(), "rb");
        if (f == nullptr) continue;
        const std::size_t got = std::fread(data.data(), 1, data.size(), f);
        std::fclose(f);
        // Keeps only what was really read, so the byte total matches the data the floor will
        // write.
        data.resize(got);
        all.bytes += data.size();
        all.files.emplace_back(entry.path().filename().string(), std::move(data));
    }
    return all;
}

// The floor: the same files created, written and closed with plain calls, then read back.
std::pair<double, double> Floor(const Files& files, const fs::path& folder) {
    // Returns the seconds for writing first and for reading second. Nothing is flushed to disk
    // explicitly, so the figures include the benefit of the system's file cache.
    fs::create_directories(folder);
    const auto writeStart = Clock::now();
    for (const auto& [name, data] : files.files) {
        const int fd = ::open((folder / name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) continue;
        if (::write(fd, data.data(), data.size()) < 0) std::perror("write");
        ::close(fd);
    }
    const double write = SecondsSince(writeStart);
    std::vector<char> buffer(1 << 20);
    const auto readStart = Clock::now();
    for (const auto& [name, data] : files.files) {
        const int fd = ::open((folder / name).c_str(), O_RDONLY);
        if (fd < 0) continue;
        // The content is thrown away; a result of 0 at the end of the file, or a negative one on
        // error, ends the loop.
        while (::read(fd, buffer.data(), buffer.size()) > 0) {
        }
        ::close(fd);
    }
    return {write, SecondsSince(readStart)};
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
    // Old records would change the timings, so the folder is emptied first. This applies to a
    // folder given in the options too, and it is removed again at the end.
    fs::remove_all(folder);

    double daysSeconds = 0;
    double saveSeconds = 0;
    double saveNextSeconds = 0;
    {
        std::unique_ptr<Game> game = OpenGame(folder, options.seed, *ui.data, *world.data);
        if (!game || !game->autopilot->Begin(std::nullopt)) return 2;
        const auto daysStart = Clock::now();
        for (int i = 0; i < options.days; ++i) {
            if (!game->autopilot->PlayDay()) {
                std::cerr << game->autopilot->Problem() << '\n';
                return 2;
            }
        }
        daysSeconds = SecondsSince(daysStart);
        auto start = Clock::now();
        game->manager->SaveGame();
        saveSeconds = SecondsSince(start);
        // A player saves again after the next day: most records are as they were.
        if (!game->autopilot->PlayDay()) return 2;
        // The day played in between is left out of the timing.
        start = Clock::now();
        game->manager->SaveGame();
        saveNextSeconds = SecondsSince(start);
    }

    double loadSeconds = 0;
    {
        std::unique_ptr<Game> game = OpenGame(folder, options.seed, *ui.data, *world.data);
        if (!game) return 2;
        game->manager->Start();
        // Start leads to the load through the wrapped hook, so the driver runs until that hook has
        // stored its time.
        game->driver->RunUntil([&] { return game->loadSeconds > 0; }, 2000);
        loadSeconds = game->loadSeconds;
    }

    // Read after both saves, so the floor is measured on the records as the last save left them.
    // The floor's own copies go to a sibling folder and are not counted.
    const Files files = ReadAll(folder / "quillor");
    const auto [floorWrite, floorRead] = Floor(files, folder / "floor");
    fs::remove_all(folder);

    // A ratio of 5 means five times the plain file calls: a save of 0.5 s over a floor of 0.1 s.
    // The next-day save is divided by the floor for all records, even if it rewrites few of them.
    nlohmann::ordered_json out = {
        {"year_s", daysSeconds},
        {"save_s", saveSeconds},
        {"save_floor_s", floorWrite},
        {"save_ratio", saveSeconds / floorWrite},
        {"save_next_day_s", saveNextSeconds},
        {"save_next_day_ratio", saveNextSeconds / floorWrite},
        {"load_s", loadSeconds},
        {"load_floor_s", floorRead},
        {"load_ratio", loadSeconds / floorRead},
        {"records", files.files.size()},
        {"bytes", files.bytes},
        {"peak_rss_mb", PeakRssMb()},
    };
    std::cout << (options.json ? out.dump() : out.dump(2)) << '\n';
    return 0;
}

}  // namespace quillor::bench

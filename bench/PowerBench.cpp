/*
 * Measures what the game costs to run: frames and processor time per second in chosen states, the
 * time to a first frame at three window sizes, and peak memory over a full tour. The tour runs
 * first because the system's peak figure cannot fall again. MeasureStates then lets a script drive
 * a career and measures inside its callback, with PoweredGame running the real loop over the
 * script's manager. FirstFrame builds a separate game for each size. The figures are printed even
 * when a problem is found, and the exit code reports it.
 */
#include "PowerBench.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "career/Manager.h"
#include "career/TourScript.h"
#include "core/EnumNames.h"
#include "core/WorldData.h"
#include "frontend/GameApp.h"
#include "frontend/GameWindow.h"
#include "frontend/InputMapper.h"
#include "frontend/PictureCache.h"
#include "frontend/Preloader.h"
#include "frontend/ScreenTour.h"
#include "frontend/TextRenderer.h"
#include "frontend/TreeRenderer.h"
#include "frontend/WindowHost.h"
#include "platform/GameLoop.h"
#include "platform/LayoutInput.h"
#include "platform/MemorySettingsStore.h"
#include "platform/ScratchFolder.h"
#include "platform/SeededRandom.h"
#include "ui/framework/ClassWideState.h"
#include "ui/framework/UiData.h"

namespace quillor::bench {

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration span) { return std::chrono::duration<double>(span).count(); }

// User and system seconds of the process so far.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Joins whole seconds and microseconds: 2 s and 500,000 µs give 2.5.
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The most resident memory the process has had, in megabytes.
double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives this field in kilobytes, so 204,800 becomes 200.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The resident memory now, in megabytes.
double RssMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The label is six characters long. `stod` skips the blanks after it and stops before the
        // unit, so "VmRSS: 51200 kB" gives 50.
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    // Reached when the file cannot be read or has no such line.
    return 0;
}

// Both rates are per second of wall time. The processor figure covers the process's threads
// together, so it can exceed 1.
struct StateFigures {
    std::string state;
    double framesPerSecond = 0;
    double cpuPerWallSecond = 0;
};

// The game in an offscreen window with its real loop, over a career the tour's script drives.
class PoweredGame {
public:
    PoweredGame(GameWindow& window, PictureCache& pictures, TextRenderer& text, const Theme& theme,
                Manager& game)
        : game_(game), input_(game.platform.layout),
          mapper_(window, game.platform.layout, input_, game.actions, game.platform.app, *game.platform.audio),
          renderer_(window.Renderer(), pictures, text, theme),
          host_(window, mapper_, game.platform.layout, input_, renderer_, pictures, text, 0.25) {}

    // Runs the loop for `seconds` of wall time with `between` called after each pass; the
    // frames drawn per second and the processor's seconds per wall second.
    StateFigures Measure(const std::string& state, double seconds, bool hidden = false,
                         const std::function<void(double)>& between = {}) {
        host_.SetHidden(hidden);
        // The loop's count keeps running over several measurements, so the difference is what
        // belongs to this one. `loop_` must hold a loop by now, which means Touch has been called
        // before.
        const int64_t framesBefore = loop_->FramesDrawn();
        const double cpuBefore = CpuSeconds();
        const Clock::time_point start = Clock::now();
        while (Seconds(Clock::now() - start) < seconds) {
            loop_->Pass();
            if (between) between(Seconds(Clock::now() - start));
        }
        // The time is checked between passes, so the last pass can run past the limit. Dividing by
        // the real span corrects for that: 153 frames in 5.1 s are 30 per second.
        const double wall = Seconds(Clock::now() - start);
        // Back to visible, so that a hidden measurement does not carry over into the next one.
        host_.SetHidden(false);
        return {state, static_cast<double>(loop_->FramesDrawn() - framesBefore) / wall,
                (CpuSeconds() - cpuBefore) / wall};
    }
    // Runs the loop for a while without measuring.
    void Run(double seconds) {
        const Clock::time_point start = Clock::now();
        while (Seconds(Clock::now() - start) < seconds) loop_->Pass();
    }
    // A new loop: as if the player had just touched the game.
    void Touch() {
        // `emplace` destroys the previous loop first, so nothing it had gathered, its frame count
        // included, reaches the new one.
        loop_.emplace(game_.platform.scheduler, game_.platform.pacing, game_.platform.layout, input_,
                      host_, GameLoop::Options{});
    }

private:
    Manager& game_;
    // Members are built in the order of declaration, and the order matters: the mapper takes the
    // input, and the host takes the mapper, the input and the renderer.
    LayoutInput input_;
    InputMapper mapper_;
    TreeRenderer renderer_;
    WindowHost host_;
    // Empty until the first Touch; Measure and Run dereference it without checking.
    std::optional<GameLoop> loop_;
};

// The states, each on the tour's career as its script reaches them.
std::vector<StateFigures> MeasureStates(const PowerOptions& options, const WorldData& world,
                                        const UiData& ui, std::string& problem) {
    std::vector<StateFigures> figures;
    GameWindow::Options windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.offscreen = true;
    auto window = GameWindow::Open(windowOptions);
    if (!window.Ok()) {
        problem = window.error;
        return figures;
    }
    GameWindow& w = **window.value;
    TextRenderer text(w.Renderer(), ui.folder / "fonts");
    PictureCache pictures(w.Renderer(), ui.folder / "pictures", ui.theme);
    // Follows the canvas in pixels, so it has to come after the window is open.
    pictures.SetBudgetForCanvas(w.View().pixelWidth, w.View().pixelHeight);
    ScratchFolder folder("quillor-power");
    TourScript script(world, ui, folder.Path(), Language::English);
    // The layout is told the window's visible area before the script runs and a state is measured.
    script.Layout().SetScreen(w.View().VisibleUnits());
    PoweredGame game(w, pictures, text, ui.theme, script.Game());
    Manager& m = script.Game();
    bool menuDone = false;
    // The script hands over control at each state it reaches, and goes on when the measurement
    // returns.
    const bool done = script.Run([&](const std::string& state) {
        if (state == "welcome") {
            game.Touch();
            figures.push_back(game.Measure("welcome", options.seconds));
        } else if (state == "menu" && !menuDone) {
            // The script may come back to the menu; the long series below belongs to the first
            // visit.
            menuDone = true;
            game.Touch();
            figures.push_back(game.Measure("menu", options.seconds));
            // There is no Touch here on purpose, so the same loop ages to 30 s: with 5 s per state
            // it runs another 25 s. Above 30 s the argument is negative and Run returns at once.
            game.Run(30 - options.seconds);
            figures.push_back(game.Measure("menu-after-30s", options.seconds));
            // A message opening and closing, again and again: each takes its 0.25 s.
            game.Touch();
            bool open = false;
            // Starting at -1 makes the first call switch at once, since 0 - (-1) is above 0.6.
            double last = -1;
            figures.push_back(game.Measure("popup", options.seconds, false, [&](double at) {
                // At least 0.6 s pass between switches, so a 0.25 s movement can finish and the
                // popup rests before the next: open at 0, closed at about 0.6, open again at about
                // 1.2.
                if (at - last < 0.6) return;
                last = at;
                open = !open;
                if (open) {
                    m.ShowPopUp(std::string("Not enough money"));
                } else {
                    m.HidePopUp();
                }
            }));
            // The series may end with the message open. It is closed here, and the half second
            // gives the closing time to finish before the hidden window is measured.
            m.HidePopUp();
            game.Run(0.5);
            game.Touch();
            figures.push_back(game.Measure("hidden", options.seconds, true));
        } else if (state == "match") {
            game.Touch();
            figures.push_back(game.Measure("match", options.seconds));
        }
    });
    // Overwrites the caller's text only on failure, so a problem of the earlier tour is otherwise
    // kept.
    if (!done) problem = script.Problem();
    return figures;
}

// Seconds from opening the window to the first frame drawn by the game's loop.
double FirstFrame(int width, int height, const WorldData& world, const UiData& ui) {
    // This function runs several times in one process, after other games have run, so the
    // class-wide state is reset before the clock starts.
    ResetClassWideState();
    const Clock::time_point start = Clock::now();
    GameWindow::Options windowOptions;
    windowOptions.width = width;
    windowOptions.height = height;
    windowOptions.offscreen = true;
    auto window = GameWindow::Open(windowOptions);
    // A negative time marks a window that did not open.
    if (!window.Ok()) return -1;
    GameWindow& w = **window.value;
    TextRenderer text(w.Renderer(), ui.folder / "fonts");
    PictureCache pictures(w.Renderer(), ui.folder / "pictures", ui.theme);
    pictures.SetBudgetForCanvas(w.View().pixelWidth, w.View().pixelHeight);
    ScratchFolder folder("quillor-first-frame");
    Platform platform;
    // A scratch folder, settings in memory and a fixed seed keep the start free of a player's own
    // data and alike for the three sizes.
    platform.dataFolder = folder.Path();
    platform.settings = std::make_unique<MemorySettingsStore>();
    platform.random = std::make_unique<SeededRandom>(1);
    platform.log = std::make_unique<MemoryLog>();
    double seconds = -1;
    {
        auto manager = std::make_unique<Manager>(platform, ui, world);
        platform.layout.SetScreen(w.View().VisibleUnits());
        Preloader preloader(platform.layout, w.View(), pictures);
        LayoutInput input(platform.layout);
        InputMapper mapper(w, platform.layout, input, manager->actions, platform.app, *platform.audio);
        TreeRenderer renderer(w.Renderer(), pictures, text, ui.theme);
        WindowHost host(w, mapper, platform.layout, input, renderer, pictures, text, 0.25);
        GameLoop loop(platform.scheduler, platform.pacing, platform.layout, input, host, {});
        // The callback holds a reference to the preloader, which is declared before the loop and
        // therefore destroyed after it.
        loop.SetIdleWork([&preloader](double budget) { return !preloader.StepWithinBudget(budget); });
        manager->Start();
        while (loop.FramesDrawn() == 0) loop.Pass();
        // Read right after the first frame, so that the clean-up below is not timed.
        seconds = Seconds(Clock::now() - start);
        // The routines are stopped first, while the manager still exists, and the manager goes
        // after them.
        manager->screens.StopRoutines();
        manager.reset();
    }
    // Done after the block, once the manager, the host and the loop are gone and can add no more
    // work.
    platform.scheduler.Clear();
    return seconds;
}

}  // namespace

int RunPowerBench(const PowerOptions& options) {
    // SDL reads these variables when its video starts, so they are set first. The last argument
    // makes the driver name replace a value already set, while the EGL one gives way to it.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_VIDEO_EGL_DRIVER", "none", 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "quillor-bench power: SDL's offscreen video did not start: " << SDL_GetError() << '\n';
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    const WorldDataResult world = LoadWorldData(FindWorldDir().string());
    const UiDataResult ui = LoadUiData(FindWorldDir());
    if (!world || !ui.data) {
        std::cerr << "quillor-bench power: " << (world ? ui.error : world.error) << '\n';
        return 1;
    }

    // The tour first: the process's peak memory is then the tour's.
    ScratchFolder tourOut("quillor-power-tour");
    TourOptions tour;
    tour.outDir = tourOut.Path();
    tour.worldDir = FindWorldDir();
    tour.languages = {Language::English, Language::Russian, Language::German};
    tour.canvasBudget = true;
    const double rssBefore = RssMb();
    // The tour starts and stops SDL's video itself.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    const TourReport report = Tour(tour);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    // Read before the other measurements, whose memory could otherwise raise the peak.
    const double tourPeak = PeakRssMb();

    std::string problem = report.problem;
    // Runs even if the tour failed, so its figures are still printed beside the tour's problem.
    const std::vector<StateFigures> states = MeasureStates(options, *world.data, *ui.data, problem);
    struct Size {
        int w, h;
    };
    std::vector<std::pair<std::string, double>> firstFrames;
    for (const Size size : {Size{1280, 720}, Size{1920, 1080}, Size{2340, 1080}}) {
        firstFrames.emplace_back(std::to_string(size.w) + "x" + std::to_string(size.h),
                                 FirstFrame(size.w, size.h, *world.data, *ui.data));
    }
    // The text renderers were local to the functions above, so the fonts they opened are gone
    // before the font library shuts down.
    TTF_Quit();
    SDL_Quit();

    if (options.json) {
        nlohmann::ordered_json out;
        out["size"] = {options.width, options.height};
        out["secondsPerState"] = options.seconds;
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const StateFigures& s : states) {
            list.push_back({{"state", s.state},
                            {"frames_per_second", s.framesPerSecond},
                            {"cpu_seconds_per_wall_second", s.cpuPerWallSecond}});
        }
        out["states"] = list;
        nlohmann::ordered_json first;
        for (const auto& [size, seconds] : firstFrames) first[size] = seconds;
        out["first_frame_seconds"] = first;
        out["tour"] = {{"size", {tour.width, tour.height}},
                       {"complete", report.problem.empty()},
                       {"peak_rss_mb", tourPeak},
                       {"rss_before_mb", rssBefore},
                       {"picture_budget_pixels", report.pictureBudget},
                       {"picture_pixels_peak", report.picturePixelsPeak}};
        out["problem"] = problem;
        std::cout << out.dump(2) << '\n';
    } else {
        for (const StateFigures& s : states) {
            std::printf("%-16s %7.1f frames/s  %6.3f CPU s per s\n", s.state.c_str(), s.framesPerSecond,
                        s.cpuPerWallSecond);
        }
        for (const auto& [size, seconds] : firstFrames) {
            std::printf("first frame at %s: %.3f s\n", size.c_str(), seconds);
        }
        std::printf("tour at %dx%d: peak %.1f MB resident; pictures %zu of %zu pixels at most\n",
                    tour.width, tour.height, tourPeak, report.picturePixelsPeak, report.pictureBudget);
        if (!problem.empty()) std::printf("problem: %s\n", problem.c_str());
    }
    return problem.empty() ? 0 : 1;
}

}  // namespace quillor::bench

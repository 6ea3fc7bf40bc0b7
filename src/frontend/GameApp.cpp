#include "frontend/GameApp.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <random>
#include <string_view>

#include "career/Manager.h"
#include "core/CareerState.h"
#include "core/EnumNames.h"
#include "core/Player.h"
#include "core/WorldData.h"
#include "frontend/GameWindow.h"
#include "frontend/InputMapper.h"
#include "frontend/MessageWindow.h"
#include "frontend/PictureCache.h"
#include "frontend/Preloader.h"
#include "frontend/SdlAudio.h"
#include "frontend/TextRenderer.h"
#include "frontend/TreeRenderer.h"
#include "frontend/WindowHost.h"
#include "platform/GameLoop.h"
#include "platform/LayoutInput.h"
#include "platform/PlatformSetup.h"
#include "ui/framework/ClassWideState.h"
#include "ui/parts/PictureCheck.h"
#include "ui/text/TranslateObject.h"
#include "ui/framework/UiData.h"

namespace quillor {

namespace {

constexpr const char* kNoDisplay =
    "quillor: no display was found (neither X11 nor Wayland), so the game cannot open its "
    "window; the headless tools are in quillor-sim (quillor-sim --help)";

// SDL and its image and font libraries, for the run of the program.
class SdlLibraries {
public:
    SdlLibraries() {
        ok_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        if (!ok_) return;
        IMG_Init(IMG_INIT_PNG);
        TTF_Init();
    }
    ~SdlLibraries() {
        if (!ok_) return;
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;
    bool Ok() const { return ok_; }

private:
    bool ok_ = false;
};

// The system's language by its English name, as the first run wants it.
std::string SystemLanguage() {
    std::string name = "English";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language != nullptr) {
            const std::string code = locales[0].language;
            if (code == "ru") name = "Russian";
            if (code == "de") name = "German";
        }
        SDL_free(locales);
    }
    return name;
}

// Says why the game cannot go on, on standard error and in a message box that any way of
// ending it answers (its button, a key, closing a window, SIGTERM).
void Fail(const GameOptions& options, const Theme* theme, const std::string& message) {
    std::cerr << "quillor: " << message << '\n';
    // In memory (the offscreen or dummy driver, as the tests run the game) no one could see
    // the box, let alone answer it.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::string_view(driver) == "offscreen" ||
        std::string_view(driver) == "dummy") {
        return;
    }
    MessageWindow::Show("Quillor", message, options.worldDir / "fonts", theme);
}

enum class SessionEnd { Quit, Restart, Failed };

// What a run of the controller opens: a career slot (none: the folder's only career, or the
// list when it holds several), or the list of careers at once.
struct SessionStart {
    std::optional<int> career;
    bool list = false;
};

// One run of the controller in the window: from the start-up to the quit (or to the restart a
// new career, or the list of careers, asks for; `start` then says what the next run opens).
SessionEnd RunSession(const GameOptions& options, GameWindow& window, PictureCache& pictures,
                      TextRenderer& text, const WorldData& world, const UiData& ui,
                      std::unique_ptr<AudioOutput>& audio, SessionStart& start) {
    ResetClassWideState();
    std::random_device entropy;
    const uint64_t seed = (static_cast<uint64_t>(entropy()) << 32) ^ entropy();
    auto opened = OpenPlatform({.dataDir = options.dataDir, .seed = seed, .career = start.career,
                                .noCareer = start.list});
    if (!opened.Ok()) {
        Fail(options, &ui.theme, opened.error);
        return SessionEnd::Failed;
    }
    Platform& platform = **opened.value;
    platform.device.refreshRate = window.RefreshRate();
    platform.device.systemLanguage =
        options.language ? std::string(EnumName(*options.language)) : SystemLanguage();
    // The sound output outlives the session: it is the program's, like the window.
    struct AudioLoan {
        Platform& platform;
        std::unique_ptr<AudioOutput>& owner;
        ~AudioLoan() { owner = std::move(platform.audio); }
    } loan{platform, audio};
    platform.audio = std::move(audio);

    auto manager = std::make_unique<Manager>(platform, ui, world);
    manager->careerListAtStart = start.list;
    if (const std::vector<std::string> missing = MissingPictures(platform.layout, ui); !missing.empty()) {
        std::string list;
        for (const std::string& key : missing) list += (list.empty() ? "" : ", ") + key;
        Fail(options, &ui.theme, "the game's data has no picture for: " + list);
        return SessionEnd::Failed;
    }

    // The first frame at once: the welcome's own pictures are rasterised as it is drawn, and
    // the rest of the layout's are prepared in the idle moments while the welcome waits.
    platform.layout.SetScreen(window.View().VisibleUnits());
    pictures.SetBudgetForCanvas(window.View().pixelWidth, window.View().pixelHeight);
    Preloader preloader(platform.layout, window.View(), pictures);

    LayoutInput input(platform.layout);
    InputMapper mapper(window, platform.layout, input, manager->actions, platform.app, *platform.audio);
    TreeRenderer renderer(window.Renderer(), pictures, text, ui.theme);
    WindowHost host(window, mapper, platform.layout, input, renderer, pictures, text);
    GameLoop::Options loopOptions;
    GameLoop loop(platform.scheduler, platform.pacing, platform.layout, input, host, loopOptions);
    loop.SetIdleWork([&preloader](double budget) { return !preloader.StepWithinBudget(budget); });
    manager->Start();
    while (loop.Pass([&] { return platform.app.QuitRequested() && platform.app.RunQuitHandlers(); })) {
    }

    // The window as it was left, for the next run.
    const bool restart = Manager::dontsaveprogress;
    int w = 0;
    int h = 0;
    window.WindowedSize(w, h);
    if (!window.Fullscreen()) {
        platform.settings->SetInt(kWindowWidthKey, w);
        platform.settings->SetInt(kWindowHeightKey, h);
    }
    platform.settings->SetInt(kFullscreenKey, window.Fullscreen() ? 1 : 0);
    platform.settings->Save();
    start = SessionStart{};
    if (manager->nextStart) {
        if (*manager->nextStart == 0) {
            start.list = true;
        } else {
            start.career = *manager->nextStart;
        }
    }
    manager->screens.StopRoutines();
    manager.reset();
    return restart ? SessionEnd::Restart : SessionEnd::Quit;
}

}  // namespace

std::filesystem::path FindWorldDir() {
    if (char* base = SDL_GetBasePath()) {
        const std::filesystem::path installed =
            std::filesystem::path(base) / ".." / "share" / "quillor" / "data";
        SDL_free(base);
        std::error_code ignored;
        if (std::filesystem::is_regular_file(installed / "teams.json", ignored)) {
            return installed.lexically_normal();
        }
    }
    return DefaultWorldDir();
}

// On a Linux desktop a display is an X11 or a Wayland server, which the environment names;
// without one SDL's own probing only prints the libraries' complaints.
static bool DesktopDisplayNamed() {
#if defined(__linux__) && !defined(__ANDROID__)
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = SDL_getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
#else
    return true;
#endif
}

int RunGame(const GameOptions& options) {
    if (!DesktopDisplayNamed()) {
        std::cerr << kNoDisplay << '\n';
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SdlLibraries sdl;
    // Without a display SDL falls back to drawing into memory, where no one would see the game;
    // that is only what a player asks for by naming the driver.
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    const char* driver = sdl.Ok() ? SDL_GetCurrentVideoDriver() : nullptr;
    const bool invisible = driver != nullptr && (std::string_view(driver) == "offscreen" ||
                                                 std::string_view(driver) == "dummy");
    if (!sdl.Ok() || driver == nullptr || (invisible && (chosen == nullptr || *chosen == '\0'))) {
        std::cerr << kNoDisplay << '\n';
        return 1;
    }
    const WorldDataResult world = LoadWorldData(options.worldDir.string());
    if (!world) {
        Fail(options, nullptr, world.error);
        return 1;
    }
    const UiDataResult ui = LoadUiData(options.worldDir);
    if (!ui.data) {
        Fail(options, nullptr, ui.error);
        return 1;
    }

    // The window's size and state from the last run, unless the command line says otherwise.
    GameWindow::Options windowOptions;
    {
        auto opened = OpenPlatform({.dataDir = options.dataDir, .seed = 1, .career = options.career});
        if (!opened.Ok()) {
            Fail(options, &ui.data->theme, opened.error);
            return 1;
        }
        const SettingsStore& store = *(*opened.value)->settings;
        windowOptions.width = std::max(320, store.GetInt(kWindowWidthKey, 1280));
        windowOptions.height = std::max(240, store.GetInt(kWindowHeightKey, 720));
        windowOptions.fullscreen = store.GetInt(kFullscreenKey, 0) != 0;
    }
    if (options.width && options.height) {
        windowOptions.width = *options.width;
        windowOptions.height = *options.height;
    }
    if (options.fullscreen) windowOptions.fullscreen = true;
    auto window = GameWindow::Open(windowOptions);
    if (!window.Ok()) {
        Fail(options, &ui.data->theme, window.error);
        return 1;
    }
    TextRenderer text((*window.value)->Renderer(), options.worldDir / "fonts");
    if (!text.Ok()) {
        Fail(options, &ui.data->theme, text.Error());
        return 1;
    }
    PictureCache pictures((*window.value)->Renderer(), options.worldDir / "pictures", ui.data->theme);
    StderrLog audioLog;
    std::unique_ptr<AudioOutput> audio = SdlAudio::Open(options.worldDir / "sounds", audioLog);

    SessionStart start{.career = options.career};
    for (;;) {
        const SessionEnd end = RunSession(options, **window.value, pictures, text, *world.data,
                                          *ui.data, audio, start);
        if (end == SessionEnd::Failed) return 1;
        if (end == SessionEnd::Quit) return 0;
    }
}

}  // namespace quillor

/*
 * Photographs the game's states in each requested language, checks their layout and writes the
 * results to report.json. Tour sets up SDL, the data, one offscreen window and the text and
 * picture caches, which all languages share. For each language TourLanguage preloads pictures and
 * runs the script, which calls back at each state so that Photographer can draw, save and check
 * it. A problem, unlike a layout fault, ends the tour before the next language; RunTour turns it
 * into the exit code.
 */
#include "frontend/ScreenTour.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "career/TourScript.h"
#include "core/WorldData.h"
#include "frontend/GameWindow.h"
#include "frontend/PictureCache.h"
#include "frontend/Preloader.h"
#include "frontend/TextRenderer.h"
#include "frontend/TreeRenderer.h"
#include "platform/ScratchFolder.h"
#include "ui/framework/UiData.h"

namespace quillor {

namespace {

// The code names the language's folder of screenshots as well as its entries in the report. A
// language without a case of its own gets "en".
const char* LanguageCode(Language language) {
    switch (language) {
        case Language::Russian: return "ru";
        case Language::German: return "de";
        default: return "en";
    }
}

// Draws, photographs and checks one state.
class Photographer {
public:
    // The window, caches and theme are held by reference and must outlive the camera. The renderer
    // and the layout check work on the same two caches.
    Photographer(GameWindow& window, PictureCache& pictures, TextRenderer& text, const Theme& theme)
        : window_(window), pictures_(pictures), text_(text),
          renderer_(window.Renderer(), pictures, text, theme), check_(text, pictures), theme_(theme) {}

    // The order matters: draw, save, check, present, and only then end the caches' frame, since
    // that may drop textures. `number` is the state's place in the tour.
    TourState Take(const LayoutTree& tree, Language language, const std::string& name, int number,
                   const std::filesystem::path& outDir, LayoutCheck::Context context) {
        TourState state;
        state.language = language;
        state.name = name;
        // Padding to two digits keeps files in tour order when sorted by name: state 7 called
        // "map" in German becomes de/07-map.png. The path in the state is relative to outDir.
        const std::string prefix = (number < 10 ? "0" : "") + std::to_string(number) + "-";
        state.png = std::filesystem::path(LanguageCode(language)) / (prefix + name + ".png");
        std::error_code ignored;
        std::filesystem::create_directories(outDir / state.png.parent_path(), ignored);
        const CanvasView view = window_.View();
        const Uint64 start = SDL_GetPerformanceCounter();
        renderer_.Draw(tree, nullptr, view, 0.25);
        // SDL may hold drawing commands back in a batch; flushing makes them part of the measured
        // time. Saving the screenshot is left out of it.
        SDL_RenderFlush(window_.Renderer());
        state.firstFrameMs = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000 /
                             static_cast<double>(SDL_GetPerformanceFrequency());
        // A screenshot that fails is recorded as a fault of this state, and the tour goes on.
        if (Status saved = window_.SaveScreenshot(outDir / state.png); !saved.Ok()) {
            state.faults.push_back({"screenshot", name, saved.error});
        }
        // Checked on the frame as drawn, before it is presented; after the screenshot's own
        // fault, if it had one.
        context.theme = &theme_;
        context.drawn = window_.Renderer();
        // The context is this call's own copy, so the theme and renderer set above do not reach
        // the caller's.
        for (LayoutFault& fault : check_.Faults(tree, view, context)) state.faults.push_back(std::move(fault));
        window_.Present();
        pictures_.EndFrame();
        text_.EndFrame();
        return state;
    }

    // Draws the state again without saving, checking or presenting it. The caches' frame still
    // ends, so their count of frames goes on as after Take.
    void Redraw(const LayoutTree& tree) {
        renderer_.Draw(tree, nullptr, window_.View(), 0.25);
        pictures_.EndFrame();
        text_.EndFrame();
    }
    GameWindow& Window() { return window_; }
    PictureCache& Pictures() { return pictures_; }

private:
    GameWindow& window_;
    PictureCache& pictures_;
    TextRenderer& text_;
    TreeRenderer renderer_;
    LayoutCheck check_;
    const Theme& theme_;
};

// One language's tour: the career's script reaches each state, the camera photographs it.
bool TourLanguage(TourScript& script, Photographer& camera, const TourOptions& options,
                  Language language, TourReport& report) {
    // As the game does: the layout in the window's shape, and every picture of it at its size
    // before the first frame.
    script.Layout().SetScreen(camera.Window().View().VisibleUnits(), options.insets);
    // Must come after SetScreen, because the preloader reads the objects' sizes when it is built
    // and would otherwise prepare pictures for the old shape.
    Preloader preloader(script.Layout(), camera.Window().View(), camera.Pictures());
    // With the canvas budget, preloading stops at three quarters of it; otherwise the whole list
    // is prepared. The loops need no body: each call either prepares at least one picture or
    // reports that it is done.
    if (options.canvasBudget) {
        while (!preloader.StepWithinBudget(1)) {
        }
    } else {
        while (!preloader.Step(1)) {
        }
    }
    // Numbering starts again for each language; the language folders keep equal names apart.
    int number = 0;
    const bool done = script.Run([&](const std::string& name) {
        Manager& game = script.Game();
        report.states.push_back(camera.Take(
            script.Layout(), language, name, ++number, options.outDir,
            {.language = language,
             .translations = &game.translateObject.defaultTexts,
             .refuses = [&game](std::string_view action) { return !game.actions.Allows(action); }}));
        // Measured after Take has ended the frame, so this is the most held between frames, after
        // any eviction, and not the highest point within one.
        report.picturePixelsPeak = std::max(report.picturePixelsPeak, camera.Pictures().TexturePixels());
        if (options.onState) {
            // The function refers to the script and camera of this call, so the receiver may use
            // it during onState but must not keep it.
            const std::function<void()> draw = [&] { camera.Redraw(script.Layout()); };
            options.onState(name, script.Layout(), camera.Window(), draw);
        }
    });
    // The script's reason is copied into the report, where it stops Tour from starting another
    // language.
    if (!done) report.problem = script.Problem();
    return done;
}

// "complete" depends on the problem alone: a tour with layout faults but no problem is complete,
// and the faults show in "faultCount". The ordered JSON type keeps the keys as written here, and
// generic_string gives forward slashes in the paths.
void WriteReport(const TourOptions& options, const TourReport& report) {
    nlohmann::ordered_json states = nlohmann::ordered_json::array();
    std::size_t total = 0;
    for (const TourState& state : report.states) {
        nlohmann::ordered_json faults = nlohmann::ordered_json::array();
        for (const LayoutFault& fault : state.faults) {
            faults.push_back({{"kind", fault.kind}, {"object", fault.object}, {"detail", fault.detail}});
        }
        total += state.faults.size();
        states.push_back({{"language", LanguageCode(state.language)},
                          {"state", state.name},
                          {"png", state.png.generic_string()},
                          {"faults", faults}});
    }
    const nlohmann::ordered_json out = {{"size", {options.width, options.height}},
                                        {"complete", report.problem.empty()},
                                        {"problem", report.problem},
                                        {"faultCount", total},
                                        {"states", states}};
    std::ofstream(options.outDir / "report.json") << out.dump(2) << '\n';
}

}  // namespace

const std::vector<std::string>& TourStateNames() { return TourScript::StateNames(); }

TourReport Tour(const TourOptions& options) {
    TourReport report;
    // No display is needed: SDL draws into memory.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Drawing in memory with the software renderer needs no OpenGL: keeping SDL from loading
    // the system's saves its start-up.
    setenv("SDL_VIDEO_EGL_DRIVER", "none", 0);
    // The two variables must be set before this call, as SDL reads them while video starts. The
    // first replaces a driver chosen in the environment; the second leaves an existing value
    // alone. A failure here returns before any report file is written.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        report.problem = std::string("SDL's offscreen video did not start: ") + SDL_GetError();
        return report;
    }
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    {
        // The inner block makes the window, textures and fonts go away before TTF_Quit and the end
        // of SDL video below, which they must not outlive.
        std::error_code ignored;
        std::filesystem::create_directories(options.outDir, ignored);
        const WorldDataResult world = LoadWorldData(options.worldDir.string());
        const UiDataResult ui = LoadUiData(options.worldDir);
        GameWindow::Options windowOptions;
        windowOptions.width = options.width;
        windowOptions.height = options.height;
        windowOptions.offscreen = true;
        // The window is opened only when both sets of data have loaded. Otherwise the failure
        // carries the world's error first, or the interface's if the world is fine, so a single
        // test below handles all three cases.
        auto window = world && ui.data ? GameWindow::Open(windowOptions)
                                       : Result<std::unique_ptr<GameWindow>>::Failure(
                                             world ? ui.error : world.error);
        if (!window.Ok()) {
            report.problem = window.error;
        } else {
            // The caches are declared after the window and so are destroyed before it, while the
            // renderer that owns their textures still exists.
            TextRenderer text((*window.value)->Renderer(), options.worldDir / "fonts");
            PictureCache pictures((*window.value)->Renderer(), options.worldDir / "pictures",
                                  ui.data->theme);
            // Without this option the cache keeps its default budget, whatever the size of the
            // window.
            if (options.canvasBudget) {
                const CanvasView view = (*window.value)->View();
                pictures.SetBudgetForCanvas(view.pixelWidth, view.pixelHeight);
            }
            report.pictureBudget = pictures.Budget();
            Photographer camera(**window.value, pictures, text, ui.data->theme);
            // Recorded before the loop, so trouble with the fonts ends the tour before its first
            // state.
            if (!text.Ok()) report.problem = text.Error();
            for (const Language language : options.languages) {
                if (!report.problem.empty()) break;
                // Each language gets a new folder and a new script. The script is declared second
                // and so is gone before its folder is.
                ScratchFolder folder("quillor-tour");
                TourScript script(*world.data, *ui.data, folder.Path(), language);
                TourLanguage(script, camera, options, language, report);
            }
        }
        // Also reached after a problem, so the report then holds the states taken so far, with
        // "complete" false.
        WriteReport(options, report);
    }
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return report;
}

// Layout faults are only counted in the printed line; the exit code is 1 solely for a tour that
// had a problem.
int RunTour(const TourOptions& options) {
    const TourReport report = Tour(options);
    std::size_t faults = 0;
    for (const TourState& state : report.states) faults += state.faults.size();
    std::cout << report.states.size() << " states photographed into " << options.outDir.string()
              << ", " << faults << " layout faults (report.json)\n";
    if (!report.problem.empty()) {
        std::cerr << "quillor --tour: " << report.problem << '\n';
        return 1;
    }
    return 0;
}

}  // namespace quillor

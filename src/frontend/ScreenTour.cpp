#include "frontend/ScreenTour.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <fstream>
#include <functional>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "career/Manager.h"
#include "core/CareerState.h"
#include "core/EnumNames.h"
#include "core/Player.h"
#include "core/WorldData.h"
#include "frontend/GameWindow.h"
#include "frontend/PictureCache.h"
#include "frontend/Preloader.h"
#include "frontend/TextRenderer.h"
#include "frontend/TreeRenderer.h"
#include "platform/MemorySettingsStore.h"
#include "platform/ScratchFolder.h"
#include "platform/SeededRandom.h"
#include "ui/HeadlessDriver.h"
#include "ui/TranslateObject.h"
#include "ui/UiData.h"

namespace quillor {

namespace {

// The tour's career always starts from the same seed, so its pictures change only when the
// game does.
constexpr uint64_t kTourSeed = 7;
// Frame budgets: a screen settles within seconds; the first match of the career can be weeks
// of days away; a watched round takes a while.
constexpr int kSettleFrames = 3000;
constexpr int kDayFrames = 200000;
constexpr int kMaxDays = 400;

const char* LanguageCode(Language language) {
    switch (language) {
        case Language::Russian: return "ru";
        case Language::German: return "de";
        default: return "en";
    }
}


// A new career in one language, driven headless through the controller's own screens.
class TourCareer {
public:
    TourCareer(const WorldData& world, const UiData& ui, const std::filesystem::path& folder,
               Language language) {
        CareerState::ResetCareerState();
        TranslateObject::language = Language::English;
        Player::roleCount = 0;
        Manager::mainInstance = nullptr;
        platform.dataFolder = folder;
        platform.settings = std::make_unique<MemorySettingsStore>();
        platform.random = std::make_unique<SeededRandom>(kTourSeed);
        platform.log = std::make_unique<MemoryLog>();
        platform.device.systemLanguage = std::string(EnumName(language));
        manager = std::make_unique<Manager>(platform, ui, world);
        driver = std::make_unique<HeadlessDriver>(platform.layout, platform.scheduler, manager->actions);
    }
    ~TourCareer() {
        manager->screens.StopRoutines();
        manager->vetoScreen.StopRoutines();
        manager.reset();
        Manager::mainInstance = nullptr;
    }
    TourCareer(const TourCareer&) = delete;
    TourCareer& operator=(const TourCareer&) = delete;

    // No animation runs and every pop-up stands open or closed.
    bool AtRest() const {
        if (manager->screens.transition) return false;
        for (const char* popup : {"popupWindow", "popupWindowAsk", "popupWindowAc",
                                  "descriptionPanel", "pbDescription"}) {
            const float s = driver->ScaleOf(popup).x;
            if (s != 0 && s != 1) return false;
        }
        return true;
    }
    bool Settle() {
        if (!driver->RunUntil([this] { return AtRest(); }, kSettleFrames)) return false;
        driver->RunFrames(8);
        return driver->RunUntil([this] { return AtRest(); }, kSettleFrames);
    }
    bool Until(const std::function<bool()>& done, int budget = kSettleFrames) {
        return driver->RunUntil(done, budget);
    }
    bool Open(const char* popup) const { return driver->ScaleOf(popup).x == 1; }

    Platform platform;
    std::unique_ptr<Manager> manager;
    std::unique_ptr<HeadlessDriver> driver;
};

// Draws, photographs and checks one state.
class Photographer {
public:
    Photographer(GameWindow& window, PictureCache& pictures, TextRenderer& text, const Theme& theme)
        : window_(window), pictures_(pictures), text_(text),
          renderer_(window.Renderer(), pictures, text, theme), check_(text, pictures), theme_(theme) {}

    TourState Take(const LayoutTree& tree, Language language, const std::string& name, int number,
                   const std::filesystem::path& outDir, LayoutCheck::Context context) {
        TourState state;
        state.language = language;
        state.name = name;
        const std::string prefix = (number < 10 ? "0" : "") + std::to_string(number) + "-";
        state.png = std::filesystem::path(LanguageCode(language)) / (prefix + name + ".png");
        std::error_code ignored;
        std::filesystem::create_directories(outDir / state.png.parent_path(), ignored);
        const CanvasView view = window_.View();
        const Uint64 start = SDL_GetPerformanceCounter();
        renderer_.Draw(tree, nullptr, view, 0.25);
        SDL_RenderFlush(window_.Renderer());
        state.firstFrameMs = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000 /
                             static_cast<double>(SDL_GetPerformanceFrequency());
        if (Status saved = window_.SaveScreenshot(outDir / state.png); !saved.Ok()) {
            state.faults.push_back({"screenshot", name, saved.error});
        }
        // Checked on the frame as drawn, before it is presented.
        context.theme = &theme_;
        context.drawn = window_.Renderer();
        state.faults = check_.Faults(tree, view, context);
        window_.Present();
        pictures_.EndFrame();
        text_.EndFrame();
        return state;
    }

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

// The steps of one language's tour. Each step brings the career to a state and names it; a step
// that cannot reach its state ends the tour with the reason.
class TourRun {
public:
    TourRun(TourCareer& career, Photographer& camera, const TourOptions& options, Language language,
            TourReport& report)
        : c_(career), m_(*career.manager), d_(*career.driver), camera_(camera), options_(options),
          language_(language), report_(report) {}

    bool Run() {
        // As the game does: the layout in the window's shape, and every picture of it at its
        // size before the first frame.
        m_.platform.layout.SetScreen(camera_.Window().View().VisibleUnits(), options_.insets);
        Preloader preloader(m_.platform.layout, camera_.Window().View(), camera_.Pictures());
        while (!preloader.Step(1)) {
        }
        m_.Start();
        if (!Step("welcome", [&] {
                return c_.Until([&] { return m_.wem.generation != 0; }) && c_.Until([&] {
                           return d_.ColorOf("welcomeText").a >= 1;
                       });
            })) {
            return false;
        }
        if (!Step("teamchoice", [&] {
                return d_.Tap("welcomeImage") &&
                       c_.Until([&] { return d_.Shown("teamChoiceUI"); }, 5000) && c_.Settle();
            })) {
            return false;
        }
        if (!Step("message", [&] {
                return d_.Tap("tcOffer0") && c_.Until([&] { return c_.Open("popupWindow"); }) &&
                       c_.Settle();
            })) {
            return false;
        }
        if (!Step("tutorial", [&] {
                return d_.Tap("popupClose") && c_.Until([&] { return d_.Shown("tutorialUI"); }) &&
                       c_.Settle();
            })) {
            return false;
        }
        for (int step = 0; step < 12 && d_.Shown("tutorialUI"); ++step) {
            if (!c_.Settle() || !d_.Tap("tutorialNext")) return Fail("the tutorial did not go on");
        }
        if (!Step("menu", [&] { return c_.Settle() && !d_.Shown("tutorialUI"); })) return false;
        if (!Step("menu-page2", [&] { return Dispatch("MainMenuSwitchPage") && c_.Settle(); })) {
            return false;
        }
        Dispatch("MainMenuSwitchPage");
        c_.Settle();
        for (const char* screen : {"team", "transfers", "transferssettings"}) {
            if (!Screen(screen)) return false;
        }
        if (!Step("transferslist", [&] { return d_.Tap("transfersShow") && c_.Settle(); })) return false;
        if (!Step("transfers-question", [&] {
                return d_.Tap("transferRow0Buy") &&
                       c_.Until([&] { return c_.Open("popupWindowAsk") || c_.Open("popupWindow"); }) &&
                       c_.Settle();
            })) {
            return false;
        }
        CloseAll();
        for (const char* screen : {"training", "academy"}) {
            if (!Screen(screen)) return false;
        }
        if (!Step("academy-form", [&] {
                return Dispatch("CreateOrRecruitPlayer:0") &&
                       c_.Until([&] { return c_.Open("popupWindowAc"); }) && c_.Settle();
            })) {
            return false;
        }
        CloseAll();
        for (const char* screen : {"merch", "league", "sponsor", "sponsoroffer", "event"}) {
            if (!Screen(screen)) return false;
        }
        if (!Step("event-registered", [&] { return Register() && c_.Settle(); })) return false;
        CloseAll();
        for (const char* screen : {"eventpreview", "stats", "statteams"}) {
            if (!Screen(screen)) return false;
        }
        if (!Step("statteams-players", [&] { return Dispatch("SwitchStats") && c_.Settle(); })) {
            return false;
        }
        if (!Screen("settings")) return false;
        if (!Step("description", [&] {
                Dispatch("PopUpDesc:descriptionPanel");
                return c_.Until([&] { return d_.ScaleOf("descriptionPanel").x >= 1; }) && c_.Settle();
            })) {
            return false;
        }
        CloseAll();
        if (!Screen("menu")) return false;
        if (!Step("quit-question", [&] {
                return Dispatch("Back") && c_.Until([&] { return c_.Open("popupWindowAsk"); }) &&
                       c_.Settle();
            })) {
            return false;
        }
        CloseAll();
        return Match();
    }

private:
    // The user's first match: days until the veto opens, the card, the board, the veto, the
    // question, the match watched for a while, then hurried to its results.
    bool Match() {
        if (!AdvanceToVeto()) return false;
        if (!Step("veto", [&] { return c_.Settle(); })) return false;
        if (!Step("veto-info", [&] {
                Dispatch("PBMoreInfo");
                return c_.Until([&] { return d_.ScaleOf("pbDescription").x >= 1; }) && c_.Settle();
            })) {
            return false;
        }
        Dispatch("PBCoverInfo");
        c_.Until([&] { return d_.ScaleOf("pbDescription").x <= 0; });
        if (!Step("veto-board", [&] { return Dispatch("PBPlayersToMaps") && c_.Settle(); })) {
            return false;
        }
        if (!Step("watch-question", [&] {
                for (int i = 0; i < 100 && m_.vetoScreen.banCounter < 6; ++i) {
                    c_.Settle();
                    for (int map = 0; map < kMapCount; ++map) {
                        if (m_.vetoScreen.Taken(map)) continue;
                        m_.ChooseMap(map);
                        break;
                    }
                }
                return c_.Until([&] { return c_.Open("popupWindowAsk"); }) && c_.Settle();
            })) {
            return false;
        }
        // No: watch the match.
        if (!Step("match", [&] {
                if (!d_.Tap("popupAskNo")) return false;
                return c_.Until(
                    [&] {
                        int lines = 0;
                        for (const LayoutHandle line : m_.platform.layout.FindAll(m_.layout["matchUI"], "kills")) {
                            if (m_.platform.layout.ActiveInHierarchy(line)) ++lines;
                        }
                        return m_.screens.currentMenu == "match" && lines >= 6;
                    },
                    kDayFrames);
            })) {
            return false;
        }
        if (!Step("results", [&] {
                m_.platform.scheduler.SetTimeScale(5000);
                const bool reached = c_.Until([&] { return m_.screens.currentMenu == "results"; }, kDayFrames);
                m_.platform.scheduler.SetTimeScale(1);
                return reached && c_.Settle();
            })) {
            return false;
        }
        // The summary a career ends with, shown here on the career so far.
        return Screen("careerend");
    }

    // Next days, answering what each asks, until the user's veto is on the screen.
    bool AdvanceToVeto() {
        for (int day = 0; day < kMaxDays; ++day) {
            if (!c_.Settle()) return Fail("the screens did not settle before a day");
            m_.NextDay();
            const bool veto = c_.Until(
                [&] {
                    if (m_.vetoScreen.match != nullptr && m_.screens.currentMenu == "pickban") return true;
                    if (!c_.AtRest()) return false;
                    if (m_.screens.currentMenu == "results") m_.SwitchMenu("menu");
                    if (m_.screens.currentMenu == "sponsor") {
                        m_.sponsor.SponsorChoose(0);
                        m_.sponsor.SponsorChooseAlready(true);
                        m_.HidePopUpAsk();
                        m_.SwitchMenu("menu");
                    }
                    if (m_.screens.currentMenu == "teamchoice") m_.welcome.TeamOffer(0);
                    if (c_.Open("popupWindow")) m_.HidePopUp();
                    return !Manager::nextDay;
                },
                kDayFrames);
            if (!veto) return Fail("day " + std::to_string(Manager::day) + " did not end");
            if (m_.vetoScreen.match != nullptr && m_.screens.currentMenu == "pickban") return true;
            if (m_.myTeam->currentTournament < 0) Register();
        }
        return Fail("no match of the team in " + std::to_string(kMaxDays) + " days");
    }

    // The first card of the event board that takes the team.
    bool Register() {
        if (m_.screens.currentMenu != "event") {
            m_.SwitchMenu("event");
            c_.Settle();
        }
        for (int card = 0; card < 6 && m_.myTeam->currentTournament < 0; ++card) {
            CloseAll();
            Dispatch("EventRegistration:" + std::to_string(card));
            c_.Settle();
        }
        return c_.Until([&] { return c_.Open("popupWindow"); });
    }

    bool Screen(const std::string& screen) {
        return Step(screen, [&] {
            m_.SwitchMenu(screen);
            return c_.Settle() && m_.screens.currentMenu == screen;
        });
    }

    bool Dispatch(const std::string& action) { return m_.actions.Dispatch(action); }

    void CloseAll() {
        m_.HidePopUp();
        m_.HidePopUpAsk();
        m_.HidePopUpAc();
        if (d_.ScaleOf("descriptionPanel").x > 0) m_.screens.PopDownDesc();
        c_.Settle();
        c_.Until([&] { return d_.ScaleOf("descriptionPanel").x <= 0; });
    }

    bool Step(const std::string& name, const std::function<bool()>& reach) {
        if (!reach()) return Fail("the state \"" + name + "\" was not reached");
        report_.states.push_back(
            camera_.Take(m_.platform.layout, language_, name, ++number_, options_.outDir,
                         {.language = language_,
                          .translations = &m_.translateObject.defaultTexts,
                          .refuses = [this](std::string_view action) { return !m_.actions.Allows(action); }}));
        if (options_.onState) {
            const std::function<void()> draw = [this] { camera_.Redraw(m_.platform.layout); };
            options_.onState(name, m_.platform.layout, camera_.Window(), draw);
        }
        return true;
    }

    bool Fail(const std::string& problem) {
        report_.problem = std::string(LanguageCode(language_)) + ": " + problem + " (screen \"" +
                          m_.screens.currentMenu + "\", day " + std::to_string(Manager::day) + ")";
        return false;
    }

    TourCareer& c_;
    Manager& m_;
    HeadlessDriver& d_;
    Photographer& camera_;
    const TourOptions& options_;
    Language language_;
    TourReport& report_;
    int number_ = 0;
};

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

const std::vector<std::string>& TourStateNames() {
    static const std::vector<std::string> names = {
        "welcome",       "teamchoice",      "message",          "tutorial",
        "menu",          "menu-page2",      "team",             "transfers",
        "transferssettings", "transferslist", "transfers-question", "training",
        "academy",       "academy-form",    "merch",            "league",
        "sponsor",       "sponsoroffer",    "event",            "event-registered",
        "eventpreview",  "stats",           "statteams",        "statteams-players",
        "settings",      "description",     "menu",             "quit-question",
        "veto",          "veto-info",       "veto-board",       "watch-question",
        "match",         "results",          "careerend",
    };
    return names;
}

TourReport Tour(const TourOptions& options) {
    TourReport report;
    // No display is needed: SDL draws into memory.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Drawing in memory with the software renderer needs no OpenGL: keeping SDL from loading
    // the system's saves its start-up.
    setenv("SDL_VIDEO_EGL_DRIVER", "none", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        report.problem = std::string("SDL's offscreen video did not start: ") + SDL_GetError();
        return report;
    }
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    {
        std::error_code ignored;
        std::filesystem::create_directories(options.outDir, ignored);
        const WorldDataResult world = LoadWorldData(options.worldDir.string());
        const UiDataResult ui = LoadUiData(options.worldDir);
        GameWindow::Options windowOptions;
        windowOptions.width = options.width;
        windowOptions.height = options.height;
        windowOptions.offscreen = true;
        auto window = world && ui.data ? GameWindow::Open(windowOptions)
                                       : Result<std::unique_ptr<GameWindow>>::Failure(
                                             world ? ui.error : world.error);
        if (!window.Ok()) {
            report.problem = window.error;
        } else {
            TextRenderer text((*window.value)->Renderer(), options.worldDir / "fonts");
            PictureCache pictures((*window.value)->Renderer(), options.worldDir / "pictures",
                                  ui.data->theme);
            Photographer camera(**window.value, pictures, text, ui.data->theme);
            if (!text.Ok()) report.problem = text.Error();
            for (const Language language : options.languages) {
                if (!report.problem.empty()) break;
                ScratchFolder folder("quillor-tour");
                TourCareer career(*world.data, *ui.data, folder.Path(), language);
                TourRun(career, camera, options, language, report).Run();
            }
        }
        WriteReport(options, report);
    }
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return report;
}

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

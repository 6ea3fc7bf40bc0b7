#include "ui/screens/SettingsScreen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/CareerState.h"
#include "core/Difficulty.h"
#include "platform/AudioOutput.h"
#include "platform/FramePacing.h"
#include "platform/LayoutTree.h"
#include "ui/framework/ActionRouter.h"
#include "ui/framework/GameLayout.h"
#include "ui/parts/ScreenKit.h"
#include "ui/framework/Screens.h"
#include "ui/text/TranslateObject.h"

namespace quillor {

namespace {

// One step round a ring of three values, either way.
int Turn(int value, int by) { return ((value + by) % 3 + 3) % 3; }
// A stored value out of range reads as the last one rather than past the tables.
int Index(int value) { return std::clamp(value, 0, 2); }

constexpr const char* kLanguageNames[] = {"English", "Русский", "Deutsch"};
constexpr const char* kFrameRates[] = {"128", "64", "32"};
constexpr float kFrameTimes[] = {1.0f / 128, 1.0f / 64, 1.0f / 32};
// By setting, then by language.
constexpr const char* kResults[3][3] = {
    {"Everything", "Все", "Alle"},
    {"Only Majors", "Только Мейджеры", "Nur Majors"},
    {"Only Mine", "Только мои", "Nur meins"},
};
// By level, then by language.
constexpr const char* kDifficulties[3][3] = {
    {"Normal", "Обычная", "Normal"},
    {"Hard", "Сложная", "Schwer"},
    {"Elite", "Элитная", "Elite"},
};
constexpr int kTargetFrameRate = 256;

}  // namespace

SettingsScreen::SettingsScreen(GameLayout& layout, AudioOutput& audio, FramePacing& pacing,
                               Screens& screens, Language& language)
    : layout_(layout),
      parts_(layout.Kept<Parts>()),
      audio_(audio),
      pacing_(pacing),
      screens_(screens),
      language_(language) {}

// ---- Building ----

// Settings: a list of rows — the four rings turned with arrows, the volume slider — and under
// it the career's two buttons, to save and quit and to start anew. The button beside the title
// opens the description panel, which tells what the settings do.
void SettingsScreen::Build(GameLayout& g, LayoutHandle settingsUI) {
    LayoutTree& tree = g.Tree();
    std::vector<LayoutHandle> values;
    Title(g, settingsUI, "settingsTitle", "settings.title", 800);
    constexpr Box kList{-472, 728, -110, 386};
    LayoutHandle info = g.Button(settingsUI, "settingsInfo", kList.right - 44, grid::kTitleY, 88, 88,
                               "PopUpDesc:descriptionPanel");
    ButtonLook(g, info, "raised", "label", "hub_icon_info", 44);

    constexpr float kRowHeight = 112;
    const float half = kList.W() / 2;
    // A row of the list: its frame, icon and caption; returns the frame.
    const auto row = [&](const std::string& name, float y, const char* icon, const char* key,
                         int index) {
        LayoutHandle frame = Card(g, settingsUI, name + "Row",
                                  {kList.left, kList.right, y - kRowHeight / 2, y + kRowHeight / 2},
                                  {.picture = "row"});
        g.Paint(frame, index % 2 == 0 ? "raised" : "rowAlt");
        Decoration(g, frame, name + "Icon", -half + 52, 0, 48, 48, icon, "muted");
        StyledLabel(g, frame, name + "Caption", -half + 100 + 280, 0, 560, 72, "body", "text",
                    HAlign::Left, key);
        return frame;
    };
    struct Ring {
        const char* name;
        const char* icon;
        const char* captionKey;
        const char* value;
        const char* left;
        const char* right;
    };
    const Ring rings[] = {
        {"language", "hub_icon_language", "settings.language", "languageText",
         "LanguageSettingLeft", "LanguageSettingRight"},
        {"framerate", "hub_icon_framerate", "settings.frameRate", "framerateText",
         "FrameSettingLeft", "FrameSettingRight"},
        {"results", "hub_icon_results", "settings.results", "resultsText", "ResultsSettingLeft",
         "ResultsSettingRight"},
        {"difficulty", "hub_icon_medal", "settings.difficulty", "difficultyText",
         "DifficultySettingLeft", "DifficultySettingRight"},
    };
    // The value sits between its arrows at the row's right end.
    constexpr float kArrowRight = 540;
    constexpr float kValueX = 328;
    constexpr float kArrowLeft = 116;
    float y = kList.top - kRowHeight / 2;
    int index = 0;
    for (const Ring& ring : rings) {
        LayoutHandle frame = row(ring.name, y, ring.icon, ring.captionKey, index++);
        const std::string name = ring.name;
        ButtonLook(g, g.Button(frame, name + "Left", kArrowLeft, 0, 88, 88, ring.left), "raisedHigh",
                   "label", "hub_icon_left", 40);
        ButtonLook(g, g.Button(frame, name + "Right", kArrowRight, 0, 88, 88, ring.right),
                   "raisedHigh", "label", "hub_icon_right", 40);
        const bool withUnit = name == "framerate";
        const LayoutHandle value = StyledLabel(g, frame, ring.value, kValueX, withUnit ? 14 : 0,
                                               316, withUnit ? 56 : 72, "body", "text",
                                               HAlign::Center);
        tree.Get(value)->bold = true;
        values.push_back(value);
        if (withUnit) {
            StyledLabel(g, frame, "framerateUnit", kValueX, -30, 316, 36, "small", "muted",
                        HAlign::Center, "settings.framesPerSecond");
        }
        y -= kRowHeight + 16;
    }
    LayoutHandle volumeRow = row("volume", y, "hub_icon_volume", "settings.volume", index);
    // The knob, as tall as the slider, reaches half its width past either end of the track.
    LayoutHandle volume = g.Slider(volumeRow, "volumeSlider", kValueX, 0, kArrowRight - kArrowLeft, 88);
    tree.Get(volume)->action = "SoundSetting";

    // The career: saving and quitting, and a new career with the warning that it erases this one.
    constexpr float kBelow = kRowHeight + 16;  // the career section sits under the last row
    StyledLabel(g, settingsUI, "careerCaption", kList.left + 300, -150 - kBelow, 600, 44, "caption",
                "muted", HAlign::Left, "settings.career");
    const float buttonWidth = (kList.W() - 16) / 2;
    LayoutHandle quit = g.Button(settingsUI, "exitButton", kList.left + buttonWidth / 2, -230 - kBelow,
                               buttonWidth, 100, "ExitGame", "menu.saveAndQuit");
    ButtonLook(g, quit, "raised", "body", "hub_icon_quit", 44);
    LayoutHandle fresh = g.Button(settingsUI, "newCareerButton", kList.right - buttonWidth / 2, -230 - kBelow,
                                buttonWidth, 100, "AskNewCareer", "menu.newCareer");
    ButtonLook(g, fresh, "raised", "body", "hub_icon_new_career", 44);
    g.Paint(tree.Find(fresh, "newCareerButtonIcon"), "negative");
    LayoutHandle warning = StyledLabel(g, settingsUI, "newCareerWarning",
                                       kList.right - buttonWidth / 2, -318 - kBelow, buttonWidth, 64,
                                       "small", "muted", HAlign::Center, "settings.newCareerWarning");
    tree.Get(warning)->wrap = true;
    g.Keep(Parts{values[0], values[1], values[2], values[3], volume});
}


float SettingsScreen::FrameTimeFor(int rateSetting) { return kFrameTimes[Index(rateSetting)]; }

// ---- Language ----

void SettingsScreen::LanguageSettingLeft() {
    language_ = static_cast<Language>(Turn(static_cast<int>(language_), -1));
    LanguageTurned();
}

void SettingsScreen::LanguageSettingRight() {
    language_ = static_cast<Language>(Turn(static_cast<int>(language_), +1));
    LanguageTurned();
}

void SettingsScreen::LanguageTurned() {
    UpdateLangugage();
    ResultsLangugage();
    DifficultyLangugage();
    if (languageChanged) languageChanged();
}

void SettingsScreen::UpdateLangugage() {
    SetLabel(parts_.language, kLanguageNames[Index(static_cast<int>(language_))]);
}

// ---- Frame rate ----

void SettingsScreen::FrameSettingLeft() {
    CareerState::rateSetting = static_cast<uint8_t>(Turn(CareerState::rateSetting, -1));
    FrameLangugage(true);
}

void SettingsScreen::FrameSettingRight() {
    CareerState::rateSetting = static_cast<uint8_t>(Turn(CareerState::rateSetting, +1));
    FrameLangugage(true);
}

void SettingsScreen::FrameLangugage(bool restart) {
    const int rate = Index(CareerState::rateSetting);
    CareerState::frameTime = kFrameTimes[rate];
    pacing_.targetFrameRate = kTargetFrameRate;
    pacing_.fixedStep = CareerState::frameTime;
    SetLabel(parts_.frameRate, kFrameRates[rate]);
    if (restart) screens_.shouldExitMM = true;
}

// ---- Results ----

void SettingsScreen::ResultsSettingLeft() {
    CareerState::skipResults = static_cast<uint8_t>(Turn(CareerState::skipResults, -1));
    ResultsLangugage();
}

void SettingsScreen::ResultsSettingRight() {
    CareerState::skipResults = static_cast<uint8_t>(Turn(CareerState::skipResults, +1));
    ResultsLangugage();
}

void SettingsScreen::ResultsLangugage() {
    SetLabel(parts_.results,
             kResults[Index(CareerState::skipResults)][Index(static_cast<int>(language_))]);
}

// ---- Difficulty ----

void SettingsScreen::DifficultySettingLeft() { TurnDifficulty(-1); }
void SettingsScreen::DifficultySettingRight() { TurnDifficulty(+1); }

void SettingsScreen::TurnDifficulty(int by) {
    if (CareerState::day > 1) {
        screens_.ShowPopUp(Tr("The difficulty is chosen when a career starts",
                              "Сложность выбирается в начале карьеры",
                              "Der Schwierigkeitsgrad wird zu Beginn einer Karriere gewählt"));
        return;
    }
    DifficultyRules::Set(static_cast<Difficulty>(Turn(static_cast<int>(DifficultyRules::Current()), by)));
    DifficultyLangugage();
}

void SettingsScreen::DifficultyLangugage() {
    SetLabel(parts_.difficulty, DifficultyName(DifficultyRules::Current(), language_));
}

std::string_view SettingsScreen::DifficultyName(Difficulty level, Language language) {
    return kDifficulties[Index(static_cast<int>(level))][Index(static_cast<int>(language))];
}

// ---- Volume ----

void SettingsScreen::SoundSetting(float value) {
    audio_.SetVolume(value);
    layout_.Tree().Get(parts_.volume)->value = audio_.Volume();
}

void SettingsScreen::Refresh() {
    UpdateLangugage();
    SetLabel(parts_.frameRate, kFrameRates[Index(CareerState::rateSetting)]);
    ResultsLangugage();
    DifficultyLangugage();
    layout_.Tree().Get(parts_.volume)->value = audio_.Volume();
}

// ---- Wiring ----

void SettingsScreen::RegisterActions(ActionRouter& router) {
    struct Arrow {
        const char* action;
        void (SettingsScreen::*turn)();
    };
    const Arrow arrows[] = {
        {"LanguageSettingLeft", &SettingsScreen::LanguageSettingLeft},
        {"LanguageSettingRight", &SettingsScreen::LanguageSettingRight},
        {"FrameSettingLeft", &SettingsScreen::FrameSettingLeft},
        {"FrameSettingRight", &SettingsScreen::FrameSettingRight},
        {"ResultsSettingLeft", &SettingsScreen::ResultsSettingLeft},
        {"ResultsSettingRight", &SettingsScreen::ResultsSettingRight},
        {"DifficultySettingLeft", &SettingsScreen::DifficultySettingLeft},
        {"DifficultySettingRight", &SettingsScreen::DifficultySettingRight},
    };
    for (const Arrow& arrow : arrows) {
        const auto turn = arrow.turn;
        router.Register(arrow.action, [this, turn](std::string_view) {
            (this->*turn)();
            return true;
        });
    }
    router.Register("AskNewCareer", [this, &router](std::string_view) {
        AskNewCareer(router);
        return true;
    });
    router.Register("SoundSetting", [this](std::string_view argument) {
        float value = 0;
        if (!ActionRouter::ParseNumber(argument, value)) return false;
        SoundSetting(value);
        return true;
    });
}

// ---- New career ----

void SettingsScreen::AskNewCareer(ActionRouter& router) {
    screens_.Ask(
        {.text = Tr("Starting a new career erases the current one. Start a new career?",
                    "Новая карьера сотрёт текущую. Начать новую карьеру?",
                    "Eine neue Karriere löscht die aktuelle. Eine neue Karriere beginnen?"),
         .onAnswer = [&router](bool yes) -> uint8_t {
             if (yes) router.Dispatch("NewGame");
             return yes ? 1 : 0;
         }});
}

void SettingsScreen::SetLabel(LayoutHandle label, std::string_view text) {
    layout_.Tree().Get(label)->text = std::string(text);
}

}  // namespace quillor

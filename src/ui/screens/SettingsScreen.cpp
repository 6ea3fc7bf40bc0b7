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

namespace {

// The list: rows of a finger's height, 6 apart, from under the title; the career's buttons
// under the last row. Eight rows and the career fit the 16:9 canvas's height.
constexpr Box kList{-472, 728, 0, 400};
constexpr float kRowHeight = 88;
constexpr float kRowPitch = 94;
constexpr int kRows = 8;
constexpr float RowY(int index) { return kList.top - kRowHeight / 2 - kRowPitch * static_cast<float>(index); }
// Within a row: the icon and caption at the left, the value between its arrows at the right.
constexpr float kArrowRight = 540;
constexpr float kValueX = 328;
constexpr float kArrowLeft = 116;
constexpr float kArrowSize = 88;
constexpr float kArrowIcon = 48;
constexpr float kIcon = 48;
// The career's part under the list: its caption, the two buttons and the warning.
constexpr float kListBottom = RowY(kRows - 1) - kRowHeight / 2;
constexpr float kCareerCaptionY = kListBottom - 28;
constexpr float kCareerButtonsY = kCareerCaptionY - 70;
constexpr float kCareerButtonHeight = 88;
constexpr float kWarningY = kCareerButtonsY - kCareerButtonHeight / 2 - 22;

}  // namespace

// Settings: a list of rows — the rings turned with arrows and the volume slider — and under it
// the career's two buttons, to save and quit and to start anew. The button beside the title
// opens the description panel, which tells what the settings do. The rows of the pace and of
// the background's motion are built here too; PaceSettings writes their captions and values.
void SettingsScreen::Build(GameLayout& g, LayoutHandle settingsUI) {
    LayoutTree& tree = g.Tree();
    Title(g, settingsUI, "settingsTitle", "settings.title", 800);
    // At the left end of the title line: the right end is the money strip's.
    LayoutHandle info = g.Button(settingsUI, "settingsInfo", kList.left + 44, grid::kTitleY, 88, 88,
                               "PopUpDesc:descriptionPanel");
    ButtonLook(g, info, "raised", "label", "hub_icon_info", kIcon);

    const float half = kList.W() / 2;
    struct Row {
        const char* name;
        const char* icon;
        const char* captionKey;  // none: PaceSettings writes the caption
        const char* value;       // none: the volume's slider
        const char* left;
        const char* right;
    };
    const Row rows[kRows] = {
        {"language", "hub_icon_language", "settings.language", "languageText",
         "LanguageSettingLeft", "LanguageSettingRight"},
        {"framerate", "hub_icon_framerate", "settings.frameRate", "framerateText",
         "FrameSettingLeft", "FrameSettingRight"},
        {"motion", "hub_icon_star", "", "motionText", "MotionSettingLeft", "MotionSettingRight"},
        {"volume", "hub_icon_volume", "settings.volume", nullptr, nullptr, nullptr},
        {"results", "hub_icon_results", "settings.results", "resultsText", "ResultsSettingLeft",
         "ResultsSettingRight"},
        {"paceMatches", "hub_icon_versus", "", "paceMatchesText", "MatchesSettingLeft",
         "MatchesSettingRight"},
        {"paceVeto", "role_igl", "", "paceVetoText", "VetoSettingLeft", "VetoSettingRight"},
        {"difficulty", "hub_icon_medal", "settings.difficulty", "difficultyText",
         "DifficultySettingLeft", "DifficultySettingRight"},
    };
    Parts parts;
    const auto keep = [&](const std::string& name, LayoutHandle caption, LayoutHandle value) {
        if (name == "language") parts.language = value;
        if (name == "framerate") parts.frameRate = value;
        if (name == "results") parts.results = value;
        if (name == "difficulty") parts.difficulty = value;
        if (name == "volume") parts.volume = value;
        if (name == "motion") parts.motion = {caption, value};
        if (name == "paceMatches") parts.matches = {caption, value};
        if (name == "paceVeto") parts.veto = {caption, value};
    };
    for (int index = 0; index < kRows; ++index) {
        const Row& row = rows[index];
        const std::string name = row.name;
        LayoutHandle frame = Card(g, settingsUI, name + "Row",
                                  {kList.left, kList.right, RowY(index) - kRowHeight / 2,
                                   RowY(index) + kRowHeight / 2},
                                  {.picture = "row"});
        g.Paint(frame, index % 2 == 0 ? "raised" : "rowAlt");
        Decoration(g, frame, name + "Icon", -half + 52, 0, kIcon, kIcon, row.icon, "muted");
        const LayoutHandle caption = StyledLabel(g, frame, name + "Caption", -half + 100 + 280, 0,
                                                 560, 72, "body", "text", HAlign::Left,
                                                 row.captionKey);
        if (row.value == nullptr) {
            // The knob, as tall as the slider, reaches half its width past either end of the track.
            LayoutHandle volume = g.Slider(frame, "volumeSlider", kValueX, 0,
                                           kArrowRight - kArrowLeft, kArrowSize);
            tree.Get(volume)->action = "SoundSetting";
            keep(name, caption, volume);
            continue;
        }
        ButtonLook(g, g.Button(frame, name + "Left", kArrowLeft, 0, kArrowSize, kArrowSize, row.left),
                   "raisedHigh", "label", "hub_icon_left", kArrowIcon);
        ButtonLook(g, g.Button(frame, name + "Right", kArrowRight, 0, kArrowSize, kArrowSize, row.right),
                   "raisedHigh", "label", "hub_icon_right", kArrowIcon);
        // The frame rate's figure has its unit under it, both inside the row.
        const bool withUnit = name == "framerate";
        const LayoutHandle value = StyledLabel(g, frame, row.value, kValueX, withUnit ? 16 : 0, 316,
                                               withUnit ? 44 : 72, "body", "text", HAlign::Center);
        tree.Get(value)->bold = true;
        if (withUnit) {
            StyledLabel(g, frame, "framerateUnit", kValueX, -24, 316, 34, "caption", "muted",
                        HAlign::Center, "settings.framesPerSecond");
        }
        keep(name, caption, value);
    }

    // The career: saving and quitting, and a new career with the warning that it erases this one.
    StyledLabel(g, settingsUI, "careerCaption", kList.left + 300, kCareerCaptionY, 600, 40,
                "caption", "muted", HAlign::Left, "settings.career");
    const float buttonWidth = (kList.W() - 16) / 2;
    LayoutHandle quit = g.Button(settingsUI, "exitButton", kList.left + buttonWidth / 2,
                                 kCareerButtonsY, buttonWidth, kCareerButtonHeight, "ExitGame",
                                 "menu.saveAndQuit");
    ButtonLook(g, quit, "raised", "body", "hub_icon_quit", kIcon);
    LayoutHandle fresh = g.Button(settingsUI, "newCareerButton", kList.right - buttonWidth / 2,
                                  kCareerButtonsY, buttonWidth, kCareerButtonHeight,
                                  "AskNewCareer", "menu.newCareer");
    ButtonLook(g, fresh, "raised", "body", "hub_icon_new_career", kIcon);
    g.Paint(tree.Find(fresh, "newCareerButtonIcon"), "negative");
    // The warning under the new-career button, ending with it; it may reach under the other
    // button, so a long language keeps its size.
    StyledLabel(g, settingsUI, "newCareerWarning", kList.X(), kWarningY, kList.W(), 36, "caption",
                "muted", HAlign::Right, "settings.newCareerWarning");
    g.Keep(parts);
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

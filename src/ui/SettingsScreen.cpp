/*
 * Turns the arrows and the slider of a settings menu into changes of shared game state, and
 * rewrites the labels that show it. An action reaches its handler through the router, the handler
 * steps a value round a ring of three, and a label method then reads the stored value back and
 * picks its text from a table. The language also selects the text of the results and difficulty
 * labels, so turning it redraws those two as well as its own. Refresh redraws every label and the
 * slider from what is stored, without changing a setting.
 */
#include "ui/SettingsScreen.h"

#include <algorithm>
#include <string>

#include "core/CareerState.h"
#include "core/Difficulty.h"
#include "platform/AudioOutput.h"
#include "platform/FramePacing.h"
#include "platform/LayoutTree.h"
#include "ui/ActionRouter.h"
#include "ui/GameLayout.h"
#include "ui/Screens.h"
#include "ui/TranslateObject.h"

namespace quillor {

namespace {

// One step round a ring of three values, either way.
int Turn(int value, int by) { return ((value + by) % 3 + 3) % 3; }
// A stored value out of range reads as the last one rather than past the tables.
int Index(int value) { return std::clamp(value, 0, 2); }

constexpr const char* kLanguageNames[] = {"English", "Русский", "Deutsch"};
constexpr const char* kFrameRates[] = {"128", "64", "32"};
// Runs parallel to kFrameRates: setting 1 shows "64" and steps by 1/64, so the two tables must
// keep the same order.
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
// The same for all three settings; what the setting changes is the fixed step.
constexpr int kTargetFrameRate = 256;

}  // namespace

SettingsScreen::SettingsScreen(GameLayout& layout, AudioOutput& audio, FramePacing& pacing,
                               Screens& screens, Language& language)
    : layout_(layout), audio_(audio), pacing_(pacing), screens_(screens), language_(language) {}

// Looks a step up without applying it. The clamp makes a stored 7 read as 2, which gives 1/32.
float SettingsScreen::FrameTimeFor(int rateSetting) { return kFrameTimes[Index(rateSetting)]; }

// ---- Language ----

void SettingsScreen::LanguageSettingLeft() {
    // Going left from 0 wraps to 2: (0 - 1) % 3 is -1 in C++, and adding 3 before the second
    // remainder brings it back into range.
    language_ = static_cast<Language>(Turn(static_cast<int>(language_), -1));
    LanguageTurned();
}

void SettingsScreen::LanguageSettingRight() {
    language_ = static_cast<Language>(Turn(static_cast<int>(language_), +1));
    LanguageTurned();
}

// Runs after language_ has its new value, since the label methods read it. The frame rate label is
// digits in any language and needs no redraw. The hook is optional and comes last, when this
// screen's own labels are already up to date.
void SettingsScreen::LanguageTurned() {
    UpdateLangugage();
    ResultsLangugage();
    DifficultyLangugage();
    if (languageChanged) languageChanged();
}

void SettingsScreen::UpdateLangugage() {
    SetLabel("languageText", kLanguageNames[Index(static_cast<int>(language_))]);
}

// ---- Frame rate ----

void SettingsScreen::FrameSettingLeft() {
    // Turn works in int, so 0 - 1 is -1 and not 255; its result is 0 to 2 and fits the byte again.
    CareerState::rateSetting = static_cast<uint8_t>(Turn(CareerState::rateSetting, -1));
    FrameLangugage(true);
}

void SettingsScreen::FrameSettingRight() {
    CareerState::rateSetting = static_cast<uint8_t>(Turn(CareerState::rateSetting, +1));
    FrameLangugage(true);
}

// Applies the stored setting to the career's frame time, the pacing and the label together, so the
// three agree. Passing false does the same without raising the exit flag.
void SettingsScreen::FrameLangugage(bool restart) {
    const int rate = Index(CareerState::rateSetting);
    CareerState::frameTime = kFrameTimes[rate];
    pacing_.targetFrameRate = kTargetFrameRate;
    pacing_.fixedStep = CareerState::frameTime;
    SetLabel("framerateText", kFrameRates[rate]);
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

// With skipResults 1 and language 2 the text is "Nur Majors".
void SettingsScreen::ResultsLangugage() {
    SetLabel("resultsText",
             kResults[Index(CareerState::skipResults)][Index(static_cast<int>(language_))]);
}

// ---- Difficulty ----

void SettingsScreen::DifficultySettingLeft() { TurnDifficulty(-1); }
void SettingsScreen::DifficultySettingRight() { TurnDifficulty(+1); }

void SettingsScreen::TurnDifficulty(int by) {
    // From day 2 on the level is locked: the popup is shown and the return skips both the change
    // and the redraw.
    if (CareerState::day > 1) {
        screens_.ShowPopUp(Tr("The difficulty is chosen when a career starts",
                              "Сложность выбирается в начале карьеры",
                              "Der Schwierigkeitsgrad wird zu Beginn einer Karriere gewählt"));
        return;
    }
    // Set comes before the label, because DifficultyLangugage asks DifficultyRules for the current
    // level.
    DifficultyRules::Set(static_cast<Difficulty>(Turn(static_cast<int>(DifficultyRules::Current()), by)));
    DifficultyLangugage();
}

void SettingsScreen::DifficultyLangugage() {
    SetLabel("difficultyText", kDifficulties[static_cast<int>(DifficultyRules::Current())]
                                            [Index(static_cast<int>(language_))]);
}

// ---- Volume ----

void SettingsScreen::SoundSetting(float value) {
    audio_.SetVolume(value);
    // The slider takes the volume read back from the output, so it shows what was really set even
    // if that differs from the value asked for.
    layout_.Tree().Get(layout_["volumeSlider"])->value = audio_.Volume();
}

void SettingsScreen::Refresh() {
    UpdateLangugage();
    // Written directly because FrameLangugage would also set the frame time and the pacing, and a
    // redraw should leave those alone.
    SetLabel("framerateText", kFrameRates[Index(CareerState::rateSetting)]);
    ResultsLangugage();
    DifficultyLangugage();
    layout_.Tree().Get(layout_["volumeSlider"])->value = audio_.Volume();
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
        // Copied out so that the lambda holds its own pointer; the arrows array is gone once this
        // method returns.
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
        // Text that is not a number leaves the volume as it was and reports the action as not
        // handled.
        if (!ActionRouter::ParseNumber(argument, value)) return false;
        SoundSetting(value);
        return true;
    });
}

// ---- New career ----

void SettingsScreen::AskNewCareer(ActionRouter& router) {
    // Runs later, with the answer. Yes dispatches NewGame and gives 1, no just gives 0. The router
    // is held by reference, so it must still exist when the answer comes.
    screens_.popupQuest = [&router](bool yes) -> uint8_t {
        if (yes) router.Dispatch("NewGame");
        return yes ? 1 : 0;
    };
    screens_.changeQuest.clear();
    screens_.ShowPopUpAsk(Tr("Starting a new career erases the current one. Start a new career?",
                             "Новая карьера сотрёт текущую. Начать новую карьеру?",
                             "Eine neue Karriere löscht die aktuelle. Eine neue Karriere beginnen?"),
                          false);
}

// The name must belong to an object already in the layout, as the result is used at once. The text
// is copied, so the caller's buffer may go afterwards.
void SettingsScreen::SetLabel(std::string_view name, std::string_view text) {
    layout_.Tree().Get(layout_[name])->text = std::string(text);
}

}  // namespace quillor

#pragma once
// The settings screen: interface language, frame rate, which results are shown and the
// career's difficulty, each a ring of three values turned with a left and a right arrow, and
// the volume slider; its builder also lays out the rows whose values PaceSettings keeps (the
// matches, the veto and the background's motion). Every change takes effect at once; the
// difficulty can be changed only on a career's first day, since it is chosen when the career
// starts.
//
// The interface language lives with the translations; this screen reads and turns it through
// the reference given to the constructor (the controller passes the class-wide language of
// the translations; tests pass a variable of their own). That reference is the only place
// the settings learn the current language.

#include <functional>
#include <string_view>

#include "core/Difficulty.h"
#include "core/Enums.h"

#include "platform/LayoutTree.h"

namespace quillor {

class ActionRouter;
class AudioOutput;
class GameLayout;
class Screens;
struct FramePacing;

class SettingsScreen {
public:
    // A row whose caption and value another holder of settings writes (PaceSettings).
    struct Row {
        LayoutHandle caption;
        LayoutHandle value;
    };
    // The values the rings and the slider show, and the rows of the pace and the motion.
    struct Parts {
        LayoutHandle language;
        LayoutHandle frameRate;
        LayoutHandle results;
        LayoutHandle difficulty;
        LayoutHandle volume;
        Row matches;
        Row veto;
        Row motion;
    };
    // Builds the settings list (every row, those of PaceSettings too), the description button
    // and the career's two buttons.
    static void Build(GameLayout& g, LayoutHandle settingsUI);

    // All references must outlive the screen. screens receives the background's restart
    // request after a frame-rate change.
    SettingsScreen(GameLayout& layout, AudioOutput& audio, FramePacing& pacing, Screens& screens,
                   Language& language);

    // The language ring and its label, each language named in itself. A turn also writes the
    // results label in the new language and calls languageChanged, through which the
    // controller gives every fixed label on screen (the menu frame's too) its new text.
    void LanguageSettingLeft();
    void LanguageSettingRight();
    void UpdateLangugage();
    std::function<void()> languageChanged;

    // The frame-rate ring. FrameLangugage sets frameTime from rateSetting, asks the host for
    // 256 frames per second with frameTime as the fixed step, writes the label and, with
    // restart, asks the background drift to start again at the new step. It runs at first
    // start (no restart), after a career is loaded and on every change.
    void FrameSettingLeft();
    void FrameSettingRight();
    void FrameLangugage(bool restart);

    // The results ring and its label, in the current language.
    void ResultsSettingLeft();
    void ResultsSettingRight();
    void ResultsLangugage();

    // The difficulty ring and its label, in the current language. On the career's first day
    // (before its first next day) a turn sets the career's difficulty; later a turn changes
    // nothing and says why.
    void DifficultySettingLeft();
    void DifficultySettingRight();
    void DifficultyLangugage();
    // A level's name in a language, as the ring shows it ("Normal", "Hard", "Elite").
    static std::string_view DifficultyName(Difficulty level, Language language);

    // The volume slider moved (or a loaded career restores the volume): the audio output
    // and the slider take the value.
    void SoundSetting(float value);

    // The new-career button: a new career erases this one, so the button asks first, and only
    // a yes sends the router's NewGame.
    void AskNewCareer(ActionRouter& router);

    // Writes all four labels and the slider from the current values, for a screen drawer.
    void Refresh();

    // Wiring: the arrows' actions (LanguageSettingLeft, ..., DifficultySettingRight), the
    // slider's SoundSetting:<value> and AskNewCareer. The router must outlive the screen.
    void RegisterActions(ActionRouter& router);

    // The frame time of each frame-rate setting, in seconds.
    static float FrameTimeFor(int rateSetting);

private:
    void LanguageTurned();
    void TurnDifficulty(int by);
    void SetLabel(LayoutHandle label, std::string_view text);

    GameLayout& layout_;
    const Parts parts_;
    AudioOutput& audio_;
    FramePacing& pacing_;
    Screens& screens_;
    Language& language_;
};

}  // namespace quillor

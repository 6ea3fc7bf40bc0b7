#pragma once
// The pace the player sets: how a match of the user's team is started after its veto (the
// watch-or-skip question asked, or answered by the setting), who takes the user's turns of the
// veto (the player or the coach), and the speed a watched match runs at. All three start at
// the game's plain behaviour (ask, the player decides, 1x) and are kept in the settings store
// under keys of their own, written when the player changes them, so a player who never
// touches them leaves the store as it was.
//
// It also keeps whether the background moves at all (the menus' drift and the welcome's pulse,
// decoration only): on by default, turned off for good by the player, and told to the
// scheduler, which lets decoration rest.
//
// The settings screen lays out their rows (SettingsScreen::Build); this class writes their
// captions and values each time the screen opens and after every turn.

#include <cstdint>
#include <string_view>

#include "platform/LayoutTree.h"
#include "ui/screens/SettingsScreen.h"

namespace quillor {

class ActionRouter;
class GameLayout;
class Scheduler;
class SettingsStore;

class PaceSettings {
public:
    enum class Matches : uint8_t { Ask = 0, AlwaysSkip = 1, AlwaysWatch = 2 };
    enum class Veto : uint8_t { Player = 0, Coach = 1 };

    // Reads the stored values (defaults when none) and tells the scheduler, when given, whether
    // decoration moves. With a layout that has a settings panel, writes the rows the settings
    // screen built for these values. Everything given must outlive the settings.
    PaceSettings(SettingsStore& store, GameLayout* layout, Scheduler* scheduler = nullptr);
    ~PaceSettings();
    PaceSettings(const PaceSettings&) = delete;
    PaceSettings& operator=(const PaceSettings&) = delete;

    // The values, and turning them (each change is written to the store at once).
    Matches MatchesSetting() const { return matches_; }
    Veto VetoSetting() const { return veto_; }
    int Speed() const { return speed_; }  // 1, 2 or 4
    bool Motion() const { return motion_; }
    void TurnMatches(int by);
    void TurnVeto(int by);
    void TurnMotion(int by);
    void SetSpeed(int speed);  // other values than 1, 2 and 4 are ignored

    // What the watch-or-skip question is answered with by the setting: 1 skip, 0 watch, -1
    // ask the player.
    int AutoAnswer() const;
    // Whether the coach plays the user's matches through without the player: the coach
    // vetoes and the setting answers the question.
    bool CoachPlaysMatches() const { return veto_ == Veto::Coach && matches_ != Matches::Ask; }

    // Writes the rows' captions and values in the current language.
    void Refresh();

    // Wiring: MatchesSettingLeft/Right, VetoSettingLeft/Right, MotionSettingLeft/Right.
    void RegisterActions(ActionRouter& router);

    static constexpr std::string_view kMatchesKey = "paceMatches";
    static constexpr std::string_view kVetoKey = "paceVeto";
    static constexpr std::string_view kSpeedKey = "paceSpeed";
    static constexpr std::string_view kMotionKey = "ambientMotion";

private:
    void Write(std::string_view key, int value);
    void SetText(LayoutHandle label, std::string text);

    SettingsStore& store_;
    GameLayout* layout_;
    Scheduler* scheduler_;
    const SettingsScreen::Parts* rows_ = nullptr;
    Matches matches_ = Matches::Ask;
    Veto veto_ = Veto::Player;
    int speed_ = 1;
    bool motion_ = true;
    LayoutListenerId listener_ = 0;
};

}  // namespace quillor

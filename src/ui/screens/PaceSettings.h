#pragma once
// The pace the player sets: how a match of the user's team is started after its veto (the
// watch-or-skip question asked, or answered by the setting), who takes the user's turns of the
// veto (the player or the coach), and the speed a watched match runs at. All three start at
// the game's plain behaviour (ask, the player decides, 1x) and are kept in the settings store
// under keys of their own, written when the player changes them, so a player who never
// touches them leaves the store as it was.
//
// The settings screen shows the first two as rings turned with arrows, like its other
// settings; this class builds their rows into the settings panel after the layout is built
// and makes room for them by closing the gaps of the existing list.

#include <cstdint>
#include <string_view>

#include "platform/LayoutTree.h"

namespace quillor {

class ActionRouter;
class GameLayout;
class SettingsStore;

class PaceSettings {
public:
    enum class Matches : uint8_t { Ask = 0, AlwaysSkip = 1, AlwaysWatch = 2 };
    enum class Veto : uint8_t { Player = 0, Coach = 1 };

    // Reads the stored values (defaults when none). With a layout that has a settings panel,
    // builds the two rows into it. The store and the layout must outlive the settings.
    PaceSettings(SettingsStore& store, GameLayout* layout);
    ~PaceSettings();
    PaceSettings(const PaceSettings&) = delete;
    PaceSettings& operator=(const PaceSettings&) = delete;

    // The values, and turning them (each change is written to the store at once).
    Matches MatchesSetting() const { return matches_; }
    Veto VetoSetting() const { return veto_; }
    int Speed() const { return speed_; }  // 1, 2 or 4
    void TurnMatches(int by);
    void TurnVeto(int by);
    void SetSpeed(int speed);  // other values than 1, 2 and 4 are ignored

    // What the watch-or-skip question is answered with by the setting: 1 skip, 0 watch, -1
    // ask the player.
    int AutoAnswer() const;
    // Whether the coach plays the user's matches through without the player: the coach
    // vetoes and the setting answers the question.
    bool CoachPlaysMatches() const { return veto_ == Veto::Coach && matches_ != Matches::Ask; }

    // Writes the rows' captions and values in the current language.
    void Refresh();

    // Wiring: MatchesSettingLeft/Right, VetoSettingLeft/Right.
    void RegisterActions(ActionRouter& router);

    static constexpr std::string_view kMatchesKey = "paceMatches";
    static constexpr std::string_view kVetoKey = "paceVeto";
    static constexpr std::string_view kSpeedKey = "paceSpeed";

private:
    void BuildRows();
    LayoutHandle Row(const char* name, float y, const char* icon, const char* left,
                     const char* right, int index);
    void Write(std::string_view key, int value);

    SettingsStore& store_;
    GameLayout* layout_;
    Matches matches_ = Matches::Ask;
    Veto veto_ = Veto::Player;
    int speed_ = 1;
    LayoutListenerId listener_ = 0;
};

}  // namespace quillor

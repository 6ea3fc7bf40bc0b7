#pragma once
// The controls of a watched match: pause, the speeds 1x, 2x and 4x, and "To the result". A
// speed is the game clock's time scale, so every wait of the match driver and of the round
// shrinks alike and the match plays exactly as it would at 1x, only sooner; pause stops the
// clock. The chosen speed is a setting (PaceSettings) and applies to every watched match from
// its first frame on the screen; pause lasts until a speed is tapped. "To the result" plays
// the rest of the match without display, from the round under way, and the day goes on to
// the results.
//
// The clock goes back to its normal speed when the match ends. The controls are built into
// the match panel after the layout is built.

#include <functional>

#include "platform/LayoutTree.h"
#include "platform/Scheduler.h"

namespace quillor {

class ActionRouter;
class GameLayout;
class Match;
class PaceSettings;

class MatchControls {
public:
    // Gives the match being played, none between matches.
    using CurrentMatch = std::function<Match*()>;

    // All references must outlive the controls.
    MatchControls(GameLayout& layout, Scheduler& scheduler, PaceSettings& pace,
                  CurrentMatch currentMatch);
    ~MatchControls();
    MatchControls(const MatchControls&) = delete;
    MatchControls& operator=(const MatchControls&) = delete;

    // The buttons' actions. Each does nothing unless a match is being watched.
    void SetSpeed(int speed);  // 1, 2 or 4
    void Pause();
    void ToTheResult();
    bool Paused() const { return paused_; }

    // Wiring: MatchSpeed:<1|2|4>, MatchPause, ToTheResult.
    void RegisterActions(ActionRouter& router);

    // How fast the clock runs while the rest of a match is played out after "To the result".
    static constexpr float kHurry = 1.0e6f;

private:
    bool Watching() const;
    void Apply();
    void Refresh();
    // Started when the match panel shows a watched match: applies the speed, and gives the
    // clock its normal speed back when the match has ended.
    static Routine WatchRoutine(MatchControls* self);

    GameLayout& layout_;
    LayoutTree& tree_;
    Scheduler& scheduler_;
    PaceSettings& pace_;
    CurrentMatch currentMatch_;
    LayoutHandle panel_;
    LayoutListenerId listener_{};
    bool paused_ = false;
    bool hurrying_ = false;
    RoutineHandle watch_;
};

}  // namespace quillor

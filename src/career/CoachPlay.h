#pragma once
// The coach at the user's veto, when the settings let the coach decide: the coach takes the
// user's turns by its rule (CoachVeto) and the computer answers each as it always does. With
// "always skip" the veto is made at once and the match skipped, so its screen never shows;
// otherwise the veto screen opens as usual, the board slides in and the coach's turns fill it,
// and the board stays up under the watch-or-skip question (or until the setting answers it).

#include "platform/Routine.h"
#include "platform/Scheduler.h"

namespace quillor {

class Manager;
class Match;

class CoachPlay {
public:
    explicit CoachPlay(Manager& manager);
    ~CoachPlay();
    CoachPlay(const CoachPlay&) = delete;
    CoachPlay& operator=(const CoachPlay&) = delete;

    // The user's veto has just opened for `match`; nothing happens unless the coach decides.
    void VetoOpened(Match& match);
    // The coach's turns, up to the end of the veto on the screen.
    void TakeTurns();

private:
    static Routine OnTheBoard(CoachPlay* self, const Match* vetoed);

    Manager& m_;
};

}  // namespace quillor

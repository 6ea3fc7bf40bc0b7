#pragma once
// "Continue": plays days one after another, each exactly as a press of "Next Day" would, and
// stops before the first day that needs the player — a match of the user's team (unless the
// coach plays it, see PaceSettings), a question or a message that waits for an answer, the
// opening of registration for an event the user's club may enter, a stage change, the end of
// the calendar, results that the results setting shows (those of a Major's matches; not while
// the coach plays the user's matches) — or when the player stops it (the button, a tap elsewhere, the back action,
// leaving the main menu), always after the day under way. A match of the user's team that could
// not be foreseen (the team drawn into an event that morning) stops it at the veto, which the
// player then makes; the rest of that day is the player's. While it runs the clock is hurried
// (no day waits for anything but its own steps) and one frame is drawn between two days, in
// which the date card shows the new day. A stop for a registration offers that registration at
// once (RegistrationOffer).

#include <cstdint>

#include "platform/Routine.h"
#include "platform/Scheduler.h"

namespace quillor {

class Manager;

class ContinuePlay {
public:
    // Why continuing stopped last.
    enum class Stop : uint8_t {
        None,          // still running, or never ran
        Player,        // the button, a tap elsewhere or the back action
        LeftMenu,      // the player left the main menu
        UserMatch,     // the user's team plays the next day, or its veto opened and needs the player
        Question,      // a question, the sponsor offers or a message waits for the player
        Results,       // the results setting shows a match's results, which wait for the player
        Registration,  // registration opened today for an event the club may enter
        StageChange,   // the team choice of a new stage
        CalendarEnd,   // the calendar is over
    };

    explicit ContinuePlay(Manager& manager);
    ~ContinuePlay();
    ContinuePlay(const ContinuePlay&) = delete;
    ContinuePlay& operator=(const ContinuePlay&) = delete;

    // Starting (from the main menu, between days) and asking to stop after the day under way.
    void Start();
    void RequestStop();
    bool Running() const { return running_; }
    Stop LastStop() const { return lastStop_; }
    // Days played by the last run.
    int32_t DaysPlayed() const { return daysPlayed_; }

    // What the next day holds for the user's team, and what today opened: the calendar index
    // of the first event whose registration opened today for the club (-1: none).
    bool UserPlaysTomorrow() const;
    bool RegistrationOpenedToday() const { return RegistrationOpeningToday() != -1; }
    int32_t RegistrationOpeningToday() const;

    // How fast the clock runs while a day is being continued through.
    static constexpr float kHurry = 1.0e6f;

private:
    static Routine Run(ContinuePlay* self);
    // Looks at the screens between frames of a day: leaves the results of a match the coach
    // played, notes a veto the player has to make, and keeps the clock hurried unless a match
    // is being watched or the player vetoes.
    void DuringDay();
    Stop AfterDay(int32_t stageBefore, int32_t tournamentBefore) const;
    void Finish(Stop why);

    Manager& m_;
    bool running_ = false;
    bool stopRequested_ = false;
    bool playerNeeded_ = false;
    bool resultsShown_ = false;
    Stop lastStop_ = Stop::None;
    int32_t daysPlayed_ = 0;
};

}  // namespace quillor

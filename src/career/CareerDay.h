#pragma once
// What a day of the career does, in one place: every step the day advance leaves to the career
// (see DayAdvance), in the order of a run, from the user's veto to the end-of-day upkeep, the
// monthly review and the end of the calendar. The rules are written here; what
// is shown goes through DayHost. Wire() gives the steps to the day advance.

#include <cstdint>
#include <memory>

namespace quillor {

class CareerHistory;
class CareerStory;
class DayAdvance;
class DayHost;
class Events;
class League;
class Match;
class MatchSave;
class PlayerNicknames;
class RandomSource;
class Team;
class Teams;
class Tournament;

class CareerDay {
public:
    // The world and the career's records the day changes, all owned by the controller.
    struct Parts {
        Teams& teams;
        std::shared_ptr<Team>& myTeam;
        Events& events;
        League& league;
        PlayerNicknames& nicknames;
        RandomSource& random;
        MatchSave& matchSave;
        CareerHistory& history;
        // The career's story, which takes its samples at the end of the day, when given.
        CareerStory* story = nullptr;
    };
    CareerDay(Parts parts, DayHost& host);

    // Fills the day advance's steps with this day's.
    void Wire(DayAdvance& advance);

    // Whether a match of the day is shown to the player (its name in a pop-up is not, its
    // results screen is): every match when the results setting says so, the Majors' when it
    // says Majors, and always the user's own.
    bool Shown(const Match& match, const Tournament& tournament) const;

private:
    Parts parts_;
    DayHost& host_;
    DayAdvance* advance_ = nullptr;
    // The career stage before the day's experience, for the screen of a new stage.
    int32_t stageBefore_ = 0;
};

}  // namespace quillor

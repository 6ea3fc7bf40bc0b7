#pragma once
// The career's story: a sample of where the user's club stands (StorySample) at the end of
// every seventh day of the calendar, and of every day that won a title, changed the career
// stage or found the user at another club, so that the history charts can draw the club's
// world-ranking place, money and strength over the years and mark what happened when. A new
// career's story starts with its first day played; a career saved before the story was kept
// starts it when it is first loaded (CareerStore), with where its club stands then.
//
// Nothing of the game's rules reads it (the main menu's losing-run warning asks it since when
// the user runs the club). Each sample is stored as the record "story" + n, n counting from 0
// in day order, with the day's save.

#include <cstdint>
#include <string>
#include <vector>

#include "core/StorySample.h"
#include "platform/Result.h"

namespace quillor {

class CareerHistory;
class Team;
class Teams;

class CareerStory {
public:
    static constexpr int32_t kWeek = 7;

    // In day order, one a day at most.
    std::vector<StorySample> samples;

    // The end of the current day (CareerState::day): records the day's sample when one is due
    // (see above; `calendarOver` is the calendar's last day, which always ends the story with
    // one). Whether a sample was recorded.
    bool DayEnded(const Team& club, const Teams& registry, const CareerHistory& history,
                  bool calendarOver);

    // Where the club stands now, as a sample of the current day.
    static StorySample Sample(const Team& club, const Teams& registry, const CareerHistory& history);

    // Taking back a stored sample: one that does not follow the last in day order, or whose
    // figures the game never writes, is refused (why) and changes nothing.
    Status Append(const StorySample& sample);

    void Clear() { samples.clear(); }

    // The first day of the user's time at `club`: the day after the last sample that names
    // another club (a club is taken over at the end of a day, after that day's sample), 1 when
    // every sample names it. The club's matches before that day were not the user's.
    int32_t FirstDayAt(const std::string& club) const;
};

}  // namespace quillor

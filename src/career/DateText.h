#pragma once
// The calendar texts of the career: the date of a day ("01 Jan 2021", "01 янв 2021"), the day
// of the month, and the line about the user's next match ("vs Team tomorrow"). A month has 30
// days, a year 360, and day 1 is 1 January 2021. The texts read `day` from CareerState and are
// written in the current interface language.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/Enums.h"

namespace quillor {

// One match of the user's team as its tournament lists it: the other team and the day.
struct MatchSlot {
    std::string opponent;
    int32_t day = 0;
};

// The user's team's match on a given day of its tournament, none when it has none that day.
using MatchOnDay = std::function<std::optional<MatchSlot>(int32_t day)>;

// The next-match line, and the opponent when a match was found (the dashboard sizes the
// line by the opponent's name).
struct NextMatchText {
    std::string text;
    std::optional<std::string> opponent;
};

class DateText {
public:
    // The date of day (`day` + offset): two-digit day of the month, the month abbreviated in
    // the current language (or the one given), year.
    static std::string GetDateText(int32_t offset);
    static std::string GetDateText(int32_t offset, Language language);
    // The day of the month of the current day, two digits.
    static std::string GetDayText();

    // The user's next match. currentTournament is the calendar index of the team's event
    // (-1: none); firstDay is that event's first day; matchOn finds the team's match on a day.
    // Before the event starts the line looks at its first day, afterwards at tomorrow, and
    // then at the day after tomorrow.
    static NextMatchText GetNextMatchText(int32_t currentTournament, int32_t firstDay,
                                          const MatchOnDay& matchOn);
    // The line itself for an opponent met `daysAhead` days from today.
    static std::string MatchLine(const std::string& opponent, int32_t daysAhead);
    static std::string NoRegisteredEvents();
};

}  // namespace quillor

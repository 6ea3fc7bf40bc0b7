/*
 * Works out the calendar texts by integer arithmetic on the career's day number. The date
 * functions count days from zero and split that count into day, month and year. GetNextMatchText
 * asks the caller's function about two days at most and passes a match it finds to MatchLine,
 * which words the sentence in all three languages before handing them to Tr.
 */
#include "career/DateText.h"

#include <cstdio>

#include "core/CareerState.h"
#include "ui/text/TranslateObject.h"

namespace quillor {

namespace {

// Twelve months of 30 days fill the 360-day year exactly, so the year changes together with the
// month.
constexpr int kMonthDays = 30;
constexpr int kYearDays = 360;
constexpr int kFirstYear = 2021;
// The months as each language abbreviates them after a day: Russian in the genitive ("01 мая"),
// German with its own names (Mär, Mai, Okt, Dez).
constexpr const char* kMonths[kLanguageCount][12] = {
    {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
    {"янв", "фев", "мар", "апр", "мая", "июн", "июл", "авг", "сен", "окт", "ноя", "дек"},
    {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"},
};

// A non-negative number with at least two digits ("00" format).
std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

}  // namespace

std::string DateText::GetDateText(int32_t offset) {
    return GetDateText(offset, TranslateObject::language);
}

std::string DateText::GetDateText(int32_t offset, Language language) {
    // Day 391 with offset 0 makes d 390: day 1, month index 1, year 2022, so "01 Feb 2022". The
    // offset must keep d from going negative, as from -30 down the month index would fall before
    // the table.
    const int32_t d = CareerState::day - 1 + offset;
    const int32_t dayOfMonth = d % kMonthDays + 1;
    const int32_t month = (d / kMonthDays) % 12;
    const int32_t year = d / kYearDays + kFirstYear;
    // The language's numeric value picks the row, so kMonths must keep the order of the enum.
    return TwoDigits(dayOfMonth) + " " + kMonths[static_cast<int>(language)][month] + " " +
           std::to_string(year);
}

std::string DateText::GetDayText() { return TwoDigits((CareerState::day - 1) % kMonthDays + 1); }

NextMatchText DateText::GetNextMatchText(int32_t currentTournament, int32_t firstDay,
                                         const MatchOnDay& matchOn) {
    // Calling an empty std::function would throw, so it counts as having no event.
    if (currentTournament == -1 || !matchOn) return {NoRegisteredEvents(), std::nullopt};
    const int32_t today = CareerState::day;
    // On the first day itself the search already starts at tomorrow: with today and firstDay both
    // 10, it asks for 11, then 12.
    std::optional<MatchSlot> match = matchOn(today < firstDay ? firstDay : today + 1);
    if (!match) match = matchOn(today + 2);
    if (!match) return {NoRegisteredEvents(), std::nullopt};
    // The countdown uses the day the slot carries, not the day asked for.
    return {MatchLine(match->opponent, match->day - today), match->opponent};
}

std::string DateText::MatchLine(const std::string& opponent, int32_t daysAhead) {
    const std::string n = std::to_string(daysAhead);
    const bool tomorrow = daysAhead == 1;
    const std::string english = "vs " + opponent + (tomorrow ? " tomorrow" : " in " + n + " days");
    // Russian counts "2 дня" up to four, "5 дней" from five on.
    const std::string russian =
        "против " + opponent +
        (tomorrow ? " завтра" : " через " + n + (daysAhead > 4 ? " дней" : " дня"));
    const std::string german =
        "gegen " + opponent + (tomorrow ? " morgen" : " durch " + n + " tagen");
    return Tr(english, russian, german);
}

std::string DateText::NoRegisteredEvents() {
    return Tr("No registered events", "Нет зарегистрированных турниров",
              "Keine registrierten Turniere");
}

}  // namespace quillor

// The date and day texts of the 30-day calendar, and the next-match line with the days it
// looks at and its three languages.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "career/DateText.h"
#include "core/CareerState.h"
#include "ui/text/TranslateObject.h"

namespace quillor {
namespace {

// Shared base of the date and match-line tests. A test sets the static CareerState::day and
// TranslateObject::language directly, then compares the text DateText returns for them.
class DateTextTest : public ::testing::Test {
protected:
    // Both values are static and outlive a test object, so they are reset before each test and
    // again in the destructor. Otherwise a Russian or German case would leave its language to
    // whatever test runs next.
    DateTextTest() {
        CareerState::ResetCareerState();
        TranslateObject::language = Language::English;
    }
    ~DateTextTest() override {
        CareerState::ResetCareerState();
        TranslateObject::language = Language::English;
    }

    // The user's matches of one tournament by day; records which days were asked about.
    MatchOnDay Schedule(std::map<int32_t, std::string> matches) {
        // The map is captured by value, so the lookup keeps its own copy after Schedule returns.
        // The fixture is captured by pointer and has to outlive the lookup.
        return [this, matches](int32_t day) -> std::optional<MatchSlot> {
            // The day is recorded before the search, so days without a match show up too, and in
            // the order they were asked.
            asked.push_back(day);
            const auto found = matches.find(day);
            if (found == matches.end()) return std::nullopt;
            return MatchSlot{found->second, day};
        };
    }

    std::vector<int32_t> asked;
};

// The expected date is that of day plus offset, where day 1 is 01 Jan 2021.
struct DateCase {
    int32_t day;
    int32_t offset;
    const char* date;
};

class DateTexts : public DateTextTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(DateTexts, WritesDayMonthAndYear) {
    CareerState::day = GetParam().day;
    EXPECT_EQ(DateText::GetDateText(GetParam().offset), GetParam().date);
}

// Months have 30 days and years 360, counted from day 1. Day 28 with offset 5 is day 33, the third
// day of the second month: 03 Feb. Day 3600 with offset 1 is day 3601, ten full years after day 1:
// 01 Jan 2031.
INSTANTIATE_TEST_SUITE_P(Calendar, DateTexts,
                         ::testing::Values(DateCase{1, 0, "01 Jan 2021"}, DateCase{31, 0, "01 Feb 2021"},
                                           DateCase{330, 0, "30 Nov 2021"},
                                           DateCase{360, 0, "30 Dec 2021"},
                                           DateCase{361, 0, "01 Jan 2022"},
                                           DateCase{28, 5, "03 Feb 2021"},
                                           DateCase{3600, 1, "01 Jan 2031"}));

// Each language names the month its own way; the current one is used unless one is given.
TEST_F(DateTextTest, MonthsAreAbbreviatedInTheLanguage) {
    struct Case {
        int32_t day;
        Language language;
        const char* date;
    };
    const Case cases[] = {
        {1, Language::Russian, "01 янв 2021"},   {121, Language::Russian, "01 мая 2021"},
        {360, Language::Russian, "30 дек 2021"}, {1, Language::German, "01 Jan 2021"},
        {61, Language::German, "01 Mär 2021"},   {300, Language::German, "30 Okt 2021"},
        {121, Language::English, "01 May 2021"},
    };
    for (const Case& c : cases) {
        CareerState::day = c.day;
        // The static language still holds the previous case's value here, so the argument has to
        // win over it: the first case asks for Russian while English is current.
        EXPECT_EQ(DateText::GetDateText(0, c.language), c.date);
        TranslateObject::language = c.language;
        EXPECT_EQ(DateText::GetDateText(0), c.date);
    }
}

TEST_F(DateTextTest, DayTextIsTheDayOfTheMonthInTwoDigits) {
    // Day 365 is five days into the second year, hence 05.
    const std::pair<int32_t, const char*> cases[] = {{1, "01"}, {30, "30"}, {31, "01"}, {365, "05"}};
    for (const auto& [day, text] : cases) {
        CareerState::day = day;
        EXPECT_EQ(DateText::GetDayText(), text) << "day " << day;
    }
}

TEST_F(DateTextTest, WithoutATournamentThereAreNoRegisteredEvents) {
    // The index -1 stands for no tournament. A match is on offer on day 40, so the line stays
    // empty because of the index, and the lookup is not called at all.
    const NextMatchText line = DateText::GetNextMatchText(-1, 40, Schedule({{40, "Alpha"}}));
    EXPECT_EQ(line.text, "No registered events");
    EXPECT_FALSE(line.opponent);
    EXPECT_TRUE(asked.empty());
}

TEST_F(DateTextTest, BeforeTheEventStartsTheLineLooksAtItsFirstDay) {
    CareerState::day = 37;
    // The match on day 38 lies before the start day and is not asked about. The count runs from
    // today to the start: 40 - 37 = 3.
    const NextMatchText line = DateText::GetNextMatchText(4, 40, Schedule({{40, "Alpha"}, {38, "Early"}}));
    EXPECT_EQ(line.text, "vs Alpha in 3 days");
    EXPECT_EQ(line.opponent, "Alpha");
    EXPECT_EQ(asked, (std::vector<int32_t>{40}));
}

TEST_F(DateTextTest, OnTheFirstDayTheLineLooksAtTomorrowThenTheDayAfter) {
    CareerState::day = 40;
    // Today's match is left out, and a match found on day 41 ends the search before day 42 is
    // asked.
    EXPECT_EQ(DateText::GetNextMatchText(4, 40, Schedule({{40, "Today"}, {41, "Beta"}})).text,
              "vs Beta tomorrow");
    EXPECT_EQ(asked, (std::vector<int32_t>{41}));

    // The list grows over calls, so it is emptied before the next one.
    asked.clear();
    EXPECT_EQ(DateText::GetNextMatchText(4, 40, Schedule({{40, "Today"}, {42, "Gamma"}})).text,
              "vs Gamma in 2 days");
    EXPECT_EQ(asked, (std::vector<int32_t>{41, 42}));

    asked.clear();
    // Day 43 is three days ahead, outside the two days looked at once the event has begun.
    const NextMatchText none = DateText::GetNextMatchText(4, 40, Schedule({{40, "Today"}, {43, "Late"}}));
    EXPECT_EQ(none.text, "No registered events");
    EXPECT_FALSE(none.opponent);
    EXPECT_EQ(asked, (std::vector<int32_t>{41, 42}));
}

struct LineCase {
    Language language;
    // Only 1 or 2 fits here: the event began on day 1 and today is day 10, so the search covers
    // days 11 and 12.
    int32_t daysAhead;
    const char* line;
};

class MatchLines : public DateTextTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(MatchLines, SpeakTheCurrentLanguage) {
    TranslateObject::language = GetParam().language;
    CareerState::day = 10;
    const int32_t matchDay = 10 + GetParam().daysAhead;
    EXPECT_EQ(DateText::GetNextMatchText(0, 1, Schedule({{matchDay, "Kestrel"}})).text,
              GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, MatchLines,
    ::testing::Values(LineCase{Language::English, 1, "vs Kestrel tomorrow"},
                      LineCase{Language::English, 2, "vs Kestrel in 2 days"},
                      LineCase{Language::Russian, 1, "против Kestrel завтра"},
                      LineCase{Language::Russian, 2, "против Kestrel через 2 дня"},
                      LineCase{Language::German, 1, "gegen Kestrel morgen"},
                      LineCase{Language::German, 2, "gegen Kestrel durch 2 tagen"}));

TEST_F(DateTextTest, RussianSaysDnyaUpToFourDaysAndDneyFromFive) {
    TranslateObject::language = Language::Russian;
    // MatchLine is called directly because a running event never gives a count above 2. Larger
    // counts come up before an event starts, and the Russian word changes between 4 and 5.
    EXPECT_EQ(DateText::MatchLine("Kestrel", 3), "против Kestrel через 3 дня");
    EXPECT_EQ(DateText::MatchLine("Kestrel", 4), "против Kestrel через 4 дня");
    EXPECT_EQ(DateText::MatchLine("Kestrel", 5), "против Kestrel через 5 дней");
    EXPECT_EQ(DateText::NoRegisteredEvents(), "Нет зарегистрированных турниров");
    TranslateObject::language = Language::German;
    EXPECT_EQ(DateText::NoRegisteredEvents(), "Keine registrierten Turniere");
}

}  // namespace
}  // namespace quillor

/*
 * Pins down the calendar that Events builds from a random source, mostly against a hand-written
 * table of one year's entries. Days, kinds and qualifier links must come out the same whatever is
 * drawn, so the calendar tests use seeded random numbers, while the builder tests replay scripted
 * draws to check titles, prizes and points exactly. The table's row number doubles as the calendar
 * index, which the repeat and lookup tests rely on. A new Events starts empty, so
 * GenerateTournaments has to run before entries are read.
 */
#include "competitions/Events.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CompetitionWorld.h"
#include "platform/SeededRandom.h"
#include "support/ScriptedDraws.h"

namespace quillor {
namespace {

const std::vector<std::string> kLogoKeys{"iem", "star", "esl", "hype", "blast", "dh"};

// The kind of each of a year's 57 entries: type label, tier, format, registration rule, Major.
struct Kind {
    const char* type;
    int tier;
    // 1 is Tournament::kQualifier and 0 is kMainEvent; events that have no qualifier also carry 0.
    int btype;
    // 0 means invitation only, which an entry fed by a qualifier must be; 1 means open.
    int open;
    bool isMajor;
};
constexpr Kind kOnlineQual{"Online", 3, 1, 1, false};
constexpr Kind kOnlineMain{"Online", 3, 0, 0, false};
constexpr Kind kOnline{"Online", 3, 0, 1, false};
constexpr Kind kT2Qual{"T2 LAN", 2, 1, 1, false};
constexpr Kind kT2Main{"T2 LAN", 2, 0, 0, false};
constexpr Kind kT2{"T2 LAN", 2, 0, 1, false};
constexpr Kind kT1Qual{"T1 LAN", 1, 1, 1, false};
constexpr Kind kT1Main{"T1 LAN", 1, 0, 0, false};
// Same values as kT1Main, so the kind check cannot tell them apart. The name marks an entry with
// no qualifier before it, such as day 62; the difference shows only in which entries have an
// unlockEvent.
constexpr Kind kT1Closed{"T1 LAN", 1, 0, 0, false};
// Tier 0 like the stage it feeds, yet labelled "T1 LAN" rather than "Major Qual".
constexpr Kind kMajorQualQual{"T1 LAN", 0, 1, 1, false};
constexpr Kind kMajorQualMain{"Major Qual", 0, 0, 0, false};
constexpr Kind kMajorQualOpen{"Major Qual", 0, 0, 1, false};
constexpr Kind kMajor{"Major", 0, 0, 0, true};

struct YearEntry {
    int day;
    Kind kind;
};
// Rows are in day order, and a qualifier must stand directly before the event it feeds, three days
// earlier: day 132 is row 21 and day 135 is row 22. Moving a row changes the indices expected
// elsewhere, such as 27 for the first Major.
const YearEntry kYear[57] = {
    {2, kOnlineQual},     {5, kOnlineMain},     {12, kOnline},        {19, kT2Qual},
    {22, kT2Main},        {32, kOnline},        {39, kT2Qual},        {42, kT2Main},
    {49, kT1Qual},        {52, kT1Main},        {62, kT1Closed},      {69, kT1Qual},
    {72, kT1Main},        {79, kT2},            {92, kT2Qual},        {95, kT2Main},
    {102, kOnline},       {109, kT1Qual},       {112, kT1Main},       {122, kT1Qual},
    {125, kT1Main},       {132, kMajorQualQual}, {135, kMajorQualMain}, {142, kT1Closed},
    {152, kT1Closed},     {159, kMajorQualOpen}, {166, kMajorQualOpen}, {173, kMajor},
    {182, kOnlineQual},   {185, kOnlineMain},   {192, kOnline},       {199, kT1Qual},
    {202, kT1Main},       {212, kT1Qual},       {215, kT1Main},       {222, kT1Closed},
    {229, kT2Qual},       {232, kT2Main},       {242, kT1Qual},       {245, kT1Main},
    {252, kT1Closed},     {259, kT2Qual},       {262, kT2Main},       {272, kT2Qual},
    {275, kT2Main},       {282, kT2},           {289, kMajorQualQual}, {292, kMajorQualMain},
    {302, kT1Closed},     {309, kMajorQualOpen}, {316, kMajorQualOpen}, {323, kMajor},
    {332, kT1Qual},       {335, kT1Main},       {342, kT1Qual},       {345, kT1Main},
    {352, kOnline},
};

class EventsTest : public test::CompetitionTest {};

TEST_F(EventsTest, OneYearHasItsFiftySevenEntriesOnTheirDaysAndOfTheirKinds) {
    Events events(kLogoKeys);
    SeededRandom random(3);
    events.GenerateTournaments(1, random);
    // An assertion that stops the test, because the loop below indexes 57 entries without checking
    // the size again.
    ASSERT_EQ(events.GetTournaments().size(), 57u);
    for (std::size_t i = 0; i < 57; ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        const Tournament& t = *events.GetTournaments()[i];
        EXPECT_EQ(t.day, kYear[i].day);
        EXPECT_EQ(t.type, kYear[i].kind.type);
        EXPECT_EQ(t.tier, kYear[i].kind.tier);
        EXPECT_EQ(t.btype, kYear[i].kind.btype);
        EXPECT_EQ(t.open, kYear[i].kind.open);
        EXPECT_EQ(t.isMajor, kYear[i].kind.isMajor);
        // Generation only schedules: state 0, not called and no groups mean that no teams have
        // been drawn yet.
        EXPECT_EQ(t.state, 0);
        EXPECT_FALSE(t.isCalled);
        EXPECT_TRUE(t.groups.empty());
    }
}

TEST_F(EventsTest, TenYearsRepeatTheYearEveryThreeHundredSixtyDays) {
    Events events(kLogoKeys);
    SeededRandom random(5);
    events.GenerateTournaments(10, random);
    const auto& list = events.GetTournaments();
    ASSERT_EQ(list.size(), 570u);
    // Nine full years before the last one, then the last row's day: 9 * 360 + 352 = 3592.
    EXPECT_EQ(list.back()->day, 3592);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The quotient is the year and the remainder the row. Entry 84 is year 1, row 27, so it
        // starts on day 360 + 173 = 533.
        EXPECT_EQ(list[i]->day, 360 * static_cast<int>(i / 57) + kYear[i % 57].day) << i;
        // Lookup goes by start day, so this holds only while no two entries share one, even across
        // years: day 352 is followed by 362.
        EXPECT_EQ(events.GetTournamentIndex(*list[i]), static_cast<int>(i));
    }
}

// The ten-year calendar's last match is the final of its last event, day 3592 + 6. From that
// day on, or as soon as every entry is finished, the calendar is over; an empty one never is.
TEST_F(EventsTest, TheCalendarIsOverAfterItsLastMatchDay) {
    Events events(kLogoKeys);
    EXPECT_EQ(events.LastMatchDay(), 0);
    // Day 5000 is past the last match day of 0, so comparing days alone would wrongly call an
    // empty calendar over.
    EXPECT_FALSE(events.CalendarOver(5000));
    SeededRandom random(5);
    events.GenerateTournaments(10, random);
    EXPECT_EQ(events.LastMatchDay(), 3598);
    EXPECT_FALSE(events.CalendarOver(3597));
    EXPECT_TRUE(events.CalendarOver(3598));
    // Day 3000 lies before the last match day, so only the finished states can make the calendar
    // over here. A single unfinished entry, set below, is enough to undo that.
    for (const auto& entry : events.tournamentList1) entry->state = 2;
    EXPECT_TRUE(events.CalendarOver(3000)) << "every entry finished";
    events.tournamentList1.back()->state = 1;
    EXPECT_FALSE(events.CalendarOver(3000));
}

// A qualifier feeds the next entry, which starts three days later, is invitation only and
// shares the organiser and logo; every other entry feeds nothing.
TEST_F(EventsTest, QualifiersFeedTheNextEntryOfTheirOrganiser) {
    Events events(kLogoKeys);
    SeededRandom random(11);
    events.GenerateTournaments(2, random);
    const auto& list = events.GetTournaments();
    int qualifiers = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Tournament& t = *list[i];
        if (t.btype != Tournament::kQualifier) {
            EXPECT_EQ(t.unlockEvent, -1) << i;
            continue;
        }
        ++qualifiers;
        // The link is an index into the whole calendar, not into its year: the second year's first
        // qualifier is entry 57 and must point to 58.
        ASSERT_EQ(t.unlockEvent, static_cast<int>(i) + 1);
        const Tournament& fed = *list[i + 1];
        EXPECT_EQ(fed.day, t.day + 3);
        EXPECT_EQ(fed.open, 0);
        EXPECT_EQ(fed.btype, Tournament::kMainEvent);
        // Cuts the last seven characters without looking at them, "EPL (Qual)" becoming "EPL"; the
        // comparison that follows proves they really were the suffix.
        const std::string organiser =
            t.title.substr(0, t.title.size() - std::string(" (Qual)").size());
        EXPECT_EQ(t.title, organiser + " (Qual)");
        // rfind from position 0 is a starts-with test. The added space makes sure that the whole
        // organiser name matches and that something, the city, follows it.
        EXPECT_EQ(fed.title.rfind(organiser + " ", 0), 0u) << fed.title;
        EXPECT_EQ(fed.logo, t.logo);
    }
    // Keeps the loop from passing with no qualifiers at all. The table has 2 online, 6 tier 2, 9
    // tier 1 and 2 Major qualifying ones, 19 a year.
    EXPECT_EQ(qualifiers, 2 * 19);
}

// Each builder draws organiser, city, then per tournament (qualifier first) the prize
// deviation and, where paid, the major points; the scripted source checks every range, so the
// extremes below also show that both ends of each range can be drawn.
struct BuilderCase {
    const char* name;
    // The lambdas fix the start day and, for builders that also make a qualifier, its calendar
    // index: day 19 is row 3, day 132 is row 21.
    std::function<Events::Built(const Events&, RandomSource&)> build;
    std::vector<int32_t> draws;
    // This and the two lists below run in parallel, one element per tournament built, qualifier
    // first.
    std::vector<std::string> titles;
    std::vector<int32_t> prizes;
    // A qualifier has 0 here, and its points draw goes to the main event alone.
    std::vector<int> majorPoints;
};

TEST_F(EventsTest, BuildersDrawInOrderOverInclusiveRanges) {
    // The expected prizes are linear in the deviation. Tier 1 main events fit 800,000 + 1,000 per
    // step, so -400 gives 400,000 and 500 gives 1,300,000; their qualifiers fit 160,000 + 200 per
    // step, so -300 gives 100,000. Points add the draw to a base, 50 + 29 = 79 in Tier1QP and 100
    // + 59 = 159 in Tier0QP, while Tier0MP has a fixed 254 and no points draw.
    const std::vector<BuilderCase> cases{
        {"Tier3Q", [](const Events& e, RandomSource& r) { return e.Tier3Q(2, 0, r); },
         {0, 0, -15, 25}, {"EXTM (Qual)", "EXTM Sevilla"}, {2000, 50000}, {0, 0}},
        {"Tier3", [](const Events& e, RandomSource& r) { return e.Tier3(12, r); },
         {6, 64, -15}, {"DH Masters Melbourne"}, {10000}, {0}},
        {"Tier2Q", [](const Events& e, RandomSource& r) { return e.Tier2Q(19, 3, r); },
         {1, 8, 50, -50}, {"StarSeries (Qual)", "StarSeries Katowice"}, {60000, 50000}, {0, 0}},
        {"Tier2", [](const Events& e, RandomSource& r) { return e.Tier2(79, r); },
         {2, 9, 100}, {"EPL Cologne"}, {200000}, {0}},
        {"Tier1Q", [](const Events& e, RandomSource& r) { return e.Tier1Q(69, 11, r); },
         {3, 1, -300, 500}, {"Hypecenter (Qual)", "Hypecenter Sydney"}, {100000, 1300000}, {0, 0}},
        {"Tier1QP", [](const Events& e, RandomSource& r) { return e.Tier1QP(49, 8, r); },
         {4, 2, 450, -400, 29}, {"BOOM Premier (Qual)", "BOOM Premier Bayern"}, {250000, 400000},
         {0, 79}},
        {"Tier1C", [](const Events& e, RandomSource& r) { return e.Tier1C(62, r); },
         {5, 3, 0}, {"DH Open Kiyv"}, {800000}, {0}},
        {"Tier1CP", [](const Events& e, RandomSource& r) { return e.Tier1CP(152, r); },
         {0, 4, 500, 0}, {"EXTM Malmo"}, {1300000}, {50}},
        {"Tier0QP", [](const Events& e, RandomSource& r) { return e.Tier0QP(132, 21, r); },
         {1, 5, 200, -600, 59}, {"StarSeries (Qual)", "StarSeries Leipzig"}, {200000, 200000},
         {0, 159}},
        {"Tier0P", [](const Events& e, RandomSource& r) { return e.Tier0P(159, r); },
         {2, 6, 500, 0}, {"EPL Dallas"}, {1300000}, {100}},
        {"Tier0MP", [](const Events& e, RandomSource& r) { return e.Tier0MP(173, r); },
         {3, 7, 1000}, {"Hypecenter Moscow"}, {3000000}, {254}},
    };
    const Events events(kLogoKeys);
    for (const BuilderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh script for each case, so draws left over from one cannot shift the values of the
        // next.
        test::ScriptedDraws draws;
        for (const int32_t d : c.draws) draws->AddInt(d);
        const Events::Built built = c.build(events, *draws);
        ASSERT_EQ(built.size(), c.titles.size());
        for (std::size_t i = 0; i < built.size(); ++i) {
            EXPECT_EQ(built[i]->title, c.titles[i]);
            EXPECT_EQ(built[i]->prizePool, c.prizes[i]);
            EXPECT_EQ(built[i]->majorPoints, c.majorPoints[i]);
        }
    }
}

TEST_F(EventsTest, LogosComeByKeyAndAMissingPictureLeavesNoLogo) {
    EXPECT_EQ(LogoSprite(kLogoKeys, "dh"), std::optional<std::string>("dh"));
    EXPECT_EQ(LogoSprite(kLogoKeys, "nope"), std::nullopt);

    // Without a picture for "iem" the organiser's events have no logo, and nothing fails.
    Events events({"star"});
    test::ScriptedDraws draws;
    // Organiser, city, prize deviation. Organiser 0 uses the "iem" picture, which this Events was
    // not given; organiser 1 uses "star", which it was.
    draws->Ints({0, 0, 0});
    EXPECT_EQ(events.Tier3(12, *draws)[0]->logo, "");
    draws->Ints({1, 0, 0});
    EXPECT_EQ(events.Tier3(12, *draws)[0]->logo, "star");

    struct SizeCase {
        const char* key;
        int size;
    };
    // "iem" and "dh" have sizes of their own; the other keys tried share 56.
    for (const SizeCase c : {SizeCase{"iem", 128}, SizeCase{"dh", 72}, SizeCase{"star", 56},
                             SizeCase{"blast", 56}, SizeCase{"", 56}}) {
        EXPECT_EQ(LogoSize(c.key), c.size) << c.key;
    }
}

TEST_F(EventsTest, CalendarIndexIsFoundByStartDay) {
    Events events(kLogoKeys);
    SeededRandom random(1);
    events.GenerateTournaments(1, random);
    // Starts on day 3, between the entries of days 2 and 5, so no calendar entry matches.
    const Tournament elsewhere("Elsewhere", "Online", 3, 1000, 3, 0, "", false, 0, 1, -1);
    EXPECT_EQ(events.GetTournamentIndex(elsewhere), -1);
    EXPECT_EQ(events.GetTournamentIndex(*events.GetTournaments()[27]), 27);
    // Valid indices run from 0 to 56, so these are the first one past each end.
    EXPECT_EQ(events.At(57), nullptr);
    EXPECT_EQ(events.At(-1), nullptr);
    // The static pointer must lead to this test's own instance, although other tests construct
    // theirs in the same program.
    EXPECT_EQ(Events::events, &events);
}

}  // namespace
}  // namespace quillor

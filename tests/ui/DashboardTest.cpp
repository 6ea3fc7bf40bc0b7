// The main-menu dashboard: role coverage over the whole roster, team value, trophies, the
// next-match line and its size, the date, the statistic leader; its number formats; and the
// statistics tab switch.

#include <gtest/gtest.h>

#include "core/NumberFormat.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "core/TinyWorld.h"
#include "support/ScriptedDraws.h"
#include "ui/screens/Dashboard.h"

namespace quillor {
namespace {

// The tint of the selected statistics tab. SameColor compares with ==, so the drawn colour has to
// equal these float divisions exactly.
constexpr Color kPink{253.0f / 255, 63.0f / 255, 90.0f / 255, 1};

// Exact on all four channels, alpha included, with no tolerance: a colour that is off by rounding
// counts as a different one.
bool SameColor(const Color& a, const Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The constructor body runs after the members are built, so the dashboard already exists when
// myTeam is pointed at T1. The tests therefore rely on the dashboard following the myTeam
// variable, not the team it held at construction.
class DashboardTest : public test::UiFixture {
protected:
    DashboardTest() {
        myTeam = registry.teams[1];  // T1, first in the ranking
        dashboard.RegisterActions(router);
    }

    // The player joins only the pool and no team's roster. The order of calls matters, since ties
    // for the statistic leader go to the earlier entry. The returned pointer lets a test set the
    // figures after the player has been added.
    std::shared_ptr<Player> AddToPool(const std::string& nickname, Role role = Role::Lurk) {
        auto player = test::MakePlayer(nickname, "T2", role);
        registry.playersInfo.AddPlayer(player);
        return player;
    }

    // Colours of the five role images: sniper, entry, IGL, lurk, support.
    std::vector<std::string> RoleColours() const {
        std::vector<std::string> colours;
        // All five images share one name, so a role is known only by its place in the order
        // FindAll returns.
        for (const LayoutHandle image : tree.FindAll(layout["mainUI"], "mainRoles")) {
            const Color& c = tree.Get(image)->color;
            // White marks a covered role and red a missing one. Any other colour becomes "?",
            // which matches no expectation and so fails the test.
            colours.push_back(SameColor(c, {1, 1, 1, 1}) ? "white" : SameColor(c, {1, 0, 0, 1}) ? "red" : "?");
        }
        return colours;
    }

    // Must stay declared before the dashboard, which is constructed from it and from its
    // playersInfo.
    Teams registry = test::TinyWorld(5);
    Dashboard dashboard{layout, screens, *draws, registry, registry.playersInfo, myTeam};
};

TEST_F(DashboardTest, RoleImagesLookAtTheWholeRosterBenchIncluded) {
    // The only sniper comes sixth, so a check of the first five players alone would leave the
    // sniper image red. Nobody plays support.
    const Role roles[] = {Role::Entry, Role::Entry, Role::IGL, Role::Lurk, Role::Lurk, Role::Sniper};
    int n = 0;
    for (const Role role : roles) myTeam->players.push_back(test::MakePlayer("p" + std::to_string(n++), "T1", role));
    myTeam->support = true;  // left over from an earlier roster
    // Scripts the draw that picks which statistic the leader line shows; 0 is the rating. Each
    // update or opening of the menu in these tests gets its own scripted draw.
    draws->AddInt(0);
    dashboard.MainMenuUpdate();
    EXPECT_EQ(RoleColours(), (std::vector<std::string>{"white", "white", "white", "white", "red"}));
    // The dashboard only shows the coverage; storing it in the team is the controller's
    // (ManagerTest, OpeningTheMainMenuStoresTheWholeRostersRoleCoverage).
    EXPECT_FALSE(myTeam->sniper);
    // The stale flag survives although the support image is red, so the colours come from the
    // roster and not from the stored flags.
    EXPECT_TRUE(myTeam->support);
}

TEST_F(DashboardTest, OpeningTheMenuShowsValueTrophiesAndDate) {
    // Strength 90, age 24, sniper of the leading club: 600 000 × 1.265625 × 2.75.
    myTeam->players.push_back(test::MakePlayer("Ace", "T1", Role::Sniper, 90, 24));
    myTeam->players.push_back(test::MakePlayer("Bolt", "T1", Role::Sniper, 90, 24));
    // Written straight to the field without AddPlace, so the trophy line must also be right when
    // only this field is set. Second place is left untouched and shows as 0.
    myTeam->place1st = 3;
    myTeam->place3rd = 12;
    dashboard.dateText = [] { return std::string("03 Feb 2021"); };
    draws->AddInt(0);
    ShowScreen("menu");
    // The product is 2 088 281.25 for each player. The stored value is the whole 2 088 281, and
    // two of them make 4 176 562.
    EXPECT_EQ(driver.Text("mainValue"), "4 176 562 $");
    EXPECT_EQ(myTeam->players[0]->GetValue(), 2088281) << "the stored value is refreshed";
    EXPECT_EQ(driver.Text("main1st"), "3");
    EXPECT_EQ(driver.Text("main2nd"), "0");
    EXPECT_EQ(driver.Text("main3rd"), "12");
    EXPECT_EQ(driver.Text("mainDate"), "03 Feb 2021");
}

// A club that won 300 titles shows 300, though the stored byte has wrapped to 44.
TEST_F(DashboardTest, TrophiesPast256ShowTheTrueCount) {
    myTeam->players.push_back(test::MakePlayer("Ace", "T1", Role::Sniper, 90, 24));
    for (int i = 0; i < 300; ++i) myTeam->AddPlace(1);
    // Guards the premise: 300 - 256 = 44. If the byte had not wrapped, the check below would not
    // tell the true count from the stored one.
    ASSERT_EQ(myTeam->place1st, 44);
    draws->AddInt(0);
    ShowScreen("menu");
    EXPECT_EQ(driver.Text("main1st"), "300");
}

// On every shape Next Day, Continue and the page button stand in one row at the bottom of
// the safe area, the two buttons of the corner at least 48 units from the screen's edges,
// where a phone's rounded corner leaves them whole; the money strip keeps as clear of the
// top right corner.
TEST_F(DashboardTest, TheBottomRowKeepsInLineAndClearOfThePhonesCorners) {
    // The shapes are 16:9, 19.5:9, 20:9, 16:10 and 4:3.
    const Vec2 shapes[] = {{1920, 1080}, {2340, 1080}, {2400, 1080}, {1920, 1200}, {1920, 1440}};
    for (const Vec2& shape : shapes) {
        SCOPED_TRACE(std::to_string(static_cast<int>(shape.x)) + " x " + std::to_string(static_cast<int>(shape.y)));
        tree.SetScreen(shape);
        draws->AddInt(0);
        ShowScreen("menu");
        const LayoutRect nextDay = tree.WorldRect(layout["nextDayButton"]);
        // World coordinates have their origin at the screen's centre with y pointing up, so the
        // edges lie at plus and minus half the shape. At 2340 x 1080 the button may reach x = 1122
        // and go down to y = -492.
        EXPECT_LE(nextDay.centre.x + nextDay.size.x / 2, shape.x / 2 - 48);
        EXPECT_GE(nextDay.centre.y - nextDay.size.y / 2, -shape.y / 2 + 48);
        for (const char* inLine : {"continueButton", "pageButton"}) {
            // A button the layout does not have is skipped, not reported.
            if (!layout.Has(inLine)) continue;
            EXPECT_FLOAT_EQ(tree.WorldRect(layout[inLine]).centre.y, nextDay.centre.y) << inLine;
        }
        const LayoutRect status = tree.WorldRect(layout["menuStatus"]);
        EXPECT_LE(status.centre.x + status.size.x / 2, shape.x / 2 - 48);
        EXPECT_LE(status.centre.y + status.size.y / 2, shape.y / 2 - 16);
    }
}

struct NextMatchCase {
    const char* name;
    std::optional<std::string> opponent;  // none: no match found
    float fontSize;
};

class NextMatchLabel : public DashboardTest, public ::testing::WithParamInterface<NextMatchCase> {};

TEST_P(NextMatchLabel, ShrinksForLongOpponentNames) {
    tree.Get(layout["mainNextMatch"])->fontSize = 40;
    const std::optional<std::string> opponent = GetParam().opponent;
    const std::string text = opponent ? "vs " + *opponent + " tomorrow" : "No registered events";
    // The opponent travels beside the finished text because the size follows the name, not the
    // line: "No registered events" is 20 characters long and still keeps size 40.
    dashboard.nextMatch = [=] { return Dashboard::NextMatchLine{text, opponent}; };
    draws->AddInt(0);
    dashboard.MainMenuUpdate();
    EXPECT_EQ(driver.Text("mainNextMatch"), text);
    EXPECT_EQ(driver.FontSize("mainNextMatch"), GetParam().fontSize);
}

// Names of 13 and 14 characters both give 38, 15 gives 37 and 20 gives 32. The Cyrillic name has
// 13 characters but 25 bytes in UTF-8, so counting bytes would make it longer than the
// 20-character case. The name field becomes part of the test's name, so it must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(
    Opponents, NextMatchLabel,
    ::testing::Values(NextMatchCase{"NoMatchKeepsTheSize", std::nullopt, 40},
                      NextMatchCase{"FourteenCharacters", std::string("Fourteen Chars"), 38},
                      NextMatchCase{"FifteenCharacters", std::string("Fifteen Letters"), 37},
                      NextMatchCase{"TwentyCharacters", std::string("Twenty Characters!!"
                                                                    "!"), 32},
                      NextMatchCase{"CountsCharactersNotBytes", std::string("Ледяные Волки"), 38}),
    [](const ::testing::TestParamInfo<NextMatchCase>& param) { return std::string(param.param.name); });

struct LeaderCase {
    int draw;
    const char* stat;
    const char* nick;
    const char* figure;
};

class StatLeader : public DashboardTest, public ::testing::WithParamInterface<LeaderCase> {};

// Ties go to the earlier player of the pool.
TEST_P(StatLeader, IsTheBestOfTheWholePool) {
    // The arguments are rating, KPR, DPR, KAST and impact, in that order.
    AddToPool("Alpha")->SetFigures(1.10f, 0.70f, 0.60f, 0.70f, 1.20f);
    AddToPool("Bravo")->SetFigures(1.25f, 0.80f, 0.55f, 0.75f, 1.00f);
    // Charlie equals Bravo in rating, KPR and DPR to force ties, trails narrowly in KAST and leads
    // only in impact.
    AddToPool("Charlie")->SetFigures(1.25f, 0.80f, 0.55f, 0.74f, 1.30f);
    draws->AddInt(GetParam().draw);
    dashboard.MainMenuUpdate();
    EXPECT_EQ(driver.Text("mainStat"), GetParam().stat);
    EXPECT_EQ(driver.Text("mainNick"), GetParam().nick);
    EXPECT_EQ(driver.Text("mainStatValue"), GetParam().figure);
}

// For DPR the lowest figure leads: 0.55 beats Alpha's 0.60. KAST is held as a fraction and shown
// as a percentage, so 0.75 reads 75.0%.
INSTANTIATE_TEST_SUITE_P(Draws, StatLeader,
                         ::testing::Values(LeaderCase{0, "Rating", "Bravo", "1.25"},
                                           LeaderCase{1, "DPR", "Bravo", "0.55"},
                                           LeaderCase{2, "KPR", "Bravo", "0.80"},
                                           LeaderCase{3, "Impact", "Charlie", "1.30"},
                                           LeaderCase{4, "KAST", "Bravo", "75.0%"}));

TEST_F(DashboardTest, BeforeAnyMatchTheDprLeaderIsThePoolsFirstPlayer) {
    AddToPool("Alpha");
    AddToPool("Bravo");
    draws->AddInt(1);
    dashboard.MainMenuUpdate();
    // Both players start with the same DPR, so the tie goes to the one added first.
    EXPECT_EQ(driver.Text("mainNick"), "Alpha") << "the blank placeholder entry never leads";
    EXPECT_EQ(driver.Text("mainStatValue"), "1.00");
}

TEST_F(DashboardTest, MoneyGroupsDigitsByThree) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0 $"}, {999, "999 $"}, {1000, "1 000 $"}, {4176562, "4 176 562 $"}, {123456789, "123 456 789 $"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(FormatMoney(value), text);
}

TEST_F(DashboardTest, FixedFormatsPadAndRoundHalvesAwayFromZero) {
    struct Case {
        float value;
        // The least number of digits before the point, filled up with zeros: 5.25 with 2 gives
        // "05.3", while 123.456 keeps all three.
        int whole;
        int decimals;
        const char* text;
    };
    // As floats, 0.755 and 1.005 lie just below the written half, so rounding their exact binary
    // values would give 0.75 and 1.00. 5.25 is exact and rules out rounding halves to even, which
    // would give 05.2. 0.999 carries into the whole part.
    const Case cases[] = {
        {1.0f, 1, 2, "1.00"},   {0.0f, 1, 2, "0.00"},    {0.755f, 1, 2, "0.76"},
        {1.005f, 1, 2, "1.01"}, {22.2f, 2, 1, "22.2"},   {5.25f, 2, 1, "05.3"},
        {75.0f, 2, 1, "75.0"},  {123.456f, 2, 1, "123.5"}, {0.994f, 1, 2, "0.99"},
        {0.999f, 1, 2, "1.00"}, {-0.5f, 1, 2, "-0.50"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatFixed(c.value, c.whole, c.decimals), c.text) << c.value;
    }
}

TEST_F(DashboardTest, StatisticsTabFlipsAndTintsTheSelectedTab) {
    ShowScreen("statteams");
    EXPECT_TRUE(SameColor(driver.ColorOf("stTS"), kPink)) << "the ranking is selected at first";
    // An assertion, because the checks after it mean nothing if the tap did not land.
    ASSERT_TRUE(driver.Tap("stPS"));
    Settle();
    EXPECT_EQ(dashboard.sttp, 1);
    EXPECT_TRUE(SameColor(driver.ColorOf("stPS"), kPink));
    EXPECT_TRUE(SameColor(driver.ColorOf("stTS"), {1, 1, 1, 1}));
    // Switching tabs stays on the same screen; only the selection and the tints change.
    EXPECT_TRUE(driver.Shown("statteamsUI"));

    ASSERT_TRUE(driver.Tap("stTS"));
    Settle();
    EXPECT_EQ(dashboard.sttp, 0);
    EXPECT_TRUE(SameColor(driver.ColorOf("stTS"), kPink));
    EXPECT_TRUE(SameColor(driver.ColorOf("stPS"), {1, 1, 1, 1}));
    EXPECT_TRUE(driver.Shown("statteamsUI"));
}

}  // namespace
}  // namespace quillor

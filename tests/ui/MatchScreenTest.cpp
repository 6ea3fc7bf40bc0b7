// The match screen: map switch, kill feed, radar markers, the refresh from the match state and
// the colour scale of statistics.

#include "ui/screens/MatchScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/SeededRandom.h"
#include "ui/screens/MatchControls.h"
#include "ui/screens/PaceSettings.h"

namespace quillor {
namespace {

// Compares channel by channel with float tolerance, so computed colours may differ in the last
// bits and a failure shows which channel is off.
void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

// Puts a match screen over the fixture's match and adds helpers that read the layout back. Names
// such as "kills" and "players" are shared by several objects, which the layout's own lookup
// refuses, so All searches within the match panel, and Nth and LineChild pick one by its position
// there. Player objects run from 0 to 4 for team1 and from 5 to 9 for team2.
class MatchScreenShows : public test::MatchUiFixture {
protected:
    MatchScreenShows() {
        // team1 plays T, team2 CT.
        match.team1->mapStat = {1, 0, 0};
        // In a team's mapStat, entry 1 is the rounds won on the map and entry 2 the side, 0 for T
        // and 1 for CT. Tests below overwrite these entries by index and then refresh the screen.
        match.team2->mapStat = {1, 0, 1};
        matchScreen.SetMatch(&match);
    }

    std::vector<LayoutHandle> All(const char* name) const {
        return tree.FindAll(layout["matchUI"], name);
    }
    // The index is not checked, so n must be below the number of objects carrying the name.
    const LayoutObject& Nth(const char* name, std::size_t n) const { return *tree.Get(All(name)[n]); }
    const LayoutObject& LineChild(std::size_t line, const char* name) const {
        return *tree.Get(tree.Find(All("kills")[line], name));
    }
    std::vector<bool> ShownLines() const {
        std::vector<bool> shown;
        for (const LayoutHandle line : All("kills")) shown.push_back(tree.Get(line)->ActiveSelf());
        return shown;
    }
    // The markers on the radars, wherever they sit.
    std::vector<LayoutHandle> Markers() const {
        // A marker is a child of the anchor it landed on, so walking all anchors finds it
        // whichever map, group or zone was chosen. The result follows the order of the anchors in
        // the tree, not the order in which the markers appeared.
        std::vector<LayoutHandle> markers;
        for (const LayoutHandle anchor : All("anchor")) {
            for (const LayoutHandle child : tree.Get(anchor)->Children()) markers.push_back(child);
        }
        return markers;
    }
};

TEST_F(MatchScreenShows, SwitchingMapsShowsOnlyThatMapsBackgroundAndRadar) {
    // The sequence goes down and then up, so a background left on from the previous map would be
    // caught in either direction.
    for (const int map : {3, 0, 6}) {
        matchScreen.SwitchMap(map);
        for (int m = 0; m < 7; ++m) {
            EXPECT_EQ(Nth("mapBackground", m).ActiveSelf(), m == map) << map << " " << m;
            EXPECT_EQ(Nth("mapRadars", m).ActiveSelf(), m == map) << map << " " << m;
        }
    }
}

TEST_F(MatchScreenShows, KillFeedFillsTheFirstFreeLineAndTheResetEmptiesIt) {
    matchScreen.KillFeed("nw1", Weapon::AK47, "co1");
    matchScreen.KillFeed("co2", Weapon::M4A4, "nw2");
    EXPECT_EQ(ShownLines(), (std::vector<bool>{true, true, false, false, false, false, false,
                                               false, false}));
    EXPECT_EQ(LineChild(1, "player1s").text, "co2");
    EXPECT_EQ(LineChild(1, "player2s").text, "nw2");
    EXPECT_EQ(LineChild(1, "sprites").picture, "weapon_m4a4");

    matchScreen.ResetKillFeed();
    EXPECT_EQ(ShownLines(), std::vector<bool>(9, false));
    // After the reset, filling must start again at the first line and not continue at the third.
    matchScreen.KillFeed("nw3", Weapon::AWP, "co3");
    EXPECT_TRUE(tree.Get(All("kills")[0])->ActiveSelf());
    EXPECT_EQ(LineChild(0, "player1s").text, "nw3");

    // Nine lines at most: a tenth kill is not shown.
    for (int kill = 1; kill < 9; ++kill) matchScreen.KillFeed("nw1", Weapon::AWP, "co1");
    matchScreen.KillFeed("late", Weapon::AWP, "co1");
    EXPECT_EQ(ShownLines(), std::vector<bool>(9, true));
    for (std::size_t line = 0; line < 9; ++line) EXPECT_NE(LineChild(line, "player1s").text, "late");
}

TEST_F(MatchScreenShows, AKillGreysTheVictimsPortraitAndShowsTheKillersWeaponIcon) {
    struct Case {
        const char* killer;
        Weapon weapon;
        const char* victim;
        // Position among the ten portraits. Slot 8 is index 8 % 5 = 3 of team2, which is co4; slot
        // 4 is index 4 of team1, which is nw5.
        std::size_t slot;
        const char* icon;
    };
    const Case cases[] = {
        // A T player (team1) kills a CT: the T side's default pistol.
        {"nw1", Weapon::DefaultPistol, "co4", 8, "weapon_defaultpistol_t"},
        {"co2", Weapon::DefaultPistol, "nw5", 4, "weapon_defaultpistol_ct"},
        {"co2", Weapon::Deagle, "nw1", 0, "weapon_deagle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.victim);
        matchScreen.ResetKillFeed();
        // The duel has counted the death before it reports the kill.
        Player& victim = PlayerOf(c.slot < 5 ? match.team1 : match.team2, c.slot % 5);
        victim.mapStat[mapstat::kRoundDied] = 1;
        matchScreen.KillFeed(c.killer, c.weapon, c.victim);
        // Cleared so that the next case starts with nobody fallen. The portrait was painted during
        // the call and stays grey for the check below.
        victim.mapStat[mapstat::kRoundDied] = 0;
        ExpectColor(Nth("players", c.slot).color, {0.5f, 0.5f, 0.5f, 1});
        EXPECT_EQ(LineChild(0, "sprites").picture, c.icon);
    }
    // A weapon the table lacks leaves the line's icon as it was.
    matchScreen.ResetKillFeed();
    matchScreen.KillFeed("nw1", static_cast<Weapon>(123), "co1");
    EXPECT_EQ(LineChild(0, "sprites").picture, "weapon_deagle");
}

TEST_F(MatchScreenShows, LongNicknamesAreDrawnSmaller) {
    struct Case {
        const char* nickname;
        float size;
    };
    // Six characters keep size 32, seven give 30 and eight give 28. Characters are counted, not
    // UTF-8 bytes: Ёжик has four letters in eight bytes and must stay at 32, where a byte count
    // would shrink it to 28.
    for (const Case c : {Case{"sixsix", 32}, Case{"seven77", 30}, Case{"eight888", 28},
                         Case{"Ёжик", 32}, Case{"ЁжикЁжик", 28}}) {
        EXPECT_FLOAT_EQ(MatchScreen::NicknameFontSize(c.nickname), c.size) << c.nickname;
    }
    matchScreen.KillFeed("eight888", Weapon::AWP, "sixsix");
    EXPECT_FLOAT_EQ(LineChild(0, "player1s").fontSize, 28);
    EXPECT_FLOAT_EQ(LineChild(0, "player2s").fontSize, 32);
}

// One fallen player and the place where his marker should land. deadSide is 0 for T and 1 for CT,
// site is 1 for A and 2 for B, and entring is 1 for an opening death. zoneDraws holds the random
// numbers used up in choosing the zone.
struct FragCase {
    const char* name;
    uint8_t deadSide;
    uint8_t site;
    uint8_t entring;
    std::vector<int> zoneDraws;
    const char* group;
    const char* zone;
};

TEST_F(MatchScreenShows, AMarkerLandsOnAFreeAnchorOfItsGroupAndZone) {
    // The first draw decides on the other site: 3 takes it and needs no second draw, 4 does not.
    // The second draw decides on mid: 28 takes it, 29 stays at the round's own site. So {50, 29}
    // ends at A and {4, 28} in mid. With entring 1 the group follows the fallen side, positionsTT
    // or positionsCT; with 0 it is positionsANY.
    const FragCase cases[] = {
        {"opening T death at A", 0, 1, 1, {50, 29}, "positionsTT", "asite"},
        {"opening CT death in mid", 1, 1, 1, {4, 28}, "positionsCT", "mid"},
        {"A round, other site", 0, 1, 0, {3}, "positionsANY", "bsite"},
        {"B round at B", 1, 2, 0, {99, 99}, "positionsANY", "bsite"},
        {"B round, other site at 3", 1, 2, 0, {3}, "positionsANY", "asite"},
        {"B round in mid", 0, 2, 1, {4, 0}, "positionsTT", "mid"},
    };
    for (const FragCase& c : cases) {
        SCOPED_TRACE(c.name);
        matchScreen.ResetKillFeed();
        for (const int draw : c.zoneDraws) draws->AddInt(draw);
        // After the zone draws comes the anchor's index within the zone, here 2. The two reals are
        // the marker's x and y offset from that anchor.
        draws->Ints({2}).Reals({-2.5f, 1.25f});
        matchScreen.AppearFrag(2, c.deadSide, c.site, c.entring);
        const std::vector<LayoutHandle> markers = Markers();
        ASSERT_EQ(markers.size(), 1u);
        const LayoutObject& marker = *tree.Get(markers[0]);
        // Going up from the marker, the parents are the anchor, the zone, the group and the radar
        // of the map, so each level of the choice can be checked separately.
        const LayoutObject& anchor = *tree.Get(marker.Parent());
        const LayoutObject& zone = *tree.Get(anchor.Parent());
        const LayoutObject& group = *tree.Get(zone.Parent());
        EXPECT_EQ(zone.name, c.zone);
        EXPECT_EQ(group.name, c.group);
        EXPECT_EQ(group.Parent(), All("mapRadars")[2]);
        EXPECT_EQ(zone.Children()[2], marker.Parent());
        // A copy of the fallen side's template.
        EXPECT_EQ(marker.name, c.deadSide == 0 ? "ttDown" : "ctDown");
        EXPECT_TRUE(marker.ActiveSelf());
        EXPECT_FLOAT_EQ(marker.position.x, -2.5f);
        EXPECT_FLOAT_EQ(marker.position.y, 1.25f);
    }
    matchScreen.ResetKillFeed();
    EXPECT_TRUE(Markers().empty());
}

TEST_F(MatchScreenShows, AnOccupiedAnchorIsDrawnAgain) {
    // Both markers at A; the second draws the first one's anchor, then the next.
    draws->Ints({50, 50, 4}).Reals({0, 0});
    matchScreen.AppearFrag(0, 0, 1, 1);
    // 50 and 50 choose site A again, then 4 hits the occupied anchor. Only the anchor is drawn
    // anew, not the zone, and 5 is free.
    draws->Ints({50, 50, 4, 5}).Reals({0, 0});
    matchScreen.AppearFrag(0, 0, 1, 1);
    const std::vector<LayoutHandle> markers = Markers();
    ASSERT_EQ(markers.size(), 2u);
    const LayoutHandle zone = tree.Get(tree.Get(markers[0])->Parent())->Parent();
    EXPECT_EQ(tree.Get(markers[0])->Parent(), tree.Get(zone)->Children()[4]);
    EXPECT_EQ(tree.Get(markers[1])->Parent(), tree.Get(zone)->Children()[5]);
    matchScreen.ResetKillFeed();
}

TEST_F(MatchScreenShows, NineMarkersAtMostPerRound) {
    for (int marker = 0; marker < 9; ++marker) {
        // The anchor index runs from 0 to 8, so each draw finds a free anchor at once and three
        // integers per marker are enough. The zone therefore needs at least nine anchors on this
        // map.
        draws->Ints({50, 50, marker}).Reals({0, 0});
        matchScreen.AppearFrag(1, 1, 1, 0);
    }
    matchScreen.AppearFrag(1, 1, 1, 0);  // no draw, no marker
    EXPECT_EQ(Markers().size(), 9u);
    matchScreen.ResetKillFeed();
}

struct RoundCase {
    int won1;
    int won2;
    const char* rounds1;
    const char* rounds2;
    const char* counter;
};

TEST_F(MatchScreenShows, RefreshShowsScoreAndRoundCounter) {
    // The counter names the round to be played next: 7 + 12 = 19 rounds are done, so it shows
    // 20/30, and 15 + 14 = 29 gives 30/30. From 30 rounds on it reads Overtimes, whether the score
    // is level or not. Scores below ten get a leading zero.
    const RoundCase cases[] = {
        {0, 0, "00", "00", "Round 1/30"},    {7, 12, "07", "12", "Round 20/30"},
        {15, 14, "15", "14", "Round 30/30"}, {15, 15, "15", "15", "Overtimes"},
        {19, 17, "19", "17", "Overtimes"},
    };
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(c.counter);
        match.team1->mapStat[1] = static_cast<uint8_t>(c.won1);
        match.team2->mapStat[1] = static_cast<uint8_t>(c.won2);
        matchScreen.RefreshInterface(match);
        EXPECT_EQ(driver.Text("rounds1"), c.rounds1);
        EXPECT_EQ(driver.Text("rounds2"), c.rounds2);
        EXPECT_EQ(driver.Text("roundNumber"), c.counter);
    }
    EXPECT_EQ(driver.Text("teamname1"), "Northwind");
    EXPECT_EQ(driver.Text("teamname2"), "Copper Owls");
}

// Under the radar the series: the maps the format plays in their order, a played map's
// score, the live score of the map under way and a dash for those to come.
TEST_F(MatchScreenShows, TheSeriesUnderTheRadarGivesEachMapsScore) {
    match.type = MatchType::BO3;
    // Bans Dust, Mirage; picks Nuke, Vertigo; bans Ancient, Inferno; Overpass decides.
    match.pickbans = {1, 0, 3, 5, 6, 2, 4};
    match.maproundst1 = {16};
    match.maproundst2 = {12};
    // Nuke has a finished score, 16 : 12. Vertigo is map 5, the one under way, and takes 3 : 7
    // from the live mapStat. Overpass is still to come and gets the dash.
    match.currentMap = 5;
    match.team1->mapStat[1] = 3;
    match.team2->mapStat[1] = 7;
    matchScreen.RefreshInterface(match);
    const std::vector<LayoutHandle> names = All("seriesMap");
    const std::vector<LayoutHandle> scores = All("seriesScore");
    // The panel holds five lines whatever the format; a BO3 uses three and hides the other two.
    ASSERT_EQ(names.size(), 5u);
    const std::vector<std::pair<std::string, std::string>> want{
        {"Nuke", "16 : 12"}, {"Vertigo", "3 : 7"}, {"Overpass", "-"}};
    for (std::size_t k = 0; k < names.size(); ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(tree.Get(names[k])->ActiveSelf(), k < want.size());
        if (k >= want.size()) continue;
        EXPECT_EQ(tree.Get(names[k])->text, want[k].first);
        EXPECT_EQ(tree.Get(scores[k])->text, want[k].second);
    }
    EXPECT_EQ(driver.Text("seriesCaption"), "Maps");
    // A one-map match has one line.
    match.type = MatchType::BO1;
    match.maproundst1.clear();
    match.maproundst2.clear();
    // A BO1 plays only the last entry of pickbans, map 4. The finished scores are emptied because
    // no map is over yet, while the live 3 : 7 is left from above.
    match.currentMap = 4;
    matchScreen.RefreshInterface(match);
    EXPECT_EQ(tree.Get(names[0])->text, "Overpass");
    EXPECT_EQ(tree.Get(scores[0])->text, "3 : 7");
    EXPECT_FALSE(tree.Get(names[1])->ActiveSelf());
}

TEST_F(MatchScreenShows, TheRoundCounterSpeaksThePlayersLanguage) {
    struct Case {
        Language language;
        int won;
        const char* counter;
    };
    for (const Case& c : {Case{Language::Russian, 4, "Раунд 9/30"}, Case{Language::Russian, 15, "Овертаймы"},
                          Case{Language::German, 4, "Runde 9/30"},
                          Case{Language::German, 15, "Verlängerung"}}) {
        // The counter is written anew by each refresh, so setting the language before the call is
        // enough. 4 + 4 rounds done gives round 9, and 15 + 15 gives the overtime text.
        TranslateObject::language = c.language;
        match.team1->mapStat[1] = static_cast<uint8_t>(c.won);
        match.team2->mapStat[1] = static_cast<uint8_t>(c.won);
        matchScreen.RefreshInterface(match);
        EXPECT_EQ(driver.Text("roundNumber"), c.counter);
    }
}

TEST_F(MatchScreenShows, RefreshShowsEachPlayersFiguresWeaponAndWhetherHeIsAlive) {
    // The current round's kills and death are stored apart from the map's totals and added for
    // display: 10 + 2 = 12 kills and 7 + 1 = 8 deaths. kRoundDied also greys his portrait and
    // brings team1's alive count down to 4.
    Player& t = PlayerOf(match.team1, 1);
    t.mapStat[mapstat::kKills] = 10;
    t.mapStat[mapstat::kRoundKills] = 2;
    t.mapStat[mapstat::kDeaths] = 7;
    t.mapStat[mapstat::kRoundDied] = 1;
    t.mapStat[mapstat::kMoney] = 3250;
    t.mapStat[mapstat::kWeapon] = static_cast<int32_t>(Weapon::AK47);
    Player& ct = PlayerOf(match.team2, 3);
    ct.mapStat[mapstat::kDeaths] = 2;
    ct.mapStat[mapstat::kMoney] = 800;
    // First a grey portrait from the kill feed, which the refresh puts right.
    matchScreen.KillFeed("nw1", Weapon::AWP, "co4");

    matchScreen.RefreshInterface(match);
    EXPECT_EQ(Nth("nicknames", 1).text, "nw2");
    EXPECT_EQ(Nth("kd", 1).text, "12/8");
    EXPECT_EQ(Nth("balance", 1).text, "3 250 $");
    EXPECT_EQ(Nth("boughtDevice", 1).picture, "weapon_ak47");
    ExpectColor(Nth("players", 1).color, {0.5f, 0.5f, 0.5f, 1});
    EXPECT_EQ(Nth("nicknames", 8).text, "co4");
    EXPECT_EQ(Nth("kd", 8).text, "0/2");
    EXPECT_EQ(Nth("balance", 8).text, "800 $");
    // Default pistols: team1 is T, team2 CT.
    EXPECT_EQ(Nth("boughtDevice", 8).picture, "weapon_defaultpistol_ct");
    EXPECT_EQ(Nth("boughtDevice", 0).picture, "weapon_defaultpistol_t");
    // His two deaths are from earlier rounds and kRoundDied is 0, so he counts as alive and the
    // portrait goes back to white.
    ExpectColor(Nth("players", 8).color, {1, 1, 1, 1});
    EXPECT_EQ(driver.Text("alive1"), "4");
    EXPECT_EQ(driver.Text("alive2"), "5");
}

// The same screen on a layout with the game's theme, whose side colours tell the teams apart.
class ThemedMatchScreen : public MatchScreenShows {
protected:
    // Only this second screen is refreshed in the themed tests; the base class's screen keeps its
    // own layout but is set to the same match.
    ThemedMatchScreen() { shown.SetMatch(&match); }
    const LayoutObject& Get(const char* name) const { return *themedTree.Get(themed[name]); }
    std::vector<const LayoutObject*> Pips(const char* name) const {
        std::vector<const LayoutObject*> pips;
        for (const LayoutHandle pip : themedTree.FindAll(themed["matchUI"], name)) {
            pips.push_back(themedTree.Get(pip));
        }
        return pips;
    }

    // Members are built in the order of declaration, and these depend on it: the layout takes the
    // tree and the theme's address, and the screen takes the layout. Moving one up would hand it
    // something not yet constructed.
    const Theme& theme = Data().theme;
    LayoutTree themedTree;
    GameLayout themed{themedTree, &theme};
    MatchScreen shown{themed, icons, *draws};
};

TEST_F(ThemedMatchScreen, EachTeamsPlateAliveCountAndFeedNamesTakeItsSidesColour) {
    const Color t = theme.Colour("sideT");
    const Color ct = theme.Colour("sideCT");
    // team1 plays T: its stripe and count are T's, and a kill by it names the killer in T's
    // colour and the victim in CT's.
    shown.RefreshInterface(match);
    ExpectColor(Get("teamSide1").color, t);
    ExpectColor(Get("alive1").color, t);
    ExpectColor(Get("teamSide2").color, ct);
    shown.KillFeed("nw1", Weapon::AK47, "co1");
    const LayoutHandle line = themedTree.FindAll(themed["matchUI"], "kills")[0];
    ExpectColor(themedTree.Get(themedTree.Find(line, "player1s"))->color, t);
    ExpectColor(themedTree.Get(themedTree.Find(line, "player2s"))->color, ct);
    // After the half the colours change sides; the fallen player's name is dimmed.
    match.team1->mapStat[2] = 1;
    // The side entries are swapped by hand here; the screen must take the colours from them and
    // not from the team's number.
    match.team2->mapStat[2] = 0;
    PlayerOf(match.team2, 0).mapStat[mapstat::kRoundDied] = 1;
    shown.RefreshInterface(match);
    ExpectColor(Get("teamSide1").color, ct);
    ExpectColor(Get("alive2").color, t);
    const std::vector<LayoutHandle> names = themedTree.FindAll(themed["matchUI"], "nicknames");
    // Index 5 is team2's first player, marked as fallen above, and index 0 is team1's first, who
    // is alive.
    ExpectColor(themedTree.Get(names[5])->color, theme.Colour("muted"));
    ExpectColor(themedTree.Get(names[0])->color, theme.Colour("text"));
}

TEST_F(ThemedMatchScreen, TheMapsWonShowAsFilledMarksOfAsManyAsTheFormatNeeds) {
    struct Case {
        MatchType type;
        std::vector<uint8_t> rounds1;
        std::vector<uint8_t> rounds2;
        std::size_t marks;
        int won1;
        int won2;
    };
    // The marks equal the maps needed to win: one in a BO1, two in a BO3, three in a BO5. Maps won
    // come from comparing the two lists entry by entry: in the BO5, 16:14 and 19:17 go to team1
    // and 12:16 to team2, which makes 2 and 1.
    const Case cases[] = {
        {MatchType::BO1, {}, {}, 1, 0, 0},
        {MatchType::BO3, {16}, {9}, 2, 1, 0},
        {MatchType::BO5, {16, 12, 19}, {14, 16, 17}, 3, 2, 1},
    };
    const Color won = theme.Colour("gold");
    const Color open = theme.Colour("faint");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        match.type = c.type;
        match.maproundst1 = c.rounds1;
        match.maproundst2 = c.rounds2;
        shown.RefreshInterface(match);
        struct Marks {
            const char* pips;
            const char* rounds;
            int won;
        };
        for (const Marks& team :
             {Marks{"mapPip1", "rounds1", c.won1}, Marks{"mapPip2", "rounds2", c.won2}}) {
            SCOPED_TRACE(team.pips);
            const std::vector<const LayoutObject*> pips = Pips(team.pips);
            std::size_t marks = 0;
            float sum = 0;
            for (std::size_t k = 0; k < pips.size(); ++k) {
                // Marks the format does not need stay in the layout but are hidden, so they must
                // not enter the count or the average. The filled marks are the first ones of the
                // list.
                if (!pips[k]->ActiveSelf()) continue;
                ++marks;
                sum += pips[k]->position.x;
                ExpectColor(pips[k]->color, static_cast<int>(k) < team.won ? won : open);
            }
            EXPECT_EQ(marks, c.marks);
            // Centred under the team's rounds, whatever their number.
            EXPECT_FLOAT_EQ(sum / static_cast<float>(marks), Get(team.rounds).position.x);
        }
    }
}

struct ColorCase {
    float f;
    Color color;
};

struct ShapeCase {
    const char* name;
    Vec2 screen;
    SafeInsets insets;
};

// On every shape the screen is symmetric, clear of the notch on both sides, fills the height
// it is given (the line-ups and the feed run down to the bottom margin) and draws what a
// player reads at a size he can read: weapons 48 units tall, a nine-character nickname in
// the feed at 28 units or more. A screen that changes shape is arranged again at once, a
// paused match (no refresh) included.
TEST_F(MatchScreenShows, TheScreenFillsEveryShapeEvenlyAndReadably) {
    const ShapeCase cases[] = {
        {"16:9", {1920, 1080}, {}},
        {"20:9 with a notch", {2400, 1080}, {.left = 96}},
        {"19.5:9 notch on the right", {2340, 1080}, {.right = 96}},
        {"16:10", {1920, 1200}, {}},
        {"4:3", {1920, 1440}, {}},
    };
    // A LayoutRect gives a centre and a size with y pointing up, so an edge lies half the size
    // away from the centre and the bottom has the smaller y.
    const auto left = [](const LayoutRect& r) { return r.centre.x - r.size.x / 2; };
    const auto rightOf = [](const LayoutRect& r) { return r.centre.x + r.size.x / 2; };
    const auto bottomOf = [](const LayoutRect& r) { return r.centre.y - r.size.y / 2; };
    const auto topOf = [](const LayoutRect& r) { return r.centre.y + r.size.y / 2; };
    PaceSettings pace{store, nullptr};
    MatchControls controlBar{layout, scheduler, pace, [] { return nullptr; }};
    const LayoutHandle panel = layout["matchUI"];
    tree.SetActive(panel, true);
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        tree.SetScreen(c.screen, c.insets);
        // The larger of the two insets applies on both sides, which keeps the screen symmetric.
        // With a notch of 96 on the left at width 2400, team1 starts at -1200 + 96 + kMargin and
        // team2 ends at 1200 - 96 - kMargin.
        const float side = std::max(c.insets.left, c.insets.right) + MatchScreen::kMargin;
        const LayoutRect first = tree.WorldRect(layout["team1Column"]);
        const LayoutRect second = tree.WorldRect(layout["team2Column"]);
        EXPECT_FLOAT_EQ(left(first), -c.screen.x / 2 + side);
        EXPECT_FLOAT_EQ(rightOf(second), c.screen.x / 2 - side);
        const float floor = -c.screen.y / 2 + MatchScreen::kMargin;
        const std::vector<LayoutHandle> slots = All("playerSlot");
        ASSERT_EQ(slots.size(), 10u);
        // Slots 4 and 9 are the lowest of the two line-ups, so both columns must reach down to the
        // margin.
        EXPECT_NEAR(bottomOf(tree.WorldRect(slots[4])), floor, 0.01f);
        EXPECT_NEAR(bottomOf(tree.WorldRect(slots[9])), floor, 0.01f);
        const LayoutRect feed = tree.WorldRect(layout["killFeed"]);
        const LayoutRect radar = tree.WorldRect(layout["radarFrame"]);
        const LayoutRect controls = tree.WorldRect(layout["matchControls"]);
        EXPECT_NEAR(bottomOf(controls), floor, 0.01f);
        EXPECT_NEAR(bottomOf(feed), topOf(controls) + MatchScreen::kGap, 0.01f);
        // Between the line-ups, apart from them and from each other.
        EXPECT_LE(rightOf(first) + MatchScreen::kGap, left(radar) + 0.01f);
        EXPECT_LE(rightOf(radar) + MatchScreen::kGap, left(feed) + 0.01f);
        EXPECT_LE(rightOf(feed) + MatchScreen::kGap, left(second) + 0.01f);
        // The control bar may begin as far left as team1's column but must end before team2's
        // column starts.
        EXPECT_LE(left(first), left(controls));
        EXPECT_GE(left(second), rightOf(controls));

        for (const LayoutHandle device : All("boughtDevice")) {
            EXPECT_GE(tree.WorldRect(device).size.y, 48);
        }
        const LayoutHandle line = All("kills")[0];
        EXPECT_GE(tree.WorldRect(tree.Find(line, "sprites")).size.y, 48);
        // The font size is in the line's own units, so it is multiplied by the line's world scale
        // to get the size actually drawn.
        EXPECT_GE(MatchScreen::NicknameFontSize("ninechars") * tree.WorldScale(line).y, 28);
    }
}

TEST_F(MatchScreenShows, RatingColourRunsFromRedThroughYellowAndGreenToCyan) {
    // These values fit limits of 124, 108, 92 and 76 hundredths with a step of 1/16 per hundredth.
    // 1.16 is 8 above 108, so blue is 8/16 = 0.5; 1.00 is 8 below 108, so red is 0.5; 0.84 is 8
    // above 76, so green is 0.5. Beyond the outer limits the colour stays cyan or red.
    const ColorCase cases[] = {
        {1.25f, {0, 1, 1, 1}},  {1.24f, {0, 1, 1, 1}},      {1.16f, {0, 1, 0.5f, 1}},
        {1.08f, {0, 1, 0, 1}},  {1.00f, {0.5f, 1, 0, 1}},   {0.92f, {1, 1, 0, 1}},
        {0.84f, {1, 0.5f, 0, 1}}, {0.76f, {1, 0, 0, 1}},    {0.0f, {1, 0, 0, 1}},
        // Hundredths are rounded with halves to even: 0.765 gives 76 (red), 0.775 gives 78.
        {0.765f, {1, 0, 0, 1}}, {0.775f, {1, 2.0f / 16, 0, 1}},
    };
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.f);
        ExpectColor(MatchScreen::RatingColor(c.f), c.color);
    }
    // Kills per round: thresholds 73, 69, 65, 61 and step 0.25.
    const ColorCase kpr[] = {
        {0.74f, {0, 1, 1, 1}}, {0.73f, {0, 1, 1, 1}}, {0.70f, {0, 1, 0.25f, 1}},
        {0.69f, {0, 1, 0, 1}}, {0.66f, {0.75f, 1, 0, 1}}, {0.62f, {1, 0.25f, 0, 1}},
        {0.61f, {1, 0, 0, 1}},
    };
    // Each hundredth now moves a channel by 0.25: 0.70 is one above 69, so blue is 0.25; 0.66 is
    // three below 69, so red is 0.75; 0.62 is one above 61, so green is 0.25.
    for (const ColorCase& c : kpr) {
        SCOPED_TRACE(c.f);
        ExpectColor(MatchScreen::RatingColor(c.f, {73, 69, 65, 61}, 0.25f), c.color);
    }
}

}  // namespace
}  // namespace quillor

namespace quillor {
namespace {

// A view that shows nothing.
class BlindView final : public MatchView {
public:
    void SwitchMap(int) override {}
    void ResetKillFeed() override {}
    void KillFeed(const std::string&, Weapon, const std::string&) override {}
    // The real screen draws random numbers here to place a marker. Drawing none is what lets the
    // test tell the radar's draws from the match's own.
    void AppearFrag(uint8_t, uint8_t, uint8_t, uint8_t) override {}
    void RefreshInterface(const Match&) override {}
};

// A whole match watched on the screen. The match and the radar draw from one seeded source.
class WatchedMatch : public test::UiFixture {
protected:
    // Five players, one per role, with strength from 60 to 72 in steps of 3 and the weapon skills
    // from 50 to 54. Both clubs get the same figures and differ only in their names.
    static std::shared_ptr<Team> Club(const std::string& name, const std::string& prefix) {
        auto team = std::make_shared<Team>();
        team->teamName = name;
        const Role roles[] = {Role::Entry, Role::IGL, Role::Sniper, Role::Support, Role::Lurk};
        for (int i = 0; i < 5; ++i) {
            auto player = std::make_shared<Player>();
            player->nickname = prefix + std::to_string(i + 1);
            player->teamName = name;
            player->role = roles[i];
            player->strength = static_cast<uint8_t>(60 + 3 * i);
            player->rifle = player->awp = player->killing = static_cast<uint8_t>(50 + i);
            team->players.push_back(player);
        }
        return team;
    }

    // Plays a watched BO3 from seed 5 with fixed maps, shown on `view`.
    struct Result {
        uint8_t winner;
        std::vector<uint8_t> rounds1;
        std::vector<uint8_t> rounds2;
        uint64_t draws;
    };
    // Sets up the match, starts it and runs frames until it is over, then copies out what the test
    // compares. The view may be the real screen or a blind one; the random source starts afresh on
    // each call.
    Result Play(MatchView* view) {
        // Assigned in place because the match screen draws from this same object. The draw count
        // starts again too, so counts of different calls can be compared.
        random = SeededRandom(5);
        Match played(random, scheduler, [](const MatchRecord&) { return 1; }, host, view);
        played.team1 = Club("Northwind", "nw");
        played.team2 = Club("Copper Owls", "co");
        played.type = MatchType::BO3;
        played.StartPick(1, 0);
        // Two bans, two picks, two more bans and the last map, so the series is set on maps 2 and
        // 3 with 6 as the decider.
        for (const int map : {0, 1}) played.BanMap(map);
        for (const int map : {2, 3}) played.PickMap(map);
        for (const int map : {4, 5}) played.BanMap(map);
        played.PickMap(6);
        played.SimulateMatch(false);
        bool markerSeen = false;
        bool feedSeen = false;
        const std::vector<LayoutHandle> anchors = tree.FindAll(layout["matchUI"], "anchor");
        const std::vector<LayoutHandle> lines = tree.FindAll(layout["matchUI"], "kills");
        // Serves as the stop condition and as a probe. A feed reset removes markers and hides
        // lines, so looking only after the match could find nothing; the flags remember whether
        // one was ever seen along the way.
        const auto over = [&] {
            for (const LayoutHandle anchor : anchors) {
                if (!tree.Get(anchor)->Children().empty()) markerSeen = true;
            }
            feedSeen = feedSeen || tree.Get(lines[0])->ActiveSelf();
            return !played.matchGoing;
        };
        // The budget of 200000 frames turns a match that never ends into a failed check instead of
        // an endless loop.
        EXPECT_TRUE(driver.RunUntil(over, 200000));
        const bool drawn = view == &matchScreen;
        EXPECT_EQ(markerSeen, drawn);
        EXPECT_EQ(feedSeen, drawn);
        // The match is a local of this call, so the screen must let go of its pointer before the
        // match is destroyed.
        matchScreen.SetMatch(nullptr);
        return {played.winner, played.maproundst1, played.maproundst2, random.DrawCount()};
    }

    test::SilentHost host;
    SeededRandom random{5};
    // Declared after random, which it is given here, and shares it with the match so that one
    // DrawCount covers both.
    MatchScreen matchScreen{layout, icons, random};
};

// The radar's draws come from the game's one source, between the round's draws: the match
// on the screen draws more than the same match on a view that draws nothing, one seed plays
// the watched match alike every time, and the screen ends on the last score.
TEST_F(WatchedMatch, TheRadarDrawsFromTheGamesSourceAndOneSeedGivesOneMatch) {
    UseRate(2);  // the longest frames: fewer of them for the same match
    BlindView blind;
    const Result unseen = Play(&blind);
    const Result watched = Play(&matchScreen);
    const Result again = Play(&matchScreen);
    // The extra draws fall between those of the match and change what it draws next, so the unseen
    // result is compared by count only, not by score.
    EXPECT_GT(watched.draws, unseen.draws);
    EXPECT_EQ(again.draws, watched.draws);
    EXPECT_EQ(again.winner, watched.winner);
    EXPECT_EQ(again.rounds1, watched.rounds1);
    EXPECT_EQ(again.rounds2, watched.rounds2);
    // back() below needs at least one finished map.
    ASSERT_FALSE(watched.rounds1.empty());
    const auto twoDigits = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    // The last entry is the final score of the last map played, padded as the label shows it: 9
    // becomes 09.
    EXPECT_EQ(driver.Text("rounds1"), twoDigits(watched.rounds1.back()));
    EXPECT_EQ(driver.Text("rounds2"), twoDigits(watched.rounds2.back()));
}

}  // namespace
}  // namespace quillor

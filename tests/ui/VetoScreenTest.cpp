// The user's map veto on the veto screen: the ban and pick order of each format, the computer's
// answers, ignored taps, the watch-or-skip question and the answer that starts the match; the
// head-to-head card; the board's slides and the description panel.

#include "ui/screens/VetoScreen.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/SeededRandom.h"
#include "ui/text/TranslateObject.h"

namespace quillor {
namespace {

using Bytes = std::vector<uint8_t>;

// Float equality here tolerates a few units in the last place, so fractions such as 15/16 need not
// match bit for bit. The expectations are non-fatal, so one call reports all four channels.
void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

// Drives a veto from opening to the match start. Opening sets the match, ChooseMap plays the
// user's action together with the computer's answer, and the sixth action raises the question
// whose answer starts the match. Random draws come from a script, so a case queues them in the
// order the screen will ask for them.
class Veto : public test::MatchUiFixture {
protected:
    // Opens the veto for the match, the user playing as team 1 or 2, and waits until the
    // screen is up.
    void Open(MatchType type, int userTeam) {
        // The format and the user's team are in place before StartPick, so the screen opens on the
        // state the case asks for.
        match.type = type;
        myTeam = userTeam == 1 ? match.team1 : match.team2;
        veto.StartPick(match);
        Settle();
    }

    // Starts with the recorded skip flags instead of playing the match.
    void RecordStarts() {
        // The replacement start plays nothing, so the cases can check the answer without running a
        // match. It compares addresses: the screen must hand over the fixture's own match, not a
        // copy.
        veto.SetMatchStart([this](Match& started, bool skip) -> uint8_t {
            EXPECT_EQ(&started, &match);
            starts.push_back(skip);
            return 0;
        });
    }

    // Bans Ancient, Vertigo and Overpass; with equal map values the computer answers with the
    // smallest open maps. The last draw decides the advertisement flag.
    void FinishBo1(int adDraw) {
        // Queued before the taps, because the third ChooseMap reaches the sixth action and draws
        // for the advertisement inside that call. A BO1 has no computer picks, so one draw is
        // enough. The taps 6, 5, 4 are answered by 0, 1, 2, which leaves map 3 as the decider.
        draws->Ints({adDraw});
        for (const int map : {6, 5, 4}) veto.ChooseMap(map);
    }

    // A slide takes 139 steps of one frame each, longer than Settle allows at the faster rates.
    void SettleSlide() { ASSERT_TRUE(driver.RunUntilIdle(400)) << "the slide did not end"; }

    // Callers use a map's number as the index, so the buttons must stand under pbMaps in map
    // order.
    std::vector<LayoutHandle> MapButtons() const { return tree.FindAll(layout["pbMaps"], "pbMap"); }
    // Takes pbBans or pbPicks and, like the buttons, is indexed by map number.
    std::vector<LayoutHandle> Markers(const char* name) const {
        return tree.FindAll(layout["pbMaps"], name);
    }

    // One entry per start, so comparing the whole vector also shows that the match was started
    // exactly once.
    std::vector<bool> starts;
};

// The expected maps hold 1 for a map to be played, the decider included, and 0 for a banned one.
// pickbans lists the six actions in order with the decider as seventh entry.
struct SequenceCase {
    const char* name;
    MatchType type;
    std::vector<int> taps;      // the user's maps
    std::vector<int> pickDraws; // the computer's pick draws, then the advertisement draw
    Bytes pickbans;
    std::array<uint8_t, 7> maps;
};

// All map values of the user's team are equal, so the computer bans the smallest open map;
// the other team's strong Dust shows that its values do not count.
TEST_F(Veto, EachFormatAlternatesUserAndComputerAndEndsWithTheDecider) {
    // BO3 traced: the user bans 6, the computer bans 0, the user picks 5, the draw 5 is taken so 3
    // is picked, the user bans 4, the computer bans 1, and 2 is left. BO5 has its redraw at the
    // computer's second pick: 4 has just been picked by the user, so the next draw, 2, counts.
    const SequenceCase cases[] = {
        {"BO1", MatchType::BO1, {6, 5, 4}, {50}, {6, 0, 5, 1, 4, 2, 3}, {0, 0, 0, 1, 0, 0, 0}},
        // The computer's first pick draw hits the user's pick and is drawn again.
        {"BO3", MatchType::BO3, {6, 5, 4}, {5, 3, 50}, {6, 0, 5, 3, 4, 1, 2}, {0, 0, 1, 1, 0, 1, 0}},
        {"BO5", MatchType::BO5, {6, 5, 4}, {1, 4, 2, 50}, {6, 0, 5, 1, 4, 2, 3},
         {0, 1, 1, 1, 1, 1, 0}},
    };
    for (const SequenceCase& c : cases) {
        // The same sequence is expected from either side, so the computer has to look up which
        // team is the user's instead of assuming team 1.
        for (const int userTeam : {1, 2}) {
            SCOPED_TRACE(std::string(c.name) + " as team " + std::to_string(userTeam));
            // 2 is neither of the expected results 0 and 1, so a map the veto failed to settle
            // shows up in the comparison.
            match.maps = {2, 2, 2, 2, 2, 2, 2};
            match.pickbans.clear();
            (userTeam == 1 ? match.team2 : match.team1)->SetMap(1, 9);
            (userTeam == 1 ? match.team1 : match.team2)->SetMap(1, 1);
            Open(c.type, userTeam);
            for (const int draw : c.pickDraws) draws->AddInt(draw);
            // Three taps make six actions, since the computer answers inside the same call. The
            // draws must therefore be queued already.
            for (const int map : c.taps) veto.ChooseMap(map);

            EXPECT_EQ(match.pickbans, c.pickbans);
            EXPECT_EQ(match.maps, c.maps);
            // The counter covers the six bans and picks; the decider is the seventh entry in
            // pickbans but is not counted.
            EXPECT_EQ(veto.banCounter, 6);
            const std::vector<LayoutHandle> bans = Markers("pbBans");
            const std::vector<LayoutHandle> picks = Markers("pbPicks");
            for (int map = 0; map < 7; ++map) {
                const bool decider = map == c.pickbans[6];
                EXPECT_EQ(tree.Get(bans[map])->ActiveSelf(), c.maps[map] == 0) << "map " << map;
                // The decider is picked without a marker.
                EXPECT_EQ(tree.Get(picks[map])->ActiveSelf(), c.maps[map] == 1 && !decider)
                    << "map " << map;
            }
            EXPECT_EQ(screens.changeQuest, "match");
            EXPECT_TRUE(screens.popupQuest);
            // Lets the question finish opening before it is hidden, and the second wait lets it
            // finish closing, so the next round opens its veto with no routine left over.
            Settle();
            screens.HidePopUpAsk();
            Settle();
        }
    }
}

// userBans are made first and without answers; banned is the single map the computer must then
// add.
struct CpuBanCase {
    const char* name;
    std::array<int, 7> values;  // the user's team's map values
    std::vector<int> userBans;
    int banned;
};

// The line under the board's title follows the format: ban, pick, ban in a BO3, nothing once
// the veto is complete.
TEST_F(Veto, TheBoardSaysWhetherTheNextTapBansOrPicks) {
    Open(MatchType::BO3, 1);
    const auto next = [this] {
        if (Active("pbNextBan")) return Active("pbNextPick") ? "both" : "ban";
        return Active("pbNextPick") ? "pick" : "none";
    };
    std::vector<std::string> shown{next()};
    draws->Ints({5, 3, 50});
    for (const int map : {6, 5, 4}) {
        veto.ChooseMap(map);
        shown.push_back(next());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"ban", "pick", "ban", "none"}));
    // A new veto starts with a ban again.
    Open(MatchType::BO1, 1);
    EXPECT_EQ(std::string(next()), "ban");
}

struct TurnCase {
    const char* name;
    MatchType type;
    std::vector<int> pickDraws;  // the computer's pick draws, then the advertisement draw
    std::vector<std::string> lines;  // the turn line before each of the user's three taps
    // After the veto: who took each map (o: ours, t: theirs; B ban, P pick), D the decider.
    std::array<const char*, 7> takenBy;
};

// The board names whose action comes, which of the six and the format; every tile the two
// teams' practice there and our condition on it against the opponent's figure, coloured by who
// is ahead; and, as the veto goes, who banned or picked each map and which is the decider.
TEST_F(Veto, TheBoardShowsTheTurnTheFiguresOfEachMapAndWhoTookIt) {
    const TurnCase cases[] = {
        {"BO1", MatchType::BO1, {50},
         {"Your ban · 1 of 6 · Best of 1", "Your ban · 3 of 6 · Best of 1",
          "Your ban · 5 of 6 · Best of 1"},
         {"tB", "tB", "tB", "D", "oB", "oB", "oB"}},
        {"BO3", MatchType::BO3, {3, 50},
         {"Your ban · 1 of 6 · Best of 3", "Your pick · 3 of 6 · Best of 3",
          "Your ban · 5 of 6 · Best of 3"},
         {"tB", "tB", "D", "tP", "oB", "oP", "oB"}},
        {"BO5", MatchType::BO5, {1, 2, 50},
         {"Your ban · 1 of 6 · Best of 5", "Your pick · 3 of 6 · Best of 5",
          "Your pick · 5 of 6 · Best of 5"},
         {"tB", "tP", "tP", "D", "oP", "oP", "oB"}},
    };
    // Our practice rises with the map's number and the opponent's is 4 everywhere; the
    // opponent's figure equals our condition with a practice of 4.
    for (int map = 0; map < 7; ++map) {
        match.team1->SetMap(map, map == 0 ? 0 : map + 1);
        match.team2->SetMap(map, 4);
    }
    const Team& ours = *match.team1;
    const int condition = ours.GetForm() + ours.GetChemistry() + ours.GetPsychology();
    CareerState::adaptiveDifficulty = condition + 40;
    const Color green = layout.Role("positive");
    const Color red = layout.Role("negative");
    const Color plain = layout.Role("text");

    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        match.maps = {2, 2, 2, 2, 2, 2, 2};
        match.pickbans.clear();
        // The user takes Ancient, Vertigo and Overpass; with our best map (Ancient) gone the
        // computer bans the smallest open map.
        Open(c.type, 1);
        const std::vector<LayoutHandle> tiles = MapButtons();
        ASSERT_EQ(tiles.size(), 7u);
        const auto figure = [&](int map, const char* name, int row) {
            return tree.FindAll(tiles[map], name)[static_cast<std::size_t>(row)];
        };
        // Mirage 0 : 4 behind, Inferno 3 : 4 behind, Nuke 4 : 4 level, Vertigo 6 : 4 ahead.
        struct Tile {
            int map;
            const char* practice;
            int strength;
            Color ourColour;
        };
        for (const Tile& t : {Tile{0, "0", condition, red}, Tile{2, "3", condition + 30, red},
                              Tile{3, "4", condition + 40, plain},
                              Tile{5, "6", condition + 60, green}}) {
            SCOPED_TRACE("map " + std::to_string(t.map));
            EXPECT_EQ(tree.Get(figure(t.map, "pbMapFigureOurs", 0))->text, t.practice);
            EXPECT_EQ(tree.Get(figure(t.map, "pbMapFigureTheirs", 0))->text, "4");
            EXPECT_EQ(tree.Get(figure(t.map, "pbMapFigureOurs", 1))->text, std::to_string(t.strength));
            EXPECT_EQ(tree.Get(figure(t.map, "pbMapFigureTheirs", 1))->text,
                      std::to_string(condition + 40));
            ExpectColor(tree.Get(figure(t.map, "pbMapFigureOurs", 1))->color, t.ourColour);
            ExpectColor(tree.Get(figure(t.map, "pbMapFigureOurs", 0))->color, t.ourColour);
        }
        ExpectColor(tree.Get(figure(5, "pbMapFigureTheirs", 1))->color, red);
        EXPECT_EQ(driver.Text("pbFiguresLegend"), "Figures: Northwind : Copper Owls");

        for (const int draw : c.pickDraws) draws->AddInt(draw);
        std::vector<std::string> lines;
        for (const int map : {6, 5, 4}) {
            lines.push_back(Active("pbNextBan") ? driver.Text("pbNextBan") : driver.Text("pbNextPick"));
            veto.ChooseMap(map);
        }
        EXPECT_EQ(lines, c.lines);
        ASSERT_EQ(veto.banCounter, 6);
        for (int map = 0; map < 7; ++map) {
            SCOPED_TRACE("map " + std::to_string(map));
            const std::string_view want = c.takenBy[static_cast<std::size_t>(map)];
            const LayoutObject* by = tree.Get(tree.Find(tiles[map], "pbMapTakenBy"));
            ASSERT_TRUE(by->ActiveSelf());
            if (want == "D") {
                EXPECT_EQ(by->text, "Decider");
                continue;
            }
            const std::string team = want[0] == 'o' ? "Northwind" : "Copper Owls";
            EXPECT_EQ(by->text, (want[1] == 'B' ? "Banned by " : "Picked by ") + team);
            ExpectColor(by->color, layout.Role(want[0] == 'o' ? "sideCT" : "negative"));
        }
        Settle();
        screens.HidePopUpAsk();
        Settle();
    }
    // A new veto clears the names and the decider.
    match.maps = {2, 2, 2, 2, 2, 2, 2};
    match.pickbans.clear();
    Open(MatchType::BO1, 2);
    EXPECT_FALSE(tree.Get(tree.Find(MapButtons()[3], "pbMapTakenBy"))->ActiveSelf());
}

// Each tile gives both teams' maps won and lost on it over the last 90 days, from the match
// records: a record counts for a team when three of its line-up played in it on one side, on
// day 110 (today 200 - 90) or later. The row is there only where either team played the map.
TEST_F(Veto, TilesGiveBothTeamsMapsWonAndLostInTheLast90Days) {
    CareerState::day = 200;
    const std::vector<std::string> ours{"nw1", "nw2", "nw3", "nw4", "nw5"};
    const std::vector<std::string> theirs{"co1", "co2", "co3", "co4", "co5"};
    const std::vector<std::string> others{"x1", "x2", "x3", "x4", "x5"};
    // Day 109 is a day too early; on day 110 we won Inferno.
    records.AddMatch(1, 109, ours, others, {{Map::Mirage, 16, 2}});
    records.AddMatch(2, 110, ours, others, {{Map::Inferno, 16, 12}});
    // As the second team: Mirage lost 14-16, Nuke won 16-10.
    records.AddMatch(3, 120, others, ours, {{Map::Mirage, 16, 14}, {Map::Nuke, 10, 16}});
    records.AddMatch(4, 150, ours, others, {{Map::Mirage, 16, 10}, {Map::Dust, 8, 16}});
    // The opponent won Mirage; it never played Dust.
    records.AddMatch(5, 160, theirs, others, {{Map::Mirage, 16, 3}});
    // Only two of our line-up, for another club: not our match.
    records.AddMatch(6, 170, {"nw1", "nw2", "x3", "x4", "x5"}, others, {{Map::Mirage, 16, 0}});
    for (const std::shared_ptr<Team>& team : {match.team1, match.team2}) {
        for (const std::shared_ptr<Player>& player : team->players) {
            for (int32_t record = 1; record <= 6; ++record) {
                if (records.SideOf(record, player->nickname) != 0) player->stats.push_back(record);
            }
        }
    }
    const Color green = layout.Role("positive");
    const Color red = layout.Role("negative");
    const Color plain = layout.Role("text");

    struct Row {
        int map;
        const char* ours;
        const char* theirs;
        Color ourColour;
        Color theirColour;
    };
    // Mirage: our half of the maps against their all; Dust: a dash for the opponent.
    const Row rows[] = {{0, "1–1", "1–0", red, green},
                        {1, "0–1", "-", plain, plain},
                        {2, "1–0", "-", plain, plain},
                        {3, "1–0", "-", plain, plain}};
    for (const int userTeam : {1, 2}) {
        SCOPED_TRACE("the user as team " + std::to_string(userTeam));
        // The figures are the user's team's and its opponent's, whichever team it is.
        const std::shared_ptr<Team> user = match.team1;
        if (userTeam == 2) std::swap(match.team1, match.team2);
        match.maps = {2, 2, 2, 2, 2, 2, 2};
        match.pickbans.clear();
        Open(MatchType::BO3, userTeam);
        ASSERT_EQ(myTeam, user);
        const std::vector<LayoutHandle> tiles = MapButtons();
        ASSERT_EQ(tiles.size(), 7u);
        const auto figure = [&](int map, const char* name) {
            return tree.Get(tree.FindAll(tiles[static_cast<std::size_t>(map)], name)[2]);
        };
        for (const Row& row : rows) {
            SCOPED_TRACE("map " + std::to_string(row.map));
            ASSERT_TRUE(tree.ActiveInHierarchy(figure(row.map, "pbMapFigureOurs")->Self()));
            EXPECT_EQ(figure(row.map, "pbMapFigureCaption")->text, "Last 90 days");
            EXPECT_EQ(figure(row.map, "pbMapFigureOurs")->text, row.ours);
            EXPECT_EQ(figure(row.map, "pbMapFigureTheirs")->text, row.theirs);
            ExpectColor(figure(row.map, "pbMapFigureOurs")->color, row.ourColour);
            ExpectColor(figure(row.map, "pbMapFigureTheirs")->color, row.theirColour);
        }
        for (const int map : {4, 5, 6}) {
            EXPECT_FALSE(tree.ActiveInHierarchy(figure(map, "pbMapFigureOurs")->Self())) << map;
            EXPECT_FALSE(tree.ActiveInHierarchy(figure(map, "pbMapFigureCaption")->Self())) << map;
        }
        if (userTeam == 2) std::swap(match.team1, match.team2);
        Settle();
        screens.HidePopUpAsk();
        Settle();
    }
}

TEST_F(Veto, TheTurnLineSpeaksTheCurrentLanguage) {
    const std::pair<Language, const char*> cases[] = {
        {Language::Russian, "Вы вычёркиваете · 1 из 6 · матч из 3 карт"},
        {Language::German, "Sie streichen · 1 von 6 · Best of 3"},
    };
    for (const auto& [lang, line] : cases) {
        TranslateObject::language = lang;
        match.pickbans.clear();
        Open(MatchType::BO3, 1);
        EXPECT_EQ(driver.Text("pbNextBan"), line);
    }
    TranslateObject::language = Language::English;
}

// The description panel gives one line on each figure of the card, in the order of the
// card's rows, in the language of the moment it opens.
TEST_F(Veto, TheDescriptionExplainsEachFigureOfTheCardInOneLine) {
    const std::pair<Language, const char*> cases[] = {
        {Language::English, "Kills per round"},
        {Language::Russian, "Убийств за раунд"},
        {Language::German, "Kills pro Runde"},
    };
    for (const auto& [lang, kpr] : cases) {
        TranslateObject::language = lang;
        veto.PBMoreInfo();
        Settle();
        const std::vector<LayoutHandle> names = tree.FindAll(layout["pbDescription"], "pbFigureName");
        const std::vector<LayoutHandle> lines = tree.FindAll(layout["pbDescription"], "pbFigureLine");
        ASSERT_EQ(lines.size(), 7u);
        ASSERT_EQ(names.size(), 7u);
        EXPECT_EQ(tree.Get(names[1])->text, "KPR");
        EXPECT_EQ(tree.Get(lines[1])->text, kpr);
        for (const LayoutHandle line : lines) {
            EXPECT_FALSE(tree.Get(line)->text.empty());
            EXPECT_FALSE(tree.Get(line)->wrap) << "one line each";
        }
        veto.PBCoverInfo();
        Settle();
    }
    TranslateObject::language = Language::English;
}

// The computer aims at the user's strongest map. If that one is gone it does not look for the next
// best but falls back to the lowest open number: with values 1, 1, 1, 8, 6, 1, 1 and map 3 banned
// it takes 0, not 4, and with 0 banned as well it takes 1.
TEST_F(Veto, ComputerBansTheUsersBestMapOrElseTheSmallestOpenOne) {
    const CpuBanCase cases[] = {
        {"best map", {1, 1, 1, 8, 1, 1, 1}, {}, 3},
        {"tie takes the smaller map", {1, 1, 5, 1, 5, 1, 1}, {}, 2},
        {"all equal takes Mirage", {4, 4, 4, 4, 4, 4, 4}, {}, 0},
        {"all zero takes Mirage", {0, 0, 0, 0, 0, 0, 0}, {}, 0},
        // Not the second-best map (Overpass) once the best is gone.
        {"best gone", {1, 1, 1, 8, 6, 1, 1}, {3}, 0},
        {"best and Mirage gone", {1, 1, 1, 8, 6, 1, 1}, {3, 0}, 1},
    };
    for (const CpuBanCase& c : cases) {
        SCOPED_TRACE(c.name);
        match.pickbans.clear();
        // The values go to team1 because the veto below is opened with the user as team 1.
        for (int map = 0; map < 7; ++map) match.team1->SetMap(map, c.values[map]);
        Open(MatchType::BO1, 1);
        // Ban performs the user's ban alone, where ChooseMap would also trigger the computer's
        // answer. That keeps BanCPU the one computer action under test.
        for (const int map : c.userBans) veto.Ban(map);
        veto.BanCPU();
        // Fatal, so that back() is not read from a list of the wrong length.
        ASSERT_EQ(match.pickbans.size(), c.userBans.size() + 1);
        EXPECT_EQ(match.pickbans.back(), c.banned);
    }
}

TEST_F(Veto, WithoutATeamOfTheUserTheComputerBansTheSmallestOpenMap) {
    Open(MatchType::BO1, 1);
    // Cleared after opening, because Open itself assigns the user's team. With no map values to go
    // by, the computer answers the ban of 0 with the next open map, 1.
    myTeam = nullptr;
    veto.ChooseMap(0);
    EXPECT_EQ(match.pickbans, (Bytes{0, 1}));
}

TEST_F(Veto, TapsOnTakenMapsAndAfterTheSixthActionAreIgnored) {
    Open(MatchType::BO3, 1);
    // The board is slid in first, so that the following taps go through the real map buttons.
    veto.PBPlayersToMaps();
    SettleSlide();
    const std::vector<LayoutHandle> buttons = MapButtons();
    ASSERT_EQ(buttons.size(), 7u);
    ASSERT_TRUE(driver.Tap(buttons[6]));
    ASSERT_EQ(match.pickbans, (Bytes{6, 0}));
    // The user's own ban and the computer's: no action, no draw.
    EXPECT_TRUE(driver.Tap(buttons[6]));
    // Tap still reports true, as the button does receive the tap; it is the veto that refuses the
    // map. The direct Ban(0) below shows the same refusal without a button.
    EXPECT_TRUE(driver.Tap(buttons[0]));
    veto.Ban(0);
    EXPECT_EQ(match.pickbans, (Bytes{6, 0}));
    EXPECT_EQ(veto.banCounter, 2);

    // Draws for the rest of the BO3: the computer picks 1 after the user's 5, then 50 settles the
    // advertisement. Its answer to the ban of 4 is a ban, which takes the lowest open map, 2,
    // without a draw.
    draws->Ints({1, 50});
    veto.ChooseMap(5);
    veto.ChooseMap(4);
    ASSERT_EQ(veto.banCounter, 6);
    const Bytes finished = match.pickbans;
    // By now 3 is the decider and 2 the computer's last ban, so these taps must change neither the
    // list nor the counter.
    veto.ChooseMap(3);
    veto.ChooseMap(2);
    EXPECT_EQ(match.pickbans, finished);
    EXPECT_EQ(veto.banCounter, 6);
    Settle();
    screens.HidePopUpAsk();
    Settle();
}

TEST_F(Veto, StartingAgainClearsTheMarkersOfTheLastVeto) {
    Open(MatchType::BO1, 1);
    FinishBo1(50);
    Settle();
    screens.HidePopUpAsk();
    // The match's own record is emptied here by the test. The counter is checked straight after
    // StartPick, before any frame has run, so the reset may not wait for the screen to come up.
    match.maps = {2, 2, 2, 2, 2, 2, 2};
    match.pickbans.clear();
    veto.StartPick(match);
    EXPECT_EQ(veto.banCounter, 0);
    for (int map = 0; map < 7; ++map) EXPECT_FALSE(veto.Taken(map)) << map;
    Settle();
    EXPECT_TRUE(driver.Shown("pickbansUI"));
}

struct QuestionCase {
    Language language;
    int adDraw;
    const char* text;
    bool showAdd;
    const char* yes;  // the buttons name the answers: a yes skips, a no watches
    const char* no;
};

TEST_F(Veto, TheQuestionIsAskedInTheCurrentLanguageWithTheAdvertisementDrawnBelow30) {
    const QuestionCase cases[] = {
        {Language::English, 29, "Watch whole match or skip?", true, "Skip", "Watch"},
        {Language::Russian, 30, "Смотреть весь матч или пропустить?", false, "Пропустить",
         "Смотреть"},
        {Language::German, 0, "Ganzes Spiel ansehen oder überspringen?", true, "Überspringen",
         "Ansehen"},
        {Language::English, 99, "Watch whole match or skip?", false, "Skip", "Watch"},
    };
    for (const QuestionCase& c : cases) {
        SCOPED_TRACE(c.text + std::string(" draw ") + std::to_string(c.adDraw));
        TranslateObject::language = c.language;
        match.maps = {2, 2, 2, 2, 2, 2, 2};
        match.pickbans.clear();
        Open(MatchType::BO1, 1);
        FinishBo1(c.adDraw);
        EXPECT_EQ(driver.Text("popupAskText"), c.text);
        EXPECT_EQ(screens.showAddAgree, c.showAdd);
        EXPECT_EQ(driver.Text("popupAskYesCaption"), c.yes);
        EXPECT_EQ(driver.Text("popupAskNoCaption"), c.no);
        Settle();
        screens.HidePopUpAsk();
        Settle();
    }
    // The next question without answers of its own says yes and no again.
    screens.ShowPopUpAsk("Are you sure?", false);
    EXPECT_EQ(driver.Text("popupAskYesCaption"), "Yes");
    EXPECT_EQ(driver.Text("popupAskNoCaption"), "No");
    Settle();
    screens.HidePopUpAsk();
    Settle();
    TranslateObject::language = Language::English;
}

struct AnswerCase {
    const char* button;
    bool skip;
};

// The recorded start runs no match, yet the match screen must come up, so the switch of screens
// does not depend on what the start does.
TEST_F(Veto, YesSkipsTheMatchNoWatchesItAndBothLeadToTheMatchScreen) {
    RecordStarts();
    for (const AnswerCase c : {AnswerCase{"popupAskYes", true}, AnswerCase{"popupAskNo", false}}) {
        SCOPED_TRACE(c.button);
        starts.clear();
        match.maps = {2, 2, 2, 2, 2, 2, 2};
        match.pickbans.clear();
        Open(MatchType::BO1, 2);
        FinishBo1(50);
        Settle();
        // Goes through the popup's own button, which is why the question is allowed to finish
        // opening first.
        ASSERT_TRUE(driver.Tap(c.button));
        Settle();
        EXPECT_EQ(starts, std::vector<bool>{c.skip});
        EXPECT_EQ(screens.currentMenu, "match");
        EXPECT_TRUE(driver.Shown("matchUI"));
    }
}

// The answer's own start plays the match: a yes skips it, so it runs to its end without
// drawing anything but the cleared kill feed.
TEST_F(Veto, WithoutAStartOfItsOwnAYesPlaysTheMatchSkipped) {
    // The match gets a random source of its own, so its rounds do not use up the scripted draws
    // meant for the veto.
    SeededRandom matchRandom(11);
    // This match is local to the test while its routine runs on the shared scheduler. It must
    // therefore have finished, as the waits below ensure, before it goes out of scope.
    Match played(matchRandom, scheduler, [](const MatchRecord&) { return 1; }, host, &matchScreen);
    played.team1 = match.team1;
    played.team2 = match.team2;
    played.type = MatchType::BO1;
    played.StartPick(1, 0);
    veto.StartPick(played);
    Settle();
    draws->Ints({50});
    for (const int map : {6, 5, 4}) veto.ChooseMap(map);
    Settle();
    screens.AgreePopUpAsk(false);
    EXPECT_TRUE(played.skip);
    // A whole match needs far more frames than Settle grants, hence the separate limit of 20000.
    // The check is fatal because the results below mean nothing for an unfinished match.
    ASSERT_TRUE(driver.RunUntil([&] { return !played.matchGoing; }, 20000));
    EXPECT_NE(played.winner, 0);
    EXPECT_EQ(played.maproundst1.size(), 1u);
    EXPECT_EQ(driver.Text("roundNumber"), "");
    Settle();
}

// ---- The card ----

struct StrengthCase {
    // An input strength and the exact colour expected for it; the cases sit on the corners of the
    // scale and one step beside them.
    int strength;
    Color color;
};

// Between 48 and 96 each 16 points move one channel: green rises up to 64, red falls up to 80,
// blue rises up to 96. So 49 gives green 1/16, 65 gives red 15/16 and 81 gives blue 1/16. Below 48
// the colour stays red and above 96 it stays cyan.
TEST_F(Veto, StrengthIsColouredFromRedThroughYellowAndGreenToCyan) {
    const StrengthCase cases[] = {
        {100, {0, 1, 1, 1}},         {97, {0, 1, 1, 1}},      {96, {0, 1, 1, 1}},
        {81, {0, 1, 1.0f / 16, 1}},  {80, {0, 1, 0, 1}},      {65, {15.0f / 16, 1, 0, 1}},
        {64, {1, 1, 0, 1}},          {49, {1, 1.0f / 16, 0, 1}}, {48, {1, 0, 0, 1}},
        {0, {1, 0, 0, 1}},
    };
    // Setting the match directly is enough for PickBanRefresh, so the card is tested without
    // opening the veto or waiting for the screen.
    veto.match = &match;
    for (const StrengthCase& c : cases) {
        SCOPED_TRACE(c.strength);
        PlayerOf(match.team1, 0).strength = static_cast<uint8_t>(c.strength);
        veto.PickBanRefresh();
        EXPECT_EQ(driver.Text("pbStrength1"), std::to_string(c.strength));
        ExpectColor(driver.ColorOf("pbStrength1"), c.color);
    }
}

// The four arrows form two opposite pairs, so one comparison decides them all. At 70 against 70
// the first player is not stronger, and the second gets the up arrow.
TEST_F(Veto, TheStrongerPlayerGetsTheUpArrowAndEqualStrengthFavoursTheSecondTeam) {
    struct Case {
        int a;
        int b;
        bool firstUp;
    };
    veto.match = &match;
    for (const Case c : {Case{71, 70, true}, Case{70, 70, false}, Case{69, 70, false}}) {
        SCOPED_TRACE(std::to_string(c.a) + " vs " + std::to_string(c.b));
        PlayerOf(match.team1, 0).strength = static_cast<uint8_t>(c.a);
        PlayerOf(match.team2, 0).strength = static_cast<uint8_t>(c.b);
        veto.PickBanRefresh();
        EXPECT_EQ(Active("pbUp1"), c.firstUp);
        EXPECT_EQ(Active("pbDown2"), c.firstUp);
        EXPECT_EQ(Active("pbUp2"), !c.firstUp);
        EXPECT_EQ(Active("pbDown1"), !c.firstUp);
    }
}

// The first name is not recorded, so the list starts at the second player and the fifth tap wraps
// from index 4 back to 0. The tap on the other side must leave the first card alone.
TEST_F(Veto, FiveTapsOnTheNextPlayerButtonComeBackToTheSamePlayer) {
    Open(MatchType::BO1, 1);
    std::vector<std::string> shown;
    for (int tap = 0; tap < 5; ++tap) {
        ASSERT_TRUE(driver.Tap("pbNextPlayer1"));
        shown.push_back(driver.Text("pbNickname1"));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"nw2", "nw3", "nw4", "nw5", "nw1"}));
    EXPECT_EQ(veto.u1, 0);
    ASSERT_TRUE(driver.Tap("pbNextPlayer2"));
    EXPECT_EQ(driver.Text("pbNickname2"), "co2");
    EXPECT_EQ(driver.Text("pbNickname1"), "nw1");
}

TEST_F(Veto, TheCardShowsTheLast90DaysAndDashesForAPlayerWithoutAMatchInThem) {
    CareerState::day = 100;
    Player& a = PlayerOf(match.team1, 0);
    Player& b = PlayerOf(match.team2, 0);
    a.role = Role::Sniper;
    a.nationality = Nation::German;
    a.mvp = 3;
    a.evp = 5;
    match.team1->place1st = 2;
    Stat line;
    line.nickname = a.nickname;
    line.kills = 17;
    line.deaths = 17;
    line.rounds = 25;
    line.kast = 0.70f;
    line.x1 = 10;
    records.AddLine(1, 50, line);
    a.stats = {1};
    // b played only long ago.
    line.nickname = b.nickname;
    records.AddLine(2, 5, line);
    b.stats = {2};
    b.nationality = Nation::O_NOT_SET;

    veto.match = &match;
    veto.PickBanRefresh();
    EXPECT_EQ(driver.Text("pbKpr1"), "0.68");
    ExpectColor(driver.ColorOf("pbKpr1"), {0.25f, 1, 0, 1});
    EXPECT_EQ(driver.Text("pbDpr1"), "0.68");
    ExpectColor(driver.ColorOf("pbDpr1"), {0.75f, 1, 0, 1});
    EXPECT_EQ(driver.Text("pbKast1"), "70.0%");
    ExpectColor(driver.ColorOf("pbKast1"), {0.25f, 1, 0, 1});
    EXPECT_NE(driver.Text("pbRating1"), "-");
    EXPECT_EQ(driver.Text("pbMvp1"), "3");
    EXPECT_EQ(driver.Text("pbEvp1"), "5");
    EXPECT_EQ(driver.Text("pbTrophies1"), "2");
    EXPECT_EQ(driver.Text("pbValue1"), "0 $");
    EXPECT_EQ(tree.Get(layout["pbRole1"])->picture, "role_sniper");
    EXPECT_EQ(tree.Get(layout["pbFlag1"])->picture, "flag_german");

    for (const char* name : {"pbRating2", "pbKpr2", "pbDpr2", "pbImpact2", "pbKast2"}) {
        EXPECT_EQ(driver.Text(name), "-") << name;
        ExpectColor(driver.ColorOf(name), layout.Role("muted"));
    }
    EXPECT_EQ(driver.Text("pbNickname2"), "co1");
    // No flag for a nation the table lacks: the picture stays.
    tree.Get(layout["pbFlag2"])->picture = "flag_before";
    veto.PickBanRefresh();
    EXPECT_EQ(tree.Get(layout["pbFlag2"])->picture, "flag_before");
}

// ---- The board and the description panel ----

TEST_F(Veto, BoardSlidesInAndOutAtEveryFrameRateWithTheShadeAndTheClockSpedUp) {
    const float returnParked = driver.PositionOf("pbButtonReturn").x;
    ASSERT_LT(returnParked, -960);
    for (const int rate : {0, 1, 2}) {
        SCOPED_TRACE("rate " + std::to_string(rate));
        UseRate(rate);
        Open(MatchType::BO1, 1);
        const float factor = static_cast<float>(1 << rate);
        veto.PBPlayersToMaps();
        EXPECT_TRUE(screens.transition);
        EXPECT_FLOAT_EQ(scheduler.TimeScale(), factor);
        EXPECT_TRUE(driver.Shown("pbMapsShadow"));
        SettleSlide();
        EXPECT_FALSE(screens.transition);
        EXPECT_FLOAT_EQ(scheduler.TimeScale(), 1);
        EXPECT_LT(driver.PositionOf("pbMaps").y, VetoScreen::kParkedIn);
        // The shade darkens f/256 per step up to 0.75, which the slowest rate does not reach.
        EXPECT_GT(driver.ColorOf("pbMapsShadow").a, 0.5f);
        EXPECT_LE(driver.ColorOf("pbMapsShadow").a, 0.75f);
        EXPECT_GT(driver.PositionOf("pbButtonReturn").x, -960);

        ASSERT_TRUE(driver.Tap("pbButtonReturn"));
        SettleSlide();
        EXPECT_GT(driver.PositionOf("pbMaps").y, VetoScreen::kParkedOut);
        EXPECT_FALSE(driver.Shown("pbMapsShadow"));
        EXPECT_FLOAT_EQ(scheduler.TimeScale(), 1);
        EXPECT_FLOAT_EQ(driver.PositionOf("pbButtonReturn").x, returnParked);
    }
}

// A refused slide starts no routine, so the running count tells a refusal from a start. The lock
// and the board's position are tested separately, as either one alone must be enough to refuse.
TEST_F(Veto, SlidesAreRefusedWhileTheLockIsHeldOrTheBoardIsNotParked) {
    Open(MatchType::BO1, 1);
    // Out already: nothing to bring out.
    veto.PBMapsToPlayers();
    EXPECT_EQ(scheduler.RunningCount(), 0);

    screens.transition = true;
    veto.PBPlayersToMaps();
    EXPECT_EQ(scheduler.RunningCount(), 0);
    screens.transition = false;

    // Midway the board is in neither parked place.
    veto.PBPlayersToMaps();
    driver.RunFrames(60);
    // The lock is released by hand in the middle of the slide, so that the board's position is the
    // one remaining reason to refuse. The count of 1 is the first slide, still running.
    screens.transition = false;
    veto.PBPlayersToMaps();
    veto.PBMapsToPlayers();
    EXPECT_EQ(scheduler.RunningCount(), 1);
    // Gives the lock back to the running slide, which must then end normally and release it
    // itself.
    screens.transition = true;
    SettleSlide();
    EXPECT_LT(driver.PositionOf("pbMaps").y, VetoScreen::kParkedIn);
    EXPECT_FALSE(screens.transition);
    veto.PBPlayersToMaps();
    EXPECT_EQ(scheduler.RunningCount(), 0);
}

// A slide holds the lock and the faster clock until its last step. Stopping it after 5 frames
// skips that step, so StopRoutines has to restore both, or later slides would be refused.
TEST_F(Veto, StoppingASlideGivesBackTheLockAndTheClockSpeed) {
    UseRate(2);
    Open(MatchType::BO1, 1);
    veto.PBPlayersToMaps();
    driver.RunFrames(5);
    veto.StopRoutines();
    EXPECT_FALSE(screens.transition);
    EXPECT_FLOAT_EQ(scheduler.TimeScale(), 1);
}

TEST_F(Veto, DescriptionPanelOpensToOneAndClosesToZeroBesideTheLock) {
    for (const int rate : {0, 2}) {
        SCOPED_TRACE("rate " + std::to_string(rate));
        UseRate(rate);
        veto.PBMoreInfo();
        // Taken after the panel has started and held until it has closed, so both movements run
        // under a foreign lock. The test releases it itself, as the panel must not touch it.
        screens.transition = true;  // held by some other animation: the panel does not care
        Settle();
        EXPECT_FLOAT_EQ(driver.ScaleOf("pbDescription").x, 1);
        veto.PBCoverInfo();
        Settle();
        screens.transition = false;
        EXPECT_FLOAT_EQ(driver.ScaleOf("pbDescription").x, 0);
        EXPECT_FLOAT_EQ(driver.ScaleOf("pbDescription").z, 0);
    }
}

}  // namespace
}  // namespace quillor

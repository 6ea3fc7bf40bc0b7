/*
 * Tests the world loader from two sides. The first fixture loads the shipped files once for its
 * tests and checks what the loader does not demand: the spread of strength and money, the place of
 * the default team, every nation present. The second builds a small valid world as JSON text,
 * damages it, writes it to a folder of its own and expects the load to fail with a message naming
 * the file and the entry. Both rely on entry 0 of teams and players being a placeholder, and on
 * pool order, since the first five players of a team are its line-up.
 */
#include "core/WorldData.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quillor {
namespace {

namespace fs = std::filesystem;

// ---- The shipped world ------------------------------------------------------------------

class ShippedWorld : public testing::Test {
protected:
    // Runs once before the first test of the suite, so the files are read a single time. The tests
    // share the result and get it only as const through World(), which keeps them independent of
    // their order.
    static void SetUpTestSuite() {
        WorldDataResult loaded = LoadWorldData();
        ASSERT_TRUE(loaded) << loaded.error;
        // The data is moved to the heap and lives until TearDownTestSuite, so the player pointers
        // that Roster hands out stay valid throughout every test.
        world_ = new WorldData(std::move(*loaded.data));
    }
    static void TearDownTestSuite() {
        delete world_;
        world_ = nullptr;
    }

    // Registry entries of the real teams, best ranked first; equal points keep registry order.
    static std::vector<std::size_t> Ranking() {
        // Holds entry numbers, not teams, starting at 1 to leave out the placeholder. The
        // comparison is strictly greater and the sort stable, so equal points keep their order:
        // entries 1, 2, 3 with 20, 30, 20 points give 2, 1, 3.
        std::vector<std::size_t> order;
        for (std::size_t t = 1; t < world_->teams.size(); ++t) order.push_back(t);
        std::stable_sort(order.begin(), order.end(), [](std::size_t a, std::size_t b) {
            return world_->teams[a].points > world_->teams[b].points;
        });
        return order;
    }

    // Collects the team's players in pool order, which makes the first five elements the line-up
    // and the rest the bench. The name "Free" yields the teamless players; the blank placeholder
    // at entry 0 is skipped.
    static std::vector<const WorldPlayer*> Roster(const std::string& team) {
        std::vector<const WorldPlayer*> roster;
        for (std::size_t p = 1; p < world_->players.size(); ++p) {
            if (world_->players[p].teamName == team) roster.push_back(&world_->players[p]);
        }
        return roster;
    }

    static const WorldData& World() { return *world_; }

private:
    static inline WorldData* world_ = nullptr;
};

TEST_F(ShippedWorld, TeamListHasPlaceholderDefaultTeamAndNamedClubs) {
    const auto& teams = World().teams;
    ASSERT_GE(teams.size(), 64u);
    EXPECT_EQ(teams[0].name, "Free");
    EXPECT_EQ(teams[0].points, 0);
    EXPECT_GE(Roster("Free").size(), 30u) << "teamless players";

    std::set<std::string> names;
    for (std::size_t t = 1; t < teams.size(); ++t) {
        EXPECT_GE(teams[t].points, 1) << teams[t].name;
        // insert reports false in second when the name is already in the set, so this fails on the
        // second use of a name.
        EXPECT_TRUE(names.insert(teams[t].name).second) << teams[t].name;
    }
    for (const char* named : {"Marlian", "VERTEX", "Dire Wolves", "KHAN"}) {
        EXPECT_TRUE(names.count(named)) << named;
        EXPECT_NE(teams[kDefaultTeamEntry].name, named) << "the default team must keep its players";
    }

    // The default team of a new career is a modest club from the middle of the table.
    const std::vector<std::size_t> ranking = Ranking();
    // The distance from the start is a zero-based place. If the entry were not in the ranking, the
    // result would be the ranking's size, which the upper bound below rejects. With 64 ranked
    // teams the bounds allow 16 to 47.
    const auto place = static_cast<std::size_t>(
        std::find(ranking.begin(), ranking.end(), std::size_t{kDefaultTeamEntry}) -
        ranking.begin());
    EXPECT_GE(place, ranking.size() / 4);
    EXPECT_LT(place, ranking.size() * 3 / 4);
}

TEST_F(ShippedWorld, StrongerClubsHaveMorePointsMoneyAndStrength) {
    const std::vector<std::size_t> ranking = Ranking();
    // Averages the first five players in whole numbers, so a sum of 429 gives 85, not 85.8. It
    // indexes the roster without a check, which holds because the loader refuses a team with fewer
    // than five players.
    auto lineUpStrength = [&](std::size_t entry) {
        const auto roster = Roster(World().teams[entry].name);
        int sum = 0;
        for (int i = 0; i < 5; ++i) sum += roster[static_cast<std::size_t>(i)]->strength;
        return sum / 5;
    };
    const std::size_t best = ranking.front();
    const std::size_t worst = ranking.back();
    EXPECT_GE(lineUpStrength(best), 85);
    EXPECT_LE(lineUpStrength(best), 95);
    EXPECT_GE(lineUpStrength(worst), 55);
    EXPECT_LE(lineUpStrength(worst), 65);
    EXPECT_GT(World().teams[best].money, 4 * World().teams[worst].money);
    EXPECT_GT(World().teams[best].place1st, World().teams[worst].place1st);
}

TEST_F(ShippedWorld, EveryLineUpCoversTheFiveRolesWithAStyle) {
    const auto& teams = World().teams;
    for (std::size_t t = 1; t < teams.size(); ++t) {
        const auto roster = Roster(teams[t].name);
        ASSERT_GE(roster.size(), 5u) << teams[t].name;
        // Tighter than the loader, which takes larger squads and is shown below to refuse one of
        // 12.
        EXPECT_LE(roster.size(), 7u) << teams[t].name;
        std::set<Role> roles;
        // Only the first five count: a role held just by a bench player does not complete the
        // line-up.
        for (std::size_t i = 0; i < 5; ++i) {
            roles.insert(roster[i]->role);
            EXPECT_NE(roster[i]->activity, Activity::O_NOT_SET) << roster[i]->nickname;
        }
        // An unset role must not count as one of the five. Five different roles among five players
        // then mean that each role occurs exactly once; with two Entry players the set would hold
        // only four.
        roles.erase(Role::O_NOT_SET);
        EXPECT_EQ(roles.size(), 5u) << teams[t].name;
    }
}

TEST_F(ShippedWorld, PlayersAreDistinctPlausibleAndFromEveryNation) {
    const auto& players = World().players;
    EXPECT_EQ(players[0].nickname, "");
    std::set<std::string> nicknames;
    std::set<Nation> nations;
    for (std::size_t p = 1; p < players.size(); ++p) {
        const WorldPlayer& player = players[p];
        EXPECT_TRUE(nicknames.insert(player.nickname).second) << player.nickname;
        EXPECT_GE(player.age, 16) << player.nickname;
        EXPECT_LE(player.age, 35) << player.nickname;
        // The lower bound is stricter than the loader's, which accepts any strength from 1.
        EXPECT_GE(player.strength, 40) << player.nickname;
        EXPECT_LE(player.strength, 99) << player.nickname;
        nations.insert(player.nationality);
    }
    // Without this, a player with no nationality could make up the count for a nation that is
    // missing.
    nations.erase(Nation::O_NOT_SET);
    EXPECT_EQ(nations.size(), static_cast<std::size_t>(kNationCount));

    const auto& generated = World().nicknames;
    EXPECT_EQ(generated.size(), static_cast<std::size_t>(kBuiltInNicknameCount));
    // The set drops repeats, so equal sizes prove that the table holds no nickname twice.
    const std::set<std::string> distinct(generated.begin(), generated.end());
    EXPECT_EQ(distinct.size(), generated.size());
    for (const std::string& nickname : generated) {
        // Generated players join a pool that already has these nicknames, so the two lists must
        // not overlap.
        EXPECT_FALSE(nicknames.count(nickname)) << nickname;
    }
}

// ---- Faulty data ------------------------------------------------------------------------

// A small valid world, held as one JSON text per entry so that a case can replace, add or drop
// entries, or break the text itself. Teams T1 … T56 (57 entries with "Free"); team n has the
// players pn_1 … pn_5 as Entry, IGL, Sniper, Support, Lurk; one teamless player "f1"; the
// generated nicknames n0 … n85.
struct SmallWorld {
    // A row's position in its vector is the entry number that the loader's messages name.
    std::vector<std::string> teams;
    std::vector<std::string> players;
    std::vector<std::string> nicknames;

    // Only the name and points vary; the other fields hold valid values that the cases search for
    // by their exact text, such as "money": 500000. Changing the wording or spacing here breaks
    // those searches.
    static std::string Team(const std::string& name, int points) {
        return R"({"name": ")" + name + R"(", "points": )" + std::to_string(points) +
               R"(, "money": 500000, "majorPoints": 0, "place1st": 1, "place2nd": 0, "place3rd": 2})";
    }
    // Role and activity are inserted as raw JSON, so a name must bring its own quotes while null
    // stays bare. Extra text goes in right behind the strength and must therefore begin with a
    // comma, as in , "kast": 1.5.
    static std::string Player(const std::string& nickname, const std::string& team,
                              const std::string& role, const std::string& activity = "\"Neutral\"",
                              const std::string& extra = "") {
        return R"({"nickname": ")" + nickname + R"(", "teamName": ")" + team + R"(", "role": )" +
               role + R"(, "activity": )" + activity +
               R"(, "nationality": "Danish", "age": 22, "strength": 70)" + extra + "}";
    }

    SmallWorld() {
        teams.push_back(R"({"name": "Free", "points": 0, "money": 0, "majorPoints": 0, )"
                        R"("place1st": 0, "place2nd": 0, "place3rd": 0})");
        // The placeholder may carry nothing but its blank nickname; any further field on entry 0
        // is refused as unknown.
        players.push_back(R"({"nickname": ""})");
        const std::array<const char*, 5> roles = {"Entry", "IGL", "Sniper", "Support", "Lurk"};
        for (int t = 1; t <= 56; ++t) {
            const std::string name = "T" + std::to_string(t);
            // T1 gets 999 points and T56 gets 944, so all are different and within the allowed
            // range.
            teams.push_back(Team(name, 1000 - t));
            for (int k = 1; k <= 5; ++k) {
                players.push_back(
                    Player(Nick(t, k), name,
                           std::string("\"") + roles[static_cast<std::size_t>(k - 1)] + "\""));
            }
        }
        // Comes after the placeholder and 56 times 5 players, which makes it entry 281, the number
        // that the cases on the last player expect.
        players.push_back(Player("f1", "Free", "null", "null"));
        for (int i = 0; i < 86; ++i) nicknames.push_back("\"n" + std::to_string(i) + "\"");
    }

    // Pool entry of player k (1–5) of team t.
    static std::size_t Entry(int t, int k) { return static_cast<std::size_t>(5 * (t - 1) + k); }
    // Names the player that Entry locates: team 3, player 2 is "p3_2" at entry 5 * 2 + 2 = 12.
    static std::string Nick(int t, int k) {
        return "p" + std::to_string(t) + "_" + std::to_string(k);
    }

    static std::string Text(const std::vector<std::string>& rows) {
        std::string text = "[\n";
        for (std::size_t i = 0; i < rows.size(); ++i)
            text += rows[i] + (i + 1 < rows.size() ? ",\n" : "\n");
        return text + "]\n";
    }
};

// The texts of the three files; a file left empty (nullopt) is not written.
struct Files {
    std::optional<std::string> teams, players, nicknames;
};

// Changes the first occurrence only. If the text is not found, the test is marked as failed, so a
// case cannot quietly run on an undamaged world after the rows above change. The assertion leaves
// just this function; the calling edit carries on.
void Replace(std::string& text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// One fault and the message it must cause. Edits on the entries run before the rows are joined,
// edits on the text afterwards; the latter are for damage that no single row can express, such as
// a missing file or a top level that is not an array.
struct FaultCase {
    const char* what;
    std::function<void(SmallWorld&)> edit;  // on the entries
    std::function<void(Files&)> editText;   // on the written texts (may be empty)
    std::vector<std::string> expected;      // parts of the message
};

class FaultyWorld : public testing::Test {
protected:
    // A folder of its own per process: the plain and the shuffled run may go at once.
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::path(QUILLOR_TEST_BINARY_DIR) / "world-data" /
                  (std::string(info->name()) + "-" + std::to_string(getpid()));
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Writes the world (after the text edit, if any) into a fresh folder and loads it.
    WorldDataResult Load(const SmallWorld& world,
                         const std::function<void(Files&)>& editText = {}) {
        Files files{SmallWorld::Text(world.teams), SmallWorld::Text(world.players),
                    SmallWorld::Text(world.nicknames)};
        // An empty std::function tests as false; calling it would throw.
        if (editText) editText(files);
        // The table below loads many worlds in one test and so in one folder. Without this
        // clearing, the case with a missing file would find the file written by the case before
        // it.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        Write(kTeamsFile, files.teams);
        Write(kPlayersFile, files.players);
        Write(kNicknamesFile, files.nicknames);
        return LoadWorldData(folder_.string());
    }

    // Binary mode writes the line breaks unchanged. The temporary stream is closed when the
    // statement ends, so the content is complete before the loader opens the file.
    void Write(const char* file, const std::optional<std::string>& text) {
        if (text) std::ofstream(folder_ / file, std::ios::binary) << *text;
    }

    fs::path folder_;
};

TEST_F(FaultyWorld, SmallValidWorldLoadsWithItsValues) {
    SmallWorld world;
    // Replaces the whole row, because the standard row has neither figure. Rating and kast are
    // given and dpr is left out, which lets one player show both stated values and defaults.
    world.players[SmallWorld::Entry(2, 3)] = SmallWorld::Player(
        "p2_3", "T2", "\"Sniper\"", "\"Passive\"", R"(, "rating": 1.25, "kast": 0.75)");
    const WorldDataResult loaded = Load(world);
    ASSERT_TRUE(loaded) << loaded.error;
    const WorldData& data = *loaded.data;
    ASSERT_EQ(data.teams.size(), 57u);
    EXPECT_EQ(data.teams[3].name, "T3");
    // The points come from 1000 - t, so T3 has 997.
    EXPECT_EQ(data.teams[3].points, 997);
    EXPECT_EQ(data.teams[3].money, 500000);
    EXPECT_EQ(data.teams[3].place3rd, 2);

    const WorldPlayer& sniper = data.players[SmallWorld::Entry(2, 3)];
    EXPECT_EQ(sniper.role, Role::Sniper);
    EXPECT_EQ(sniper.activity, Activity::Passive);
    EXPECT_EQ(sniper.nationality, Nation::Danish);
    EXPECT_FLOAT_EQ(sniper.rating, 1.25f);
    EXPECT_FLOAT_EQ(sniper.kast, 0.75f);
    EXPECT_FLOAT_EQ(sniper.dpr, 1.0f) << "absent figures keep a new player's defaults";

    const WorldPlayer& teamless = data.players.back();
    EXPECT_EQ(teamless.teamName, "Free");
    // A null in the file arrives as the not-set value, which is accepted here because a teamless
    // player belongs to no line-up.
    EXPECT_EQ(teamless.role, Role::O_NOT_SET);
    EXPECT_EQ(teamless.activity, Activity::O_NOT_SET);
    EXPECT_EQ(data.nicknames[85], "n85");
}

TEST_F(FaultyWorld, EveryFaultIsReportedWithFileAndEntry) {
    using W = SmallWorld;
    // Each row gives a title, the edit on the entries, the edit on the text and the parts of the
    // message to look for; {} stands for no edit. Entry numbers in the expected parts follow from
    // SmallWorld, so the world's layout and this table have to change together.
    const std::vector<FaultCase> cases = {
        {"malformed JSON",
         {},
         [](Files& f) { Replace(*f.teams, R"("name": "T2", )", R"("name": "T2" )"); },
         {"teams.json", "malformed JSON", "line 4"}},
        {"missing file",
         {},
         [](Files& f) { f.nicknames.reset(); },
         {"nicknames.json", "cannot be read"}},
        {"not an array",
         {},
         [](Files& f) { f.players = R"({"nickname": ""})"; },
         {"players.json", "must hold an array, not object"}},
        {"entry not an object",
         [](W& w) { w.teams[4] = "17"; },
         {},
         {"teams.json: entry 4", "must be an object, not number"}},
        {"missing field",
         [](W& w) { Replace(w.teams[5], R"("money": 500000, )", ""); },
         {},
         {"teams.json: entry 5 (\"T5\")", "field \"money\" is missing"}},
        {"wrong type",
         [](W& w) { Replace(w.teams[5], R"("points": 995)", R"("points": "many")"); },
         {},
         {"teams.json: entry 5 (\"T5\")", "points must be a whole number, not string"}},
        {"fraction where a whole number belongs",
         [](W& w) { Replace(w.players[W::Entry(3, 2)], R"("age": 22)", R"("age": 22.5)"); },
         {},
         {"players.json: entry 12 (\"p3_2\")", "age must be a whole number, not number"}},
        {"unknown role",
         [](W& w) { Replace(w.players[W::Entry(1, 3)], R"("Sniper")", R"("Sniperr")"); },
         {},
         {"players.json: entry 3 (\"p1_3\")", "unknown role \"Sniperr\""}},
        {"unknown nation",
         [](W& w) { Replace(w.players[W::Entry(2, 1)], R"("Danish")", R"("Atlantean")"); },
         {},
         {"players.json: entry 6 (\"p2_1\")", "unknown nationality \"Atlantean\""}},
        {"unknown activity",
         [](W& w) { Replace(w.players[W::Entry(2, 2)], R"("Neutral")", R"("Calm")"); },
         {},
         {"players.json: entry 7 (\"p2_2\")", "unknown activity \"Calm\""}},
        {"not-set spelt as a name",
         [](W& w) { w.players.back() = W::Player("f1", "Free", "\"O_NOT_SET\""); },
         {},
         {"players.json: entry 281 (\"f1\")", "write null for not set"}},
        {"unknown field",
         [](W& w) { Replace(w.players[W::Entry(1, 1)], R"("strength")", R"("strenght")"); },
         {},
         {"players.json: entry 1 (\"p1_1\")", "unknown field \"strenght\""}},
        {"field written twice",
         [](W& w) { Replace(w.teams[8], R"("money": 500000)", R"("money": 500000, "money": 1)"); },
         {},
         {"teams.json: entry 8 (\"T8\")", "field \"money\" is written twice"}},
        {"duplicate team name",
         [](W& w) { w.teams[7] = W::Team("T3", 5); },
         {},
         {"teams.json: entry 7 (\"T3\")", "already used by entry 3"}},
        {"duplicate nickname",
         [](W& w) { w.players.back() = W::Player("p4_2", "Free", "null", "null"); },
         {},
         {"players.json: entry 281 (\"p4_2\")", "already used by entry 17"}},
        {"entry 0 not Free",
         [](W& w) { Replace(w.teams[0], "\"Free\"", "\"Nobody\""); },
         {},
         {"teams.json: entry 0 (\"Nobody\")", "placeholder team \"Free\""}},
        {"empty team list", [](W& w) { w.teams.clear(); }, {}, {"teams.json", "holds no teams"}},
        {"placeholder team with points",
         [](W& w) { Replace(w.teams[0], R"("points": 0)", R"("points": 5)"); },
         {},
         {"teams.json: entry 0 (\"Free\")", "points is 5, the placeholder team must have 0"}},
        {"real team without points",
         [](W& w) { w.teams[9] = W::Team("T9", 0); },
         {},
         {"teams.json: entry 9 (\"T9\")", "points is 0, must be 1 to 32767"}},
        {"points beyond 16 bits",
         [](W& w) { w.teams[9] = W::Team("T9", 40000); },
         {},
         {"teams.json: entry 9 (\"T9\")", "points is 40000"}},
        {"byte field out of range",
         [](W& w) { Replace(w.teams[10], R"("place1st": 1)", R"("place1st": 256)"); },
         {},
         {"teams.json: entry 10 (\"T10\")", "place1st is 256, must be 0 to 255"}},
        {"negative money",
         [](W& w) { Replace(w.teams[10], R"("money": 500000)", R"("money": -1)"); },
         {},
         {"teams.json: entry 10 (\"T10\")", "money is -1"}},
        {"huge number",
         [](W& w) {
             // This is 2^64 - 1, too large for a signed 64-bit number. The message must show it as
             // written; a careless conversion would turn it into -1 and report a number that is
             // not in the file.
             Replace(w.teams[10], R"("money": 500000)", R"("money": 18446744073709551615)");
         },
         {},
         {"teams.json: entry 10 (\"T10\")", "money is 18446744073709551615"}},
        {"placeholder player with a name",
         [](W& w) { w.players[0] = R"({"nickname": "ghost"})"; },
         {},
         {"players.json: entry 0 (\"ghost\")", "blank placeholder"}},
        {"placeholder player with values",
         [](W& w) { w.players[0] = R"({"nickname": "", "age": 20})"; },
         {},
         {"players.json: entry 0", "unknown field \"age\""}},
        {"empty pool", [](W& w) { w.players.clear(); }, {}, {"players.json", "holds no players"}},
        {"teamName of no team",
         [](W& w) { Replace(w.players[W::Entry(5, 4)], R"("T5")", R"("Nowhere")"); },
         {},
         {"players.json: entry 24 (\"p5_4\")", "teamName \"Nowhere\" is no team"}},
        {"age below 16",
         [](W& w) { Replace(w.players[W::Entry(5, 1)], R"("age": 22)", R"("age": 15)"); },
         {},
         {"players.json: entry 21 (\"p5_1\")", "age is 15, must be 16 to 35"}},
        {"age above 35",
         [](W& w) { Replace(w.players[W::Entry(5, 1)], R"("age": 22)", R"("age": 36)"); },
         {},
         {"players.json: entry 21 (\"p5_1\")", "age is 36"}},
        {"strength above 99",
         [](W& w) {
             // One above the upper limit, so an off-by-one in the range check would let it pass.
             Replace(w.players[W::Entry(5, 2)], R"("strength": 70)", R"("strength": 100)");
         },
         {},
         {"players.json: entry 22 (\"p5_2\")", "strength is 100, must be 1 to 99"}},
        {"share above 1",
         [](W& w) {
             // The standard row has no kast to replace, so the player is built anew with the field
             // added. Nickname, team and role stay those of entry 23, which keeps the line-up
             // complete and leaves the share as the only fault.
             w.players[W::Entry(5, 3)] =
                 W::Player("p5_3", "T5", "\"Sniper\"", "\"Neutral\"", R"(, "kast": 1.5)");
         },
         {},
         {"players.json: entry 23 (\"p5_3\")", "kast is 1.5"}},
        {"two snipers, no support",
         [](W& w) { Replace(w.players[W::Entry(4, 4)], R"("Support")", R"("Sniper")"); },
         {},
         {"players.json: team \"T4\" (entry 4 of teams.json)", "no full line-up",
          "have no Support"}},
        {"the missing role only on the bench",
         [](W& w) {
             // The fifth player gives up Lurk for a second Entry, and a sixth with that role is
             // added at the end of the pool. The squad then has all five roles but its first five
             // do not, and the message must come from those five.
             Replace(w.players[W::Entry(9, 5)], R"("Lurk")", R"("Entry")");
             w.players.push_back(W::Player("p9_6", "T9", "\"Lurk\""));
         },
         {},
         {"players.json: team \"T9\" (entry 9 of teams.json)", "\"p9_5\") have no Lurk"}},
        {"four players",
         [](W& w) { Replace(w.players[W::Entry(6, 5)], R"("T6")", R"("Free")"); },
         {},
         {"players.json: team \"T6\" (entry 6 of teams.json)", "has 4 players, a line-up needs 5"}},
        {"squad above eleven",
         [](W& w) {
             // Seven more players join the five already there, which makes 12. They have neither
             // role nor activity, which is accepted outside the line-up, so the size of the squad
             // is the only fault.
             for (int k = 6; k <= 12; ++k)
                 w.players.push_back(W::Player("x" + std::to_string(k), "T7", "null", "null"));
         },
         {},
         {"players.json: team \"T7\" (entry 7 of teams.json)", "has 12 players"}},
        {"line-up player without role",
         [](W& w) { Replace(w.players[W::Entry(8, 2)], R"("IGL")", "null"); },
         {},
         {"players.json: entry 37 (\"p8_2\")", "line-up of \"T8\" but has no role"}},
        {"line-up player without style",
         [](W& w) { Replace(w.players[W::Entry(8, 3)], R"("Neutral")", "null"); },
         {},
         {"players.json: entry 38 (\"p8_3\")", "line-up of \"T8\" but has no activity"}},
        {"fewer than 57 teams",
         [](W& w) {
             // Removes T56, which leaves 56 entries with the placeholder counted.
             w.teams.pop_back();
             // The players of T56 must go as well, or their teamName would name no team and add a
             // second fault. They are entries 276 to 280; the + 1 is there because erase stops
             // before its end position.
             w.players.erase(w.players.begin() + static_cast<long>(W::Entry(56, 1)),
                             w.players.begin() + static_cast<long>(W::Entry(56, 5)) + 1);
         },
         {},
         {"teams.json", "holds 56 teams, needs at least 57"}},
        {"85 nicknames",
         [](W& w) { w.nicknames.pop_back(); },
         {},
         {"nicknames.json", "holds 85 nicknames, must hold exactly 86"}},
        {"87 nicknames",
         [](W& w) { w.nicknames.push_back("\"n86\""); },
         {},
         {"nicknames.json", "holds 87 nicknames"}},
        {"nickname twice in the table",
         [](W& w) { w.nicknames[10] = "\"n3\""; },
         {},
         {"nicknames.json: entry 10 (\"n3\")", "already used by entry 3"}},
        {"nickname of a pool player",
         [](W& w) { w.nicknames[5] = "\"p1_1\""; },
         {},
         {"nicknames.json: entry 5 (\"p1_1\")", "players.json: entry 1"}},
        {"nickname not a string",
         [](W& w) { w.nicknames[6] = "null"; },
         {},
         {"nicknames.json: entry 6", "must be a string, not null"}},
    };

    for (const FaultCase& fault : cases) {
        // Adds the title of the case to every failure reported inside the loop, since the cases
        // share the same assertions.
        SCOPED_TRACE(fault.what);
        // A fresh world for each case, so that no damage carries over to the next.
        SmallWorld world;
        if (fault.edit) fault.edit(world);
        const WorldDataResult loaded = Load(world, fault.editText);
        // Fatal on purpose: a world that loads has no message to check. It ends the whole test, so
        // the cases after it do not run.
        ASSERT_FALSE(loaded);
        EXPECT_FALSE(loaded.data.has_value());
        for (const std::string& part : fault.expected) {
            // The parts are searched for one by one, in any position, so the wording between them
            // can change without breaking the case.
            EXPECT_NE(loaded.error.find(part), std::string::npos)
                << "message: " << loaded.error << "\nmissing: " << part;
        }
    }
}

}  // namespace
}  // namespace quillor

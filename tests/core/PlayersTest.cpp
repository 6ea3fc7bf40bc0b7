// The player pool: lookups, the end-of-day refresh and loading saved players.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Players.h"
#include "support/WorldFixture.h"
#include "support/MemoryMatchRecords.h"
#include "TinyWorld.h"

namespace quillor {
namespace {

using PlayersTest = test::WorldFixture;

Stat Line(const std::string& nickname, int kills) {
    Stat line;
    line.SetStats(nickname);
    // With 20 rounds in each line, 10 kills are read back as 0.5 per round.
    line.rounds = 20;
    line.kills = kills;
    line.deaths = 10;
    line.kast = 0.7f;
    return line;
}

TEST_F(PlayersTest, LookupsTakeTheFirstMatch) {
    Players pool;
    pool.AddPlayer(test::MakePlayer("a", "T1", Role::Lurk));
    pool.AddPlayer(test::MakePlayer("b", "T1", Role::Lurk));
    // AddPlayer accepts a nickname that is already there. The later "a" stays in the pool but is
    // hidden from GetPlayer, which returns the earlier one.
    pool.AddPlayer(test::MakePlayer("a", "T2", Role::Entry));
    EXPECT_EQ(pool.GetPlayer("a")->teamName, "T1");
    // A missing nickname gives a null pointer, so callers have to check before they use the
    // result.
    EXPECT_EQ(pool.GetPlayer("zz"), nullptr);
    EXPECT_EQ(pool.GetRolePlayers(Role::Lurk).size(), 2u);
    EXPECT_TRUE(pool.GetRolePlayers(Role::Sniper).empty());
}

TEST_F(PlayersTest, DailyRefreshCoversThoseWhoPlayedTodayButNotThePlaceholder) {
    test::MemoryMatchRecords records;
    records.AddLine(0, 1, Line("today", 10));
    records.AddLine(0, 1, Line("", 10));
    Players pool;
    // A new pool already holds the placeholder as entry 0. It gets a mark and a record like a real
    // player, so that only its position keeps it out of the refresh.
    pool.players[0]->playedToday = 1;
    pool.players[0]->stats = {0};
    auto today = test::MakePlayer("today", "T1");
    today->stats = {0};
    today->playedToday = 1;
    auto yesterday = test::MakePlayer("yesterday", "T1");
    yesterday->SetFigures(1.3f, 0.9f, 0.5f, 0.8f, 1.2f);
    pool.AddPlayer(today);
    pool.AddPlayer(yesterday);

    // The playedToday mark selects the players to refresh and is cleared afterwards, so that a
    // player who rests tomorrow is passed over.
    pool.UpdateStats(records);
    EXPECT_FLOAT_EQ(today->GetKPR(), 0.5f);
    EXPECT_EQ(today->playedToday, 0);
    EXPECT_FLOAT_EQ(yesterday->GetRating(), 1.3f) << "keeps yesterday's figures";
    // The mark is still set, which shows that the placeholder was skipped altogether and not
    // refreshed to zero.
    EXPECT_EQ(pool.players[0]->playedToday, 1);
    EXPECT_FLOAT_EQ(pool.players[0]->GetRating(), 0.0f);

    const auto stats = pool.GetPlayerStats("today", 14, records);
    ASSERT_TRUE(stats.has_value());
    EXPECT_EQ(stats->kills, 10);
    // An unknown player gives an empty optional, which callers can tell from a known player with
    // an empty sum.
    EXPECT_FALSE(pool.GetPlayerStats("nobody", 14, records).has_value());
}

TEST_F(PlayersTest, SavedPoolLargerThanTheInitialOneGrowsIt) {
    Players pool;
    // The loop starts at 1 because the placeholder has index 0: 119 players are added and the pool
    // counts 120.
    for (int i = 1; i < 120; ++i) {
        auto p = test::MakePlayer("init" + std::to_string(i), "T1");
        p->SetProgression(300);
        p->SetFigures(1.1f, 0.7f, 0.6f, 0.7f, 1.0f);
        pool.AddPlayer(p);
    }
    // Entries 1 to 119 are loaded over existing players and 120 to 149 are appended. Going up one
    // by one matters, since an appended entry lands at the end of the pool.
    for (int n = 1; n < 150; ++n) {
        Player saved = *test::MakePlayer("saved" + std::to_string(n), "T2", Role::Sniper, 77, 22);
        saved.SetProgression(-500);
        // Record numbers follow the index, so a player loaded into the wrong place would be
        // noticed: entry 140 must have 140 and 141.
        saved.stats = {n, n + 1};
        pool.LoadPlayer(n, saved.ToInfo(true));
    }
    ASSERT_EQ(pool.players.size(), 150u);
    // Entry 100 existed before: nickname and progression come from the save, replacing init100 and
    // its 300, while the rating set above is left alone.
    const Player& kept = *pool.players[100];
    EXPECT_EQ(kept.nickname, "saved100");
    EXPECT_EQ(kept.GetProgression(), -500) << "the stored progression goes on";
    EXPECT_FLOAT_EQ(kept.GetRating(), 1.1f) << "figures of the initial world stay";
    const Player& appended = *pool.players[140];
    EXPECT_EQ(appended.nickname, "saved140");
    EXPECT_EQ(appended.role, Role::Sniper);
    EXPECT_EQ(appended.strength, 77);
    EXPECT_EQ(appended.stats, (std::vector<int32_t>{140, 141}));
    EXPECT_EQ(appended.GetProgression(), -500);
    // Entry 140 had no predecessor to keep figures from, so it shows the default of a new player.
    EXPECT_FLOAT_EQ(appended.GetDPR(), 1.0f);
}

TEST_F(PlayersTest, StoredPlayerKeepsEveryFieldAndTheNotChosenStyle) {
    Player p = *test::MakePlayer("keep", "T1", Role::Support, 66, 19);
    p.activity = Activity::O_NOT_SET;
    p.nationality = Nation::Montenegrish;
    p.language = Nation::Serbian;
    // The nine values from 1 to 9 add up to 45, which lets one sum cover them after loading.
    p.awp = 1;
    p.rifle = 2;
    p.ct = 3;
    p.t = 4;
    p.clutching = 5;
    p.entring = 6;
    p.killing = 7;
    p.mvp = 8;
    p.evp = 9;
    p.LoadCover(10, 11, 12);
    // With false the match records are left out of the stored form, and the loaded player ends up
    // with an empty list.
    const PlayerInfo info = p.ToInfo(false);
    EXPECT_FALSE(info.stats.has_value());
    // The style that was not chosen is stored as 255 and must become O_NOT_SET again on loading.
    EXPECT_EQ(info.activity, 255);

    Players pool;
    // The pool holds only the placeholder, so index 1 equals the count and the player is appended.
    const Player& loaded = pool.LoadPlayer(1, info);
    EXPECT_EQ(loaded.activity, Activity::O_NOT_SET);
    EXPECT_EQ(loaded.nationality, Nation::Montenegrish);
    EXPECT_EQ(loaded.language, Nation::Serbian);
    EXPECT_EQ(loaded.role, Role::Support);
    EXPECT_EQ(loaded.age, 19);
    EXPECT_EQ(loaded.awp + loaded.rifle + loaded.ct + loaded.t + loaded.clutching +
                  loaded.entring + loaded.killing + loaded.mvp + loaded.evp,
              45);
    EXPECT_EQ(loaded.GetForm(), 10);
    EXPECT_EQ(loaded.GetChemistry(), 11);
    EXPECT_EQ(loaded.GetMorale(), 12);
    EXPECT_TRUE(loaded.stats.empty());
}

TEST_F(PlayersTest, SetThemFreeReleasesTheFourLeavingClubs) {
    Players pool;
    // Each player is named after his club, so he can still be looked up once the club name has
    // been replaced. T1 is the one that must stay.
    for (const char* team : {"Marlian", "VERTEX", "Dire Wolves", "KHAN", "T1"})
        pool.AddPlayer(test::MakePlayer(team, team));
    pool.SetThemFree();
    EXPECT_EQ(pool.GetPlayer("KHAN")->teamName, kFreeTeamName);
    EXPECT_EQ(pool.GetPlayer("Dire Wolves")->teamName, kFreeTeamName);
    EXPECT_EQ(pool.GetPlayer("T1")->teamName, "T1");
}

}  // namespace
}  // namespace quillor

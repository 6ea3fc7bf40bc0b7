#include "club/League.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "club/Academy.h"
#include "club/ClubWorld.h"

namespace quillor::test {
namespace {

using LeagueTest = ClubWorld;

TEST(LeaguePrice, GrowsWithStrengthAndInfluence) {
    CareerState::ResetCareerState();
    struct Case {
        uint8_t strength;
        int32_t price;
    };
    for (const Case& c : {Case{55, 12'500}, Case{80, 325'000}, Case{94, 500'000}}) {
        Player player;
        player.strength = c.strength;
        EXPECT_EQ(League::ContractPrice(player), c.price) << int(c.strength);
    }
    CareerState::influence = 25'001;  // an odd product: the half is cut toward zero
    Player player;
    player.strength = 55;
    EXPECT_EQ(League::ContractPrice(player), 12'500);
    CareerState::ResetCareerState();
}

TEST_F(LeagueTest, OffersTenFreePlayersWithNicknamesNobodyHas) {
    Add(&TeamAt(1), "gen1");
    league.GeneratePlayers(random, registry, nicknames);
    ASSERT_EQ(league.players.size(), 10u);
    std::set<std::string> names;
    for (const auto& player : league.players) {
        names.insert(player->nickname);
        EXPECT_FALSE(registry.playersInfo.GetPlayer(player->nickname));
        EXPECT_GE(player->strength, 55);
        EXPECT_LE(player->strength, 94);
        EXPECT_EQ(player->GetValue(), 0);
    }
    EXPECT_EQ(names.size(), 10u);
    // A computer team's new player never takes a nickname on offer.
    for (int i = 0; i < 30; ++i) {
        EXPECT_FALSE(league.HasNickname(
            league.GetPlayerCPU(random, registry, nicknames, Role::IGL, "T2")->nickname));
    }
}

// Late in a long career the generated nicknames run out. The league's offers are not in the
// pool, so a draw that only looked at the pool could keep landing on an offer's name forever:
// with the pool holding all but a few names and the offers holding those, and with fewer free
// names than a full list of offers needs.
TEST_F(LeagueTest, NicknamesStayUniqueWhenTheListIsUsedUp) {
    struct Case {
        int poolTakes;  // gen1 ... genN go to the pool first
        const char* what;
    };
    for (const Case c : {Case{36, "four names left"}, Case{40, "every name taken"}}) {
        SCOPED_TRACE(c.what);
        for (int i = 1; i <= c.poolTakes; ++i) Add(&TeamAt(1), "gen" + std::to_string(i));
        league.GeneratePlayers(random, registry, nicknames);
        std::set<std::string> names;
        for (const auto& player : league.players) {
            names.insert(player->nickname);
            EXPECT_FALSE(registry.playersInfo.GetPlayer(player->nickname)) << player->nickname;
        }
        EXPECT_EQ(names.size(), 10u);
        for (int i = 0; i < 20; ++i) {
            const auto newcomer = league.GetPlayerCPU(random, registry, nicknames, Role::Entry);
            EXPECT_FALSE(league.HasNickname(newcomer->nickname)) << newcomer->nickname;
            EXPECT_FALSE(registry.playersInfo.GetPlayer(newcomer->nickname)) << newcomer->nickname;
            registry.playersInfo.AddPlayer(newcomer);
        }
    }
}

// The user names academy youngsters, possibly with a name of the generator's list and in
// other capitals: no league offer and no computer team's newcomer may take such a name.
// Youngsters of seven academies hold gen1 ... gen39 (every other one in capitals), leaving
// gen40 as the only free name of the list.
TEST_F(LeagueTest, GeneratedNicknamesAvoidTheAcademyYoungsters) {
    std::set<std::string> youngsters;  // in lower case
    for (int k = 1; k <= 39; ++k) {
        std::shared_ptr<Academy>& academy = TeamAt((k - 1) / Academy::kSlots + 1).academy;
        if (!academy) academy = std::make_shared<Academy>();
        const std::string name = (k % 2 == 0 ? "GEN" : "gen") + std::to_string(k);
        ASSERT_EQ(academy->CreatePlayer(random, registry, name, Role::Entry, Activity::Neutral,
                                        Nation::Danish, 60),
                  1);
        youngsters.insert("gen" + std::to_string(k));
    }
    league.GeneratePlayers(random, registry, nicknames);
    bool freeNameOffered = false;
    for (const auto& player : league.players) {
        EXPECT_FALSE(youngsters.count(player->nickname)) << player->nickname;
        freeNameOffered |= player->nickname == "gen40";
    }
    EXPECT_TRUE(freeNameOffered);
    for (int i = 0; i < 10; ++i) {
        const std::string newcomer =
            league.GetPlayerCPU(random, registry, nicknames, Role::IGL, "T2")->nickname;
        EXPECT_FALSE(youngsters.count(newcomer)) << newcomer;
        EXPECT_FALSE(league.HasNickname(newcomer)) << newcomer;
    }
}

// A strength-80 player costs 325 000; stage 0 allows a quarter of the money.
TEST_F(LeagueTest, SigningChecksMoneyThenSquadThenManagement) {
    league.GeneratePlayers(random, registry, nicknames);
    league.players[0]->strength = 80;
    Team& mine = TeamAt(20);
    FillSquad(mine, 11, "m");
    mine.money = 324'999;
    EXPECT_EQ(league.GetPlayer(0, mine, registry).message->english, "Not enough money");
    mine.money = 1'299'999;
    const ClubOutcome full = league.GetPlayer(0, mine, registry);
    EXPECT_EQ(full.status, kSquadFull);
    EXPECT_EQ(full.message->english, "Your roster is full");
    mine.players.pop_back();
    const ClubOutcome expensive = league.GetPlayer(0, mine, registry);
    EXPECT_EQ(expensive.status, kRefused);
    EXPECT_EQ(expensive.message->german, "Nach Meinung des Managements ist dieser Vertrag zu teuer.");
    EXPECT_EQ(league.players.size(), 10u);
    EXPECT_EQ(mine.money, 1'299'999);

    mine.money = 1'300'000;
    const std::shared_ptr<Player> signed_ = league.players[0];
    const ClubOutcome done = league.GetPlayer(0, mine, registry);
    EXPECT_EQ(done.status, kDone);
    EXPECT_FALSE(done.message);
    EXPECT_EQ(mine.money, 975'000);
    EXPECT_EQ(mine.players.back(), signed_);
    EXPECT_EQ(signed_->teamName, "T20");
    EXPECT_GT(signed_->GetValue(), 0);
    EXPECT_EQ(registry.playersInfo.GetPlayer(signed_->nickname), signed_);
    EXPECT_EQ(league.players.size(), 9u);
    EXPECT_FALSE(league.HasNickname(signed_->nickname));
}

TEST_F(LeagueTest, AtStageThreeThePriceMayBeAllTheMoney) {
    CareerState::stage = 3;
    league.GeneratePlayers(random, registry, nicknames);
    league.players[3]->strength = 80;
    Team& mine = TeamAt(20);
    mine.money = 325'000;
    EXPECT_EQ(league.GetPlayer(3, mine, registry).status, kDone);
    EXPECT_EQ(mine.money, 0);
    EXPECT_EQ(league.GetPlayer(9, mine, registry).status, kRefused);  // past the pool: nothing
}

}  // namespace
}  // namespace quillor::test

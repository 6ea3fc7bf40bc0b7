// The buy phase: full and economy buys by role and side, drops from team-mates, and the draws
// each purchase takes.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "support/ScriptedDraws.h"

namespace quillor::test {
namespace {

constexpr int32_t W(Weapon weapon) { return static_cast<int32_t>(weapon); }

struct BuyCase {
    std::string name;
    uint8_t side;  // 0 T, 1 CT
    bool pistolRound;
    std::array<Role, 5> roles;
    std::array<int32_t, 5> money;
    std::array<int32_t, 5> weapons;
    std::vector<int32_t> draws;  // the chance draws, in line-up order
    std::array<int32_t, 5> moneyAfter;
    std::array<int32_t, 5> weaponsAfter;
};

constexpr std::array<Role, 5> kSniperFirst{Role::Sniper, Role::Entry, Role::IGL, Role::Support,
                                           Role::Lurk};
constexpr int32_t P = 0;  // the default pistol
constexpr int32_t AK = W(Weapon::AK47);
constexpr int32_t M4 = W(Weapon::M4A4);

class BuyPhase : public MatchFixture, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(BuyPhase, BuysForTheWholeLineupInOrder) {
    const BuyCase& c = GetParam();
    ScriptedDraws draws;
    for (const int32_t d : c.draws) draws->AddInt(d);
    team1 = MakeTeam("Northwind", "n", c.roles);
    auto match = MakeMatch(*draws);
    PrepareMap(*match, c.side);
    for (int k = 0; k < 5; ++k) {
        team1->players[k]->mapStat[mapstat::kMoney] = c.money[k];
        team1->players[k]->mapStat[mapstat::kWeapon] = c.weapons[k];
    }

    match->SimulateBuy(team1->players, c.side, c.pistolRound);

    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(team1->players[k]->mapStat[mapstat::kMoney], c.moneyAfter[k]) << "position " << k;
        EXPECT_EQ(team1->players[k]->mapStat[mapstat::kWeapon], c.weaponsAfter[k]) << "position " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Examples, BuyPhase,
    ::testing::Values(
        BuyCase{"PistolRoundBuysNothing", 0, true, kSniperFirst, {800, 800, 800, 800, 800},
                {P, P, P, P, P}, {}, {800, 800, 800, 800, 800}, {P, P, P, P, P}},
        // 2700 each after a lost pistol round: five points, a full buy of AK47s (too little
        // money for the SG chance or the sniper rifle).
        BuyCase{"TSideAfterLostPistolBuysAk47s", 0, false, kSniperFirst,
                {2700, 2700, 2700, 2700, 2700}, {P, P, P, P, P}, {}, {0, 0, 0, 0, 0},
                {AK, AK, AK, AK, AK}},
        // The same money is no point at all on CT: an economy buy of Famas and an SSG.
        BuyCase{"CtSideAfterLostPistolBuysFamasAndSsg", 1, false, kSniperFirst,
                {2700, 2700, 2700, 2700, 2700}, {P, P, P, P, P}, {}, {1000, 650, 650, 650, 650},
                {W(Weapon::SSG), W(Weapon::Famas), W(Weapon::Famas), W(Weapon::Famas),
                 W(Weapon::Famas)}},
        // 800 with a pistol: the SMG chance comes up (draw 0) but 800 buys no SMG; a Deagle.
        BuyCase{"EconomyWithEightHundredBuysADeagle", 0, false, kSniperFirst,
                {800, 800, 800, 800, 800}, {P, P, P, P, P}, {0, 0, 0, 0, 0},
                {100, 100, 100, 100, 100},
                {W(Weapon::Deagle), W(Weapon::Deagle), W(Weapon::Deagle), W(Weapon::Deagle),
                 W(Weapon::Deagle)}},
        // A sniper with an AK47 and 3000 finds no sniper drop; the first team-mate with 5400
        // drops him a second AK47 all the same, then buys his own from what is left.
        BuyCase{"FullBuySniperWithoutSniperDropGetsARifleDrop", 0, false, kSniperFirst,
                {3000, 5400, 5400, 5400, 5400}, {AK, P, P, P, P}, {99, 99, 99},
                {3000, 0, 2700, 2700, 2700}, {AK, AK, AK, AK, AK}},
        // The team-mate at position 3 with 10000 pays the sniper's AWP and buys his own rifle
        // from the 5250 left when his turn comes (the SG chance missed).
        BuyCase{"SniperDropFromALaterTeamMate", 0, false, kSniperFirst,
                {3000, 2700, 2700, 10000, 2700}, {P, P, P, P, P}, {99},
                {3000, 0, 0, 2550, 0}, {W(Weapon::AWP), AK, AK, AK, AK}},
        // Full buy on CT (the others carry AK47s with 3100), but nobody qualifies to drop an
        // M4A4 to the rifler with 2000: he keeps his pistol and his money.
        BuyCase{"CtRiflerWithoutADropBuysNothing", 1, false,
                {Role::Entry, Role::IGL, Role::Support, Role::Lurk, Role::Lurk},
                {2000, 3100, 3100, 3100, 3100}, {P, AK, AK, AK, AK}, {},
                {2000, 3100, 3100, 3100, 3100}, {P, AK, AK, AK, AK}},
        // A survivor with an AK47 buys nothing in an economy buy either.
        BuyCase{"SurvivorKeepsHisRifleInAnEconomyBuy", 0, false, kSniperFirst,
                {1000, 1000, 1000, 1000, 1000}, {AK, AK, P, P, P}, {99, 99, 99},
                {1000, 1000, 300, 300, 300},
                {AK, AK, W(Weapon::Deagle), W(Weapon::Deagle), W(Weapon::Deagle)}},
        // A sniper with an AK47 buys his AWP in a full buy when he has 4750 (and with 5000 the
        // auto-sniper chance is drawn: 5 misses it).
        BuyCase{"SniperWithAnAk47StillBuysAnAwp", 0, false, kSniperFirst,
                {5000, 5400, 5400, 5400, 5400}, {AK, AK, AK, AK, AK}, {5},
                {250, 5400, 5400, 5400, 5400}, {W(Weapon::AWP), AK, AK, AK, AK}},
        BuyCase{"AutoSniperAtFivePercent", 0, false, kSniperFirst,
                {5000, 5400, 5400, 5400, 5400}, {P, AK, AK, AK, AK}, {4},
                {0, 5400, 5400, 5400, 5400}, {W(Weapon::AUTOSNIPER), AK, AK, AK, AK}},
        // CT own rifle: the AUG chance is 20% for a rifler in a full buy, 40% otherwise (the
        // sniper with an AK47 and no drop buys a rifle at 40%).
        BuyCase{"AugChanceInAFullBuy", 1, false,
                {Role::Entry, Role::Entry, Role::Sniper, Role::IGL, Role::Lurk},
                {3300, 3300, 3300, 6200, 6200}, {P, P, AK, P, P}, {19, 20, 39, 99, 99},
                {0, 200, 0, 3100, 3100}, {W(Weapon::AUG), M4, W(Weapon::AUG), M4, M4}},
        BuyCase{"AugChanceInAnEconomyBuy", 1, false,
                {Role::Entry, Role::Entry, Role::IGL, Role::Lurk, Role::Support},
                {3300, 3300, 0, 0, 0}, {P, P, P, P, P}, {39, 40, 99, 99, 99},
                {0, 200, 0, 0, 0}, {W(Weapon::AUG), M4, P, P, P}}),
    [](const ::testing::TestParamInfo<BuyCase>& param) { return param.param.name; });

}  // namespace
}  // namespace quillor::test

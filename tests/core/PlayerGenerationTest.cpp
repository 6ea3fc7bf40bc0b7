// Skills and map comfort rolled around the strength, and the market value.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "core/CareerState.h"
#include "core/Player.h"
#include "core/Teams.h"
#include "platform/SeededRandom.h"
#include "support/WorldFixture.h"
#include "support/ScriptedDraws.h"
#include "TinyWorld.h"

namespace quillor {
namespace {

using test::ScriptedDraws;

using PlayerGeneration = test::WorldFixture;

// Pins down how skills, map comfort and market value come out of GeneratePlayer and
// RecalculateValue. The long overload builds a new player from a given identity, the short one
// fills in an existing player. Tests that need exact skills queue integers in ScriptedDraws in the
// order the generator takes them, so adding or moving a draw there shifts the results after it;
// SeededRandom serves the checks of ranges and turns. The value tests go through ValueOf, where
// the world supplies the team's place. Results also depend on two statics outside the player,
// CareerState::influence and Player::roleCount.
struct Skills {
    int awp, entring, clutching, rifle, killing, ct, t;
    friend bool operator==(const Skills&, const Skills&) = default;
};

Skills SkillsOf(const Player& p) {
    return {p.awp, p.entring, p.clutching, p.rifle, p.killing, p.ct, p.t};
}

// A new free player of strength 60 with the age kept, so only the skill draws are taken.
Player Generated(ScriptedDraws& draws, const Teams& world, Role role, Activity style) {
    Player p;
    // With genAge false no age is drawn, so the first queued integer is already the awp draw.
    p.GeneratePlayer(*draws, world, "rookie", role, style, Nation::Ukrainian, 60,
                     /*free=*/true, /*hadStats=*/false, /*genAge=*/false);
    return p;
}

TEST_F(PlayerGeneration, SniperAndLurkerSkillsAtTheEndsOfTheirRanges) {
    const Teams world = test::TinyWorld(3);
    struct Case {
        Role role;
        Activity style;
        std::vector<int32_t> draws;  // awp, entring, clutching, rifle, killing, G
        Skills expected;
    };
    // A draw is added to the strength of 60, except that a lurker's awp draw is subtracted: 60 -
    // 11 = 49. The last draw, G, moves the two sides apart, added to ct and taken from t, so 17
    // gives 77 and 43 and their sum stays 120.
    const Case cases[] = {
        {Role::Sniper, Activity::Neutral, {5, -5, -10, -9, -5, -8}, {65, 55, 50, 51, 55, 52, 68}},
        {Role::Sniper, Activity::Neutral, {14, 5, 10, 5, 5, 17}, {74, 65, 70, 65, 65, 77, 43}},
        {Role::Lurk, Activity::Passive, {0, -17, 2, -4, -7, -7}, {60, 43, 62, 56, 53, 53, 67}},
        {Role::Lurk, Activity::Passive, {11, -1, 19, 8, 9, 17}, {49, 59, 79, 68, 69, 77, 43}},
    };
    for (const Case& c : cases) {
        ScriptedDraws draws;
        for (const int32_t d : c.draws) draws->AddInt(d);
        const Player p = Generated(draws, world, c.role, c.style);
        EXPECT_EQ(SkillsOf(p), c.expected) << static_cast<int>(c.role);
    }
}

TEST_F(PlayerGeneration, NewPlayerTakesItsIdentityAndTheLanguageOfItsNation) {
    const Teams world = test::TinyWorld(3);
    ScriptedDraws draws;
    draws->Ints({18, 0, 0, 0, 0, 0, 0});  // age, then the skills
    Player p;
    // Filled beforehand so that the empty check below proves that generation with hadStats false
    // clears old statistics.
    p.stats = {4, 5};
    p.GeneratePlayer(*draws, world, "rookie", Role::IGL, Activity::Agressive, Nation::Kazakh, 70,
                     /*free=*/true, /*hadStats=*/false, /*genAge=*/true);
    EXPECT_EQ(p.nickname, "rookie");
    EXPECT_EQ(p.age, 18);
    EXPECT_EQ(p.language, Nation::Russian);
    EXPECT_TRUE(p.stats.empty());
    EXPECT_EQ(p.GetValue(), 0) << "a free player's value waits until someone asks";
}

TEST_F(PlayerGeneration, MapComfortAddsRoleAndStyleBonuses) {
    const Teams world = test::TinyWorld(3);
    ScriptedDraws draws;
    // Six draws for the six skill rolls; nothing is queued for the maps.
    draws->Ints({5, 0, 0, 0, 0, 0});
    const Player p = Generated(draws, world, Role::Sniper, Activity::Neutral);
    EXPECT_EQ(p.maps, (std::array<uint8_t, 8>{3, 5, 2, 2, 4, 2, 2, 1}));

    // Every role and style keeps comfort between 1 and 5; entry 7 stays 1.
    SeededRandom random(7);
    // The fixed seed keeps the rolls the same on every run, so a failing pair of role and style
    // can be reproduced.
    for (int r = 0; r < kRoleCount; ++r) {
        for (int s = 0; s < 3; ++s) {
            Player q;
            q.GeneratePlayer(random, world, "q", static_cast<Role>(r), static_cast<Activity>(s),
                             Nation::Czech, 60, true, false, false);
            for (int m = 0; m < kMapCount; ++m) {
                EXPECT_GE(q.maps[static_cast<std::size_t>(m)], 1);
                EXPECT_LE(q.maps[static_cast<std::size_t>(m)], 5);
            }
            EXPECT_EQ(q.maps[7], 1);
        }
    }
}

TEST_F(PlayerGeneration, ExistingPlayersWithoutARoleTakeRolesInTurn) {
    const Teams world = test::TinyWorld(3);
    SeededRandom random(3);
    Player first = *test::MakePlayer("a", "T1");
    Player second = *test::MakePlayer("b", "T1", Role::Support);
    Player third = *test::MakePlayer("c", "T1");
    // Only the first and third lack a role. The second keeps Support yet still uses up a turn,
    // which is why the third gets Sniper, the role two turns after Entry. The final count of 3
    // also needs roleCount to be 0 when the test starts.
    first.role = third.role = Role::O_NOT_SET;
    third.activity = Activity::O_NOT_SET;
    first.GeneratePlayer(random, world);
    second.GeneratePlayer(random, world);
    third.GeneratePlayer(random, world);
    EXPECT_EQ(first.role, Role::Entry);
    EXPECT_EQ(second.role, Role::Support);
    EXPECT_EQ(third.role, Role::Sniper) << "the turn counts every derived player";
    EXPECT_NE(third.activity, Activity::O_NOT_SET);
    EXPECT_EQ(Player::roleCount, 3);
    EXPECT_GT(first.GetValue(), 0);
}

TEST_F(PlayerGeneration, ExistingPlayerDrawsItsStyleBeforeItsSkills) {
    const Teams world = test::TinyWorld(3);
    Player p = *test::MakePlayer("a", "T1", Role::Sniper);
    p.activity = Activity::O_NOT_SET;
    ScriptedDraws draws;
    // If the skills were drawn first, the 2 would go to awp. In the right order awp is 60 + 14 =
    // 74 and ct is 60 + 22 = 82, with 60 being the strength MakePlayer gives by default.
    draws->Ints({2, 14, 0, 0, 0, 0, 22});  // style Passive, then the skills
    p.GeneratePlayer(*draws, world);
    EXPECT_EQ(p.activity, Activity::Passive);
    EXPECT_EQ(p.awp, 74);
    EXPECT_EQ(p.ct, 82);
}

// --- value --------------------------------------------------------------------------------

int32_t ValueOf(const Teams& world, uint8_t strength, uint8_t age, Role role, const char* team) {
    Player p = *test::MakePlayer("v", team, role, strength, age);
    return p.RecalculateValue(world);
}

TEST_F(PlayerGeneration, ValueBandsSwitchAt71And87AndRoundHalvesToEven) {
    // Age 26 (10 years from 36), a lurker (no role factor), the 16th team (no team factor).
    const Teams world = test::TinyWorld(20);
    struct Case {
        uint8_t strength;
        int32_t value;
        int32_t tolerance;
    };
    // At this age, role and place the value is 250000 x a strength factor. From 87 on the factor
    // is (strength - 85) / 2 with halves rounded to even: 88 gives 1.5, so 2; 90 gives 2.5, so
    // also 2; 98 gives 6.5, so 6. A tolerance of 0 makes the comparison exact.
    for (const Case c : {Case{70, 88388, 0}, Case{71, 96802, 0}, Case{86, 250000, 0},
                         Case{87, 250000, 0}, Case{88, 500000, 0}, Case{90, 500000, 0},
                         Case{98, 1500000, 0}}) {
        EXPECT_NEAR(ValueOf(world, c.strength, 26, Role::Lurk, "T16"), c.value, c.tolerance)
            << "strength " << int{c.strength};
    }
}

// The power band's factors are the correctly rounded single-precision powers: a long double
// power rounded once gives the same float for every strength of the band.
TEST_F(PlayerGeneration, PowerBandFactorsAreTheRoundedPowers) {
    for (int s = 71; s <= 86; ++s) {
        // 0.03125 is 1/32, exact in binary, so the base carries no error and only the power is
        // rounded. Strength 71 gives 17/32 and strength 86 gives exactly 1.
        const long double base = static_cast<long double>(s - 54) * 0.03125L;
        EXPECT_EQ(Player::PowerBandFactor(s), static_cast<float>(std::pow(base, 1.5L)))
            << "strength " << s;
    }
    // The strengths on either side of the band give 0, which marks them as outside it and is not a
    // factor to multiply by.
    EXPECT_EQ(Player::PowerBandFactor(70), 0.0f);
    EXPECT_EQ(Player::PowerBandFactor(87), 0.0f);
}

// Strength 84 at age 17 (A = 19): a rounding of base x sqrt(base) gave one unit more before
// the role and team factors and three more for a first-team entry player.
TEST_F(PlayerGeneration, PowerBandValuesFollowTheRoundedPower) {
    const Teams world = test::TinyWorld(20);
    // 19 years x 25000 = 475000, times (30/32)^1.5, is about 431171.9; the fraction is dropped,
    // not rounded up.
    EXPECT_EQ(ValueOf(world, 84, 17, Role::Lurk, "T16"), 431171);
    EXPECT_EQ(ValueOf(world, 84, 17, Role::Entry, "T1"), 1389514);
}

TEST_F(PlayerGeneration, ValueOfTheWorkedExamples) {
    const Teams world = test::TinyWorld(40);
    // 12 years x 25000 x strength factor 2 = 600000; the sniper and first-place factors raise it
    // to 2088281.
    EXPECT_EQ(ValueOf(world, 90, 24, Role::Sniper, "T1"), 2088281);
    EXPECT_NEAR(ValueOf(world, 80, 20, Role::Lurk, "T30"), 276930, 10);
}

TEST_F(PlayerGeneration, ValueFactorsOfAgeRoleAndPlace) {
    const Teams world = test::TinyWorld(20);
    EXPECT_EQ(ValueOf(world, 95, 36, Role::Sniper, "T1"), 0) << "age 36 is worth nothing";
    // The reference for the lines below, each of which changes only the role or the team, so the
    // difference shows that one factor.
    const int32_t base = ValueOf(world, 88, 26, Role::Lurk, "T16");
    EXPECT_EQ(base, 500000);
    EXPECT_EQ(ValueOf(world, 88, 26, Role::Support, "T16"), 375000);
    EXPECT_EQ(ValueOf(world, 88, 26, Role::Lurk, "T15"), 500000);
    EXPECT_EQ(ValueOf(world, 88, 26, Role::Lurk, "T14"), 562500);
    // One place below 16th costs 1/256 of the value: 500000 x 255/256 = 498046.9, cut to 498046.
    EXPECT_EQ(ValueOf(world, 88, 26, Role::Lurk, "T17"), 498046);
    EXPECT_EQ(ValueOf(world, 88, 26, Role::Lurk, "Nobody"), 257812) << "not ranked: place 404";
}

TEST_F(PlayerGeneration, TeamlessPlayerIsWorthNothingButKeepsItsStoredValue) {
    const Teams world = test::TinyWorld(20);
    Player p = *test::MakePlayer("v", "T16", Role::Lurk, 88, 26);
    p.RecalculateValue(world);
    // The stored value was set while the player still had a team. Recalculating without one
    // returns 0 but does not overwrite it, so GetValue still gives 500000.
    p.teamName = kFreeTeamName;
    EXPECT_EQ(p.RecalculateValue(world), 0);
    EXPECT_EQ(p.GetValue(), 500000);
}

TEST_F(PlayerGeneration, ValueScalesWithInfluence) {
    const Teams world = test::TinyWorld(20);
    // Must be set before the value is calculated; this much influence doubles the 500000 the same
    // player is worth in the tests above.
    CareerState::influence = 50000;
    EXPECT_EQ(ValueOf(world, 88, 26, Role::Lurk, "T16"), 1000000);
}

}  // namespace
}  // namespace quillor

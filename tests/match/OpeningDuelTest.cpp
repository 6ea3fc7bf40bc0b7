// The opening duel: who opens for the T side, the weapon skill, the team bonus, the pick
// advantage, and what a kill or a trade books.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "core/CareerState.h"
#include "core/Difficulty.h"
#include "support/ScriptedDraws.h"

namespace quillor::test {
namespace {

using namespace mapstat;

class OpeningDuel : public MatchFixture {
protected:
    // Every skill of both line-ups at `skill`, no killing swing (so no swing draw).
    void FlatSkills(uint8_t skill) {
        for (const auto& team : {team1, team2}) {
            for (const auto& player : team->players) SetSkills(*player, skill, 0);
        }
    }
};

struct OpenerCase {
    std::string name;
    std::vector<Role> roles;    // team1's roster (the first five are the line-up)
    bool supportFlag;           // the flag as the main menu sets it from the whole roster
    int32_t r;
    std::optional<int32_t> randomPosition;
    uint8_t opener;
};

class Opener : public OpeningDuel, public ::testing::WithParamInterface<OpenerCase> {};

TEST_P(Opener, IsChosenByTheDrawAndTheRoleFlags) {
    const OpenerCase& c = GetParam();
    ScriptedDraws draws;
    draws->AddInt(c.r);
    if (c.randomPosition) draws->AddInt(*c.randomPosition);
    draws->Ints({0, 0, 99});  // both weapon rolls, no chip damage
    team1 = MakeTeam("Northwind", "n", c.roles);
    team1->support = c.supportFlag;
    auto match = MakeMatch(*draws);
    PrepareMap(*match, 0);
    for (const auto& player : team1->players) SetSkills(*player, 200, 0);
    for (const auto& player : team2->players) SetSkills(*player, 0, 0);

    RoundState round;
    round.terr = 1;
    round.j = 0;
    match->FirstFragT(round, 1);

    EXPECT_EQ(round.i, c.opener);
    EXPECT_EQ(round.hp2[0], 0) << "the opener won the duel";
}

const std::vector<Role> kMixed{Role::Lurk, Role::Support, Role::Entry, Role::Sniper, Role::IGL};

INSTANTIATE_TEST_SUITE_P(
    Roles, Opener,
    ::testing::Values(
        OpenerCase{"EntryBelow45", kMixed, true, 44, {}, 2},
        OpenerCase{"SupportFrom45", kMixed, true, 45, {}, 1},
        OpenerCase{"SniperFrom65", kMixed, true, 65, {}, 3},
        OpenerCase{"LeaderFrom85", kMixed, true, 85, {}, 4},
        OpenerCase{"AnyoneFrom98", kMixed, true, 98, 0, 0},
        OpenerCase{"NoEntryFallsToSupport",
                   {Role::Lurk, Role::Sniper, Role::Support, Role::IGL, Role::Lurk}, true, 0, {}, 2},
        OpenerCase{"NoSupportFallsToSniper",
                   {Role::Lurk, Role::Entry, Role::Sniper, Role::IGL, Role::Lurk}, false, 50, {}, 2},
        OpenerCase{"NoSupportSniperOrLeaderOpensAtRandom",
                   {Role::Lurk, Role::Entry, Role::Lurk, Role::Lurk, Role::Lurk}, false, 50, 3, 3},
        // A support on the bench sets the flag, but the line-up has none: on to the sniper.
        OpenerCase{"SupportFlagWithoutASupportInTheLineupFallsThrough",
                   {Role::Lurk, Role::Entry, Role::Sniper, Role::Lurk, Role::Lurk, Role::Support},
                   true, 50, {}, 2}),
    [](const ::testing::TestParamInfo<OpenerCase>& param) { return param.param.name; });

// The AWP is handled with the rifle value, the auto-sniper with the sniper value.
TEST_F(OpeningDuel, AwpUsesTheRifleValueAndTheAutoSniperTheSniperValue) {
    for (const Weapon weapon : {Weapon::AWP, Weapon::AUTOSNIPER}) {
        SCOPED_TRACE(static_cast<int>(weapon));
        ScriptedDraws draws;
        draws->Ints({0, 70, 0, 99});  // Entry opens; AWP-band roll 70; pistol roll 0; no chip
        auto match = MakeMatch(*draws);
        PrepareMap(*match, 0);
        FlatSkills(0);
        Player& sniper = *team1->players[0];
        sniper.rifle = 100;
        sniper.mapStat[kWeapon] = static_cast<int32_t>(weapon);
        team2->players[0]->awp = 120;  // the defender's pistol is handled with his sniper value

        RoundState round;
        round.j = 0;
        match->FirstFragT(round, 1);

        // 70 + 100 beats 120; 70 + 0 does not.
        if (weapon == Weapon::AWP) {
            EXPECT_EQ(round.hp2[0], 0);
            EXPECT_EQ(round.hp1[0], 100);
        } else {
            EXPECT_EQ(round.hp1[0], 0);
            EXPECT_EQ(round.hp2[0], 100);
        }
    }
}

// Equal scores: both fall, both are paid, and the entry kill goes to team2's player even when
// he defends. The screen shows team2's player with the pistol icon, then team1's with the
// grenade.
TEST_F(OpeningDuel, TradeKillsBothAndCreditsTheEntryToTeam2) {
    ScriptedDraws draws;
    draws->Ints({0, 5, 5});
    RecordingView view(platform.scheduler);
    auto match = MakeMatch(*draws, &view);
    PrepareMap(*match, 0);
    FlatSkills(0);
    Player& attacker = *team1->players[0];
    Player& defender = *team2->players[2];
    attacker.mapStat[kWeapon] = static_cast<int32_t>(Weapon::Deagle);
    attacker.mapStat[kMoney] = 15900;

    RoundState round;
    round.j = 2;
    round.hp2[2] = 70;
    match->FirstFragT(round, 1);

    EXPECT_EQ(round.alive1, 4);
    EXPECT_EQ(round.alive2, 4);
    EXPECT_EQ(round.hp1[0], 0);
    EXPECT_EQ(round.hp2[2], 0);
    EXPECT_EQ(attacker.mapStat[kRoundDamage], 70);
    EXPECT_EQ(defender.mapStat[kRoundDamage], 100);
    EXPECT_EQ(attacker.mapStat[kEntries], 0);
    EXPECT_EQ(defender.mapStat[kEntries], 1);
    EXPECT_EQ(match->entryf, 0);
    EXPECT_EQ(attacker.mapStat[kMoney], 16000) << "capped";
    EXPECT_EQ(defender.mapStat[kMoney], 1100);
    EXPECT_EQ(attacker.mapStat[kWeapon], 0);
    for (const Player* p : {&attacker, &defender}) {
        EXPECT_EQ(p->mapStat[kRoundKills], 1);
        EXPECT_EQ(p->mapStat[kRoundDied], 1);
    }
    ASSERT_EQ(view.Count(ViewCall::Kind::KillFeed), 2);
    EXPECT_EQ(view.calls[0].killer, defender.nickname);
    EXPECT_EQ(view.calls[0].weapon, Weapon::DefaultPistol);
    EXPECT_EQ(view.calls[1].entring, 1);
    EXPECT_EQ(view.calls[2].killer, attacker.nickname);
    EXPECT_EQ(view.calls[2].weapon, Weapon::HEGrenade);
}

struct ChipCase {
    int32_t chipDraw;
    uint8_t killerHp;
    std::optional<int32_t> damage;  // drawn only for a killer at full health below 60
    uint8_t killerHpAfter;
    int32_t victimDamage;
};

class ChipDamage : public OpeningDuel, public ::testing::WithParamInterface<ChipCase> {};

TEST_P(ChipDamage, HurtsOnlyAKillerAtFullHealth) {
    const ChipCase& c = GetParam();
    ScriptedDraws draws;
    draws->Ints({0, 14, 0, c.chipDraw});
    if (c.damage) draws->AddInt(*c.damage);
    auto match = MakeMatch(*draws);
    PrepareMap(*match, 0);
    FlatSkills(0);

    RoundState round;
    round.hp1[0] = c.killerHp;
    match->FirstFragT(round, 1);

    EXPECT_EQ(round.hp2[0], 0);
    EXPECT_EQ(round.hp1[0], c.killerHpAfter);
    EXPECT_EQ(team1->players[0]->mapStat[kRoundDamage], 100);
    EXPECT_EQ(team2->players[0]->mapStat[kRoundDamage], c.victimDamage);
    EXPECT_EQ(team1->players[0]->mapStat[kEntries], 1);
    EXPECT_EQ(team1->players[0]->mapStat[kMoney], 1100);
}

INSTANTIATE_TEST_SUITE_P(Draws, ChipDamage,
                         ::testing::Values(ChipCase{59, 100, 30, 70, 30},
                                           ChipCase{59, 100, 99, 1, 99},
                                           ChipCase{60, 100, {}, 100, 0},
                                           ChipCase{0, 50, {}, 50, 0}));

// The second push meets the defender's CT skill twice and never counts as the entry kill.
TEST_F(OpeningDuel, SecondOpeningUsesTheDefendersCtSkillAndCreditsNoEntry) {
    for (const uint8_t playerCount : {1, 2}) {
        SCOPED_TRACE(int{playerCount});
        ScriptedDraws draws;
        draws->Ints({0, 0, 0, 99});
        auto match = MakeMatch(*draws);
        PrepareMap(*match, 0);
        FlatSkills(0);
        team1->players[0]->entring = 75;
        team2->players[1]->ct = 50;

        RoundState round;
        round.i = 0;
        round.j = 1;
        match->FirstFragT(round, playerCount);

        if (playerCount == 1) {  // 75 against 50 + 0
            EXPECT_EQ(round.hp2[1], 0);
            EXPECT_EQ(team1->players[0]->mapStat[kEntries], 1);
            EXPECT_EQ(match->entryf, 0);
        } else {  // 75 against 50 + 50
            EXPECT_EQ(round.hp1[0], 0);
            EXPECT_EQ(team2->players[1]->mapStat[kEntries], 0);
            EXPECT_EQ(match->entryf, 1);
        }
    }
}

struct BonusCase {
    std::string name;
    uint8_t playerTeam;
    int32_t difficulty;
    int winner;  // 1, 2, or 0 for a trade
};

class TeamBonus : public OpeningDuel, public ::testing::WithParamInterface<BonusCase> {};

// The user's team brings form + chemistry + psychology + 10 x map practice (here 50 + 0 + 50 +
// 10 x 3 = 130 for team1, 50 + 0 + 50 + 10 = 110 for team2); the computer brings the
// difficulty. Between computer teams neither counts.
TEST_P(TeamBonus, SetsTheUsersConditionAgainstTheDifficulty) {
    const BonusCase& c = GetParam();
    ScriptedDraws draws;
    draws->Ints({0, 0, 0});
    if (c.winner != 0) draws->AddInt(99);
    CareerState::adaptiveDifficulty = c.difficulty;
    auto match = MakeMatch(*draws);
    PrepareMap(*match, 0);
    FlatSkills(0);
    team1->SetMap(0, 3);
    match->playerTeam = c.playerTeam;

    RoundState round;
    match->FirstFragT(round, 1);

    EXPECT_EQ(round.hp1[0] == 0, c.winner != 1);
    EXPECT_EQ(round.hp2[0] == 0, c.winner != 2);
}

INSTANTIATE_TEST_SUITE_P(Bonuses, TeamBonus,
                         ::testing::Values(BonusCase{"UserTeam1Stronger", 1, 129, 1},
                                           BonusCase{"UserTeam1Equal", 1, 130, 0},
                                           BonusCase{"UserTeam1Weaker", 1, 131, 2},
                                           BonusCase{"UserTeam2Equal", 2, 110, 0},
                                           BonusCase{"ComputerTeamsNoBonus", 0, 400, 0}),
                         [](const ::testing::TestParamInfo<BonusCase>& param) {
                             return param.param.name;
                         });

// On Hard and Elite the computer adds the difficulty's part for the user's stage and line-up
// to the adaptive difficulty: with the adaptive difficulty that much below the user's
// condition (50 + 0 + 50 + 10 x 10 = 200), the duel the user would win on Normal is a trade.
TEST_F(OpeningDuel, HardAndEliteAddTheirPartToTheComputersFigure) {
    for (const Difficulty level : {Difficulty::Hard, Difficulty::Elite}) {
        SCOPED_TRACE(DifficultyRules::Word(level));
        ScriptedDraws draws;
        draws->Ints({0, 0, 0});
        auto match = MakeMatch(*draws);
        PrepareMap(*match, 0);
        FlatSkills(0);
        // The first stage and line-up strength whose part the user's condition covers.
        int32_t stage = 0;
        uint8_t strength = 50;
        int32_t extra = 0;
        for (int32_t s = 0; s <= 3 && extra == 0; ++s) {
            for (int v = 50; v <= 99 && extra == 0; ++v) {
                const int32_t e = DifficultyRules::ExtraFigure(level, s, v);
                if (e > 0 && e <= 200) {
                    stage = s;
                    strength = static_cast<uint8_t>(v);
                    extra = e;
                }
            }
        }
        ASSERT_GT(extra, 0);
        for (const auto& player : team2->players) player->strength = strength;
        team2->SetMap(0, 10);
        match->playerTeam = 2;
        CareerState::stage = stage;
        DifficultyRules::Set(level);
        CareerState::adaptiveDifficulty = 200 - extra;

        RoundState round;
        match->FirstFragT(round, 1);
        EXPECT_EQ(round.hp1[0], 0);
        EXPECT_EQ(round.hp2[0], 0) << "a trade: the figures are equal";
    }
    CareerState::ResetCareerState();
}

// The advantage counts for team1 twice over (it is added to one score and taken from the
// other) and moves one step toward 0 with every duel.
TEST_F(OpeningDuel, PickAdvantageDecidesCloseDuelsAndDecays) {
    struct Step {
        int16_t before;
        int16_t after;
        bool team1Wins;
    };
    for (const Step step : {Step{25, 24, true}, Step{-25, -24, false}, Step{0, 0, true}}) {
        SCOPED_TRACE(step.before);
        ScriptedDraws draws;
        draws->Ints({0, 14, 0, 99});  // team1 ahead by 14 on the rolls
        auto match = MakeMatch(*draws);
        PrepareMap(*match, 0);
        FlatSkills(0);
        match->mapAdvantage = step.before;

        RoundState round;
        match->FirstFragT(round, 1);

        EXPECT_EQ(match->mapAdvantage, step.after);
        EXPECT_EQ(round.hp2[0] == 0, step.team1Wins);
    }
}

}  // namespace
}  // namespace quillor::test

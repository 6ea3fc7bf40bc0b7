// Team condition from the roster, training resources and the daily upkeep of the user's team.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <memory>

#include "core/Player.h"
#include "core/Team.h"
#include "core/Teams.h"
#include "support/ScriptedDraws.h"

namespace quillor {
namespace {

using test::ScriptedDraws;

// A roster with one player per value; `set` gives the value to the player.
template <typename Set>
Team RosterOf(std::initializer_list<int> values, Set set) {
    Team team;
    team.teamName = "T1";
    // Players are added in the order of the values, which matters to tests where only the first
    // five count.
    for (const int v : values) {
        auto p = std::make_shared<Player>();
        // Player and team must share the name, since a player's training methods ignore a team
        // with another one.
        p->teamName = "T1";
        set(*p, static_cast<uint8_t>(v));
        team.players.push_back(std::move(p));
    }
    return team;
}

// LoadCover takes form, chemistry and morale. This helper and the next two vary one of them and
// hold the others at 50, the value a new player starts with.
Team Forms(std::initializer_list<int> forms) {
    return RosterOf(forms, [](Player& p, uint8_t v) { p.LoadCover(v, 50, 50); });
}
Team Chemistries(std::initializer_list<int> values) {
    return RosterOf(values, [](Player& p, uint8_t v) { p.LoadCover(50, v, 50); });
}
Team Morales(std::initializer_list<int> values) {
    return RosterOf(values, [](Player& p, uint8_t v) { p.LoadCover(50, 50, v); });
}

TEST(TeamCondition, FormIsTheRoundedAverage) {
    // 252 over 5 players is 50.4, and 51 is expected: a fraction below one half goes up here as
    // well, while an exact 50 stays.
    EXPECT_EQ(Forms({50, 50, 50, 50, 52}).GetForm(), 51);
    EXPECT_EQ(Forms({50, 50, 50, 50, 50}).GetForm(), 50);
    EXPECT_EQ(Forms({50, 51}).GetForm(), 51) << "a half rounds up";
    // An empty roster gives 0 and must not lead to a division by the number of players.
    EXPECT_EQ(Forms({}).GetForm(), 0);
}

TEST(TeamCondition, ChemistryCountsOnlyAboveAnAverageOf50) {
    EXPECT_EQ(Chemistries({50, 50, 50, 50, 50}).GetChemistry(), 0);
    // The result is twice the excess over 50: (60 - 50) * 2 = 20, which makes 100 the top for an
    // average of 100.
    EXPECT_EQ(Chemistries({60, 60, 60, 60, 60}).GetChemistry(), 20);
    EXPECT_EQ(Chemistries({100, 100, 100, 100, 100}).GetChemistry(), 100);
    // The sixth player's 0 would pull the average of the roster down to 50, and the result to 0,
    // if he were counted.
    EXPECT_EQ(Chemistries({60, 60, 60, 60, 60, 0}).GetChemistry(), 20) << "the line-up only";
    // The sum is still divided by five: 300 / 5 = 60, which gives 20. Dividing by the three
    // present would give 100.
    EXPECT_EQ(Chemistries({100, 100, 100}).GetChemistry(), 20) << "fewer than five: those present";
}

TEST(TeamCondition, PsychologyIsTheTruncatedAverage) {
    // 101 / 2 = 50.5 loses its fraction here, whereas the same values give a form of 51.
    EXPECT_EQ(Morales({50, 51}).GetPsychology(), 50);
    EXPECT_EQ(Morales({}).GetPsychology(), 0);
}

TEST(TeamResources, EnergyIsRegainedUpTo100AndSpentOnlyWhenThere) {
    Team team;
    EXPECT_EQ(team.GetEnergy(), 100);
    // The gain is 30: 40 becomes 70, 70 just reaches 100, and 80 is held at 100 instead of going
    // to 110.
    for (const auto& [before, after] : {std::pair{80, 100}, {70, 100}, {40, 70}}) {
        team.SetEnergy(static_cast<uint8_t>(before));
        team.AddEnergy();
        EXPECT_EQ(team.GetEnergy(), after) << before;
    }
    team.SetEnergy(4);
    // A refused request takes nothing, not even the part that is there. Spending exactly what is
    // left is allowed and ends at 0.
    EXPECT_FALSE(team.UseEnergy(5));
    EXPECT_EQ(team.GetEnergy(), 4);
    EXPECT_TRUE(team.UseEnergy(4));
    EXPECT_EQ(team.GetEnergy(), 0);
}

TEST(TeamResources, MapPointsGainThreeToSixUpTo25) {
    struct Case {
        int before, draw, after;
    };
    // The draw is the gain itself. From 23 both ends of its range pass the limit (26 and 29), from
    // 5 neither does.
    for (const Case c : {Case{23, 3, 25}, Case{23, 6, 25}, Case{5, 3, 8}, Case{5, 6, 11}}) {
        Team team;
        team.SetMapPoints(static_cast<uint8_t>(c.before));
        ScriptedDraws draws;
        draws->Ints({c.draw});
        team.AddMapPoints(*draws);
        EXPECT_EQ(team.GetMapPoints(), c.after) << c.before << " + " << c.draw;
    }
    Team team;
    // A new team starts with 5 points, so asking for 6 fails and leaves them there for the next
    // request.
    EXPECT_EQ(team.GetMapPoints(), 5);
    EXPECT_FALSE(team.UseMapPoints(6));
    EXPECT_TRUE(team.UseMapPoints(5));
    EXPECT_EQ(team.GetMapPoints(), 0);
}

TEST(TeamResources, MapPracticeStaysBetween0And10) {
    Team team;
    EXPECT_EQ(team.GetMaps(), (std::array<uint8_t, kMapCount>{1, 1, 1, 1, 1, 1, 1}));
    // SetMap takes the position and AddMap the enum: position 2 is Inferno and position 3 below is
    // Nuke.
    team.SetMap(2, 9);
    EXPECT_TRUE(team.AddMap(Map::Inferno));
    EXPECT_EQ(team.GetMap(Map::Inferno), 10);
    // At the limit AddMap changes nothing and returns false, as UseMap does at 0, so the caller
    // can tell whether the practice really moved.
    EXPECT_FALSE(team.AddMap(Map::Inferno));
    EXPECT_EQ(team.GetMap(Map::Inferno), 10);
    team.SetMap(3, 0);
    EXPECT_FALSE(team.UseMap(Map::Nuke));
    EXPECT_EQ(team.GetMap(Map::Nuke), 0);
}

TEST(TeamUpkeep, DailyUpkeepWorsensFormLosesPracticeAndRegains) {
    Team team = Forms({50, 50, 50, 50, 50});
    team.SetEnergy(50);
    team.SetMap(6, 4);
    ScriptedDraws draws;
    // Three losses: Mirage twice (the second finds it at 0), Ancient; then map points +4.
    draws->Ints({3, 0, 0, 6, 4});
    // The first draw says how many practice losses follow, the next three which map each one hits,
    // and the last is the gain in map points.
    team.DailyUpkeep(*draws);
    for (const auto& p : team.players) EXPECT_EQ(p->GetForm(), 49);
    // Position 0 goes from 1 to 0 and stays there on the second loss, which is used up without
    // effect; position 6 goes from 4 to 3.
    EXPECT_EQ(team.GetMaps(), (std::array<uint8_t, kMapCount>{0, 1, 1, 1, 1, 1, 3}));
    // The same upkeep adds the usual 30 energy to 50, and the drawn 4 to the 5 map points of a new
    // team.
    EXPECT_EQ(team.GetEnergy(), 80);
    EXPECT_EQ(team.GetMapPoints(), 9);
}

TEST(TeamUpkeep, LostMatchWorsensChemistryAndMoraleOfTheWholeRoster) {
    Team team = Forms({50, 50, 50, 50, 50, 50});
    ScriptedDraws draws;
    // One draw for each of the six players in roster order, so the last one loses the sixth value:
    // 50 - 5 = 45.
    draws->Ints({4, 5, 6, 7, 4, 5});
    team.WorsenChemistry(*draws);
    EXPECT_EQ(team.players[5]->GetChemistry(), 45);
    // Morale takes another six draws. With 7 for each player the average is exactly 43, so
    // truncation plays no part.
    draws->Ints({7, 7, 7, 7, 7, 7});
    team.WorsenPsychology(*draws);
    EXPECT_EQ(team.GetPsychology(), 43);
}

TEST(TeamRoles, HasRolesLooksAtTheLineUpOnly) {
    // Each value is cast to a Role. The first five include entry, igl, support and lurk, with 4
    // given twice, and the sniper's 2 comes sixth, outside the line-up.
    Team team = RosterOf({0, 1, 3, 4, 4, 2}, [](Player& p, uint8_t v) {
        p.role = static_cast<Role>(v);
    });
    // Set beforehand to show that HasRoles works out the flags afresh and clears one that no
    // longer holds.
    team.sniper = true;
    team.HasRoles();
    EXPECT_TRUE(team.entry);
    EXPECT_TRUE(team.igl);
    EXPECT_TRUE(team.support);
    EXPECT_TRUE(team.lurk);
    EXPECT_FALSE(team.sniper) << "the sixth player is the only sniper";
}

TEST(TeamRecord, DefaultsOfANewTeam) {
    const Team team;
    EXPECT_EQ(team.currentTournament, -1);
    EXPECT_EQ(team.GetFactoryLevel(), 1);
    EXPECT_EQ(team.academy, nullptr);
    // A team without a contract holds a default TaskSponsor, so its absence is told by comparison
    // and not by a null pointer.
    EXPECT_EQ(team.taskSponsor, TaskSponsor{});
    EXPECT_TRUE(team.players.empty());
}

TEST(TeamRecord, SavedTeamLoadsBackIntoTheRegistry) {
    Team team;
    team.teamName = "Saved";
    team.money = 123456;
    team.points = 321;
    team.majorPoints = 12;
    team.currentTournament = 44;
    team.place1st = 1;
    team.place2nd = 2;
    team.place3rd = 3;
    team.sniper = team.lurk = true;
    team.SetMap(0, 7);
    team.SetMap(6, 0);
    team.SetEnergy(35);
    team.SetMapPoints(17);
    team.SetFactoryLevel(4);
    team.SetJerseys(10);
    team.SetStickers(20);
    team.SetPosters(30);
    // After the name and the amount come the targets: matches played, won and thrown, then
    // jerseys, stickers and posters sold. The progress counters start apart from them and are set
    // below.
    team.taskSponsor = TaskSponsor("Hyper", 2500, 7, 5, 1, 187, 2992, 748);
    team.taskSponsor.playedMatches = 3;
    team.taskSponsor.wonMatches = 2;
    team.taskSponsor.thrownMatches = 1;
    team.taskSponsor.soldJerseys = 11;
    team.taskSponsor.soldStickers = 22;
    team.taskSponsor.soldPosters = 33;
    const TeamInfo info = team.ToInfo();
    EXPECT_EQ(info.factory, 4);
    EXPECT_EQ(info.tasksellPoster, 748);
    EXPECT_EQ(info.maps->size(), 7u);

    Teams registry;
    // A new registry is not empty: entry 0 is the placeholder, so index 1 is the first free one.
    ASSERT_EQ(registry.teams.size(), 1u);
    Team& loaded = registry.LoadTeam(1, info);
    ASSERT_EQ(registry.teams.size(), 2u) << "entry n appended when n is the count";
    // The returned reference is to the team held by the registry, so changes made through it are
    // kept.
    EXPECT_EQ(&loaded, registry.teams[1].get());
    EXPECT_EQ(loaded.teamName, "Saved");
    EXPECT_EQ(loaded.money, 123456);
    EXPECT_EQ(loaded.points, 321);
    EXPECT_EQ(loaded.majorPoints, 12);
    EXPECT_EQ(loaded.currentTournament, 44);
    // Each place gets its own decimal digit, 1 + 20 + 300 = 321, so a swap of two places would
    // change the sum.
    EXPECT_EQ(loaded.place1st + 10 * loaded.place2nd + 100 * loaded.place3rd, 321);
    EXPECT_TRUE(loaded.sniper && loaded.lurk && !loaded.entry && !loaded.igl && !loaded.support);
    EXPECT_EQ(loaded.GetMaps(), team.GetMaps());
    EXPECT_EQ(loaded.GetEnergy(), 35);
    EXPECT_EQ(loaded.GetMapPoints(), 17);
    EXPECT_EQ(loaded.GetFactoryLevel(), 4);
    EXPECT_EQ(loaded.GetJerseys(), 10);
    EXPECT_EQ(loaded.GetStickers(), 20);
    EXPECT_EQ(loaded.GetPosters(), 30);
    EXPECT_EQ(loaded.taskSponsor, team.taskSponsor);
}

// Money is stored in 32 bits: a credit that would pass the top stops there instead of wrapping
// round to a negative or small amount; the largest credits and payments out stop at the ends.
TEST(TeamMoney, CreditsStopAtTheTopOfTheStoredField) {
    const struct {
        int32_t money;
        // Wider than the stored money, so an amount that does not fit in 32 bits reaches Credit
        // whole and the limit is applied to the true sum.
        int64_t amount;
        int32_t after;
    } cases[] = {
        {1'000, 2'500, 3'500},
        {INT32_MAX - 10, 10, INT32_MAX},
        {INT32_MAX - 10, 11, INT32_MAX},
        {2'000'000'000, 1'162'500'000, INT32_MAX},  // a prize that would wrap to -1 132 467 296
        {INT32_MAX, INT32_MAX, INT32_MAX},
        {0, int64_t{1} << 40, INT32_MAX},
        {500, -200, 300},
        {INT32_MIN + 5, -10, INT32_MIN},
        {0, INT64_MIN, INT32_MIN},
        {INT32_MAX, 0, INT32_MAX},
    };
    // The rows try both sides of the limit: top - 10 plus 10 lands exactly on the top, plus 11 is
    // held there. A negative amount is a payment and stops at the bottom in the same way.
    for (const auto& c : cases) {
        Team team;
        team.money = c.money;
        team.Credit(c.amount);
        EXPECT_EQ(team.money, c.after) << c.money << " + " << c.amount;
    }
}

TEST(TaskSponsorRecord, CompletedOnlyWhenEveryTargetIsReached) {
    TaskSponsor contract("ThrowBet", 170000, 9, 6, 4, 187, 2992, 748);
    contract.playedMatches = 9;
    contract.wonMatches = 6;
    contract.soldJerseys = 187;
    contract.soldStickers = 2992;
    contract.soldPosters = 748;
    // Five of the six targets are met exactly and thrownMatches is still 0 of 4, so one missing
    // target is enough to keep the contract open.
    EXPECT_FALSE(contract.IsCompleted()) << "the lost matches are still missing";
    contract.thrownMatches = 4;
    EXPECT_TRUE(contract.IsCompleted());
}

}  // namespace
}  // namespace quillor

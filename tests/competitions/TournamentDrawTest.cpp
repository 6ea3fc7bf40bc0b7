/*
 * Draws tournaments in the sixty-team world and checks the field, the schedule that follows from
 * it and the queries for a day's matches. A seeded source is used where a rule must hold whatever
 * is drawn, a scripted one where exact positions matter. The registration cases draw twice from
 * equal seeds, once with and once without the registered team, so that a difference can only come
 * from that team. Groups hold four teams; a main event has four groups and a qualifier eight.
 */
#include "competitions/Tournament.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "CompetitionWorld.h"
#include "core/Team.h"
#include "platform/SeededRandom.h"
#include "support/ScriptedDraws.h"

namespace quillor {
namespace {

using test::AddEvent;
using test::CompetitionWorld;

class TournamentDrawTest : public test::CompetitionTest {
protected:
    // Every team of the field in group and slot order.
    static std::vector<std::shared_ptr<Team>> Field(const Tournament& t) {
        // Groups come one after another with four slots each, so entry i is slot i % 4 of group i
        // / 4. The band check depends on this order.
        std::vector<std::shared_ptr<Team>> field;
        for (const TeamGroup& group : t.groups) {
            for (const auto& team : group.teams) field.push_back(team);
        }
        return field;
    }
    // The ranking position of a team of the tiny world: "Tn" is position n - 1.
    static int Position(const Team& team) { return std::stoi(team.teamName.substr(1)) - 1; }
};

// Over many draws of every format and tier: sixteen or thirty-two different teams, never the
// placeholder, each slot inside its band (sixty real teams: the last real one at position 59, the
// placeholder at 60).
TEST_F(TournamentDrawTest, BandDrawsNeverRepeatAPositionNorTakeThePlaceholder) {
    // Ranking positions from 0, both ends included.
    struct Band {
        int first;
        int last;
    };
    struct FormatCase {
        uint8_t btype;
        uint8_t tier;
        // One band for each slot, the same in every group.
        Band slots[4];
    };
    // Some bands leave little room, which puts the redraw to work. The first slot of format 0,
    // tier 0 has four positions for four groups, so all of them must be used. In format 1, tier 3,
    // three slots share 32 to 59 and take 24 of its 28 positions.
    const FormatCase cases[] = {
        {0, 0, {{0, 3}, {4, 9}, {10, 17}, {18, 35}}},
        {0, 1, {{0, 6}, {7, 14}, {15, 23}, {24, 47}}},
        {0, 2, {{0, 12}, {13, 25}, {26, 39}, {40, 59}}},
        {0, 3, {{12, 31}, {32, 59}, {32, 59}, {32, 59}}},
        {1, 0, {{0, 9}, {10, 19}, {20, 29}, {30, 49}}},
        {1, 1, {{0, 13}, {14, 25}, {26, 39}, {40, 54}}},
        {1, 2, {{5, 17}, {18, 39}, {40, 59}, {40, 59}}},
        {1, 3, {{12, 31}, {32, 59}, {32, 59}, {32, 59}}},
    };
    CompetitionWorld world;
    for (const FormatCase& c : cases) {
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE("btype " + std::to_string(c.btype) + " tier " + std::to_string(c.tier));
            // A new source for each seed, while the teams stay those of the one world.
            SeededRandom random(seed);
            CompetitionContext context = world.With(random);
            Tournament t("Cup", "Online", c.tier, 1000, 10, c.btype, "", false, 0, 1, -1);
            t.GenerateTournament(context, false, nullptr, c.btype, c.tier);
            const auto field = Field(t);
            ASSERT_EQ(field.size(), c.btype == 0 ? 16u : 32u);
            std::set<const Team*> distinct;
            for (std::size_t i = 0; i < field.size(); ++i) {
                // Stops on an empty slot before the lines below read through the pointer.
                ASSERT_TRUE(field[i]);
                ASSERT_NE(field[i]->teamName, "Free");
                distinct.insert(field[i].get());
                // Entry 21, for example, is slot 1 of the sixth group and must lie in the second
                // band.
                const Band band = c.slots[i % 4];
                EXPECT_GE(Position(*field[i]), band.first);
                EXPECT_LE(Position(*field[i]), band.last);
            }
            // A team drawn twice would leave the set smaller than the field.
            EXPECT_EQ(distinct.size(), field.size());
        }
    }
}

// A position drawn again is drawn anew until it is a new one.
TEST_F(TournamentDrawTest, ARepeatedPositionIsDrawnAgain) {
    CompetitionWorld world;
    test::ScriptedDraws draws;
    // Group A: 0, 7, 15, 24. Group B: 0 again (redrawn to 1), 7 again (8), 16, 25. Groups C, D.
    draws->Ints({0, 7, 15, 24, 0, 1, 7, 8, 16, 25, 2, 9, 17, 26, 3, 10, 18, 27});
    CompetitionContext context = world.With(*draws);
    Tournament t("Cup", "T1 LAN", 1, 1000, 10, 0, "", false, 0, 0, -1);
    t.GenerateTournament(context, false, nullptr, 0, 1);
    // T2 and T9 are positions 1 and 8, the redrawn values; 0 and 7 had already gone to group A.
    EXPECT_EQ(t.groups[1].teams[0]->teamName, "T2");
    EXPECT_EQ(t.groups[1].teams[1]->teamName, "T9");
}

// A Major's field is the sixteen teams with the most major points, spread over the groups
// without a single draw: group i holds the names i, i + 4, i + 8 and i + 12.
TEST_F(TournamentDrawTest, AMajorTakesTheTopSixteenByMajorPoints) {
    CompetitionWorld world;
    // T41 to T56 get 499 down to 484 points. They rank well below the top, so a field chosen by
    // ranking would not match.
    for (int i = 1; i <= 16; ++i)
        world.Named("T" + std::to_string(40 + i))->majorPoints = static_cast<int16_t>(500 - i);
    // Left empty, because this draw must ask for no random value.
    test::ScriptedDraws draws;
    CompetitionContext context = world.With(*draws);
    // Format 0 and tier 0 alone draw from bands, as in the first case. The Major flag is what
    // makes the field come from the points.
    Tournament t("Major", "Major", 0, 1000, 10, 0, "", true, 254, 0, -1);
    t.GenerateTournament(context, false, nullptr, 0, 0);
    for (int g = 0; g < 4; ++g) {
        for (int slot = 0; slot < 4; ++slot) {
            // Group 1, slot 2 is T50: 41 + 1 + 4 * 2.
            EXPECT_EQ(t.groups[g].teams[slot]->teamName, "T" + std::to_string(41 + g + 4 * slot));
        }
    }
}

TEST_F(TournamentDrawTest, RegisteringATeamAlreadyInTheFieldKeepsTheField) {
    CompetitionWorld world;
    // Equal seeds give both tournaments the same draws.
    SeededRandom first(9);
    SeededRandom second(9);
    CompetitionContext drawOnly = world.With(first);
    CompetitionContext drawRegistered = world.With(second);
    Tournament plain("Cup", "T1 LAN", 1, 1000, 10, 0, "", false, 0, 1, -1);
    Tournament registered("Cup", "T1 LAN", 1, 1000, 10, 0, "", false, 0, 1, -1);
    plain.GenerateTournament(drawOnly, false, nullptr, 0, 1);
    // Taken from the finished draw, so the second tournament is sure to draw this team by itself
    // before the registration is considered.
    const std::shared_ptr<Team> drawn = plain.groups[1].teams[2];
    registered.GenerateTournament(drawRegistered, true, drawn, 0, 1);
    // Compares team pointers, which works because both contexts share the teams of one world.
    EXPECT_EQ(Field(registered), Field(plain));
    for (std::size_t g = 0; g < 4; ++g)
        EXPECT_EQ(registered.groups[g].matches, plain.groups[g].matches);
}

// A team not drawn takes slot 3 of the last group: only matches 1, 3 and 6 of that group
// change, to best-of-three unplayed matches on their days.
TEST_F(TournamentDrawTest, RegisteringANewTeamChangesMatchesOneThreeAndSixOfTheLastGroup) {
    for (const uint8_t btype : {uint8_t{0}, uint8_t{1}}) {
        SCOPED_TRACE("btype " + std::to_string(btype));
        CompetitionWorld world;
        // Not in the world's registry, so the draw can never pick it and it must be put in.
        auto user = std::make_shared<Team>();
        user->teamName = "User";
        SeededRandom first(4);
        SeededRandom second(4);
        CompetitionContext drawOnly = world.With(first);
        CompetitionContext drawRegistered = world.With(second);
        Tournament plain("Cup", "Online", 3, 1000, 20, btype, "", false, 0, 1, -1);
        Tournament registered("Cup", "Online", 3, 1000, 20, btype, "", false, 0, 1, -1);
        plain.GenerateTournament(drawOnly, false, nullptr, btype, 3);
        registered.GenerateTournament(drawRegistered, true, user, btype, 3);

        const TeamGroup& before = plain.groups.back();
        const TeamGroup& after = registered.groups.back();
        EXPECT_EQ(after.teams[3], user);
        const int days[6] = {20, 20, 21, 21, 22, 22};
        for (std::size_t m = 0; m < 6; ++m) {
            // Matches 1, 3 and 6 are the ones slot 3 plays in: 0-3, 3-1 and 2-3.
            const bool changed = m == 0 || m == 2 || m == 5;
            // Equality looks at the day and the two teams only, so type and winner need the
            // separate checks below.
            EXPECT_EQ(after.matches[m] == before.matches[m], !changed) << "match " << m + 1;
            EXPECT_EQ(after.matches[m].team1 == user || after.matches[m].team2 == user, changed);
            EXPECT_EQ(after.matches[m].day, days[m]);
            EXPECT_EQ(after.matches[m].type, MatchType::BO3);
            EXPECT_EQ(after.matches[m].winner, 0);
        }
        for (std::size_t g = 0; g + 1 < registered.groups.size(); ++g) {
            EXPECT_EQ(registered.groups[g].matches, plain.groups[g].matches);
        }
    }
}

// The field's teams name the event by its calendar index; a qualifier's standings seed its main
// event without touching anyone's current tournament.
TEST_F(TournamentDrawTest, TheFieldNamesTheEventAndQualifierStandingsSeedTheMainEvent) {
    CompetitionWorld world;
    // Takes index 0 so that the cup gets index 1, which cannot be mistaken for a zero value.
    AddEvent(world.events, 3, 3, 2);
    const auto cup = AddEvent(world.events, 0, 2, 12);
    cup->GenerateTournament(world.context, false, nullptr, 0, 2);
    for (const auto& team : Field(*cup)) EXPECT_EQ(team->currentTournament, 1) << team->teamName;
    EXPECT_TRUE(cup->isCalled);
    EXPECT_EQ(cup->placements.size(), 16u);

    std::vector<std::shared_ptr<Team>> standings;
    // The list holds the winners of groups A to H first, then their runners-up: T8 won H, and T12
    // was second in D. T17 to T32 get no place in the main event.
    for (int i = 1; i <= 32; ++i) {
        standings.push_back(world.Named("T" + std::to_string(i)));
        // A marker value: the main event's draw must leave it at 5, as checked at the end.
        standings.back()->currentTournament = 5;
    }
    Tournament main("Main", "T1 LAN", 1, 1000, 30, 0, "", false, 0, 0, -1);
    main.GenerateTournament(world.context, standings, 0, 1);
    // A: winners A and H, runners-up D and E; B: winners B and G, runners-up C and F; ...
    const std::vector<std::vector<std::string>> groups{
        {"T1", "T8", "T12", "T13"}, {"T2", "T7", "T11", "T14"},
        {"T3", "T6", "T10", "T15"}, {"T4", "T5", "T9", "T16"}};
    for (std::size_t g = 0; g < 4; ++g) {
        for (std::size_t slot = 0; slot < 4; ++slot) {
            EXPECT_EQ(main.groups[g].teams[slot]->teamName, groups[g][slot]);
        }
    }
    EXPECT_TRUE(main.isCalled);
    EXPECT_EQ(main.groups[0].matches.size(), 6u);
    for (const auto& team : standings) EXPECT_EQ(team->currentTournament, 5);
}

TEST_F(TournamentDrawTest, TheScheduleIsARoundRobinOverThreeDaysThenThePlayOffs) {
    CompetitionWorld world;
    Tournament t("Cup", "Online", 3, 1000, 40, 0, "", false, 0, 1, -1);
    t.GenerateTournament(world.context, false, nullptr, 0, 3);
    const TeamGroup& a = t.groups[0];
    struct Expected {
        int team1;
        int team2;
        int day;
    };
    // Team numbers are slots. The six matches cover each pair once, and each day's two matches use
    // all four slots, so no team plays twice on a day.
    const Expected schedule[6] = {{0, 3, 40}, {1, 2, 40}, {3, 1, 41},
                                  {0, 2, 41}, {1, 0, 42}, {2, 3, 42}};
    for (std::size_t m = 0; m < 6; ++m) {
        EXPECT_EQ(a.matches[m].team1, a.teams[schedule[m].team1]) << m;
        EXPECT_EQ(a.matches[m].team2, a.teams[schedule[m].team2]) << m;
        EXPECT_EQ(a.matches[m].day, schedule[m].day) << m;
    }
    ASSERT_EQ(t.quarterFinals.size(), 4u);
    ASSERT_EQ(t.semiFinals.size(), 2u);
    const int quarterDays[4] = {43, 43, 44, 44};
    for (std::size_t q = 0; q < 4; ++q) {
        EXPECT_EQ(t.quarterFinals[q].day, quarterDays[q]);
        // The play-off days are set at the draw, but the places stay empty because the groups have
        // not been played.
        EXPECT_FALSE(t.quarterFinals[q].team1);
    }
    EXPECT_EQ(t.semiFinals[1].day, 45);
    // Seven days in all, from 40 to 46, with a day each for the semi-finals and the final after
    // the quarter-finals.
    EXPECT_EQ(t.final.day, 46);
    EXPECT_EQ(t.final.type, MatchType::BO5);

    Tournament qualifier("Qual", "Online", 3, 1000, 40, 1, "", false, 0, 1, -1);
    qualifier.GenerateTournament(world.context, false, nullptr, 1, 3);
    EXPECT_EQ(qualifier.groups.size(), 8u);
    // A qualifier has a group stage only, so no play-off matches are laid out.
    EXPECT_TRUE(qualifier.quarterFinals.empty());
    EXPECT_TRUE(qualifier.final.IsEmpty());
}

TEST_F(TournamentDrawTest, TheDayQueriesFindTodaysMatchesInListOrder) {
    CompetitionWorld world;
    Tournament undrawn("Cup", "Online", 3, 1000, 40, 0, "", false, 0, 1, -1);
    CareerState::day = 40;
    // Today is the start day, yet without a draw there is nothing to play.
    EXPECT_FALSE(undrawn.AreThereAnyMatches());
    EXPECT_EQ(undrawn.GetGroup("T1"), Tournament::kNoGroup);

    Tournament t = undrawn;
    t.GenerateTournament(world.context, false, nullptr, 0, 3);
    const std::vector<MatchSetting> today = t.GetMatchesIfThereAreAny();
    // Two matches in each of the four groups. They come group by group, so today[5] is the second
    // match of the third group.
    ASSERT_EQ(today.size(), 8u);
    for (std::size_t g = 0; g < 4; ++g) {
        EXPECT_EQ(today[2 * g], t.groups[g].matches[0]);
        EXPECT_EQ(today[2 * g + 1], t.groups[g].matches[1]);
    }

    const std::shared_ptr<Team> team = t.groups[2].teams[1];
    EXPECT_EQ(t.GetGroup(team->teamName), 2);
    EXPECT_EQ(t.GetGroup("Nobody"), Tournament::kNoGroup);
    // Day 0 stands for today, here 40, while 42 names the day itself. Slot 1 plays match 2 on the
    // first day and match 5 on the third.
    EXPECT_EQ(t.AreThereAnyMatches(*team, 0), t.groups[2].matches[1]);
    EXPECT_EQ(t.AreThereAnyMatches(*team, 42), t.groups[2].matches[4]);
    EXPECT_TRUE(t.AreThereAnyMatches(*team, 43).IsEmpty());

    // On quarter-final day the quarter-finals count only once quarter-final 1 is complete.
    t.quarterFinals[1].team1 = team;
    t.quarterFinals[1].team2 = t.groups[1].teams[0];
    // The team's own quarter-final has both teams and falls on day 43, but it stays hidden while
    // the first one is empty.
    EXPECT_TRUE(t.AreThereAnyMatches(*team, 43).IsEmpty());
    // Filling the second team of the first quarter-final is enough to make the round count.
    t.quarterFinals[0].team2 = t.groups[3].teams[0];
    EXPECT_EQ(t.AreThereAnyMatches(*team, 43), t.quarterFinals[1]);
}

TEST_F(TournamentDrawTest, MatchesAreTheSameByDayAndTeamObjects) {
    auto a = std::make_shared<Team>();
    a->teamName = "Alpha";
    auto b = std::make_shared<Team>();
    b->teamName = "Beta";
    // A copy with the same name but another object. It makes an unequal match below, because teams
    // are compared by identity and not by name.
    auto alsoA = std::make_shared<Team>(*a);
    MatchSetting first{a, b, MatchType::BO3, 10, 0};
    // Differs from the first in type and winner, which equality ignores, so a match can still be
    // found after it has been played.
    MatchSetting played{a, b, MatchType::BO1, 10, 7};
    EXPECT_EQ(first, played);
    // The order of the teams counts: b against a is another match than a against b.
    EXPECT_NE(first, (MatchSetting{b, a, MatchType::BO3, 10, 0}));
    EXPECT_NE(first, (MatchSetting{a, b, MatchType::BO3, 11, 0}));
    EXPECT_NE(first, (MatchSetting{alsoA, b, MatchType::BO3, 10, 0}));
    EXPECT_EQ(first.ToString(), "Alpha vs Beta (BO3).");
    EXPECT_EQ((MatchSetting{a, b, MatchType::BO5, 1, 0}).ToString(), "Alpha vs Beta (BO5).");
    EXPECT_TRUE(MatchSetting{}.IsEmpty());
}

}  // namespace
}  // namespace quillor

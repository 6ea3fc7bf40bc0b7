// A whole game year of the calendar with no user: the real day advance draws every event on its
// start day, plays every match skipped and hands every result to its tournament.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "DayAdvanceWorld.h"
#include "career/DayAdvance.h"
#include "competitions/Tournament.h"
#include "core/CareerState.h"

namespace quillor {
namespace {

// The payout tables: money share and ranking-point share by placement slot of a main event,
// ranking points by tier, major-point share by slot.
constexpr float kMoney[16] = {0.5f, 0.15f, 0.07f, 0.07f, 0.0325f, 0.0325f, 0.0325f, 0.0325f,
                              0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f};
constexpr float kPoints[16] = {1.0f,   0.5f,   0.25f,  0.25f,  0.125f, 0.125f, 0.125f, 0.125f,
                               0.0625f, 0.0625f, 0.0625f, 0.0625f, 0.0625f, 0.0625f, 0.0625f,
                               0.0625f};
constexpr float kMajor[16] = {1.0f,   0.6825f, 0.4375f, 0.4375f, 0.25f, 0.25f, 0.25f, 0.25f,
                              0.125f, 0.125f,  0.125f,  0.125f,  0.0f,  0.0f,  0.0f,  0.0f};
constexpr int kTierPoints[4] = {768, 464, 228, 101};

int32_t Share(int32_t amount, float share) {
    return static_cast<int32_t>(static_cast<float>(amount) * share);
}

class DayAdvanceSeasonTest : public test::DayAdvanceFixture {};

TEST_F(DayAdvanceSeasonTest, AYearWithoutAUserPlaysEveryEventToItsEnd) {
    events.GenerateTournaments(1, *platform.random);
    std::map<const Team*, int32_t> moneyBefore;
    std::map<const Team*, int16_t> pointsBefore;
    for (const auto& team : teams.teams) {
        moneyBefore[team.get()] = team->money;
        pointsBefore[team.get()] = team->points;
    }

    // On a Major's start day, before its draw: the major points every team holds.
    std::map<int32_t, std::map<std::string, int16_t>> majorPointsAtDraw;
    advance->hooks.refreshLabels = [&] {
        for (const auto& t : events.tournamentList1) {
            if (!t->isMajor || t->day != CareerState::day) continue;
            for (const auto& team : teams.teams) {
                majorPointsAtDraw[t->day][team->teamName] = team->majorPoints;
            }
        }
    };

    while (CareerState::day < Events::kDaysPerYear) ASSERT_TRUE(NextDay()) << CareerState::day;

    // Every match once; no team twice on one day in one tournament.
    std::set<std::tuple<int32_t, int32_t, std::string>> busy;
    for (const auto& played : host.played) {
        for (const Team* team : {played.outcome.team1, played.outcome.team2}) {
            const bool fresh =
                busy.insert({played.tournament, played.outcome.day, team->teamName}).second;
            EXPECT_TRUE(fresh) << team->teamName << " twice on day " << played.outcome.day;
        }
    }
    int mainEvents = 0;
    int qualifiers = 0;
    std::map<const Team*, int32_t> expectedMoney;
    std::map<const Team*, int32_t> expectedPoints;
    for (std::size_t k = 0; k < events.tournamentList1.size(); ++k) {
        const Tournament& t = *events.tournamentList1[k];
        SCOPED_TRACE(std::to_string(k) + " " + t.title);
        EXPECT_EQ(t.state, 2);
        if (t.btype == Tournament::kQualifier) {
            ++qualifiers;
            // The main event's groups are drawn from the sixteen teams the qualifier names.
            const Tournament& fed =
                *events.tournamentList1[static_cast<std::size_t>(t.unlockEvent)];
            for (std::size_t i = 0; i < 4; ++i) {
                const std::vector<std::shared_ptr<Team>> seeded{
                    t.placements[i], t.placements[7 - i], t.placements[11 - i],
                    t.placements[12 + i]};
                EXPECT_EQ(fed.groups[i].teams, seeded);
            }
            for (std::size_t slot = 0; slot < 16; ++slot) {
                expectedMoney[t.placements[slot].get()] +=
                    Share(t.prizePool, slot < 8 ? 0.075f : 0.05f);
            }
            continue;
        }
        ++mainEvents;
        ASSERT_EQ(t.placements.size(), 16u);
        std::set<const Team*> placed;
        for (const auto& team : t.placements) {
            ASSERT_TRUE(team);
            placed.insert(team.get());
        }
        EXPECT_EQ(placed.size(), 16u);
        EXPECT_NE(t.final.winner, 0);
        EXPECT_EQ(t.placements[0], t.final.winner <= 5 ? t.final.team1 : t.final.team2);
        for (std::size_t slot = 0; slot < 16; ++slot) {
            const Team* team = t.placements[slot].get();
            expectedMoney[team] += Share(t.prizePool, kMoney[slot]);
            expectedPoints[team] += Share(kTierPoints[t.tier], kPoints[slot]);
        }
        if (t.isMajor) {
            // The sixteen invited teams held at least as many major points as anyone left out.
            const auto& held = majorPointsAtDraw.at(t.day);
            std::set<std::string> invited;
            int16_t lowestInvited = 32767;
            for (const TeamGroup& group : t.groups) {
                for (const auto& team : group.teams) {
                    invited.insert(team->teamName);
                    lowestInvited = std::min(lowestInvited, held.at(team->teamName));
                }
            }
            EXPECT_EQ(invited.size(), 16u);
            for (const auto& [name, points] : held) {
                if (name == "Free" || invited.count(name) != 0) continue;
                EXPECT_LE(points, lowestInvited) << name;
            }
        }
    }
    EXPECT_EQ(mainEvents, 38);
    EXPECT_EQ(qualifiers, 19);
    EXPECT_EQ(host.played.size(), 19u * 48 + 38u * 31);
    EXPECT_EQ(messages.shown.size(), 38u);

    for (const auto& team : teams.teams) {
        SCOPED_TRACE(team->teamName);
        EXPECT_EQ(team->money - moneyBefore[team.get()], expectedMoney[team.get()]);
        EXPECT_EQ(team->points - pointsBefore[team.get()], expectedPoints[team.get()]);
    }

    // No major points are paid after the year's second Major: what every team holds is its
    // share of that Major.
    const Tournament& secondMajor = *events.tournamentList1[51];
    ASSERT_TRUE(secondMajor.isMajor);
    for (const auto& team : teams.teams) {
        int16_t expected = 0;
        for (std::size_t slot = 0; slot < 16; ++slot) {
            if (secondMajor.placements[slot] == team)
                expected = static_cast<int16_t>(Share(254, kMajor[slot]));
        }
        EXPECT_EQ(team->majorPoints, expected) << team->teamName;
    }
}

}  // namespace
}  // namespace quillor

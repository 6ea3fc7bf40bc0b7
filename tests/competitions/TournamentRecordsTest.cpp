#include "competitions/TournamentRecords.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "CompetitionWorld.h"
#include "competitions/Tournament.h"
#include "core/Team.h"

namespace quillor {
namespace {

using test::AddEvent;
using test::CompetitionWorld;
using test::FirstTeamWins;
using test::PlayDay;

const std::vector<std::string> kLogoKeys{"iem", "star", "esl", "hype", "blast", "dh"};

// The better-ranked team ("Tn" with the smaller n) wins; the maps played vary with the
// pairing, so both result codes of each side occur. Depends only on names, so two worlds
// play the same results.
uint8_t BetterRankedWins(const MatchSetting& match) {
    const int one = std::stoi(match.team1->teamName.substr(1));
    const int two = std::stoi(match.team2->teamName.substr(1));
    // A win for the first team is coded as the number of maps, one for the second team as that
    // number plus 5. For a type value of 1, T1 against T8 has an odd sum and gives 1 + 1 + 1 = 3,
    // or 8 with the sides swapped; T1 against T13 gives 2 or 7.
    const int maps = static_cast<int>(match.type) + 1 + (one + two) % 2;
    return static_cast<uint8_t>(one < two ? maps : maps + 5);
}

// Names are compared because two worlds own separate Team objects; an empty slot becomes "-", so a
// gap keeps its position.
std::vector<std::string> Names(const std::vector<std::shared_ptr<Team>>& teams) {
    std::vector<std::string> names;
    for (const auto& team : teams) names.push_back(team ? team->teamName : "-");
    return names;
}

class TournamentRecordsTest : public test::CompetitionTest {
protected:
    // Every calendar entry written anew, then the calendar replaced by what reads back.
    void SaveAndReload() {
        std::vector<std::shared_ptr<Tournament>> loaded;
        for (std::size_t k = 0; k < world.events.tournamentList1.size(); ++k) {
            const auto index = static_cast<int32_t>(k);
            ASSERT_TRUE(records.RewriteTournament(index).Ok());
            ASSERT_TRUE(records.SaveTournament(*world.events.tournamentList1[k], index).Ok());
        }
        for (std::size_t k = 0; k < world.events.tournamentList1.size(); ++k) {
            Result<std::shared_ptr<Tournament>> back =
                records.LoadTournament(static_cast<int32_t>(k));
            ASSERT_TRUE(back.Ok()) << back.error;
            loaded.push_back(*back.value);
        }
        world.events.SetTournaments(std::move(loaded));
    }
    std::shared_ptr<Tournament> Reloaded(const Tournament& t) {
        EXPECT_TRUE(records.RewriteTournament(0).Ok());
        EXPECT_TRUE(records.SaveTournament(t, 0).Ok());
        Result<std::shared_ptr<Tournament>> back = records.LoadTournament(0);
        EXPECT_TRUE(back.Ok()) << back.error;
        return back.Ok() ? *back.value : std::make_shared<Tournament>(uint8_t{0});
    }
    int FileCount() const { return static_cast<int>(world.settings.RecordCount()); }

    // Members are constructed in declaration order and records is built from world, so world must
    // come first.
    CompetitionWorld world;
    TournamentRecords records{world.files, world.teams, kLogoKeys};
};

TEST_F(TournamentRecordsTest, AnUndrawnEntryReadsBackUndrawnWithItsFields) {
    const Tournament t("EPL (Qual)", "T1 LAN", 0, 200000, 132, 1, "esl", false, 0, 1, 22);
    const auto back = Reloaded(t);
    EXPECT_EQ(back->title, "EPL (Qual)");
    EXPECT_EQ(back->type, "T1 LAN");
    EXPECT_EQ(back->tier, 0);
    EXPECT_EQ(back->prizePool, 200000);
    EXPECT_EQ(back->day, 132);
    EXPECT_EQ(back->btype, 1);
    EXPECT_EQ(back->logo, "esl");
    EXPECT_EQ(back->open, 1);
    EXPECT_EQ(back->unlockEvent, 22);
    EXPECT_FALSE(back->isCalled);
    EXPECT_TRUE(back->groups.empty());
    EXPECT_TRUE(back->placements.empty());
    EXPECT_TRUE(back->final.IsEmpty());

    // A logo key without a picture reads back as no logo.
    TournamentRecords without(world.files, world.teams, {"iem"});
    EXPECT_EQ(without.LoadTournament(0).value.value()->logo, "");
}

// In its group stage a main event reads back with its results, its bracket (seeded teams
// included) and the empty final on start day + 6; a qualifier has no final; empty placement
// slots stay empty.
TEST_F(TournamentRecordsTest, ADrawnEventReadsBackWithItsBracketAndEmptySlotsEmpty) {
    auto t = AddEvent(world.events, 0, 2, 40, 100000, 0, true);
    t->GenerateTournament(world.context, false, nullptr, 0, 2);
    PlayDay(world.context, *t, 40, FirstTeamWins);
    PlayDay(world.context, *t, 41, FirstTeamWins);
    // Two of three group days are played, so the event has seeded no quarter-final yet; filling
    // one side by hand shows that the absent opponent reads back as null.
    t->quarterFinals[2].team1 = t->groups[2].teams[0];
    const auto back = Reloaded(*t);

    EXPECT_EQ(back->state, 1);
    EXPECT_TRUE(back->isCalled);
    EXPECT_TRUE(back->isMajor);
    ASSERT_EQ(back->groups.size(), 4u);
    for (std::size_t g = 0; g < 4; ++g) {
        EXPECT_EQ(Names(back->groups[g].teams), Names(t->groups[g].teams));
        EXPECT_EQ(back->groups[g].points, t->groups[g].points);
        ASSERT_EQ(back->groups[g].matches.size(), 6u);
        for (std::size_t m = 0; m < 6; ++m) {
            EXPECT_EQ(back->groups[g].matches[m], t->groups[g].matches[m]);
            EXPECT_EQ(back->groups[g].matches[m].winner, t->groups[g].matches[m].winner);
        }
    }
    ASSERT_EQ(back->quarterFinals.size(), 4u);
    EXPECT_EQ(back->quarterFinals[2], t->quarterFinals[2]);
    EXPECT_FALSE(back->quarterFinals[2].team2);
    EXPECT_EQ(back->semiFinals.size(), 2u);
    EXPECT_FALSE(back->final.team1);
    EXPECT_EQ(back->final.day, 46);
    EXPECT_EQ(back->final.type, MatchType::BO5);
    ASSERT_EQ(back->placements.size(), 16u);
    for (const auto& slot : back->placements) EXPECT_FALSE(slot);

    auto q = AddEvent(world.events, 1, 3, 60, 10000);
    q->GenerateTournament(world.context, false, nullptr, 1, 3);
    for (int d = 0; d < 3; ++d) PlayDay(world.context, *q, 60 + d, FirstTeamWins);
    // Opens a gap between filled slots once the groups have set the standings. If loading closed
    // the gap, every later name would move up one slot and the comparison of names would fail.
    q->placements[5] = nullptr;
    const auto qualifier = Reloaded(*q);
    EXPECT_TRUE(qualifier->final.IsEmpty());
    EXPECT_TRUE(qualifier->quarterFinals.empty());
    ASSERT_EQ(qualifier->placements.size(), 32u);
    EXPECT_FALSE(qualifier->placements[5]);
    EXPECT_EQ(Names(qualifier->placements), Names(q->placements));
}

TEST_F(TournamentRecordsTest, SavingTwiceLeavesOneSetOfRecords) {
    auto t = AddEvent(world.events, 0, 2, 40);
    t->GenerateTournament(world.context, false, nullptr, 0, 2);
    // No match has been played, so the count also proves that bracket matches still without teams
    // get their own records.
    Reloaded(*t);
    const int once = FileCount();
    // 1 tournament, 4 groups with 6 matches each, 4 quarter-finals, 2 semi-finals, the final.
    EXPECT_EQ(once, 1 + 4 * 7 + 4 + 2 + 1);
    Reloaded(*t);
    EXPECT_EQ(FileCount(), once);
    // An undrawn entry needs a single record, so the count must drop from 36 to 1; groups or
    // matches left from the earlier draw would show up here.
    const Tournament undrawn("Cup", "Online", 3, 1000, 40, 0, "", false, 0, 1, -1);
    Reloaded(undrawn);
    EXPECT_EQ(FileCount(), 1);
}

// A career is saved on quit at any moment: after every single match of a qualifier and of the
// main event it feeds, both are written and read back, and play on to the same end as
// without saving.
TEST_F(TournamentRecordsTest, EventsSavedAfterEveryMatchPlayOnToTheSameEnd) {
    CompetitionWorld reference;
    for (CompetitionWorld* w : {&world, &reference}) {
        // The qualifier's last argument, 1, is the main event's index in the calendar, so these
        // two calls must keep their order. Only the qualifier is drawn here; its last group draws
        // the main event.
        AddEvent(w->events, 1, 2, 40, 40000, 0, false, 1);
        AddEvent(w->events, 0, 2, 43, 200000, 60);
        w->events.tournamentList1[0]->GenerateTournament(w->context, false, nullptr, 1, 2);
    }
    // The qualifier fills days 40 to 42; the main event starts on 43 and plays its final on 43 + 6
    // = 49.
    for (int32_t day = 40; day <= 49; ++day) {
        PlayDay(reference.context, *reference.events.tournamentList1[day < 43 ? 0 : 1], day,
                BetterRankedWins);

        // The day is static and so shared by both worlds; it is set before this world looks up and
        // reports its matches.
        CareerState::day = day;
        const std::size_t k = day < 43 ? 0 : 1;
        // A copy, because each pass of the loop below replaces the calendar's tournaments. For the
        // same reason the entry is looked up again by index for every result instead of being held
        // in a variable.
        const std::vector<MatchSetting> today =
            world.events.tournamentList1[k]->GetMatchesIfThereAreAny();
        for (const MatchSetting& match : today) {
            // The reloaded entry holds the same registry teams, found by name.
            world.events.tournamentList1[k]->SendResult(world.context, match.day,
                                                        BetterRankedWins(match), {}, {}, {},
                                                        match.team1.get(), match.team2.get(),
                                                        match.type);
            SaveAndReload();
        }
        if (today.empty()) SaveAndReload();
    }

    for (std::size_t k = 0; k < 2; ++k) {
        const Tournament& saved = *world.events.tournamentList1[k];
        const Tournament& plain = *reference.events.tournamentList1[k];
        SCOPED_TRACE(k);
        EXPECT_EQ(saved.state, 2);
        EXPECT_EQ(Names(saved.placements), Names(plain.placements));
        // Names would also match if both worlds had the same gap, so each slot is checked to be
        // filled.
        for (const auto& slot : saved.placements) EXPECT_TRUE(slot);
    }
    for (std::size_t i = 1; i < world.teams.teams.size(); ++i) {
        const Team& saved = *world.teams.teams[i];
        const Team& plain = *reference.teams.teams[i];
        // Payouts land on the teams, not in the saved entry, so a payout lost or repeated after a
        // reload shows as a difference here.
        EXPECT_EQ(saved.money, plain.money) << saved.teamName;
        EXPECT_EQ(saved.points, plain.points) << saved.teamName;
        EXPECT_EQ(saved.majorPoints, plain.majorPoints) << saved.teamName;
    }
    // The main event's end is announced once; neither the qualifier nor the many reloads may add a
    // message.
    EXPECT_EQ(world.messages.shown.size(), 1u);
}

}  // namespace
}  // namespace quillor

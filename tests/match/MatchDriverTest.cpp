// The match driver: scores with halves and overtimes, result codes, the statistics lines, the
// hand-over at the end, the waits of a watched match and the invariants of seeded matches.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "core/Teams.h"
#include "persistence/MatchSave.h"
#include "persistence/SaveManager.h"
#include "platform/MemorySettingsStore.h"
#include "platform/SeededRandom.h"
#include "support/TempFolder.h"

namespace quillor::test {
namespace {

using namespace mapstat;

std::string Repeat(const std::string& rounds, int times) {
    std::string out;
    for (int k = 0; k < times; ++k) out += rounds;
    return out;
}

class MatchDriver : public MatchFixture {
protected:
    // A watched match whose rounds are decided by plan (see PlannedView), under rigged draws.
    std::unique_ptr<Match> PlayPlanned(MatchType type, std::vector<std::string> plan,
                                       RiggedRandom& random, PlannedView*& viewOut) {
        planned_ = std::make_unique<PlannedView>(platform.scheduler, std::move(plan));
        viewOut = planned_.get();
        auto match = MakeMatch(random, planned_.get());
        match->type = type;
        PlainVeto(*match);
        WatchToEnd(*match);
        return match;
    }

    std::unique_ptr<PlannedView> planned_;
};

struct ScoreCase {
    std::string name;
    std::string plan;
    uint8_t rounds1;
    uint8_t rounds2;
};

class MapScore : public MatchDriver, public ::testing::WithParamInterface<ScoreCase> {};

// '1' and '2' name the round's winner, '0' a round whose last two players trade.
TEST_P(MapScore, EndsAtSixteenOrAtTheOvertimeTarget) {
    const ScoreCase& c = GetParam();
    team1 = MakeTeam("Northwind", "n", kNoLeader);  // nobody buys: every duel is pistol against
    team2 = MakeTeam("Saltmarsh", "s", kNoLeader);  // pistol, so equal skills trade
    RiggedRandom random;
    PlannedView* view = nullptr;
    auto match = PlayPlanned(MatchType::BO1, {c.plan}, random, view);

    ASSERT_EQ(match->maproundst1.size(), 1u);
    EXPECT_EQ(match->maproundst1[0], c.rounds1);
    EXPECT_EQ(match->maproundst2[0], c.rounds2);
    ASSERT_EQ(match->playerStats.size(), 10u);
    for (const Stat& line : match->playerStats) EXPECT_EQ(line.rounds, c.rounds1 + c.rounds2);
    EXPECT_EQ(match->winner, c.rounds1 > c.rounds2 ? 1 : 6);
}

INSTANTIATE_TEST_SUITE_P(
    Plans, MapScore,
    ::testing::Values(
        ScoreCase{"SixteenNil", Repeat("1", 16), 16, 0},
        ScoreCase{"FirstOvertimeEndsAtNineteenSeventeen",
                  Repeat("1", 15) + Repeat("2", 15) + "121211", 19, 17},
        // 15:14 after 30 rounds, one without a winner: overtime all the same, and the round
        // without a winner is not a round played in the statistics.
        ScoreCase{"FifteenFourteenGoesToOvertime", Repeat("1", 15) + Repeat("2", 14) + "0" + "1111",
                  19, 14},
        // 19:18 in the second overtime's first half is no end: its target is 22.
        ScoreCase{"EighteenAllGoesToASecondOvertimeEndingAtTwentyTwo",
                  Repeat("1", 15) + Repeat("2", 15) + "121212" + "1111", 22, 18},
        // After the 32nd overtime the map stops where it is; a tie goes to team2.
        ScoreCase{"TieAfterTheLastOvertimeGoesToTeam2",
                  Repeat("1", 15) + Repeat("2", 15) + Repeat("121212", 32), 111, 111}),
    [](const ::testing::TestParamInfo<ScoreCase>& param) { return param.param.name; });

// Overtime starts with 16000 each and no weapons, and its first round is no pistol round: the
// leaders buy at once.
TEST_F(MatchDriver, OvertimeStartsWithFullMoneyAndBuysAtOnce) {
    RiggedRandom random;
    PlannedView* view = nullptr;
    auto match = PlayPlanned(MatchType::BO1, {Repeat("1", 15) + Repeat("2", 15) + "121211"},
                             random, view);

    const auto& calls = view->calls;
    const auto firstOvertime = std::find_if(calls.begin(), calls.end(), [](const ViewCall& call) {
        return call.kind == ViewCall::Kind::Refresh && call.rounds1 + call.rounds2 == 30 &&
               std::all_of(call.money.begin(), call.money.end(),
                           [](int32_t m) { return m == 16000; });
    });
    ASSERT_NE(firstOvertime, calls.end());
    EXPECT_TRUE(std::all_of(firstOvertime->weapons.begin(), firstOvertime->weapons.end(),
                            [](int32_t w) { return w == 0; }));
    const auto beforeRound = std::find_if(firstOvertime + 1, calls.end(), [](const ViewCall& call) {
        return call.kind == ViewCall::Kind::Refresh;
    });
    ASSERT_NE(beforeRound, calls.end());
    EXPECT_LT(beforeRound->money[0], 16000) << "team1 bought";
    EXPECT_LT(beforeRound->money[5], 16000) << "team2 bought";
    EXPECT_EQ(match->maproundst1[0], 19);
}

// A death without a kill and with at most 40 damage still counts for KAST when the draw is 9
// or less, not at 10. Team2 defends and wins every round of the first half, so team1 dies in
// all of them; only the last round (team2 attacking) may end by the bomb with survivors.
TEST_F(MatchDriver, KastCountsAPoorDeathOnlyByTheTenPercentDraw) {
    for (const int32_t draw : {9, 10}) {
        SCOPED_TRACE(draw);
        team1 = MakeTeam("Northwind", "n", kNoLeader);
        team2 = MakeTeam("Saltmarsh", "s", kNoLeader);
        RiggedRandom random;
        random.Fix(0, 100, draw);  // below 50: team1 starts as T
        PlannedView* view = nullptr;
        auto match = PlayPlanned(MatchType::BO1, {Repeat("2", 16)}, random, view);

        ASSERT_EQ(match->playerStats.size(), 10u);
        for (int p = 0; p < 5; ++p) {
            const float kast = match->playerStats[p].kast;
            if (draw == 9) {
                EXPECT_FLOAT_EQ(kast, 1.0f) << "loser " << p;
            } else {
                EXPECT_LE(kast, 1.0f / 16.0f) << "loser " << p;
            }
            EXPECT_FLOAT_EQ(match->playerStats[5 + p].kast, 1.0f) << "winner " << p;
        }
    }
}

// More than 40 damage in a round is an assist. The losers' only damage is what a killer at full
// health takes on his first kill (every opening kill, at least): 40 is no assist, 41 is.
TEST_F(MatchDriver, AssistNeedsMoreThanFortyDamage) {
    for (const int32_t chip : {40, 41}) {
        SCOPED_TRACE(chip);
        team1 = MakeTeam("Northwind", "n", kAllRoles);
        team2 = MakeTeam("Saltmarsh", "s", kAllRoles);
        RiggedRandom random;
        random.Fix(1, 100, chip);
        PlannedView* view = nullptr;
        auto match = PlayPlanned(MatchType::BO1, {Repeat("1", 16)}, random, view);

        int assists = 0;
        for (int p = 5; p < 10; ++p) assists += match->playerStats[p].assists;
        if (chip == 40) {
            EXPECT_EQ(assists, 0);
        } else {
            EXPECT_GE(assists, 16);
        }
    }
}

struct SeriesCase {
    std::string name;
    MatchType type;
    std::vector<std::string> plan;
    uint8_t playerTeam;
    uint8_t winner;
    std::vector<int16_t> advantages;  // team1's pick advantage at the start of each map
};

class Series : public MatchDriver, public ::testing::WithParamInterface<SeriesCase> {};

TEST_P(Series, HandsOverTheResultCodeAndTheLinesOfEveryMap) {
    const SeriesCase& c = GetParam();
    std::vector<int16_t> advantages;
    RiggedRandom random;
    planned_ = std::make_unique<PlannedView>(platform.scheduler, c.plan);
    planned_->onRefresh = [&advantages](const Match& m) {
        if (m.team1->mapStat[1] + m.team2->mapStat[1] == 0 &&
            static_cast<int>(advantages.size()) < static_cast<int>(m.maproundst1.size()) + 1) {
            advantages.push_back(m.mapAdvantage);
        }
    };
    auto match = MakeMatch(random, planned_.get());
    match->type = c.type;
    match->playerTeam = c.playerTeam;
    PlainVeto(*match);
    WatchToEnd(*match);

    const std::size_t maps = c.plan.size();
    EXPECT_EQ(match->winner, c.winner);
    EXPECT_EQ(match->maproundst1.size(), maps);
    EXPECT_EQ(match->maproundst2.size(), maps);
    EXPECT_EQ(advantages, c.advantages);
    ASSERT_EQ(match->playerStats.size(), 10 * maps);
    for (std::size_t n = 0; n < maps; ++n) {
        for (std::size_t p = 0; p < 5; ++p) {
            EXPECT_EQ(match->playerStats[10 * n + p].nickname, team1->players[p]->nickname);
            EXPECT_EQ(match->playerStats[10 * n + 5 + p].nickname, team2->players[p]->nickname);
        }
    }
    ASSERT_EQ(host.results.size(), 1u);
    EXPECT_EQ(host.results[0].first, 3) << "the tournament of the veto";
    const MatchOutcome& outcome = host.results[0].second;
    EXPECT_EQ(outcome.winner, c.winner);
    EXPECT_EQ(outcome.maproundst1, match->maproundst1);
    EXPECT_EQ(outcome.pickbans, match->pickbans);
    EXPECT_EQ(outcome.team1, team1.get());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].stats.size(), 10 * maps);
    EXPECT_EQ(records[0].roundsTeam2[maps - 1], match->maproundst2.back());
}

const std::string k16 = Repeat("1", 16);
const std::string l16 = Repeat("2", 16);

INSTANTIATE_TEST_SUITE_P(
    Codes, Series,
    ::testing::Values(
        // The first map's +25 counts for team1 even when the user is team2 (and picked it).
        SeriesCase{"Bo3WonTwoNilByTeam1", MatchType::BO3, {k16, k16}, 2, 2, {25, -25}},
        SeriesCase{"Bo3WonTwoNilByTeam2", MatchType::BO3, {l16, l16}, 0, 7, {25, -25}},
        SeriesCase{"Bo3ToTheDecider", MatchType::BO3, {k16, l16, l16}, 0, 8, {25, -25, 0}},
        SeriesCase{"Bo5WonThreeTwoByTeam2", MatchType::BO5, {k16, l16, k16, l16, l16}, 0, 10,
                   {50, -25, 25, -25, 0}}),
    [](const ::testing::TestParamInfo<SeriesCase>& param) { return param.param.name; });

struct LeaderBuyCase {
    std::string name;
    std::array<Role, 5> roles;  // team1's line-up, the sniper first
    std::array<int32_t, 5> moneyAfter;
    std::array<int32_t, 5> weaponsAfter;
};

class LeaderBuys : public MatchDriver, public ::testing::WithParamInterface<LeaderBuyCase> {};

// Every in-game leader of a line-up buys for all of it, the second one with what the first
// left. Before the second round team1 (on CT) is given 0, 8000, 8000, 3100 and 3100 and
// pistols. The first buy is a full buy: the sniper with nothing gets an M4A4 from the player
// behind him, who then buys his own, as do the others; nobody yet carries a rifle and has
// 4750 to spare, so no sniper rifle is dropped. A second buy finds the third player with an
// M4A4 and 4900: he drops the sniper rifle. Without a leader nobody buys.
TEST_P(LeaderBuys, EveryLeaderBuysOnceWithWhatTheOneBeforeLeft) {
    using W = Weapon;
    const LeaderBuyCase& c = GetParam();
    team1 = MakeTeam("Northwind", "n", c.roles);
    team2 = MakeTeam("Saltmarsh", "s", kNoLeader);
    RiggedRandom random;
    random.Fix(0, 100, 99);  // team1 starts on CT; no scoped rifle, chip damage, push or bomb
    planned_ = std::make_unique<PlannedView>(platform.scheduler, std::vector<std::string>{k16});
    bool given = false;
    planned_->onRefresh = [&](const Match& m) {
        // The refresh that ends the first round comes before the second round's buy.
        if (given || m.team1->mapStat[1] + m.team2->mapStat[1] != 1) return;
        given = true;
        const std::array<int32_t, 5> money{0, 8000, 8000, 3100, 3100};
        for (std::size_t k = 0; k < 5; ++k) {
            m.team1->players[k]->mapStat[kMoney] = money[k];
            m.team1->players[k]->mapStat[kWeapon] = static_cast<int32_t>(W::DefaultPistol);
        }
    };
    auto match = MakeMatch(random, planned_.get());
    PlainVeto(*match);
    WatchToEnd(*match);

    // The refreshes after the first round: its end, then the second round's buy.
    std::vector<const ViewCall*> afterFirstRound;
    for (const ViewCall& call : planned_->calls) {
        if (call.kind == ViewCall::Kind::Refresh && call.rounds1 + call.rounds2 == 1) {
            afterFirstRound.push_back(&call);
        }
    }
    ASSERT_TRUE(given);
    ASSERT_GE(afterFirstRound.size(), 2u);
    const ViewCall& bought = *afterFirstRound[1];
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(bought.money[k], c.moneyAfter[k]) << "position " << k;
        EXPECT_EQ(bought.weapons[k], c.weaponsAfter[k]) << "position " << k;
    }
}

constexpr int32_t kM4 = static_cast<int32_t>(Weapon::M4A4);
constexpr int32_t kAwp = static_cast<int32_t>(Weapon::AWP);

INSTANTIATE_TEST_SUITE_P(
    Leaders, LeaderBuys,
    ::testing::Values(
        LeaderBuyCase{"TwoLeadersBuyTwice",
                      {Role::Sniper, Role::Entry, Role::IGL, Role::Support, Role::IGL},
                      {0, 1800, 150, 0, 0},
                      {kAwp, kM4, kM4, kM4, kM4}},
        LeaderBuyCase{"OneLeaderBuysOnce",
                      {Role::Sniper, Role::Entry, Role::IGL, Role::Support, Role::Lurk},
                      {0, 1800, 4900, 0, 0},
                      {kM4, kM4, kM4, kM4, kM4}},
        LeaderBuyCase{"NoLeaderBuysNothing",
                      {Role::Sniper, Role::Entry, Role::Lurk, Role::Support, Role::Lurk},
                      {0, 8000, 8000, 3100, 3100},
                      {0, 0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<LeaderBuyCase>& param) { return param.param.name; });

// The end of a match: record numbers in the players' lists, growth and decline, sponsor
// counters, the user's team and the difficulty, the headline.
class MatchEnd : public MatchDriver {
protected:
    void SetUp() override {
        // The winners' sixth player, on the bench, is their most valuable.
        team1->players.push_back(std::make_shared<Player>());
        Player& bench = *team1->players.back();
        bench.nickname = "n6";
        bench.teamName = team1->teamName;
        bench.strength = 90;
        bench.age = 22;
        for (const auto& team : {team1, team2}) {
            for (const auto& p : team->players) p->stats = {7};
        }
        registry.teams.push_back(team1);
        registry.teams.push_back(team2);
        registry.GroupTeams();
    }
    Teams registry;
};

TEST_F(MatchEnd, RecordsTheMatchForPlayersSponsorsAndNews) {
    RiggedRandom random;
    planned_ = std::make_unique<PlannedView>(platform.scheduler, std::vector<std::string>{k16});
    auto match = MakeMatch(random, planned_.get());
    match->registry = &registry;
    PlainVeto(*match);
    WatchToEnd(*match);

    EXPECT_EQ(match->returnValue, 40);
    for (int p = 0; p < 5; ++p) {
        for (const auto& team : {team1, team2}) {
            const Player& player = *team->players[p];
            EXPECT_EQ(player.stats, (std::vector<int32_t>{7, 40})) << player.nickname;
            EXPECT_EQ(player.playedToday, 1);
        }
        EXPECT_EQ(team1->players[p]->GetProgression(), 128 - 3 * 25) << "won";
        EXPECT_EQ(team2->players[p]->GetProgression(), 28 - 3 * 25) << "lost";
    }
    EXPECT_EQ(team1->players[5]->stats, (std::vector<int32_t>{7})) << "the bench did not play";
    EXPECT_EQ(team1->taskSponsor.playedMatches, 1);
    EXPECT_EQ(team1->taskSponsor.wonMatches, 1);
    EXPECT_EQ(team1->taskSponsor.thrownMatches, 0);
    EXPECT_EQ(team2->taskSponsor.playedMatches, 1);
    EXPECT_EQ(team2->taskSponsor.thrownMatches, 1);
    EXPECT_EQ(team2->taskSponsor.wonMatches, 0);
    EXPECT_TRUE(host.difficulty.empty()) << "no user's team in this match";
    ASSERT_EQ(host.headlines.size(), 1u);
    EXPECT_EQ(host.headlines[0], (std::array<std::string, 4>{"Northwind", "Saltmarsh", "Cup 3", "n6"}));
    EXPECT_FALSE(match->matchGoing);
}

struct UserCase {
    uint8_t playerTeam;
    char roundWinner;
    bool userWins;
};

class UserTeam : public MatchDriver, public ::testing::WithParamInterface<UserCase> {};

// After a defeat the user's team loses chemistry and morale; the difficulty hears every result.
TEST_P(UserTeam, FeelsTheResult) {
    const UserCase& c = GetParam();
    RiggedRandom random;
    planned_ = std::make_unique<PlannedView>(
        platform.scheduler, std::vector<std::string>{Repeat(std::string(1, c.roundWinner), 16)});
    auto match = MakeMatch(random, planned_.get());
    match->playerTeam = c.playerTeam;
    PlainVeto(*match);
    WatchToEnd(*match);

    EXPECT_EQ(host.difficulty, std::vector<bool>{c.userWins});
    const Team& user = c.playerTeam == 1 ? *team1 : *team2;
    const Team& other = c.playerTeam == 1 ? *team2 : *team1;
    EXPECT_EQ(user.players[0]->GetChemistry(), c.userWins ? 50 : 46);  // the lowest loss, 4
    EXPECT_EQ(user.players[0]->GetMorale(), c.userWins ? 50 : 46);
    EXPECT_EQ(other.players[0]->GetChemistry(), 50);
}

INSTANTIATE_TEST_SUITE_P(Results, UserTeam,
                         ::testing::Values(UserCase{1, '2', false}, UserCase{1, '1', true},
                                           UserCase{2, '1', false}, UserCase{2, '2', true}));

struct CarriedCase {
    std::string name;
    uint8_t playerTeam;
    bool userCarried;  // true: the user's condition at its best against no difficulty;
                       // false: the user's condition at nothing against a hard computer
};

class CarriedMatch : public MatchDriver, public ::testing::WithParamInterface<CarriedCase> {};

// A watched best-of-three of the user's team under seeded draws, run frame by frame to its
// end, between line-ups of equal skill: only the team bonus tells them apart. The user's form,
// chemistry, psychology and map practice at their best (400) against a difficulty of 0 win
// him every map; nothing of them against a difficulty of 1000 loses him every map. Either way
// the result is whole: scores, the lines of every map, the hand-over and what the screen
// was told, one kill line and one marker for every death.
TEST_P(CarriedMatch, WatchedUsersMatchGoesToTheTeamTheBonusFavours) {
    const CarriedCase& c = GetParam();
    Team& user = c.playerTeam == 1 ? *team1 : *team2;
    for (const auto& player : user.players) {
        const uint8_t condition = c.userCarried ? 100 : 0;
        player->LoadCover(condition, condition, condition);
    }
    for (int map = 0; map < kMapCount; ++map) user.SetMap(map, c.userCarried ? 10 : 0);
    CareerState::adaptiveDifficulty = c.userCarried ? 0 : 1000;
    SeededRandom random(8);
    RecordingView view(platform.scheduler);
    auto match = MakeMatch(random, &view);
    match->type = MatchType::BO3;
    match->playerTeam = c.playerTeam;
    match->StartPick(CareerState::day, 4);
    match->VetoCPU();
    WatchToEnd(*match, 4096.0f);

    EXPECT_FALSE(match->matchGoing);
    EXPECT_GT(platform.scheduler.FrameCount(), 0) << "watched, the match took frames";
    const bool team1Favoured = (c.playerTeam == 1) == c.userCarried;
    ASSERT_EQ(match->maproundst1.size(), 2u) << "the favoured team takes both maps";
    int deaths = 0;
    int roundsPlayed = 0;
    for (std::size_t n = 0; n < 2; ++n) {
        const int favoured = team1Favoured ? match->maproundst1[n] : match->maproundst2[n];
        const int other = team1Favoured ? match->maproundst2[n] : match->maproundst1[n];
        EXPECT_EQ(favoured, 16) << "map " << n;
        EXPECT_LE(other, 14) << "map " << n;
        roundsPlayed += favoured + other;
        for (std::size_t p = 0; p < 10; ++p) {
            const Stat& line = match->playerStats[10 * n + p];
            const Team& team = p < 5 ? *team1 : *team2;
            EXPECT_EQ(line.nickname, team.players[p % 5]->nickname);
            EXPECT_EQ(line.rounds, favoured + other);
            deaths += line.deaths;
        }
    }
    ASSERT_EQ(match->playerStats.size(), 20u);
    EXPECT_EQ(match->winner, team1Favoured ? 2 : 7);
    ASSERT_EQ(host.results.size(), 1u);
    EXPECT_EQ(host.results[0].first, 4);
    EXPECT_EQ(host.results[0].second.winner, match->winner);
    EXPECT_EQ(host.results[0].second.maproundst1, match->maproundst1);
    EXPECT_EQ(host.results[0].second.maproundst2, match->maproundst2);
    EXPECT_EQ(host.difficulty, std::vector<bool>{c.userCarried});
    EXPECT_EQ(view.Count(ViewCall::Kind::SwitchMap), 2);
    EXPECT_EQ(view.Count(ViewCall::Kind::KillFeed), deaths);
    EXPECT_EQ(view.Count(ViewCall::Kind::AppearFrag), deaths);
    EXPECT_GE(view.Count(ViewCall::Kind::Refresh), 2 * roundsPlayed);
}

INSTANTIATE_TEST_SUITE_P(
    Bonuses, CarriedMatch,
    ::testing::Values(CarriedCase{"UserTeam1CarriedByHisCondition", 1, true},
                      CarriedCase{"UserTeam1BeatenByTheDifficulty", 1, false},
                      CarriedCase{"UserTeam2CarriedByHisCondition", 2, true},
                      CarriedCase{"UserTeam2BeatenByTheDifficulty", 2, false}),
    [](const ::testing::TestParamInfo<CarriedCase>& param) { return param.param.name; });

// 5 s after the map set-up, 3 s before each round, 2.5 s at a round's end (the match goes on
// in the next frame), 5 s at half-time and 5 s after the last regulation round. The rigged
// reals make every follow-up pause 0.25 s.
TEST_F(MatchDriver, WatchedMatchWaitsAsPaced) {
    RiggedRandom random;
    planned_ = std::make_unique<PlannedView>(platform.scheduler,
                                             std::vector<std::string>{k16});
    auto match = MakeMatch(random, planned_.get());
    int64_t resultFrame = -1;
    host.onResult = [&] { resultFrame = platform.scheduler.FrameCount(); };
    PlainVeto(*match);
    match->SimulateMatch(false);
    ASSERT_TRUE(clock.RunUntil([&] { return !match->matchGoing; }, 100'000));

    const auto& calls = planned_->calls;
    std::vector<int64_t> firstKill;   // per round
    std::vector<int64_t> lastKill;
    std::vector<int64_t> roundEnd;    // the refresh and reset after the round
    int64_t switchFrame = -1;
    for (std::size_t k = 0; k < calls.size(); ++k) {
        const ViewCall& call = calls[k];
        if (call.kind == ViewCall::Kind::SwitchMap) switchFrame = call.frame;
        if (call.kind == ViewCall::Kind::KillFeed) {
            if (firstKill.size() == roundEnd.size()) firstKill.push_back(call.frame);
            if (lastKill.size() < firstKill.size()) lastKill.push_back(call.frame);
            lastKill.back() = call.frame;
        }
        if (call.kind == ViewCall::Kind::ResetKillFeed && k > 0 &&
            calls[k - 1].kind == ViewCall::Kind::Refresh) {
            roundEnd.push_back(call.frame);
        }
    }
    ASSERT_EQ(roundEnd.size(), 16u);
    ASSERT_EQ(firstKill.size(), 16u);
    EXPECT_EQ(switchFrame, 0);
    EXPECT_EQ(firstKill[0], 320 + 192);
    for (std::size_t r = 0; r < 16; ++r) {
        EXPECT_EQ(roundEnd[r] - lastKill[r], 16 + 160 + 1) << "round " << r + 1;
    }
    for (std::size_t r = 1; r < 16; ++r) {
        const int64_t pause = r == 15 ? 320 + 192 : 192;  // half-time before round 16
        EXPECT_EQ(firstKill[r] - roundEnd[r - 1], pause) << "round " << r + 1;
    }
    EXPECT_EQ(resultFrame - roundEnd[15], 320);
}

// Skipped, the whole match runs inside SimulateMatch, costs no frame and tells the screen
// nothing but to clear the kill feed (at the veto and at every map start).
TEST_F(MatchDriver, SkippedMatchRunsAtOnceAndOnlyClearsTheKillFeed) {
    SeededRandom random(11);
    RecordingView view(platform.scheduler);
    auto match = MakeMatch(random, &view);
    match->type = MatchType::BO3;
    match->StartPick(5, 0);
    match->VetoCPU();

    match->SimulateMatch(true);

    EXPECT_FALSE(match->matchGoing);
    EXPECT_EQ(platform.scheduler.FrameCount(), 0);
    EXPECT_EQ(host.results.size(), 1u);
    EXPECT_EQ(view.Count(ViewCall::Kind::ResetKillFeed), static_cast<int>(view.calls.size()));
    EXPECT_EQ(view.calls.size(), 1 + match->maproundst1.size());
}

// The statistics lines are lent to the record while the store keeps it: a store that fails
// by throwing must leave them with the match.
TEST_F(MatchDriver, LinesStayWithTheMatchWhenTheStoreThrows) {
    SeededRandom random(11);
    Match match(random, platform.scheduler,
                Match::RecordStore([](const MatchRecord& record) -> int32_t {
                    EXPECT_EQ(record.stats.size(), 10u);
                    throw std::runtime_error("disk full");
                }),
                host, nullptr);
    match.team1 = team1;
    match.team2 = team2;
    match.StartPick(5, 0);
    match.VetoCPU();

    EXPECT_THROW(match.SimulateMatch(true), std::runtime_error);

    ASSERT_EQ(match.playerStats.size(), 10u);
    EXPECT_EQ(match.playerStats[0].nickname, team1->players[0]->nickname);
    EXPECT_EQ(match.playerStats[9].nickname, team2->players[4]->nickname);
}

// Every pair of team-mates who share a language, counted both ways, is held against the other
// team's snipers.
TEST_F(MatchDriver, SniperCountersCountOrderedPairsOfSharedLanguages) {
    const auto speak = [](Team& team, std::array<Nation, 5> languages) {
        for (int k = 0; k < 5; ++k) team.players[k]->language = languages[k];
    };
    const Nation R = Nation::Russian, F = Nation::French, D = Nation::Danish;
    speak(*team1, {R, R, R, F, F});
    speak(*team2, {D, D, D, D, D});
    SeededRandom random(3);
    auto match = MakeMatch(random);
    match->StartPick(1, 0);
    match->VetoCPU();
    match->SimulateMatch(true);

    EXPECT_EQ(match->counterAWP2, 6 + 2);
    EXPECT_EQ(match->counterAWP1, 20);
}

TEST_F(MatchDriver, WinExpectationFavoursTheSideWithMoreAndBetterEquipment) {
    SeededRandom random(1);
    auto match = MakeMatch(random);
    PrepareMap(*match, 0);

    EXPECT_NEAR(match->RecalculateWinPercentage(5, 5, 1), 0.54f, 0.01f);
    EXPECT_NEAR(match->RecalculateWinPercentage(5, 5, 0), 0.46f, 0.01f);
    EXPECT_FLOAT_EQ(match->RecalculateWinPercentage(5, 5, 1) + match->RecalculateWinPercentage(5, 5, 0), 1.0f);
    for (const auto& p : team1->players) p->mapStat[kWeapon] = static_cast<int32_t>(Weapon::AK47);
    // 5 x 27 against 5 x 1: A = 5^2.5 x 135, B = 9.5^1.85 x 5.
    EXPECT_NEAR(match->RecalculateWinPercentage(5, 5, 0), 0.959f, 0.002f);
    EXPECT_LT(match->RecalculateWinPercentage(1, 5, 0), 0.5f);
}

// Every pair of alive counts on both sides, to the last bit: the strengths are the powers
// (1.9 a)^1.85 for the attackers and a^2.5 for the defenders, times the equipment (here 5
// against 27 x 5). No two alive counts may be mixed up and no value may drift.
TEST_F(MatchDriver, WinExpectationIsThePowerFormulaForEveryAliveCount) {
    SeededRandom random(1);
    auto match = MakeMatch(random);
    PrepareMap(*match, 0);
    for (const auto& p : team1->players) p->mapStat[kWeapon] = static_cast<int32_t>(Weapon::AK47);
    const float equipment1 = 135.0f;
    const float equipment2 = 5.0f;
    for (uint8_t a1 = 0; a1 <= 5; ++a1) {
        for (uint8_t a2 = 0; a2 <= 5; ++a2) {
            if (a1 == 0 && a2 == 0) continue;  // 0 / 0: no round is ever valued so
            const auto f1 = static_cast<float>(a1);
            const auto f2 = static_cast<float>(a2);
            const float t1 = std::pow(1.9f * f1, 1.85f) * equipment1;
            const float d2 = std::pow(f2, 2.5f) * equipment2;
            const float d1 = std::pow(f1, 2.5f) * equipment1;
            const float t2 = std::pow(1.9f * f2, 1.85f) * equipment2;
            EXPECT_EQ(match->RecalculateWinPercentage(a1, a2, 1), t1 / (t1 + d2))
                << int{a1} << " against " << int{a2} << ", team1 attacking";
            EXPECT_EQ(match->RecalculateWinPercentage(a1, a2, 0), d1 / (d1 + t2))
                << int{a1} << " against " << int{a2} << ", team1 defending";
        }
    }
}

// The record goes to the career's store, to be flushed with the day, and can be read back line
// by line.
TEST_F(MatchDriver, StoresTheMatchThroughMatchSave) {
    MemorySettingsStore store;
    SaveManager files(store);
    MemoryLog saveLog;
    MatchSave save(store, files, saveLog);
    SeededRandom random(21);
    for (int32_t expected = 0; expected < 2; ++expected) {
        Match match(random, platform.scheduler, save, host, nullptr);
        match.team1 = team1;
        match.team2 = team2;
        match.type = MatchType::BO3;
        match.StartPick(9, 0);
        match.VetoCPU();
        match.SimulateMatch(true);

        EXPECT_EQ(match.returnValue, expected);
        EXPECT_FALSE(MatchSave::isLoading);
        EXPECT_EQ(store.SaveCount(), 0) << "the day flushes, not the match";
        const std::vector<Stat> lines = save.LoadStats(expected, team2->players[4]->nickname);
        ASSERT_EQ(lines.size(), match.maproundst1.size());
        for (std::size_t n = 0; n < lines.size(); ++n) {
            const Stat& played = match.playerStats[10 * n + 9];
            EXPECT_EQ(lines[n].kills, played.kills);
            EXPECT_EQ(lines[n].damage, played.damage);
            EXPECT_EQ(lines[n].rating, played.rating);
            EXPECT_EQ(lines[n].day, 9);
        }
    }
    EXPECT_TRUE(saveLog.warnings.empty());
}

// Whole seeded matches: legal scores, consistent lines, money within 0-16000 at every screen
// update, a line-up without a leader that never buys, both teams' growth and decline.
TEST_F(MatchDriver, SeededMatchesKeepTheirInvariants) {
    for (const MatchType type : {MatchType::BO1, MatchType::BO3, MatchType::BO5}) {
        for (uint64_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(type) << " seed " << seed);
            team1 = MakeTeam("Northwind", "n", kAllRoles, static_cast<uint8_t>(40 + 10 * seed));
            team2 = MakeTeam("Saltmarsh", "s", kNoLeader, 60);
            host = RecordingHost();
            records.clear();
            SeededRandom random(seed);
            RecordingView view(platform.scheduler);
            bool team2Bought = false;
            bool moneyInRange = true;
            view.onRefresh = [&](const Match& m) {
                for (int k = 0; k < 5; ++k) {
                    for (const auto& team : {m.team1, m.team2}) {
                        const int32_t money = team->players[k]->mapStat[kMoney];
                        moneyInRange = moneyInRange && money >= 0 && money <= 16000;
                    }
                    team2Bought = team2Bought || m.team2->players[k]->mapStat[kWeapon] != 0;
                }
            };
            auto match = MakeMatch(random, &view);
            match->type = type;
            match->StartPick(1, 0);
            match->VetoCPU();
            WatchToEnd(*match, 4096.0f);

            EXPECT_TRUE(moneyInRange);
            EXPECT_FALSE(team2Bought) << "no leader, no purchase";
            const std::size_t maps = match->maproundst1.size();
            ASSERT_EQ(match->playerStats.size(), 10 * maps);
            int won1 = 0;
            int won2 = 0;
            for (std::size_t n = 0; n < maps; ++n) {
                const int r1 = match->maproundst1[n];
                const int r2 = match->maproundst2[n];
                const int high = std::max(r1, r2);
                const int low = std::min(r1, r2);
                EXPECT_TRUE(high == 16 || (high > 16 && (high - 16) % 3 == 0)) << r1 << ":" << r2;
                EXPECT_LE(low, high - 2) << r1 << ":" << r2;
                (r1 > r2 ? won1 : won2) += 1;
                int kills1 = 0, deaths2 = 0, entries = 0;
                for (std::size_t p = 0; p < 10; ++p) {
                    const Stat& line = match->playerStats[10 * n + p];
                    EXPECT_EQ(line.rounds, r1 + r2);
                    EXPECT_EQ(line.x1 + 2 * line.x2 + 3 * line.x3 + 4 * line.x4 + 5 * line.x5,
                              line.kills);
                    Stat again = line;
                    again.CalculateRating();
                    EXPECT_EQ(again.rating, line.rating);
                    if (p < 5) kills1 += line.kills;
                    if (p >= 5) deaths2 += line.deaths;
                    entries += line.entries;
                }
                EXPECT_EQ(kills1, deaths2) << "every kill is a death of the other team";
                EXPECT_GE(entries, r1 + r2) << "every round has its entry kill";
            }
            const int mapsToWin = static_cast<int>(type) + 1;
            EXPECT_EQ(std::max(won1, won2), mapsToWin);
            EXPECT_EQ(int{match->winner}, static_cast<int>(won2 > won1 ? maps + 5 : maps));
            const Team& winners = won2 > won1 ? *team2 : *team1;
            const Team& losers = won2 > won1 ? *team1 : *team2;
            EXPECT_EQ(winners.players[0]->GetProgression(), 128 - 3 * 25);
            EXPECT_EQ(losers.players[0]->GetProgression(), 28 - 3 * 25);
        }
    }
}

}  // namespace
}  // namespace quillor::test

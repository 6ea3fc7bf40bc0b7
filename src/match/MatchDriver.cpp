// The match driver: plays a vetoed match map by map (set-up, two halves, overtimes), keeps the
// score and the players' counters, writes ten statistics lines per map, and at the end stores
// the match and hands the result on. A watched match waits between its steps so that the
// match screen can show them; a skipped one never waits and runs to its end inside the call
// that starts it.

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "core/Player.h"
#include "core/Team.h"
#include "core/Teams.h"
#include "match/Match.h"
#include "match/MatchHost.h"
#include "persistence/MatchSave.h"
#include "platform/RandomSource.h"
#include "platform/Scheduler.h"

namespace quillor {

namespace {

constexpr int kLineup = 5;
constexpr int32_t kStartMoney = 800;
constexpr int32_t kOvertimeMoney = 16000;
constexpr int kLastOvertime = 31;

// Watched pauses, in seconds of game time.
constexpr float kMapStartPause = 5.0f;
constexpr float kRoundStartPause = 3.0f;
constexpr float kHalfTimePause = 5.0f;
constexpr float kRegulationEndPause = 5.0f;

// Periods of a map: 0 and 1 the regulation halves, then two per overtime c: 2 + 2c and 3 + 2c.
constexpr int kSecondHalf = 1;
constexpr int kFinalPeriod = 3 + 2 * kLastOvertime;

// Which veto entry each map of a series is, and the pick advantage it gives team1. The
// advantage always counts for team1, whoever picked the map.
struct MapChoice {
    uint8_t entry;
    int16_t advantage;
    bool setsAdvantage;
};
constexpr MapChoice kBo1[] = {{6, 0, false}};
constexpr MapChoice kBo3[] = {{2, 25, true}, {3, -25, true}, {6, 0, true}};
constexpr MapChoice kBo5[] = {
    {2, 50, true}, {3, -25, true}, {4, 25, true}, {5, -25, true}, {6, 0, true}};

MapChoice ChoiceFor(MatchType type, int mapNumber) {
    switch (type) {
        case MatchType::BO3: return kBo3[mapNumber];
        case MatchType::BO5: return kBo5[mapNumber];
        case MatchType::BO1: break;
    }
    return kBo1[mapNumber];
}

int MapsOf(MatchType type) {
    switch (type) {
        case MatchType::BO3: return 3;
        case MatchType::BO5: return 5;
        case MatchType::BO1: break;
    }
    return 1;
}

// Ordered pairs of line-up players who share a language (0-20).
uint8_t SharedLanguagePairs(const Team& team) {
    int pairs = 0;
    for (int a = 0; a < kLineup; ++a) {
        for (int b = 0; b < kLineup; ++b) {
            if (a != b && team.players[a]->language == team.players[b]->language) ++pairs;
        }
    }
    return static_cast<uint8_t>(pairs);
}

// The round counters and the carried weapon go; the map's statistics stay.
void ClearForNewHalf(Player& player, int32_t money) {
    using namespace mapstat;
    player.mapStat[kMoney] = money;
    for (int k = kWeapon; k <= kClutchSize; ++k) player.mapStat[k] = 0;
    for (int k = 21; k < kCount; ++k) player.mapStat[k] = 0;
}

}  // namespace

std::vector<int> Match::PlayedMaps(MatchType type, const std::vector<uint8_t>& pickbans,
                                   int mapsPlayed) {
    std::vector<int> maps;
    for (int n = 0; n < std::min(mapsPlayed, MapsOf(type)); ++n) {
        const std::size_t entry = ChoiceFor(type, n).entry;
        if (entry < pickbans.size()) maps.push_back(pickbans[entry]);
    }
    return maps;
}

Match::Match(RandomSource& random, Scheduler& scheduler, MatchSave& store, MatchHost& host,
             MatchView* view)
    : Match(random, scheduler, RecordStore([&store](const MatchRecord& record) {
                return store.Save(record);
            }),
            host, view) {}

Match::Match(RandomSource& random, Scheduler& scheduler, RecordStore store, MatchHost& host,
             MatchView* view)
    : random_(random), scheduler_(scheduler), store_(std::move(store)), host_(host), view_(view) {}

Match::~Match() { scheduler_.StopAll(this); }

// The kill feed is cleared whether or not the match is shown: the screen must not keep the
// lines of an earlier match.
void Match::ResetKillFeed() {
    if (view_ != nullptr) view_->ResetKillFeed();
}

uint8_t Match::SimulateMatch(bool skipMatch) {
    skip = skipMatch;
    scheduler_.Start(this, SimulateMatchTime());
    return 0;
}

// --- The match routine ---------------------------------------------------------------------

Routine Match::SimulateMatchTime() {
    StartMatch();
    int won1 = 0;
    int won2 = 0;
    const int mapsToWin = static_cast<int>(type) + 1;
    for (int n = 0; won1 < mapsToWin && won2 < mapsToWin; ++n) {
        SetUpMap(n);
        if (MatchView* view = View()) view->RefreshInterface(*this);
        if (!skip) co_await Seconds(kMapStartPause);
        for (int period = 0;; ++period) {
            StartPeriod(period);
            MatchView* view = View();
            if (view != nullptr && period > 0) view->RefreshInterface(*this);
            if (!skip && period == kSecondHalf) co_await Seconds(kHalfTimePause);

            const int rounds = period <= kSecondHalf ? 15 : 3;
            for (int r = 0; r < rounds; ++r) {
                BuyForRound(period <= kSecondHalf && r == 0);
                if (MatchView* shown = View()) shown->RefreshInterface(*this);
                sitePlant = static_cast<uint8_t>(random_.Int(1, 3));
                if (!skip) co_await Seconds(kRoundStartPause);
                // A watched round runs on its own and is polled frame by frame; a skipped one
                // never waits, so it is a plain call and costs neither a routine frame nor a
                // scheduler slot.
                if (skip) {
                    BeginRound();
                    PlayRound();
                } else {
                    SimulateRound();
                    auto roundRunning = [this] { return roundGoing; };
                    co_await WaitWhile(roundRunning);
                }
                RoundBookkeeping();
                if (MatchView* shown = View()) {
                    shown->RefreshInterface(*this);
                    shown->ResetKillFeed();
                }
                if (MapDecided(period)) break;
            }
            if (!skip && period == kSecondHalf) co_await Seconds(kRegulationEndPause);
            if (MapDecided(period) || period == kFinalPeriod) break;
        }
        EndMap(n, won1, won2);
    }

    returnValue = StoreRecord();
    auto saving = [] { return MatchSave::isLoading; };
    co_await WaitWhile(saving);
    HandOver(won1, won2);
    matchGoing = false;
}

// --- Steps of the routine ------------------------------------------------------------------

void Match::TakeLineups() {
    buyerCount_ = 0;
    tempoShifts_ = {0, 0};
    for (int k = 0; k < kLineup; ++k) {
        const auto position = static_cast<std::size_t>(k);
        lineup_[position] = team1->players[position].get();
        lineup_[kLineup + position] = team2->players[position].get();
        if (Player1(k).role == Role::IGL) buyers_[buyerCount_++] = 1;
        if (Player2(k).role == Role::IGL) buyers_[buyerCount_++] = 2;
        tempoShifts_[0] += 5 * static_cast<int>(Player1(k).activity) - 5;
        tempoShifts_[1] += 5 * static_cast<int>(Player2(k).activity) - 5;
    }
    openers_[0] = OpenersOf(*team1);
    openers_[1] = OpenersOf(*team2);
}

void Match::StartMatch() {
    matchGoing = true;
    TakeLineups();
    // Each team's shared languages make the other team's snipers easier to read.
    counterAWP2 = SharedLanguagePairs(*team1);
    counterAWP1 = SharedLanguagePairs(*team2);
    // Room for the lines and scores of every map the format may play, so that they are not
    // moved as the maps come.
    const auto mostMaps = static_cast<std::size_t>(2 * static_cast<int>(type) + 1);
    playerStats.clear();
    playerStats.reserve(10 * mostMaps);
    maproundst1.clear();
    maproundst1.reserve(mostMaps);
    maproundst2.clear();
    maproundst2.reserve(mostMaps);
}

void Match::SetUpMap(int mapNumber) {
    power = 0;
    ResetKillFeed();
    const MapChoice choice = ChoiceFor(type, mapNumber);
    currentMap = pickbans[choice.entry];
    if (choice.setsAdvantage) mapAdvantage = choice.advantage;
    if (MatchView* view = View()) view->SwitchMap(currentMap);

    team1->mapStat = {1, 0, 0};
    team2->mapStat = {1, 0, 0};
    const bool team1StartsT = random_.Int(0, 100) < 50;
    team1->mapStat[2] = team1StartsT ? 0 : 1;
    team2->mapStat[2] = team1StartsT ? 1 : 0;

    for (int k = 0; k < kLineup; ++k) {
        for (Player* player : {&Player1(k), &Player2(k)}) {
            player->mapStat.fill(0);
            player->mapStat[mapstat::kMoney] = kStartMoney;
        }
    }
}

// The resets at the start of a half: the first half was set up with the map; the second
// swaps the sides; every overtime half plays with full money on the second half's sides.
void Match::StartPeriod(int period) {
    if (period == 0) return;
    team1->mapStat[0] = 1;
    team2->mapStat[0] = 1;
    if (period == kSecondHalf) {
        team1->mapStat[2] = team1->mapStat[2] == 0 ? 1 : 0;
        team2->mapStat[2] = team2->mapStat[2] == 0 ? 1 : 0;
    }
    const int32_t money = period == kSecondHalf ? kStartMoney : kOvertimeMoney;
    for (int k = 0; k < kLineup; ++k) {
        ClearForNewHalf(Player1(k), money);
        ClearForNewHalf(Player2(k), money);
    }
}

// Checked after every round of a second half: regulation ends at 16, overtime c at 19 + 3c.
// No first half can reach its target.
bool Match::MapDecided(int period) const {
    if (period % 2 == 0) return false;
    const int target = period == kSecondHalf ? 16 : 19 + 3 * ((period - 3) / 2);
    return team1->mapStat[1] == target || team2->mapStat[1] == target;
}

// Each in-game leader buys for his whole team, so a team without one never buys and a team
// with two buys twice. The leaders were found when the line-ups were taken.
void Match::BuyForRound(bool pistolRound) {
    for (std::size_t b = 0; b < buyerCount_; ++b) {
        const uint8_t team = buyers_[b];
        BuyFor(&lineup_[team == 1 ? 0 : kLineup], TeamOf(team).mapStat[2], pistolRound);
    }
}

// The round's counters go into the map's: kills, deaths, assists (more than 40 damage),
// multi-kill rounds, KAST and damage. A death without a kill and with little damage still
// counts for KAST in one round of ten (a trade or a survival the counters do not see).
void Match::RoundBookkeeping() {
    using namespace mapstat;
    // Whether a player's round happened is hard to foresee, so the counters are summed without
    // branching. A poor death's KAST hangs on a draw: those players are only listed here, in
    // the order they come, and drawn for afterwards in that order. The draws are the same,
    // but one loop over the list replaces a guess per player.
    std::array<Player*, 2 * kLineup> poorDeaths{};
    std::size_t poorCount = 0;
    const auto book = [&poorDeaths, &poorCount](Player& player) {
        auto& s = player.mapStat;
        const int32_t kills = s[kRoundKills];
        const int32_t died = s[kRoundDied];
        const int32_t damage = s[kRoundDamage];
        s[kKills] += kills;
        s[kDeaths] += died;
        s[kAssists] += damage > 40;
        // Rounds with 1-5 kills; with none the entry before them (4) gets 0 added.
        s[kRoundsWith1Kill - 1 + kills] += kills >= 1;
        // Zero only for a death without a kill and with at most 40 damage (kills are never
        // negative). The player is written after the last listed one and counted only when
        // his death was poor: the list grows without a branch.
        const int32_t notPoorDeath = kills | (died == 0) | (damage > 40);
        s[kKastRounds] += notPoorDeath != 0;
        poorDeaths[poorCount] = &player;
        poorCount += notPoorDeath == 0;
        s[kDamage] += damage;
        s[kRoundKills] = 0;
        s[kRoundDied] = 0;
        s[kClutchSize] = 0;
        s[kRoundDamage] = 0;
    };
    // Unrolled: the end of a five-step loop is hard to foresee after steps full of coin tosses.
    #pragma GCC unroll 5
    for (int k = 0; k < kLineup; ++k) {
        book(Player1(k));
        book(Player2(k));
    }
    for (std::size_t k = 0; k < poorCount; ++k) {
        poorDeaths[k]->mapStat[kKastRounds] += random_.Int(0, 100) <= 9;
    }
}

void Match::EndMap(int mapNumber, int& won1, int& won2) {
    const uint8_t rounds1 = team1->mapStat[1];
    const uint8_t rounds2 = team2->mapStat[1];
    const auto roundsPlayed = static_cast<int16_t>(rounds1 + rounds2);
    const std::size_t first = static_cast<std::size_t>(mapNumber) * 10;
    playerStats.resize(first + 10);
    for (int p = 0; p < kLineup; ++p) {
        const Player& one = Player1(p);
        const Player& two = Player2(p);
        Stat& lineOne = playerStats[first + static_cast<std::size_t>(p)];
        Stat& lineTwo = playerStats[first + 5 + static_cast<std::size_t>(p)];
        lineOne.SetStats(one.nickname, one.mapStat, roundsPlayed, static_cast<int16_t>(day));
        lineTwo.SetStats(two.nickname, two.mapStat, roundsPlayed, static_cast<int16_t>(day));
    }
    for (std::size_t k = first; k < first + 10; ++k) playerStats[k].CalculateRating();
    maproundst1.push_back(rounds1);
    maproundst2.push_back(rounds2);
    // A drawn map can only follow the last overtime; it goes to team2.
    if (rounds2 < rounds1) {
        ++won1;
    } else {
        ++won2;
    }
    const int mapsToWin = static_cast<int>(type) + 1;
    if (won1 == mapsToWin) winner = 1;
    if (won2 == mapsToWin) winner = 2;
}

// The finished match as a record: its veto, its scores and its statistics lines, which are
// lent to the record for the call to the store rather than copied, and given back after it.
// Returns the record number.
int32_t Match::StoreRecord() {
    MatchRecord record;
    record.day = day;
    record.type = type;
    for (std::size_t k = 0; k < record.pickbans.size() && k < pickbans.size(); ++k) {
        record.pickbans[k] = static_cast<Map>(pickbans[k]);
    }
    for (std::size_t k = 0; k < maproundst1.size() && k < record.roundsTeam1.size(); ++k) {
        record.roundsTeam1[k] = maproundst1[k];
        record.roundsTeam2[k] = maproundst2[k];
    }
    // Given back however the store returns, a failure included: the lines stay the match's.
    struct Lent {
        std::vector<Stat>& owner;
        std::vector<Stat>& borrower;
        ~Lent() { owner = std::move(borrower); }
    };
    record.stats = std::move(playerStats);
    const Lent lent{playerStats, record.stats};
    return store_(record);
}

// The match is stored: the players list it, grow or decline, the sponsor contracts count it,
// the user's team and the difficulty feel it, the tournament gets the result and the news a
// headline naming the winner's most valuable player.
void Match::HandOver(int won1, int won2) {
    for (int k = 0; k < kLineup; ++k) {
        Player1(k).stats.push_back(returnValue);
        Player2(k).stats.push_back(returnValue);
    }

    const int played = won1 + won2;
    const bool team2Won = won2 > won1;
    Team& winnerTeam = team2Won ? *team2 : *team1;
    Team& loserTeam = team2Won ? *team1 : *team2;
    winner = static_cast<uint8_t>(team2Won ? played + 5 : played);
    loserTeam.taskSponsor.thrownMatches++;
    loserTeam.taskSponsor.playedMatches++;
    winnerTeam.taskSponsor.playedMatches++;
    winnerTeam.taskSponsor.wonMatches++;
    for (int k = 0; k < kLineup; ++k) {
        loserTeam.players[k]->Lose();
        winnerTeam.players[k]->Win();
    }

    if (playerTeam == 1 || playerTeam == 2) {
        const bool userWon = (playerTeam == 2) == team2Won;
        if (!userWon) {
            Team& user = playerTeam == 1 ? *team1 : *team2;
            user.WorsenChemistry(random_);
            user.WorsenPsychology(random_);
        }
        host_.AdaptiveDifficultyChange(userWon);
    }

    MatchOutcome outcome;
    outcome.day = day;
    outcome.winner = winner;
    outcome.maproundst1 = maproundst1;
    outcome.maproundst2 = maproundst2;
    outcome.pickbans = pickbans;
    outcome.team1 = team1.get();
    outcome.team2 = team2.get();
    outcome.type = type;
    host_.SendResult(tournament, outcome);

    // The first of the highest values, in roster order. The team's ranking place is looked up
    // by name once for the roster, whose players carry the team's name.
    const Player* best = nullptr;
    int32_t bestValue = 0;
    const int place = registry != nullptr ? registry->GetTeamPlacement(winnerTeam.teamName) : 0;
    for (const auto& player : winnerTeam.players) {
        int32_t value = player->GetValue();
        if (registry != nullptr) {
            value = player->teamName == winnerTeam.teamName ? player->RecalculateValue(place)
                                                            : player->RecalculateValue(*registry);
        }
        if (best == nullptr || value > bestValue) {
            best = player.get();
            bestValue = value;
        }
    }
    host_.PublishHeadline(winnerTeam.teamName, loserTeam.teamName, host_.TournamentTitle(tournament),
                          best != nullptr ? best->nickname : std::string());
}

}  // namespace quillor

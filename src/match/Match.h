#pragma once
// One match being vetoed and played: the veto, the match routine that plays it map by map, the
// rounds, the buy phase and the two duel models. The day advance creates one per scheduled
// match and discards it once the result has been handed over.
//
// The operations are spread over files named for what they do: MatchVeto.cpp (bans and picks),
// MatchDriver.cpp (maps, halves, overtimes, statistics, the result), WinExpectation.cpp (a
// team's chance in a round), RoundSimulation.cpp (one round as a chain of duels), BuyPhase.cpp
// (weapons and money), OpeningDuel.cpp and FollowUpKill.cpp (who wins a duel, and the round's
// credit), Duel.cpp (what the two duel models share).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/Enums.h"
#include "core/Player.h"
#include "core/Stat.h"
#include "core/Team.h"
#include "persistence/MatchRecord.h"
#include "platform/Routine.h"

namespace quillor {

class MatchHost;
class MatchSave;
class MatchView;
class RandomSource;
class Scheduler;
class Teams;

// The state of one round, held by the round routine and changed by the duels.
struct RoundState {
    uint8_t terr = 1;        // team number of the T side: 1 team1, 2 team2
    uint8_t alive1 = 5;      // players alive in team1 / team2
    uint8_t alive2 = 5;
    std::array<uint8_t, 5> hp1{100, 100, 100, 100, 100};  // health by line-up position; 0 dead
    std::array<uint8_t, 5> hp2{100, 100, 100, 100, 100};
    uint8_t i = 0;           // line-up positions of the team1 and team2 players of the duel
    uint8_t j = 0;
};

class Match {
public:
    // What the match needs of the game: the random source of every draw, the scheduler its
    // routines run on, the store of match records, the controller (results, difficulty,
    // headline) and, while watched, the match screen (may be null: nothing is shown).
    Match(RandomSource& random, Scheduler& scheduler, MatchSave& store, MatchHost& host,
          MatchView* view);
    // The same with a stand-in for the store: a function that keeps the finished match and
    // returns its record number (benchmarks and tests that leave storage out).
    using RecordStore = std::function<int32_t(const MatchRecord&)>;
    Match(RandomSource& random, Scheduler& scheduler, RecordStore store, MatchHost& host,
          MatchView* view);
    ~Match();
    Match(const Match&) = delete;
    Match& operator=(const Match&) = delete;

    static constexpr uint8_t kNoMap = 250;

    // The two teams; the first five players of each are its line-up.
    std::shared_ptr<Team> team1;
    std::shared_ptr<Team> team2;
    MatchType type = MatchType::BO1;
    // Veto status per map: 2 open, 0 banned, 1 picked.
    std::array<uint8_t, kMapCount> maps{2, 2, 2, 2, 2, 2, 2};
    // Maps in the order they were banned or picked; all seven after the veto, the decider last.
    std::vector<uint8_t> pickbans;
    uint8_t currentMap = kNoMap;
    int32_t day = 0;
    // Ten statistics lines per played map: 10n + p team1's player p, 10n + 5 + p team2's.
    std::vector<Stat> playerStats;
    std::vector<uint8_t> maproundst1;
    std::vector<uint8_t> maproundst2;
    // 1 or 2 once a team has won; then the result code handed to the tournament.
    uint8_t winner = 0;
    int32_t tournament = 0;
    bool skip = false;
    // Number of the stored match record.
    int32_t returnValue = 0;
    uint8_t sitePlant = 1;
    uint8_t counterAWP1 = 0;
    uint8_t counterAWP2 = 0;
    int16_t mapAdvantage = 0;
    int16_t power = 0;
    bool matchGoing = false;
    uint8_t entryf = 1;
    // 0 computer against computer, 1 the user's team is team1, 2 it is team2.
    uint8_t playerTeam = 0;
    bool roundGoing = false;
    bool demandRoundEnd = false;
    // The registry the winners' market values are computed against when the headline names
    // the best player; set by whoever creates the match. Without one the stored values count.
    const Teams* registry = nullptr;

    // Veto. StartPick begins it (and clears the kill feed); the veto screen is refreshed by
    // its caller.
    void StartPick(int32_t matchDay, int32_t tournamentPosition);
    void BanMap(int map);
    void PickMap(int map);
    // The veto between two computer-run teams: random choices by format, right after
    // StartPick. The caller then starts the match with SimulateMatch(true).
    void VetoCPU();
    // The order of a veto by format, the user's (UserVeto) and the computer's alike: whether
    // action n (0-6) picks a map, else it bans one; the seventh is the decider.
    static bool PicksAt(MatchType matchType, std::size_t action);
    // What the user's team brings to every duel of its match on a map, against the computer
    // side's adaptive difficulty: its condition (form, chemistry and psychology) and ten times
    // its practice level there. The veto screen shows the two side by side.
    static int16_t ConditionOn(const Team& user, int map);
    // The maps a series of `type` was played on, in the order played, from its veto list and
    // the number of maps it took (a list shorter than the veto's leaves out what it lacks).
    static std::vector<int> PlayedMaps(MatchType type, const std::vector<uint8_t>& pickbans,
                                       int mapsPlayed);

    // Playing. SimulateMatch stores `skip` and starts the match routine; the caller waits
    // while matchGoing holds.
    uint8_t SimulateMatch(bool skipMatch);
    Routine SimulateMatchTime();
    float RecalculateWinPercentage(uint8_t alive1, uint8_t alive2, uint8_t tside) const;

    // One round.
    void SimulateRound();
    Routine SimulateRoundTime();

    // Weapons for a line-up (the first five of `players`), bought by its in-game leader.
    void SimulateBuy(std::vector<std::shared_ptr<Player>>& players, uint8_t side, bool pistolRound);

    // The duels of a round.
    void FirstFragT(RoundState& round, uint8_t playerCount);
    void DefaultFrag(RoundState& round);

    // Takes the two line-ups (the first five players of each team), the order in which their
    // in-game leaders buy, who opens for each team and the tempo of its attacks. Roles and
    // play styles do not change during a match, and every duel, buy and round reaches the
    // players through them. The match routine takes them when the match starts; whoever
    // plays a single step (a duel, a round) without the routine takes them first.
    void TakeLineups();

    // The services the match was given.
    RandomSource& Random() { return random_; }
    MatchView* View() { return skip ? nullptr : view_; }

private:
    // Line-up players and the team of a team number (1 or 2).
    Player& Player1(int position) const { return *lineup_[static_cast<std::size_t>(position)]; }
    Player& Player2(int position) const { return *lineup_[static_cast<std::size_t>(5 + position)]; }
    Team& TeamOf(uint8_t team) const { return team == 1 ? *team1 : *team2; }

    // The driver's steps between its waits (MatchDriver.cpp).
    void StartMatch();
    void BeginRound();
    void SetUpMap(int mapNumber);
    void StartPeriod(int period);
    bool MapDecided(int period) const;
    void BuyForRound(bool pistolRound);
    // The buy of SimulateBuy for the five line-up players from `lineup` on (BuyPhase.cpp).
    void BuyFor(Player* const* lineup, uint8_t side, bool pistolRound);
    void RoundBookkeeping();
    void EndMap(int mapNumber, int& won1, int& won2);
    int32_t StoreRecord();
    void HandOver(int won1, int won2);
    void ResetKillFeed();

    // The steps of a round (RoundSimulation.cpp): the opening duel (true when the attackers
    // open quickly, which only paces a watched round), the second opening duel when the opener
    // pushes on (true when it was played), whether the follow-up duels go on, and a whole
    // skipped round in one call.
    bool OpenRound(RoundState& round);
    bool PushOn(RoundState& round);
    bool RoundOpen(const RoundState& round) const {
        return round.alive1 > 0 && round.alive2 > 0 && !demandRoundEnd;
    }
    void PlayRound();
    // The follow-up duels until the round is decided (FollowUpKill.cpp); DefaultFrag plays one.
    // FollowUpDuel plays one and tells whether the round goes on.
    void FollowUpDuels(RoundState& round);
    [[gnu::always_inline]] inline bool FollowUpDuel(RoundState& round);

    // Shared by the two duel models: the weapon roll, the team bonus, the weapon skill, the
    // killing swing, the one-step decay of the pick advantage, and the booking of a kill or a
    // trade with what the screen is told (Duel.cpp). The small ones are run for every duel
    // and stay inline; the weapon roll, the swing and the booking of a kill are defined in
    // DuelRules.h.
    inline int32_t WeaponRoll(int32_t weapon);
    int16_t TeamBonus(uint8_t team) const { return playerTeam == 0 ? 0 : UserMatchBonus(team); }
    int16_t UserMatchBonus(uint8_t team) const;
    static int32_t WeaponSkill(const Player& player) {
        // Worked out rather than branched on: who carries the sniper rifle is hard to foresee.
        const int32_t sniping = player.mapStat[mapstat::kWeapon] == static_cast<int32_t>(Weapon::AWP);
        return player.awp + sniping * (player.rifle - player.awp);
    }
    inline int32_t Swing(int32_t lowest, int32_t aboveHighest);
    void DecayAdvantage() {
        if (mapAdvantage > 0) {
            --mapAdvantage;
        } else if (mapAdvantage < 0) {
            ++mapAdvantage;
        }
    }
    uint8_t SideOf(uint8_t team) const { return TeamOf(team).mapStat[2]; }
    inline void BookKill(Player& killer, uint8_t& killerHp, Player& victim, uint8_t& victimHp,
                         uint8_t& victimAlive, uint8_t victimTeam, bool opening,
                         bool creditEntry);
    // The kill of a duel that was not a trade: team1's player `one` beat team2's `two`, or
    // the other way round. The killer's and the victim's parts are picked by who won.
    inline void BookDuelKill(RoundState& round, Player& one, Player& two, bool team1Won,
                             bool opening, bool creditEntry);
    void ShowKill(const Player& killer, const Player& victim, uint8_t victimTeam, bool opening);
    void BookTrade(Player& one, uint8_t& hpOne, uint8_t& aliveOne, Player& two, uint8_t& hpTwo,
                   uint8_t& aliveTwo, bool opening, bool creditEntry);

    // The opener of team `team` (1 or 2) on the T side, chosen by the draw r from the table
    // of openers that OpenersOf makes of the team's role flags and line-up (OpeningDuel.cpp).
    static constexpr uint8_t kAnyOpener = 255;
    static std::array<uint8_t, 5> OpenersOf(const Team& team);
    uint8_t ChooseOpener(uint8_t team, int32_t r);
    // The credit of a won round to team `winner` (1 or 2); `clutcher` is the winner's duellist
    // when he won the round's last duel, else null (FollowUpKill.cpp).
    void CreditRound(uint8_t winner, Player* clutcher);

    RandomSource& random_;
    Scheduler& scheduler_;
    RecordStore store_;
    MatchHost& host_;
    MatchView* view_;

    // The line-ups as TakeLineups found them: team1's five players, then team2's.
    std::array<Player*, 10> lineup_{};
    // The team number (1 or 2) of each buy of a round, one per in-game leader in the line-ups,
    // in the order the leaders are met: position by position, team1's before team2's.
    std::array<uint8_t, 10> buyers_{};
    uint8_t buyerCount_ = 0;
    // Each team's opener by the band of the opening draw (see ChooseOpener): a line-up
    // position, or kAnyOpener when a random player opens.
    std::array<std::array<uint8_t, 5>, 2> openers_{};
    // What each line-up's play style adds to the tempo of a round it attacks in.
    std::array<int, 2> tempoShifts_{};
};

}  // namespace quillor

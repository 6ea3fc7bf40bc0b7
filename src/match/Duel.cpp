// What the opening and the follow-up duels share: the team bonus and the booking of a kill or a
// trade (counters, health, money, the lost weapon, and what the match screen is told). The
// weapon roll and the killing swing are in DuelRules.h, the other small ones in Match.h.

#include <algorithm>

#include "core/CareerState.h"
#include "core/Player.h"
#include "core/Team.h"
#include "match/Match.h"
#include "match/MatchHost.h"
#include "platform/RandomSource.h"

namespace quillor {

namespace {

constexpr int32_t kMoneyCap = 16000;
constexpr int32_t kKillReward = 300;

void AddMoney(Player& player, int32_t amount) {
    int32_t& money = player.mapStat[mapstat::kMoney];
    money = std::min(money + amount, kMoneyCap);
}

}  // namespace

// In the user's match the user's team brings its condition and the computer's team the
// adaptive difficulty; between computer-run teams neither side gets a bonus.
int16_t Match::UserMatchBonus(uint8_t team) const {
    if (playerTeam != 1 && playerTeam != 2) return 0;
    if (team != playerTeam) return static_cast<int16_t>(CareerState::adaptiveDifficulty);
    const Team& user = TeamOf(team);
    return static_cast<int16_t>(user.GetForm() + user.GetChemistry() + user.GetPsychology() +
                                10 * user.GetMap(static_cast<Map>(currentMap)));
}

void Match::BookKill(Player& killer, uint8_t& killerHp, Player& victim, uint8_t& victimHp,
                     uint8_t& victimAlive, uint8_t victimTeam, bool opening, bool creditEntry) {
    using namespace mapstat;
    killer.mapStat[kRoundDamage] += victimHp;
    victimHp = 0;
    --victimAlive;
    killer.mapStat[kRoundKills] += 1;
    victim.mapStat[kRoundDied] += 1;
    // A killer still at full health may have been hit on the way: 60%, and none for a killer
    // already hurt. The chance is drawn for every kill, so one comparison with the health's
    // percentage decides it, where the draw and the health would be two branches.
    const int32_t hitPercent = killerHp == 100 ? 60 : 0;
    if (random_.Int(0, 100) < hitPercent) {
        const int32_t chip = random_.Int(1, 100);
        victim.mapStat[kRoundDamage] += chip;
        killerHp = static_cast<uint8_t>(killerHp - chip);
    }
    AddMoney(killer, kKillReward);
    victim.mapStat[kWeapon] = 0;
    if (creditEntry && entryf == 1) {
        killer.mapStat[kEntries] += 1;
        entryf = 0;
    }
    if (MatchView* view = View()) {
        view->KillFeed(killer.nickname, static_cast<Weapon>(killer.mapStat[kWeapon]),
                       victim.nickname);
        view->AppearFrag(currentMap, SideOf(victimTeam), sitePlant, opening ? 1 : 0);
    }
}

// Both fall: `one` is team1's player, `two` team2's. An opening trade's entry kill goes to
// team2's player.
void Match::BookTrade(Player& one, uint8_t& hpOne, uint8_t& aliveOne, Player& two, uint8_t& hpTwo,
                      uint8_t& aliveTwo, bool opening, bool creditEntry) {
    using namespace mapstat;
    for (Player* player : {&one, &two}) {
        player->mapStat[kRoundKills] += 1;
        player->mapStat[kRoundDied] += 1;
        AddMoney(*player, kKillReward);
        player->mapStat[kWeapon] = 0;
    }
    one.mapStat[kRoundDamage] += hpTwo;
    two.mapStat[kRoundDamage] += hpOne;
    hpOne = 0;
    hpTwo = 0;
    --aliveOne;
    --aliveTwo;
    if (creditEntry && entryf == 1) {
        two.mapStat[kEntries] += 1;
        entryf = 0;
    }
    if (MatchView* view = View()) {
        const uint8_t entring = opening ? 1 : 0;
        view->KillFeed(two.nickname, Weapon::DefaultPistol, one.nickname);
        view->AppearFrag(currentMap, SideOf(1), sitePlant, entring);
        view->KillFeed(one.nickname, Weapon::HEGrenade, two.nickname);
        view->AppearFrag(currentMap, SideOf(2), sitePlant, entring);
    }
}

}  // namespace quillor

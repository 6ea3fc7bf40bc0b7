// What the opening and the follow-up duels share, apart from what they run for every duel
// (DuelRules.h): the team bonus, the booking of a trade (counters, health, money, the lost
// weapons, and what the match screen is told) and what the screen is told of a kill.

#include "core/CareerState.h"
#include "core/Difficulty.h"
#include "core/Player.h"
#include "core/Team.h"
#include "match/DuelRules.h"
#include "match/Match.h"
#include "match/MatchHost.h"
#include "platform/RandomSource.h"

namespace quillor {

// In the user's match the user's team brings its condition and the computer's team the
// adaptive difficulty (with the career difficulty's part on Hard and Elite); between
// computer-run teams neither side gets a bonus.
int16_t Match::UserMatchBonus(uint8_t team) const {
    if (playerTeam != 1 && playerTeam != 2) return 0;
    const Team& user = TeamOf(playerTeam);
    if (team != playerTeam) {
        return static_cast<int16_t>(
            DifficultyRules::ComputerFigure(CareerState::adaptiveDifficulty, user));
    }
    return ConditionOn(user, currentMap);
}

int16_t Match::ConditionOn(const Team& user, int map) {
    return static_cast<int16_t>(user.GetForm() + user.GetChemistry() + user.GetPsychology() +
                                10 * user.GetMap(static_cast<Map>(map)));
}

void Match::ShowKill(const Player& killer, const Player& victim, uint8_t victimTeam,
                     bool opening) {
    MatchView* view = View();
    view->KillFeed(killer.nickname, static_cast<Weapon>(killer.mapStat[mapstat::kWeapon]),
                   victim.nickname);
    view->AppearFrag(currentMap, SideOf(victimTeam), sitePlant, opening ? 1 : 0);
}

// Both fall: `one` is team1's player, `two` team2's. An opening trade's entry kill goes to
// team2's player.
void Match::BookTrade(Player& one, uint8_t& hpOne, uint8_t& aliveOne, Player& two, uint8_t& hpTwo,
                      uint8_t& aliveTwo, bool opening, bool creditEntry) {
    using namespace mapstat;
    for (Player* player : {&one, &two}) {
        player->mapStat[kRoundKills] += 1;
        player->mapStat[kRoundDied] += 1;
        duel::AddMoney(*player, duel::kKillReward);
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

// What the opening and the follow-up duels share: the weapon roll, the team bonus, the weapon
// skill, the killing swing, the decay of the pick advantage, and the booking of a kill or a
// trade (counters, health, money, the lost weapon, and what the match screen is told).

#include <algorithm>
#include <array>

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

// The band of the roll grows with the weapon class; values between the classes roll 0-99.
struct RollBand {
    int32_t lo;
    int32_t aboveHi;
};

constexpr RollBand BandOf(int32_t weapon) {
    if (weapon <= 649) return {0, 15};
    if (weapon <= 1000) return {0, 100};
    if (weapon <= 1600) return {23, 51};
    if (weapon <= 2399) return {40, 66};
    if (weapon >= 2601 && weapon <= 3399) return {55, 86};
    if (weapon >= 4601) return {70, 106};
    return {0, 100};
}

// Every price is a multiple of 50: their bands come from a table, which spares the duel a chain
// of hard-to-predict comparisons. Any other value takes the rule itself.
constexpr int32_t kBandStep = 50;
constexpr int32_t kBandTableSize = 5000 / kBandStep + 1;
constexpr auto kBands = [] {
    std::array<RollBand, kBandTableSize> bands{};
    for (int32_t k = 0; k < kBandTableSize; ++k) {
        bands[static_cast<std::size_t>(k)] = BandOf(k * kBandStep);
    }
    return bands;
}();

}  // namespace

int32_t Match::WeaponRoll(int32_t weapon) {
    const bool tabled =
        weapon >= 0 && weapon % kBandStep == 0 && weapon / kBandStep < kBandTableSize;
    const RollBand band =
        tabled ? kBands[static_cast<std::size_t>(weapon / kBandStep)] : BandOf(weapon);
    return random_.Int(band.lo, band.aboveHi);
}

// In the user's match the user's team brings its condition and the computer's team the
// adaptive difficulty; between computer-run teams neither side gets a bonus.
int16_t Match::UserMatchBonus(uint8_t team) const {
    if (playerTeam != 1 && playerTeam != 2) return 0;
    if (team != playerTeam) return static_cast<int16_t>(CareerState::adaptiveDifficulty);
    const Team& user = TeamOf(team);
    return static_cast<int16_t>(user.GetForm() + user.GetChemistry() + user.GetPsychology() +
                                10 * user.GetMap(static_cast<Map>(currentMap)));
}

// A whole number from `lowest` up to but excluding `aboveHighest`; 0 without a draw when the
// range is empty (both killing values 0).
int32_t Match::Swing(int32_t lowest, int32_t aboveHighest) {
    if (lowest >= aboveHighest) return 0;
    return random_.Int(lowest, aboveHighest);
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

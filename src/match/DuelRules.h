#pragma once
// What the two duel models (OpeningDuel.cpp, FollowUpKill.cpp) run for every duel: the band of
// the weapon roll, the roll itself, the killing swing and the booking of a kill. They are kept
// in this header, apart from Duel.cpp, so that both duels inline them.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/Player.h"
#include "match/Match.h"
#include "platform/RandomSource.h"

namespace quillor {

namespace duel {

inline constexpr int32_t kMoneyCap = 16000;
inline constexpr int32_t kKillReward = 300;

inline void AddMoney(Player& player, int32_t amount) {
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

// The bands of every value up to the dearest weapon come from a table, one entry of two bytes
// per value, which spares the duel a chain of hard-to-predict comparisons. Any other value
// takes the rule itself.
struct TabledBand {
    uint8_t lo;
    uint8_t aboveHi;
};
inline constexpr uint32_t kDearestWeapon = 5000;
inline constexpr auto kBands = [] {
    std::array<TabledBand, kDearestWeapon + 1> bands{};
    for (uint32_t weapon = 0; weapon < bands.size(); ++weapon) {
        const RollBand band = BandOf(static_cast<int32_t>(weapon));
        bands[weapon] = {static_cast<uint8_t>(band.lo), static_cast<uint8_t>(band.aboveHi)};
    }
    return bands;
}();

}  // namespace duel

inline int32_t Match::WeaponRoll(int32_t weapon) {
    // As unsigned, a negative value lies beyond the table too: one comparison keeps out both.
    const auto value = static_cast<uint32_t>(weapon);
    if (value <= duel::kDearestWeapon) {
        const duel::TabledBand band = duel::kBands[value];
        return random_.Int(band.lo, band.aboveHi);
    }
    const duel::RollBand band = duel::BandOf(weapon);
    return random_.Int(band.lo, band.aboveHi);
}

// A whole number from `lowest` up to but excluding `aboveHighest`; 0 without a draw when the
// range is empty (both killing values 0).
inline int32_t Match::Swing(int32_t lowest, int32_t aboveHighest) {
    if (lowest >= aboveHighest) return 0;
    return random_.Int(lowest, aboveHighest);
}

// A kill: the killer's counters, money and chip damage, the victim's death and lost weapon,
// the round's entry kill, and what the screen is told.
inline void Match::BookKill(Player& killer, uint8_t& killerHp, Player& victim, uint8_t& victimHp,
                            uint8_t& victimAlive, uint8_t victimTeam, bool opening,
                            bool creditEntry) {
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
    duel::AddMoney(killer, duel::kKillReward);
    victim.mapStat[kWeapon] = 0;
    if (creditEntry && entryf == 1) {
        killer.mapStat[kEntries] += 1;
        entryf = 0;
    }
    if (View() != nullptr) ShowKill(killer, victim, victimTeam, opening);
}

inline void Match::BookDuelKill(RoundState& round, Player& one, Player& two, bool team1Won,
                                bool opening, bool creditEntry) {
    uint8_t& hp1 = round.hp1[round.i];
    uint8_t& hp2 = round.hp2[round.j];
    BookKill(team1Won ? one : two, team1Won ? hp1 : hp2, team1Won ? two : one,
             team1Won ? hp2 : hp1, team1Won ? round.alive2 : round.alive1,
             team1Won ? 2 : 1, opening, creditEntry);
}

}  // namespace quillor

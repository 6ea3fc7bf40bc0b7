/*
 * Turns one player's per-map counters into a statistics line and derives the impact and rating
 * from it. A line starts either as a fresh sum, which AddStats then feeds with other lines, or
 * directly from the counters of one map. CalculateRating comes last, since it reads the
 * accumulated fields and overwrites impact and rating.
 */
#include "core/Stat.h"

namespace quillor {

Stat& Stat::SetStats(const std::string& nick) {
    nickname = nick;
    kast = 0;
    rating = 0;
    impact = 0;
    kills = 0;
    deaths = 0;
    entries = 0;
    rounds = 0;
    x1 = x2 = x3 = x4 = x5 = 0;
    v1 = 0;
    return *this;
}

void Stat::SetStats(const std::string& nick, const std::array<int32_t, mapstat::kCount>& counters,
                    int16_t roundsPlayed, int16_t matchDay) {
    using namespace mapstat;
    nickname = nick;
    kills = counters[kKills];
    deaths = counters[kDeaths];
    assists = counters[kAssists];
    entries = counters[kEntries];
    x1 = counters[kRoundsWith1Kill];
    x2 = counters[kRoundsWith1Kill + 1];
    x3 = counters[kRoundsWith1Kill + 2];
    x4 = counters[kRoundsWith1Kill + 3];
    x5 = counters[kRoundsWith1Kill + 4];
    v1 = counters[kClutch1v1];
    v2 = counters[kClutch1v1 + 1];
    v3 = counters[kClutch1v1 + 2];
    v4 = counters[kClutch1v1 + 3];
    v5 = counters[kClutch1v1 + 4];
    // The share of rounds, as a fraction from the counter; roundsPlayed has to be non-zero for it
    // to be finite.
    kast = static_cast<float>(counters[kKastRounds]) / static_cast<float>(roundsPlayed);
    damage = counters[kDamage];
    rounds = roundsPlayed;
    day = matchDay;
}

void Stat::AddStats(const Stat& other) {
    kills += other.kills;
    deaths += other.deaths;
    assists += other.assists;
    damage += other.damage;
    kast += other.kast;
    entries += other.entries;
    x1 += other.x1;
    x2 += other.x2;
    x3 += other.x3;
    x4 += other.x4;
    x5 += other.x5;
    rounds += other.rounds;
}

void Stat::CalculateRating() {
    const auto r = static_cast<float>(rounds);
    const auto f = [](int32_t v) { return static_cast<float>(v); };
    // Weights grow with the square of the kills in a round. Over 20 rounds with x1 = 8, x2 = 4 and
    // entries = 2 this is (8 + 16 + 6) / 20 * 0.6875, about 1.03.
    impact = (f(x1) + 4.0f * f(x2) + 9.0f * f(x3) + 16.0f * f(x4) + 25.0f * f(x5) +
              3.0f * f(entries)) / r * 0.6875f;
    const float kastOver = kast - 0.336f;
    const float kastTerm = kastOver > 0.0f ? 3.0f * kastOver : 0.0f;
    const float killTerm = f(kills) / r * 1.5f * 1.125f;
    const float survivalTerm = f(rounds - deaths) / r * 3.0f * 0.75f;
    const float damageTerm = f(damage) / r * 0.0134f;
    // Continuing those 20 rounds with 16 kills, 12 deaths, 1600 damage and kast 0.7: 0.2 * (1.072
    // + 1.092 + 1.160 + 1.35 + 0.9), about 1.11.
    rating = 0.2f * (damageTerm + kastTerm + 1.125f * impact + killTerm + survivalTerm);
}

}  // namespace quillor

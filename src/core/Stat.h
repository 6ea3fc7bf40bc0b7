#pragma once
// The statistics line of one player on one played map, or the sum of several such lines, with
// the rating formula. Every played map stores one line per player; a player's figures over a
// period are the sum of its lines.

#include <array>
#include <cstdint>
#include <string>

namespace quillor {

// Indices of a player's per-map counters (Player::mapStat), filled by the match engine.
namespace mapstat {
inline constexpr int kMoney = 0;
inline constexpr int kKills = 1;
inline constexpr int kDeaths = 2;
inline constexpr int kAssists = 3;
inline constexpr int kEntries = 4;
inline constexpr int kRoundsWith1Kill = 5;    // 5..9: rounds with exactly 1..5 kills
inline constexpr int kClutch1v1 = 10;         // 10..14: clutches won 1-vs-1 .. 1-vs-5
inline constexpr int kKastRounds = 15;
inline constexpr int kWeapon = 16;
inline constexpr int kRoundKills = 17;
inline constexpr int kRoundDied = 18;
inline constexpr int kClutchSize = 19;
inline constexpr int kDamage = 20;
inline constexpr int kRoundDamage = 27;
inline constexpr int kCount = 28;
}  // namespace mapstat

class Stat {
public:
    std::string nickname;
    float kast = 0;
    float rating = 0;
    float impact = 0;
    int32_t day = 0;
    int32_t kills = 0;
    int32_t deaths = 0;
    int32_t assists = 0;
    int32_t entries = 0;
    int32_t rounds = 0;
    int32_t x1 = 0, x2 = 0, x3 = 0, x4 = 0, x5 = 0;
    int32_t v1 = 0, v2 = 0, v3 = 0, v4 = 0, v5 = 0;
    int32_t damage = 0;

    // Starting a line: a fresh sum for a nickname (zeroes the counters a sum adds into; the
    // others keep their values, which on a fresh line are zero), or the line of one map from a
    // player's per-map counters. Rating and impact of a map line come from CalculateRating.
    Stat& SetStats(const std::string& nick);
    void SetStats(const std::string& nick, const std::array<int32_t, mapstat::kCount>& counters,
                  int16_t roundsPlayed, int16_t matchDay);

    // Adds another line into this one: kills, deaths, assists, damage, KAST share, entries,
    // multi-kill rounds and rounds. Clutches and the day are not added.
    void AddStats(const Stat& other);

    // Impact and rating from the counters, in single precision.
    void CalculateRating();
    float GetRating() const { return rating; }
};

}  // namespace quillor

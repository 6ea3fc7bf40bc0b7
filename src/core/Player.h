#pragma once
// One player of the world, professional or academy youngster: identity, team, skills,
// condition, career counters and the statistics figures the interface shows. A player is a
// shared record: the pool, a roster and a tournament all hold the same object.
//
// Rules that need the world take it as an argument (the registry for a ranking place, the
// stored match records for statistics, the random source for a draw); the current day and the
// money scale come from CareerState.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/SaveRecords.h"
#include "core/Stat.h"

namespace quillor {

class MatchRecords;
class RandomSource;
class Team;
class Teams;

// The name teamless players carry: the registry's placeholder team.
inline constexpr const char* kFreeTeamName = "Free";

class Player {
public:
    Player() = default;

    std::string nickname;   // unique key everywhere
    std::string teamName;   // kFreeTeamName when teamless
    uint8_t playedToday = 0;
    std::vector<int32_t> stats;  // match record numbers, oldest first
    // Per-map counters of the match engine (indices in core/Stat.h), fresh at every map.
    std::array<int32_t, mapstat::kCount> mapStat{};
    // Comfort per map, indexed by Map value; entry 7 is never read.
    std::array<uint8_t, 8> maps{1, 1, 1, 1, 1, 1, 1, 1};
    uint8_t evp = 0;
    uint8_t mvp = 0;
    uint8_t strength = 0;
    uint8_t age = 0;
    uint8_t awp = 0;
    uint8_t rifle = 0;
    uint8_t entring = 0;
    uint8_t clutching = 0;
    uint8_t ct = 0;
    uint8_t t = 0;
    uint8_t killing = 0;
    Nation nationality = Nation::Russian;
    Nation language = Nation::Russian;
    Activity activity = Activity::Agressive;
    Role role = Role::Entry;

    // Hands out roles in turn to world players that come without one; restarts with the app.
    static inline int32_t roleCount = 0;

    // Reading the private figures; they change only through the rules below.
    int16_t GetProgression() const { return progression_; }
    void SetProgression(int16_t progression) { progression_ = progression; }
    float GetRating() const { return rating_; }
    float GetKPR() const { return kpr_; }
    float GetDPR() const { return dpr_; }
    float GetKAST() const { return kast_; }
    float GetImpact() const { return impact_; }
    int32_t GetValue() const { return value_; }
    uint8_t GetForm() const { return form_; }
    uint8_t GetChemistry() const { return chemistry_; }
    uint8_t GetMorale() const { return morale_; }
    uint8_t GetMedia() const { return static_cast<uint8_t>(media_ % 128); }
    uint8_t GetFormDecay() const { return formDecay_; }
    // What a loaded career puts back beyond the player's record: how fast the form falls now,
    // and the value (which a teamless player keeps from its last team).
    void RestoreCondition(uint8_t formDecay, int32_t value) {
        formDecay_ = formDecay;
        value_ = value;
    }

    // Growth and decline after one match: experience towards the next skill step, and the
    // step itself (all eight skill values at once). Skills stop at 0 on the way down.
    void Win();
    void Lose();

    // Statistics from the stored match records: the sum of one match, or of every match within
    // the last `period` days, whose figures then become the player's shown figures. A player
    // with no match inside the period keeps the figures it had.
    Stat OneMatchStat(int32_t record, const MatchRecords& records) const;
    Stat FullStat(int period, const MatchRecords& records);
    // Sets the shown figures directly (the initial world's figures).
    void SetFigures(float rating, float kpr, float dpr, float kast, float impact);

    // Condition: daily and post-match losses, and gains through training, which count only
    // for a team the player belongs to.
    void WorsenForm();
    void WorsenChemistry(RandomSource& random);
    void WorsenMorale(RandomSource& random);
    void AddForm(const Team& team, RandomSource& random);
    void AddChemistry(const Team& team, RandomSource& random);
    void AddMorale(const Team& team, RandomSource& random);
    // Sets form, chemistry and morale at once (loading academy players).
    void LoadCover(uint8_t form, uint8_t chemistry, uint8_t morale);

    // Media appeal from the team's world-ranking place; stored and returned.
    uint8_t CalculateMedia(const Teams& teams);

    // Generation: fill a new player from its defining values, or derive an existing one (world
    // data or loaded) from its stored role, style, nationality and strength. Skills and map
    // comfort are rolled around the strength; see Player.cpp for the draw order.
    Player& GeneratePlayer(RandomSource& random, const Teams& teams, const std::string& nick,
                           Role newRole, Activity newActivity, Nation newNationality,
                           uint8_t newStrength, bool free, bool hadStats, bool genAge);
    Player& GeneratePlayer(RandomSource& random, const Teams& teams);
    // A loaded player keeps its stored skills: only what follows from them is derived again
    // (language, map comfort, value), without a draw.
    void Rederive(const Teams& teams);

    // Market value from strength, age, role and the team's ranking place; stored and returned.
    // A teamless player is worth 0 and keeps the value it had stored.
    int32_t RecalculateValue(const Teams& teams);
    // The same with the team's ranking place already looked up (1-based, 404 when not ranked),
    // for callers valuing a whole roster: the place is found by name in the ranking.
    int32_t RecalculateValue(int teamPlace);
    // The market value the player would be given now, without storing it: what a screen
    // quotes must not change the career it shows (a teamless player is worth 0).
    int32_t ValueNow(const Teams& teams) const;
    int32_t ValueAt(int teamPlace) const;
    // The power band's factor ((strength - 54) x 0.03125)^1.5 for strengths 71 to 86, each
    // the exact power rounded once to single precision; 0 outside the band.
    static float PowerBandFactor(int strength);

    // The stored form of the player, and filling a player from it (the match numbers become a
    // copy of the stored list, or an empty list; the progression toward the next point of
    // strength is read back too, so that a loaded player grows on as before).
    PlayerInfo ToInfo(bool withStats) const;
    void LoadInfo(const PlayerInfo& info);

private:
    // Rolls the seven skills and the map comfort around `strength` for `role` and `activity`.
    void DeriveSkills(RandomSource& random);
    // The map comfort of `role` and `activity`.
    void SetMapComfort();

    float rating_ = 0;
    float kpr_ = 0;
    float dpr_ = 1;
    float kast_ = 0;
    float impact_ = 0;
    int16_t progression_ = 0;
    int32_t value_ = 0;
    uint8_t form_ = 50;
    uint8_t chemistry_ = 50;
    uint8_t morale_ = 50;
    uint8_t media_ = 0;
    uint8_t formDecay_ = 1;
};

}  // namespace quillor

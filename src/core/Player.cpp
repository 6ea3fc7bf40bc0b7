#include "core/Player.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/CareerState.h"
#include "core/EnumNames.h"
#include "core/MatchRecords.h"
#include "core/Team.h"
#include "core/Teams.h"
#include "platform/RandomSource.h"

namespace quillor {
namespace {

// One skill's spread around the strength: d + x or d - x, x a whole number from lo to hi.
struct Spread {
    int lo;
    int hi;
    bool minus = false;
};

// The spreads of one role and style, in draw order: awp, entring, clutching, rifle, killing,
// then G (ct = d + G, t = d - G).
struct SkillTable {
    Spread awp, entring, clutching, rifle, killing, side;
};

constexpr Spread Minus(int lo, int hi) { return {lo, hi, true}; }

// [role][style]: Agressive, Neutral, Passive. IGLs play every style alike.
constexpr SkillTable kSkillTables[kRoleCount][3] = {
    {   // Entry
        {Minus(1, 11), {5, 14}, {-11, 5}, {-3, 11}, {-7, 7}, {-17, 7}},
        {Minus(1, 11), {3, 9}, {-9, 7}, {-3, 9}, {-5, 5}, {-10, 10}},
        {Minus(1, 11), {1, 7}, {-8, 8}, {-3, 6}, {-3, 3}, {-7, 17}},
    },
    {   // IGL
        {{-7, 7}, {-9, 9}, {-10, 10}, {-7, 7}, {-5, 5}, {-10, 10}},
        {{-7, 7}, {-9, 9}, {-10, 10}, {-7, 7}, {-5, 5}, {-10, 10}},
        {{-7, 7}, {-9, 9}, {-10, 10}, {-7, 7}, {-5, 5}, {-10, 10}},
    },
    {   // Sniper
        {{5, 14}, {0, 10}, {-10, 10}, {-7, 7}, {-7, 7}, {-13, 12}},
        {{5, 14}, {-5, 5}, {-10, 10}, {-9, 5}, {-5, 5}, {-8, 17}},
        {{5, 14}, {-10, 0}, {-10, 10}, {-11, 3}, {-3, 3}, {-3, 22}},
    },
    {   // Support
        {Minus(1, 11), {-5, 14}, {-15, 5}, {-11, 11}, {-9, 5}, {-17, 7}},
        {Minus(1, 11), {-8, 11}, {-10, 10}, {-9, 9}, {-9, 5}, {-10, 10}},
        {Minus(1, 11), {-10, 8}, {-5, 15}, {-7, 7}, {-9, 5}, {-7, 17}},
    },
    {   // Lurk
        {Minus(0, 11), {-9, 7}, {-9, 8}, {-9, 13}, {-7, 9}, {-17, 7}},
        {Minus(0, 11), {-13, 3}, {-4, 13}, {-7, 11}, {-7, 9}, {-10, 10}},
        {Minus(0, 11), {-17, -1}, {2, 19}, {-4, 8}, {-7, 9}, {-7, 17}},
    },
};

// Map comfort bonuses, indexed by Map value (Mirage ... Ancient).
using MapBonus = std::array<uint8_t, kMapCount>;
constexpr MapBonus kRoleMapBonus[kRoleCount] = {
    {1, 0, 1, 0, 0, 2, 0},  // Entry
    {2, 0, 1, 0, 0, 0, 1},  // IGL
    {0, 2, 0, 1, 1, 0, 0},  // Sniper
    {0, 0, 1, 0, 2, 0, 1},  // Support
    {0, 1, 0, 2, 0, 1, 0},  // Lurk
};
constexpr MapBonus kStyleMapBonus[3] = {
    {1, 2, 2, 1, 1, 2, 0},  // Agressive
    {2, 2, 1, 0, 2, 1, 1},  // Neutral
    {1, 1, 1, 2, 2, 0, 2},  // Passive
};

// Value factor of each role; a lurker has none.
float RoleFactor(Role role) {
    switch (role) {
        case Role::Entry: return 1.171875f;
        case Role::IGL: return 0.84375f;
        case Role::Sniper: return 1.265625f;
        case Role::Support: return 0.75f;
        default: return 1.0f;
    }
}

// A whole number from lo to hi, both ends included.
int32_t Between(RandomSource& random, int lo, int hi) { return random.Int(lo, hi + 1); }

uint8_t Roll(RandomSource& random, uint8_t strength, const Spread& spread) {
    const int x = Between(random, spread.lo, spread.hi);
    return static_cast<uint8_t>(spread.minus ? strength - x : strength + x);
}

// The eight values that grow and shrink together with results.
template <typename F>
void ForEachGrowingValue(Player& p, F&& step) {
    for (uint8_t* v : {&p.strength, &p.awp, &p.t, &p.ct, &p.entring, &p.clutching, &p.killing,
                       &p.rifle}) {
        step(*v);
    }
}

uint8_t AddCapped(uint8_t value, int gain, int cap) {
    return static_cast<uint8_t>(std::min(value + gain, cap));
}

uint8_t SubtractFloored(uint8_t value, int loss) {
    return static_cast<uint8_t>(std::max(value - loss, 0));
}

template <typename E>
E EnumFromByte(uint8_t stored) {
    // A stored 255 is the not-chosen value (-1) written as a byte.
    return static_cast<E>(static_cast<int8_t>(stored));
}

}  // namespace

// --- growth -------------------------------------------------------------------------------

void Player::Win() {
    playedToday = 1;
    progression_ = static_cast<int16_t>(progression_ + 128 - 3 * age);
    if (strength != 99) {
        if (progression_ >= 1000) {
            ForEachGrowingValue(*this, [](uint8_t& v) { v = static_cast<uint8_t>(v + 1); });
            progression_ = 0;
        }
    } else if (progression_ >= 10001) {
        progression_ = 9999;
    }
}

void Player::Lose() {
    playedToday = 1;
    progression_ = static_cast<int16_t>(progression_ + 28 - 3 * age);
    if (progression_ <= -1000) {
        // A value already at 0 stays there rather than wrapping to 255.
        ForEachGrowingValue(*this, [](uint8_t& v) { v = SubtractFloored(v, 1); });
        progression_ = 0;
    }
}

// --- statistics ---------------------------------------------------------------------------

Stat Player::OneMatchStat(int32_t record, const MatchRecords& records) const {
    Stat sum;
    sum.SetStats(nickname);
    const std::vector<Stat> lines = records.LoadStats(record, nickname);
    if (lines.empty()) return sum;
    for (const Stat& line : lines) sum.AddStats(line);
    sum.kast /= static_cast<float>(lines.size());
    sum.CalculateRating();
    return sum;
}

Stat Player::FullStat(int period, const MatchRecords& records) {
    Stat sum;
    sum.SetStats(nickname);
    if (stats.empty()) return sum;
    const int32_t firstDay = CareerState::day - period;
    // The list is in play order and a match's day never goes back, so the records of the
    // period are the list's tail: find where it starts from the end instead of asking the day
    // of every match of a long career (the daily refresh does this for every player who played).
    std::size_t start = stats.size();
    while (start > 0 && records.GetDay(stats[start - 1]) >= firstDay) --start;
    int mapsAdded = 0;
    for (std::size_t i = start; i < stats.size(); ++i) {
        for (const Stat& line : records.LoadStats(stats[i], nickname)) {
            sum.AddStats(line);
            ++mapsAdded;
        }
    }
    if (mapsAdded == 0) return sum;
    // KAST is the plain average of the map shares, not weighted by rounds.
    sum.kast /= static_cast<float>(mapsAdded);
    sum.CalculateRating();
    const float perRound = 1.0f / static_cast<float>(sum.rounds);
    rating_ = sum.rating;
    kpr_ = perRound * static_cast<float>(sum.kills);
    dpr_ = perRound * static_cast<float>(sum.deaths);
    kast_ = sum.kast;
    impact_ = sum.impact;
    return sum;
}

void Player::SetFigures(float rating, float kpr, float dpr, float kast, float impact) {
    rating_ = rating;
    kpr_ = kpr;
    dpr_ = dpr;
    kast_ = kast;
    impact_ = impact;
}

// --- condition ----------------------------------------------------------------------------

void Player::WorsenForm() {
    form_ = static_cast<uint8_t>(std::max(form_ - formDecay_ * formDecay_, 0));
    formDecay_ = static_cast<uint8_t>(formDecay_ + 1);
}

void Player::WorsenChemistry(RandomSource& random) {
    chemistry_ = SubtractFloored(chemistry_, Between(random, 4, 7));
}

void Player::WorsenMorale(RandomSource& random) {
    morale_ = SubtractFloored(morale_, Between(random, 4, 7));
}

void Player::AddForm(const Team& team, RandomSource& random) {
    if (team.teamName != teamName) return;
    form_ = AddCapped(form_, Between(random, 2, 7), 100);
    formDecay_ = 1;
}

void Player::AddChemistry(const Team& team, RandomSource& random) {
    if (team.teamName != teamName) return;
    chemistry_ = AddCapped(chemistry_, Between(random, 0, 4), 100);
}

void Player::AddMorale(const Team& team, RandomSource& random) {
    if (team.teamName != teamName) return;
    morale_ = AddCapped(morale_, Between(random, 0, 4), 100);
}

void Player::LoadCover(uint8_t form, uint8_t chemistry, uint8_t morale) {
    form_ = form;
    chemistry_ = chemistry;
    morale_ = morale;
}

uint8_t Player::CalculateMedia(const Teams& teams) {
    const int place = teams.GetTeamPlacement(teamName);
    media_ = static_cast<uint8_t>(strength + 3 - std::min(place, 50));
    return media_;
}

// --- generation ---------------------------------------------------------------------------

Player& Player::GeneratePlayer(RandomSource& random, const Teams& teams, const std::string& nick,
                               Role newRole, Activity newActivity, Nation newNationality,
                               uint8_t newStrength, bool free, bool hadStats, bool genAge) {
    if (!hadStats) stats.clear();
    if (genAge) age = static_cast<uint8_t>(Between(random, 16, 20));
    nickname = nick;
    role = newRole;
    activity = newActivity;
    nationality = newNationality;
    language = LanguageOf(nationality);
    strength = newStrength;
    DeriveSkills(random);
    if (!free) RecalculateValue(teams);
    return *this;
}

Player& Player::GeneratePlayer(RandomSource& random, const Teams& teams) {
    if (role == Role::O_NOT_SET) role = static_cast<Role>(roleCount % kRoleCount);
    if (activity == Activity::O_NOT_SET) activity = static_cast<Activity>(Between(random, 0, 2));
    ++roleCount;
    language = LanguageOf(nationality);
    DeriveSkills(random);
    RecalculateValue(teams);
    return *this;
}

void Player::Rederive(const Teams& teams) {
    language = LanguageOf(nationality);
    SetMapComfort();
    RecalculateValue(teams);
}

// Draws, in order: awp, entring, clutching, rifle, killing, then G for the two sides. A role or
// style outside the table (never generated) is rolled like an IGL, or like a neutral player,
// and gets no map bonus of its own.
void Player::DeriveSkills(RandomSource& random) {
    const int r = static_cast<int>(role);
    const int s = static_cast<int>(activity);
    const bool knownRole = r >= 0 && r < kRoleCount;
    const bool knownStyle = s >= 0 && s < 3;
    const SkillTable& table =
        kSkillTables[knownRole ? r : static_cast<int>(Role::IGL)][knownStyle ? s : 1];

    const uint8_t d = strength;
    awp = Roll(random, d, table.awp);
    entring = Roll(random, d, table.entring);
    clutching = Roll(random, d, table.clutching);
    rifle = Roll(random, d, table.rifle);
    killing = Roll(random, d, table.killing);
    const int g = Between(random, table.side.lo, table.side.hi);
    ct = static_cast<uint8_t>(d + g);
    t = static_cast<uint8_t>(d - g);
    SetMapComfort();
}

void Player::SetMapComfort() {
    const int r = static_cast<int>(role);
    const int s = static_cast<int>(activity);
    const bool knownRole = r >= 0 && r < kRoleCount;
    const bool knownStyle = s >= 0 && s < 3;
    maps.fill(1);
    for (int m = 0; m < kMapCount; ++m) {
        const auto i = static_cast<std::size_t>(m);
        if (knownRole) maps[i] = static_cast<uint8_t>(maps[i] + kRoleMapBonus[r][i]);
        if (knownStyle) maps[i] = static_cast<uint8_t>(maps[i] + kStyleMapBonus[s][i]);
    }
}

// --- value --------------------------------------------------------------------------------

namespace {

// ((s - 54) / 32)^1.5 for s = 71 ... 86, each computed in higher precision and rounded once
// to single precision. A table rather than pow, whose results differ between maths libraries,
// and rather than base x sqrt(base), which rounds twice and misses the correctly rounded power
// by one unit for s = 71, 82 and 84.
constexpr float kPowerBand[16] = {
    0x1.8c8136p-2f, 0x1.b00000p-2f, 0x1.d47ed6p-2f, 0x1.f9f6e4p-2f,  // 71-74
    0x1.1030ecp-1f, 0x1.23dcecp-1f, 0x1.37fcb8p-1f, 0x1.4c8dc2p-1f,  // 75-78
    0x1.618dacp-1f, 0x1.76fa32p-1f, 0x1.8cd13ep-1f, 0x1.a310ccp-1f,  // 79-82
    0x1.b9b700p-1f, 0x1.d0c20cp-1f, 0x1.e83040p-1f, 0x1.000000p+0f,  // 83-86
};

}  // namespace

float Player::PowerBandFactor(int strength) {
    if (strength < 71 || strength > 86) return 0;
    return kPowerBand[strength - 71];
}

int32_t Player::RecalculateValue(const Teams& teams) {
    if (teamName == kFreeTeamName) return 0;
    return RecalculateValue(teams.GetTeamPlacement(teamName));
}

int32_t Player::RecalculateValue(int teamPlace) {
    if (teamName == kFreeTeamName) return 0;
    value_ = ValueAt(teamPlace);
    return value_;
}

int32_t Player::ValueNow(const Teams& teams) const {
    if (teamName == kFreeTeamName) return 0;
    return ValueAt(teams.GetTeamPlacement(teamName));
}

int32_t Player::ValueAt(int teamPlace) const {
    if (teamName == kFreeTeamName) return 0;
    const int s = strength;
    const int32_t ageFactor = std::abs(36 - age);
    const int32_t scale = ageFactor * CareerState::influence;
    int32_t v = 0;
    if (s >= 87) {
        // Steps of 0.375 per point above 86, rounded half to even.
        const auto step = static_cast<int32_t>(
            std::nearbyint(static_cast<float>(s - 86) * 0.375f + 1.0f));
        v = scale * step;
    } else if (s >= 71) {
        v = static_cast<int32_t>(PowerBandFactor(s) * static_cast<float>(scale));
    } else {
        v = static_cast<int32_t>(static_cast<float>(s - 6) * 0.015625f * 0.3535533f *
                                 static_cast<float>(scale));
    }
    if (role != Role::Lurk && static_cast<int>(role) >= 0 && static_cast<int>(role) < kRoleCount)
        v = static_cast<int32_t>(static_cast<float>(v) * RoleFactor(role));

    const float teamFactor = teamPlace <= 15
                                 ? static_cast<float>(std::abs(teamPlace - 15)) * 0.125f + 1.0f
                                 : static_cast<float>(std::abs(teamPlace - 272)) * 0.00390625f;
    return static_cast<int32_t>(teamFactor * static_cast<float>(v));
}

// --- records ------------------------------------------------------------------------------

PlayerInfo Player::ToInfo(bool withStats) const {
    PlayerInfo info;
    info.nickname = nickname;
    info.teamName = teamName;
    info.nationality = static_cast<uint8_t>(nationality);
    info.language = static_cast<uint8_t>(language);
    info.age = age;
    info.activity = static_cast<uint8_t>(activity);
    info.role = static_cast<uint8_t>(role);
    info.awp = awp;
    info.rifle = rifle;
    info.ct = ct;
    info.t = t;
    info.clutching = clutching;
    info.entring = entring;
    info.killing = killing;
    info.mvp = mvp;
    info.evp = evp;
    info.strength = strength;
    info.chemistry = chemistry_;
    info.morale = morale_;
    info.form = form_;
    info.progression = progression_;
    if (withStats && !stats.empty()) info.stats = stats;
    return info;
}

void Player::LoadInfo(const PlayerInfo& info) {
    nickname = info.nickname.value_or("");
    teamName = info.teamName.value_or("");
    nationality = EnumFromByte<Nation>(info.nationality);
    language = EnumFromByte<Nation>(info.language);
    age = info.age;
    activity = EnumFromByte<Activity>(info.activity);
    role = EnumFromByte<Role>(info.role);
    awp = info.awp;
    rifle = info.rifle;
    ct = info.ct;
    t = info.t;
    clutching = info.clutching;
    entring = info.entring;
    killing = info.killing;
    mvp = info.mvp;
    evp = info.evp;
    strength = info.strength;
    LoadCover(info.form, info.chemistry, info.morale);
    progression_ = info.progression;
    stats = info.stats.value_or(std::vector<int32_t>{});
}

}  // namespace quillor

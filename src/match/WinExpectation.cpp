// The win expectation of team1 in a round, from the players alive and the weapons carried: the
// attackers' numbers count a little less than the defenders', and every carried weapon adds
// its price in hundreds to the team's equipment (a default pistol counts one).

#include <array>

#include "core/Player.h"
#include "core/Team.h"
#include "match/Match.h"

namespace quillor {

namespace {

// The weight of the players alive, 0 to 5: (1.9 a)^1.85 for the attackers, a^2.5 for the
// defenders. Written out as the exact float values std::pow gave for them, bit for bit, so the
// expectation no longer depends on the maths library the game is built with.
constexpr std::array<float, 6> kAttackerWeight{
    0x0p+0f, 0x1.a3aa94p+1f, 0x1.7a3978p+3f, 0x1.906514p+4f, 0x1.54ep+5f, 0x1.018ad8p+6f};
constexpr std::array<float, 6> kDefenderWeight{
    0x0p+0f, 0x1p+0f, 0x1.6a09e6p+2f, 0x1.f2d4a4p+3f, 0x1p+5f, 0x1.bf36aep+5f};

uint8_t Equipment(const Team& team) {
    uint8_t sum = 0;
    for (int k = 0; k < 5; ++k) {
        const int32_t weapon = team.players[k]->mapStat[mapstat::kWeapon];
        sum = static_cast<uint8_t>(sum + static_cast<int32_t>(static_cast<float>(weapon) * 0.01f));
        if (weapon == 0) sum = static_cast<uint8_t>(sum + 1);
    }
    return sum;
}

}  // namespace

float Match::RecalculateWinPercentage(uint8_t alive1, uint8_t alive2, uint8_t tside) const {
    const auto equipment1 = static_cast<float>(Equipment(*team1));
    const auto equipment2 = static_cast<float>(Equipment(*team2));
    float strength1 = 0;
    float strength2 = 0;
    if (tside == 1) {
        strength1 = kAttackerWeight.at(alive1) * equipment1;
        strength2 = kDefenderWeight.at(alive2) * equipment2;
    } else {
        strength1 = kDefenderWeight.at(alive1) * equipment1;
        strength2 = kAttackerWeight.at(alive2) * equipment2;
    }
    return strength1 / (strength1 + strength2);
}

}  // namespace quillor

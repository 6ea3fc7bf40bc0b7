// The win expectation of team1 in a round, from the players alive and the weapons carried: the
// attackers' numbers count a little less than the defenders', and every carried weapon adds
// its price in hundreds to the team's equipment (a default pistol counts one).

#include <cmath>

#include "core/Player.h"
#include "core/Team.h"
#include "match/Match.h"

namespace quillor {

namespace {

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
    const auto a1 = static_cast<float>(alive1);
    const auto a2 = static_cast<float>(alive2);
    float strength1 = 0;
    float strength2 = 0;
    if (tside == 1) {
        strength1 = std::pow(1.9f * a1, 1.85f) * equipment1;
        strength2 = std::pow(a2, 2.5f) * equipment2;
    } else {
        strength1 = std::pow(a1, 2.5f) * equipment1;
        strength2 = std::pow(1.9f * a2, 1.85f) * equipment2;
    }
    return strength1 / (strength1 + strength2);
}

}  // namespace quillor

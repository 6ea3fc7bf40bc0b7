// The opening duel of a round: an attacker chosen by role against the given defender, decided
// by skills, weapons, the team bonus, the pick advantage and the momentum. The first opening
// kill of the round is the entry kill.

#include <array>

#include "core/Player.h"
#include "core/Team.h"
#include "match/DuelRules.h"
#include "match/Match.h"
#include "platform/RandomSource.h"

namespace quillor {

namespace {

// The roles that open, in the order a missing role falls through to the next.
constexpr std::array<Role, 4> kOpeningRoles{Role::Entry, Role::Support, Role::Sniper, Role::IGL};

bool HasFlag(const Team& team, Role role) {
    switch (role) {
        case Role::Entry: return team.entry;
        case Role::Support: return team.support;
        case Role::Sniper: return team.sniper;
        case Role::IGL: return team.igl;
        default: return false;
    }
}

}  // namespace

// The draw r falls in one of five bands: r < 45 the entry player opens, < 65 the support,
// < 85 the sniper, < 98 the leader, else anyone. A role the team's flags lack falls through to
// the next. The flags may be set from the whole roster, so a flag can be set with no such role
// in the line-up: that role falls through as well. The opener of each band is worked out once
// per match.
std::array<uint8_t, 5> Match::OpenersOf(const Team& team) {
    std::array<uint8_t, 5> openers{};
    for (std::size_t band = 0; band < openers.size(); ++band) {
        openers[band] = kAnyOpener;
        for (std::size_t k = band; k < kOpeningRoles.size() && openers[band] == kAnyOpener; ++k) {
            if (!HasFlag(team, kOpeningRoles[k])) continue;
            for (uint8_t position = 0; position < 5; ++position) {
                if (team.players[position]->role == kOpeningRoles[k]) {
                    openers[band] = position;
                    break;
                }
            }
        }
    }
    return openers;
}

uint8_t Match::ChooseOpener(uint8_t team, int32_t r) {
    // The band is counted rather than found by a chain of branches on a fresh draw.
    const auto band = static_cast<std::size_t>((r >= 45) + (r >= 65) + (r >= 85) + (r >= 98));
    const uint8_t opener = openers_[team - 1U][band];
    if (opener != kAnyOpener) return opener;
    return static_cast<uint8_t>(random_.Int(0, 5));
}

void Match::FirstFragT(RoundState& round, uint8_t playerCount) {
    const int32_t r = random_.Int(0, 100);
    const bool team1IsT = round.terr == 1;
    if (playerCount == 1) {
        const uint8_t opener = ChooseOpener(round.terr, r);
        (team1IsT ? round.i : round.j) = opener;
    }
    Player& one = Player1(round.i);
    Player& two = Player2(round.j);

    const int32_t roll1 = WeaponRoll(one.mapStat[mapstat::kWeapon]);
    const int32_t roll2 = WeaponRoll(two.mapStat[mapstat::kWeapon]);
    const int32_t bonus1 = TeamBonus(1);
    const int32_t bonus2 = TeamBonus(2);

    // The attacker opens with his entry skill; a defender meets the first push with his entry
    // skill and a second push with his CT skill once more.
    const Player& attacker = team1IsT ? one : two;
    const Player& defender = team1IsT ? two : one;
    const int32_t attackerSkill = attacker.t + WeaponSkill(attacker) + attacker.entring;
    const int32_t defenderSkill =
        defender.ct + WeaponSkill(defender) + (playerCount == 1 ? defender.entring : defender.ct);
    const int32_t skill1 = team1IsT ? attackerSkill : defenderSkill;
    const int32_t skill2 = team1IsT ? defenderSkill : attackerSkill;

    const auto lowest = static_cast<int32_t>(-1.5625f * static_cast<float>(two.killing));
    const auto aboveHighest = static_cast<int32_t>(1.5625f * static_cast<float>(one.killing));
    const int32_t swing = Swing(lowest, aboveHighest);

    const auto score1 =
        static_cast<int16_t>(power + mapAdvantage + swing + roll1 + bonus1 + skill1);
    const auto score2 =
        static_cast<int16_t>(roll2 + bonus2 + skill2 - swing - mapAdvantage - power);
    DecayAdvantage();

    // Which side wins is a coin toss the processor cannot foresee: one booking serves either
    // winner.
    const bool creditEntry = playerCount == 1;
    if (score1 != score2) {
        BookDuelKill(round, one, two, score2 < score1, true, creditEntry);
    } else {
        BookTrade(one, round.hp1[round.i], round.alive1, two, round.hp2[round.j], round.alive2,
                  true, creditEntry);
    }
}

}  // namespace quillor

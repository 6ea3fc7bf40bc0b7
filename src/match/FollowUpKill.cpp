// The follow-up duels of a round between a random living player of each team, and the end of
// the round: elimination, the last two trading (no winner), or the bomb when the attackers
// outnumber the defenders. A won round is credited with the score, the money and loss bonus,
// the loss counters, the momentum and a won clutch.

#include <algorithm>
#include <array>
#include <cstddef>

#include "core/Player.h"
#include "core/Team.h"
#include "match/DuelRules.h"
#include "match/Match.h"
#include "platform/RandomSource.h"

namespace quillor {

namespace {

constexpr int32_t kRoundWinReward = 3250;

// The killing swing of a duellist shrinks a little as his team thins out: 1.0 with five
// alive, 0.9 with one.
constexpr int32_t SwingEnd(float sign, uint8_t killing, uint8_t alive) {
    return static_cast<int32_t>(sign * 1.5625f * static_cast<float>(killing) *
                                (0.025f * static_cast<float>(alive) + 0.875f));
}

// The end for every alive count and killing value, worked out by the compiler in the same
// single-precision steps: a duel looks it up instead of taking five dependent float steps. The
// other team's end is the same with the sign turned, since a turned sign only turns the
// rounded products and the cut towards zero.
constexpr auto kSwingEnds = [] {
    std::array<std::array<int16_t, 256>, 6> ends{};
    for (std::size_t alive = 0; alive < ends.size(); ++alive) {
        for (std::size_t killing = 0; killing < ends[alive].size(); ++killing) {
            ends[alive][killing] = static_cast<int16_t>(
                SwingEnd(1.0f, static_cast<uint8_t>(killing), static_cast<uint8_t>(alive)));
        }
    }
    return ends;
}();

}  // namespace

void Match::DefaultFrag(RoundState& round) { FollowUpDuel(round); }

// The follow-up duels of a skipped round, one after the other until the round is decided.
void Match::FollowUpDuels(RoundState& round) {
    if (!RoundOpen(round)) return;
    while (FollowUpDuel(round)) {
    }
}

// One follow-up duel, and the end of the round it may bring: false once the round is decided.
inline bool Match::FollowUpDuel(RoundState& round) {
    using namespace mapstat;
    do {
        round.i = static_cast<uint8_t>(random_.Int(0, 5));
    } while (round.hp1[round.i] == 0);
    do {
        round.j = static_cast<uint8_t>(random_.Int(0, 5));
    } while (round.hp2[round.j] == 0);
    Player& one = Player1(round.i);
    Player& two = Player2(round.j);

    // The last player of a team remembers the most opponents he faced alone. Who is alone is
    // hard to foresee, so it is worked out rather than branched on: a player not alone faces
    // 0, which leaves his remembered size (never below 0) as it is.
    const int32_t alone1 = round.alive1 == 1;
    const int32_t alone2 = round.alive2 == 1;
    one.mapStat[kClutchSize] = std::max<int32_t>(one.mapStat[kClutchSize], alone1 * round.alive2);
    two.mapStat[kClutchSize] = std::max<int32_t>(two.mapStat[kClutchSize], alone2 * round.alive1);

    const int32_t roll1 = WeaponRoll(one.mapStat[kWeapon]);
    const int32_t roll2 = WeaponRoll(two.mapStat[kWeapon]);
    const int32_t bonus1 = TeamBonus(1);
    const int32_t bonus2 = TeamBonus(2);

    const bool team1IsT = round.terr == 1;
    // A player alone duels with his clutch skill, the others with their killing skill.
    const int32_t skill1 = (team1IsT ? one.t : one.ct) + WeaponSkill(one) + one.killing +
                           alone1 * (one.clutching - one.killing);
    const int32_t skill2 = (team1IsT ? two.ct : two.t) + WeaponSkill(two) + two.killing +
                           alone2 * (two.clutching - two.killing);

    const int32_t swing =
        Swing(-kSwingEnds[round.alive2][two.killing], kSwingEnds[round.alive1][one.killing]);

    // Snipers are read more easily by a team whose players share a language.
    const int32_t penalty1 = (one.mapStat[kWeapon] >= 4600) * counterAWP1;
    const int32_t penalty2 = (two.mapStat[kWeapon] >= 4600) * counterAWP2;

    const auto score1 =
        static_cast<int16_t>(power + mapAdvantage + swing + roll1 + bonus1 + skill1 - penalty1);
    const auto score2 =
        static_cast<int16_t>(roll2 + bonus2 + skill2 - swing - mapAdvantage - power - penalty2);
    DecayAdvantage();

    // One booking of the kill for either winner: the killer's and the victim's parts are
    // picked by who won (a trade, with equal scores, is rare).
    uint8_t duelWinner = 0;  // 0: a trade
    if (score1 != score2) {
        const bool team1Won = score2 < score1;
        duelWinner = team1Won ? 1 : 2;
        BookDuelKill(round, one, two, team1Won, false, false);
    } else {
        BookTrade(one, round.hp1[round.i], round.alive1, two, round.hp2[round.j], round.alive2,
                  false, false);
    }

    // Most duels leave both teams standing: one test tells, the cases are sorted out after.
    if ((round.alive1 == 0) | (round.alive2 == 0)) {
        if (round.alive1 > 0) {
            CreditRound(1, duelWinner == 1 && round.alive1 == 1 ? &one : nullptr);
        } else if (round.alive2 > 0) {
            CreditRound(2, duelWinner == 2 && round.alive2 == 1 ? &two : nullptr);
        }
        // Both gone: the last two traded and the round has no winner.
        return false;
    }

    // The bomb: the more attackers outnumber the defenders, the likelier the plant holds;
    // site B is the harder one to retake.
    demandRoundEnd = false;
    const uint8_t attackers = team1IsT ? round.alive1 : round.alive2;
    const uint8_t defenders = team1IsT ? round.alive2 : round.alive1;
    if (attackers > defenders &&
        random_.Int(0, 100) < (attackers - defenders) * (3 * sitePlant + 3)) {
        demandRoundEnd = true;
        CreditRound(round.terr, nullptr);
        return false;
    }
    return true;
}

void Match::CreditRound(uint8_t winnerTeam, Player* clutcher) {
    using namespace mapstat;
    Team& won = TeamOf(winnerTeam);
    Team& lost = TeamOf(winnerTeam == 1 ? 2 : 1);
    won.mapStat[1] = static_cast<uint8_t>(won.mapStat[1] + 1);

    // Momentum swings against the winner.
    if (winnerTeam == 1) {
        power = static_cast<int16_t>(power - random_.Int(0, 6));
    } else {
        power = static_cast<int16_t>(power + random_.Int(0, 6));
    }

    const int32_t lossBonus = 1400 + 500 * lost.mapStat[0];
    // Unrolled: the end of a five-step loop is hard to foresee after steps full of coin tosses.
    #pragma GCC unroll 5
    for (int k = 0; k < 5; ++k) {
        duel::AddMoney(Player1(k), winnerTeam == 1 ? kRoundWinReward : lossBonus);
        duel::AddMoney(Player2(k), winnerTeam == 2 ? kRoundWinReward : lossBonus);
    }
    if (won.mapStat[0] > 0) won.mapStat[0] = static_cast<uint8_t>(won.mapStat[0] - 1);
    if (lost.mapStat[0] <= 3) lost.mapStat[0] = static_cast<uint8_t>(lost.mapStat[0] + 1);

    // The last survivor who won the last duel alone has won a clutch of the size he faced.
    if (clutcher != nullptr) {
        const int32_t size = clutcher->mapStat[kClutchSize];
        if (size >= 1 && size <= 5) clutcher->mapStat[kClutch1v1 - 1 + size] += 1;
    }
}

}  // namespace quillor

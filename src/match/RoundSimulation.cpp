// One round as a chain of duels: the opening duel, sometimes a second one by the same
// attacker, then follow-up duels until a team is gone or the bomb decides. A watched round
// paces its duels so the kill feed can be followed; a skipped one is a plain call that plays
// the same steps without a routine of its own.

#include "core/Player.h"
#include "core/Team.h"
#include "match/Match.h"
#include "platform/RandomSource.h"
#include "platform/Scheduler.h"

namespace quillor {

namespace {

constexpr float kRoundEndPause = 2.5f;

}  // namespace

void Match::BeginRound() {
    entryf = 1;
    roundGoing = true;
}

void Match::SimulateRound() {
    BeginRound();
    scheduler_.Start(this, SimulateRoundTime());
}

// --- The steps of a round ------------------------------------------------------------------

bool Match::OpenRound(RoundState& round) {
    demandRoundEnd = false;
    round.terr = team1->mapStat[2] == 0 ? 1 : 2;
    // The attackers' play style sets the tempo, which only paces a watched round.
    const int tempo = random_.Int(25, 76) + tempoShifts_[round.terr - 1U];
    const bool quickOpening = round.terr == 2 && static_cast<uint8_t>(tempo) < 30;

    // The attacker is chosen inside the duel; the defender here.
    if (round.terr == 1) {
        round.j = static_cast<uint8_t>(random_.Int(0, 5));
    } else {
        round.i = static_cast<uint8_t>(random_.Int(0, 5));
    }
    FirstFragT(round, 1);
    return quickOpening;
}

// An attacker who opened without being traded may push on: the more aggressive, the likelier,
// against a new living defender.
bool Match::PushOn(RoundState& round) {
    const uint8_t attackersAlive = round.terr == 1 ? round.alive1 : round.alive2;
    const uint8_t defendersAlive = round.terr == 1 ? round.alive2 : round.alive1;
    if (attackersAlive != 5 || defendersAlive != 4) return false;
    const Player& opener = round.terr == 1 ? Player1(round.i) : Player2(round.j);
    if (random_.Int(0, 100) >= 70 - 20 * static_cast<int>(opener.activity)) return false;
    uint8_t& defender = round.terr == 1 ? round.j : round.i;
    const auto& defenderHp = round.terr == 1 ? round.hp2 : round.hp1;
    do {
        defender = static_cast<uint8_t>(random_.Int(0, 5));
    } while (defenderHp[defender] == 0);
    FirstFragT(round, 2);
    return true;
}

void Match::PlayRound() {
    RoundState round;
    OpenRound(round);
    PushOn(round);
    FollowUpDuels(round);
    roundGoing = false;
}

Routine Match::SimulateRoundTime() {
    RoundState round;
    const bool quickOpening = OpenRound(round);
    if (!skip) {
        const float pause = quickOpening ? 0.5f : random_.Real(0.25f, 1.0f);
        co_await Seconds(pause);
    }
    if (PushOn(round) && !skip) {
        const float pause = quickOpening ? 0.5f : random_.Real(0.25f, 1.0f);
        co_await Seconds(pause);
    }
    while (RoundOpen(round)) {
        DefaultFrag(round);
        if (!skip) {
            const float pause = random_.Real(0.25f, 2.0f);
            co_await Seconds(pause);
        }
    }

    if (!skip) co_await Seconds(kRoundEndPause);
    roundGoing = false;
}

}  // namespace quillor

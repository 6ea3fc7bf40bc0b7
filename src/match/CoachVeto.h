#pragma once
// The coach's veto: when the player lets the coach decide, the coach takes the user's turns of
// the map veto. A ban goes to the open map the opponent has practised most, a pick to the open
// map the user's own team has practised most; a tie goes to the smaller-numbered map. The
// computer still answers every turn by its own rule. docs/pace.md describes the rule for
// players.

#include <array>
#include <cstdint>
#include <functional>

#include "core/Enums.h"

namespace quillor {

class Team;

class CoachVeto {
public:
    // Whether a map (0-6) is already banned or picked.
    using Taken = std::function<bool(int map)>;

    // The coach's choice for one turn: a ban against `opponent`, or a pick for `ours`. -1
    // when every map is taken (a veto never asks then).
    static int Ban(const Team& opponent, const Taken& taken);
    static int Pick(const Team& ours, const Taken& taken);

    // The same over plain practice values, one per map.
    static int Highest(const std::array<uint8_t, kMapCount>& practice, const Taken& taken);
};

}  // namespace quillor

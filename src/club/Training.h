#pragma once
// Training of the user's club: energy spent on the players' form, chemistry or morale, or on
// the practice of one map (which also costs a map point), and the map chosen for it.
//
// A training that cannot take place (too little energy, no map point, a map already at its
// top level, an unknown kind) changes nothing; Refusal names the reason for the screen.

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/Enums.h"
#include "core/Message.h"

namespace quillor {

class RandomSource;
class Team;

class Training {
public:
    static constexpr uint8_t kCost = 5;        // energy per training
    static constexpr uint8_t kTopMapLevel = 10;
    static constexpr uint8_t kLastMap = kMapCount - 1;
    // The map selector's two codes: the previous and the next map.
    static constexpr int kPreviousMap = 11;
    static constexpr int kNextMap = 12;

    // One training of kind "form", "chemistry", "psychology" or "map" (on map
    // mapCounterTraining). The player kinds cost 5 energy and give every squad player of the
    // club (in squad order, one draw each) form + 2 to 7 with the form decay reset, chemistry
    // + 0 to 4 or morale + 0 to 4, each capped at 100. The map kind costs 5 energy and one map
    // point and raises that map's practice by one. Answers whether the training took place.
    static bool MakeTraining(Team& team, std::string_view trainType, uint8_t mapCounterTraining,
                             RandomSource& random);
    // Why a training of that kind cannot take place now (too little energy, no map point, the
    // map at its top level), or nothing when it can. Changes nothing: the training screen
    // greys out a training that would do nothing and says why when it is tapped.
    static std::optional<Message> Refusal(const Team& team, std::string_view trainType,
                                          uint8_t mapCounterTraining);

    // The map selector: code 11 goes one map back, code 12 one forward, stopping at the first
    // and the last map (no wrap-around); any other code keeps the map.
    static uint8_t SelectMap(uint8_t mapCounterTraining, int code);
    // The selector's label: "MIRAGE", "DUST", ... "ANCIENT".
    static std::string_view MapName(uint8_t mapCounterTraining);
};

}  // namespace quillor

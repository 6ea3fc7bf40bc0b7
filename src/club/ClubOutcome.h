#pragma once
// What a club rule answers: a status byte and, when the user should be told something, the
// message in the three interface languages. The rule has already done (or refused) its work;
// the screen only shows the message.

#include <cstdint>
#include <optional>

#include "core/Message.h"

namespace quillor {

// The status bytes of the club's rules and of the actions that wait for the answer to a
// question (the transfer, the league contract, the academy and factory upgrades, the sponsor
// contract). Every value is the game's own code and keeps its number; a rule answers the ones
// that apply to it. The question itself ignores the status.
enum ClubStatus : uint8_t {
    kRefused = 0,            // refused, or not enough money
    kDone = 1,
    kAcademyFull = 6,        // all six places of the academy are taken
    kFactoryAtTop = 10,      // the factory is at its top level
    kSquadFull = 11,
    kAcademyAtTop = 25,      // the academy is at its top level
    kNotAllowed = 64,        // the management does not allow it at this career stage
    kAsked = 101,            // the academy's upgrade question is open, nothing done yet
    kFactoryDeclined = 199,  // the user said no to the factory upgrade
    kDeclined = 202,         // the user said no (league contract, academy, sponsor)
    kNoRoom = 222,           // the merchandise stock is already at its limit
};

struct ClubOutcome {
    ClubStatus status = kRefused;
    std::optional<Message> message;
};

}  // namespace quillor

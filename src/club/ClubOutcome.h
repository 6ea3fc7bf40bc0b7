#pragma once
// What a club rule answers: a status byte and, when the user should be told something, the
// message in the three interface languages. The rule has already done (or refused) its work;
// the screen only shows the message.

#include <cstdint>
#include <optional>

#include "core/Message.h"

namespace quillor {

// The status bytes shared by the club's rules; a rule lists its own further codes.
inline constexpr uint8_t kRefused = 0;     // refused, or not enough money
inline constexpr uint8_t kDone = 1;
inline constexpr uint8_t kSquadFull = 11;

struct ClubOutcome {
    uint8_t status = kRefused;
    std::optional<Message> message;
};

}  // namespace quillor

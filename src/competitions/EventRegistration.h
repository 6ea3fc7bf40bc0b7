#pragma once
// How the user's team enters an open event by itself: the event board lists the calendar from
// the first event that started less than 15 days ago, and the register button of a card asks
// for a place in that event. Registration is possible during the three days before the start
// and on the start day; the field is then drawn at once with the team in it (kept where the
// draw put it, else in the last slot of the last group). Every refusal says why.
//
// Registration is the one path on which a drawn field is drawn again: each success draws its
// event anew. A team stays registered until its event finishes, so a second registration is
// refused until then.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/Message.h"

namespace quillor {

class Events;
class Team;
struct CompetitionContext;

// What a registration ended with. The refusals come in the order they are checked.
enum class RegistrationStatus : uint8_t {
    NoEvent = 0,            // the card shows no event (past the end of the calendar)
    Registered = 1,
    NotFinished = 2,        // the team's current event is still running
    AlreadyStarted = 3,
    AlreadyFinished = 4,
    InvitationOnly = 5,
    AlreadyRegistered = 6,
    NotOpenYet = 7,         // earlier than three days before the start
};

struct RegistrationResult {
    RegistrationStatus status = RegistrationStatus::NoEvent;
    Message message;  // empty for NoEvent
};

// The date text of the day `offset` days from today ("04 Jan 2021"), as the career writes it.
using DateTextFunction = std::function<std::string(int32_t offset)>;

// The calendar index of the board's first card: the first entry whose start day is later than
// today - 15. The calendar's size when there is none.
int32_t EventBoardBase(const Events& events, int32_t today);

// Registers `team` for the calendar entry `target` (the board's base + the card's number) on
// CareerState::day. On success the team's current event becomes the target and the target is
// drawn with the team in its field. The refusal for an event that does not open yet names the
// day registration opens, three days before the start, through `dateText`.
RegistrationResult EventRegistration(CompetitionContext& context,
                                     const std::shared_ptr<Team>& team, int32_t target,
                                     const DateTextFunction& dateText);

}  // namespace quillor

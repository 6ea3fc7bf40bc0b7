#pragma once
// The registration a stop of "Continue" offers. When continuing stops because registration
// opened today for an event the club may enter, a question over the main menu names the event
// with its facts — its type, prize pool and start, who may enter and until when, and what its
// groups lead to — and answers in one tap: "Register" enters the club (as the event board's
// register button would, the calendar's rules and refusals alike; a success needs no further
// message, the main menu's next match names the event), "Continue" plays on. Its close icon
// and the back action leave the player on the main menu with nothing changed.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "competitions/EventRegistration.h"

namespace quillor {

class LayoutTree;
class Screens;
class Team;
class Tournament;
struct CompetitionContext;

class RegistrationOffer {
public:
    // All references must outlive the offer.
    RegistrationOffer(Screens& screens, const LayoutTree& tree, CompetitionContext& competitions,
                      std::shared_ptr<Team>& myTeam, DateTextFunction dateText);

    // Asks about calendar entry `event` (an index past the calendar asks nothing).
    void Offer(int32_t event);
    // The entry asked about while its question is open and unanswered, else -1.
    int32_t Offered() const;

    // What the answers lead to: "Continue" plays on; a registration that went through lets
    // the main menu show the event.
    std::function<void()> continueDays;
    std::function<void()> registered;

    // The question's text for an event, in the current language.
    std::string OfferText(const Tournament& event) const;

private:
    uint8_t Answer(int32_t event, bool registerClub);

    Screens& screens_;
    const LayoutTree& tree_;
    CompetitionContext& competitions_;
    std::shared_ptr<Team>& myTeam_;
    DateTextFunction dateText_;
    int32_t offered_ = -1;
    std::string asked_;  // the question's text, to tell it from a later question
};

}  // namespace quillor

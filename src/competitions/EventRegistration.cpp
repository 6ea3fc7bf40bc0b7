/*
 * Finds the calendar entry where the event board starts and decides whether a team may enter a
 * chosen event. A request passes through a chain of checks, each returning its own status with a
 * text in three languages; the first one that applies is the answer, so their order matters.
 * Neither team nor event is changed until all checks have passed. Only then does the team take the
 * target as its current tournament and the event draw its field.
 */
#include "competitions/EventRegistration.h"

#include <utility>

#include "competitions/CompetitionContext.h"
#include "competitions/Events.h"
#include "competitions/Tournament.h"
#include "core/CareerState.h"
#include "core/Team.h"

namespace quillor {

namespace {

constexpr int32_t kBoardLookBack = 15;
constexpr int32_t kRegistrationDays = 3;

RegistrationResult Refuse(RegistrationStatus status, Message message) {
    return RegistrationResult{status, std::move(message)};
}

}  // namespace

int32_t EventBoardBase(const Events& events, int32_t today) {
    const auto& list = events.tournamentList1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The comparison is strict, so an event that began exactly 15 days ago is dropped. On day
        // 40 the bound is 25: in a freshly generated calendar the entries on days 2, 5, 12, 19 and
        // 22 are passed over and index 5, on day 32, is returned.
        if (list[i]->day > today - kBoardLookBack) return static_cast<int32_t>(i);
    }
    return static_cast<int32_t>(list.size());
}

RegistrationResult EventRegistration(CompetitionContext& context,
                                     const std::shared_ptr<Team>& team, int32_t target,
                                     const DateTextFunction& dateText) {
    if (!team) return {};

    // 1. The team plays its current event to the end first.
    if (team->currentTournament != -1) {
        const std::shared_ptr<Tournament> current = context.events.At(team->currentTournament);
        // An index outside the calendar yields no event and so does not hold the team back; state
        // 2, finished, is the one that frees it.
        if (current && current->state != 2) {
            return Refuse(RegistrationStatus::NotFinished,
                          {current->title + " is not finished yet",
                           current->title + " ещё не закончен",
                           current->title + " ist noch nicht fertig"});
        }
    }

    // 2. The card's event.
    const std::shared_ptr<Tournament> event = context.events.At(target);
    if (!event) return {};

    // 3-6. Events that cannot take the team, whatever the day.
    if (event->state == 1) {
        return Refuse(RegistrationStatus::AlreadyStarted,
                      {"This tournament has already started", "Этот турнир уже стартовал",
                       "Dieses Turnier hat bereits begonnen"});
    }
    if (event->state == 2) {
        return Refuse(RegistrationStatus::AlreadyFinished,
                      {"This tournament is already finished", "Этот турнир уже завершен",
                       "Dieses Turnier ist bereits beendet"});
    }
    // The builders in Events give open 0 to a main event that follows a qualifier, so a team
    // registers for the qualifier instead.
    if (event->open == 0) {
        return Refuse(RegistrationStatus::InvitationOnly,
                      {"You can only get invited on this tournament",
                       "Вы можете попасть на этот турнир только получив приглашение",
                       "Sie können nur zu diesem Turnier eingeladen werden"});
    }
    if (team->currentTournament == target) {
        return Refuse(RegistrationStatus::AlreadyRegistered,
                      {"You are already registered for this tournament",
                       "Вы уже зарегистрированы на этот турнир",
                       "Sie sind bereits für dieses Turnier angemeldet"});
    }

    // 7. Inside the window: the team is in, and the field is drawn with it.
    const int32_t today = CareerState::day;
    // Both ends count: an event on day 32 takes registrations from day 29 to day 32.
    if (event->day - kRegistrationDays <= today && today <= event->day) {
        team->currentTournament = target;
        RegistrationResult result{RegistrationStatus::Registered,
                                  {"Successfully registered for " + event->title,
                                   "Вы успешно зарегистрировались на " + event->title,
                                   "Erfolgreich registriert für " + event->title}};
        event->GenerateTournament(context, true, team, event->btype, event->tier);
        return result;
    }

    // 8. Too early: the day the window opens.
    const std::string opens =
        dateText ? dateText(event->day - today - kRegistrationDays) : std::string();
    // The offset counts from today: an event on day 32 asked for on day 20 gives 32 - 20 - 3 = 9,
    // which is day 29. An empty date function leaves the date blank, since calling it would throw.
    return Refuse(RegistrationStatus::NotOpenYet,
                  {"Registration will open on " + opens, "Регистрация откроется " + opens,
                   "Die Registrierung öffnet am " + opens});
}

}  // namespace quillor

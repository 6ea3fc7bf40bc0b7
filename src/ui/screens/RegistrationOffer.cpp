/*
 * Asks the player whether to enter an event, and carries out the answer. Offer remembers the event
 * and the exact question text, Offered uses both to tell whether that question is still open, and
 * Answer forgets the event before it either continues the days or registers the club.
 */
#include "ui/screens/RegistrationOffer.h"

#include "competitions/CompetitionContext.h"
#include "competitions/Events.h"
#include "competitions/Tournament.h"
#include "core/CareerState.h"
#include "core/NumberFormat.h"
#include "platform/LayoutTree.h"
#include "ui/framework/Screens.h"
#include "ui/text/TranslateObject.h"

namespace quillor {

RegistrationOffer::RegistrationOffer(Screens& screens, const LayoutTree& tree,
                                     CompetitionContext& competitions,
                                     std::shared_ptr<Team>& myTeam, DateTextFunction dateText)
    : screens_(screens), tree_(tree), competitions_(competitions), myTeam_(myTeam), dateText_(std::move(dateText)) {}

void RegistrationOffer::Offer(int32_t event) {
    const std::shared_ptr<Tournament> target = competitions_.events.At(event);
    if (!target) return;
    // Both are set before the question opens, so Offered can recognise it from the start.
    offered_ = event;
    asked_ = OfferText(*target);
    screens_.Ask({.text = asked_,
                  .onAnswer = [this, event](bool yes) { return Answer(event, yes); },
                  .stayOnNo = true,
                  .yesCaption = Tr("Register", "Записаться", "Anmelden"),
                  .noCaption = Tr("Continue", "Продолжить", "Weiter")});
}

// An open question may be a different one, so its text is compared with the one asked here. The
// result is the event number, or -1 when this offer is not on screen.
int32_t RegistrationOffer::Offered() const {
    if (offered_ == -1 || !screens_.QuestionOpen()) return -1;
    const LayoutObject* text = tree_.Get(screens_.Built().questionText);
    return text != nullptr && text->text == asked_ ? offered_ : -1;
}

// A yes registers through the calendar's own rules; only a refusal has something to say.
uint8_t RegistrationOffer::Answer(int32_t event, bool registerClub) {
    // Cleared before the callbacks run: an offer made from inside continueDays would otherwise be
    // wiped afterwards.
    offered_ = -1;
    if (!registerClub) {
        if (continueDays) continueDays();
        return 0;
    }
    const RegistrationResult result = EventRegistration(competitions_, myTeam_, event, dateText_);
    if (result.status != RegistrationStatus::Registered) {
        // An event that is no longer there ends quietly, while other refusals show their message.
        if (result.status != RegistrationStatus::NoEvent) screens_.ShowPopUp(Tr(result.message));
        return 0;
    }
    if (registered) registered();
    return 1;
}

// Three lines: the event, its type, prize pool and start, and who may enter until when with
// what the groups lead to.
std::string RegistrationOffer::OfferText(const Tournament& event) const {
    // The date text is given the days left, not the calendar day: an event on day 40 seen on day
    // 33 passes 7.
    const std::string start = dateText_(event.day - CareerState::day);
    std::string text = Tr("Registration is open: ", "Открыта регистрация: ", "Anmeldung offen: ") +
                       event.title + "\n";
    text += event.type + " · " + Tr("prize pool ", "призовой фонд ", "Preisgeld ") +
            FormatMoney(event.prizePool) + " · " + Tr("starts ", "старт ", "Start am ") + start +
            "\n";
    text += Tr("Any club may enter until the start. ",
               "Записаться может любой клуб до старта. ",
               "Jeder Verein kann sich bis zum Start anmelden. ");
    const std::shared_ptr<Tournament> next = competitions_.events.At(event.unlockEvent);
    // The promise of a next event needs both a qualifier and an event found under unlockEvent. A
    // qualifier whose next event is not found gets the general line instead.
    if (event.btype == Tournament::kQualifier && next) {
        text += Tr("The top two of each group go on to ", "Две лучшие из каждой группы выходят на ",
                   "Die besten zwei jeder Gruppe erreichen ") +
                next->title;
    } else {
        text += Tr("Groups, then playoffs", "Группы, затем плей-офф", "Gruppen, danach Playoffs");
    }
    return text;
}

}  // namespace quillor

// Registration for an event from the board: the board's first entry, every refusal with its
// text in the three languages and in its order, the three-day window, and the draw that puts
// the team into the field.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CompetitionWorld.h"
#include "competitions/EventRegistration.h"

namespace quillor {
namespace {

// Holds one world and the team that registers. A case fills the calendar with Add, sets
// CareerState::day and the states it needs, then calls Register, which judges the team against
// that calendar.
class EventRegistrationTest : public test::CompetitionTest {
protected:
    // An entry of the calendar that takes registrations unless `open` is 0.
    std::shared_ptr<Tournament> Add(const std::string& title, int32_t day, uint8_t open = 1,
                                    uint8_t btype = Tournament::kMainEvent) {
        auto event = std::make_shared<Tournament>(title, "Online", 3, 20000, day, btype, "",
                                                  false, 0, open, -1);
        // An event's place in this list is the number that Register and currentTournament use, so
        // the order of the Add calls matters.
        world.events.tournamentList1.push_back(event);
        return event;
    }
    RegistrationResult Register(int32_t target) {
        return EventRegistration(world.context, team, target,
                                 [](int32_t offset) { return "<" + std::to_string(offset) + ">"; });
    }

    test::CompetitionWorld world;
    // Must stay below world: members are initialised in order of declaration, and the team is
    // looked up in it.
    std::shared_ptr<Team> team = world.Named("T40");
};

TEST_F(EventRegistrationTest, BoardStartsAtTheFirstEventThatStartedLessThanFifteenDaysAgo) {
    for (const int32_t day : {2, 5, 12, 30}) Add("E", day);
    struct Case {
        int32_t today;
        int32_t base;
    };
    // An event stays on the board through its 14th day. On day 16 the one from day 2 is 14 days
    // old and still first; on day 17 it is 15 days old and the board moves on. On day 45 even the
    // last event, from day 30, is too old, and the base becomes 4, one past the end of the list.
    for (const Case c : {Case{1, 0}, Case{16, 0}, Case{17, 1}, Case{20, 2}, Case{26, 2},
                         Case{27, 3}, Case{45, 4}}) {
        EXPECT_EQ(EventBoardBase(world.events, c.today), c.base) << "today " << c.today;
    }
}

// Each refusal in the order of the checks: the first that applies speaks, nothing changes.
TEST_F(EventRegistrationTest, EveryRefusalSaysWhyInEachLanguage) {
    struct Case {
        const char* what;
        int32_t today;
        uint8_t targetState;
        uint8_t open;
        uint8_t currentState;  // 255: the team has no current event
        RegistrationStatus status;
        Message message;
    };
    // The team's own event is checked first, and state 0 blocks as well as state 1; only a
    // finished one, state 2, lets the team go on. Next comes the target's state, which speaks
    // before a closed registration. The closed case uses day 38, inside the window, so the date
    // cannot be the reason. The window for day 40 opens on day 37: from day 36 that is 1 day away,
    // from day 30 it is 7.
    const Case cases[] = {
        {"still playing another event", 40, 0, 1, 1, RegistrationStatus::NotFinished,
         {"Running Cup is not finished yet", "Running Cup ещё не закончен",
          "Running Cup ist noch nicht fertig"}},
        {"drawn, not played yet, still counts as running", 40, 0, 1, 0,
         RegistrationStatus::NotFinished,
         {"Running Cup is not finished yet", "Running Cup ещё не закончен",
          "Running Cup ist noch nicht fertig"}},
        {"started (the day advance drew and played it)", 40, 1, 1, 255,
         RegistrationStatus::AlreadyStarted,
         {"This tournament has already started", "Этот турнир уже стартовал",
          "Dieses Turnier hat bereits begonnen"}},
        {"started, with the last event finished", 40, 1, 1, 2, RegistrationStatus::AlreadyStarted,
         {"This tournament has already started", "Этот турнир уже стартовал",
          "Dieses Turnier hat bereits begonnen"}},
        {"finished", 40, 2, 1, 255, RegistrationStatus::AlreadyFinished,
         {"This tournament is already finished", "Этот турнир уже завершен",
          "Dieses Turnier ist bereits beendet"}},
        {"closed, inside the window", 38, 0, 0, 255, RegistrationStatus::InvitationOnly,
         {"You can only get invited on this tournament",
          "Вы можете попасть на этот турнир только получив приглашение",
          "Sie können nur zu diesem Turnier eingeladen werden"}},
        {"closed and started: the state speaks first", 40, 1, 0, 255,
         RegistrationStatus::AlreadyStarted,
         {"This tournament has already started", "Этот турнир уже стартовал",
          "Dieses Turnier hat bereits begonnen"}},
        {"four days early", 36, 0, 1, 255, RegistrationStatus::NotOpenYet,
         {"Registration will open on <1>", "Регистрация откроется <1>",
          "Die Registrierung öffnet am <1>"}},
        {"ten days early", 30, 0, 1, 2, RegistrationStatus::NotOpenYet,
         {"Registration will open on <7>", "Регистрация откроется <7>",
          "Die Registrierung öffnet am <7>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round starts with an empty calendar, so the running event is always number 0 and
        // the target number 1.
        world.events.tournamentList1.clear();
        const auto running = Add("Running Cup", 20);
        const auto target = Add("Target Cup", 40, c.open);
        running->state = c.currentState == 255 ? 0 : c.currentState;
        target->state = c.targetState;
        // Without a current event the team holds -1; otherwise it points at the running event,
        // whose title the refusal then quotes.
        team->currentTournament = c.currentState == 255 ? -1 : 0;
        const int32_t before = team->currentTournament;
        CareerState::day = c.today;

        const RegistrationResult result = Register(1);

        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.message.english, c.message.english);
        EXPECT_EQ(result.message.russian, c.message.russian);
        EXPECT_EQ(result.message.german, c.message.german);
        EXPECT_EQ(team->currentTournament, before);
        EXPECT_FALSE(target->isCalled) << "a refusal draws nothing";
    }
}

// From three days before the start to the start day itself; the team is drawn into the field.
TEST_F(EventRegistrationTest, InsideTheWindowTheTeamIsRegisteredAndDrawnIntoTheField) {
    for (const int32_t today : {37, 38, 39, 40}) {
        SCOPED_TRACE(today);
        world.events.tournamentList1.clear();
        // The finished event is still the team's current one, so success has to replace 0 with 1
        // and not merely fill an empty field.
        Add("Earlier Cup", 10)->state = 2;
        const auto target = Add("Target Cup", 40);
        team->currentTournament = 0;
        CareerState::day = today;

        const RegistrationResult result = Register(1);

        EXPECT_EQ(result.status, RegistrationStatus::Registered);
        EXPECT_EQ(result.message.english, "Successfully registered for Target Cup");
        EXPECT_EQ(result.message.russian, "Вы успешно зарегистрировались на Target Cup");
        EXPECT_EQ(result.message.german, "Erfolgreich registriert für Target Cup");
        EXPECT_EQ(team->currentTournament, 1);
        EXPECT_TRUE(target->isCalled);
        // The field is drawn during registration itself, so the team must already have a group
        // when the call returns.
        EXPECT_NE(target->GetGroup(team->teamName), Tournament::kNoGroup);
    }
}

// A qualifier is drawn in its own format, eight groups, with the team in one of them.
TEST_F(EventRegistrationTest, AQualifierIsDrawnWithTheTeamInItsField) {
    const auto target = Add("Qualifier", 10, 1, Tournament::kQualifier);
    // Two days before the start is inside the window, which begins on day 7 for this event.
    CareerState::day = 8;
    ASSERT_EQ(Register(0).status, RegistrationStatus::Registered);
    EXPECT_NE(target->GetGroup(team->teamName), Tournament::kNoGroup);
    EXPECT_EQ(target->groups.size(), 8u);
}

// Once in, the team's own event blocks every further registration, the same one included.
TEST_F(EventRegistrationTest, ASecondRegistrationWhileRegisteredIsRefusedWithTheEventsTitle) {
    Add("Target Cup", 40);
    Add("Other Cup", 41);
    // Day 38 lies in both windows, which open on days 37 and 38, so the second refusal cannot come
    // from the date.
    CareerState::day = 38;
    ASSERT_EQ(Register(0).status, RegistrationStatus::Registered);

    for (const int32_t target : {0, 1}) {
        const RegistrationResult again = Register(target);
        EXPECT_EQ(again.status, RegistrationStatus::NotFinished);
        // The title is that of the event the team is in, even when the other one was asked for.
        EXPECT_EQ(again.message.english, "Target Cup is not finished yet");
    }
    EXPECT_EQ(team->currentTournament, 0);
}

TEST_F(EventRegistrationTest, ACardPastTheEndOfTheCalendarDoesNothing) {
    Add("Target Cup", 40);
    CareerState::day = 38;
    // The calendar holds one event, so number 5 is out of range. The answer is NoEvent with an
    // empty text, and the team keeps the -1 it started with.
    const RegistrationResult result = Register(5);
    EXPECT_EQ(result.status, RegistrationStatus::NoEvent);
    EXPECT_TRUE(result.message.english.empty());
    EXPECT_EQ(team->currentTournament, -1);
}

}  // namespace
}  // namespace quillor

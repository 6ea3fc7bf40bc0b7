// The registration's early refusal with the career's own dates: the board's rules live with the
// competitions, the calendar's date text with the career.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "career/DateText.h"
#include "competitions/CompetitionWorld.h"
#include "competitions/EventRegistration.h"

namespace quillor {
namespace {

class EventRegistrationTest : public test::CompetitionTest {
protected:
    // An entry of the calendar that takes registrations.
    void Add(const std::string& title, int32_t day) {
        world.events.tournamentList1.push_back(std::make_shared<Tournament>(
            title, "Online", 3, 20000, day, Tournament::kMainEvent, "", false, 0, 1, -1));
    }

    test::CompetitionWorld world;
    std::shared_ptr<Team> team = world.Named("T40");
};

// The window opens three days before the start; the career writes that day's date.
TEST_F(EventRegistrationTest, TheEarlyRefusalNamesTheDateTheWindowOpens) {
    Add("Target Cup", 40);
    CareerState::day = 36;
    const RegistrationResult result = EventRegistration(
        world.context, team, 0, [](int32_t offset) { return DateText::GetDateText(offset); });
    EXPECT_EQ(result.message.english, "Registration will open on 07 Feb 2021");
}

}  // namespace
}  // namespace quillor

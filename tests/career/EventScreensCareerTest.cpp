// The competition screens on the game's own controller and world: a new career's calendar on
// the board, registering for the first event by its button, its overview, and the ranking of
// every club of the shipped world.

#include <gtest/gtest.h>

#include <memory>

#include "career/DateText.h"
#include "career/Manager.h"
#include "competitions/Tournament.h"
#include "support/GameFixture.h"
#include "ui/screens/EventPreviewScreen.h"
#include "ui/screens/EventScreen.h"
#include "ui/framework/HeadlessDriver.h"
#include "ui/screens/ResultsScreen.h"
#include "ui/screens/StatsScreens.h"

namespace quillor {
namespace {

// Builds the whole game over the shipped data and plays it headlessly, by tapping buttons and
// running frames. Make starts the manager and its driver, Open waits for a panel to settle, and
// the test compares the shown texts with the manager's state. Its steps form one session, so each
// tap relies on the screen the previous step left open.
class EventScreensCareerTest : public test::GameFixture {
protected:
    void TearDown() override {
        // Routines are stopped while the manager still exists, and it is destroyed before the base
        // fixture tears down the platform it was built on.
        if (manager) manager->screens.StopRoutines();
        manager.reset();
        GameFixture::TearDown();
    }

    Manager& Make() {
        manager = std::make_unique<Manager>(platform, ShippedUiData(), ShippedWorld());
        Manager& m = *manager;
        driver = std::make_unique<HeadlessDriver>(platform.layout, platform.scheduler, m.actions);
        m.Start();
        // Start leaves its later steps to the following frames, so these must run before the
        // welcome is hidden.
        driver->RunFrames(40);
        platform.layout.SetActive(m.layout["welcomeUI"], false);
        return m;
    }
    bool Open(const char* panel) {
        return driver->RunUntil([&] { return !manager->screens.transition && driver->Shown(panel); },
                                400);
    }

    std::unique_ptr<Manager> manager;
    std::unique_ptr<HeadlessDriver> driver;
};

TEST_F(EventScreensCareerTest, RegisteringForTheFirstEventOfACareerAndViewingIt) {
    Manager& m = Make();
    // The welcome was never tapped through, so the calendar and match index are prepared here.
    m.events.GenerateTournaments(1, *platform.random);
    ASSERT_TRUE(m.matchSave.ResetIndex().Ok());
    const std::shared_ptr<Tournament> first = m.events.At(0);

    ASSERT_TRUE(driver->Tap("menu_event"));
    ASSERT_TRUE(Open("eventUI"));
    EXPECT_EQ(driver->Text("evTitle0"), first->title);
    EXPECT_EQ(driver->Text("evTitle1"), m.events.At(1)->title);

    ASSERT_TRUE(driver->Tap("evRegister0"));
    ASSERT_TRUE(driver->RunUntil([&] { return driver->ScaleOf("popupWindow").x == 1; }, 400));
    EXPECT_EQ(driver->Text("popupText"), "Successfully registered for " + first->title);
    // Zero is the calendar index of the first event, the one read by At(0).
    EXPECT_EQ(m.myTeam->currentTournament, 0);
    ASSERT_TRUE(driver->Tap("popupClose"));
    // An open popup takes the touches, so the next tap waits until it has shrunk to zero.
    ASSERT_TRUE(driver->RunUntil([&] { return driver->ScaleOf("popupWindow").x == 0; }, 400));

    ASSERT_TRUE(driver->Tap("evOverview"));
    ASSERT_TRUE(Open("eventPreviewUI"));
    EXPECT_EQ(driver->Text("epTitle"), first->title);
    // Searching backwards from position 0 can only match at the start, making this a prefix check.
    EXPECT_EQ(driver->Text("epGroup").rfind("Group ", 0), 0u);
    EXPECT_TRUE(Open("epQualifyView")) << "a qualifier has no play-offs";
    EXPECT_FALSE(driver->Shown("epBracketView"));

    ASSERT_TRUE(driver->Tap("menu_stats"));
    ASSERT_TRUE(Open("statsUI"));
    ASSERT_TRUE(driver->Tap("stMenuRanking"));
    ASSERT_TRUE(Open("statteamsUI"));
    EXPECT_EQ(static_cast<int>(m.statsScreens.Rows().size()), m.definedTeams.RankingSize() - 1);
    // The streamed message is evaluated only on failure, so front() is never called on an empty
    // list.
    EXPECT_TRUE(log->warnings.empty()) << log->warnings.front();
}

}  // namespace
}  // namespace quillor

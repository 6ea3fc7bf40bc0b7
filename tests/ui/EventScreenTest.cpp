// The event board: the prize texts, the six cards from the board's first entry with their
// logos, registering through a card's button, and the sideways slide with its lock and limits.

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace quillor {
namespace {

class EventScreenTest : public test::EventScreensFixture {
protected:
    // The horizontal offset of the sliding strip. It grows when the board slides left and falls
    // when it slides right, so page one to the right of the start reads -1920.
    float ContentX() const { return driver.PositionOf("evContent").x; }
};

// A prize pool is written as every other amount of money, whole and grouped.
TEST_F(EventScreenTest, PrizeTextsAreWholeAmountsOfMoney) {
    struct Case {
        int32_t pool;
        const char* text;
    };
    for (const Case c : {Case{1000000, "1 000 000 $"}, Case{999999, "999 999 $"},
                         Case{2325000, "2 325 000 $"}, Case{5000, "5 000 $"}, Case{750, "750 $"}}) {
        EXPECT_EQ(EventScreen::PrizeText(c.pool), c.text) << c.pool;
    }
}

// Today 20: the entry of day 2 started 18 days ago and is off the board.
TEST_F(EventScreenTest, CardsShowTheCalendarFromTheBoardsFirstEntry) {
    Add("Old Cup", 2);
    Add("EXTM Sevilla", 12, 1, Tournament::kMainEvent, 1000000, "iem");
    Add("DH Open Rio", 19, 1, Tournament::kMainEvent, 999000, "dh");
    Add("No Logo Cup", 30, 0, Tournament::kMainEvent, 50000, "");
    CareerState::day = 20;

    ShowScreen("event");

    EXPECT_EQ(driver.Text("evTitle0"), "EXTM Sevilla");
    EXPECT_EQ(driver.Text("evPrize0"), "1 000 000 $");
    EXPECT_EQ(driver.Text("evType0"), "Online");
    EXPECT_EQ(driver.SizeOf("evLogo0").x, 128);
    EXPECT_EQ(driver.SizeOf("evLogo0").y, 128);
    EXPECT_EQ(tree.Get(driver.Find("evLogo0"))->picture, "iem");
    EXPECT_EQ(driver.Text("evTitle1"), "DH Open Rio");
    EXPECT_EQ(driver.Text("evPrize1"), "999 000 $");
    EXPECT_EQ(driver.SizeOf("evLogo1").x, 72);
    EXPECT_TRUE(driver.Shown("evCard2"));
    EXPECT_FALSE(driver.Shown("evLogo2")) << "an event without a logo shows none";
    for (const char* card : {"evCard3", "evCard4", "evCard5"}) {
        EXPECT_FALSE(driver.Shown(card)) << card << " is past the end of the calendar";
    }
}

TEST_F(EventScreenTest, TheRegisterButtonShowsTheAnswerAndRegistersInsideTheWindow) {
    Add("Old Cup", 2);
    const auto cup = Add("Spring Cup", 24);
    Add("Closed Cup", 26, 0);
    CareerState::day = 20;
    ShowScreen("event");

    // The invitation-only event's button looks disabled, and its tap says why.
    const Color disabled = layout.Role("surface");
    EXPECT_FLOAT_EQ(driver.ColorOf("evRegister1").r, disabled.r);
    EXPECT_FLOAT_EQ(driver.ColorOf("evRegister1").g, disabled.g);
    EXPECT_FLOAT_EQ(driver.ColorOf("evRegister1Caption").r, layout.Role("muted").r);
    TapAndSettle("evRegister1");
    EXPECT_TRUE(MessageOpen());
    EXPECT_EQ(driver.Text("popupText"), "You can only get invited on this tournament");
    TapAndSettle("popupClose");

    TapAndSettle("evRegister0");
    EXPECT_EQ(driver.Text("popupText"), "Registration will open on in 1");
    EXPECT_EQ(myTeam->currentTournament, -1);
    TapAndSettle("popupClose");

    EXPECT_FALSE(router.Allows("EventRegistration:0")) << "not open yet";
    EXPECT_FALSE(router.Allows("EventRegistration:1")) << "by invitation";

    CareerState::day = 21;
    ShowScreen("event");
    EXPECT_TRUE(router.Allows("EventRegistration:0"));
    EXPECT_FALSE(router.Allows("EventRegistration:9"));
    TapAndSettle("evRegister0");
    EXPECT_EQ(driver.Text("popupText"), "Successfully registered for Spring Cup");
    EXPECT_EQ(myTeam->currentTournament, 1);
    EXPECT_NE(cup->GetGroup(myTeam->teamName), Tournament::kNoGroup);
    TapAndSettle("popupClose");
}

// The overview button needs an event of the team's own: before one it looks disabled and its
// tap says so on the board; after registering it opens the overview.
TEST_F(EventScreenTest, TheOverviewButtonWaitsForAnEventOfTheTeamsOwn) {
    Add("Spring Cup", 24);
    CareerState::day = 21;
    ShowScreen("event");
    const Color disabled = layout.Role("surface");
    EXPECT_FLOAT_EQ(driver.ColorOf("evOverview").r, disabled.r);
    EXPECT_FALSE(router.Allows("EventOverview"));
    TapAndSettle("evOverview");
    EXPECT_EQ(driver.Text("popupText"), "You have to register for a tournament");
    EXPECT_EQ(screens.currentMenu, "event");
    TapAndSettle("popupClose");

    TapAndSettle("evRegister0");
    TapAndSettle("popupClose");
    EXPECT_NE(driver.ColorOf("evOverview").r, disabled.r);
    EXPECT_TRUE(router.Allows("EventOverview"));
    TapAndSettle("evOverview");
    EXPECT_EQ(screens.currentMenu, "eventpreview");
    EXPECT_EQ(driver.Text("epTitle"), "Spring Cup");
}

// Each card says where the team stands with its event, in the order the register button's
// answers take: the team's own event, an event under way or over, a closed one, the window.
TEST_F(EventScreenTest, ACardSaysWhereTheTeamStandsWithItsEvent) {
    struct Case {
        int32_t day;
        uint8_t open;
        uint8_t state;
        const char* status;
    };
    const Case cases[] = {
        {23, 1, 0, "Registration open"},  // three days before the start
        {12, 1, 2, "Finished"},
        {18, 1, 1, "Under way"},
        {22, 0, 0, "By invitation only"},
        {20, 1, 0, "Registration open"},  // the start day
        {24, 1, 0, "Registration from in 1"},
    };
    for (const Case& c : cases) Add("Cup", c.day, c.open)->state = c.state;
    CareerState::day = 20;

    ShowScreen("event");
    for (std::size_t card = 0; card < std::size(cases); ++card) {
        EXPECT_EQ(driver.Text("evStatus" + std::to_string(card)), cases[card].status) << card;
        EXPECT_EQ(driver.Text("evDate" + std::to_string(card)),
                  "in " + std::to_string(cases[card].day - 20));
    }

    TapAndSettle("evRegister0");
    EXPECT_EQ(myTeam->currentTournament, 0);
    EXPECT_EQ(driver.Text("evStatus0"), "Registered") << "the card follows the registration at once";
    TapAndSettle("popupClose");
}

// A qualifier has a group stage only; a main event play-offs after it.
TEST_F(EventScreenTest, ACardShowsTheEventsFormat) {
    Add("Cup (Qual)", 22, 1, Tournament::kQualifier);
    Add("Cup", 25);
    CareerState::day = 20;
    ShowScreen("event");
    EXPECT_TRUE(driver.Shown("evGroupStage0"));
    EXPECT_FALSE(driver.Shown("evPlayoffs0"));
    EXPECT_TRUE(driver.Shown("evPlayoffs1"));
}

// From 0 two slides to the left run, the third stops at the limit; to the right likewise.
TEST_F(EventScreenTest, SlidesMoveOnePageUpToTheLimits) {
    ShowScreen("event");
    // Exact float comparison works because a page of 1920 units divides into whole steps: 60, 120
    // or 240 units a frame.
    for (const float expected : {1920.0f, 3840.0f, 3840.0f}) {
        TapAndSettle("evLeft");
        EXPECT_EQ(ContentX(), expected);
    }
    for (const float expected : {1920.0f, 0.0f, -1920.0f, -3840.0f, -3840.0f}) {
        TapAndSettle("evRight");
        EXPECT_EQ(ContentX(), expected);
    }
}

TEST_F(EventScreenTest, ASlideHoldsTheLockAndIgnoresRequestsWhileItRuns) {
    ShowScreen("event");
    // The lock is taken in the call itself, before a frame has run, so a second request in the
    // same frame already finds it held.
    board.EventPreviewRight();
    EXPECT_TRUE(screens.transition);
    driver.RunFrames(2);
    board.EventPreviewRight();
    board.EventPreviewLeft();
    Settle();
    // One page only: the two requests made during the slide were dropped, not queued for later.
    EXPECT_EQ(ContentX(), -1920);
    EXPECT_FALSE(screens.transition);

    // The refused slide must not release a lock it did not take, so the test clears it by hand.
    screens.transition = true;  // another animation holds the lock
    board.EventPreviewRight();
    Settle();
    EXPECT_EQ(ContentX(), -1920);
    screens.transition = false;
}

// The slide always covers 1920 units, in 32, 16 or 8 steps of one frame each.
TEST_F(EventScreenTest, ASlideTakesTheSameTimeAtEveryFrameRate) {
    ShowScreen("event");
    // Frames last 1/128, 1/64 and 1/32 s, so 32, 16 and 8 of them each make a quarter of a second.
    const int steps[] = {32, 16, 8};
    for (int rate = 0; rate < 3; ++rate) {
        SCOPED_TRACE(rate);
        UseRate(rate);
        const float start = ContentX();
        const int64_t before = driver.FramesRun();
        const float direction = rate == 1 ? 1.0f : -1.0f;  // back and forth, inside the limits
        if (direction > 0) {
            board.EventPreviewLeft();
        } else {
            board.EventPreviewRight();
        }
        Settle();
        EXPECT_EQ(driver.FramesRun() - before, steps[rate]);
        EXPECT_EQ(ContentX(), start + direction * 1920);
    }
}

TEST_F(EventScreenTest, StoppingASlideGivesTheLockBack) {
    ShowScreen("event");
    board.EventPreviewLeft();
    driver.RunFrames(1);
    // Stopped after one frame, the slide never reaches its own end. A lock left behind here would
    // block the slides that follow, as the test above shows.
    board.StopRoutines();
    EXPECT_FALSE(screens.transition);
    EXPECT_EQ(scheduler.RunningCount(), 0);
}

}  // namespace
}  // namespace quillor

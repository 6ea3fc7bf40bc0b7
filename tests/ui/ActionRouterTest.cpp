// Action strings from the layout reach their handlers; slips in the layout are logged, never
// fatal.

#include "ui/framework/ActionRouter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"

namespace quillor {
namespace {

// Checks how an action string becomes a handler call: the router splits off the name, looks up the
// handler and passes it the rest as its argument. Some tests register small probe handlers, others
// use the actions and buttons the fixture already has. Dispatch runs a handler and logs a slip as
// a warning, whereas Allows only asks and leaves both state and log alone.
class Actions : public test::UiFixture {};

TEST_F(Actions, NameAndArgumentSplitAtTheFirstColon) {
    std::vector<std::string> got;
    router.Register("Probe", [&](std::string_view argument) {
        // The argument is only a view, so it is copied into a string before the call ends.
        got.emplace_back(argument);
        return true;
    });
    EXPECT_TRUE(router.Dispatch("Probe"));
    EXPECT_TRUE(router.Dispatch("Probe:a:b"));
    EXPECT_EQ(got, (std::vector<std::string>{"", "a:b"}));
    EXPECT_TRUE(log.warnings.empty());
}

// Asking whether an action would do something runs nothing.
TEST_F(Actions, AnActionIsAllowedWhenKnownAndItsPreconditionHolds) {
    int runs = 0;
    // The handler counts its own runs, so a single counter shows whether Allows ever called one of
    // them.
    router.Register("Upgrade", [&](std::string_view) { return ++runs > 0; });
    router.Register("Page", [&](std::string_view) { return ++runs > 0; });
    router.SetPrecondition("Page", [](std::string_view argument) { return argument == "2"; });
    // An action without a precondition is allowed as soon as its name is known.
    EXPECT_TRUE(router.Allows("Upgrade"));
    EXPECT_TRUE(router.Allows("Page:2"));
    EXPECT_FALSE(router.Allows("Page:3"));
    EXPECT_FALSE(router.Allows("Unknown"));
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(log.warnings.empty());
}

TEST_F(Actions, UnknownOrRefusedActionsAreLoggedAndChangeNothing) {
    ShowScreen("menu");
    const char* slips[] = {"NoSuchAction", "NoSuchAction:3", "AgreePopUpAsk:maybe",
                           "DisagreePopUpAsk", "SoundSetting:loud", "SoundSetting:"};
    for (const char* action : slips) {
        SCOPED_TRACE(action);
        // Clearing on each pass makes the count below mean one warning per slip, not a running
        // total.
        log.warnings.clear();
        EXPECT_FALSE(router.Dispatch(action));
        EXPECT_EQ(log.warnings.size(), 1u);
    }
    // No animation has started and the volume is untouched, so the refused answers and sound
    // levels had no partial effect.
    EXPECT_EQ(scheduler.RunningCount(), 0);
    EXPECT_EQ(audio.Volume(), 1);
}

struct IndexCase {
    const char* argument;
    // Exclusive upper bound: a count of 7 admits 0 to 6, and a count of 0 admits nothing.
    int count;
    int index;  // -1: refused, and the output keeps its value
};

// The index of "ChooseMap:3", "TeamOffer:1" and the like: plain decimal digits below the count.
TEST(ActionIndex, OnlyPlainDigitsBelowTheCountAreAnIndex) {
    // Leading zeros are fine, so "06" gives 6, but a sign is refused even in "-0". The long values
    // probe the edge of int: 2147483646 is the largest index possible, and twenty digits must be
    // refused, not wrapped round.
    const IndexCase cases[] = {
        {"0", 7, 0},          {"6", 7, 6},   {"06", 7, 6},  {"7", 7, -1},
        {"", 7, -1},          {"-1", 7, -1}, {"-0", 7, -1}, {"+1", 7, -1},
        {"1a", 7, -1},        {" 1", 7, -1}, {"0", 0, -1},  {"2147483646", 2147483647, 2147483646},
        {"2147483647", 2147483647, -1},      {"99999999999999999999", 2147483647, -1},
    };
    for (const IndexCase& c : cases) {
        SCOPED_TRACE(c.argument);
        // Starting at -1 lets one comparison serve both outcomes, because a refused argument must
        // leave the output as it was.
        int index = -1;
        EXPECT_EQ(ActionRouter::ParseIndex(c.argument, c.count, index), c.index >= 0);
        EXPECT_EQ(index, c.index);
    }
}

TEST_F(Actions, ButtonOfAnUnknownActionIsLoggedWhenTapped) {
    ShowScreen("menu");
    tree.Get(layout["menu_team"])->action = "Typo:team";
    // The tap itself succeeds because it hits a button. The unknown action shows only in the log.
    EXPECT_TRUE(driver.Tap("menu_team"));
    EXPECT_EQ(log.warnings.size(), 1u);
    EXPECT_EQ(screens.currentMenu, "menu");
}

TEST_F(Actions, EveryMenuButtonSwitchesToItsScreen) {
    ShowScreen("menu");
    for (const char* screen : {"team", "transfers", "training", "academy", "merch", "league",
                               "sponsoroffer", "event", "stats", "settings", "menu"}) {
        SCOPED_TRACE(screen);
        EXPECT_TRUE(driver.Tap(std::string("menu_") + screen));
        Settle();
        EXPECT_EQ(screens.currentMenu, screen);
    }
    EXPECT_TRUE(log.warnings.empty());
}

TEST_F(Actions, SwitchFlagOfTheAnswerButtonsComesFromTheirAction) {
    ShowScreen("menu");
    screens.changeQuest = "team";
    screens.ShowPopUpAsk("?", false);
    Settle();
    EXPECT_TRUE(router.Dispatch("AgreePopUpAsk:0"));
    Settle();
    EXPECT_EQ(screens.currentMenu, "menu");
    // changeQuest isn't set again: the answer with flag 0 left the target "team" in place, and the
    // flag 1 below switches to it.
    screens.ShowPopUpAsk("?", false);
    Settle();
    EXPECT_TRUE(router.Dispatch("DisagreePopUpAsk:1"));
    Settle();
    EXPECT_EQ(screens.currentMenu, "team");
}

}  // namespace
}  // namespace quillor

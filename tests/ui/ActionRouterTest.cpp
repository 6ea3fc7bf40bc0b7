// Action strings from the layout reach their handlers; slips in the layout are logged, never
// fatal.

#include "ui/ActionRouter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"

namespace quillor {
namespace {

class Actions : public test::UiFixture {};

TEST_F(Actions, NameAndArgumentSplitAtTheFirstColon) {
    std::vector<std::string> got;
    router.Register("Probe", [&](std::string_view argument) {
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
    router.Register("Upgrade", [&](std::string_view) { return ++runs > 0; });
    router.Register("Page", [&](std::string_view) { return ++runs > 0; });
    router.SetPrecondition("Page", [](std::string_view argument) { return argument == "2"; });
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
        log.warnings.clear();
        EXPECT_FALSE(router.Dispatch(action));
        EXPECT_EQ(log.warnings.size(), 1u);
    }
    EXPECT_EQ(scheduler.RunningCount(), 0);
    EXPECT_EQ(audio.Volume(), 1);
}

TEST_F(Actions, ButtonOfAnUnknownActionIsLoggedWhenTapped) {
    ShowScreen("menu");
    tree.Get(layout["menu_team"])->action = "Typo:team";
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
    screens.ShowPopUpAsk("?", false);
    Settle();
    EXPECT_TRUE(router.Dispatch("DisagreePopUpAsk:1"));
    Settle();
    EXPECT_EQ(screens.currentMenu, "team");
}

}  // namespace
}  // namespace quillor

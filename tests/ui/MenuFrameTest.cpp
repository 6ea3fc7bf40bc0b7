// The menu frame's rail on every screen shape: each screen's item within a finger's reach and
// apart from the others, the rail hugging the left edge of the safe area and leaving the rest
// of the screen to the content, and the item of the screen shown lit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"

namespace quillor {
namespace {

constexpr const char* kScreens[] = {"menu",   "team",         "training", "transfers",
                                    "league", "academy",      "merch",    "sponsoroffer",
                                    "event",  "stats",        "settings"};
// The rail's width: the content of a framed screen starts 20 units right of it on the 16:9
// canvas (at x = -680).
constexpr float kRailWidth = 260;

class MenuFrame : public test::UiFixture {};

TEST_F(MenuFrame, EveryItemIsReachableOnTheRailAtEveryScreenShape) {
    struct Shape {
        Vec2 size;
        float notch;
    };
    const Shape shapes[] = {{{1920, 1080}, 0}, {{2340, 1080}, 96}, {{2400, 1080}, 96},
                            {{1920, 1200}, 0}, {{1920, 1440}, 0}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(std::to_string(static_cast<int>(shape.size.x)) + " x " +
                     std::to_string(static_cast<int>(shape.size.y)));
        SafeInsets insets;
        insets.left = shape.notch;
        tree.SetScreen(shape.size, insets);
        ShowScreen("team");
        const float safeLeft = -shape.size.x / 2 + shape.notch;
        std::vector<LayoutRect> items;
        for (const char* screen : kScreens) {
            const std::string name = std::string("menu_") + screen;
            const LayoutRect r = tree.WorldRect(layout[name]);
            EXPECT_GE(r.size.x, 88) << name;
            EXPECT_GE(r.size.y, 88) << name;
            EXPECT_GE(r.centre.x - r.size.x / 2, safeLeft) << name;
            EXPECT_LE(r.centre.x + r.size.x / 2, safeLeft + kRailWidth) << name;
            EXPECT_LE(r.centre.y + r.size.y / 2, shape.size.y / 2) << name;
            EXPECT_GE(r.centre.y - r.size.y / 2, -shape.size.y / 2) << name;
            // The icon at the size an icon needs, over its caption, both inside the item.
            const LayoutRect icon = tree.WorldRect(tree.Find(layout[name], name + "Icon"));
            const LayoutRect caption = tree.WorldRect(tree.Find(layout[name], name + "Caption"));
            EXPECT_GE(icon.size.x, 48) << name;
            EXPECT_GE(icon.size.y, 48) << name;
            EXPECT_GE(icon.centre.y - icon.size.y / 2, caption.centre.y + caption.size.y / 2 - 4) << name;
            EXPECT_LE(icon.centre.y + icon.size.y / 2, r.centre.y + r.size.y / 2) << name;
            EXPECT_GE(caption.centre.y - caption.size.y / 2, r.centre.y - r.size.y / 2) << name;
            EXPECT_FALSE(tree.Get(tree.Find(layout[name], name + "Caption"))->shrinkToFit)
                << name << ": the rail's captions keep one size";
            const LayoutRect middle{r.centre, {1, 1}};
            EXPECT_EQ(tree.TapReceiverAt(middle.centre.x, middle.centre.y), layout[name]) << name;
            for (const LayoutRect& other : items) {
                const bool apart = std::abs(r.centre.y - other.centre.y) * 2 >= r.size.y + other.size.y;
                EXPECT_TRUE(apart) << name << " overlaps an item above it";
            }
            items.push_back(r);
        }
    }
}

TEST_F(MenuFrame, TheItemOfTheScreenShownIsLit) {
    struct Case {
        const char* screen;
        const char* item;  // empty: none
    };
    const Case cases[] = {{"menu", "menu_menu"},
                          {"transferslist", "menu_transfers"},
                          {"sponsor", "menu_sponsoroffer"},
                          {"results", "menu_event"},
                          {"statteams", "menu_stats"},
                          {"settings", "menu_settings"},
                          {"teamchoice", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        ShowScreen(c.screen);
        const std::string item = c.item;
        EXPECT_EQ(driver.Shown("menuSelection"), !item.empty());
        if (!item.empty()) {
            EXPECT_EQ(tree.WorldPosition(layout["menuSelection"]).y,
                      tree.WorldPosition(layout[item]).y);
        }
    }
}

// Every framed screen shows the club's money and the date at the top right; the line is asked
// again when a screen opens and when a pop-up opens, so a spend shows at once.
TEST_F(MenuFrame, TheClubsMoneyAndTheDateStandOnEveryFramedScreen) {
    int32_t money = 120'000;
    screens.statusText = [&money] { return std::to_string(money) + " $ · 01 Jan 2021"; };
    for (const char* screen : kScreens) {
        SCOPED_TRACE(screen);
        ShowScreen(screen);
        EXPECT_TRUE(driver.Shown("menuStatus"));
        EXPECT_EQ(driver.Text("menuStatus"), "120000 $ · 01 Jan 2021");
    }
    money = 95'000;
    screens.ShowPopUp("Bought");
    EXPECT_EQ(driver.Text("menuStatus"), "95000 $ · 01 Jan 2021");
    Settle();
    screens.HidePopUp();
    Settle();
    ShowScreen("pickban");
    EXPECT_FALSE(driver.Shown("menuStatus")) << "the veto has no frame";
}

}  // namespace
}  // namespace quillor

#include "ui/parts/ScrollBack.h"

#include <gtest/gtest.h>

#include <memory>

#include "UiFixture.h"

namespace quillor {
namespace {

// A scrolling list inside a screen panel, clamped between -100 and 400.
class ScrollClamp : public test::UiBase {
protected:
    ScrollClamp() {
        screen = tree.Create(tree.Root(), LayoutKind::Panel, "screen");
        content = tree.Create(screen, LayoutKind::Panel, "content");
    }

    void Attach() {
        clamp = std::make_unique<ScrollBack>(tree, scheduler, content, -100.0f, 400.0f);
    }

    float& Y() { return tree.Get(content)->position.y; }

    LayoutHandle screen;
    LayoutHandle content;
    std::unique_ptr<ScrollBack> clamp;
};

TEST_F(ScrollClamp, PullsThePanelBackInsideBothBoundsEveryFrame) {
    Attach();
    ASSERT_TRUE(clamp->Clamping());
    EXPECT_EQ(clamp->rectTransform, content);
    struct Case {
        float dragged;
        float settled;
    };
    for (const Case c : {Case{-500, -100}, Case{900, 400}, Case{-100, -100}, Case{400, 400},
                         Case{150, 150}}) {
        Y() = c.dragged;
        clock.AdvanceFrame();
        EXPECT_FLOAT_EQ(Y(), c.settled) << "dragged to " << c.dragged;
    }
    tree.SetActive(content, false);
}

TEST_F(ScrollClamp, RunsOnlyWhileThePanelIsShown) {
    tree.SetActive(screen, false);
    Attach();
    EXPECT_FALSE(clamp->Clamping());
    Y() = 900;
    clock.RunFrames(4);
    EXPECT_FLOAT_EQ(Y(), 900);

    // Showing the screen shows the list and starts the clamp at once.
    tree.SetActive(screen, true);
    EXPECT_TRUE(clamp->Clamping());
    EXPECT_FLOAT_EQ(Y(), 400);

    // Hiding the list itself stops it; only one clamp runs after showing it again.
    tree.SetActive(content, false);
    EXPECT_FALSE(clamp->Clamping());
    EXPECT_EQ(scheduler.RunningCount(), 0);
    Y() = -500;
    clock.RunFrames(4);
    EXPECT_FLOAT_EQ(Y(), -500);
    tree.SetActive(content, true);
    tree.SetActive(screen, false);
    tree.SetActive(screen, true);
    EXPECT_EQ(scheduler.RunningCount(), 1);
    EXPECT_FLOAT_EQ(Y(), -100);

    // Destroying the clamp stops its routine.
    clamp.reset();
    EXPECT_EQ(scheduler.RunningCount(), 0);
}

TEST_F(ScrollClamp, EndsWhenItsPanelIsDestroyed) {
    Attach();
    tree.Destroy(screen);
    clock.AdvanceFrame();
    EXPECT_FALSE(clamp->Clamping());
}

}  // namespace
}  // namespace quillor

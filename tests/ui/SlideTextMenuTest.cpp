#include "ui/parts/SlideTextMenu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "UiFixture.h"

namespace quillor {
namespace {

// A carousel of `count` items, each a rectangle with its label inside, built and arranged as
// the layout builds one, with its two arrow buttons below.
class Carousel : public test::UiBase {
protected:

    void Build(int count) {
        panel = tree.Create(tree.Root(), LayoutKind::Panel, "carousel");
        tree.Get(panel)->size = {800, 100};
        for (int i = 0; i < count; ++i) {
            LayoutHandle rect = tree.Create(panel, LayoutKind::Panel, "item");
            tree.Get(rect)->position.y = 20;  // the arrangement sets x only
            LayoutHandle label = tree.Create(rect, LayoutKind::Text, "label");
            tree.Get(label)->text = "item " + std::to_string(i);
            tree.Get(label)->color.a = 0.9f;
            menu->texts.push_back(rect);
            menu->text.push_back(label);
        }
        menu->Arrange();
        left = MakeArrow(-300);
        right = MakeArrow(300);
        menu->BindArrows(left, right);
    }

    LayoutHandle MakeArrow(float x) {
        LayoutHandle arrow = tree.Create(tree.Root(), LayoutKind::Button, "arrow");
        tree.Get(arrow)->position = {x, -300};
        tree.Get(arrow)->size = {80, 80};
        return arrow;
    }

    // Frame-rate setting 0, 1 or 2, with the test clock stepping one frame of it.
    void SetRate(int rate) {
        CareerState::rateSetting = static_cast<uint8_t>(rate);
        CareerState::frameTime = 1.0f / static_cast<float>(128 >> rate);
        clock.SetFrameTime(CareerState::frameTime);
    }

    // Runs the current move to its end; the number of frames it took.
    int FinishMove() {
        const int64_t before = clock.FramesRun();
        EXPECT_TRUE(clock.RunUntil([this] { return !menu->transition; }, 100));
        return static_cast<int>(clock.FramesRun() - before);
    }

    // The arrangement around `centre`: rectangles at 0, ±175, ±300; labels white at the
    // centre, 0.5 and 0.75 darker one and two places out, sized 47, 37, 27 and 0 beyond.
    void ExpectArrangement(int centre) {
        ASSERT_EQ(menu->page, centre);
        for (size_t i = 0; i < menu->texts.size(); ++i) {
            SCOPED_TRACE("item " + std::to_string(i) + " around " + std::to_string(centre));
            const int offset = static_cast<int>(i) - centre;
            const int distance = std::abs(offset);
            const float side = offset < 0 ? -1.0f : 1.0f;
            const float x = distance == 0 ? 0.0f : distance == 1 ? 175.0f * side : 300.0f * side;
            const float shade = distance == 0 ? 1.0f : distance == 1 ? 0.5f : 0.25f;
            const float font = distance == 0 ? 47.0f : distance == 1 ? 37.0f : distance == 2 ? 27.0f : 0.0f;
            const LayoutObject& rect = *tree.Get(menu->texts[i]);
            const LayoutObject& label = *tree.Get(menu->text[i]);
            EXPECT_FLOAT_EQ(rect.position.x, x);
            EXPECT_FLOAT_EQ(rect.position.y, 20);
            EXPECT_FLOAT_EQ(label.fontSize, font);
            EXPECT_FLOAT_EQ(label.color.r, shade);
            EXPECT_FLOAT_EQ(label.color.g, shade);
            EXPECT_FLOAT_EQ(label.color.b, shade);
            EXPECT_FLOAT_EQ(label.color.a, 0.9f);
        }
    }

    std::unique_ptr<SlideTextMenu> menu = std::make_unique<SlideTextMenu>(tree, scheduler);
    LayoutHandle panel;
    LayoutHandle left;
    LayoutHandle right;
};

TEST_F(Carousel, StartsCentredOnTheThirdItemWithTheCentreAt47Points) {
    Build(5);
    EXPECT_EQ(SlideTextMenu::kCentreFontSize, 47);
    ExpectArrangement(2);
}

TEST_F(Carousel, ArrowsMoveOneItemUntilEitherEndOfTheList) {
    Build(5);
    for (int expected : {3, 4, 4}) {
        ASSERT_TRUE(tree.TapObject(right));
        if (menu->transition) FinishMove();
        ExpectArrangement(expected);
    }
    EXPECT_FALSE(menu->transition);
    for (int expected : {3, 2, 1, 0, 0}) {
        ASSERT_TRUE(tree.TapObject(left));
        if (menu->transition) FinishMove();
        ExpectArrangement(expected);
    }
    EXPECT_FALSE(menu->transition);
}

TEST_F(Carousel, APressWhileMovingIsIgnored) {
    Build(5);
    menu->Right();
    clock.RunFrames(3);
    menu->Right();
    menu->Left();
    EXPECT_EQ(scheduler.RunningCount(), 1);
    FinishMove();
    ExpectArrangement(3);
    // Once the move is over the arrows work again.
    menu->Left();
    FinishMove();
    ExpectArrangement(2);
}

// At every frame-rate setting a move takes 0.25 s in whole-point font steps and lands exactly
// on the arrangement one item further: the item leaving the five shrinks to 0 and the one
// coming in grows to 27. Seven items, so that both directions have an item coming in and one
// leaving, and one item stays parked throughout.
struct RateCase {
    int rate;
    int steps;
};
void PrintTo(const RateCase& c, std::ostream* out) {
    *out << "setting " << c.rate << ", " << c.steps << " steps";
}

class CarouselAtRate : public Carousel, public ::testing::WithParamInterface<RateCase> {};

TEST_P(CarouselAtRate, MoveTakesAQuarterSecondAndShiftsTheArrangementByOne) {
    const RateCase rate = GetParam();
    SetRate(rate.rate);
    Build(7);

    auto wholePointsOnly = [this] {
        for (LayoutHandle label : menu->text) {
            const float size = tree.Get(label)->fontSize;
            EXPECT_EQ(size, std::floor(size));
            EXPECT_GE(size, 0);
            EXPECT_LE(size, 47);
        }
    };
    struct Move {
        bool right;
        int page;
        int entering;
        int leaving;
    };
    for (const Move move : {Move{true, 3, 5, 0}, Move{false, 2, 0, 5}}) {
        SCOPED_TRACE(move.right ? "right" : "left");
        const int64_t before = clock.FramesRun();
        if (move.right) menu->Right();
        else menu->Left();
        ASSERT_TRUE(menu->transition);
        while (menu->transition && clock.FramesRun() - before < 100) {
            wholePointsOnly();
            clock.AdvanceFrame();
        }
        EXPECT_EQ(clock.FramesRun() - before, rate.steps);
        EXPECT_FLOAT_EQ(static_cast<float>(rate.steps) * CareerState::frameTime, 0.25f);
        EXPECT_FLOAT_EQ(tree.Get(menu->text[move.entering])->fontSize, 27);
        EXPECT_FLOAT_EQ(tree.Get(menu->text[move.leaving])->fontSize, 0);
        EXPECT_FLOAT_EQ(tree.Get(menu->text[move.page])->fontSize, 47);
        ExpectArrangement(move.page);
    }
}

INSTANTIATE_TEST_SUITE_P(EverySetting, CarouselAtRate,
                         ::testing::Values(RateCase{0, 32}, RateCase{1, 16}, RateCase{2, 8}),
                         [](const auto& param) { return "Rate" + std::to_string(param.param.rate); });

TEST_F(Carousel, DestroyingTheCarouselStopsItsMove) {
    Build(5);
    menu->Right();
    clock.RunFrames(2);
    menu.reset();
    EXPECT_EQ(scheduler.RunningCount(), 0);
    // Its arrows no longer reach it.
    EXPECT_TRUE(tree.TapObject(right));
    EXPECT_EQ(scheduler.RunningCount(), 0);
}

}  // namespace
}  // namespace quillor

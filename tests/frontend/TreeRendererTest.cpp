// Drawing the layout tree, checked pixel by pixel at chosen points.

#include "frontend/TreeRenderer.h"

#include "FrontendFixture.h"

namespace quillor {
namespace {

using test::Rgb;

// Builds small layouts in the fixture's tree, draws them and reads the picture back, either at
// single canvas points or as the bounding box of the bright pixels. Canvas points count from the
// middle of the window with y up, while window pixels count from the top left with y down. A
// change to the tree is seen only after another Draw, so the pixel checks follow one. The wrapping
// test needs no picture and asks the text renderer for its lines directly.
class TreeRendererTest : public test::FrontendFixture {
protected:
    void SetUp() override { Open(1920, 1080); }  // one canvas unit is one pixel

    // The bounding box, in canvas units (x right, y up), of the bright pixels inside a canvas
    // rectangle.
    struct Box {
        // The bounds start inside out, so the first bright pixel sets all four, and left stays
        // above right only when none was found. A single pixel gives left equal to right and is
        // not empty.
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        bool Empty() const { return left > right; }
    };
    // Samples every second pixel each way, so an edge can be off by a pixel or so. Only red is
    // compared, so pure green or blue shapes count as dark.
    Box Lit(const LayoutRect& area) const {
        Box box;
        // An 800 x 300 area centred on 0, 0 gives x from 560 to 1360 and y from 390 to 690. The
        // centre's y is subtracted because window rows run downwards.
        const int x0 = static_cast<int>(960 + area.centre.x - area.size.x / 2);
        const int x1 = static_cast<int>(960 + area.centre.x + area.size.x / 2);
        const int y0 = static_cast<int>(540 - area.centre.y - area.size.y / 2);
        const int y1 = static_cast<int>(540 - area.centre.y + area.size.y / 2);
        for (int y = y0; y < y1; y += 2) {
            for (int x = x0; x < x1; x += 2) {
                if (Pixel(x, y).r < 128) continue;
                box.left = std::min(box.left, static_cast<float>(x - 960));
                box.right = std::max(box.right, static_cast<float>(x - 960));
                box.top = std::max(box.top, static_cast<float>(540 - y));
                box.bottom = std::min(box.bottom, static_cast<float>(540 - y));
            }
        }
        return box;
    }
};

TEST_F(TreeRendererTest, AShownObjectIsDrawnInItsColourAndAHiddenOneLeavesTheBackground) {
    const LayoutHandle panel = Block(tree.Root(), {0, 0}, {400, 400}, {1, 0, 0, 1}, LayoutKind::Panel);
    Draw();
    EXPECT_TRUE(Near(CanvasPixel(0, 0), 255, 0, 0)) << CanvasPixel(0, 0);
    const Rgb background = CanvasPixel(400, 0);
    EXPECT_TRUE(Near(background, 14, 17, 22)) << "the theme's background: " << background;

    tree.SetActive(panel, false);
    Draw();
    EXPECT_TRUE(Near(CanvasPixel(0, 0), 14, 17, 22)) << CanvasPixel(0, 0);
    // Shown again before the scale goes to zero, so that the background in the last check comes
    // from the scale and not from the hidden state.
    tree.SetActive(panel, true);
    tree.Get(panel)->scale = {0, 0, 0};  // a closed pop-up
    Draw();
    EXPECT_TRUE(Near(CanvasPixel(0, 0), 14, 17, 22)) << CanvasPixel(0, 0);
}

TEST_F(TreeRendererTest, ScaleShrinksTheDrawnRectangleAndOpacityBlends) {
    const LayoutHandle holder = tree.Create(tree.Root(), LayoutKind::Panel, "holder");
    tree.Get(holder)->position = {-400, 0};
    // The child inherits this scale: its 400 units become 200, from -500 to -300, so the probes at
    // -310 and -290 lie on either side of its right edge.
    tree.Get(holder)->scale = {0.5f, 0.5f, 1};
    Block(holder, {0, 0}, {400, 400}, {0, 0, 1, 1});
    // At opacity 0.5 each channel is the mean of red and the background: (255 + 14) / 2 = 134.5,
    // 17 / 2 = 8.5 and 22 / 2 = 11.
    Block(tree.Root(), {400, 0}, {200, 200}, {1, 0, 0, 0.5f});
    Draw();
    EXPECT_TRUE(Near(CanvasPixel(-400 + 90, 0), 0, 0, 255)) << "inside the halved square";
    EXPECT_TRUE(Near(CanvasPixel(-400 + 110, 0), 14, 17, 22)) << "outside it: 400 x 0.5 = 200 wide";
    // Half of red over the background.
    EXPECT_TRUE(Near(CanvasPixel(400, 0), 134, 8, 11)) << CanvasPixel(400, 0);
}

// Pictures at rest are drawn from rasters baked in their colour: an icon keeps its
// see-through parts, a rounded frame its corners, and both show the tint where they are solid,
// at rest, while scaling and while fading alike.
TEST_F(TreeRendererTest, TintedPicturesShowTheirColourWhereSolidAndTheBackgroundElsewhere) {
    const LayoutHandle icon = Block(tree.Root(), {-400, 0}, {200, 200}, {1, 0, 0, 1});
    tree.Get(icon)->picture = "icon_close";
    const LayoutHandle card = Block(tree.Root(), {300, 0}, {400, 200}, {0, 0, 1, 1});
    tree.Get(card)->picture = "card";
    for (const float scale : {1.0f, 0.999f}) {  // at rest, then as an animation step
        SCOPED_TRACE(scale);
        // At 0.999 the 400-unit card loses only 0.4 units of width, 0.2 at each side, so the same
        // probes hold for both scales.
        tree.Get(icon)->scale = {scale, scale, 1};
        tree.Get(card)->scale = {scale, scale, 1};
        Draw();
        EXPECT_TRUE(Near(CanvasPixel(-400, 0), 255, 0, 0)) << "the cross's middle";
        EXPECT_TRUE(Near(CanvasPixel(-400 + 60, 0), 14, 17, 22)) << "between its strokes";
        EXPECT_TRUE(Near(CanvasPixel(300, 0), 0, 0, 255)) << "the frame's middle";
        // The card spans 100 to 500 across and -100 to 100 up. This probe is 5 units inside the
        // left edge at mid-height, while the next, 2 units from both the left and top edges, falls
        // outside the rounding.
        EXPECT_TRUE(Near(CanvasPixel(300 - 195, 0), 0, 0, 255)) << "its left edge";
        EXPECT_TRUE(Near(CanvasPixel(300 - 198, 98), 14, 17, 22)) << "its rounded corner";
    }
    tree.Get(icon)->scale = {1, 1, 1};
    tree.Get(icon)->color = {1, 0, 0, 0.5f};
    for (int frame = 0; frame < 3; ++frame) Draw();  // a steady fade is baked in too
    EXPECT_TRUE(Near(CanvasPixel(-400, 0), 134, 8, 11)) << CanvasPixel(-400, 0);
}

TEST_F(TreeRendererTest, AClippingPanelCutsItsChildrenAtItsEdges) {
    const LayoutHandle frame = tree.Create(tree.Root(), LayoutKind::Panel, "frame");
    tree.Get(frame)->size = {200, 200};
    tree.Get(frame)->clipChildren = true;
    // The child would reach 300 units each way, so the background at 105 can only come from the
    // cut at the panel's edge, 100.
    Block(frame, {0, 0}, {600, 600}, {0, 1, 0, 1});
    Draw();
    EXPECT_TRUE(Near(CanvasPixel(95, 95), 0, 255, 0));
    EXPECT_TRUE(Near(CanvasPixel(105, 0), 14, 17, 22)) << CanvasPixel(105, 0);
    EXPECT_TRUE(Near(CanvasPixel(0, -105), 14, 17, 22)) << CanvasPixel(0, -105);
}

TEST_F(TreeRendererTest, ALabelLandsWhereItsAlignmentSaysInItsBox) {
    const LayoutRect box{{0, 0}, {800, 300}};
    const LayoutHandle label = tree.Create(tree.Root(), LayoutKind::Text, "label");
    LayoutObject* object = tree.Get(label);
    object->size = box.size;
    object->text = "MMMM";
    object->fontSize = 60;
    struct Case {
        HAlign h;
        VAlign v;
        const char* where;
    };
    const Case cases[] = {
        {HAlign::Left, VAlign::Top, "top left"},        {HAlign::Center, VAlign::Middle, "centre"},
        {HAlign::Right, VAlign::Bottom, "bottom right"}, {HAlign::Left, VAlign::Bottom, "bottom left"},
    };
    for (const Case& c : cases) {
        tree.Get(label)->hAlign = c.h;
        tree.Get(label)->vAlign = c.v;
        Draw();
        const Box lit = Lit(box);
        // Must stop the test here: an empty box has bounds of 1e9 and -1e9, whose mean is 0, and
        // would pass the centre checks.
        ASSERT_FALSE(lit.Empty()) << c.where;
        const float middleX = (lit.left + lit.right) / 2;
        const float middleY = (lit.top + lit.bottom) / 2;
        // The box ends at 400 across and 150 up or down. The limits leave 20 units at the sides,
        // 40 at the top and 30 at the bottom, as letters need not touch the edges of their line.
        if (c.h == HAlign::Left) {
            EXPECT_LT(lit.left, -380.0f) << c.where;
        } else if (c.h == HAlign::Right) {
            EXPECT_GT(lit.right, 380.0f) << c.where;
        } else {
            EXPECT_NEAR(middleX, 0.0f, 6.0f) << c.where;
        }
        if (c.v == VAlign::Top) {
            EXPECT_GT(lit.top, 110.0f) << c.where;
        } else if (c.v == VAlign::Bottom) {
            EXPECT_LT(lit.bottom, -120.0f) << c.where;
        } else {
            EXPECT_NEAR(middleY, 0.0f, 10.0f) << c.where;
        }
    }
}

TEST_F(TreeRendererTest, ATextTooWideForItsBoxShrinksToFitIt) {
    const LayoutHandle label = tree.Create(tree.Root(), LayoutKind::Text, "label");
    LayoutObject* object = tree.Get(label);
    object->size = {300, 80};
    object->text = "Speichern und beenden";
    object->fontSize = 40;
    Draw();
    // Searches 600 units, twice the label's width, so that text running out of the box would be
    // seen. The limits are the box's 150 plus 2 units.
    const Box fitted = Lit({{0, 0}, {600, 200}});
    EXPECT_GE(fitted.left, -152.0f);
    EXPECT_LE(fitted.right, 152.0f);

    // The first half relies on shrinking being on by default. This half shows that the text really
    // is too wide at its full size, without which the first would prove nothing.
    tree.Get(label)->shrinkToFit = false;
    Draw();
    const Box overflowing = Lit({{0, 0}, {800, 200}});
    EXPECT_LT(overflowing.left, -160.0f) << "without shrinking the text runs out of its box";
}

// Wrapping breaks at spaces, but never inside an amount: its digit groups and its currency
// sign stay on one line.
TEST_F(TreeRendererTest, WrappedTextKeepsAnAmountOnOneLine) {
    const TextRenderer::Layout& layout =
        text->Fit("с трансферной ценой 4 950 000 $", 36, 36, 400, 400, true, false, false);
    // Stops on a short result, since back() on an empty list is undefined.
    ASSERT_GE(layout.lines.size(), 2u);
    // An exact match shows that none of the amount's three spaces became a break and that no word
    // before it shares the line.
    EXPECT_EQ(layout.lines.back(), "4 950 000 $");
    const TextRenderer::Layout& words = text->Fit("one two three four five six seven", 36, 36,
                                                  200, 400, true, false, false);
    EXPECT_GE(words.lines.size(), 3u) << "spaces between words still break";
}

TEST_F(TreeRendererTest, TheTopPopUpIsDrawnOverAShadeAndTheOthersUnderIt) {
    Block(tree.Root(), {-600, 0}, {200, 200}, {1, 1, 1, 1});
    const LayoutHandle first = Block(tree.Root(), {0, 0}, {300, 300}, {0, 1, 0, 1});
    const LayoutHandle second = Block(tree.Root(), {300, 0}, {300, 300}, {0, 0, 1, 1});
    // Opened in the other order than the tree's: the second is below the first.
    tree.PushModal(second);
    // The last one pushed is on top, although it was created first, so the order of these calls
    // decides and not the order in the tree.
    tree.PushModal(first);
    Draw();
    EXPECT_TRUE(Near(CanvasPixel(100, 0), 0, 255, 0)) << "the one opened last is on top";
    // The white block would read 255 unshaded, so a value under 120 means the shade took more than
    // half of it. The same limit serves for the blue of the waiting pop-up, which spans 150 to
    // 450.
    const Rgb shaded = CanvasPixel(-600, 0);
    EXPECT_LT(shaded.r, 120) << "the screen under the pop-ups is shaded: " << shaded;
    EXPECT_LT(CanvasPixel(400, 0).b, 120) << "so is the pop-up waiting under the top one";
}

}  // namespace
}  // namespace quillor

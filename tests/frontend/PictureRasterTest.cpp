// The picture cache's work on the processor: fitting a picture to a size, tinting, and putting
// a nine-slice frame together with its opaque bands, on surfaces in memory.

#include "frontend/PictureRaster.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace quillor {
namespace {

struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

Rgba PixelAt(SDL_Surface* surface, int x, int y) {
    const SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    const auto* px = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + 4 * x;
    return {px[0], px[1], px[2], px[3]};
}

// Three upright stripes, red, green and blue, 10 units wide each.
const std::string kStripes =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="10" viewBox="0 0 30 10">)"
    R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/>)"
    R"(<rect x="10" y="0" width="10" height="10" fill="#00ff00"/>)"
    R"(<rect x="20" y="0" width="10" height="10" fill="#0000ff"/>)"
    R"(</svg>)";

// A white square 30 units wide with corners rounded by 10, and the same as an outline.
const std::string kRounded =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="30" viewBox="0 0 30 30">)"
    R"(<rect x="0" y="0" width="30" height="30" rx="10" fill="#ffffff"/></svg>)";
const std::string kOutline =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="30" viewBox="0 0 30 30">)"
    R"(<rect x="2" y="2" width="26" height="26" rx="10" fill="none" stroke="#ffffff" stroke-width="4"/></svg>)";

TEST(PictureRaster, AFittedPictureIsStretchedToTheSizeOrCutToItsMiddleWhenItKeepsItsShape) {
    struct Case {
        bool cover;
        Rgba left, middle, right;
    };
    const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    for (const Case c : {Case{false, red, green, blue}, Case{true, green, green, green}}) {
        SCOPED_TRACE(c.cover ? "cover" : "stretch");
        const SurfacePtr fitted = PictureRaster::Fit(kStripes, 30, 10, 12, 12, 0xFFFFFFFF, c.cover);
        ASSERT_NE(fitted, nullptr);
        EXPECT_EQ(fitted->w, 12);
        EXPECT_EQ(fitted->h, 12);
        EXPECT_EQ(PixelAt(fitted.get(), 1, 6), c.left);
        EXPECT_EQ(PixelAt(fitted.get(), 6, 6), c.middle);
        EXPECT_EQ(PixelAt(fitted.get(), 10, 6), c.right);
        EXPECT_TRUE(PictureRaster::IsOpaque(fitted.get()));
    }
    for (const int side : {0, kMaxRasterSide + 1}) {
        EXPECT_EQ(PictureRaster::Fit(kStripes, 30, 10, side, 10, 0xFFFFFFFF, false), nullptr);
    }
}

TEST(PictureRaster, ATintMultipliesEveryChannelAndWhiteLeavesThePixelsAsTheyAre) {
    EXPECT_EQ(PictureRaster::Pack({1, 0.5f, 0, 0.25f}), 0x40FF8000u);
    struct Case {
        Uint32 tint;
        Rgba green;
    };
    for (const Case c : {Case{0xFFFFFFFF, {0, 255, 0, 255}}, Case{0x80FF8000, {0, 128, 0, 128}}}) {
        const SurfacePtr fitted = PictureRaster::Fit(kStripes, 30, 10, 30, 10, c.tint, false);
        ASSERT_NE(fitted, nullptr);
        EXPECT_EQ(PixelAt(fitted.get(), 15, 5), c.green) << std::hex << c.tint;
        EXPECT_EQ(PictureRaster::IsOpaque(fitted.get()), (c.tint >> 24) == 0xFF);
    }
}

// A rounded frame put together at a larger size keeps its corners and is opaque all the way
// across between them; an outline has no opaque band and so no packed corners.
TEST(PictureRaster, AComposedFrameKeepsItsCornersAndFindsTheBandsThatAreOpaqueAcross) {
    const SurfacePtr rounded = PictureRaster::Rasterise(kRounded, 30, 30);
    ASSERT_NE(rounded, nullptr);
    const ComposedFrame frame = PictureRaster::Compose(rounded.get(), 10, 100, 50, 10, 0xFF0000FF);
    ASSERT_NE(frame.pixels, nullptr);
    EXPECT_EQ(frame.pixels->w, 100);
    EXPECT_EQ(frame.pixels->h, 50);
    EXPECT_TRUE(frame.Banded());
    EXPECT_EQ(frame.top, 10);
    EXPECT_EQ(frame.bottom, 40);
    EXPECT_EQ(frame.left, 10);
    EXPECT_EQ(frame.right, 90);
    EXPECT_EQ(PixelAt(frame.pixels.get(), 50, 25), (Rgba{0, 0, 255, 255}));  // tinted blue
    EXPECT_EQ(PixelAt(frame.pixels.get(), 0, 0).a, 0);                        // a round corner
    ASSERT_NE(frame.corners, nullptr);
    EXPECT_EQ(frame.corners->w, 20);
    EXPECT_EQ(frame.corners->h, 20);
    EXPECT_EQ(PixelAt(frame.corners.get(), 0, 0).a, 0);

    const SurfacePtr outline = PictureRaster::Rasterise(kOutline, 30, 30);
    ASSERT_NE(outline, nullptr);
    const ComposedFrame hollow = PictureRaster::Compose(outline.get(), 10, 100, 50, 10, 0xFFFFFFFF);
    ASSERT_NE(hollow.pixels, nullptr);
    EXPECT_FALSE(hollow.Banded());
    EXPECT_EQ(hollow.corners, nullptr);
}

TEST(PictureRaster, AnimatedSizesRoundUpToAHandfulOfSteps) {
    EXPECT_EQ(PictureRaster::RoundUpToStep(0.5f), 1);
    for (const float pixels : {2.0f, 37.0f, 100.0f, 999.0f}) {
        const int size = PictureRaster::RoundUpToStep(pixels);
        EXPECT_GE(size, pixels);
        EXPECT_LE(size, pixels * 1.1f + 1);
    }
    // A pop-up growing from nothing to 1 000 pixels is rasterised at fewer than a hundred sizes.
    std::set<int> sizes;
    for (int pixels = 1; pixels <= 1000; ++pixels) {
        sizes.insert(PictureRaster::RoundUpToStep(static_cast<float>(pixels)));
    }
    EXPECT_LT(sizes.size(), 100u);
}

}  // namespace
}  // namespace quillor

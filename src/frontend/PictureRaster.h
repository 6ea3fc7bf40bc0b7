#pragma once
// The picture cache's work on the processor, apart from any renderer: a picture rasterised
// from its SVG text, fitted to a size (stretched, or cut to its middle), tinted, tested for
// see-through pixels, and a nine-slice frame put together at one size with the rows and
// columns that are opaque all the way across. Everything here works on surfaces in memory
// and can be tested without a window.

#include <SDL2/SDL.h>

#include <string>

#include "frontend/SdlHandles.h"
#include "platform/LayoutObject.h"

namespace quillor {

// What a raster of a picture holds.
enum class RasterKind {
    Plain,        // the picture itself at a size, untinted (tinted as it is copied)
    Fitted,       // a plain picture at exactly its drawn size, in one colour
    FittedCover,  // the same for a picture that keeps its proportions and is cut to the size
    Frame,        // a nine-slice frame put together at one size and corner size, in one colour
};

// The largest side of a raster; larger draws are stretched from it.
inline constexpr int kMaxRasterSide = 4096;

// A frame put together from its nine pieces, tinted. [top, bottom) and [left, right) are the
// rows and columns opaque all the way across; when they form no band each, top == bottom or
// left == right. `corners` holds the four see-through corners packed side by side (absent when
// there is no band, or it could not be made).
struct ComposedFrame {
    SurfacePtr pixels;
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    SurfacePtr corners;
    bool Banded() const { return top < bottom && left < right; }
};

class PictureRaster {
public:
    // The picture of `svg` at w x h pixels (its natural size when w is 0); empty when it does
    // not read.
    static SurfacePtr Rasterise(const std::string& svg, int w, int h);

    // Whether no pixel is see-through; whether every pixel has one colour (of an opaque
    // surface), and which.
    static bool IsOpaque(SDL_Surface* surface);
    static bool SolidColour(SDL_Surface* surface, Color& colour);

    // A tint as 0xAARRGGBB, each channel rounded from 0–1; one channel so rounded.
    static Uint32 Pack(const Color& tint);
    static Uint8 Channel(float value);
    // Multiplies every pixel of an RGBA32 surface by a tint (0xAARRGGBB).
    static void Tint(SDL_Surface* surface, Uint32 tint);

    // Animated sizes round up to powers of a step of about 9 %, so a growing pop-up is
    // rasterised at a handful of sizes.
    static int RoundUpToStep(float pixels);

    // A plain picture (natural size naturalW x naturalH) at exactly w x h in RGBA32, tinted:
    // rasterised at the scale that covers the size, then stretched to it where the proportions
    // differ or, for a cover picture, cut to its middle. Empty for a size out of range.
    static SurfacePtr Fit(const std::string& svg, float naturalW, float naturalH, int w, int h,
                          Uint32 tint, bool cover);

    // A nine-slice frame of w x h from the picture's raster `base`, whose corners are
    // `sourceCorner` pixels, with corners of `corner` pixels (smaller when the frame is too
    // small for two side by side), tinted. Empty pixels for a size out of range.
    static ComposedFrame Compose(SDL_Surface* base, int sourceCorner, int w, int h, int corner,
                                 Uint32 tint);
};

}  // namespace quillor

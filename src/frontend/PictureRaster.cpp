/*
 * Makes pixel surfaces from SVG text and works on them in main memory, keeping nothing between
 * calls. Fit and Compose are the two full paths: each refuses sizes out of range, builds an RGBA32
 * surface of the asked size and tints it. Compose goes on to read the tinted alpha, since that
 * decides which rows and columns are opaque and what is packed as corners. Pixels are handled as
 * bytes in the order R, G, B, A, whereas a packed tint is the number 0xAARRGGBB, so the two must
 * not be mixed up.
 */
#include "frontend/PictureRaster.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace quillor {

namespace {

// Eight steps double a size, so a raster rounded up is at most about 9 % larger than asked, apart
// from the rounding to whole pixels.
constexpr float kSizeStep = 1.0905077f;  // 2^(1/8)

SurfacePtr NewSurface(int w, int h) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
}

}  // namespace

// The stream reads the string's own bytes without copying them, so `svg` must stay unchanged until
// the load is over. The loader leaves the stream open, hence the close here, whether or not a
// surface came back.
SurfacePtr PictureRaster::Rasterise(const std::string& svg, int w, int h) {
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (source == nullptr) return nullptr;
    SurfacePtr surface(w > 0 ? IMG_LoadSizedSVG_RW(source, w, h) : IMG_LoadSVG_RW(source));
    SDL_RWclose(source);
    return surface;
}

// Only red, green and blue are compared, and the alpha handed back is fixed at 1, so the answer
// means something only for a surface that IsOpaque accepts. `colour` gets the first pixel's colour
// even when the result is false; it is left alone only when the conversion fails.
bool PictureRaster::SolidColour(SDL_Surface* surface, Color& colour) {
    const SurfacePtr pixels(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (pixels == nullptr) return false;
    const auto* first = static_cast<const Uint8*>(pixels->pixels);
    bool solid = true;
    for (int y = 0; y < pixels->h && solid; ++y) {
        const auto* px = static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch;
        for (int x = 0; x < pixels->w; ++x, px += 4) {
            if (px[0] != first[0] || px[1] != first[1] || px[2] != first[2]) {
                solid = false;
                break;
            }
        }
    }
    colour = {first[0] / 255.0f, first[1] / 255.0f, first[2] / 255.0f, 1};
    return solid;
}

// Reads the surface in its own format, without a converted copy. No alpha mask means no pixel can
// be see-through; with one, pixels are read four bytes apart, so such a surface must have 32 bits
// per pixel. The first pixel lacking any alpha bit ends the search.
bool PictureRaster::IsOpaque(SDL_Surface* surface) {
    if (surface->format->Amask == 0) return true;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            const Uint32 pixel = *reinterpret_cast<const Uint32*>(row + 4 * x);
            if ((pixel & surface->format->Amask) != surface->format->Amask) {
                opaque = false;
                break;
            }
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return opaque;
}

Uint8 PictureRaster::Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

// Each channel is widened to 32 bits before its shift. Red at half opacity packs to 0x80FF0000,
// and opaque white to 0xFFFFFFFF, the value Tint takes as nothing to do.
Uint32 PictureRaster::Pack(const Color& tint) {
    return (Uint32{Channel(tint.a)} << 24) | (Uint32{Channel(tint.r)} << 16) |
           (Uint32{Channel(tint.g)} << 8) | Uint32{Channel(tint.b)};
}

// Changes the surface in place, so a second call multiplies again. Colour and alpha are scaled
// separately (the colour is not premultiplied), and the division rounds down: 200 under a channel
// of 128 gives 25600 / 255, stored as 100.
void PictureRaster::Tint(SDL_Surface* surface, Uint32 tint) {
    const Uint32 ta = (tint >> 24) & 0xFF;
    const Uint32 tr = (tint >> 16) & 0xFF;
    const Uint32 tg = (tint >> 8) & 0xFF;
    const Uint32 tb = tint & 0xFF;
    if (tint == 0xFFFFFFFF) return;
    for (int y = 0; y < surface->h; ++y) {
        auto* px = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x, px += 4) {
            px[0] = static_cast<Uint8>(px[0] * tr / 255);
            px[1] = static_cast<Uint8>(px[1] * tg / 255);
            px[2] = static_cast<Uint8>(px[2] * tb / 255);
            px[3] = static_cast<Uint8>(px[3] * ta / 255);
        }
    }
}

// Finds the power of the step at or above the size, then rounds to a whole pixel: 100 lies between
// steps 53 and 54, and step 54 is 107.6, so it gives 108. Sizes of 1 or less, zero included, skip
// the logarithm. The result is not held to kMaxRasterSide.
int PictureRaster::RoundUpToStep(float pixels) {
    if (pixels <= 1) return 1;
    // The small allowance keeps a size that already is a step from being pushed to the next one by
    // float rounding.
    const float steps = std::ceil(std::log(pixels) / std::log(kSizeStep) - 1e-4f);
    return static_cast<int>(std::ceil(std::pow(kSizeStep, steps)));
}

SurfacePtr PictureRaster::Fit(const std::string& svg, float naturalW, float naturalH, int w, int h,
                              Uint32 tint, bool cover) {
    if (w < 1 || h < 1 || w > kMaxRasterSide || h > kMaxRasterSide) return nullptr;
    // The larger ratio makes the raster reach the target on both sides. A 100 x 50 picture fitted
    // to 60 x 60 takes 1.2 and becomes 120 x 60; cover then keeps columns 30 to 89, while a
    // stretch squeezes all 120 into 60. Both natural sizes must be above zero.
    const float scale = std::max(static_cast<float>(w) / naturalW, static_cast<float>(h) / naturalH);
    const int cw = std::clamp(static_cast<int>(std::lround(naturalW * scale)), 1, kMaxRasterSide);
    const int ch = std::clamp(static_cast<int>(std::lround(naturalH * scale)), 1, kMaxRasterSide);
    const SurfacePtr drawn = Rasterise(svg, cw, ch);
    if (drawn == nullptr) return nullptr;
    SurfacePtr pixels(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (pixels == nullptr) return nullptr;
    if (pixels->w != w || pixels->h != h) {
        SurfacePtr out = NewSurface(w, h);
        if (out == nullptr) return nullptr;
        // Without this the blit would blend onto the empty surface and darken the colour of half
        // see-through edges; now colour and alpha are copied as they are.
        SDL_SetSurfaceBlendMode(pixels.get(), SDL_BLENDMODE_NONE);
        if (cover) {
            SDL_Rect middle{(pixels->w - w) / 2, (pixels->h - h) / 2, w, h};
            SDL_BlitSurface(pixels.get(), &middle, out.get(), nullptr);
        } else {
            SDL_BlitScaled(pixels.get(), nullptr, out.get(), nullptr);
        }
        pixels = std::move(out);
    }
    Tint(pixels.get(), tint);
    return pixels;
}

ComposedFrame PictureRaster::Compose(SDL_Surface* base, int sourceCorner, int w, int h, int corner,
                                     Uint32 tint) {
    ComposedFrame frame;
    if (w < 1 || h < 1 || w > kMaxRasterSide || h > kMaxRasterSide) return frame;
    SurfacePtr out = NewSurface(w, h);
    if (out == nullptr) return frame;
    SDL_FillRect(out.get(), nullptr, 0);
    // This setting stays on the caller's surface after the call.
    SDL_SetSurfaceBlendMode(base, SDL_BLENDMODE_NONE);
    // Corners give way in a small frame: 30 pixels wide with corners of 20 gets two of 15 and a
    // middle of no width, which the loop skips.
    const int cx = std::min(corner, w / 2);
    const int cy = std::min(corner, h / 2);
    const int sc = sourceCorner;
    // The cut lines of the nine pieces, in the source and in the frame. With a base 64 wide,
    // source corners of 16 and a frame of 200 with corners of 16, the columns are 0, 16, 48, 64
    // and 0, 16, 184, 200: corners are copied one to one and the middle 32 stretch to 168.
    const int sx[4] = {0, sc, base->w - sc, base->w};
    const int sy[4] = {0, sc, base->h - sc, base->h};
    const int dx[4] = {0, cx, w - cx, w};
    const int dy[4] = {0, cy, h - cy, h};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            SDL_Rect src{sx[column], sy[row], sx[column + 1] - sx[column], sy[row + 1] - sy[row]};
            SDL_Rect dst{dx[column], dy[row], dx[column + 1] - dx[column], dy[row + 1] - dy[row]};
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            if (src.w == dst.w && src.h == dst.h) {
                SDL_BlitSurface(base, &src, out.get(), &dst);
            } else {
                SDL_BlitScaled(base, &src, out.get(), &dst);
            }
        }
    }
    // Tint, and find the rows and columns without a see-through pixel.
    Tint(out.get(), tint);
    // One see-through pixel rules out both its row and its column, so in a banded frame all
    // see-through pixels lie in the four corners outside both bands. A tint below full opacity
    // leaves no solid row at all.
    std::vector<bool> solidRow(static_cast<std::size_t>(h), true);
    std::vector<bool> solidColumn(static_cast<std::size_t>(w), true);
    for (int y = 0; y < h; ++y) {
        const auto* px = static_cast<const Uint8*>(out->pixels) + y * out->pitch;
        for (int x = 0; x < w; ++x, px += 4) {
            if (px[3] != 255) {
                solidRow[static_cast<std::size_t>(y)] = false;
                solidColumn[static_cast<std::size_t>(x)] = false;
            }
        }
    }
    // The opaque rows and columns form one band each in a frame (a rounded rectangle); a frame
    // with none (an outline) is drawn blended whole.
    auto band = [](const std::vector<bool>& solid, int& first, int& last) {
        const auto begin = std::find(solid.begin(), solid.end(), true);
        const auto end = std::find(begin, solid.end(), false);
        first = static_cast<int>(begin - solid.begin());
        last = static_cast<int>(end - solid.begin());
        // An empty band is marked by last == first. Solid flags 0 1 1 0 1 give first 1 and end 3,
        // but the later 1 makes last 1 again; with no solid entry both equal the length.
        if (std::find(end, solid.end(), true) != solid.end()) last = first;  // not one band
    };
    band(solidRow, frame.top, frame.bottom);
    band(solidColumn, frame.left, frame.right);
    if (frame.Banded()) {
        // The four corners packed into one small surface, to be blended on their own.
        const int cw = frame.left + (w - frame.right);
        const int ch = frame.top + (h - frame.bottom);
        // A frame opaque throughout has corners of 0 x 0; asking for at least one pixel still
        // makes a surface, so absent corners in a banded frame mean it could not be made.
        frame.corners = NewSurface(std::max(cw, 1), std::max(ch, 1));
        if (frame.corners != nullptr) {
            SDL_SetSurfaceBlendMode(out.get(), SDL_BLENDMODE_NONE);
            const SDL_Rect pieces[4] = {{0, 0, frame.left, frame.top},
                                        {frame.right, 0, w - frame.right, frame.top},
                                        {0, frame.bottom, frame.left, h - frame.bottom},
                                        {frame.right, frame.bottom, w - frame.right, h - frame.bottom}};
            for (const SDL_Rect& piece : pieces) {
                SDL_Rect src = piece;
                // The right and bottom pieces move up against the left and top ones. For a 200 x
                // 60 frame with bands [16, 44) and [16, 184), the corners fill 32 x 32 and the
                // bottom right one starts at (16, 16).
                SDL_Rect dst{piece.x == 0 ? 0 : frame.left, piece.y == 0 ? 0 : frame.top, piece.w,
                             piece.h};
                if (src.w > 0 && src.h > 0) SDL_BlitSurface(out.get(), &src, frame.corners.get(), &dst);
            }
        }
    }
    frame.pixels = std::move(out);
    return frame;
}

}  // namespace quillor

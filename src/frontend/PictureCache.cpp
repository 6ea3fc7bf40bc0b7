#include "frontend/PictureCache.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "ui/Theme.h"

namespace quillor {

namespace {

// The largest side of a raster; larger draws are stretched from it.
constexpr int kMaxRasterSide = 4096;
// Animated sizes round up to powers of this step.
constexpr float kSizeStep = 1.0905077f;  // 2^(1/8)

int RoundUpToStep(float pixels) {
    if (pixels <= 1) return 1;
    const float steps = std::ceil(std::log(pixels) / std::log(kSizeStep) - 1e-4f);
    return static_cast<int>(std::ceil(std::pow(kSizeStep, steps)));
}

SDL_Surface* Rasterise(const std::string& svg, int w, int h) {
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (source == nullptr) return nullptr;
    SDL_Surface* surface = w > 0 ? IMG_LoadSizedSVG_RW(source, w, h) : IMG_LoadSVG_RW(source);
    SDL_RWclose(source);
    return surface;
}

// Whether every pixel of an opaque surface has one colour, and which.
bool SolidColour(SDL_Surface* surface, Color& colour) {
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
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
    SDL_FreeSurface(pixels);
    return solid;
}

bool IsOpaque(SDL_Surface* surface) {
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

Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

// A tint as 0xAARRGGBB.
Uint32 Pack(const Color& tint) {
    return (Uint32{Channel(tint.a)} << 24) | (Uint32{Channel(tint.r)} << 16) |
           (Uint32{Channel(tint.g)} << 8) | Uint32{Channel(tint.b)};
}

// Multiplies every pixel of an RGBA32 surface by a tint (0xAARRGGBB).
void TintPixels(SDL_Surface* surface, Uint32 tint) {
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

// Whether `key` was also asked for in the frame before this one (an object standing still),
// remembering that it is asked for now.
template <typename Key>
bool HeldStill(std::map<Key, std::uint64_t>& asked, Key key, std::uint64_t frame) {
    auto [seen, added] = asked.emplace(std::move(key), frame);
    const bool still = !added && seen->second + 1 >= frame;
    seen->second = frame;
    if (asked.size() > 4096) asked.clear();
    return still;
}

}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, std::filesystem::path folder, const Theme& theme)
    : renderer_(renderer), folder_(std::move(folder)), theme_(theme) {
    // Opaque pictures are kept in the format of the screen when the renderer takes it for a
    // texture: a copy is then a plain copy of memory.
    SDL_RendererInfo info{};
    SDL_Window* window = renderer_ ? SDL_RenderGetWindow(renderer_) : nullptr;
    const Uint32 screen =
        window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && !SDL_ISPIXELFORMAT_ALPHA(screen) &&
        SDL_BITSPERPIXEL(screen) == 24 && SDL_BYTESPERPIXEL(screen) == 4) {
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            if (info.texture_formats[i] == screen) screenFormat_ = screen;
        }
    }
}

PictureCache::~PictureCache() {
    for (auto& [key, picture] : pictures_) {
        for (Raster& raster : picture.rasters) Release(raster);
    }
}

void PictureCache::Release(Raster& raster) {
    SDL_DestroyTexture(raster.texture);
    if (raster.corners) SDL_DestroyTexture(raster.corners);
    if (raster.surface) SDL_FreeSurface(raster.surface);
    raster.texture = nullptr;
    raster.corners = nullptr;
    raster.surface = nullptr;
}

SDL_Texture* PictureCache::Upload(SDL_Surface* surface, bool opaque) {
    const Uint32 format = opaque && screenFormat_ != SDL_PIXELFORMAT_UNKNOWN
                              ? screenFormat_
                              : Uint32{SDL_PIXELFORMAT_ARGB8888};
    if (surface->format->format == format) return SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, format, 0);
    if (converted == nullptr) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, converted);
    SDL_FreeSurface(converted);
    return texture;
}

bool PictureCache::Has(std::string_view key) { return Find(key) != nullptr; }

bool PictureCache::Opaque(std::string_view key) {
    const Picture* picture = Find(key);
    return picture != nullptr && picture->opaque && picture->inset < 0;
}

// Reads the file on first use and learns its natural size; a key without a readable picture
// is remembered as missing.
PictureCache::Picture* PictureCache::Find(std::string_view key) {
    auto found = pictures_.find(key);
    if (found == pictures_.end()) found = pictures_.emplace(std::string(key), Picture{}).first;
    Picture& picture = found->second;
    if (!picture.loaded) {
        picture.loaded = true;
        const bool plainKey = !key.empty() && key.find_first_of("/\\.") == std::string_view::npos;
        std::ifstream in(folder_ / (std::string(key) + ".svg"), std::ios::binary);
        if (plainKey && in) {
            std::stringstream text;
            text << in.rdbuf();
            picture.svg = text.str();
            if (SDL_Surface* natural = Rasterise(picture.svg, 0, 0)) {
                picture.naturalW = static_cast<float>(natural->w);
                picture.naturalH = static_cast<float>(natural->h);
                picture.ok = natural->w > 0 && natural->h > 0;
                picture.opaque = picture.ok && IsOpaque(natural);
                if (picture.opaque) picture.solid = SolidColour(natural, picture.colour);
                SDL_FreeSurface(natural);
            }
            if (const std::optional<float> inset = theme_.NineSliceInset(key)) picture.inset = *inset;
        }
    }
    return picture.ok ? &picture : nullptr;
}

PictureCache::Raster* PictureCache::RasterAt(Picture& picture, int w, int h) {
    w = std::clamp(w, 1, kMaxRasterSide);
    h = std::clamp(h, 1, kMaxRasterSide);
    for (Raster& raster : picture.rasters) {
        if (raster.w == w && raster.h == h && raster.corner == kPlain) {
            raster.lastUsed = frame_;
            return &raster;
        }
    }
    SDL_Surface* surface = Rasterise(picture.svg, w, h);
    if (surface == nullptr) return nullptr;
    Raster raster;
    raster.w = w;
    raster.h = h;
    raster.opaque = IsOpaque(surface);
    raster.texture = Upload(surface, false);  // may be blended as it fades
    if (picture.inset >= 0 && raster.texture != nullptr) {
        raster.surface = surface;
    } else {
        SDL_FreeSurface(surface);
    }
    if (raster.texture == nullptr) {
        if (raster.surface) SDL_FreeSurface(raster.surface);
        return nullptr;
    }
    raster.lastUsed = frame_;
    pixels_ += static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    picture.rasters.push_back(raster);
    return &picture.rasters.back();
}

void PictureCache::EndFrame() {
    ++frame_;
    if (pixels_ <= kPixelBudget) return;
    struct Use {
        std::uint64_t lastUsed;
        Picture* picture;
        SDL_Texture* texture;
    };
    std::vector<Use> uses;
    for (auto& [key, picture] : pictures_) {
        for (const Raster& raster : picture.rasters) {
            uses.push_back({raster.lastUsed, &picture, raster.texture});
        }
    }
    std::sort(uses.begin(), uses.end(),
              [](const Use& a, const Use& b) { return a.lastUsed < b.lastUsed; });
    for (const Use& use : uses) {
        if (pixels_ <= kPixelBudget / 4 * 3) break;
        auto& rasters = use.picture->rasters;
        const auto at = std::find_if(rasters.begin(), rasters.end(),
                                     [&](const Raster& r) { return r.texture == use.texture; });
        pixels_ -= static_cast<std::size_t>(at->w) * static_cast<std::size_t>(at->h);
        Release(*at);
        rasters.erase(at);
    }
}

PictureCache::Raster* PictureCache::Choose(Picture& picture, const PixelRect& target,
                                                 float unitPixels, bool exact,
                                                 float& cornerPixels) {
    if (picture.inset >= 0) {
        // One canvas unit of the frame is one unit of the picture: rasterise the whole picture
        // at that scale and cut it.
        const float width = picture.naturalW * unitPixels;
        const int w = exact ? static_cast<int>(std::lround(width)) : RoundUpToStep(width);
        const int h = static_cast<int>(std::lround(picture.naturalH * static_cast<float>(w) /
                                                   picture.naturalW));
        cornerPixels = picture.inset * unitPixels;
        return RasterAt(picture, w, h);
    }
    // The raster covers the target at one scale for both sides; the copy stretches it to the
    // target's shape.
    const float cover = std::max(target.w / picture.naturalW, target.h / picture.naturalH);
    const float width = picture.naturalW * cover;
    const int w = exact ? static_cast<int>(std::lround(width)) : RoundUpToStep(width);
    const int h = std::max(1, static_cast<int>(std::lround(picture.naturalH * static_cast<float>(w) /
                                                           picture.naturalW)));
    cornerPixels = 0;
    return RasterAt(picture, w, h);
}

void PictureCache::Prepare(std::string_view key, const PixelRect& target, float unitPixels,
                           const Color& tint, bool cover) {
    Picture* picture = Find(key);
    if (picture == nullptr || target.w < 0.5f || target.h < 0.5f) return;
    if (picture->solid && picture->inset < 0) return;  // filled, never rasterised
    const int w = static_cast<int>(std::lround(target.w));
    const int h = static_cast<int>(std::lround(target.h));
    // A plain picture at rest is drawn from its fitted raster alone.
    if (picture->inset < 0 && tint.a >= 1 && Fitted(*picture, w, h, Pack(tint), cover)) return;
    float corner = 0;
    Raster* raster = Choose(*picture, target, unitPixels, true, corner);
    if (raster == nullptr || tint.a < 1) return;
    if (picture->inset >= 0 && raster->surface != nullptr) {
        const Raster base = *raster;
        Composed(*picture, base, w, h, static_cast<int>(std::lround(corner)), Pack(tint));
    }
}

void PictureCache::Draw(std::string_view key, const PixelRect& target, const Color& tint,
                        float unitPixels, bool exact, bool cover) {
    Picture* picture = Find(key);
    if (picture == nullptr || target.w < 0.5f || target.h < 0.5f || tint.a <= 0) return;
    // A picture of one colour (a shade, a rule) is a filled rectangle.
    if (picture->solid && picture->inset < 0) {
        const Color c{picture->colour.r * tint.r, picture->colour.g * tint.g,
                      picture->colour.b * tint.b, tint.a};
        SDL_SetRenderDrawBlendMode(renderer_, c.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
        const SDL_FRect r{target.x, target.y, target.w, target.h};
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    const int w = static_cast<int>(std::lround(target.w));
    const int h = static_cast<int>(std::lround(target.h));
    // A scaled object whose size was prepared (the preload knows the scales the layout sets)
    // is drawn from that raster from its first frame on.
    if (!exact && picture->inset < 0 && tint.a >= 1) {
        exact = FindFitted(*picture, w, h, Pack(tint), cover) != nullptr;
    }
    if (!exact) exact = HeldStill(recent_, std::make_tuple(std::string(key), w, h), frame_);
    // A see-through tint is baked in too once it holds still (a shade, not a fade).
    const bool steady = tint.a >= 1 ||
                        (exact && picture->inset < 0 &&
                         HeldStill(steadyTints_, std::make_tuple(std::string(key), w, h, Pack(tint)),
                                   frame_));
    if (picture->inset < 0 && exact && steady) {
        if (const Raster* fitted = Fitted(*picture, w, h, Pack(tint), cover)) {
            // Drawn only here, never tinted: a plain copy, blended where it is see-through.
            SDL_SetTextureBlendMode(fitted->texture,
                                    fitted->opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            const SDL_FRect at{std::round(target.x), std::round(target.y), static_cast<float>(w),
                               static_cast<float>(h)};
            SDL_RenderCopyF(renderer_, fitted->texture, nullptr, &at);
            return;
        }
    }
    float corner = 0;
    const Raster* raster = Choose(*picture, target, unitPixels, exact, corner);
    if (raster == nullptr) return;
    SDL_Texture* texture = raster->texture;
    SDL_SetTextureColorMod(texture, Channel(tint.r), Channel(tint.g), Channel(tint.b));
    SDL_SetTextureAlphaMod(texture, Channel(tint.a));
    SDL_SetTextureBlendMode(texture, raster->opaque && tint.a >= 1 ? SDL_BLENDMODE_NONE
                                                                    : SDL_BLENDMODE_BLEND);
    const SDL_FRect dst{target.x, target.y, target.w, target.h};
    if (picture->inset < 0) {
        if (!cover) {
            SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
            return;
        }
        // The middle of the raster in the target's proportions.
        const float share = std::min(static_cast<float>(raster->w) / target.w,
                                     static_cast<float>(raster->h) / target.h);
        const int sw = std::max(1, static_cast<int>(std::lround(target.w * share)));
        const int sh = std::max(1, static_cast<int>(std::lround(target.h * share)));
        const SDL_Rect src{(raster->w - sw) / 2, (raster->h - sh) / 2, sw, sh};
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
        return;
    }
    if (exact && tint.a >= 1 && raster->surface != nullptr) {
        const Raster base = *raster;
        if (Raster* composed = Composed(*picture, base, w, h, static_cast<int>(std::lround(corner)),
                                        Pack(tint))) {
            DrawComposed(*composed, std::round(target.x), std::round(target.y));
            return;
        }
    }
    DrawPieces(*picture, texture, raster->w, raster->h, corner, dst);
}

PictureCache::Raster* PictureCache::FindFitted(Picture& picture, int w, int h, Uint32 tint,
                                               bool cover) {
    const int kind = cover ? kFittedCover : kFitted;
    for (Raster& raster : picture.rasters) {
        if (raster.w == w && raster.h == h && raster.corner == kind && raster.tint == tint) {
            return &raster;
        }
    }
    return nullptr;
}

PictureCache::Raster* PictureCache::Fitted(Picture& picture, int w, int h, Uint32 tint,
                                           bool cover) {
    if (w < 1 || h < 1 || w > kMaxRasterSide || h > kMaxRasterSide) return nullptr;
    if (Raster* kept = FindFitted(picture, w, h, tint, cover)) {
        kept->lastUsed = frame_;
        return kept;
    }
    // The picture at the scale that covers the size, stretched to it where the proportions
    // differ (as a copy would stretch it) or, for a cover picture, cut to its middle; then
    // tinted.
    const float scale = std::max(static_cast<float>(w) / picture.naturalW,
                                 static_cast<float>(h) / picture.naturalH);
    const int cw =
        std::clamp(static_cast<int>(std::lround(picture.naturalW * scale)), 1, kMaxRasterSide);
    const int ch =
        std::clamp(static_cast<int>(std::lround(picture.naturalH * scale)), 1, kMaxRasterSide);
    SDL_Surface* drawn = Rasterise(picture.svg, cw, ch);
    if (drawn == nullptr) return nullptr;
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (pixels == nullptr) return nullptr;
    if (pixels->w != w || pixels->h != h) {
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (out != nullptr) {
            SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
            if (cover) {
                SDL_Rect middle{(pixels->w - w) / 2, (pixels->h - h) / 2, w, h};
                SDL_BlitSurface(pixels, &middle, out, nullptr);
            } else {
                SDL_BlitScaled(pixels, nullptr, out, nullptr);
            }
        }
        SDL_FreeSurface(pixels);
        pixels = out;
        if (pixels == nullptr) return nullptr;
    }
    TintPixels(pixels, tint);
    Raster raster;
    raster.w = w;
    raster.h = h;
    raster.corner = cover ? kFittedCover : kFitted;
    raster.tint = tint;
    raster.opaque = IsOpaque(pixels);
    raster.lastUsed = frame_;
    raster.texture = Upload(pixels, raster.opaque);
    SDL_FreeSurface(pixels);
    if (raster.texture == nullptr) return nullptr;
    pixels_ += static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    picture.rasters.push_back(raster);
    return &picture.rasters.back();
}

// Puts the frame together on the processor from its nine pieces, tints it and finds the part
// that is opaque all the way across.
PictureCache::Raster* PictureCache::Composed(Picture& picture, const Raster& base, int w, int h,
                                             int corner, Uint32 tint) {
    if (w < 1 || h < 1 || w > kMaxRasterSide || h > kMaxRasterSide) return nullptr;
    for (Raster& raster : picture.rasters) {
        if (raster.w == w && raster.h == h && raster.corner == corner && raster.tint == tint) {
            raster.lastUsed = frame_;
            return &raster;
        }
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (out == nullptr) return nullptr;
    SDL_FillRect(out, nullptr, 0);
    SDL_SetSurfaceBlendMode(base.surface, SDL_BLENDMODE_NONE);
    const float sourceCorner = picture.inset * static_cast<float>(base.w) / picture.naturalW;
    const int cx = std::min(corner, w / 2);
    const int cy = std::min(corner, h / 2);
    const int sc = static_cast<int>(std::lround(sourceCorner));
    const int sx[4] = {0, sc, base.w - sc, base.w};
    const int sy[4] = {0, sc, base.h - sc, base.h};
    const int dx[4] = {0, cx, w - cx, w};
    const int dy[4] = {0, cy, h - cy, h};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            SDL_Rect src{sx[column], sy[row], sx[column + 1] - sx[column], sy[row + 1] - sy[row]};
            SDL_Rect dst{dx[column], dy[row], dx[column + 1] - dx[column], dy[row + 1] - dy[row]};
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            if (src.w == dst.w && src.h == dst.h) {
                SDL_BlitSurface(base.surface, &src, out, &dst);
            } else {
                SDL_BlitScaled(base.surface, &src, out, &dst);
            }
        }
    }
    // Tint, and find the rows and columns without a see-through pixel.
    TintPixels(out, tint);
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
    Raster raster;
    raster.w = w;
    raster.h = h;
    raster.corner = corner;
    raster.tint = tint;
    raster.lastUsed = frame_;
    // The opaque rows and columns form one band each in a frame (a rounded rectangle); a frame
    // with none (an outline) is drawn blended whole.
    auto band = [](const std::vector<bool>& solid, int& first, int& last) {
        const auto begin = std::find(solid.begin(), solid.end(), true);
        const auto end = std::find(begin, solid.end(), false);
        first = static_cast<int>(begin - solid.begin());
        last = static_cast<int>(end - solid.begin());
        if (std::find(end, solid.end(), true) != solid.end()) last = first;  // not one band
    };
    band(solidRow, raster.top, raster.bottom);
    band(solidColumn, raster.left, raster.right);
    const bool banded = raster.top < raster.bottom && raster.left < raster.right;
    std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    if (banded) {
        // The opaque parts are copied from the frame in the screen's format; the corners,
        // packed into one small texture, are blended.
        const int cw = raster.left + (w - raster.right);
        const int ch = raster.top + (h - raster.bottom);
        SDL_Surface* corners = SDL_CreateRGBSurfaceWithFormat(0, std::max(cw, 1), std::max(ch, 1),
                                                              32, SDL_PIXELFORMAT_RGBA32);
        if (corners != nullptr) {
            SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_NONE);
            const SDL_Rect pieces[4] = {{0, 0, raster.left, raster.top},
                                        {raster.right, 0, w - raster.right, raster.top},
                                        {0, raster.bottom, raster.left, h - raster.bottom},
                                        {raster.right, raster.bottom, w - raster.right, h - raster.bottom}};
            for (const SDL_Rect& piece : pieces) {
                SDL_Rect src = piece;
                SDL_Rect dst{piece.x == 0 ? 0 : raster.left, piece.y == 0 ? 0 : raster.top, piece.w,
                             piece.h};
                if (src.w > 0 && src.h > 0) SDL_BlitSurface(out, &src, corners, &dst);
            }
            raster.corners = Upload(corners, false);
            pixels += static_cast<std::size_t>(cw) * static_cast<std::size_t>(ch);
            SDL_FreeSurface(corners);
        }
    }
    raster.texture = Upload(out, banded && raster.corners != nullptr);
    SDL_FreeSurface(out);
    if (raster.texture == nullptr) {
        Release(raster);
        return nullptr;
    }
    pixels_ += pixels;
    picture.rasters.push_back(raster);
    return &picture.rasters.back();
}

// The opaque middle band and the opaque parts of the bands above and below it are copied; the
// corners are blended.
void PictureCache::DrawComposed(const Raster& composed, float x, float y) {
    SDL_Texture* texture = composed.texture;
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    auto copy = [&](int sx, int sy, int sw, int sh, SDL_BlendMode mode) {
        if (sw <= 0 || sh <= 0) return;
        SDL_SetTextureBlendMode(texture, mode);
        const SDL_Rect src{sx, sy, sw, sh};
        const SDL_FRect dst{x + static_cast<float>(sx), y + static_cast<float>(sy),
                            static_cast<float>(sw), static_cast<float>(sh)};
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
    };
    const int w = composed.w;
    const int h = composed.h;
    if (composed.top >= composed.bottom || composed.left >= composed.right) {
        copy(0, 0, w, h, SDL_BLENDMODE_BLEND);
        return;
    }
    const int top = composed.top;
    const int bottom = composed.bottom;
    const int left = composed.left;
    const int right = composed.right;
    copy(0, top, w, bottom - top, SDL_BLENDMODE_NONE);
    copy(left, 0, right - left, top, SDL_BLENDMODE_NONE);
    copy(left, bottom, right - left, h - bottom, SDL_BLENDMODE_NONE);
    // The corners blended, each to its place: from their packed texture, or from the frame's
    // own when they could not be packed (it then keeps its alpha channel).
    const bool packed = composed.corners != nullptr;
    SDL_Texture* corners = packed ? composed.corners : texture;
    SDL_SetTextureBlendMode(corners, SDL_BLENDMODE_BLEND);
    const auto corner = [&](int sx, int sy, int dx, int dy, int cw, int ch) {
        if (cw <= 0 || ch <= 0) return;
        const SDL_Rect src = packed ? SDL_Rect{sx, sy, cw, ch} : SDL_Rect{dx, dy, cw, ch};
        const SDL_FRect dst{x + static_cast<float>(dx), y + static_cast<float>(dy),
                            static_cast<float>(cw), static_cast<float>(ch)};
        SDL_RenderCopyF(renderer_, corners, &src, &dst);
    };
    corner(0, 0, 0, 0, left, top);
    corner(left, 0, right, 0, w - right, top);
    corner(0, top, 0, bottom, left, h - bottom);
    corner(left, top, right, bottom, w - right, h - bottom);
}

// Nine pieces. The corners keep their size unless the target is too small for two of them side
// by side; then they shrink with it.
void PictureCache::DrawPieces(const Picture& picture, SDL_Texture* texture, int rasterW,
                              int rasterH, float corner, const SDL_FRect& target) {
    const float sourceCorner = picture.inset * static_cast<float>(rasterW) / picture.naturalW;
    const float cx = std::min(corner, target.w / 2);
    const float cy = std::min(corner, target.h / 2);
    const float sx[4] = {0, sourceCorner, static_cast<float>(rasterW) - sourceCorner,
                         static_cast<float>(rasterW)};
    const float sy[4] = {0, sourceCorner, static_cast<float>(rasterH) - sourceCorner,
                         static_cast<float>(rasterH)};
    const float dx[4] = {target.x, target.x + cx, target.x + target.w - cx, target.x + target.w};
    const float dy[4] = {target.y, target.y + cy, target.y + target.h - cy, target.y + target.h};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const SDL_FRect dst{dx[column], dy[row], dx[column + 1] - dx[column],
                                dy[row + 1] - dy[row]};
            if (dst.w <= 0 || dst.h <= 0) continue;
            const SDL_Rect src{static_cast<int>(std::lround(sx[column])),
                               static_cast<int>(std::lround(sy[row])),
                               static_cast<int>(std::lround(sx[column + 1] - sx[column])),
                               static_cast<int>(std::lround(sy[row + 1] - sy[row]))};
            if (src.w <= 0 || src.h <= 0) continue;
            SDL_RenderCopyF(renderer_, texture, &src, &dst);
        }
    }
}

std::size_t PictureCache::TextureCount() const {
    std::size_t count = 0;
    for (const auto& [key, picture] : pictures_) count += picture.rasters.size();
    return count;
}

std::size_t PictureCache::TexturePixels() const { return pixels_; }

}  // namespace quillor

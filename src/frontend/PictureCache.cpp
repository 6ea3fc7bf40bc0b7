#include "frontend/PictureCache.h"


#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "ui/parts/Theme.h"

namespace quillor {

namespace {

Uint8 Channel(float value) { return PictureRaster::Channel(value); }
Uint32 Pack(const Color& tint) { return PictureRaster::Pack(tint); }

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

PictureCache::~PictureCache() = default;

TexturePtr PictureCache::Upload(SDL_Surface* surface, bool opaque) {
    const Uint32 format = opaque && screenFormat_ != SDL_PIXELFORMAT_UNKNOWN
                              ? screenFormat_
                              : Uint32{SDL_PIXELFORMAT_ARGB8888};
    if (surface->format->format == format) {
        return TexturePtr(SDL_CreateTextureFromSurface(renderer_, surface));
    }
    const SurfacePtr converted(SDL_ConvertSurfaceFormat(surface, format, 0));
    if (converted == nullptr) return nullptr;
    return TexturePtr(SDL_CreateTextureFromSurface(renderer_, converted.get()));
}

PictureCache::Raster* PictureCache::Keep(Picture& picture, Raster raster) {
    raster.lastUsed = frame_;
    pixels_ += raster.pixels;
    picture.rasters.push_back(std::move(raster));
    return &picture.rasters.back();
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
            if (const SurfacePtr natural = PictureRaster::Rasterise(picture.svg, 0, 0)) {
                picture.naturalW = static_cast<float>(natural->w);
                picture.naturalH = static_cast<float>(natural->h);
                picture.ok = natural->w > 0 && natural->h > 0;
                picture.opaque = picture.ok && PictureRaster::IsOpaque(natural.get());
                if (picture.opaque) {
                    picture.solid = PictureRaster::SolidColour(natural.get(), picture.colour);
                }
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
        if (raster.kind == RasterKind::Plain && raster.w == w && raster.h == h) {
            raster.lastUsed = frame_;
            return &raster;
        }
    }
    SurfacePtr surface = PictureRaster::Rasterise(picture.svg, w, h);
    if (surface == nullptr) return nullptr;
    Raster raster;
    raster.w = w;
    raster.h = h;
    raster.pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    raster.opaque = PictureRaster::IsOpaque(surface.get());
    raster.texture = Upload(surface.get(), false);  // may be blended as it fades
    if (raster.texture == nullptr) return nullptr;
    if (picture.inset >= 0) {
        // Its pixels are kept on the processor too, to put frames together from.
        raster.surface = std::move(surface);
        raster.pixels *= 2;
    }
    return Keep(picture, std::move(raster));
}

void PictureCache::SetBudgetForCanvas(int pixelWidth, int pixelHeight) {
    budget_ = kScreensOfPixels * static_cast<std::size_t>(std::max(pixelWidth, 1)) *
              static_cast<std::size_t>(std::max(pixelHeight, 1));
}

void PictureCache::EndFrame() {
    ++frame_;
    if (pixels_ <= budget_) return;
    struct Use {
        std::uint64_t lastUsed;
        Picture* picture;
        const SDL_Texture* texture;
    };
    std::vector<Use> uses;
    for (auto& [key, picture] : pictures_) {
        for (const Raster& raster : picture.rasters) {
            uses.push_back({raster.lastUsed, &picture, raster.texture.get()});
        }
    }
    std::sort(uses.begin(), uses.end(),
              [](const Use& a, const Use& b) { return a.lastUsed < b.lastUsed; });
    for (const Use& use : uses) {
        if (pixels_ <= budget_ / 4 * 3) break;
        auto& rasters = use.picture->rasters;
        const auto at = std::find_if(rasters.begin(), rasters.end(),
                                     [&](const Raster& r) { return r.texture.get() == use.texture; });
        pixels_ -= at->pixels;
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
        const int w = exact ? static_cast<int>(std::lround(width)) : PictureRaster::RoundUpToStep(width);
        const int h = static_cast<int>(std::lround(picture.naturalH * static_cast<float>(w) /
                                                   picture.naturalW));
        cornerPixels = picture.inset * unitPixels;
        return RasterAt(picture, w, h);
    }
    // The raster covers the target at one scale for both sides; the copy stretches it to the
    // target's shape.
    const float cover = std::max(target.w / picture.naturalW, target.h / picture.naturalH);
    const float width = picture.naturalW * cover;
    const int w = exact ? static_cast<int>(std::lround(width)) : PictureRaster::RoundUpToStep(width);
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
        Composed(*picture, raster->surface.get(), raster->w, w, h,
                 static_cast<int>(std::lround(corner)), Pack(tint));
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
        // Edges on whole pixels, each rounded once: fills that meet share their edge, with no
        // seam and no doubled line between them at any scale.
        const float left = std::round(target.x);
        const float top = std::round(target.y);
        const SDL_FRect r{left, top, std::round(target.x + target.w) - left,
                          std::round(target.y + target.h) - top};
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
            SDL_SetTextureBlendMode(fitted->texture.get(),
                                    fitted->opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            const SDL_FRect at{std::round(target.x), std::round(target.y), static_cast<float>(w),
                               static_cast<float>(h)};
            SDL_RenderCopyF(renderer_, fitted->texture.get(), nullptr, &at);
            return;
        }
    }
    float corner = 0;
    const Raster* raster = Choose(*picture, target, unitPixels, exact, corner);
    if (raster == nullptr) return;
    SDL_Texture* texture = raster->texture.get();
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
        if (Raster* composed = Composed(*picture, raster->surface.get(), raster->w, w, h,
                                        static_cast<int>(std::lround(corner)), Pack(tint))) {
            DrawComposed(*composed, std::round(target.x), std::round(target.y));
            return;
        }
    }
    DrawPieces(*picture, texture, raster->w, raster->h, corner, dst);
}

PictureCache::Raster* PictureCache::FindFitted(Picture& picture, int w, int h, Uint32 tint,
                                               bool cover) {
    const RasterKind kind = cover ? RasterKind::FittedCover : RasterKind::Fitted;
    for (Raster& raster : picture.rasters) {
        if (raster.kind == kind && raster.w == w && raster.h == h && raster.tint == tint) {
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
    const SurfacePtr pixels =
        PictureRaster::Fit(picture.svg, picture.naturalW, picture.naturalH, w, h, tint, cover);
    if (pixels == nullptr) return nullptr;
    Raster raster;
    raster.kind = cover ? RasterKind::FittedCover : RasterKind::Fitted;
    raster.w = w;
    raster.h = h;
    raster.tint = tint;
    raster.pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    raster.opaque = PictureRaster::IsOpaque(pixels.get());
    raster.texture = Upload(pixels.get(), raster.opaque);
    if (raster.texture == nullptr) return nullptr;
    return Keep(picture, std::move(raster));
}

// Puts the frame together on the processor from its nine pieces, tinted, and uploads it: the
// opaque parts in the screen's format, the corners packed and blended.
PictureCache::Raster* PictureCache::Composed(Picture& picture, SDL_Surface* base, int baseW, int w,
                                             int h, int corner, Uint32 tint) {
    if (w < 1 || h < 1 || w > kMaxRasterSide || h > kMaxRasterSide) return nullptr;
    for (Raster& raster : picture.rasters) {
        if (raster.kind == RasterKind::Frame && raster.w == w && raster.h == h &&
            raster.corner == corner && raster.tint == tint) {
            raster.lastUsed = frame_;
            return &raster;
        }
    }
    const int sourceCorner = static_cast<int>(
        std::lround(picture.inset * static_cast<float>(baseW) / picture.naturalW));
    const ComposedFrame frame = PictureRaster::Compose(base, sourceCorner, w, h, corner, tint);
    if (frame.pixels == nullptr) return nullptr;
    Raster raster;
    raster.kind = RasterKind::Frame;
    raster.w = w;
    raster.h = h;
    raster.corner = corner;
    raster.tint = tint;
    raster.top = frame.top;
    raster.bottom = frame.bottom;
    raster.left = frame.left;
    raster.right = frame.right;
    raster.pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    if (frame.corners != nullptr) {
        raster.corners = Upload(frame.corners.get(), false);
        raster.pixels += static_cast<std::size_t>(frame.left + (w - frame.right)) *
                         static_cast<std::size_t>(frame.top + (h - frame.bottom));
    }
    raster.texture = Upload(frame.pixels.get(), frame.Banded() && raster.corners != nullptr);
    if (raster.texture == nullptr) return nullptr;
    return Keep(picture, std::move(raster));
}

// The opaque middle band and the opaque parts of the bands above and below it are copied; the
// corners are blended.
void PictureCache::DrawComposed(const Raster& composed, float x, float y) {
    SDL_Texture* texture = composed.texture.get();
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
    SDL_Texture* corners = packed ? composed.corners.get() : texture;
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
    // The pieces meet on whole pixels: at a fractional edge both neighbours would cover the
    // pixel in part, and a see-through frame (a shade over a tile) would show a light seam there.
    const float dx[4] = {std::round(target.x), std::round(target.x + cx),
                         std::round(target.x + target.w - cx), std::round(target.x + target.w)};
    const float dy[4] = {std::round(target.y), std::round(target.y + cy),
                         std::round(target.y + target.h - cy), std::round(target.y + target.h)};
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

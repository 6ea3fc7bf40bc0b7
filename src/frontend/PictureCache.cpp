#include "frontend/PictureCache.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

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

}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, std::filesystem::path folder, const Theme& theme)
    : renderer_(renderer), folder_(std::move(folder)), theme_(theme) {}

PictureCache::~PictureCache() {
    for (auto& [key, picture] : pictures_) {
        for (Raster& raster : picture.rasters) SDL_DestroyTexture(raster.texture);
    }
}

bool PictureCache::Has(std::string_view key) { return Find(key) != nullptr; }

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
        if (raster.w == w && raster.h == h && raster.corner < 0) {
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
    raster.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (raster.texture == nullptr) return nullptr;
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
        SDL_DestroyTexture(at->texture);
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

void PictureCache::Prepare(std::string_view key, const PixelRect& target, float unitPixels) {
    Picture* picture = Find(key);
    if (picture == nullptr || target.w < 0.5f || target.h < 0.5f) return;
    float corner = 0;
    Choose(*picture, target, unitPixels, true, corner);
}

void PictureCache::Draw(std::string_view key, const PixelRect& target, const Color& tint,
                        float unitPixels, bool exact) {
    Picture* picture = Find(key);
    if (picture == nullptr || target.w < 0.5f || target.h < 0.5f || tint.a <= 0) return;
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
        SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
        return;
    }
    if (exact) {
        const int w = static_cast<int>(std::lround(target.w));
        const int h = static_cast<int>(std::lround(target.h));
        const Raster base = *raster;
        if (Raster* composed = Composed(*picture, base, w, h, static_cast<int>(std::lround(corner)))) {
            SDL_SetTextureColorMod(composed->texture, Channel(tint.r), Channel(tint.g), Channel(tint.b));
            SDL_SetTextureAlphaMod(composed->texture, Channel(tint.a));
            SDL_SetTextureBlendMode(composed->texture, SDL_BLENDMODE_BLEND);
            const SDL_FRect at{std::round(target.x), std::round(target.y), static_cast<float>(w),
                               static_cast<float>(h)};
            SDL_RenderCopyF(renderer_, composed->texture, nullptr, &at);
            return;
        }
    }
    DrawPieces(*picture, texture, raster->w, raster->h, corner, dst);
}

PictureCache::Raster* PictureCache::Composed(Picture& picture, const Raster& base, int w, int h,
                                             int corner) {
    if (w < 1 || h < 1 || w > kMaxRasterSide || h > kMaxRasterSide) return nullptr;
    for (Raster& raster : picture.rasters) {
        if (raster.w == w && raster.h == h && raster.corner == corner) {
            raster.lastUsed = frame_;
            return &raster;
        }
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (texture == nullptr) return nullptr;
    // Drawn into the texture with the renderer, then back to what it drew before.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
    SDL_SetRenderTarget(renderer_, texture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureColorMod(base.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(base.texture, 255);
    SDL_SetTextureBlendMode(base.texture, SDL_BLENDMODE_NONE);
    DrawPieces(picture, base.texture, base.w, base.h, static_cast<float>(corner),
               {0, 0, static_cast<float>(w), static_cast<float>(h)});
    SDL_SetRenderTarget(renderer_, previous);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    Raster raster;
    raster.w = w;
    raster.h = h;
    raster.texture = texture;
    raster.corner = corner;
    raster.lastUsed = frame_;
    pixels_ += static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    picture.rasters.push_back(raster);
    return &picture.rasters.back();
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

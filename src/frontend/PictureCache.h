#pragma once
// The game's pictures (data/pictures/<key>.svg) as textures: each is rasterised once per size
// it is drawn at and kept, so a frame that changes nothing only copies textures. Pictures the
// theme names as nine-slice frames are rasterised once per corner size and drawn in nine
// pieces, corners unstretched, so one picture serves every size of button, panel and row.
//
// An object at rest is rasterised at exactly its drawn size (copied pixel for pixel); one being
// scaled by an animation uses sizes rounded up in steps of about 9 %, so a pop-up growing open
// rasterises a handful of sizes, not one per frame. A frame at rest in a solid colour is put
// together once per size and colour, already tinted, and drawn as its opaque middle (a plain
// copy, the cheapest thing a renderer does) and its see-through corners.

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "frontend/CanvasView.h"
#include "frontend/PictureRaster.h"
#include "frontend/SdlHandles.h"
#include "platform/LayoutObject.h"

namespace quillor {

struct Theme;

class PictureCache {
public:
    // The renderer and the theme must outlive the cache.
    PictureCache(SDL_Renderer* renderer, std::filesystem::path folder, const Theme& theme);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // Whether the key has a file that reads as a picture, and whether that picture covers every
    // pixel of its rectangle (no see-through part; never a nine-slice frame).
    bool Has(std::string_view key);
    bool Opaque(std::string_view key);

    // Draws the picture into the pixel rectangle, tinted (colour and opacity multiply it).
    // unitPixels is how many pixels one canvas unit covers where the object is drawn: the
    // corners of a nine-slice picture keep that size. exact: the object is at rest (see above).
    // cover: the picture keeps its proportions and is cut at the target's edges.
    void Draw(std::string_view key, const PixelRect& target, const Color& tint, float unitPixels,
              bool exact, bool cover = false);
    // Rasterises what Draw would at rest, without drawing: the start-up preloads what screens
    // show.
    void Prepare(std::string_view key, const PixelRect& target, float unitPixels,
                 const Color& tint = {}, bool cover = false);

    // Textures kept and the pixels they hold, for the benchmark.
    std::size_t TextureCount() const;
    std::size_t TexturePixels() const;

    // Called once per frame: when the textures hold more than the budget, the ones drawn
    // longest ago go until a quarter of the budget is free again.
    void EndFrame();
    static constexpr std::size_t kPixelBudget = std::size_t{48} << 20;
    // The budget in pixels: kPixelBudget unless set for a canvas, where it is a number of
    // screens' worth of pixels — enough for every picture of any one screen, its pop-ups and
    // the screen it came from, and small enough for a phone's memory.
    void SetBudgetForCanvas(int pixelWidth, int pixelHeight);
    std::size_t Budget() const { return budget_; }
    static constexpr std::size_t kScreensOfPixels = 4;

private:
    struct Raster {
        RasterKind kind = RasterKind::Plain;
        int w = 0;
        int h = 0;
        // A frame's corner size in pixels, and the colour of a fitted raster or a frame.
        int corner = 0;
        Uint32 tint = 0;
        bool opaque = false;
        std::uint64_t lastUsed = 0;
        // The pixels it counts against the budget.
        std::size_t pixels = 0;
        // A frame's rows [top, bottom) and columns [left, right) opaque all the way across.
        int top = 0;
        int bottom = 0;
        int left = 0;
        int right = 0;
        TexturePtr texture;
        // The pixels of a nine-slice picture's plain raster, kept to put frames together from.
        SurfacePtr surface;
        // A frame's four see-through corners, packed side by side (its texture then holds the
        // opaque rest in the screen's own format).
        TexturePtr corners;
    };
    struct Picture {
        bool loaded = false;
        bool ok = false;
        bool opaque = false;
        bool solid = false;  // every pixel one opaque colour
        Color colour;        // that colour
        std::string svg;
        float naturalW = 0;
        float naturalH = 0;
        float inset = -1;  // nine-slice inset in picture units, or below zero
        std::vector<Raster> rasters;
    };

    Picture* Find(std::string_view key);
    Raster* RasterAt(Picture& picture, int w, int h);
    // A plain picture at rest is drawn from a raster of exactly its size in its own colour, so
    // that the copy neither stretches nor tints (the slow paths of a software renderer).
    Raster* Fitted(Picture& picture, int w, int h, Uint32 tint, bool cover);
    Raster* FindFitted(Picture& picture, int w, int h, Uint32 tint, bool cover);
    // A texture of the surface's pixels: in the screen's own format when they are all opaque
    // (such a texture is only ever copied, never blended), else with an alpha channel.
    TexturePtr Upload(SDL_Surface* surface, bool opaque);
    // A nine-slice frame at rest is drawn from its nine pieces once, into a texture of its size;
    // `base` is the surface of the picture's plain raster `baseW` pixels wide.
    Raster* Composed(Picture& picture, SDL_Surface* base, int baseW, int w, int h, int corner,
                     Uint32 tint);
    // Keeps a new raster and counts its pixels.
    Raster* Keep(Picture& picture, Raster raster);
    void DrawComposed(const Raster& composed, float x, float y);
    void DrawPieces(const Picture& picture, SDL_Texture* texture, int rasterW, int rasterH,
                    float corner, const SDL_FRect& target);
    // The raster a draw of this picture into the target uses, and the corner size in pixels
    // for a nine-slice one.
    Raster* Choose(Picture& picture, const PixelRect& target, float unitPixels, bool exact,
                         float& cornerPixels);

    SDL_Renderer* renderer_;
    Uint32 screenFormat_ = SDL_PIXELFORMAT_UNKNOWN;  // the opaque textures' format
    std::filesystem::path folder_;
    const Theme& theme_;
    std::map<std::string, Picture, std::less<>> pictures_;
    // Sizes asked for by draws not at rest, with the frame they were last asked for: a size
    // asked for in two frames running is a scaled object standing still (a radar drawn larger),
    // which is then rasterised at exactly its size.
    std::map<std::tuple<std::string, int, int>, std::uint64_t> recent_;
    // The same for see-through tints: one asked for in two frames running is baked in.
    std::map<std::tuple<std::string, int, int, Uint32>, std::uint64_t> steadyTints_;
    std::uint64_t frame_ = 1;
    std::size_t pixels_ = 0;
    std::size_t budget_ = kPixelBudget;
};

}  // namespace quillor

#pragma once
// The game's pictures (data/pictures/<key>.svg) as textures: each is rasterised once per size
// it is drawn at and kept, so a frame that changes nothing only copies textures. Pictures the
// theme names as nine-slice frames are rasterised once per corner size and drawn in nine
// pieces, corners unstretched, so one picture serves every size of button, panel and row.
//
// An object at rest is rasterised at exactly its drawn size (copied pixel for pixel; a frame's
// nine pieces are put together once into one texture of its size); one being scaled by an
// animation uses sizes rounded up in steps of about 9 %, so a pop-up growing open rasterises a
// handful of sizes, not one per frame.

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/CanvasView.h"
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

    // Whether the key has a file that reads as a picture.
    bool Has(std::string_view key);

    // Draws the picture into the pixel rectangle, tinted (colour and opacity multiply it).
    // unitPixels is how many pixels one canvas unit covers where the object is drawn: the
    // corners of a nine-slice picture keep that size. exact: the object is at rest (see above).
    void Draw(std::string_view key, const PixelRect& target, const Color& tint, float unitPixels,
              bool exact);
    // Rasterises what Draw would, without drawing: the start-up preloads what screens show.
    void Prepare(std::string_view key, const PixelRect& target, float unitPixels);

    // Textures kept and the pixels they hold, for the benchmark.
    std::size_t TextureCount() const;
    std::size_t TexturePixels() const;

    // Called once per frame: when the textures hold more than the budget, the ones drawn
    // longest ago go until a quarter of the budget is free again.
    void EndFrame();
    static constexpr std::size_t kPixelBudget = std::size_t{48} << 20;

private:
    struct Raster {
        int w = 0;
        int h = 0;
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        std::uint64_t lastUsed = 0;
        // A nine-slice frame put together at one size, with corners of this many pixels;
        // below zero for a raster of the picture itself.
        int corner = -1;
    };
    struct Picture {
        bool loaded = false;
        bool ok = false;
        std::string svg;
        float naturalW = 0;
        float naturalH = 0;
        float inset = -1;  // nine-slice inset in picture units, or below zero
        std::vector<Raster> rasters;
    };

    Picture* Find(std::string_view key);
    Raster* RasterAt(Picture& picture, int w, int h);
    // A nine-slice frame at rest is drawn from its nine pieces once, into a texture of its size.
    Raster* Composed(Picture& picture, const Raster& base, int w, int h, int corner);
    void DrawPieces(const Picture& picture, SDL_Texture* texture, int rasterW, int rasterH,
                    float corner, const SDL_FRect& target);
    // The raster a draw of this picture into the target uses, and the corner size in pixels
    // for a nine-slice one.
    Raster* Choose(Picture& picture, const PixelRect& target, float unitPixels, bool exact,
                         float& cornerPixels);

    SDL_Renderer* renderer_;
    std::filesystem::path folder_;
    const Theme& theme_;
    std::map<std::string, Picture, std::less<>> pictures_;
    std::uint64_t frame_ = 1;
    std::size_t pixels_ = 0;
};

}  // namespace quillor

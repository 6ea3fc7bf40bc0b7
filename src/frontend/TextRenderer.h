#pragma once
// Text with SDL_ttf in the game's font (data/fonts, regular and bold). A label's text is laid
// out in its box — lines broken at the box's width when it wraps, the size lowered until it
// fits when it shrinks — and each line is rendered once, white, as a texture kept by its text,
// size and weight; drawing tints the texture with the label's colour and opacity, so a fade or
// a colour change renders no text, and a frame that changes nothing renders none.

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/LayoutObject.h"

namespace quillor {

class TextRenderer {
public:
    static constexpr const char* kRegularFile = "NotoSans-Regular.ttf";
    static constexpr const char* kBoldFile = "NotoSans-Bold.ttf";

    // The renderer must outlive this; Ok() tells whether both faces were read.
    TextRenderer(SDL_Renderer* renderer, const std::filesystem::path& fontsFolder);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

    // A text laid out in a box, all in pixels.
    struct Layout {
        int fontPx = 0;                  // the size it is drawn at
        std::vector<std::string> lines;
        std::vector<int> widths;         // of each line
        int lineSkip = 0;                // from one line's top to the next one's
        int lineHeight = 0;              // of one rendered line
        int width = 0;                   // of the widest line
        int height = 0;                  // the block of lines as it needs the box
        bool fits = true;                // the text fits the box at fontPx
    };
    // Lays the text out at fontPx, or with shrink at the largest size from minPx up to fontPx
    // at which it fits (minPx when none does; fits then says so). With wrap, lines break at
    // spaces to stay within boxW; a word longer than the box stands on its own line. Line
    // breaks in the text are kept either way. Layouts are remembered.
    const Layout& Fit(std::string_view text, int fontPx, int minPx, float boxW, float boxH,
                      bool wrap, bool shrink, bool bold);

    // Draws one line, its top-left corner at (x, y), in a colour. A line is rendered once per
    // colour, so that drawing it copies its pixels without tinting them (the slow path of a
    // software renderer); only a fade's opacity is applied as it is drawn.
    void DrawLine(const std::string& line, int fontPx, bool bold, float x, float y,
                  const Color& colour);
    int Width(std::string_view text, int fontPx, bool bold);

    // Once per frame: line textures not drawn for a while go when many are kept, and the ones
    // drawn longest ago when they hold many pixels.
    void EndFrame();
    std::size_t TextureCount() const { return lines_.size(); }

private:
    struct Line {
        SDL_Texture* texture = nullptr;
        int w = 0;
        int h = 0;
        std::uint64_t lastUsed = 0;
    };
    using LineKey = std::tuple<std::string, int, bool, std::uint32_t>;  // text, size, bold, RGB
    using LayoutKey = std::tuple<std::string, int, int, int, int, std::uint8_t>;

    TTF_Font* Font(int px, bool bold);
    Layout LayOut(std::string_view text, int px, float boxW, float boxH, bool wrap, bool bold);
    Line* Rendered(const std::string& line, int fontPx, bool bold, const Color& colour);

    SDL_Renderer* renderer_;
    std::string error_;
    std::string regular_;
    std::string bold_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::map<LineKey, Line> lines_;
    std::map<LayoutKey, Layout> layouts_;
    std::uint64_t frame_ = 1;
    std::size_t linePixels_ = 0;  // held by the line textures
};

}  // namespace quillor

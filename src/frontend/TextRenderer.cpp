/*
 * Measures, breaks and draws text with SDL_ttf and keeps the results for later frames. Fit calls
 * LayOut at one size or several and returns a remembered layout; its lines then go one by one to
 * DrawLine, which takes a texture from Rendered and copies it to the renderer. Fonts are opened on
 * demand by pixel size and weight from the two files held in memory. EndFrame advances the frame
 * counter by which line textures are aged and dropped, so it has to run once per frame, after the
 * drawing.
 */
#include "frontend/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace quillor {

namespace {

// Where the word that starts at `at` ends: the next space, except the spaces inside an amount
// ("4 950 000 $"), which keep its digit groups and its currency sign on one line.
std::size_t NextBreak(const std::string& text, std::size_t at) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t i = text.find(' ', at); i != std::string::npos; i = text.find(' ', i + 1)) {
        // Only a space after a digit and before a digit or $ is kept: "12 345 fans" may break
        // before "fans" but not after 12.
        const bool inAmount = i > 0 && i + 1 < text.size() && digit(text[i - 1]) &&
                              (digit(text[i + 1]) || text[i + 1] == '$');
        if (!inAmount) return i;
    }
    return text.size();
}

// A line needs this many times its font size of height in its box: the letters with a little
// room, not the font's full height, which leaves space for accents above capitals.
constexpr float kLineNeed = 1.15f;
// Kept line textures beyond which the ones unused longest go, and how long "unused" is; and
// the pixels they may hold, beyond which the ones drawn longest ago go first (those of the
// last frames stay: they are on the screen).
constexpr std::size_t kLineBudget = 3000;
constexpr std::uint64_t kUnusedFrames = 600;
constexpr std::size_t kLinePixelBudget = std::size_t{6} << 20;
constexpr std::uint64_t kOnScreenFrames = 2;
constexpr std::size_t kLayoutBudget = 20000;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

// A text without a line break gives one part and an empty text gives one empty part, so a layout
// made from it has at least one line.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, const std::filesystem::path& fontsFolder)
    : renderer_(renderer),
      regular_(ReadFile(fontsFolder / kRegularFile)),
      bold_(ReadFile(fontsFolder / kBoldFile)) {
    if (regular_.empty() || bold_.empty()) {
        error_ = "the fonts " + (fontsFolder / kRegularFile).string() + " and " + kBoldFile +
                 " cannot be read";
    } else if (Font(32, false) == nullptr || Font(32, true) == nullptr) {
        error_ = std::string("the fonts do not load: ") + TTF_GetError();
    }
}

TextRenderer::~TextRenderer() {
    for (auto& [key, line] : lines_) SDL_DestroyTexture(line.texture);
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

TTF_Font* TextRenderer::Font(int px, bool bold) {
    px = std::clamp(px, 1, 1024);
    const auto key = std::make_pair(px, bold);
    const auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;
    const std::string& data = bold ? bold_ : regular_;
    if (data.empty()) return nullptr;
    // SDL does not copy this memory, so the font reads from regular_ or bold_ for as long as it is
    // open: neither string may change, and the destructor closes the fonts before the strings go.
    // The 1 passed below lets the font close the source itself.
    SDL_RWops* source = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    TTF_Font* font = source ? TTF_OpenFontRW(source, 1, px) : nullptr;
    if (font) fonts_.emplace(key, font);
    return font;
}

int TextRenderer::Width(std::string_view text, int fontPx, bool bold) {
    TTF_Font* font = Font(fontPx, bold);
    if (!font || text.empty()) return 0;
    int w = 0;
    int h = 0;
    const std::string copy(text);
    if (TTF_SizeUTF8(font, copy.c_str(), &w, &h) != 0) return 0;
    return w;
}

TextRenderer::Layout TextRenderer::LayOut(std::string_view text, int px, float boxW, float boxH,
                                          bool wrap, bool bold) {
    Layout layout;
    layout.fontPx = px;
    TTF_Font* font = Font(px, bold);
    if (!font) return layout;
    layout.lineSkip = TTF_FontLineSkip(font);
    layout.lineHeight = TTF_FontHeight(font);
    for (const std::string& paragraph : SplitLines(text)) {
        if (!wrap) {
            layout.lines.push_back(paragraph);
            continue;
        }
        // Words go on the line while it stays within the box.
        std::string line;
        std::size_t at = 0;
        // The test includes the end itself, so an empty paragraph gets one pass and blank lines
        // are kept.
        while (at <= paragraph.size()) {
            const std::size_t end = NextBreak(paragraph, at);
            const std::string word = paragraph.substr(at, end - at);
            const std::string candidate = line.empty() ? word : line + " " + word;
            // An empty line takes its word whatever the width, so a word wider than the box is not
            // split and leaves no empty line before it.
            if (!line.empty() && static_cast<float>(Width(candidate, px, bold)) > boxW) {
                layout.lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            at = end + 1;
        }
        layout.lines.push_back(line);
    }
    for (const std::string& line : layout.lines) {
        const int w = Width(line, px, bold);
        layout.widths.push_back(w);
        layout.width = std::max(layout.width, w);
    }
    const int count = static_cast<int>(layout.lines.size());
    // The steps between line tops, plus the reduced need of one line: at 32 pixels with a skip of
    // 40, three lines need 80 + 37 = 117.
    layout.height = (count - 1) * layout.lineSkip +
                    static_cast<int>(std::ceil(kLineNeed * static_cast<float>(px)));
    layout.fits = static_cast<float>(layout.width) <= boxW + 0.5f &&
                  static_cast<float>(layout.height) <= boxH + 0.5f;
    return layout;
}

const TextRenderer::Layout& TextRenderer::Fit(std::string_view text, int fontPx, int minPx,
                                              float boxW, float boxH, bool wrap, bool shrink,
                                              bool bold) {
    fontPx = std::max(1, fontPx);
    minPx = std::clamp(minPx, 1, fontPx);
    const auto flags = static_cast<std::uint8_t>((wrap ? 1 : 0) | (shrink ? 2 : 0) | (bold ? 4 : 0));
    // Without shrink the smallest size plays no part, so it is stored as 0 and calls that differ
    // only in it share a layout. Box sizes are rounded to whole pixels: 199.8 and 200.2 find the
    // same entry.
    const LayoutKey key{std::string(text), fontPx, shrink ? minPx : 0,
                        static_cast<int>(std::lround(boxW)), static_cast<int>(std::lround(boxH)),
                        flags};
    const auto found = layouts_.find(key);
    if (found != layouts_.end()) return found->second;
    // Clearing ends the life of every reference Fit has returned, so a caller must be done with
    // one layout before it asks for the next.
    if (layouts_.size() > kLayoutBudget) layouts_.clear();

    Layout best = LayOut(text, fontPx, boxW, boxH, wrap, bold);
    if (!best.fits && shrink && minPx < fontPx) {
        // The largest size that fits, by halving the range between one that does not and the
        // smallest allowed.
        Layout smallest = LayOut(text, minPx, boxW, boxH, wrap, bold);
        if (!smallest.fits) {
            best = std::move(smallest);
        } else {
            int low = minPx;  // fits
            int high = fontPx;  // does not
            best = std::move(smallest);
            // low has been seen to fit and high not to, so the loop ends with them one apart and
            // best laid out at low. From 20 to 40, with 27 the largest that fits, it tries 30, 25,
            // 27 and 28 and keeps 27.
            while (high - low > 1) {
                const int middle = (low + high) / 2;
                Layout trial = LayOut(text, middle, boxW, boxH, wrap, bold);
                if (trial.fits) {
                    low = middle;
                    best = std::move(trial);
                } else {
                    high = middle;
                }
            }
        }
    }
    return layouts_.emplace(key, std::move(best)).first->second;
}

TextRenderer::Line* TextRenderer::Rendered(const std::string& line, int fontPx, bool bold,
                                           const Color& colour) {
    if (line.empty()) return nullptr;
    const SDL_Color rgb{Channel(colour.r), Channel(colour.g), Channel(colour.b), 255};
    // The key holds the colour at 8 bits a channel and no opacity: 1, 0.5, 0 becomes 0xFF8000. One
    // texture thus serves every step of a fade.
    const LineKey key{line, fontPx, bold,
                      (std::uint32_t{rgb.r} << 16) | (std::uint32_t{rgb.g} << 8) | rgb.b};
    auto found = lines_.find(key);
    if (found != lines_.end()) {
        found->second.lastUsed = frame_;
        return &found->second;
    }
    TTF_Font* font = Font(fontPx, bold);
    if (!font) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), rgb);
    if (!surface) return nullptr;
    Line rendered;
    rendered.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    rendered.w = surface->w;
    rendered.h = surface->h;
    rendered.lastUsed = frame_;
    SDL_FreeSurface(surface);
    if (!rendered.texture) return nullptr;
    SDL_SetTextureBlendMode(rendered.texture, SDL_BLENDMODE_BLEND);
    linePixels_ += static_cast<std::size_t>(rendered.w) * static_cast<std::size_t>(rendered.h);
    // A map does not move its entries, so the pointer holds until EndFrame drops the line.
    return &lines_.emplace(key, rendered).first->second;
}

void TextRenderer::DrawLine(const std::string& line, int fontPx, bool bold, float x, float y,
                            const Color& colour) {
    if (colour.a <= 0) return;
    Line* rendered = Rendered(line, fontPx, bold, colour);
    if (!rendered) return;
    // The opacity is set at each draw because labels with the same line, size, weight and colour
    // share the texture.
    SDL_SetTextureAlphaMod(rendered->texture, Channel(colour.a));
    // Whole-pixel corners and the texture's own size put each texel on one pixel, so the letters
    // are not blurred.
    const SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(rendered->w),
                        static_cast<float>(rendered->h)};
    SDL_RenderCopyF(renderer_, rendered->texture, nullptr, &dst);
}

void TextRenderer::EndFrame() {
    // After this step a line drawn in the frame just ended has an age of 1.
    ++frame_;
    auto drop = [this](std::map<LineKey, Line>::iterator line) {
        linePixels_ -= static_cast<std::size_t>(line->second.w) * static_cast<std::size_t>(line->second.h);
        SDL_DestroyTexture(line->second.texture);
        return lines_.erase(line);
    };
    if (lines_.size() > kLineBudget) {
        for (auto line = lines_.begin(); line != lines_.end();) {
            line = frame_ - line->second.lastUsed > kUnusedFrames ? drop(line) : std::next(line);
        }
    }
    if (linePixels_ <= kLinePixelBudget) return;
    std::vector<std::pair<std::uint64_t, std::map<LineKey, Line>::iterator>> byUse;
    for (auto line = lines_.begin(); line != lines_.end(); ++line) {
        // Ages 1 and 2 are passed over even if they alone exceed the budget, so lines still in use
        // are not rendered anew each frame.
        if (frame_ - line->second.lastUsed > kOnScreenFrames) byUse.emplace_back(line->second.lastUsed, line);
    }
    std::sort(byUse.begin(), byUse.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [used, line] : byUse) {
        // Stops at three quarters, 4718592 pixels, so that a few new lines do not bring the sort
        // back at the next frame.
        if (linePixels_ <= kLinePixelBudget / 4 * 3) break;
        drop(line);
    }
}

}  // namespace quillor

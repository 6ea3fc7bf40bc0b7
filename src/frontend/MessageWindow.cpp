/*
 * Shows a message with one OK button in its own window and blocks until something answers it. Show
 * prepares the font, text surfaces, window and renderer, draws once, then takes events from SDL's
 * queue and passes each one to Answers, which keeps no state and decides whether the event ends
 * the box. A failed font or window leads to SDL's simple message box, while a failed renderer
 * leaves a blank window that can still be answered. Events that don't answer the box are dropped,
 * so callers learn of a quit only through the returned value.
 */
#include "frontend/MessageWindow.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "frontend/SdlHandles.h"
#include "ui/parts/Theme.h"

namespace quillor {

namespace {

constexpr int kWidth = 560;
constexpr int kMargin = 24;
constexpr int kFontPx = 18;
constexpr int kButtonW = 120;
constexpr int kButtonH = 44;

struct WindowDestroy {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct RendererDestroy {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct FontClose {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

// Clamps before scaling, since converting an out-of-range float to Uint8 is undefined, and adds
// 0.5 to round to nearest: 0.5 becomes 127.5 + 0.5 = 128. The colour's own alpha is ignored and
// the result is opaque.
SDL_Color ToSdl(const Color& c) {
    auto channel = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    return {channel(c.r), channel(c.g), channel(c.b), 255};
}

// The box's colours by role, from the theme when there is one.
struct Colours {
    SDL_Color background{23, 28, 36, 255};
    SDL_Color text{232, 236, 242, 255};
    SDL_Color button{64, 120, 255, 255};
    SDL_Color buttonText{255, 255, 255, 255};
};

// Starts from the defaults and replaces only the roles the palette holds, so a partial theme still
// yields a full set.
Colours ColoursOf(const Theme* theme) {
    Colours colours;
    if (theme == nullptr) return colours;
    auto role = [&](const char* name, SDL_Color& into) {
        if (theme->palette.count(name) != 0) into = ToSdl(theme->Colour(name));
    };
    role("surface", colours.background);
    role("text", colours.text);
    role("primary", colours.button);
    role("primaryText", colours.buttonText);
    return colours;
}

// A surface that failed to render gives a null texture, which the drawing code skips.
TexturePtr TextTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    return TexturePtr(surface != nullptr ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr);
}

}  // namespace

std::optional<MessageWindow::Answer> MessageWindow::Answers(const SDL_Event& event, Uint32 windowId,
                                                            const SDL_Rect& button) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            return Answer::Quit;
        case SDL_WINDOWEVENT:
            // Its own window's close, or the game's behind it.
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) return Answer::WindowClosed;
            return std::nullopt;
        case SDL_KEYDOWN:
            switch (event.key.keysym.sym) {
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                case SDLK_ESCAPE:
                case SDLK_SPACE:
                case SDLK_AC_BACK:
                    return Answer::Key;
                default:
                    return std::nullopt;
            }
        case SDL_MOUSEBUTTONUP: {
            // Button coordinates are relative to the window that got the event, so a release in
            // another window must not be tested against this rectangle.
            if (event.button.windowID != windowId || event.button.button != SDL_BUTTON_LEFT) {
                return std::nullopt;
            }
            const SDL_Point at{event.button.x, event.button.y};
            if (SDL_PointInRect(&at, &button)) return Answer::Button;
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

MessageWindow::Answer MessageWindow::Show(const std::string& title, const std::string& message,
                                          const std::filesystem::path& fontsFolder,
                                          const Theme* theme) {
    // Checked first, so that nothing is created and the caller isn't blocked.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return Answer::NotShown;
    const bool ttfStarted = TTF_WasInit() != 0 || TTF_Init() == 0;
    std::unique_ptr<TTF_Font, FontClose> font(
        ttfStarted ? TTF_OpenFont((fontsFolder / "NotoSans-Regular.ttf").string().c_str(), kFontPx)
                   : nullptr);
    if (font == nullptr) {
        // Without the game's font the system's box is the one left, whatever it answers to.
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
        return Answer::Button;
    }
    const Colours colours = ColoursOf(theme);
    // Wraps at 560 - 2 * 24 = 512 pixels, which leaves a margin on both sides.
    const SurfacePtr text(TTF_RenderUTF8_Blended_Wrapped(font.get(), message.c_str(), colours.text,
                                                          kWidth - 2 * kMargin));
    const SurfacePtr ok(TTF_RenderUTF8_Blended(font.get(), "OK", colours.buttonText));
    const int textH = text != nullptr ? text->h : 0;
    // Text 50 pixels high gives 24 + 50 + 24 + 44 + 24 = 166; the button's top is then 166 - 24 -
    // 44 = 98, one margin below the text.
    const int height = kMargin + textH + kMargin + kButtonH + kMargin;
    std::unique_ptr<SDL_Window, WindowDestroy> window(
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                         height, SDL_WINDOW_SHOWN));
    if (window == nullptr) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
        return Answer::Button;
    }
    std::unique_ptr<SDL_Renderer, RendererDestroy> renderer(SDL_CreateRenderer(window.get(), -1, 0));
    // When no default renderer can be made, software rendering is tried before giving up on
    // drawing.
    if (renderer == nullptr) {
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    const SDL_Rect button{kWidth - kMargin - kButtonW, height - kMargin - kButtonH, kButtonW, kButtonH};
    const Uint32 id = SDL_GetWindowID(window.get());
    // Declared after the renderer and window so that they are destroyed in reverse order:
    // destroying a renderer also frees its textures.
    const TexturePtr textTexture = renderer ? TextTexture(renderer.get(), text.get()) : nullptr;
    const TexturePtr okTexture = renderer ? TextTexture(renderer.get(), ok.get()) : nullptr;
    auto draw = [&] {
        if (renderer == nullptr) return;
        SDL_Renderer* r = renderer.get();
        SDL_SetRenderDrawColor(r, colours.background.r, colours.background.g, colours.background.b, 255);
        SDL_RenderClear(r);
        if (textTexture != nullptr) {
            // A non-null texture implies a non-null surface, so its size can be read here.
            const SDL_Rect at{kMargin, kMargin, text->w, text->h};
            SDL_RenderCopy(r, textTexture.get(), nullptr, &at);
        }
        SDL_SetRenderDrawColor(r, colours.button.r, colours.button.g, colours.button.b, 255);
        SDL_RenderFillRect(r, &button);
        if (okTexture != nullptr) {
            // Centres the label: one 24 pixels wide starts (120 - 24) / 2 = 48 pixels into the
            // button.
            const SDL_Rect at{button.x + (button.w - ok->w) / 2, button.y + (button.h - ok->h) / 2,
                              ok->w, ok->h};
            SDL_RenderCopy(r, okTexture.get(), nullptr, &at);
        }
        SDL_RenderPresent(r);
    };
    draw();
    // Nothing moves in the box: it waits for events and draws again only when the window
    // was uncovered or resized.
    for (;;) {
        SDL_Event event;
        // A failed wait ends the box as a quit, rather than looping on an event that was never
        // filled in.
        if (SDL_WaitEvent(&event) == 0) return Answer::Quit;
        if (const std::optional<Answer> answer = Answers(event, id, button)) return *answer;
        if (event.type == SDL_WINDOWEVENT && event.window.windowID == id &&
            (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
             event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
            draw();
        }
    }
}

}  // namespace quillor

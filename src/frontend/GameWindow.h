#pragma once
// The window and its renderer. The game asks for an accelerated renderer that waits for the
// display's refresh (vsync) and falls back to the software one; the tour, the tests and the
// benchmark use the software renderer into a hidden window. Drawing happens at the drawable's
// size, which on a high-density display is larger than the window's size in points.

#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "frontend/CanvasView.h"
#include "platform/Result.h"

namespace quillor {

class GameWindow {
public:
    struct Options {
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        // Hidden and drawn by the software renderer, for the tour, tests and benchmarks.
        bool offscreen = false;
        bool vsync = true;
    };
    // SDL's video must be started.
    static Result<std::unique_ptr<GameWindow>> Open(const Options& options);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }

    // The canvas fitted into the drawable as it is now, and the factor from window points
    // (mouse positions) to drawable pixels.
    CanvasView View() const;
    float PixelsPerPoint() const;

    // Fullscreen on the desktop's own mode, or back to the window.
    void ToggleFullscreen();
    bool Fullscreen() const;
    // The window's size in points when not fullscreen (what is remembered for the next run).
    void WindowedSize(int& width, int& height) const;
    // The display's refresh rate, 60 when it does not say.
    int RefreshRate() const;

    void Present() { SDL_RenderPresent(renderer_); }
    // What the renderer drew last, as a PNG file.
    Status SaveScreenshot(const std::filesystem::path& file) const;

private:
    GameWindow(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}

    SDL_Window* window_;
    SDL_Renderer* renderer_;
};

}  // namespace quillor

/*
 * Open creates the SDL window and then its renderer, and hands both to a GameWindow that owns them
 * until its destructor runs. The size queries ask SDL afresh on each call, so a resize or a
 * fullscreen switch shows up in the next View without any stored state to update. Failures in Open
 * and SaveScreenshot come back as results carrying SDL's message.
 */
#include "frontend/GameWindow.h"

#include <SDL2/SDL_image.h>

namespace quillor {

Result<std::unique_ptr<GameWindow>> GameWindow::Open(const Options& options) {
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    if (options.fullscreen && !options.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow("Quillor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, flags);
    if (window == nullptr) {
        return Result<std::unique_ptr<GameWindow>>::Failure(std::string("no window: ") + SDL_GetError());
    }
    SDL_Renderer* renderer = nullptr;
    if (!options.offscreen) {
        Uint32 rendererFlags = SDL_RENDERER_ACCELERATED;
        if (options.vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
        renderer = SDL_CreateRenderer(window, -1, rendererFlags);
    }
    // Reached for an offscreen window, which skips the accelerated attempt, and when that attempt
    // failed.
    if (renderer == nullptr) {
        Uint32 rendererFlags = SDL_RENDERER_SOFTWARE;
        if (options.vsync && !options.offscreen) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
        renderer = SDL_CreateRenderer(window, -1, rendererFlags);
    }
    if (renderer == nullptr) {
        // Copied before the window is destroyed, because later SDL calls may replace the message.
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(window);
        return Result<std::unique_ptr<GameWindow>>::Failure("no renderer: " + error);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return Result<std::unique_ptr<GameWindow>>::Success(
        std::unique_ptr<GameWindow>(new GameWindow(window, renderer)));
}

GameWindow::~GameWindow() {
    // The renderer draws into the window, so it goes first.
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

CanvasView GameWindow::View() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return CanvasView::Fit(w, h);
}

float GameWindow::PixelsPerPoint() const {
    int points = 0;
    int pointsH = 0;
    int pixels = 0;
    int pixelsH = 0;
    SDL_GetWindowSize(window_, &points, &pointsH);
    SDL_GetRendererOutputSize(renderer_, &pixels, &pixelsH);
    // Only the widths are compared: 2560 pixels over 1280 points give 2. A zero width yields 1
    // instead of a division by zero.
    return points > 0 ? static_cast<float>(pixels) / static_cast<float>(points) : 1.0f;
}

void GameWindow::ToggleFullscreen() {
    SDL_SetWindowFullscreen(window_, Fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool GameWindow::Fullscreen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

// While fullscreen SDL reports the fullscreen size here, so RunSession stores the result only when
// Fullscreen() is false.
void GameWindow::WindowedSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

int GameWindow::RefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    // Some displays report a rate of 0 for unknown, which counts as a failure like a missing
    // display or mode.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) {
        return 60;
    }
    return mode.refresh_rate;
}

Status GameWindow::SaveScreenshot(const std::filesystem::path& file) const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // The surface has the drawable's size and the same pixel format as the read below, so the rows
    // land in it directly using its pitch.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return Status::Failure(SDL_GetError());
    Status status;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                             surface->pitch) != 0) {
        status = Status::Failure(SDL_GetError());
    } else if (IMG_SavePNG(surface, file.string().c_str()) != 0) {
        status = Status::Failure(std::string("cannot write ") + file.string() + ": " + IMG_GetError());
    }
    // Both failure branches fall through to here, so the surface is freed whatever the outcome.
    SDL_FreeSurface(surface);
    return status;
}

}  // namespace quillor

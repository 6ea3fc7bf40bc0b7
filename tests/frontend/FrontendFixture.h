#pragma once
// SDL without a display: the offscreen video driver and the software renderer, a hidden window
// of a chosen size, the game's font and pictures, and a tree to draw. Pixel checks read the
// renderer's output at chosen points.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <memory>
#include <string>

#include "frontend/GameWindow.h"
#include "frontend/PictureCache.h"
#include "frontend/TextRenderer.h"
#include "frontend/TreeRenderer.h"
#include "platform/LayoutInput.h"
#include "platform/LayoutTree.h"
#include "support/ShippedData.h"

namespace quillor::test {

// One pixel of the drawn frame.
struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

class FrontendFixture : public ::testing::Test {
protected:
    // SDL for each suite of cases.
    static void SetUpTestSuite() {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The software renderer needs no OpenGL: SDL is kept from loading the system's.
        SDL_setenv("SDL_VIDEO_EGL_DRIVER", "none", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        IMG_Init(IMG_INIT_PNG);
        TTF_Init();
    }
    static void TearDownTestSuite() {
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }

    // A hidden window of the given drawable size with the renderer, pictures and text.
    void Open(int width, int height) {
        GameWindow::Options options;
        options.width = width;
        options.height = height;
        options.offscreen = true;
        auto opened = GameWindow::Open(options);
        ASSERT_TRUE(opened.Ok()) << opened.error;
        window = std::move(*opened.value);
        const UiData& ui = ShippedUiData();
        pictures = std::make_unique<PictureCache>(window->Renderer(), ui.folder / "pictures", ui.theme);
        text = std::make_unique<TextRenderer>(window->Renderer(), ui.folder / "fonts");
        ASSERT_TRUE(text->Ok()) << text->Error();
        renderer = std::make_unique<TreeRenderer>(window->Renderer(), *pictures, *text, ui.theme);
    }

    void TearDown() override {
        renderer.reset();
        text.reset();
        pictures.reset();
        window.reset();
    }

    void Draw() { renderer->Draw(tree, &input, window->View(), 0); }

    // The pixel at (x, y) of the drawable, x right and y down.
    Rgb Pixel(int x, int y) const {
        Uint32 pixel = 0;
        const SDL_Rect at{x, y, 1, 1};
        SDL_RenderReadPixels(window->Renderer(), &at, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        const auto* bytes = reinterpret_cast<const Uint8*>(&pixel);
        return {bytes[0], bytes[1], bytes[2]};
    }
    // The pixel under a canvas point.
    Rgb CanvasPixel(float x, float y) const {
        const CanvasView view = window->View();
        const PixelRect r = view.ToPixels({{x, y}, {0, 0}});
        return Pixel(static_cast<int>(r.x), static_cast<int>(r.y));
    }

    // A solid rectangle: the theme's plain white square, tinted.
    LayoutHandle Block(LayoutHandle parent, Vec2 at, Vec2 size, Color colour,
                       LayoutKind kind = LayoutKind::Image) {
        const LayoutHandle h = tree.Create(parent, kind, "block");
        LayoutObject* o = tree.Get(h);
        o->position = at;
        o->size = size;
        o->picture = "shade";
        o->color = colour;
        return h;
    }

    static bool Near(Rgb p, int r, int g, int b, int tolerance = 6) {
        return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance &&
               std::abs(p.b - b) <= tolerance;
    }

    std::unique_ptr<GameWindow> window;
    std::unique_ptr<PictureCache> pictures;
    std::unique_ptr<TextRenderer> text;
    std::unique_ptr<TreeRenderer> renderer;
    LayoutTree tree;
    LayoutInput input{tree};
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& p) {
    return out << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

}  // namespace quillor::test

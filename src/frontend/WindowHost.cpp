/*
 * Carries one turn of a loop between SDL and the layout: a wait takes in events, a draw puts the
 * result on screen. Each event first updates two flags, hidden and damaged, and then goes on to
 * the mapper. Drawing clears the damage, which starts out set, so a host that has not drawn yet
 * reports that it needs a frame. The wait sets the layout's screen shape, so it belongs before the
 * draw.
 */
#include "frontend/WindowHost.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string_view>
#include <thread>

#include "frontend/GameWindow.h"
#include "frontend/InputMapper.h"
#include "frontend/PictureCache.h"
#include "frontend/TextRenderer.h"
#include "frontend/TreeRenderer.h"
#include "platform/LayoutInput.h"
#include "platform/LayoutTree.h"

namespace quillor {

namespace {

// How often a window in memory, which no input reaches, looks for a quit request.
constexpr double kQuitLook = 0.1;

}  // namespace

WindowHost::WindowHost(GameWindow& window, InputMapper& mapper, LayoutTree& tree, LayoutInput& input,
                       TreeRenderer& renderer, PictureCache& pictures, TextRenderer& text,
                       std::optional<double> longestWait)
    : window_(window), mapper_(mapper), tree_(tree), input_(input), renderer_(renderer),
      pictures_(pictures), text_(text), longestWait_(longestWait) {
    const char* driver = SDL_GetCurrentVideoDriver();
    // The null test comes first because a string_view must not be built from a null pointer. With
    // no driver name the system wait is kept.
    systemWait_ = driver == nullptr || (std::string_view(driver) != "offscreen" &&
                                        std::string_view(driver) != "dummy");
}

bool WindowHost::WaitForInput(std::optional<double> seconds) {
    // An empty value means no limit, so it gives way to the bound as well. With a bound of 0.5, a
    // wait of 2 or of none becomes 0.5, while 0.1 stays.
    if (longestWait_ && (!seconds || *seconds > *longestWait_)) seconds = longestWait_;
    bool came = false;
    SDL_Event event;
    // Zero or a negative time skips the wait and only empties the queue below.
    if (!seconds || *seconds > 0) {
        if (!systemWait_) {
            // Only a quit request (SIGTERM) can come: looked for a few times a second.
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds.value_or(kQuitLook)));
        } else if (!seconds) {
            if (SDL_WaitEvent(&event) != 0) {
                Handle(event);
                came = true;
            }
        } else {
            // Rounded up so the wait does not end before its time: 0.0162 s becomes 17 ms, not 16.
            const int ms = std::max(1, static_cast<int>(std::ceil(*seconds * 1000)));
            if (SDL_WaitEventTimeout(&event, ms) != 0) {
                Handle(event);
                came = true;
            }
        }
    }
    // The waits above take at most one event, so the rest of a burst is drained here and lands in
    // the same frame.
    while (SDL_PollEvent(&event) != 0) {
        Handle(event);
        came = true;
    }
    // The layout takes the window's shape before the frame's steps and drawing.
    tree_.SetScreen(window_.View().VisibleUnits());
    mapper_.EndFrame();
    return came;
}

void WindowHost::Handle(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
            case SDL_WINDOWEVENT_HIDDEN:
            case SDL_WINDOWEVENT_MINIMIZED:
                hidden_ = true;
                break;
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                hidden_ = false;
                damaged_ = true;
                break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_RESIZED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                damaged_ = true;
                break;
            default:
                break;
        }
    }
    if (event.type == SDL_APP_WILLENTERBACKGROUND) hidden_ = true;
    if (event.type == SDL_APP_DIDENTERFOREGROUND) {
        hidden_ = false;
        damaged_ = true;
    }
    // A reset can lose what textures held, so the picture must be drawn again.
    if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
        damaged_ = true;
    }
    mapper_.Handle(event);
}

bool WindowHost::Visible() const {
    if (hidden_) return false;
    // A window in memory is always hidden to the system; it counts as seen.
    if (!systemWait_) return true;
    // The system's own flags are asked too, so either source is enough to count as unseen.
    return (SDL_GetWindowFlags(window_.Window()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

void WindowHost::Draw(double seconds) {
    renderer_.Draw(tree_, &input_, window_.View(), seconds);
    window_.Present();
    pictures_.EndFrame();
    text_.EndFrame();
    damaged_ = false;
}

double WindowHost::RefreshRate() const { return window_.RefreshRate(); }

LayoutHandle WindowHost::Cover() { return renderer_.LastCover(tree_, window_.View()); }

}  // namespace quillor

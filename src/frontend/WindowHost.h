#pragma once
// The game's window as the game loop's host: waits for SDL's events (sleeping in the system
// until one comes or the wait is over), hands them to the input mapper, keeps the layout in
// the window's shape, knows whether the window can be seen and whether it must be drawn
// again, and draws the layout with the tree renderer.

#include <SDL2/SDL.h>

#include <optional>

#include "platform/FrameHost.h"

namespace quillor {

class GameWindow;
class InputMapper;
class LayoutInput;
class LayoutTree;
class PictureCache;
class TextRenderer;
class TreeRenderer;

class WindowHost final : public FrameHost {
public:
    // Everything given must outlive the host. `longestWait` bounds every wait (the benchmark,
    // which has no one to send input, gives one; the game waits as long as nothing happens).
    WindowHost(GameWindow& window, InputMapper& mapper, LayoutTree& tree, LayoutInput& input,
               TreeRenderer& renderer, PictureCache& pictures, TextRenderer& text,
               std::optional<double> longestWait = std::nullopt);

    // The loop's view of the window.
    bool WaitForInput(std::optional<double> seconds) override;
    bool Visible() const override;
    bool Damaged() const override { return damaged_; }
    void Draw(double seconds) override;
    double RefreshRate() const override;
    LayoutHandle Cover() override;

    // The benchmark hides and shows the window the way a desktop does.
    void SetHidden(bool hidden) { hidden_ = hidden; }

private:
    void Handle(const SDL_Event& event);

    GameWindow& window_;
    InputMapper& mapper_;
    LayoutTree& tree_;
    LayoutInput& input_;
    TreeRenderer& renderer_;
    PictureCache& pictures_;
    TextRenderer& text_;
    std::optional<double> longestWait_;
    // SDL's offscreen and dummy drivers cannot sleep until an event: they would look every
    // millisecond. No event reaches them from outside, so a plain sleep serves.
    bool systemWait_ = true;
    bool damaged_ = true;
    bool hidden_ = false;
};

}  // namespace quillor

#pragma once
// Turns SDL's events into the game's input: the mouse (and a phone's touches, which SDL
// delivers as the mouse too) into presses, drags, releases and the wheel on the layout, typed
// text into the field being edited, Esc or a phone's back button into the back action (or the
// end of an edit), F11 and Alt+Enter into fullscreen, a closed window into the app's quit, and
// the app going to the background into its background handlers. Window points are mapped to
// canvas units through the same view the drawing uses.

#include <SDL2/SDL.h>

#include "platform/LayoutObject.h"

namespace quillor {

class ActionRouter;
class AppLifecycle;
class AudioOutput;
class GameWindow;
class LayoutInput;
class LayoutTree;

class InputMapper {
public:
    // The clip played when a tap reaches a button.
    static constexpr const char* kTapClip = "tap";

    // Everything given must outlive the mapper.
    InputMapper(GameWindow& window, LayoutTree& tree, LayoutInput& input, ActionRouter& router,
                AppLifecycle& app, AudioOutput& audio);

    void Handle(const SDL_Event& event);
    // Once per frame after the events: the on-screen keyboard (text input) follows the focus.
    void EndFrame();

    // A point of the window, in points, on the canvas.
    Vec2 ToCanvas(int x, int y) const;

private:
    void Key(const SDL_KeyboardEvent& key);

    GameWindow& window_;
    LayoutTree& tree_;
    LayoutInput& input_;
    ActionRouter& router_;
    AppLifecycle& app_;
    AudioOutput& audio_;
    bool buttonDown_ = false;
    bool textInput_ = false;
    Vec2 pointer_;
};

}  // namespace quillor

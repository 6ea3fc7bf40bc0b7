/*
 * Routes each SDL event to the layout input, the action router, the app or the window, and once
 * per frame matches SDL's text input to whether a field is being edited. Between events it
 * remembers whether the left button is held, which decides if motion is a drag and if a release
 * counts, and the last pointer position, which the wheel uses. EndFrame compares the editing state
 * left by the frame's events with what SDL was last told.
 */
#include "frontend/InputMapper.h"

#include "frontend/GameWindow.h"
#include "platform/AppLifecycle.h"
#include "platform/AudioOutput.h"
#include "platform/LayoutInput.h"
#include "platform/LayoutTree.h"
#include "ui/framework/ActionRouter.h"

namespace quillor {

InputMapper::InputMapper(GameWindow& window, LayoutTree& tree, LayoutInput& input,
                         ActionRouter& router, AppLifecycle& app, AudioOutput& audio)
    : window_(window), tree_(tree), input_(input), router_(router), app_(app), audio_(audio) {}

Vec2 InputMapper::ToCanvas(int x, int y) const {
    // SDL gives points but the view takes pixels: at 2 pixels per point, (100, 50) enters the view
    // as (200, 100).
    const float perPoint = window_.PixelsPerPoint();
    return window_.View().ToCanvas(static_cast<float>(x) * perPoint, static_cast<float>(y) * perPoint);
}

void InputMapper::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            app_.Quit();
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            // The press is dropped before the background handlers run, and a release arriving
            // later is ignored because buttonDown_ is false.
            input_.Cancel();
            buttonDown_ = false;
            app_.EnterBackground();
            return;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) return;
            buttonDown_ = true;
            pointer_ = ToCanvas(event.button.x, event.button.y);
            input_.Press(pointer_);
            return;
        case SDL_MOUSEMOTION:
            pointer_ = ToCanvas(event.motion.x, event.motion.y);
            if (buttonDown_) input_.Move(pointer_);
            return;
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button != SDL_BUTTON_LEFT || !buttonDown_) return;
            buttonDown_ = false;
            pointer_ = ToCanvas(event.button.x, event.button.y);
            const LayoutHandle tapped = input_.Release(pointer_);
            const LayoutObject* object = tree_.Get(tapped);
            if (object && object->Kind() == LayoutKind::Button) audio_.PlayOnce(kTapClip);
            return;
        }
        case SDL_MOUSEWHEEL:
            // The wheel acts at the last known pointer position, which motion updates even with no
            // button held.
            input_.Wheel(pointer_, event.wheel.preciseY);
            return;
        case SDL_TEXTINPUT:
            input_.TypeText(event.text.text);
            return;
        case SDL_KEYDOWN:
            Key(event.key);
            return;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                event.window.event == SDL_WINDOWEVENT_LEAVE) {
                // Leaving the window with the button held keeps the drag going; only lost focus
                // cancels it.
                if (buttonDown_ && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    input_.Cancel();
                    buttonDown_ = false;
                }
            }
            return;
        default:
            return;
    }
}

void InputMapper::Key(const SDL_KeyboardEvent& key) {
    const SDL_Keycode code = key.keysym.sym;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    // Tested before plain Enter below, or Alt+Enter would confirm an edit.
    if (code == SDLK_F11 || (alt && (code == SDLK_RETURN || code == SDLK_KP_ENTER))) {
        if (!key.repeat) window_.ToggleFullscreen();
        return;
    }
    if (code == SDLK_ESCAPE || code == SDLK_AC_BACK) {
        // Without this, holding Esc would cancel the edit and then go on to dispatch Back.
        if (key.repeat) return;
        if (input_.Editing()) {
            input_.CancelEdit();
        } else {
            router_.Dispatch("Back");
        }
        return;
    }
    if (code == SDLK_RETURN || code == SDLK_KP_ENTER) {
        if (input_.Editing()) input_.ConfirmEdit();
        return;
    }
    if (code == SDLK_BACKSPACE) input_.Backspace();
}

void InputMapper::EndFrame() {
    const bool editing = input_.Editing();
    if (editing == textInput_) return;
    textInput_ = editing;
    if (editing) {
        // Tell the platform where the field is, so a phone's keyboard does not cover it.
        const CanvasView view = window_.View();
        const PixelRect rect = view.ToPixels(tree_.WorldRect(input_.Focused()));
        // Undoes the scaling of ToCanvas, since SDL wants points.
        const float perPoint = window_.PixelsPerPoint();
        SDL_Rect area{static_cast<int>(rect.x / perPoint), static_cast<int>(rect.y / perPoint),
                      static_cast<int>(rect.w / perPoint), static_cast<int>(rect.h / perPoint)};
        SDL_SetTextInputRect(&area);
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

}  // namespace quillor

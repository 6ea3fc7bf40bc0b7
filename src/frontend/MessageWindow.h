#pragma once
// The game's message box: a message in a small window of its own with one OK button, shown
// when the game cannot go on (a technical error, a save that failed). Whatever a player or the
// system does to end it means OK: the button, Enter, Escape or Space, closing its window or
// the game's, and a request to quit the program (SIGTERM, which SDL turns into a quit event;
// the session ending). A box that only its button could close would keep a logging-out
// desktop or a service manager waiting.

#include <SDL2/SDL.h>

#include <filesystem>
#include <optional>
#include <string>

namespace quillor {

struct Theme;

class MessageWindow {
public:
    enum class Answer { Button, Key, WindowClosed, Quit, NotShown };

    // Shows the message and waits for its answer. The theme gives the colours (its defaults
    // when there is none: the theme may be what failed to load); without the font the
    // system's own message box is shown instead; without video nothing is (NotShown).
    static Answer Show(const std::string& title, const std::string& message,
                       const std::filesystem::path& fontsFolder, const Theme* theme);

    // Whether an event answers the box whose window is `windowId` and whose button covers
    // `button` (in the window's pixels), and how.
    static std::optional<Answer> Answers(const SDL_Event& event, Uint32 windowId,
                                         const SDL_Rect& button);
};

}  // namespace quillor

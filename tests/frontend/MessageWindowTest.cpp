// The game's message box ends on whatever a player or the system does to end it.

#include "frontend/MessageWindow.h"

#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>

#include <optional>
#include <string>

#include "support/ShippedData.h"

namespace quillor {
namespace {

using Answer = MessageWindow::Answer;

// Checks the message box in two ways. The first case passes single events to the function that
// decides whether an event ends the box and with which answer, without showing a box. The second
// shows a real one on the offscreen driver and lets a queued quit event end it. The small builders
// before the cases start from a zeroed event and fill in just the fields that matter.
class MessageWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_setenv("SDL_VIDEO_EGL_DRIVER", "none", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() {
        TTF_Quit();
        SDL_Quit();
    }
};

SDL_Event Of(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}
SDL_Event WindowEvent(Uint32 window, SDL_WindowEventID what) {
    SDL_Event event = Of(SDL_WINDOWEVENT);
    event.window.windowID = window;
    event.window.event = static_cast<Uint8>(what);
    return event;
}
SDL_Event Key(SDL_Keycode key) {
    SDL_Event event = Of(SDL_KEYDOWN);
    event.key.keysym.sym = key;
    return event;
}
SDL_Event Click(Uint32 window, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event = Of(SDL_MOUSEBUTTONUP);
    event.button.windowID = window;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

TEST_F(MessageWindowTest, TheButtonAKeyClosingAWindowAndAQuitRequestAllAnswerIt) {
    // Two different window ids let the table tell the box's own events from those of the game's
    // window.
    constexpr Uint32 kBox = 7;
    constexpr Uint32 kGame = 3;
    // The button covers x from 400 to 519 and y from 100 to 143, so (410, 120) is on it and (390,
    // 120) is 10 pixels to its left.
    const SDL_Rect button{400, 100, 120, 44};
    struct Case {
        const char* what;
        SDL_Event event;
        std::optional<Answer> answer;
    };
    // An empty answer means the event leaves the box open. Closing either window counts, while a
    // click must be a left click, on the button and in the box's own window.
    const Case cases[] = {
        {"SIGTERM (SDL's quit event)", Of(SDL_QUIT), Answer::Quit},
        {"the system ending the app", Of(SDL_APP_TERMINATING), Answer::Quit},
        {"its window closed", WindowEvent(kBox, SDL_WINDOWEVENT_CLOSE), Answer::WindowClosed},
        {"the game's window closed", WindowEvent(kGame, SDL_WINDOWEVENT_CLOSE), Answer::WindowClosed},
        {"its window uncovered", WindowEvent(kBox, SDL_WINDOWEVENT_EXPOSED), std::nullopt},
        {"Enter", Key(SDLK_RETURN), Answer::Key},
        {"Escape", Key(SDLK_ESCAPE), Answer::Key},
        {"the phone's back key", Key(SDLK_AC_BACK), Answer::Key},
        {"another key", Key(SDLK_a), std::nullopt},
        {"a click on the button", Click(kBox, 410, 120), Answer::Button},
        {"a click beside it", Click(kBox, 390, 120), std::nullopt},
        {"a right click on it", Click(kBox, 410, 120, SDL_BUTTON_RIGHT), std::nullopt},
        {"a click on the game's window there", Click(kGame, 410, 120), std::nullopt},
        {"the mouse moving", Of(SDL_MOUSEMOTION), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MessageWindow::Answers(c.event, kBox, button), c.answer) << c.what;
    }
}

// Shown for real (in memory), the box returns on the quit request already waiting for it.
TEST_F(MessageWindowTest, AShownBoxEndsOnAQuitRequest) {
    // Events left over from start-up or an earlier case are cleared, so the quit request pushed
    // next is the one that answers.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event quit = Of(SDL_QUIT);
    // The push is asserted because Show waits for an answer: without the event in the queue the
    // test could hang instead of failing.
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    const Answer answer = MessageWindow::Show("Quillor", "the game's data has no picture for: x",
                                              test::ShippedUiData().folder / "fonts",
                                              &test::ShippedUiData().theme);
    EXPECT_EQ(answer, Answer::Quit);
}

}  // namespace
}  // namespace quillor

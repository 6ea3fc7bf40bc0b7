// The window's events into the game's input, through the same transform the drawing uses: a
// 1000 x 1000 window shows the canvas between bars above and below.

#include "frontend/InputMapper.h"

#include <string>
#include <vector>

#include "FrontendFixture.h"
#include "platform/AppLifecycle.h"
#include "platform/AudioOutput.h"
#include "platform/Log.h"
#include "ui/framework/ActionRouter.h"

namespace quillor {
namespace {

// Hand-made SDL events go through the mapper into the input and layout tree, and the cases read
// what comes out at the far end: recorded router actions, field texts, scroll positions, sounds
// and app requests. Helpers turn canvas points into window pixels and build clicks, drags, keys
// and typed text from single events. The registered actions only record themselves, so an "Ok"
// does not close a pop-up.
class InputMapperTest : public test::FrontendFixture {
protected:
    void SetUp() override {
        // The window has to be open before the mapper is built below, because the mapper is given
        // a reference to it.
        Open(1000, 1000);
        router.InstallOn(tree);
        for (const char* action : {"Ok", "Row", "Back", "SetCount", "Volume", "Under"}) {
            // Each call is recorded as the name, with a colon and the argument if there is one:
            // "Ok", or "SetCount:12".
            router.Register(action, [this, action](std::string_view argument) {
                actions.push_back(std::string(action) + (argument.empty() ? "" : ":") + std::string(argument));
                return true;
            });
        }
        mapper = std::make_unique<InputMapper>(*window, tree, input, router, app, audio);
    }

    // The position is the object's centre relative to its parent's, with y up: at {700, 400} with
    // size {200, 100} it covers y from 350 to 450.
    LayoutHandle Add(LayoutHandle parent, LayoutKind kind, Vec2 at, Vec2 size, std::string action) {
        const LayoutHandle h = tree.Create(parent, kind, "object");
        LayoutObject* o = tree.Get(h);
        o->position = at;
        o->size = size;
        o->action = std::move(action);
        return h;
    }
    // The window point of a canvas point: scale 1000 / 1920, the canvas centred.
    static SDL_Point At(float x, float y) {
        // Canvas y runs up and window y down, hence the minus. (700, 400) becomes 500 + 364.6 and
        // 500 - 208.3, cut to the pixel (864, 291).
        const float s = 1000.0f / 1920;
        return {static_cast<int>(500 + x * s), static_cast<int>(500 - y * s)};
    }
    void Mouse(Uint32 type, SDL_Point p) {
        SDL_Event e{};
        e.type = type;
        // SDL keeps motion and button coordinates in different members of the event union, so the
        // type decides which one to fill.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = p.x;
            e.motion.y = p.y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = p.x;
            e.button.y = p.y;
        }
        mapper->Handle(e);
    }
    void Click(SDL_Point p) {
        Mouse(SDL_MOUSEBUTTONDOWN, p);
        Mouse(SDL_MOUSEBUTTONUP, p);
    }
    void Drag(SDL_Point from, SDL_Point to) {
        Mouse(SDL_MOUSEBUTTONDOWN, from);
        // Multiplying before dividing keeps the integer steps even and makes step 8 land exactly
        // on the end point. From y 552 to 447 the first step is -105 / 8 = -13, giving 539.
        for (int i = 1; i <= 8; ++i) {
            Mouse(SDL_MOUSEMOTION, {from.x + (to.x - from.x) * i / 8, from.y + (to.y - from.y) * i / 8});
        }
        // Thirty steps of 1/60 second let half a second pass in the input.
        for (int i = 0; i < 30; ++i) input.Step(1.0f / 60);  // held still before letting go
        Mouse(SDL_MOUSEBUTTONUP, to);
    }
    void Key(SDL_Keycode key, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        mapper->Handle(e);
    }
    void Type(const char* typed) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, typed, sizeof e.text.text);
        mapper->Handle(e);
    }

    // Members are built in the order they are declared, so the log must stay above the router that
    // is given it.
    MemoryLog log;
    ActionRouter router{log};
    AppLifecycle app;
    SilentAudio audio;
    std::unique_ptr<InputMapper> mapper;
    std::vector<std::string> actions;
};

TEST_F(InputMapperTest, AClickReachesTheButtonUnderItThroughTheBars) {
    Add(tree.Root(), LayoutKind::Button, {700, 400}, {200, 100}, "Ok");
    Click(At(700, 400));
    EXPECT_EQ(actions, std::vector<std::string>{"Ok"});
    EXPECT_EQ(audio.played, std::vector<std::string>{"tap"});
    // The bar above the canvas is no part of it: a click there reaches nothing.
    Click({864, 100});
    Click(At(700, 460));  // just above the button
    EXPECT_EQ(actions.size(), 1u);
}

TEST_F(InputMapperTest, DraggingMovesASliderAndAList) {
    Add(tree.Root(), LayoutKind::Slider, {-500, 0}, {400, 60}, "Volume");
    // The slider covers x from -700 to -300, so the drag runs from near its left end to its
    // middle, value 0.5. The tolerance allows for whole pixels: one is 1.92 units, about 0.005 of
    // the width.
    Drag(At(-690, 0), At(-500, 0));
    EXPECT_NEAR(tree.Get(tree.Get(tree.Root())->Children()[0])->value, 0.5f, 0.01f);
    // front() on an empty vector is undefined, so the count is asserted first.
    ASSERT_GE(actions.size(), 2u);
    EXPECT_EQ(actions.front().substr(0, 9), "Volume:0.") << "the press itself moves the knob";

    const LayoutHandle view = Add(tree.Root(), LayoutKind::Panel, {400, 0}, {400, 400}, "");
    tree.Get(view)->clipChildren = true;
    tree.Get(view)->scrollVertical = true;
    const LayoutHandle content = Add(view, LayoutKind::Panel, {0, 0}, {400, 1000}, "");
    // Ten rows of 100 fill the 1000 units of content, with centres from 450 down to -450. The view
    // shows 400 of them, which leaves 600 to scroll.
    for (int row = 0; row < 10; ++row) {
        Add(content, LayoutKind::Button, {0, 450 - 100.0f * static_cast<float>(row)}, {400, 100}, "Row");
    }
    // Starting at the low end of the range leaves room for the content to move up. The drag covers
    // 200 units and the check asks for more than half of that.
    tree.ScrollTo(view, tree.ScrollRange(view)->first);
    const float before = tree.Get(content)->position.y;
    // The slider's actions are dropped so that the last check speaks of the rows alone.
    actions.clear();
    Drag(At(400, -100), At(400, 100));
    EXPECT_GT(tree.Get(content)->position.y, before + 100) << "the list follows the finger up";
    EXPECT_TRUE(actions.empty()) << "a drag taps no row";
}

TEST_F(InputMapperTest, TypedTextReachesTheFieldBeingEditedAndEscCancelsIt) {
    const LayoutHandle field = Add(tree.Root(), LayoutKind::Input, {0, 0}, {400, 100}, "SetCount");
    tree.Get(field)->digitsOnly = true;
    Click(At(0, 0));
    ASSERT_TRUE(input.Editing());
    Type("12");
    Type("a");  // refused
    Type("3");
    EXPECT_EQ(tree.Get(field)->text, "123");
    // Backspace takes the 3 off "123" and Return ends the edit, which sends the action once with
    // the final text and not once per key.
    Key(SDLK_BACKSPACE);
    Key(SDLK_RETURN);
    EXPECT_FALSE(input.Editing());
    EXPECT_EQ(actions, std::vector<std::string>{"SetCount:12"});

    Click(At(0, 0));
    Type("9");
    Key(SDLK_ESCAPE);
    EXPECT_EQ(tree.Get(field)->text, "12") << "Esc while editing cancels the edit";
    EXPECT_EQ(actions.size(), 1u) << "and is no back action";
}

TEST_F(InputMapperTest, AnOpenPopUpKeepsClicksFromTheButtonsUnderItAndEscIsTheBackAction) {
    Add(tree.Root(), LayoutKind::Button, {0, 300}, {300, 100}, "Under");
    const LayoutHandle popup = Add(tree.Root(), LayoutKind::Image, {0, -200}, {600, 300}, "");
    Add(popup, LayoutKind::Button, {0, 0}, {200, 100}, "Ok");
    tree.PushModal(popup);
    Click(At(0, 300));
    EXPECT_TRUE(actions.empty()) << "the shade takes the click";
    // The button sits at the centre of the pop-up, so its canvas point is the pop-up's own (0,
    // -200).
    Click(At(0, -200));
    Key(SDLK_ESCAPE);
    Key(SDLK_AC_BACK);
    EXPECT_EQ(actions, (std::vector<std::string>{"Ok", "Back", "Back"}));
}

TEST_F(InputMapperTest, ClosingTheWindowAsksTheAppToQuit) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    mapper->Handle(e);
    EXPECT_TRUE(app.QuitRequested());
    int background = 0;
    // The handler is added after the quit event, so the count of 1 comes from the background event
    // alone.
    app.OnBackground([&] { ++background; });
    e.type = SDL_APP_WILLENTERBACKGROUND;
    mapper->Handle(e);
    EXPECT_EQ(background, 1);
}

}  // namespace
}  // namespace quillor

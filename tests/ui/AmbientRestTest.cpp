// Decoration rests while the host says so: the menus' background stops where it stands and
// goes on from there, the welcome's pulse stays at full strength; neither does so by itself.

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "core/TinyWorld.h"
#include "ui/screens/WelcomeScreen.h"

namespace quillor {
namespace {

class AmbientRest : public test::UiFixture {
protected:
    float BackgroundX() const { return driver.PositionOf("menuBackground").x; }
    float PulseAlpha() const { return driver.ColorOf("welcomeText").a; }
    // Whether the value moves within a second of frames.
    template <typename Read>
    bool Moves(Read read) {
        const float before = read();
        for (int i = 0; i < 64; ++i) {
            driver.AdvanceFrame();
            if (read() != before) return true;
        }
        return false;
    }

    Teams registry = test::TinyWorld(39);
    uint8_t tutor = 0;
    WelcomeScreen welcome{layout, screens, scheduler, audio, *draws, registry, myTeam, tutor};
};

TEST_F(AmbientRest, TheDriftStopsWhereItStandsWhileResting) {
    screens.MovingMenu();
    driver.RunFrames(128);
    EXPECT_TRUE(Moves([&] { return BackgroundX(); }));

    scheduler.SetAmbientResting(true);
    driver.RunFrames(2);
    const float stopped = BackgroundX();
    EXPECT_FALSE(Moves([&] { return BackgroundX(); }));
    EXPECT_FLOAT_EQ(BackgroundX(), stopped);

    // It goes on from where it stood, at the speed it had.
    scheduler.SetAmbientResting(false);
    driver.RunFrames(16);  // the resting drift looks every 0.25 s
    EXPECT_TRUE(Moves([&] { return BackgroundX(); }));
    EXPECT_LT(std::abs(BackgroundX() - stopped), 64 * 1.5f);
    screens.StopRoutines();
}

TEST_F(AmbientRest, ThePulseRestsAtFullStrength) {
    tree.SetActive(layout["welcomeUI"], true);
    scheduler.SetAmbientResting(true);
    welcome.StartWelcome();
    driver.RunFrames(256);
    EXPECT_EQ(PulseAlpha(), 1);
    EXPECT_FALSE(Moves([&] { return PulseAlpha(); }));

    scheduler.SetAmbientResting(false);
    EXPECT_TRUE(Moves([&] { return PulseAlpha(); }));
    welcome.StopRoutines();
    screens.StopRoutines();
}

}  // namespace
}  // namespace quillor

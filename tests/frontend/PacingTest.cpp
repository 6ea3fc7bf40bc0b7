// The game loop's pacing: at every display rate and every frame-rate setting, a pop-up opens and
// the welcome fades out in the time their steps make (about 0.25 s for the pop-up, 0.125 s and
// about 0.5 s for the fade), within one display frame, with the game's own screens on the game
// loop's fixed steps. Each animation takes its first step at once: a pop-up of 32 steps of
// 1/128 s stands open after 31 waits.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "career/Manager.h"
#include "platform/FrameLoop.h"
#include "support/GameFixture.h"
#include "ui/framework/HeadlessDriver.h"

namespace quillor {
namespace {

class PacingTest : public test::GameFixture {
protected:
    // Runs displayed frames of the given rate until `done`; the seconds they showed.
    double Until(double displayHz, const std::function<bool()>& done) {
        const auto frame = std::chrono::duration_cast<FrameLoop::Clock::duration>(
            std::chrono::duration<double>(1.0 / displayHz));
        double shown = 0;
        while (!done() && shown < 5) {
            wall += frame;
            loop->RunFrame();
            shown += 1.0 / displayHz;
        }
        return shown;
    }

    FrameLoop::Clock::time_point wall{};
    std::unique_ptr<FrameLoop> loop;
};

TEST_F(PacingTest, APopUpAndTheWelcomeFadeTakeTheirTimeAtEveryDisplayRateAndSetting) {
    for (const double hz : {30.0, 60.0, 144.0}) {
        for (uint8_t rate = 0; rate < 3; ++rate) {
            SCOPED_TRACE(testing::Message() << hz << " Hz, frame-rate setting " << int{rate});
            ResetClassWideState();
            Platform host;
            host.dataFolder = dataFolder.Path();
            host.random = std::make_unique<SeededRandom>(1);
            host.settings = std::make_unique<MemorySettingsStore>();
            host.log = std::make_unique<MemoryLog>();
            auto manager = std::make_unique<Manager>(host, ShippedUiData(), ShippedWorld());
            HeadlessDriver driver(host.layout, host.scheduler, manager->actions);
            loop = std::make_unique<FrameLoop>(host.scheduler, host.pacing, 0.25,
                                               [this] { return wall; });
            loop->RunFrame();
            manager->Start();
            Until(hz, [&] { return manager->wem.generation != 0; });
            Manager::rateSetting = rate;
            manager->FrameLangugage(true);

            const double fade = [&] {
                manager->actions.Dispatch("WelcomeContinue");
                return Until(hz, [&] { return driver.ColorOf("welcomeText").a <= 0; });
            }();
            const double frameTime = 1.0 / (128 >> rate);
            EXPECT_NEAR(fade, 0.125 + (64 / (1 << rate) - 1) * frameTime, 1.0 / hz + 1e-6);
            Until(hz, [&] { return !manager->screens.transition; });

            manager->ShowPopUp("hello");
            const double open = Until(hz, [&] { return driver.ScaleOf("popupWindow").x >= 1; });
            EXPECT_NEAR(open, (32 / (1 << rate) - 1) * frameTime, 1.0 / hz + 1e-6);
            manager->HidePopUp();
            Until(hz, [&] { return driver.ScaleOf("popupWindow").x <= 0; });

            manager->screens.StopRoutines();
            manager->welcome.StopRoutines();
            manager.reset();
            host.scheduler.Clear();
        }
    }
}

}  // namespace
}  // namespace quillor

// The windowed game's loop on a fake clock and a fake window: it draws only what changed,
// never faster than its cap (however fast the window presents), nothing while hidden, sleeps
// until the next thing is due, and animations keep their length. Nothing here measures time:
// the clock is the test's own.

#include "platform/GameLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/FrameHost.h"
#include "platform/FramePacing.h"
#include "platform/LayoutInput.h"
#include "platform/LayoutTree.h"
#include "platform/Scheduler.h"

namespace quillor {
namespace {

using Clock = GameLoop::Clock;

// A window whose present returns at once (no vsync), on the test's clock. Waiting moves the
// clock on to the end of the wait, or to the next scripted input if that comes first; with
// nothing to wait for and no input to come the loop would sleep for good, which the fake
// counts and answers with a long sleep.
class FakeWindow final : public FrameHost {
public:
    explicit FakeWindow(Clock::time_point& now) : now_(now) {}

    bool WaitForInput(std::optional<double> seconds) override {
        waits.push_back(seconds);
        if (!seconds) ++sleptForGood;
        const Clock::time_point end = now_ + Span(seconds.value_or(60.0));
        if (!inputs.empty() && inputs.begin()->first <= end) {
            now_ = std::max(now_, inputs.begin()->first);
            const std::function<void()> input = inputs.begin()->second;
            inputs.erase(inputs.begin());
            input();
            return true;
        }
        now_ = end;
        return false;
    }
    bool Visible() const override { return visible; }
    bool Damaged() const override { return damaged; }
    void Draw(double) override {
        drawnAt.push_back(now_);
        damaged = false;
    }
    double RefreshRate() const override { return refresh; }

    static Clock::duration Span(double seconds) {
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    }
    double Seconds(Clock::time_point at) const {
        return std::chrono::duration<double>(at - Clock::time_point{}).count();
    }

    bool visible = true;
    bool damaged = true;
    double refresh = 60;
    std::map<Clock::time_point, std::function<void()>> inputs;
    std::vector<std::optional<double>> waits;
    std::vector<Clock::time_point> drawnAt;
    int sleptForGood = 0;

private:
    Clock::time_point& now_;
};

class GameLoopTest : public ::testing::Test {
protected:
    GameLoopTest() { pacing.fixedStep = 1.0f / 64; pacing.targetFrameRate = 256; }
    void TearDown() override { scheduler.Clear(); }

    GameLoop& Loop(GameLoop::Options options = {}) {
        loop.emplace(scheduler, pacing, tree, input, window, options, [this] { return now; });
        return *loop;
    }
    // Passes until the clock reaches `seconds`.
    void RunUntil(double seconds) {
        for (int pass = 0; pass < 100000 && window.Seconds(now) < seconds; ++pass) loop->Pass();
    }
    // An object whose colour a routine or an input changes.
    LayoutHandle Label() { return tree.Create(tree.Root(), LayoutKind::Text, "label"); }
    int DrawsBetween(double from, double to) const {
        int count = 0;
        for (const Clock::time_point at : window.drawnAt) {
            const double s = window.Seconds(at);
            if (s >= from && s < to) ++count;
        }
        return count;
    }

    Clock::time_point now{};
    Scheduler scheduler;
    FramePacing pacing;
    LayoutTree tree;
    LayoutInput input{tree};
    FakeWindow window{now};
    std::optional<GameLoop> loop;
};

// Changes the label's colour every step for `seconds` of game time.
Routine Animate(LayoutTree* tree, LayoutHandle label, float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 64) {
        tree->Get(label)->color.a = 1 - t / seconds;
        co_await Seconds(1.0f / 64);
    }
    tree->Get(label)->color.a = 0;
}

TEST_F(GameLoopTest, WithNothingChangingItDrawsOnceAndThenSleepsUntilInput) {
    Label();
    Loop();
    RunUntil(120);
    EXPECT_EQ(window.drawnAt.size(), 1u);
    EXPECT_GT(window.sleptForGood, 0);
    EXPECT_LT(loop->Passes(), 10);

    // Input that changes nothing draws nothing; input that changes the tree draws once.
    const LayoutHandle label = tree.Get(tree.Root())->Children().front();
    window.inputs[now + FakeWindow::Span(1)] = [] {};
    window.inputs[now + FakeWindow::Span(2)] = [&] { tree.Get(label)->text = "tapped"; };
    RunUntil(240);
    EXPECT_EQ(window.drawnAt.size(), 2u);
    // The window asking to be drawn again (uncovered) draws again.
    window.inputs[now + FakeWindow::Span(1)] = [&] { window.damaged = true; };
    RunUntil(360);
    EXPECT_EQ(window.drawnAt.size(), 3u);
}

TEST_F(GameLoopTest, AnAnimationIsDrawnNoFasterThanTheDisplayOrTheTargetWhicheverIsLower) {
    struct Case {
        double refresh;
        int target;
        int most;  // frames in the animation's 2 s
    };
    for (const Case c : {Case{30, 256, 30 * 2 + 1}, Case{144, 24, 24 * 2 + 1}, Case{60, 60, 60 * 2 + 1}}) {
        SCOPED_TRACE(testing::Message() << c.refresh << " Hz, target " << c.target);
        scheduler.Clear();
        window.drawnAt.clear();
        window.refresh = c.refresh;
        pacing.targetFrameRate = c.target;
        const LayoutHandle label = Label();
        const double start = window.Seconds(now);
        Loop();
        scheduler.Start(this, Animate(&tree, label, 2));
        RunUntil(start + 3);
        // No two frames closer than the cap allows (a millisecond of waking up aside) ...
        for (std::size_t i = 1; i < window.drawnAt.size(); ++i) {
            const double gap = std::chrono::duration<double>(window.drawnAt[i] - window.drawnAt[i - 1]).count();
            EXPECT_GE(gap, 1.0 / std::min<double>(c.refresh, c.target) - 0.001) << "frame " << i;
        }
        // ... and it is drawn near the cap (the 64 steps a second are more than any cap here).
        EXPECT_GE(DrawsBetween(start, start + 2), c.most * 9 / 10);
        tree.Destroy(label);
    }
}

TEST_F(GameLoopTest, AHiddenWindowDrawsNothingAndItsRoutinesWait) {
    const LayoutHandle label = Label();
    Loop();
    loop->Pass();
    ASSERT_EQ(window.drawnAt.size(), 1u);
    window.visible = false;
    scheduler.Start(this, Animate(&tree, label, 1));
    RunUntil(30);
    EXPECT_EQ(window.drawnAt.size(), 1u);
    EXPECT_GT(window.sleptForGood, 0) << "a hidden window waits for input, not for the animation";
    EXPECT_EQ(scheduler.RunningCount(), 1) << "the animation waited";
    // Shown again, it is drawn and the animation goes on to its end.
    window.inputs[now + FakeWindow::Span(1)] = [&] { window.visible = true; };
    RunUntil(window.Seconds(now) + 10);
    EXPECT_GT(window.drawnAt.size(), 1u);
    EXPECT_EQ(scheduler.RunningCount(), 0);
}

// A wait of seconds is one sleep, and ends on time; a routine that looks at its condition
// every frame sees what an input changed.
TEST_F(GameLoopTest, WaitsEndOnTimeWithoutWakingInBetweenAndInputReachesPollingRoutines) {
    struct Flags {
        bool waited = false;
        double waitedAt = 0;
        bool tapped = false;
        bool sawTap = false;
        double sawTapAt = 0;
    } flags;
    Loop();
    auto sleeper = [](Flags* f, FakeWindow* w, Clock::time_point* clock) -> Routine {
        co_await Seconds(3);
        f->waited = true;
        f->waitedAt = w->Seconds(*clock);
    };
    auto poller = [](Flags* f, FakeWindow* w, Clock::time_point* clock) -> Routine {
        auto tapped = [f] { return f->tapped; };
        co_await WaitUntil(tapped);
        f->sawTap = true;
        f->sawTapAt = w->Seconds(*clock);
    };
    scheduler.Start(this, sleeper(&flags, &window, &now));
    scheduler.Start(this, poller(&flags, &window, &now));
    window.inputs[Clock::time_point{} + FakeWindow::Span(5)] = [&] { flags.tapped = true; };
    RunUntil(10);
    EXPECT_TRUE(flags.waited);
    EXPECT_NEAR(flags.waitedAt, 3, 1.0 / 64 + 1e-9);
    EXPECT_TRUE(flags.sawTap);
    EXPECT_NEAR(flags.sawTapAt, 5, 2.0 / 64);
    EXPECT_LT(loop->Passes(), 20) << "the loop woke while nothing was due";
}

// Rules' animations keep their length however the loop sleeps and draws: 0.25 s at each
// frame-rate setting.
TEST_F(GameLoopTest, AnAnimationFinishesOnTimeAtEveryFrameSetting) {
    for (const float step : {1.0f / 128, 1.0f / 64, 1.0f / 32}) {
        SCOPED_TRACE(step);
        scheduler.Clear();
        pacing.fixedStep = step;
        Loop();
        double endedAt = -1;
        auto animation = [](float frameTime, double* ended, FakeWindow* w, Clock::time_point* clock) -> Routine {
            for (int i = 0; i < static_cast<int>(0.25f / frameTime); ++i) co_await Seconds(frameTime);
            *ended = w->Seconds(*clock);
        };
        const double start = window.Seconds(now);
        loop->Pass();
        scheduler.Start(this, animation(step, &endedAt, &window, &now));
        RunUntil(start + 1);
        EXPECT_NEAR(endedAt - start, 0.25, step + 1e-9);
    }
}

TEST_F(GameLoopTest, DecorationRestsAfterAWhileWithoutInputAndWhenTurnedOff) {
    GameLoop::Options options;
    options.ambientRestSeconds = 20;
    // Something due now and then, so that the loop looks at the time.
    auto ticker = [](Scheduler* s) -> Routine {
        for (;;) co_await Seconds(1);
        (void)s;
    };
    Loop(options);
    scheduler.Start(this, ticker(&scheduler));
    RunUntil(19);
    EXPECT_FALSE(scheduler.AmbientResting());
    RunUntil(22);
    EXPECT_TRUE(scheduler.AmbientResting());
    window.inputs[now + FakeWindow::Span(0.5)] = [] {};
    RunUntil(23);
    EXPECT_FALSE(scheduler.AmbientResting());

    scheduler.Clear();
    scheduler.SetAmbientMotion(false);
    Loop(options);
    scheduler.Start(this, ticker(&scheduler));
    RunUntil(24);
    EXPECT_TRUE(scheduler.AmbientResting());
}

}  // namespace
}  // namespace quillor

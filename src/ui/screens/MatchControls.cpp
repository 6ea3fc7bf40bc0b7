#include "ui/screens/MatchControls.h"

#include <string>
#include <utility>

#include "match/Match.h"
#include "ui/framework/ActionRouter.h"
#include "ui/framework/GameLayout.h"
#include "ui/screens/MatchScreen.h"
#include "ui/screens/PaceSettings.h"
#include "ui/text/TranslateObject.h"

namespace quillor {

namespace {

// The bar stands in the band at the bottom of the match screen, between the two line-ups,
// its margin to the bottom edge the screen's own.
constexpr float kButtonHeight = MatchScreen::kControlsHeight;
struct ControlButton {
    const char* name;
    const char* action;
    float x;
    float width;
};
constexpr ControlButton kButtons[] = {
    {"matchPause", "MatchPause", -324, 152},   {"matchSpeed1", "MatchSpeed:1", -184, 96},
    {"matchSpeed2", "MatchSpeed:2", -72, 96},  {"matchSpeed4", "MatchSpeed:4", 40, 96},
    {"matchToResult", "ToTheResult", 252, 296},
};

}  // namespace

MatchControls::MatchControls(GameLayout& layout, Scheduler& scheduler, PaceSettings& pace,
                             CurrentMatch currentMatch)
    : layout_(layout),
      tree_(layout.Tree()),
      scheduler_(scheduler),
      pace_(pace),
      currentMatch_(std::move(currentMatch)) {
    panel_ = layout_["matchUI"];
    const LayoutHandle bar = layout_.Panel(panel_, "matchControls", 0, 0, 800, kButtonHeight);
    Anchoring foot;
    foot.safeArea = true;
    foot.y = AnchorY::Bottom;
    foot.offset.y = MatchScreen::kMargin + kButtonHeight / 2;
    layout_.Anchor(bar, foot);
    for (const ControlButton& button : kButtons) {
        const std::string name = button.name;
        const LayoutHandle made =
            layout_.Button(bar, name, button.x, 0, button.width, kButtonHeight, button.action);
        // Bold at the body size: white on the primary colour reads only so.
        const LayoutHandle caption =
            layout_.Label(made, name + "Caption", 0, 0, button.width - 16, kButtonHeight, 36);
        layout_.Style(caption, "body", "text", HAlign::Center);
        tree_.Get(caption)->bold = true;
    }
    tree_.Get(layout_["matchSpeed1Caption"])->text = "1×";
    tree_.Get(layout_["matchSpeed2Caption"])->text = "2×";
    tree_.Get(layout_["matchSpeed4Caption"])->text = "4×";
    listener_ = tree_.AddActiveListener(panel_, [this](LayoutHandle, bool shown) {
        if (!shown) return;
        paused_ = false;
        hurrying_ = false;
        Refresh();
        if (Watching() && !scheduler_.IsRunning(watch_)) {
            watch_ = scheduler_.Start(this, WatchRoutine(this));
        }
    });
    Refresh();
}

MatchControls::~MatchControls() {
    tree_.RemoveListener(panel_, listener_);
    scheduler_.StopAll(this);
}

bool MatchControls::Watching() const {
    const Match* match = currentMatch_ ? currentMatch_() : nullptr;
    return match != nullptr && match->matchGoing && !match->skip;
}

Routine MatchControls::WatchRoutine(MatchControls* self) {
    self->Apply();
    auto going = [self] {
        const Match* match = self->currentMatch_ ? self->currentMatch_() : nullptr;
        return match != nullptr && match->matchGoing;
    };
    co_await WaitWhile(going);
    self->scheduler_.SetTimeScale(1);
    self->paused_ = false;
    self->hurrying_ = false;
}

void MatchControls::Apply() {
    if (hurrying_) {
        scheduler_.SetTimeScale(kHurry);
        return;
    }
    scheduler_.SetTimeScale(paused_ ? 0.0f : static_cast<float>(pace_.Speed()));
}

// ---- The buttons ----

void MatchControls::SetSpeed(int speed) {
    if (!Watching()) return;
    pace_.SetSpeed(speed);
    paused_ = false;
    Apply();
    Refresh();
}

void MatchControls::Pause() {
    if (!Watching()) return;
    paused_ = true;
    Apply();
    Refresh();
}

// The match goes on unseen: no more pauses and no more drawing from the round under way on,
// which is played to its end and counted once like every other. The clock hurries so that the
// wait the driver is in passes at once.
void MatchControls::ToTheResult() {
    if (!Watching()) return;
    currentMatch_()->skip = true;
    paused_ = false;
    hurrying_ = true;
    Apply();
}

// The chosen speed (or pause) in the primary colour, the others raised; captions in the
// current language.
void MatchControls::Refresh() {
    tree_.Get(layout_["matchPauseCaption"])->text = Tr("Pause", "Пауза", "Pause");
    tree_.Get(layout_["matchToResultCaption"])->text =
        Tr("To the result", "К результату", "Zum Ergebnis");
    const auto paint = [this](const char* name, bool chosen) {
        layout_.Paint(layout_[name], chosen ? "primary" : "raised");
        layout_.Paint(layout_[std::string(name) + "Caption"], chosen ? "primaryText" : "text");
    };
    paint("matchPause", paused_);
    paint("matchSpeed1", !paused_ && pace_.Speed() == 1);
    paint("matchSpeed2", !paused_ && pace_.Speed() == 2);
    paint("matchSpeed4", !paused_ && pace_.Speed() == 4);
    paint("matchToResult", false);
}

void MatchControls::RegisterActions(ActionRouter& router) {
    router.Register("MatchSpeed", [this](std::string_view argument) {
        if (argument != "1" && argument != "2" && argument != "4") return false;
        SetSpeed(argument[0] - '0');
        return true;
    });
    router.Register("MatchPause", [this](std::string_view argument) {
        if (!argument.empty()) return false;
        Pause();
        return true;
    });
    router.Register("ToTheResult", [this](std::string_view argument) {
        if (!argument.empty()) return false;
        ToTheResult();
        return true;
    });
}

}  // namespace quillor

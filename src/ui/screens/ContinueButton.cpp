#include "ui/screens/ContinueButton.h"

#include "ui/framework/ActionRouter.h"
#include "ui/framework/GameLayout.h"
#include "ui/text/TranslateObject.h"

namespace quillor {

namespace {

// Left of "Next Day" (464 to 912 on the 16:9 canvas, 120 tall), 16 units apart, held to the
// same corner of the screen.
constexpr float kX = 316;
constexpr float kY = -432;
constexpr float kWidth = 264;
constexpr float kHeight = 120;

}  // namespace

ContinueButton::ContinueButton(GameLayout& layout) : layout_(layout), tree_(layout.Tree()) {
    panel_ = layout_["mainUI"];
    // Over the dashboard, under the button: while the days run, a tap on the main menu stops
    // them (the menu rail is drawn above the main menu and leads away, which stops them too).
    // It is a plain picture-less image that takes touches rather than a button, so that it
    // is not counted as a button lying under the others.
    catcher_ = layout_.Image(panel_, "continueCatcher", 0, 0, 1920, 1080);
    layout_.Stretch(catcher_);
    tree_.SetActive(catcher_, false);
    catcherListener_ = tree_.AddTapListener(catcher_, [this](LayoutHandle) {
        if (running_ && stop) stop();
    });

    button_ = layout_.Button(panel_, "continueButton", kX, kY, kWidth, kHeight, "Continue");
    caption_ = layout_.Label(button_, "continueButtonCaption", 0, 0, kWidth - 32, kHeight, 32);
    layout_.Paint(button_, "raised");
    layout_.Style(caption_, "body", "text", HAlign::Center);
    tree_.Get(caption_)->bold = true;
    layout_.Pin(button_);
    listener_ = tree_.AddActiveListener(panel_, [this](LayoutHandle, bool shown) {
        if (shown) Refresh();
    });
    Refresh();
}

ContinueButton::~ContinueButton() {
    tree_.RemoveListener(panel_, listener_);
    tree_.RemoveListener(catcher_, catcherListener_);
}

void ContinueButton::SetRunning(bool running) {
    running_ = running;
    tree_.SetActive(catcher_, running);
    layout_.Paint(button_, running ? "accent" : "raised");
    layout_.Paint(caption_, running ? "primaryText" : "text");
    Refresh();
}

void ContinueButton::Refresh() {
    tree_.Get(caption_)->text =
        running_ ? Tr("Stop", "Стоп", "Stopp") : Tr("Continue", "Продолжить", "Weiter");
}

void ContinueButton::RegisterActions(ActionRouter& router) {
    router.Register("Continue", [this](std::string_view argument) {
        if (!argument.empty()) return false;
        const std::function<void()>& call = running_ ? stop : start;
        if (call) call();
        return true;
    });
}

}  // namespace quillor

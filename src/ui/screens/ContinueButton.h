#pragma once
// The main menu's "Continue" button, beside "Next Day": it starts the career playing day after
// day (ContinuePlay) and, while that runs, says "Stop". A tap anywhere else on the main menu,
// or the back action, stops it as well; the day under way is always played to its end. The
// button is built into the main-menu panel after the layout is built.

#include <functional>

#include "platform/LayoutTree.h"

namespace quillor {

class ActionRouter;
class GameLayout;

class ContinueButton {
public:
    // All references must outlive the button.
    explicit ContinueButton(GameLayout& layout);
    ~ContinueButton();
    ContinueButton(const ContinueButton&) = delete;
    ContinueButton& operator=(const ContinueButton&) = delete;

    // What a tap asks for: start continuing, or stop after the day under way.
    std::function<void()> start;
    std::function<void()> stop;

    // Shows the button as running ("Stop", with the rest of the main menu catching taps) or
    // at rest ("Continue").
    void SetRunning(bool running);
    bool Running() const { return running_; }

    // Writes the caption in the current language.
    void Refresh();

    // Wiring: Continue (the button: start or stop).
    void RegisterActions(ActionRouter& router);

private:
    GameLayout& layout_;
    LayoutTree& tree_;
    LayoutHandle button_;
    LayoutHandle caption_;
    LayoutHandle catcher_;
    LayoutHandle panel_;
    LayoutListenerId listener_{};
    LayoutListenerId catcherListener_{};
    bool running_ = false;
};

}  // namespace quillor

#pragma once
// The window as the game loop sees it: where input comes from, whether it can be seen, and
// where frames go. The windowed front end is one; the loop's tests use a fake with a fake
// clock.

#include <optional>

#include "platform/LayoutObject.h"

namespace quillor {

class FrameHost {
public:
    virtual ~FrameHost() = default;

    // Waits for input for at most `seconds` (until some comes when nothing is given), hands
    // what came to the game (the tree's input, a closed window as a quit request) and answers
    // whether anything came.
    virtual bool WaitForInput(std::optional<double> seconds) = 0;

    // Whether the window can be seen (neither hidden nor minimised), and whether it must be
    // drawn again though the game did not change (uncovered, resized); drawing clears that.
    virtual bool Visible() const = 0;
    virtual bool Damaged() const = 0;

    // Draws the layout and shows it. `seconds` is the loop's clock (the caret's blink).
    virtual void Draw(double seconds) = 0;

    // The display's refresh rate in Hz; 0 when it does not say.
    virtual double RefreshRate() const = 0;

    // The object that hides everything drawn before it (a screen's opaque background), whose
    // changes behind it need no frame; null when there is none.
    virtual LayoutHandle Cover() { return {}; }
};

}  // namespace quillor

#pragma once
// A picker of five buttons (the academy's role choice): touching one highlights it in blue
// and turns the other four black, so the current choice is the one blue button. What the
// choice does in the game is the buttons' own action, wired separately.

#include <array>

#include "platform/LayoutTree.h"

namespace quillor {

class FiveRolePopUp {
public:
    static constexpr Color kChosen{0.25f, 0.46875f, 1, 1};
    static constexpr Color kOther{0, 0, 0, 1};

    // The five buttons of the picker, in order.
    std::array<LayoutHandle, 5> images;

    // Listens for touches on the five buttons; the tree must outlive the picker.
    FiveRolePopUp(LayoutTree& tree, const std::array<LayoutHandle, 5>& buttons);
    ~FiveRolePopUp();
    FiveRolePopUp(const FiveRolePopUp&) = delete;
    FiveRolePopUp& operator=(const FiveRolePopUp&) = delete;

    // Colours the pickers as if button `index` (0-4) had been touched.
    void Choose(int index);

private:
    LayoutTree& tree_;
    // The buttons listened to, kept apart from `images`, which the layout may reassign.
    std::array<LayoutHandle, 5> bound_;
    std::array<LayoutListenerId, 5> listeners_{};
};

}  // namespace quillor

/*
 * Each of the five buttons gets a listener that calls Choose with its index, and Choose recolours
 * all five through `images`.
 */
#include "ui/screens/FiveRolePopUp.h"

namespace quillor {

FiveRolePopUp::FiveRolePopUp(LayoutTree& tree, const std::array<LayoutHandle, 5>& buttons)
    : images(buttons), tree_(tree), bound_(buttons) {
    for (int i = 0; i < 5; ++i) {
        listeners_[i] = tree_.AddTapListener(bound_[i], [this, i](LayoutHandle) { Choose(i); });
    }
}

FiveRolePopUp::~FiveRolePopUp() {
    // The listeners capture `this`, so they must be gone before the picker is.
    for (int i = 0; i < 5; ++i) tree_.RemoveListener(bound_[i], listeners_[i]);
}

void FiveRolePopUp::Choose(int index) {
    // An index outside 0-4 matches no button and turns them all kOther.
    for (int i = 0; i < 5; ++i) {
        if (LayoutObject* image = tree_.Get(images[i])) image->color = i == index ? kChosen : kOther;
    }
}

}  // namespace quillor

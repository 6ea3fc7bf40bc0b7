/*
 * Checks that tapping one of five role buttons recolours the whole set and still runs the button's
 * own action. The fixture builds the buttons straight in the layout tree and records the action
 * strings its handler receives. The test then puts a picker over them, taps two in turn and reads
 * back the colours and the recorded actions.
 */
#include "ui/screens/FiveRolePopUp.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "UiFixture.h"

namespace quillor {
namespace {

class RolePicker : public test::UiBase {
protected:
    RolePicker() {
        for (int i = 0; i < 5; ++i) {
            buttons[i] = tree.Create(tree.Root(), LayoutKind::Button, "roleButton");
            LayoutObject* button = tree.Get(buttons[i]);
            // Centres run from -400 to 400 in steps of 200; at a width of 150 this leaves gaps of
            // 50 between neighbours.
            button->position = {-400.0f + 200.0f * static_cast<float>(i), 0};
            button->size = {150, 150};
            button->action = "AcademyRole:" + std::to_string(i);
        }
        tree.SetActionHandler([this](const std::string& action, LayoutHandle) {
            actions.push_back(action);
        });
    }

    void ExpectChosen(int chosen) {
        for (int i = 0; i < 5; ++i) {
            const Color c = tree.Get(buttons[i])->color;
            const Color want = i == chosen ? Color{0.25f, 0.46875f, 1, 1} : Color{0, 0, 0, 1};
            EXPECT_FLOAT_EQ(c.r, want.r) << "button " << i;
            EXPECT_FLOAT_EQ(c.g, want.g) << "button " << i;
            EXPECT_FLOAT_EQ(c.b, want.b) << "button " << i;
            EXPECT_FLOAT_EQ(c.a, want.a) << "button " << i;
        }
    }

    std::array<LayoutHandle, 5> buttons;
    std::vector<std::string> actions;
};

TEST_F(RolePicker, TouchedButtonTurnsBlueTheOthersBlackAndItsActionStillRuns) {
    FiveRolePopUp picker(tree, buttons);
    ASSERT_TRUE(tree.TapObject(buttons[3]));
    ExpectChosen(3);
    // The second tap shows that button 3 goes back to black.
    ASSERT_TRUE(tree.TapObject(buttons[0]));
    ExpectChosen(0);
    EXPECT_EQ(actions, (std::vector<std::string>{"AcademyRole:3", "AcademyRole:0"}));
}

}  // namespace
}  // namespace quillor

#include "platform/LayoutInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/LayoutTree.h"

namespace quillor {
namespace {

// A screen with a button, a slider, an input field, and a list of 20 rows of 100 units in a
// scroll view 400 units tall, each row a button. Every action the tree sends is recorded.
class LayoutInputTest : public testing::Test {
protected:
    void SetUp() override {
        tree.SetActionHandler(
            [this](const std::string& action, LayoutHandle) { actions.push_back(action); });
        button = Add(tree.Root(), LayoutKind::Button, {-700, 400}, {200, 100}, "Ok");
        slider = Add(tree.Root(), LayoutKind::Slider, {-700, 200}, {400, 60}, "SoundSetting");
        field = Add(tree.Root(), LayoutKind::Input, {-700, 0}, {300, 90}, "SetCount");
        view = Add(tree.Root(), LayoutKind::Panel, {400, 0}, {600, 400});
        tree.Get(view)->clipChildren = true;
        tree.Get(view)->scrollVertical = true;
        content = Add(view, LayoutKind::Panel, {0, 0}, {600, 2000});
        ContentY() = tree.ScrollRange(view)->first;
        for (int row = 0; row < 20; ++row) {
            Add(content, LayoutKind::Button, {0, 950 - 100.0f * static_cast<float>(row)},
                {600, 100}, "Row:" + std::to_string(row));
        }
    }

    LayoutHandle Add(LayoutHandle parent, LayoutKind kind, Vec2 at, Vec2 size,
                     std::string action = {}) {
        const LayoutHandle h = tree.Create(parent, kind, "object");
        LayoutObject* object = tree.Get(h);
        object->position = at;
        object->size = size;
        object->action = std::move(action);
        return h;
    }
    float& ContentY() { return tree.Get(content)->position.y; }
    // A drag in `steps` moves of one 60 Hz frame each, then the release.
    void Drag(Vec2 from, Vec2 to, int steps) {
        input.Press(from);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            input.Move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            input.Step(1.0f / 60);
        }
        input.Release(to);
    }

    LayoutTree tree;
    LayoutInput input{tree};
    std::vector<std::string> actions;
    LayoutHandle button, slider, field, view, content;
};

// ---- Taps ----

TEST_F(LayoutInputTest, ATapIsAPressAndAReleaseOnTheSameObject) {
    input.Press({-700, 400});
    EXPECT_EQ(input.Pressed(), button) << "held down, the button is drawn pressed";
    EXPECT_TRUE(actions.empty()) << "nothing happens before the release";
    input.Release({-690, 410});
    EXPECT_EQ(actions, std::vector<std::string>{"Ok"});
    EXPECT_TRUE(input.Pressed().IsNull());

    // Sliding off the button before letting go taps nothing.
    input.Press({-700, 400});
    input.Move({-700, 300});
    input.Release({-700, 300});
    EXPECT_EQ(actions.size(), 1u);
}

// ---- Scroll views ----

TEST_F(LayoutInputTest, ScrollRangeShowsTheTopFirstAndTheBottomLast) {
    const auto range = tree.ScrollRange(view);
    ASSERT_TRUE(range);
    EXPECT_FLOAT_EQ(range->first, -800);  // content top (y + 1000) at the view's top (200)
    EXPECT_FLOAT_EQ(range->last, 800);    // content bottom (y - 1000) at the view's bottom (-200)
    // The content reaches as far as its shown rows: with three left it is shorter than the
    // view, and nothing scrolls.
    const std::vector<LayoutHandle> rows = tree.Get(content)->Children();
    for (std::size_t i = 3; i < rows.size(); ++i) tree.SetActive(rows[i], false);
    EXPECT_FLOAT_EQ(tree.ScrollRange(view)->first, 200 - 1000);
    EXPECT_FLOAT_EQ(tree.ScrollRange(view)->first, tree.ScrollRange(view)->last);
    EXPECT_FALSE(tree.ScrollRange(button));
}

TEST_F(LayoutInputTest, DraggingAListScrollsItInsteadOfTappingTheRowUnderTheFinger) {
    input.Press({400, 100});
    for (int i = 1; i <= 10; ++i) {
        input.Move({400, 100 + 20.0f * static_cast<float>(i)});
        input.Step(1.0f / 60);
    }
    // The finger rests a moment before it lets go, so the list does not coast on.
    for (int i = 0; i < 30; ++i) input.Step(1.0f / 60);
    input.Release({400, 300});
    EXPECT_TRUE(actions.empty()) << "a drag is no tap";
    // The first steps only start the drag; the rest moves the content with the finger.
    EXPECT_NEAR(ContentY(), -800 + 200 - 20, 0.01f);
    for (int i = 0; i < 60; ++i) input.Step(1.0f / 60);
    EXPECT_NEAR(ContentY(), -800 + 200 - 20, 0.01f);
}

TEST_F(LayoutInputTest, AFlungListCoastsSlowsAndStopsAtItsEnd) {
    Drag({400, -150}, {400, 150}, 3);  // 300 units in 50 ms
    const float released = ContentY();
    input.Step(1.0f / 60);
    const float firstStep = ContentY() - released;
    EXPECT_GT(firstStep, 0) << "the list keeps moving after the finger left";
    for (int i = 0; i < 600; ++i) input.Step(1.0f / 60);
    EXPECT_LE(ContentY(), 800.0f);
    const float resting = ContentY();
    input.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(ContentY(), resting) << "it comes to rest";

    // Flung hard past the end, it stops exactly at the end.
    for (int i = 0; i < 5; ++i) Drag({400, -190}, {400, 190}, 2);
    for (int i = 0; i < 600; ++i) input.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(ContentY(), 800);
}

TEST_F(LayoutInputTest, TheWheelScrollsTheListUnderThePointerWithinItsEnds) {
    input.Wheel({400, 0}, -2);
    EXPECT_FLOAT_EQ(ContentY(), -800 + 2 * LayoutInput::kWheelStep);
    input.Wheel({400, 0}, 10);
    EXPECT_FLOAT_EQ(ContentY(), -800) << "clamped at the top";
    input.Wheel({-700, 400}, -1);
    EXPECT_FLOAT_EQ(ContentY(), -800) << "the button is in no list";
}

TEST_F(LayoutInputTest, RowsScrolledOutOfTheViewCannotBeTouched) {
    // Row 0 stands at the view's top edge; row 6 lies below the view's bottom, clipped away.
    input.Press({400, 150});
    input.Release({400, 150});
    input.Press({400, -450});
    input.Release({400, -450});
    EXPECT_EQ(actions, std::vector<std::string>{"Row:0"});
    // Scrolled by two rows, the same point shows row 2.
    tree.ScrollTo(view, ContentY() + 200);
    input.Press({400, 150});
    input.Release({400, 150});
    EXPECT_EQ(actions.back(), "Row:2");
}

// ---- Sliders ----

TEST_F(LayoutInputTest, ASliderFollowsTheFingerFromPressToRelease) {
    input.Press({-900, 200});  // the left end
    input.Move({-700, 210});   // the middle
    input.Move({-400, 200});   // beyond the right end
    input.Release({-400, 200});
    EXPECT_EQ(actions, (std::vector<std::string>{"SoundSetting:0", "SoundSetting:0.5",
                                                  "SoundSetting:1", "SoundSetting:1"}));
    EXPECT_FLOAT_EQ(tree.Get(slider)->value, 1);
}

// ---- Text entry ----

TEST_F(LayoutInputTest, TypingEditsTheFocusedFieldAndSendsTheTextWhenTheEditEnds) {
    input.TypeText("5");
    EXPECT_TRUE(actions.empty()) << "nothing is focused yet";
    input.Press({-700, 0});
    input.Release({-700, 0});
    ASSERT_EQ(input.Focused(), field);
    input.TypeText("Ab");
    input.TypeText("é");
    input.Backspace();
    EXPECT_EQ(tree.Get(field)->text, "Ab");
    EXPECT_TRUE(actions.empty()) << "the owner hears the text when the editing ends";
    input.ConfirmEdit();
    EXPECT_FALSE(input.Editing());
    EXPECT_EQ(actions, std::vector<std::string>{"SetCount:Ab"});
    input.TypeText("x");
    EXPECT_EQ(tree.Get(field)->text, "Ab");
    // Focused and left unchanged, the field sends nothing.
    input.Focus(field);
    input.ConfirmEdit();
    EXPECT_EQ(actions.size(), 1u);
}

TEST_F(LayoutInputTest, FieldRulesRefuseWholeInsertions) {
    struct Case {
        bool digitsOnly;
        int maxLength;
        const char* before;
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {true, 0, "", "12a", ""},        // a letter refuses the whole insertion
        {true, 0, "", "120", "120"},
        {true, 0, "0", "100", "100"},    // typing replaces a shown zero
        {true, 0, "0", "0", "0"},
        {true, 0, "5", "0", "50"},
        {false, 0, "0", "1", "01"},      // leading zeros are a number's rule only
        {false, 3, "", "abcd", ""},      // too long as a whole
        {false, 3, "", "ab", "ab"},
        {false, 2, "", "жё", "жё"},      // characters, not bytes
        {false, 0, "", "a\nb", ""},      // control characters never enter a field
    };
    for (const Case& c : cases) {
        LayoutObject* object = tree.Get(field);
        object->text = c.before;
        object->digitsOnly = c.digitsOnly;
        object->maxLength = c.maxLength;
        input.Focus(field);
        input.TypeText(c.typed);
        EXPECT_EQ(tree.Get(field)->text, c.expected) << c.before << " + " << c.typed;
        input.ConfirmEdit();
    }
}

TEST_F(LayoutInputTest, CancellingPutsBackTheTextAndPressingElsewhereKeepsTheEdit) {
    tree.Get(field)->text = "10";
    input.Focus(field);
    input.TypeText("5");
    input.CancelEdit();
    EXPECT_EQ(tree.Get(field)->text, "10");
    EXPECT_TRUE(actions.empty()) << "a cancelled edit changes nothing";

    input.Focus(field);
    input.TypeText("7");
    input.Press({-700, 400});
    EXPECT_FALSE(input.Editing()) << "a press elsewhere ends the editing";
    input.Release({-700, 400});
    EXPECT_EQ(tree.Get(field)->text, "107");
    EXPECT_EQ(actions, (std::vector<std::string>{"SetCount:107", "Ok"}))
        << "the field's text arrives before the button's tap";
}

}  // namespace
}  // namespace quillor

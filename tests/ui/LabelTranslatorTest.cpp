/*
 * Checks that fixed labels take their text from the translation table in the current language. The
 * fixture loads the shipped texts and builds a fresh layout, and each test then creates a
 * translator over them. The language is a static shared by all tests in the process, so the
 * fixture sets English before each test and again afterwards.
 */
#include <gtest/gtest.h>

#include "platform/LayoutTree.h"
#include "ui/framework/GameLayout.h"
#include "ui/text/LabelTranslator.h"
#include "ui/text/TranslateObject.h"
#include "ui/framework/UiData.h"

namespace quillor {
namespace {

class LabelTranslatorTest : public ::testing::Test {
protected:
    LabelTranslatorTest() {
        TranslateObject::language = Language::English;
        UiDataResult loaded = LoadUiData();
        EXPECT_TRUE(loaded.data) << loaded.error;
        if (loaded.data) texts = *loaded.data;
        table.defaultTexts = texts.DefaultTexts();
    }
    ~LabelTranslatorTest() override { TranslateObject::language = Language::English; }

    const std::string& Text(const char* name) { return tree.Get(layout[name])->text; }

    LayoutTree tree;
    GameLayout layout{tree};
    UiData texts;
    TranslateObject table;
};

TEST_F(LabelTranslatorTest, EveryKeyOfTheLayoutIsInTheTable) {
    LabelTranslator translator(tree, layout, texts, table);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(translator.UnknownKeys().empty())
        << "first unknown key: " << translator.UnknownKeys().front();
}

// A language change shows on a fixed label only when its screen is shown again.
TEST_F(LabelTranslatorTest, AHiddenScreenTakesTheNewLanguageWhenShown) {
    LabelTranslator translator(tree, layout, texts, table);
    const int number = texts.TextNumber("settings.title");
    ASSERT_GE(number, 0);
    tree.SetActive(layout["settingsUI"], true);
    EXPECT_EQ(Text("settingsTitle"), texts.texts[static_cast<size_t>(number)].english);

    tree.SetActive(layout["settingsUI"], false);
    TranslateObject::language = Language::Russian;
    // Changing the language alone rewrites nothing, so the hidden label still holds English.
    EXPECT_EQ(Text("settingsTitle"), texts.texts[static_cast<size_t>(number)].english);
    tree.SetActive(layout["settingsUI"], true);
    EXPECT_EQ(Text("settingsTitle"), texts.texts[static_cast<size_t>(number)].russian);
}

TEST_F(LabelTranslatorTest, WelcomeLabelShowsTextSixty) {
    LabelTranslator translator(tree, layout, texts, table);
    TranslateObject::language = Language::German;
    // Applies the new language to a screen that is already showing, without hiding it first.
    translator.RefreshVisible();
    EXPECT_EQ(Text("welcomeText"), table.defaultTexts[182]);
    // Keeps the comparison above from passing on two empty strings.
    EXPECT_FALSE(Text("welcomeText").empty());
}

}  // namespace
}  // namespace quillor

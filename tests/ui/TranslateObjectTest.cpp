/*
 * Checks how a translation table is looked up, how it grows by one language, how the chosen
 * language is stored, and how Russian plurals and inline messages are picked. The table is a flat
 * list in which the languages of one text stand side by side. A lookup takes its language from a
 * class-wide value, so the cases set that value first and then ask. Lookup cases use a table whose
 * entries hold their own positions, so the text returned shows which entry was read.
 */
#include "ui/text/TranslateObject.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/MemorySettingsStore.h"
#include "ui/framework/UiData.h"

namespace quillor {
namespace {

// The language is class-wide: every case starts and ends in English.
class TranslateObjectTest : public testing::Test {
protected:
    void SetUp() override { TranslateObject::language = Language::English; }
    void TearDown() override { TranslateObject::language = Language::English; }

    // A full three-language table whose every entry holds its own position.
    static TranslateObject NumberedTable() {
        TranslateObject table;
        // The size is set directly and not through Create or Add, so the lookup cases do not
        // depend on how those two fill a table.
        table.defaultTexts.resize(kTextCount * kLanguageCount);
        for (size_t i = 0; i < table.defaultTexts.size(); ++i) table.defaultTexts[i] = std::to_string(i);
        return table;
    }
};

TEST_F(TranslateObjectTest, TextIsLookedUpAtThreeTimesNumberPlusLanguage) {
    TranslateObject table = NumberedTable();
    struct Case { Language language; int n; const char* entry; };
    // German is language 2, so text 60 is read at 60 * 3 + 2 = 182. Text 255 in German gives 767,
    // the last of the 768 entries.
    for (Case c : {Case{Language::German, 60, "182"}, Case{Language::English, 60, "180"},
                   Case{Language::Russian, 0, "1"}, Case{Language::German, 255, "767"}}) {
        TranslateObject::language = c.language;
        EXPECT_EQ(table.GetTranslate(c.n), c.entry) << "text " << c.n;
    }
}

TEST_F(TranslateObjectTest, NumberOrLanguageOutsideTheTableGivesEmptyText) {
    TranslateObject table = NumberedTable();
    TranslateObject::language = Language::German;
    EXPECT_EQ(table.GetTranslate(-1), "");
    // In German this would be entry 256 * 3 + 2 = 770, past the last one at 767.
    EXPECT_EQ(table.GetTranslate(256), "");
    EXPECT_EQ(TranslateObject().GetTranslate(0), "");

    // A short table (one language, 256 entries) ends at text 85; a stored language out of
    // range shows nothing.
    TranslateObject english;
    english.Create();
    for (std::string& entry : english.defaultTexts) entry = "x";
    TranslateObject::language = Language::English;
    EXPECT_EQ(english.GetTranslate(85), "x");
    TranslateObject::language = Language::German;
    // English reads entry 85 * 3 + 0 = 255, the last of 256, while German would need entry 257.
    EXPECT_EQ(english.GetTranslate(85), "");
    // For text 0 a language of 7 points at entry 7, which the full table has. The language
    // therefore needs a range check of its own; a check of the position alone would answer "7".
    TranslateObject::language = static_cast<Language>(7);
    EXPECT_EQ(table.GetTranslate(0), "");
}

TEST_F(TranslateObjectTest, LabelShowsItsTextInTheLanguageOfTheMoment) {
    TranslateObject table = NumberedTable();
    TranslateObject label;
    label.indexString = 60;
    EXPECT_EQ(label.LabelText(table), "180");
    // The label holds only the number 60, so a change of language moves it from entry 180 to 181
    // without touching the label.
    TranslateObject::language = Language::Russian;
    EXPECT_EQ(label.LabelText(table), "181");
}

TEST_F(TranslateObjectTest, AddToOneLanguageTableLeavesEveryOddEntryEmpty) {
    TranslateObject table;
    table.Create();
    ASSERT_EQ(table.defaultTexts.size(), 256u);
    for (int n = 0; n < kTextCount; ++n) table.defaultTexts[static_cast<size_t>(n)] = "en" + std::to_string(n);

    // Going from one language to two moves text n from entry n to 2n and leaves 2n + 1 empty for
    // the new language: "en5" goes from 5 to 10.
    table.Add();

    ASSERT_EQ(table.defaultTexts.size(), 512u);
    for (size_t j = 0; j < 512; ++j) {
        if (j % 2 == 1) {
            EXPECT_EQ(table.defaultTexts[j], "") << j;
        } else {
            EXPECT_EQ(table.defaultTexts[j], "en" + std::to_string(j / 2)) << j;
        }
    }
}

TEST_F(TranslateObjectTest, AddToTwoLanguageTableKeepsTextsInterleaved) {
    TranslateObject table;
    for (int n = 0; n < kTextCount; ++n) {
        table.defaultTexts.push_back("en" + std::to_string(n));
        table.defaultTexts.push_back("ru" + std::to_string(n));
    }

    // Each pair is spread to a group of three, so "ru60" moves from 60 * 2 + 1 = 121 to 60 * 3 + 1
    // = 181.
    table.Add();

    ASSERT_EQ(table.defaultTexts.size(), 768u);
    for (int n = 0; n < kTextCount; ++n) {
        size_t base = static_cast<size_t>(n) * 3;
        EXPECT_EQ(table.defaultTexts[base], "en" + std::to_string(n));
        EXPECT_EQ(table.defaultTexts[base + 1], "ru" + std::to_string(n));
        EXPECT_EQ(table.defaultTexts[base + 2], "");
    }
    // The grown table answers like any three-language table.
    TranslateObject::language = Language::Russian;
    EXPECT_EQ(table.GetTranslate(60), "ru60");
}

TEST_F(TranslateObjectTest, LanguageIsSavedUnderThePlainKey) {
    MemorySettingsStore store;
    EXPECT_EQ(TranslateObject::Load(store), 0) << "missing key reads as English";

    TranslateObject::language = Language::German;
    TranslateObject::Save(store);
    EXPECT_EQ(store.GetInt("language"), 2);
    // Back to English first, so that the 2 read below can only come from the store.
    TranslateObject::language = Language::English;
    EXPECT_EQ(TranslateObject::Load(store), 2);
}

// Last two digits from 11 to 14 take the third form whatever the last digit says: 21 is "день" but
// 111 is "дней". Otherwise the last digit decides, as in 1762 with its 2.
TEST_F(TranslateObjectTest, RussianCountsTakeTheNounFormOfTheirLastDigits) {
    const std::pair<long long, const char*> cases[] = {
        {1, "день"},  {21, "день"}, {101, "день"}, {2, "дня"},   {4, "дня"},   {23, "дня"},
        {5, "дней"},  {11, "дней"}, {12, "дней"},  {14, "дней"}, {111, "дней"}, {0, "дней"},
        {1769, "дней"}, {1762, "дня"},
    };
    for (const auto& [n, form] : cases) EXPECT_EQ(RussianPlural(n, "день", "дня", "дней"), form) << n;
}

TEST_F(TranslateObjectTest, TrPicksTheCurrentLanguage) {
    const Message message{"Not enough money", "Не хватает денег", "Nicht genug Geld"};
    for (Language language : {Language::English, Language::Russian, Language::German}) {
        TranslateObject::language = language;
        const std::string& expected = message.In(language);
        EXPECT_EQ(Tr("Not enough money", "Не хватает денег", "Nicht genug Geld"), expected);
        EXPECT_EQ(Tr(message), expected);
    }
    // The loop ends on German, hence the third text.
    EXPECT_EQ(Tr("a", "b", "c"), "c");
}

}  // namespace
}  // namespace quillor

#pragma once
// Localization: the current interface language, the translation table of fixed labels and the
// helpers that pick a message's text in the current language.
//
// One instance (the controller's) holds the table; every fixed label is a TranslateObject that
// only knows its text number and asks the table for its text whenever it is shown, so a label
// follows a language change the next time its screen opens.

#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "core/Message.h"
#include "platform/SettingsStore.h"

namespace quillor {

class TranslateObject {
public:
    // The current interface language, shared by everything that shows text.
    static inline Language language = Language::English;

    // The translation table: entry 3n + language is text n (256 texts in three languages).
    std::vector<std::string> defaultTexts;
    // The text number a label shows.
    int indexString = 0;

    // Lookup in this table: text n in the current language. A number outside the table (or a
    // language the table does not hold) gives an empty text.
    const std::string& GetTranslate(int n) const;
    // What a label bound to text `indexString` shows now, looked up in the given table.
    const std::string& LabelText(const TranslateObject& table) const { return table.GetTranslate(indexString); }

    // The language as a setting of its own, under the plain key "language" (career saves keep
    // their own copy). Load answers 0 (English) when the key is missing.
    static void Save(SettingsStore& store);
    static int Load(const SettingsStore& store);

    // Table maintenance: Create makes a one-language table of 256 empty texts; Add makes room
    // for one more language, keeping the texts interleaved per text number with the new
    // language's slot empty.
    void Create();
    void Add();

    static constexpr const char* kLanguageKey = "language";
};

// A message written where it is used, in English, Russian and German: the text of the current
// language.
std::string Tr(std::string_view english, std::string_view russian, std::string_view german);
std::string Tr(const Message& message);
// The Russian noun form a count takes: `one` after 1, 21, 31 … ("1 день"), `few` after 2-4,
// 22-24 … ("3 дня"), `many` otherwise, 11-14 included ("5 дней", "12 дней").
std::string RussianPlural(long long count, std::string_view one, std::string_view few,
                          std::string_view many);
// A figure with fixed decimals in the current language's form ("0.97" in English, "0,97" in
// Russian and German); see FormatFixed.
std::string LocalFixed(float value, int wholeDigits, int decimals);

}  // namespace quillor

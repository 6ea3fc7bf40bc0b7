/*
 * Looks up label texts in a flat table grouped by text number, and picks inline messages by the
 * same static language. Create and then Add build the table one language at a time; GetTranslate
 * strides by the fixed kLanguageCount, so its lookups fit only a table holding that many
 * languages.
 */
#include "ui/text/TranslateObject.h"

#include "core/NumberFormat.h"
#include "ui/framework/UiData.h"

namespace quillor {

namespace {
// GetTranslate returns a reference, so the empty answer needs storage that outlives the call.
const std::string kNoText;
}

const std::string& TranslateObject::GetTranslate(int n) const {
    int lang = static_cast<int>(language);
    if (n < 0 || lang < 0 || lang >= kLanguageCount) return kNoText;
    size_t entry = static_cast<size_t>(n) * kLanguageCount + static_cast<size_t>(lang);
    return entry < defaultTexts.size() ? defaultTexts[entry] : kNoText;
}

void TranslateObject::Save(SettingsStore& store) {
    store.SetInt(kLanguageKey, static_cast<int32_t>(language));
}

// Only returns the stored number; `language` changes when the caller assigns it.
int TranslateObject::Load(const SettingsStore& store) {
    return store.GetInt(kLanguageKey, 0);
}

void TranslateObject::Create() {
    defaultTexts.assign(kTextCount, std::string());
}

void TranslateObject::Add() {
    // c languages are held now; walk the a = c + 1 slots of every text and leave slot c empty.
    size_t held = defaultTexts.size() / kTextCount;
    size_t slots = held + 1;
    std::vector<std::string> table;
    table.reserve(slots * kTextCount);
    auto next = defaultTexts.begin();
    for (size_t j = 0; j < slots * kTextCount; ++j) {
        // With two languages held, slots is 3: old entries 0 and 1 stay put, slot 2 is empty, and
        // old entry 2 moves to 3.
        if (j % slots == held || next == defaultTexts.end()) {
            table.emplace_back();
        } else {
            table.push_back(std::move(*next++));
        }
    }
    defaultTexts = std::move(table);
}

std::string Tr(std::string_view english, std::string_view russian, std::string_view german) {
    switch (TranslateObject::language) {
        case Language::Russian: return std::string(russian);
        case Language::German: return std::string(german);
        default: return std::string(english);
    }
}

std::string Tr(const Message& message) {
    return message.In(TranslateObject::language);
}

std::string RussianPlural(long long count, std::string_view one, std::string_view few,
                          std::string_view many) {
    // The sign is dropped because % keeps it: -21 % 10 is -1, which would miss the `one` case.
    const long long n = count < 0 ? -count : count;
    if (n % 10 == 1 && n % 100 != 11) return std::string(one);
    if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14)) return std::string(few);
    return std::string(many);
}

std::string LocalFixed(float value, int wholeDigits, int decimals) {
    return FormatFixed(value, wholeDigits, decimals, TranslateObject::language);
}

}  // namespace quillor

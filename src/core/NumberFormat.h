#pragma once
// How the game writes numbers: digits grouped by three with a space (money adds " $"), and
// fixed decimals with a minimum count of whole digits ("0.00" for ratings, "00.0" for shares).
// Grouping is the same in the three languages; the decimal separator is the language's: a
// point in English ("0.97"), a comma in Russian and German ("0,97").

#include <cstdint>
#include <string>

#include "core/Enums.h"

namespace quillor {

// 1234567 as "1 234 567"; negative numbers keep their sign in front ("-1 500").
std::string FormatGrouped(int64_t value);
// A sum of money: grouped digits and " $".
std::string FormatMoney(int64_t value);
// value with `decimals` decimals and at least `wholeDigits` whole digits, padded with zeros:
// FormatFixed(1.234f, 1, 2) is "1.23", FormatFixed(5.25f, 2, 1) is "05.3" (rounded as the
// value reads in decimal, halves away from zero).
std::string FormatFixed(float value, int wholeDigits, int decimals);
// The same in a language's own form: FormatFixed(23.2f, 1, 1, Language::German) is "23,2".
std::string FormatFixed(float value, int wholeDigits, int decimals, Language language);
// The decimal separator of a language: '.' in English, ',' in Russian and German.
char DecimalSeparator(Language language);

}  // namespace quillor

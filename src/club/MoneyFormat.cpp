/*
 * Turns amounts and ratings into display text, with MoneyText adding its sign to what GroupDigits
 * returns.
 */
#include "club/MoneyFormat.h"

#include <cstdio>

namespace quillor {

std::string GroupDigits(int64_t amount) {
    const bool negative = amount < 0;
    // Through the unsigned magnitude, so the most negative value has one too.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(amount) : static_cast<uint64_t>(amount);
    std::string digits = std::to_string(magnitude);
    std::string grouped;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A space goes in when a multiple of three digits is left: 1300000 gets one before digits
        // 1 and 4; i > 0 stops 100000 starting with one.
        if (i > 0 && (n - i) % 3 == 0) grouped += ' ';
        grouped += digits[i];
    }
    return negative ? "-" + grouped : grouped;
}

std::string MoneyText(int64_t amount) { return GroupDigits(amount) + " $"; }

std::string TwoDecimals(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

}  // namespace quillor

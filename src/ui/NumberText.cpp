#include "ui/NumberText.h"

#include <cstdio>

namespace quillor {

std::string GroupedDigits(int64_t value) {
    // The magnitude as an unsigned number, so that the smallest int64 has one too.
    const auto bits = static_cast<uint64_t>(value);
    const uint64_t magnitude = value < 0 ? 0 - bits : bits;
    std::string digits = std::to_string(magnitude);
    std::string grouped;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) grouped += ' ';
        grouped += digits[i];
    }
    return value < 0 ? "-" + grouped : grouped;
}

std::string MoneyText(int64_t value) { return GroupedDigits(value) + " $"; }

std::string RatingText(float rating) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(rating));
    return text;
}

}  // namespace quillor

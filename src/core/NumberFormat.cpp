#include "core/NumberFormat.h"

#include <cstdio>

namespace quillor {

std::string FormatGrouped(int64_t value) {
    // Work on the magnitude as unsigned, so the smallest int64 has one too.
    const bool negative = value < 0;
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    std::string grouped;
    const std::size_t count = digits.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0 && (count - i) % 3 == 0) grouped += ' ';
        grouped += digits[i];
    }
    return negative ? "-" + grouped : grouped;
}

std::string FormatMoney(int64_t value) { return FormatGrouped(value) + " $"; }

std::string FormatFixed(float value, int wholeDigits, int decimals) {
    // Width counts the whole digits, the point and the decimals; the sign takes one more.
    const int width = wholeDigits + (decimals > 0 ? decimals + 1 : 0) + (value < 0 ? 1 : 0);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%0*.*f", width, decimals, static_cast<double>(value));
    return buffer;
}

}  // namespace quillor

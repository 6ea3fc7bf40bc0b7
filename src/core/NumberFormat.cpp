#include "core/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace quillor {

namespace {

int64_t PowerOfTen(int exponent) {
    int64_t power = 1;
    for (int i = 0; i < exponent; ++i) power *= 10;
    return power;
}

}  // namespace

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

// Rounded as the value reads in decimal: from its seven significant digits, halves away from
// zero, so 1.005 shows as "1.01" and 0.755 as "0.76" (rounding the binary value would give
// "1.00" and "0.75", which looks wrong to a reader).
std::string FormatFixed(float value, int wholeDigits, int decimals) {
    decimals = std::clamp(decimals, 0, 9);
    char text[64];
    if (!std::isfinite(value) || std::fabs(value) >= 1e12f) {
        std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
        return text;
    }
    // The seven significant digits of the value as a whole number m and its exponent e:
    // |value| = m × 10^(e - 6).
    std::snprintf(text, sizeof text, "%.6e", std::fabs(static_cast<double>(value)));
    const int64_t m = (text[0] - '0') * 1000000LL + std::atoll(text + 2);
    const int e = std::atoi(text + 9);
    // Rounded to `decimals` decimals, as a whole number of the last decimal's units.
    const int shift = e - 6 + decimals;
    int64_t units = 0;
    if (shift >= 0) {
        units = m * PowerOfTen(shift);
    } else if (shift > -18) {
        const int64_t divisor = PowerOfTen(-shift);
        units = (m + divisor / 2) / divisor;
    }
    const int64_t scale = PowerOfTen(decimals);
    const bool negative = value < 0 && units != 0;
    std::string whole = std::to_string(units / scale);
    if (static_cast<int>(whole.size()) < wholeDigits) {
        whole.insert(0, static_cast<std::size_t>(wholeDigits) - whole.size(), '0');
    }
    std::string result = (negative ? "-" : "") + whole;
    if (decimals > 0) {
        std::string fraction = std::to_string(units % scale);
        fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
        result += "." + fraction;
    }
    return result;
}

std::string FormatFixed(float value, int wholeDigits, int decimals, Language language) {
    std::string text = FormatFixed(value, wholeDigits, decimals);
    if (const std::size_t point = text.find('.'); point != std::string::npos) {
        text[point] = DecimalSeparator(language);
    }
    return text;
}

char DecimalSeparator(Language language) { return language == Language::English ? '.' : ','; }

}  // namespace quillor

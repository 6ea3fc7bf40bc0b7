#pragma once
// How numbers are written on the club screens: money with its digits grouped by three and
// separated by a space (and " $" after it), and ratings with two decimals.

#include <cstdint>
#include <string>

namespace quillor {

// 1234567 -> "1 234 567"; -25000 -> "-25 000"; 0 -> "0".
std::string GroupedDigits(int64_t value);
// GroupedDigits + " $".
std::string MoneyText(int64_t value);
// 1.0456 -> "1.05", 0 -> "0.00".
std::string RatingText(float rating);

}  // namespace quillor

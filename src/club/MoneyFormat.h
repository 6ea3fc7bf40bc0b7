#pragma once
// The number formats of the club's texts and screens: money with its digits grouped by three
// and separated by a space ("1 300 000", "0"), the same followed by " $", and a rating with
// two decimals ("0.95").

#include <cstdint>
#include <string>

namespace quillor {

std::string GroupDigits(int64_t amount);
std::string MoneyText(int64_t amount);
std::string TwoDecimals(float value);

}  // namespace quillor

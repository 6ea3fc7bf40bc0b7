// The number formats of the club screens.

#include "ui/NumberText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace quillor {
namespace {

TEST(NumberText, MoneyIsGroupedByThreeWithASpace) {
    // The values sit on the edges of grouping: 999 and 1000, and -100, where no space may follow
    // the minus. The smallest int64_t has no positive counterpart, so simply negating it would
    // overflow.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"},           {7, "7"},
        {999, "999"},       {1000, "1 000"},
        {32768, "32 768"},  {294912, "294 912"},
        {1179648, "1 179 648"}, {-25000, "-25 000"},
        {-100, "-100"},     {std::numeric_limits<int64_t>::min(), "-9 223 372 036 854 775 808"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(GroupedDigits(value), text) << value;
    EXPECT_EQ(MoneyText(2654208), "2 654 208 $");
}

TEST(NumberText, RatingsHaveTwoDecimals) {
    EXPECT_EQ(RatingText(0), "0.00");
    // 1.046 must round up to 1.05; cutting off the digits would give 1.04.
    EXPECT_EQ(RatingText(1.046f), "1.05");
    EXPECT_EQ(RatingText(0.95f), "0.95");
    EXPECT_EQ(RatingText(1.5f), "1.50");
}

}  // namespace
}  // namespace quillor

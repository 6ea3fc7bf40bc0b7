/*
 * Checks the text of amounts, grouped in threes with a space and followed by a dollar sign for
 * money, and of ratings with two decimals.
 */
#include "club/MoneyFormat.h"

#include <gtest/gtest.h>

#include <limits>

namespace quillor {
namespace {

TEST(MoneyFormat, GroupsDigitsByThreeFromTheRight) {
    struct Case {
        int64_t amount;
        const char* text;
    };
    // The int64_t minimum has no positive counterpart in that type, so it cannot be formatted by
    // simply flipping the sign.
    for (const Case& c : {Case{0, "0"}, Case{7, "7"}, Case{999, "999"}, Case{1'000, "1 000"},
                          Case{325'000, "325 000"}, Case{1'300'000, "1 300 000"},
                          Case{2'147'483'647, "2 147 483 647"}, Case{-12'500, "-12 500"},
                          Case{std::numeric_limits<int64_t>::min(), "-9 223 372 036 854 775 808"}}) {
        EXPECT_EQ(GroupDigits(c.amount), c.text);
    }
    EXPECT_EQ(MoneyText(0), "0 $");
    EXPECT_EQ(MoneyText(589'824), "589 824 $");
}

TEST(MoneyFormat, RatingsHaveTwoDecimals) {
    EXPECT_EQ(TwoDecimals(0), "0.00");
    EXPECT_EQ(TwoDecimals(0.95f), "0.95");
    EXPECT_EQ(TwoDecimals(1.05f), "1.05");
    // The third decimal is dropped: 1.214 shows as 1.21.
    EXPECT_EQ(TwoDecimals(1.214f), "1.21");
}

}  // namespace
}  // namespace quillor

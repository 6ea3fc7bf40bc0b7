// The number formats of the screens: grouped digits with money's " $", and fixed decimals.

#include "core/NumberFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>

namespace quillor {
namespace {

TEST(NumberFormat, DigitsAreGroupedByThreeWithASpace) {
    struct Case {
        int64_t value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},           {7, "7"},           {999, "999"},
        {1000, "1 000"},    {25000, "25 000"},  {1234567, "1 234 567"},
        {-1500, "-1 500"},  {-999, "-999"},
        {1'000'000'000, "1 000 000 000"},  {2'147'483'647, "2 147 483 647"},
        {std::numeric_limits<int64_t>::min(), "-9 223 372 036 854 775 808"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatGrouped(c.value), c.text) << c.value;
    EXPECT_EQ(FormatMoney(2500000), "2 500 000 $");
    EXPECT_EQ(FormatMoney(0), "0 $");
    // The most the club's money holds, as every screen shows it.
    EXPECT_EQ(FormatMoney(std::numeric_limits<int32_t>::max()), "2 147 483 647 $");
}

TEST(NumberFormat, FixedDecimalsPadTheWholeDigits) {
    struct Case {
        float value;
        int whole;
        int decimals;
        const char* text;
    };
    // The second argument is a minimum number of digits before the point, filled with zeros: 5.25
    // with a width of 2 gives "05.3", while 100.0 keeps all three digits. The sign takes no place
    // in that width. 5.25 is an exact tie and rounds up, and zero decimals leave out the point.
    const Case cases[] = {
        {1.234f, 1, 2, "1.23"}, {0.675f, 1, 2, "0.68"}, {0.0f, 1, 2, "0.00"},
        {12.5f, 1, 2, "12.50"}, {5.25f, 2, 1, "05.3"},  {72.0f, 2, 1, "72.0"},
        {100.0f, 2, 1, "100.0"}, {-0.5f, 1, 2, "-0.50"}, {3.0f, 2, 0, "03"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatFixed(c.value, c.whole, c.decimals), c.text) << c.value;
    }
}

// Ratings are shown with two decimals, rounded to the nearest hundredth.
TEST(NumberFormat, RatingsHaveTwoDecimals) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0.00"}, {0.95f, "0.95"}, {1.05f, "1.05"}, {1.046f, "1.05"}, {1.214f, "1.21"}, {1.5f, "1.50"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(FormatFixed(value, 1, 2), text) << value;
}

// Russian and German write the decimal comma; grouping and rounding are the same everywhere.
TEST(NumberFormat, DecimalsTakeTheSeparatorOfTheLanguage) {
    struct Case {
        float value;
        int whole;
        int decimals;
        Language language;
        const char* text;
    };
    const Case cases[] = {
        {0.97f, 1, 2, Language::English, "0.97"}, {0.97f, 1, 2, Language::Russian, "0,97"},
        {23.2f, 2, 1, Language::German, "23,2"},  {-0.5f, 1, 2, Language::German, "-0,50"},
        {5.25f, 2, 1, Language::Russian, "05,3"}, {3.0f, 2, 0, Language::German, "03"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatFixed(c.value, c.whole, c.decimals, c.language), c.text) << c.value;
    }
}

}  // namespace
}  // namespace quillor

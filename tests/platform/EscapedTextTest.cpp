#include "platform/EscapedText.h"

#include <gtest/gtest.h>

#include <string>

namespace quillor {
namespace {

TEST(EscapedText, PlainTextStaysAndRawBytesAreEscaped) {
    const struct {
        std::string text;
        const char* shown;
    } cases[] = {
        {"Orvane Collective", "Orvane Collective"},
        {"Спартак", "Спартак"},
        {"über", "über"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"line\nbreak\ttab", "line\\x0abreak\\x09tab"},
        {"\x7f", "\\x7f"},
        {"back\\slash", "back\\\\slash"},
        {"\xff\xfe", "\\xff\\xfe"},          // no UTF-8 at all
        {"\xc3", "\\xc3"},                   // a cut sequence
        {"\xc0\xaf", "\\xc0\\xaf"},          // an overlong form
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"}, // a surrogate
        {"\xc2\x85", "\\xc2\\x85"},          // a control character of the second block
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(EscapedText(c.text), c.shown) << c.shown;
    EXPECT_EQ(QuotedText("say \"hi\""), "\"say \\x22hi\\x22\"");
    EXPECT_EQ(QuotedText(""), "\"\"");
}

}  // namespace
}  // namespace quillor

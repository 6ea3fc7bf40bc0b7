/*
 * Turns arbitrary bytes into printable text in one forward pass. Each step consumes one byte or
 * one whole UTF-8 sequence, so the scan ends on whatever input it gets. When Utf8Length rejects a
 * sequence, only its first byte is escaped and the scan resumes at the next one. QuotedText works
 * on the already escaped result.
 */
#include "platform/EscapedText.h"

#include <cstddef>

namespace quillor {

namespace {

// The length of the valid UTF-8 sequence of a character from U+0080 on at `at`, or 0.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t c = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07;
    } else {
        return 0;
    }
    // The caller keeps `at` below the size, so the subtraction cannot wrap; a sequence cut off by
    // the end of the text is refused before its missing bytes are read.
    if (text.size() - at < length) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) return 0;
        c = (c << 6) | (next & 0x3F);
    }
    // Indexed by sequence length, this refuses overlong forms: C0 AF decodes to 0x2F, below the
    // 0x80 a two-byte sequence must reach.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    if (c >= 0x80 && c <= 0x9F) return 0;  // the C1 control characters
    return length;
}

void AppendEscape(std::string& out, unsigned char c) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out.push_back(kHex[c >> 4]);
    out.push_back(kHex[c & 0xF]);
}

}  // namespace

std::string EscapedText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            out += "\\\\";
            ++i;
        } else if (c >= 0x20 && c < 0x7F) {
            out.push_back(static_cast<char>(c));
            ++i;
        } else if (const std::size_t length = c >= 0x80 ? Utf8Length(text, i) : 0; length > 0) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            AppendEscape(out, c);
            ++i;
        }
    }
    return out;
}

std::string QuotedText(std::string_view text) {
    std::string out = "\"";
    // Quotes are replaced after escaping, since the backslash of \x22 would otherwise be doubled.
    for (const char c : EscapedText(text)) {
        if (c == '"') {
            out += "\\x22";
        } else {
            out.push_back(c);
        }
    }
    out.push_back('"');
    return out;
}

}  // namespace quillor

/*
 * Turns a record name's parts into the one text it is stored under, and reads such a text back.
 * Text() copies numbers as they are, sends texts through AppendText, joins both with dots and
 * shortens a long result by hashing. FromText() undoes this part by part and refuses every
 * spelling Text() would not write, so the two have to change together: a new escape rule in one
 * alone would leave stored names unreadable. Readable() and Joined() only produce output and are
 * not read back here.
 */
#include "platform/RecordName.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <utility>

#include "platform/EscapedText.h"
#include "platform/Sha256.h"

namespace quillor {

namespace {

bool IsPlain(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// Upper-case digits give -1, so "_4A" is refused and each byte keeps a single escaped spelling.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

void AppendEscape(std::string& out, unsigned char c) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('_');
    out.push_back(kHex[c >> 4]);
    out.push_back(kHex[c & 0xF]);
}

void AppendText(std::string& out, const std::string& text) {
    if (text.empty()) {
        out.push_back('_');
        return;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, a byte from 0x80 up would be negative, and its shifted value would
        // index before the start of kHex in AppendEscape.
        auto c = static_cast<unsigned char>(text[i]);
        bool leadingDigit = i == 0 && c >= '0' && c <= '9';
        if (IsPlain(c) && !leadingDigit) {
            out.push_back(static_cast<char>(c));
        } else {
            AppendEscape(out, c);
        }
    }
}

}  // namespace

RecordName& RecordName::Add(Part part) {
    parts_.push_back(std::move(part));
    return *this;
}

std::string RecordName::Text() const {
    std::string stem;
    if (parts_.empty()) stem.push_back('-');
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (i > 0) stem.push_back('.');
        if (parts_[i].IsNumber()) {
            stem += parts_[i].Text();
        } else {
            AppendText(stem, parts_[i].Text());
        }
    }
    if (stem.size() > kMaxStem) {
        // The hash must be taken before the resize, since names that differ only past the cut
        // share the same prefix. With 64 hex digits and the '~', 95 bytes of prefix remain and the
        // stem is exactly 160 bytes long.
        const std::string hash = Sha256::Hex(stem);
        stem.resize(kMaxStem - 1 - hash.size());
        stem.push_back('~');
        stem.append(hash);
    }
    return stem;
}

std::string RecordName::FileName() const { return Text() + ".bin"; }

std::optional<RecordName> RecordName::FromText(std::string_view text) {
    if (text == "-") return RecordName{};
    if (text.empty() || text.size() > kMaxStem) return std::nullopt;
    RecordName name;
    std::size_t start = 0;
    for (;;) {
        // Without a further dot, find() gives npos and min() turns it into the end of the text. A
        // trailing dot, as in "a.", leads to one more round with an empty part, which is refused.
        const std::size_t end = std::min(text.find('.', start), text.size());
        const std::string_view part = text.substr(start, end - start);
        if (part.empty()) return std::nullopt;
        if (part.front() == '-' || (part.front() >= '0' && part.front() <= '9')) {
            // A number: its decimal digits, '-' in front when negative, no leading zeros.
            int64_t value = 0;
            const auto [at, error] = std::from_chars(part.data(), part.data() + part.size(), value);
            if (error != std::errc() || at != part.data() + part.size()) return std::nullopt;
            // Writing the value back catches spellings that parse but are never stored, such as
            // "007" or "-0".
            if (std::to_string(value) != part) return std::nullopt;
            // Part keeps only the digits and a number flag, so a name built from an int equals the
            // one read back here as int64_t.
            name.Add(value);
        } else if (part == "_") {
            name.Add("");
        } else {
            std::string decoded;
            for (std::size_t i = 0; i < part.size(); ++i) {
                const auto c = static_cast<unsigned char>(part[i]);
                if (c == '_') {
                    // Both hex digits must lie inside this part: "a_4" has i = 1 and size 3, so it
                    // is refused.
                    if (i + 2 >= part.size()) return std::nullopt;
                    const int high = HexValue(part[i + 1]);
                    const int low = HexValue(part[i + 2]);
                    if (high < 0 || low < 0) return std::nullopt;
                    const auto byte = static_cast<unsigned char>(high * 16 + low);
                    // Only what Text() escapes may be escaped, so one name has one text.
                    if (IsPlain(byte) && !(decoded.empty() && byte >= '0' && byte <= '9')) {
                        return std::nullopt;
                    }
                    decoded.push_back(static_cast<char>(byte));
                    i += 2;
                } else if (IsPlain(c) && !(decoded.empty() && c >= '0' && c <= '9')) {
                    decoded.push_back(static_cast<char>(c));
                } else {
                    return std::nullopt;
                }
            }
            name.Add(decoded);
        }
        if (end == text.size()) break;
        start = end + 1;
    }
    return name;
}

std::string RecordName::Readable() const {
    std::string out;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (i > 0) out.push_back('.');
        out += parts_[i].IsNumber() ? parts_[i].Text() : EscapedText(parts_[i].Text());
    }
    return out;
}

std::string RecordName::Joined() const {
    std::string out;
    for (const Part& part : parts_) out += part.Text();
    return out;
}

}  // namespace quillor

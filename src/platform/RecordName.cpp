/*
 * Builds a record's file name in one pass over its parts: numbers go in unchanged, texts byte by
 * byte through AppendText, and an overlong result is shortened last. Files are found again only by
 * repeating this mapping, so changing its output orphans saved records.
 */
#include "platform/RecordName.h"

#include <utility>

#include "platform/Sha256.h"

namespace quillor {

namespace {

bool IsPlain(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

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
        // Unsigned, so that a byte above 0x7F cannot give AppendEscape a negative index into kHex.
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

std::string RecordName::FileName() const {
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
        // Hashed before the cut, so stems differing only in their tails stay apart. With 64
        // digits, 160 - 1 - 64 = 95 bytes of prefix remain.
        const std::string hash = Sha256::Hex(stem);
        stem.resize(kMaxStem - 1 - hash.size());
        stem.push_back('~');
        stem.append(hash);
    }
    stem.append(".bin");
    return stem;
}

std::string RecordName::Joined() const {
    std::string out;
    for (const Part& part : parts_) out += part.Text();
    return out;
}

}  // namespace quillor

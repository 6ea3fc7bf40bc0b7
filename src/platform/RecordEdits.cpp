#include "platform/RecordEdits.h"

#include <algorithm>
#include <cstdint>

namespace quillor {

namespace {

// Equal bytes between two changed ones up to which both go into one run: a run costs two or
// three bytes of its own.
constexpr std::size_t kJoin = 2;

// Numbers are written seven bits to a byte, lowest first, the top bit set on every byte but
// the last: most offsets and counts of a record take one or two bytes.
void PutNumber(RecordEdits::Bytes& out, std::size_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<uint8_t>(value));
}

std::optional<uint32_t> GetNumber(std::span<const uint8_t> in, std::size_t& at) {
    uint64_t value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        if (at >= in.size()) return std::nullopt;
        const uint8_t byte = in[at++];
        value |= uint64_t{byte & 0x7Fu} << shift;
        if ((byte & 0x80) == 0) {
            if (value > UINT32_MAX) return std::nullopt;
            return static_cast<uint32_t>(value);
        }
    }
    return std::nullopt;
}

}  // namespace

RecordEdits::Bytes RecordEdits::Between(std::span<const uint8_t> before, std::span<const uint8_t> after) {
    Bytes edits;
    PutNumber(edits, after.size());
    const std::size_t shared = std::min(before.size(), after.size());
    auto differs = [&](std::size_t i) { return i >= shared || before[i] != after[i]; };
    std::size_t i = 0;
    std::size_t covered = 0;  // the end of the last run
    while (i < after.size()) {
        if (!differs(i)) {
            ++i;
            continue;
        }
        // A run from the first changed byte to the last one that is followed by fewer than
        // kJoin equal bytes before the next change.
        const std::size_t start = i;
        std::size_t last = i;
        for (std::size_t j = i + 1; j < after.size() && j - last <= kJoin; ++j) {
            if (differs(j)) last = j;
        }
        PutNumber(edits, start - covered);
        PutNumber(edits, last + 1 - start);
        edits.insert(edits.end(), after.begin() + static_cast<std::ptrdiff_t>(start),
                     after.begin() + static_cast<std::ptrdiff_t>(last + 1));
        covered = last + 1;
        i = last + 1;
    }
    return edits;
}

std::optional<RecordEdits::Bytes> RecordEdits::Apply(std::span<const uint8_t> before,
                                                     std::span<const uint8_t> edits) {
    Bytes out(before.begin(), before.end());
    if (!ApplyTo(out, edits)) return std::nullopt;
    return out;
}

bool RecordEdits::ApplyTo(Bytes& bytes, std::span<const uint8_t> edits) {
    // Every run is checked before any byte changes.
    std::size_t at = 0;
    const std::optional<uint32_t> length = GetNumber(edits, at);
    if (!length) return false;
    // A record grows by at most the bytes the edits carry.
    if (*length > bytes.size() + edits.size()) return false;
    const std::size_t first = at;
    std::size_t covered = 0;  // the end of the last run
    std::size_t grownFrom = bytes.size();
    while (at < edits.size()) {
        const std::optional<uint32_t> gap = GetNumber(edits, at);
        const std::optional<uint32_t> count = GetNumber(edits, at);
        if (!gap || !count || *count == 0) return false;
        if (*gap > *length - covered) return false;
        const std::size_t offset = covered + *gap;
        if (*count > *length - offset) return false;
        if (*count > edits.size() - at) return false;
        // Past the old end, the runs must follow on one another.
        if (offset > grownFrom) return false;
        at += *count;
        covered = offset + *count;
        grownFrom = std::max(grownFrom, covered);
    }
    if (grownFrom < *length) return false;
    bytes.resize(*length);
    covered = 0;
    for (at = first; at < edits.size();) {
        const std::size_t offset = covered + *GetNumber(edits, at);
        const uint32_t count = *GetNumber(edits, at);
        std::copy_n(edits.begin() + static_cast<std::ptrdiff_t>(at), count,
                    bytes.begin() + static_cast<std::ptrdiff_t>(offset));
        at += count;
        covered = offset + count;
    }
    return true;
}

}  // namespace quillor

#include "platform/RecordEdits.h"

#include <algorithm>

namespace quillor {

namespace {

// Equal bytes between two changed ones up to which both go into one run: a run costs eight
// bytes of its own.
constexpr std::size_t kJoin = 8;

void Put32(RecordEdits::Bytes& out, std::size_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

std::optional<uint32_t> Get32(std::span<const uint8_t> in, std::size_t& at) {
    if (at > in.size() || in.size() - at < 4) return std::nullopt;
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= uint32_t{in[at + static_cast<std::size_t>(i)]} << (8 * i);
    at += 4;
    return value;
}

}  // namespace

RecordEdits::Bytes RecordEdits::Between(std::span<const uint8_t> before, std::span<const uint8_t> after) {
    Bytes edits;
    Put32(edits, after.size());
    const std::size_t shared = std::min(before.size(), after.size());
    auto differs = [&](std::size_t i) { return i >= shared || before[i] != after[i]; };
    std::size_t i = 0;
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
        Put32(edits, start);
        Put32(edits, last + 1 - start);
        edits.insert(edits.end(), after.begin() + static_cast<std::ptrdiff_t>(start),
                     after.begin() + static_cast<std::ptrdiff_t>(last + 1));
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
    const std::optional<uint32_t> length = Get32(edits, at);
    if (!length) return false;
    // A record grows by at most the bytes the edits carry.
    if (*length > bytes.size() + edits.size()) return false;
    const std::size_t first = at;
    std::size_t covered = 0;  // the end of the last run
    std::size_t grownFrom = bytes.size();
    while (at < edits.size()) {
        const std::optional<uint32_t> offset = Get32(edits, at);
        const std::optional<uint32_t> count = Get32(edits, at);
        if (!offset || !count || *count == 0) return false;
        if (*offset < covered || *offset > *length || *count > *length - *offset) return false;
        if (*count > edits.size() - at) return false;
        // Past the old end, the runs must follow on one another.
        if (*offset > grownFrom) return false;
        at += *count;
        covered = *offset + *count;
        grownFrom = std::max(grownFrom, covered);
    }
    if (grownFrom < *length) return false;
    bytes.resize(*length);
    for (at = first; at < edits.size();) {
        const uint32_t offset = *Get32(edits, at);
        const uint32_t count = *Get32(edits, at);
        std::copy_n(edits.begin() + static_cast<std::ptrdiff_t>(at), count,
                    bytes.begin() + static_cast<std::ptrdiff_t>(offset));
        at += count;
    }
    return true;
}

}  // namespace quillor

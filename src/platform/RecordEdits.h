#pragma once
// The difference between two versions of a record's bytes, as a short list of edits: the new
// length, then runs of new bytes, each at its offset. Most records change in a few places from
// one day to the next (a figure or two near the front, a match number appended at the end), so
// the edits are a small fraction of the record, and the store can append them to a table of
// changes instead of rewriting the record's row where it lies.
//
// Layout of the edits: the new length, then for each run the equal bytes since the end of the
// run before (or the start) and its length, each a number of seven bits to a byte (lowest
// first, the top bit set on all but the last byte), and its bytes. Runs lie in increasing order
// inside the new length, and every byte past the old length is inside a run.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace quillor {

class RecordEdits {
public:
    using Bytes = std::vector<uint8_t>;

    // The edits that turn `before` into `after`.
    static Bytes Between(std::span<const uint8_t> before, std::span<const uint8_t> after);
    // `before` with the edits applied; nothing when the edits are not well formed for it (cut,
    // runs out of order or out of bounds, a grown part left uncovered).
    static std::optional<Bytes> Apply(std::span<const uint8_t> before, std::span<const uint8_t> edits);
    // The same on the bytes themselves; false, and the bytes as they were, when the edits do
    // not fit them.
    static bool ApplyTo(Bytes& bytes, std::span<const uint8_t> edits);
};

}  // namespace quillor

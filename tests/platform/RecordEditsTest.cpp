// The edits between two versions of a record: they rebuild the new bytes from the old ones
// exactly, stay small when little changed, and edits that do not fit the bytes are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/RecordEdits.h"

namespace quillor {
namespace {

RecordEdits::Bytes Bytes(const std::string& text) { return RecordEdits::Bytes(text.begin(), text.end()); }

// Edits begin with the new length, followed by runs: the count of bytes kept since the last run,
// the run's length and its bytes. The size limits follow from numbers below 128 taking one byte
// and those up to 16383 taking two, so the length 300 costs two.
TEST(RecordEdits, TheEditsRebuildTheNewBytesAndStaySmallWhenLittleChanged) {
    const std::string record(300, 'r');
    std::string figures = record;
    figures[20] = 'x';
    // Close enough to index 20 that one run or two cost the same: a run of four bytes takes 1 + 1
    // + 4, two runs of one byte take 3 + 3. The far figure then needs 4, as its distance of 226
    // takes two bytes.
    figures[23] = 'y';
    figures[250] = 'z';
    const struct {
        const char* what;
        std::string before;
        std::string after;
        std::size_t atMost;  // bytes of edits
    } cases[] = {
        {"the same bytes", record, record, 2},
        {"two figures near each other and one far off", record, figures, 2 + 3 + 3 + 4},
        {"a match appended", record, record + "1234", 2 + 3 + 4},
        {"a figure changed and a match appended", figures, record + "1234", 2 + 3 * 3 + 4 + 1 + 4},
        {"cut short", record, record.substr(0, 120), 1},
        {"from nothing", "", "new", 1 + 2 + 3},
        {"to nothing", record, "", 1},
        {"every byte new", record, std::string(300, 's'), 2 + 3 + 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RecordEdits::Bytes edits = RecordEdits::Between(Bytes(c.before), Bytes(c.after));
        EXPECT_LE(edits.size(), c.atMost);
        const auto rebuilt = RecordEdits::Apply(Bytes(c.before), edits);
        ASSERT_TRUE(rebuilt.has_value());
        EXPECT_EQ(*rebuilt, Bytes(c.after));
    }
}

TEST(RecordEdits, EditsThatDoNotFitTheBytesAreRefused) {
    const RecordEdits::Bytes before = Bytes("0123456789");
    // Numbers below 128 are one byte each.
    auto edits = [](std::vector<uint8_t> numbers, const std::string& tail = "") {
        RecordEdits::Bytes out(numbers.begin(), numbers.end());
        out.insert(out.end(), tail.begin(), tail.end());
        return out;
    };
    // Length 12, keep 10, then a run of 2. Accepting this first shows that the cases below fail
    // for their own defect and not for the general form.
    ASSERT_TRUE(RecordEdits::Apply(before, edits({12, 10, 2}, "ab")).has_value()) << "the good form";
    // In {14, 12, 2} the run starts at 12, so bytes 10 and 11 have neither an old value nor a new
    // one. The last case encodes a length of 100000 (32 + 13 * 128 + 6 * 16384) with no runs to
    // fill it.
    const struct {
        const char* what;
        RecordEdits::Bytes edits;
    } cases[] = {
        {"nothing at all", {}},
        {"a length cut short", {0x80}},
        {"a number of more than 32 bits", {0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        {"a run's bytes cut short", edits({12, 10, 2}, "a")},
        {"a run past the new length", edits({11, 10, 2}, "ab")},
        {"a run of no bytes", edits({10, 3, 0})},
        {"a second run past the new length", [&] {
             // The first run ends at 6. The second keeps 5 more and would write at index 11,
             // beyond the length of 10.
             RecordEdits::Bytes out = edits({10, 5, 1}, "a");
             const RecordEdits::Bytes second = edits({5, 1}, "b");
             out.insert(out.end(), second.begin(), second.end());
             return out;
         }()},
        {"a grown part left uncovered", edits({14, 12, 2}, "ab")},
        {"more growth than the edits carry", edits({0xA0, 0x8D, 0x06})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(RecordEdits::Apply(before, c.edits).has_value());
    }
}

}  // namespace
}  // namespace quillor

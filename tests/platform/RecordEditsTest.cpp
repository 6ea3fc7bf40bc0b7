// The edits between two versions of a record: they rebuild the new bytes from the old ones
// exactly, stay small when little changed, and edits that do not fit the bytes are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/RecordEdits.h"

namespace quillor {
namespace {

RecordEdits::Bytes Bytes(const std::string& text) { return RecordEdits::Bytes(text.begin(), text.end()); }

TEST(RecordEdits, TheEditsRebuildTheNewBytesAndStaySmallWhenLittleChanged) {
    const std::string record(300, 'r');
    std::string figures = record;
    figures[20] = 'x';
    figures[23] = 'y';  // close to the first: one run
    figures[250] = 'z';
    const struct {
        const char* what;
        std::string before;
        std::string after;
        std::size_t atMost;  // bytes of edits
    } cases[] = {
        {"the same bytes", record, record, 4},
        {"two figures near each other and one far off", record, figures, 4 + 8 + 4 + 8 + 1},
        {"a match appended", record, record + "1234", 4 + 8 + 4},
        {"a figure changed and a match appended", figures, record + "1234", 4 + 3 * 8 + 4 + 1 + 4},
        {"cut short", record, record.substr(0, 120), 4},
        {"from nothing", "", "new", 4 + 8 + 3},
        {"to nothing", record, "", 4},
        {"every byte new", record, std::string(300, 's'), 4 + 8 + 300},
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
    auto edits = [](std::vector<uint32_t> words, const std::string& tail = "") {
        RecordEdits::Bytes out;
        for (uint32_t w : words) {
            for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(w >> shift));
        }
        out.insert(out.end(), tail.begin(), tail.end());
        return out;
    };
    ASSERT_TRUE(RecordEdits::Apply(before, edits({12, 10, 2}, "ab")).has_value()) << "the good form";
    const struct {
        const char* what;
        RecordEdits::Bytes edits;
    } cases[] = {
        {"nothing at all", {}},
        {"a length cut short", {1, 0}},
        {"a run's bytes cut short", edits({12, 10, 2}, "a")},
        {"a run past the new length", edits({11, 10, 2}, "ab")},
        {"a run of no bytes", edits({10, 3, 0})},
        {"runs out of order", [&] {
             RecordEdits::Bytes out = edits({10, 5, 1}, "a");
             const RecordEdits::Bytes second = edits({3, 1}, "b");
             out.insert(out.end(), second.begin(), second.end());
             return out;
         }()},
        {"a grown part left uncovered", edits({14, 12, 2}, "ab")},
        {"more growth than the edits carry", edits({100000})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(RecordEdits::Apply(before, c.edits).has_value());
    }
}

}  // namespace
}  // namespace quillor

/*
 * Fixes the exact bytes RecordWriter produces, in CBOR encoding, by comparing finished records
 * with literals. A record is one array holding the type name, the version and then the fields, so
 * its head counts two items more than there are fields. One test varies a single field behind a
 * constant head, the other varies the head and repeats one plain field. Both compare whole
 * records, so a wrong count or a stray byte anywhere fails the case.
 */
#include "platform/RecordWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace quillor {
namespace {

// `head` followed by `count` copies of `fill`: the bytes of a long text or list.
RecordBytes Then(RecordBytes head, size_t count, uint8_t fill) {
    // The parameter is a copy, so it can be extended and returned without touching the caller's
    // bytes.
    head.insert(head.end(), count, fill);
    return head;
}

// Every kind of field at the edges of its encoded widths, byte for byte as record files have
// always held them (the shortest form of each number, single-precision reals, the three
// half-precision codes for infinities and NaN, null for absent). Changing any of these bytes
// would make the files already on players' devices unreadable or misread.
TEST(RecordWriter, EachKindOfFieldKeepsItsBytes) {
    // 24 is the first count that no longer fits in the head byte: 23 items would give 0x97, 24
    // give 0x98 0x18.
    const std::vector<uint8_t> sevens(24, 7);
    // A negative n is stored as -1 - n, so widths change one step later below zero: -24 becomes 23
    // and fits in one byte (0x37), -25 becomes 24 and needs two (0x38 0x18), and -257 becomes 256
    // and needs three (0x39 0x01 0x00).
    const std::vector<int16_t> i16s = {0, -1, 23, 24, -24, -25, 255, 256, -256, -257, 32767, -32768};
    // The same shift at the 16-bit edge: -65536 is stored as 65535 in two bytes after the head,
    // -65537 as 65536 in four. The minimum is written as a subtraction because 2147483648 does not
    // fit a 32-bit int.
    const std::vector<int32_t> i32s = {65535, 65536, -65536, -65537, 2147483647, -2147483647 - 1};
    // A list that is present but empty must give 0x80, not the 0xF6 of an absent one.
    const std::vector<int32_t> noI32s;
    // The long text comes last so that its repeated bytes can be appended by Then.
    const std::vector<std::string> texts = {"", "a", std::string(24, 'x')};
    // NaN is written with and without a minus sign and must give the same three bytes, whereas -0
    // has to keep its sign bit.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* what;
        // Several of these lambdas hold references to the vectors above, so those must live until
        // the loop has run.
        std::function<void(RecordWriter&)> write;
        // Only the bytes of the field itself; the loop puts the record's head in front.
        RecordBytes field;
    } cases[] = {
        {"u8 0", [](RecordWriter& w) { w.U8(0); }, {0x00}},
        {"u8 23", [](RecordWriter& w) { w.U8(23); }, {0x17}},
        {"u8 24", [](RecordWriter& w) { w.U8(24); }, {0x18, 0x18}},
        {"u8 255", [](RecordWriter& w) { w.U8(255); }, {0x18, 0xFF}},
        {"i16 -1", [](RecordWriter& w) { w.I16(-1); }, {0x20}},
        {"i16 -24", [](RecordWriter& w) { w.I16(-24); }, {0x37}},
        {"i16 -25", [](RecordWriter& w) { w.I16(-25); }, {0x38, 0x18}},
        {"i16 256", [](RecordWriter& w) { w.I16(256); }, {0x19, 0x01, 0x00}},
        {"i16 -257", [](RecordWriter& w) { w.I16(-257); }, {0x39, 0x01, 0x00}},
        {"i16 min", [](RecordWriter& w) { w.I16(-32768); }, {0x39, 0x7F, 0xFF}},
        {"i32 65536", [](RecordWriter& w) { w.I32(65536); }, {0x1A, 0x00, 0x01, 0x00, 0x00}},
        {"i32 -65537", [](RecordWriter& w) { w.I32(-65537); }, {0x3A, 0x00, 0x01, 0x00, 0x00}},
        {"i32 max", [](RecordWriter& w) { w.I32(2147483647); }, {0x1A, 0x7F, 0xFF, 0xFF, 0xFF}},
        {"i32 min", [](RecordWriter& w) { w.I32(-2147483647 - 1); }, {0x3A, 0x7F, 0xFF, 0xFF, 0xFF}},
        {"i64 2^32", [](RecordWriter& w) { w.I64(int64_t{1} << 32); },
         {0x1B, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00}},
        {"i64 -2^32-1", [](RecordWriter& w) { w.I64(-(int64_t{1} << 32) - 1); },
         {0x3B, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00}},
        {"i64 max", [](RecordWriter& w) { w.I64(std::numeric_limits<int64_t>::max()); },
         {0x1B, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"i64 min", [](RecordWriter& w) { w.I64(std::numeric_limits<int64_t>::min()); },
         {0x3B, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"false", [](RecordWriter& w) { w.Bool(false); }, {0xF4}},
        {"true", [](RecordWriter& w) { w.Bool(true); }, {0xF5}},
        {"f32 0.1", [](RecordWriter& w) { w.F32(0.1f); }, {0xFA, 0x3D, 0xCC, 0xCC, 0xCD}},
        {"f32 -0", [](RecordWriter& w) { w.F32(-0.0f); }, {0xFA, 0x80, 0x00, 0x00, 0x00}},
        {"f32 smallest", [](RecordWriter& w) { w.F32(std::numeric_limits<float>::denorm_min()); },
         {0xFA, 0x00, 0x00, 0x00, 0x01}},
        {"f32 max", [](RecordWriter& w) { w.F32(std::numeric_limits<float>::max()); },
         {0xFA, 0x7F, 0x7F, 0xFF, 0xFF}},
        {"f32 inf", [inf](RecordWriter& w) { w.F32(inf); }, {0xF9, 0x7C, 0x00}},
        {"f32 -inf", [inf](RecordWriter& w) { w.F32(-inf); }, {0xF9, 0xFC, 0x00}},
        {"f32 nan", [nan](RecordWriter& w) { w.F32(nan); }, {0xF9, 0x7E, 0x00}},
        {"f32 -nan", [nan](RecordWriter& w) { w.F32(-nan); }, {0xF9, 0x7E, 0x00}},
        {"absent text", [](RecordWriter& w) { w.Text(std::nullopt); }, {0xF6}},
        {"empty text", [](RecordWriter& w) { w.Text(""); }, {0x60}},
        {"text of 23", [](RecordWriter& w) { w.Text(std::string(23, 'q')); }, Then({0x77}, 23, 'q')},
        {"text of 24", [](RecordWriter& w) { w.Text(std::string(24, 'q')); },
         Then({0x78, 0x18}, 24, 'q')},
        {"text of 256", [](RecordWriter& w) { w.Text(std::string(256, 'q')); },
         Then({0x79, 0x01, 0x00}, 256, 'q')},
        {"text with nul and ff", [](RecordWriter& w) { w.Text(std::string("A\0\xff", 3)); },
         {0x63, 'A', 0x00, 0xFF}},
        {"text in utf-8", [](RecordWriter& w) { w.Text("\xc3\xa9"); }, {0x62, 0xC3, 0xA9}},
        {"absent list", [](RecordWriter& w) { w.U8List(std::nullopt); }, {0xF6}},
        {"u8 list of 24", [&sevens](RecordWriter& w) { w.U8List(sevens); }, Then({0x98, 0x18}, 24, 7)},
        {"i16 list", [&i16s](RecordWriter& w) { w.I16List(i16s); },
         {0x8C, 0x00, 0x20, 0x17, 0x18, 0x18, 0x37, 0x38, 0x18, 0x18, 0xFF, 0x19, 0x01, 0x00,
          0x38, 0xFF, 0x39, 0x01, 0x00, 0x19, 0x7F, 0xFF, 0x39, 0x7F, 0xFF}},
        {"i32 list", [&i32s](RecordWriter& w) { w.I32List(i32s); },
         {0x86, 0x19, 0xFF, 0xFF, 0x1A, 0x00, 0x01, 0x00, 0x00, 0x39, 0xFF, 0xFF, 0x3A, 0x00,
          0x01, 0x00, 0x00, 0x1A, 0x7F, 0xFF, 0xFF, 0xFF, 0x3A, 0x7F, 0xFF, 0xFF, 0xFF}},
        {"empty i32 list", [&noI32s](RecordWriter& w) { w.I32List(noI32s); }, {0x80}},
        {"text list", [&texts](RecordWriter& w) { w.TextList(texts); },
         Then({0x83, 0x60, 0x61, 'a', 0x78, 0x18}, 24, 'x')},
        {"absent text list", [](RecordWriter& w) { w.TextList(std::nullopt); }, {0xF6}},
    };
    for (const auto& c : cases) {
        RecordWriter w("p", 1);
        c.write(w);
        // 0x83 is an array of three items: the type "p" (0x61 and the letter), version 1 and the
        // one field.
        RecordBytes expected = {0x83, 0x61, 'p', 0x01};
        expected.insert(expected.end(), c.field.begin(), c.field.end());
        EXPECT_EQ(w.Finish(), expected) << c.what;
    }
}

// The record's own array: a long type name, versions of every sign and width, and more fields
// than fit the array's one-byte head.
TEST(RecordWriter, RecordHeadKeepsItsBytes) {
    // The array head changes form between 21 and 22 fields: 21 + 2 = 23 still fits in 0x97, 22 + 2
    // = 24 needs 0x98 0x18. With 300 fields the count is 302, or 0x012E, and takes two bytes after
    // 0x99.
    const struct {
        const char* what;
        std::string type;
        int32_t version;
        int fields;
        RecordBytes expected;
    } cases[] = {
        {"no fields", "T", 0, 0, {0x82, 0x61, 'T', 0x00}},
        {"long type, big version", std::string(24, 'T'), 70000, 0,
         [] {
             // Then can only end in its repeated byte, so the version that follows the 24 letters
             // is added separately. 70000 is 0x00011170 and takes four bytes after 0x1A.
             RecordBytes b = Then({0x82, 0x78, 0x18}, 24, 'T');
             b.insert(b.end(), {0x1A, 0x00, 0x01, 0x11, 0x70});
             return b;
         }()},
        {"negative version", "T", -3, 0, {0x82, 0x61, 'T', 0x22}},
        {"22 fields", "T", 1, 22, Then({0x98, 0x18, 0x61, 'T', 0x01}, 22, 0x05)},
        {"21 fields", "T", 1, 21, Then({0x97, 0x61, 'T', 0x01}, 21, 0x05)},
        {"300 fields", "T", 1, 300, Then({0x99, 0x01, 0x2E, 0x61, 'T', 0x01}, 300, 0x05)},
    };
    for (const auto& c : cases) {
        RecordWriter w(c.type, c.version);
        // 5 encodes as the single byte 0x05, so the expected tail is one such byte per field.
        for (int i = 0; i < c.fields; ++i) w.U8(5);
        // The constructor is not told how many fields will come, so the count at the front of the
        // record depends on the calls made before Finish.
        EXPECT_EQ(w.Finish(), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace quillor

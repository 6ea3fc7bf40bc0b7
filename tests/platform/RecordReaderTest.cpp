#include "platform/RecordReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/IntRecord.h"
#include "platform/RecordWriter.h"

namespace quillor {
namespace {

// A record with a field of every kind, absent and empty values side by side.
struct Sample {
    uint8_t u8 = 0;
    int16_t i16 = 0;
    int32_t i32 = 0;
    int64_t i64 = 0;
    bool flag = false;
    float real = 0;
    std::optional<std::string> text, absentText, emptyText;
    std::optional<std::vector<uint8_t>> u8s, absentU8s;
    std::optional<std::vector<int16_t>> i16s;
    std::optional<std::vector<int32_t>> i32s, emptyI32s;
    std::optional<std::vector<std::string>> texts, absentTexts;

    bool operator==(const Sample&) const = default;
};

Sample Typical() {
    Sample s;
    s.u8 = 255;
    s.i16 = -32768;
    s.i32 = std::numeric_limits<int32_t>::min();
    s.i64 = std::numeric_limits<int64_t>::max();
    s.flag = true;
    s.real = 0.1f;
    s.text = std::string("Ace \0 \xff", 7);
    s.emptyText = "";
    s.u8s = std::vector<uint8_t>{0, 7, 255};
    s.i16s = std::vector<int16_t>{-1, 32767};
    s.i32s = std::vector<int32_t>{0, -5, 2147483647};
    s.emptyI32s = std::vector<int32_t>{};
    s.texts = std::vector<std::string>{"a", "", "null"};
    return s;
}

RecordBytes Encode(const Sample& s, const char* type = "Sample", int32_t version = 2) {
    RecordWriter w(type, version);
    w.U8(s.u8);
    w.I16(s.i16);
    w.I32(s.i32);
    w.I64(s.i64);
    w.Bool(s.flag);
    w.F32(s.real);
    w.Text(s.text);
    w.Text(s.absentText);
    w.Text(s.emptyText);
    w.U8List(s.u8s);
    w.U8List(s.absentU8s);
    w.I16List(s.i16s);
    w.I32List(s.i32s);
    w.I32List(s.emptyI32s);
    w.TextList(s.texts);
    w.TextList(s.absentTexts);
    return w.Finish();
}

// Decodes into a temporary and hands it out only when the reader ended well.
Result<Sample> Decode(std::span<const uint8_t> bytes) {
    RecordReader r(bytes, "Sample", 2);
    Sample s;
    s.u8 = r.U8();
    s.i16 = r.I16();
    s.i32 = r.I32();
    s.i64 = r.I64();
    s.flag = r.Bool();
    s.real = r.F32();
    s.text = r.Text();
    s.absentText = r.Text();
    s.emptyText = r.Text();
    s.u8s = r.U8List();
    s.absentU8s = r.U8List();
    s.i16s = r.I16List();
    s.i32s = r.I32List();
    s.emptyI32s = r.I32List();
    s.texts = r.TextList();
    s.absentTexts = r.TextList();
    if (Status st = r.Finish(); !st.Ok()) return Result<Sample>::Failure(st.error);
    return Result<Sample>::Success(s);
}

TEST(RecordReader, TypicalRecordRoundTripsWithAbsentAndEmptyApart) {
    const Sample original = Typical();
    auto decoded = Decode(Encode(original));
    ASSERT_TRUE(decoded.Ok()) << decoded.error;
    EXPECT_EQ(*decoded.value, original);
    EXPECT_FALSE(decoded.value->absentText.has_value());
    EXPECT_EQ(decoded.value->emptyText, std::optional<std::string>(""));
    EXPECT_FALSE(decoded.value->absentU8s.has_value());
    ASSERT_TRUE(decoded.value->emptyI32s.has_value());
    EXPECT_TRUE(decoded.value->emptyI32s->empty());
}

// The sample record byte for byte as the game has always written it: files already on disk
// must keep reading back, and a new writer must not change a single byte of them.
TEST(RecordReader, SampleRecordKeepsItsBytes) {
    const RecordBytes pinned = {
        0x92, 0x66, 'S',  'a',  'm',  'p',  'l',  'e',  0x02,  // [18 items] "Sample" 2
        0x18, 0xFF,                                            // 255
        0x39, 0x7F, 0xFF,                                      // -32768
        0x3A, 0x7F, 0xFF, 0xFF, 0xFF,                          // int32 min
        0x1B, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // int64 max
        0xF5,                                                  // true
        0xFA, 0x3D, 0xCC, 0xCC, 0xCD,                          // 0.1f
        0x67, 'A',  'c',  'e',  ' ',  0x00, ' ',  0xFF,        // "Ace \0 \xff"
        0xF6,                                                  // absent text
        0x60,                                                  // ""
        0x83, 0x00, 0x07, 0x18, 0xFF,                          // [0, 7, 255]
        0xF6,                                                  // absent list
        0x82, 0x20, 0x19, 0x7F, 0xFF,                          // [-1, 32767]
        0x83, 0x00, 0x24, 0x1A, 0x7F, 0xFF, 0xFF, 0xFF,        // [0, -5, 2147483647]
        0x80,                                                  // []
        0x83, 0x61, 'a',  0x60, 0x64, 'n',  'u',  'l',  'l',   // ["a", "", "null"]
        0xF6,                                                  // absent list
    };
    EXPECT_EQ(Encode(Typical()), pinned);
    auto decoded = Decode(pinned);
    ASSERT_TRUE(decoded.Ok()) << decoded.error;
    EXPECT_EQ(*decoded.value, Typical());
}

TEST(RecordReader, SinglePrecisionValuesComeBackExactly) {
    const float values[] = {0.0f, -0.0f, 1.0f / 3.0f, 16777217.0f, std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(), -std::numeric_limits<float>::infinity()};
    for (float v : values) {
        RecordWriter w("f", 1);
        w.F32(v);
        RecordBytes bytes = w.Finish();
        RecordReader r(bytes, "f", 1);
        float back = r.F32();
        ASSERT_TRUE(r.Finish().Ok()) << r.Error();
        EXPECT_EQ(std::signbit(back), std::signbit(v));
        EXPECT_EQ(back, v);
    }
    RecordWriter w("f", 1);
    w.F32(std::numeric_limits<float>::quiet_NaN());
    RecordBytes bytes = w.Finish();
    RecordReader r(bytes, "f", 1);
    EXPECT_TRUE(std::isnan(r.F32()));
    EXPECT_TRUE(r.Finish().Ok());

    // The same values as a list, and an absent list apart from an empty one.
    RecordWriter lists("f", 1);
    lists.F32List(std::span<const float>(values));
    lists.F32List(std::nullopt);
    lists.F32List(std::span<const float>());
    RecordBytes listBytes = lists.Finish();
    RecordReader back(listBytes, "f", 1);
    const std::optional<std::vector<float>> all = back.F32List();
    EXPECT_FALSE(back.F32List().has_value());
    EXPECT_EQ(back.F32List(), std::vector<float>{});
    ASSERT_TRUE(back.Finish().Ok()) << back.Error();
    ASSERT_TRUE(all.has_value());
    ASSERT_EQ(all->size(), std::size(values));
    for (std::size_t i = 0; i < all->size(); ++i) {
        EXPECT_EQ((*all)[i], values[i]);
        EXPECT_EQ(std::signbit((*all)[i]), std::signbit(values[i]));
    }
}

TEST(RecordReader, EveryCutOfAValidRecordIsAnError) {
    const RecordBytes bytes = Encode(Typical());
    for (size_t length = 0; length < bytes.size(); ++length) {
        auto decoded = Decode(std::span<const uint8_t>(bytes.data(), length));
        EXPECT_FALSE(decoded.Ok()) << "cut at " << length;
    }
}

TEST(RecordReader, BytesAfterTheRecordAreAnError) {
    RecordBytes bytes = Encode(Typical());
    bytes.push_back(0x00);
    auto decoded = Decode(bytes);
    ASSERT_FALSE(decoded.Ok());
    EXPECT_NE(decoded.error.find("left over"), std::string::npos) << decoded.error;
}

TEST(RecordReader, AnotherTypeOrVersionIsAnError) {
    const Sample s = Typical();
    const struct {
        RecordBytes bytes;
        const char* mentions;
    } cases[] = {
        {Encode(s, "PlayerInfo", 2), "PlayerInfo"},
        {Encode(s, "Sample", 1), "version 1"},
        {Encode(s, "sample", 2), "sample"},
    };
    for (const auto& c : cases) {
        auto decoded = Decode(c.bytes);
        ASSERT_FALSE(decoded.Ok());
        EXPECT_NE(decoded.error.find(c.mentions), std::string::npos) << decoded.error;
    }
}

TEST(RecordReader, BytesThatAreNoRecordAreErrors) {
    const std::vector<RecordBytes> cases = {
        {},
        {'h', 'e', 'l', 'l', 'o'},
        {0x80},                    // an empty array: no type, no version
        {0x82, 0x01, 0x02},        // a number where the type should be
        {0xA1, 0x61, 'a', 0x01},   // a map
        {0x82, 0x61, 'S', 0xF6},   // no version
        {0xC1, 0x00},              // a tagged item
        {0x9B, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // a huge array in 9 bytes
        {0x7B, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // a huge text in 9 bytes
        {0xFF},
    };
    for (const RecordBytes& bytes : cases) {
        RecordReader r(bytes, "Sample", 2);
        EXPECT_FALSE(r.Ok());
        EXPECT_EQ(r.U8(), 0);
        EXPECT_FALSE(r.Finish().Ok());
    }
}

// A few bytes of nested arrays would overflow the stack of a recursive decoder.
TEST(RecordReader, DeepNestingIsRefusedWithoutDecoding) {
    for (uint8_t opener : {uint8_t{0x81}, uint8_t{0x9F}}) {  // arrays of one item; of open length
        RecordBytes bytes(100000, opener);
        bytes.push_back(0x00);
        RecordReader r(bytes, "Sample", 2);
        ASSERT_FALSE(r.Ok());
        EXPECT_NE(r.Error().find("nested"), std::string::npos) << r.Error();
    }
}

// Writes a record with one 64-bit field holding `value` and reads it with `read`.
Status ReadStored(int64_t value, const std::function<void(RecordReader&)>& read) {
    RecordWriter w("n", 1);
    w.I64(value);
    RecordBytes bytes = w.Finish();
    RecordReader r(bytes, "n", 1);
    read(r);
    return r.Finish();
}

TEST(RecordReader, IntegersOutOfRangeForTheirWidthAreErrors) {
    const std::function<void(RecordReader&)> u8 = [](RecordReader& r) { r.U8(); };
    const std::function<void(RecordReader&)> i16 = [](RecordReader& r) { r.I16(); };
    const std::function<void(RecordReader&)> i32 = [](RecordReader& r) { r.I32(); };
    const struct {
        const char* width;
        std::function<void(RecordReader&)> read;
        int64_t lowest, highest;
    } cases[] = {
        {"u8", u8, 0, 255},
        {"i16", i16, -32768, 32767},
        {"i32", i32, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(ReadStored(c.lowest, c.read).Ok()) << c.width;
        EXPECT_TRUE(ReadStored(c.highest, c.read).Ok()) << c.width;
        EXPECT_FALSE(ReadStored(c.lowest - 1, c.read).Ok()) << c.width;
        EXPECT_FALSE(ReadStored(c.highest + 1, c.read).Ok()) << c.width;
    }
    Status s = ReadStored(300, u8);
    EXPECT_NE(s.error.find("300"), std::string::npos) << s.error;

    // A list item out of range fails the whole list; an unsigned 64-bit value does not fit I64.
    RecordWriter w("n", 1);
    const std::vector<int32_t> items = {1, 300};
    w.I32List(items);
    RecordBytes bytes = w.Finish();
    RecordReader list(bytes, "n", 1);
    EXPECT_FALSE(list.U8List().has_value());
    EXPECT_NE(list.Error().find("item 1"), std::string::npos) << list.Error();

    const RecordBytes big = {0x83, 0x61, 'n', 0x01, 0x1B, 0x80, 0, 0, 0, 0, 0, 0, 0};
    RecordReader r64(big, "n", 1);
    r64.I64();
    EXPECT_FALSE(r64.Finish().Ok());
}

TEST(RecordReader, WrongKindsMissingAndLeftoverFieldsAreErrors) {
    RecordWriter w("k", 1);
    w.Text("x");
    w.I32(5);
    w.F32(1.5f);
    RecordBytes bytes = w.Finish();

    const std::function<void(RecordReader&)> cases[] = {
        [](RecordReader& r) { r.I32(); },                                     // text read as number
        [](RecordReader& r) { r.Text(); r.Bool(); },                          // number as boolean
        [](RecordReader& r) { r.Text(); r.TextList(); },                      // number as list
        [](RecordReader& r) { r.Text(); r.F32(); },                           // whole as real
        [](RecordReader& r) { r.Text(); r.I32(); r.I32(); },                  // real as whole
        [](RecordReader& r) { r.Text(); r.I32(); r.F32(); r.U8(); },          // one too many
        [](RecordReader& r) { r.Text(); r.I32(); },                           // one left over
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        RecordReader r(bytes, "k", 1);
        cases[i](r);
        EXPECT_FALSE(r.Finish().Ok()) << "case " << i;
    }
    RecordReader whole(bytes, "k", 1);
    EXPECT_EQ(whole.Text(), std::optional<std::string>("x"));
    EXPECT_EQ(whole.I32(), 5);
    EXPECT_EQ(whole.F32(), 1.5f);
    EXPECT_TRUE(whole.Finish().Ok()) << whole.Error();
}

// Other encodings of the same values than the writer's own are valid CBOR and read back: longer
// number heads, half and double precision reals that single precision holds exactly, and items
// of open length. Values that do not fit, and kinds records never hold, are errors.
TEST(RecordReader, OtherEncodingsOfAFieldReadBackOrFailByValue) {
    const auto u8Is = [](uint8_t v) { return [v](RecordReader& r) { return r.U8() == v; }; };
    const auto i64Is = [](int64_t v) { return [v](RecordReader& r) { return r.I64() == v; }; };
    const auto f32Is = [](float v) { return [v](RecordReader& r) { return r.F32() == v; }; };
    const auto textIs = [](std::optional<std::string> v) {
        return [v](RecordReader& r) { return r.Text() == v; };
    };
    const struct {
        const char* what;
        RecordBytes field;
        std::function<bool(RecordReader&)> read;  // reads the field, says if its value is right
        bool ok;
    } cases[] = {
        {"u8 in two bytes", {0x18, 0x05}, u8Is(5), true},
        {"u8 in nine bytes", {0x1B, 0, 0, 0, 0, 0, 0, 0, 0x05}, u8Is(5), true},
        {"-1 in three bytes", {0x39, 0x00, 0x00}, i64Is(-1), true},
        {"i64 min", {0x3B, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         i64Is(std::numeric_limits<int64_t>::min()), true},
        {"below i64 min", {0x3B, 0x80, 0, 0, 0, 0, 0, 0, 0}, i64Is(0), false},
        {"half 1.0", {0xF9, 0x3C, 0x00}, f32Is(1.0f), true},
        {"half -2.5", {0xF9, 0xC1, 0x00}, f32Is(-2.5f), true},
        {"smallest half", {0xF9, 0x00, 0x01}, f32Is(std::ldexp(1.0f, -24)), true},
        {"half -infinity", {0xF9, 0xFC, 0x00}, f32Is(-std::numeric_limits<float>::infinity()), true},
        {"double 1.5", {0xFB, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0}, f32Is(1.5f), true},
        {"double 0.1", {0xFB, 0x3F, 0xB9, 0x99, 0x99, 0x99, 0x99, 0x99, 0x9A}, f32Is(0.0f), false},
        {"double 1e300", {0xFB, 0x7E, 0x37, 0xE4, 0x3C, 0x88, 0x00, 0x75, 0x9C}, f32Is(0.0f), false},
        {"text of open length", {0x7F, 0x61, 'a', 0x62, 'b', 'c', 0x60, 0xFF}, textIs("abc"), true},
        {"open text of a number", {0x7F, 0x01, 0xFF}, textIs(std::nullopt), false},
        {"list of open length",
         {0x9F, 0x01, 0x20, 0xFF},
         [](RecordReader& r) { return r.I32List() == std::optional<std::vector<int32_t>>({1, -1}); },
         true},
        {"text list with an open text",
         {0x82, 0x7F, 0x61, 'a', 0xFF, 0x60},
         [](RecordReader& r) {
             return r.TextList() == std::optional<std::vector<std::string>>({"a", ""});
         },
         true},
        {"byte string as text", {0x41, 'a'}, textIs(std::nullopt), false},
        {"map as list", {0xA0}, [](RecordReader& r) { return !r.U8List(); }, false},
        {"undefined as boolean", {0xF7}, [](RecordReader& r) { return !r.Bool(); }, false},
        {"simple value as boolean", {0xF8, 0x20}, [](RecordReader& r) { return !r.Bool(); }, false},
        {"reserved code", {0xFC}, u8Is(0), false},
    };
    for (const auto& c : cases) {
        RecordBytes bytes = {0x83, 0x61, 'n', 0x01};
        bytes.insert(bytes.end(), c.field.begin(), c.field.end());
        RecordReader r(bytes, "n", 1);
        EXPECT_TRUE(c.read(r)) << c.what;
        EXPECT_EQ(r.Finish().Ok(), c.ok) << c.what << ": " << r.Error();
    }

    // The record's own array may be of open length too.
    const RecordBytes open = {0x9F, 0x61, 'n', 0x01, 0x05, 0xFF};
    RecordReader r(open, "n", 1);
    EXPECT_EQ(r.U8(), 5);
    EXPECT_TRUE(r.Finish().Ok()) << r.Error();
}

// No change to any one byte of a record may crash the reader or make it read outside the bytes
// (the sanitizer build checks the latter), nor go unnoticed: the record either fails or reads
// back with another value.
TEST(RecordReader, EveryChangedByteIsReadSafelyAndSeen) {
    const RecordBytes original = Encode(Typical());
    for (size_t at = 0; at < original.size(); ++at) {
        for (int value = 0; value < 256; ++value) {
            if (value == original[at]) continue;
            RecordBytes bytes = original;
            bytes[at] = static_cast<uint8_t>(value);
            auto decoded = Decode(bytes);
            if (decoded.Ok()) {
                EXPECT_NE(*decoded.value, Typical()) << "byte " << at << " set to " << value;
            }
        }
    }
}

TEST(RecordReader, TheFirstErrorIsKeptAndLaterReadsGiveZero) {
    RecordWriter w("k", 1);
    w.I32(300);
    w.I32(7);
    RecordBytes bytes = w.Finish();
    RecordReader r(bytes, "k", 1);
    EXPECT_EQ(r.U8(), 0);
    EXPECT_EQ(r.I32(), 0);
    EXPECT_NE(r.Error().find("field 0"), std::string::npos) << r.Error();
}

TEST(IntRecord, RoundTripsAndRefusesOtherRecords) {
    for (int32_t v : {0, 1, -1, std::numeric_limits<int32_t>::max()}) {
        auto back = IntRecord::Decode(IntRecord::Encode(v));
        ASSERT_TRUE(back.Ok()) << back.error;
        EXPECT_EQ(*back.value, v);
    }
    EXPECT_FALSE(IntRecord::Decode(Encode(Typical())).Ok());
}

}  // namespace
}  // namespace quillor

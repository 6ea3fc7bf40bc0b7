#include "platform/RecordWriter.h"

#include <cmath>
#include <cstring>

namespace quillor {

namespace {

// CBOR major types, the top three bits of an item's first byte.
constexpr uint8_t kUnsigned = 0;
constexpr uint8_t kNegative = 1;
constexpr uint8_t kText = 3;
constexpr uint8_t kArray = 4;

constexpr uint8_t kFalse = 0xF4;
constexpr uint8_t kTrue = 0xF5;
constexpr uint8_t kNull = 0xF6;
constexpr uint8_t kHalf = 0xF9;
constexpr uint8_t kSingle = 0xFA;

// The number of bytes the head of an item with argument `arg` takes, in its shortest form.
size_t HeadSize(uint64_t arg) {
    if (arg < 24) return 1;
    if (arg <= 0xFF) return 2;
    if (arg <= 0xFFFF) return 3;
    if (arg <= 0xFFFFFFFF) return 5;
    return 9;
}

// Writes the head of an item (major type and argument) in its shortest form at `out`, which
// has room for HeadSize(arg) bytes.
void PutHead(uint8_t* out, uint8_t major, uint64_t arg) {
    const size_t size = HeadSize(arg);
    const auto first = static_cast<uint8_t>(major << 5);
    if (size == 1) {
        out[0] = static_cast<uint8_t>(first | arg);
        return;
    }
    static constexpr uint8_t kInfo[10] = {0, 0, 24, 25, 0, 26, 0, 0, 0, 27};
    out[0] = static_cast<uint8_t>(first | kInfo[size]);
    for (size_t i = size - 1; i >= 1; --i, arg >>= 8) out[i] = static_cast<uint8_t>(arg & 0xFF);
}

void AppendHead(RecordBytes& out, uint8_t major, uint64_t arg) {
    const size_t at = out.size();
    out.resize(at + HeadSize(arg));
    PutHead(out.data() + at, major, arg);
}

void AppendInteger(RecordBytes& out, int64_t value) {
    if (value >= 0) {
        AppendHead(out, kUnsigned, static_cast<uint64_t>(value));
    } else {
        // -1 - value, computed without overflow for the lowest value.
        AppendHead(out, kNegative, ~static_cast<uint64_t>(value));
    }
}

void AppendText(RecordBytes& out, std::string_view text) {
    AppendHead(out, kText, text.size());
    out.insert(out.end(), text.begin(), text.end());
}

}  // namespace

// The fields' bytes come after a one-byte gap for the record's array head, whose length is known
// only at the end; nearly every record has fewer than 22 fields and fills the gap exactly.
struct RecordWriter::Fields {
    RecordBytes bytes;
    uint64_t count = 0;  // items in the record's array, the type and version included
};

RecordWriter::RecordWriter(std::string_view type, int32_t version)
    : fields_(std::make_unique<Fields>()) {
    fields_->bytes.reserve(128);
    fields_->bytes.push_back(0);
    AppendText(fields_->bytes, type);
    AppendInteger(fields_->bytes, version);
    fields_->count = 2;
}

RecordWriter::~RecordWriter() = default;
RecordWriter::RecordWriter(RecordWriter&&) noexcept = default;
RecordWriter& RecordWriter::operator=(RecordWriter&&) noexcept = default;

void RecordWriter::U8(uint8_t value) { I64(value); }
void RecordWriter::I16(int16_t value) { I64(value); }
void RecordWriter::I32(int32_t value) { I64(value); }

void RecordWriter::I64(int64_t value) {
    AppendInteger(fields_->bytes, value);
    ++fields_->count;
}

void RecordWriter::Bool(bool value) {
    fields_->bytes.push_back(value ? kTrue : kFalse);
    ++fields_->count;
}

namespace {

// Single precision, big-endian; infinities and NaN in the three-byte half-precision form
// (NaN loses its sign and payload), as the files have always held them.
void AppendFloat(RecordBytes& out, float value) {
    if (std::isnan(value)) {
        out.insert(out.end(), {kHalf, 0x7E, 0x00});
        return;
    }
    if (std::isinf(value)) {
        out.insert(out.end(), {kHalf, static_cast<uint8_t>(value > 0 ? 0x7C : 0xFC), 0x00});
        return;
    }
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    out.insert(out.end(), {kSingle, static_cast<uint8_t>(bits >> 24), static_cast<uint8_t>(bits >> 16),
                           static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits)});
}

}  // namespace

void RecordWriter::F32(float value) {
    AppendFloat(fields_->bytes, value);
    ++fields_->count;
}

void RecordWriter::Text(std::optional<std::string_view> value) {
    if (value) {
        AppendText(fields_->bytes, *value);
    } else {
        fields_->bytes.push_back(kNull);
    }
    ++fields_->count;
}

namespace {

template <class T>
void AppendIntegerList(RecordBytes& out, const std::optional<std::span<const T>>& values) {
    if (!values) {
        out.push_back(kNull);
        return;
    }
    AppendHead(out, kArray, values->size());
    for (const T v : *values) AppendInteger(out, v);
}

}  // namespace

void RecordWriter::U8List(std::optional<std::span<const uint8_t>> values) {
    AppendIntegerList(fields_->bytes, values);
    ++fields_->count;
}
void RecordWriter::I16List(std::optional<std::span<const int16_t>> values) {
    AppendIntegerList(fields_->bytes, values);
    ++fields_->count;
}
void RecordWriter::I32List(std::optional<std::span<const int32_t>> values) {
    AppendIntegerList(fields_->bytes, values);
    ++fields_->count;
}

void RecordWriter::TextList(std::optional<std::span<const std::string>> values) {
    RecordBytes& out = fields_->bytes;
    ++fields_->count;
    if (!values) {
        out.push_back(kNull);
        return;
    }
    AppendHead(out, kArray, values->size());
    for (const std::string& v : *values) AppendText(out, v);
}

void RecordWriter::F32List(std::optional<std::span<const float>> values) {
    RecordBytes& out = fields_->bytes;
    ++fields_->count;
    if (!values) {
        out.push_back(kNull);
        return;
    }
    AppendHead(out, kArray, values->size());
    for (const float v : *values) AppendFloat(out, v);
}

RecordBytes RecordWriter::Finish() {
    RecordBytes& out = fields_->bytes;
    const size_t head = HeadSize(fields_->count);
    if (head > 1) out.insert(out.begin() + 1, head - 1, uint8_t{0});
    PutHead(out.data(), kArray, fields_->count);
    return std::move(out);
}

}  // namespace quillor

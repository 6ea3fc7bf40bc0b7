#pragma once
// Encodes one record: its type name, its version and its fields in order, in a self-describing
// binary form (CBOR: an array [type, version, field, field, ...]). Every field keeps its kind,
// so RecordReader can tell a damaged or foreign file from a good one instead of misreading it.
//
//     RecordWriter w("MatchSettingInfo", 1);
//     w.Text(team1); w.Text(team2); w.U8(type); w.U8(winner); w.I32(day);
//     RecordBytes bytes = w.Finish();

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/RecordBytes.h"

namespace quillor {

class RecordWriter {
public:
    RecordWriter(std::string_view type, int32_t version);
    ~RecordWriter();
    RecordWriter(RecordWriter&&) noexcept;
    RecordWriter& operator=(RecordWriter&&) noexcept;

    // Plain fields, appended in the order the record lists them.
    void U8(uint8_t value);
    void I16(int16_t value);
    void I32(int32_t value);
    void I64(int64_t value);
    void Bool(bool value);
    void F32(float value);

    // Texts and lists; std::nullopt stores an absent value, which reads back as absent and not
    // as empty.
    void Text(std::optional<std::string_view> value);
    void U8List(std::optional<std::span<const uint8_t>> values);
    void I16List(std::optional<std::span<const int16_t>> values);
    void I32List(std::optional<std::span<const int32_t>> values);
    void TextList(std::optional<std::span<const std::string>> values);
    void F32List(std::optional<std::span<const float>> values);

    // The encoded record. Call once, after the last field.
    RecordBytes Finish();

private:
    struct Fields;
    std::unique_ptr<Fields> fields_;
};

}  // namespace quillor

#include "platform/RecordWriter.h"

#include <nlohmann/json.hpp>

namespace quillor {

struct RecordWriter::Fields {
    nlohmann::json array = nlohmann::json::array();
};

namespace {

template <class T>
void AppendList(nlohmann::json& array, const std::optional<std::span<const T>>& values) {
    if (!values) {
        array.push_back(nullptr);
        return;
    }
    nlohmann::json list = nlohmann::json::array();
    for (const T& v : *values) list.push_back(v);
    array.push_back(std::move(list));
}

}  // namespace

RecordWriter::RecordWriter(std::string_view type, int32_t version)
    : fields_(std::make_unique<Fields>()) {
    fields_->array.push_back(std::string(type));
    fields_->array.push_back(version);
}

RecordWriter::~RecordWriter() = default;
RecordWriter::RecordWriter(RecordWriter&&) noexcept = default;
RecordWriter& RecordWriter::operator=(RecordWriter&&) noexcept = default;

void RecordWriter::U8(uint8_t value) { fields_->array.push_back(value); }
void RecordWriter::I16(int16_t value) { fields_->array.push_back(value); }
void RecordWriter::I32(int32_t value) { fields_->array.push_back(value); }
void RecordWriter::I64(int64_t value) { fields_->array.push_back(value); }
void RecordWriter::Bool(bool value) { fields_->array.push_back(value); }
// A float is kept as a double, which the CBOR writer stores as single precision again because
// it converts back exactly.
void RecordWriter::F32(float value) { fields_->array.push_back(static_cast<double>(value)); }

void RecordWriter::Text(std::optional<std::string_view> value) {
    if (value) {
        fields_->array.push_back(std::string(*value));
    } else {
        fields_->array.push_back(nullptr);
    }
}

void RecordWriter::U8List(std::optional<std::span<const uint8_t>> values) {
    AppendList(fields_->array, values);
}
void RecordWriter::I16List(std::optional<std::span<const int16_t>> values) {
    AppendList(fields_->array, values);
}
void RecordWriter::I32List(std::optional<std::span<const int32_t>> values) {
    AppendList(fields_->array, values);
}
void RecordWriter::TextList(std::optional<std::span<const std::string>> values) {
    AppendList(fields_->array, values);
}

RecordBytes RecordWriter::Finish() { return nlohmann::json::to_cbor(fields_->array); }

}  // namespace quillor

#pragma once
// Decodes one record written by RecordWriter, field by field in the same order.
//
// Errors are values: the first problem (not a record at all, another type or version, a field
// of the wrong kind, a number out of range for its width, a missing field, fields left over)
// is kept, and every later read gives a zero value. So a caller decodes into a temporary and
// takes it only when Finish() reports success; it never keeps half a record.
//
//     RecordReader r(bytes, "MatchSettingInfo", 1);
//     MatchSettingInfo m;
//     m.team1 = r.Text(); m.team2 = r.Text(); m.type = r.U8(); m.winner = r.U8(); m.day = r.I32();
//     if (Status s = r.Finish(); !s.Ok()) return Result<MatchSettingInfo>::Failure(s.error);

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace quillor {

class RecordReader {
public:
    // Deepest nesting a record may have: the record's array, a list inside it, and a margin.
    // Checked on the raw bytes before decoding, so a small file of nested arrays cannot
    // exhaust the stack.
    static constexpr int kMaxDepth = 4;

    // Opens `bytes` as a record of the given type and version; a mismatch is the first error.
    RecordReader(std::span<const uint8_t> bytes, std::string_view type, int32_t version);
    ~RecordReader();
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

    // The next field, checked against its kind and, for numbers, the range of its width
    // (300 read as U8 is an error, never 44). Single-precision values come back exactly.
    uint8_t U8();
    int16_t I16();
    int32_t I32();
    int64_t I64();
    bool Bool();
    float F32();

    // Texts and lists; an absent value reads as std::nullopt, an empty one as empty.
    std::optional<std::string> Text();
    std::optional<std::vector<uint8_t>> U8List();
    std::optional<std::vector<int16_t>> I16List();
    std::optional<std::vector<int32_t>> I32List();
    std::optional<std::vector<std::string>> TextList();
    std::optional<std::vector<float>> F32List();

    // Whether no field is left to read (or a read failed): a record type that gained fields at
    // its end reads them only when a record has them.
    bool AtEnd() const;

    // Ends the reading: fails when fields are left over or anything before failed.
    Status Finish();

    // Whether every step so far succeeded, and the first failure otherwise.
    bool Ok() const;
    const std::string& Error() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace quillor

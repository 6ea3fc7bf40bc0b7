#pragma once
// The encode/decode pair of every record the career is stored in. Each record is written as
// its type name, its version and its fields in their stored order (see RecordWriter), so a
// damaged file, a file of another record type or of another version is reported on reading
// instead of being misread.
//
// Decoding reads into a temporary and hands it out only when the whole record was read
// without a fault: a caller never sees half a record. Absent texts and lists stay absent.
//
//     RecordBytes bytes = RecordCodec::Encode(info);
//     Result<TeamInfo> back = RecordCodec::Decode<TeamInfo>(bytes);

#include <cstdint>
#include <optional>
#include <string>
#include <span>

#include "core/SaveRecords.h"
#include "core/Stat.h"
#include "core/StorySample.h"
#include "platform/RecordBytes.h"
#include "platform/Result.h"

namespace quillor {

// The stored type name and version of each record type. A new field layout gets a new
// version, so a file of the old layout is reported, never read into the wrong fields. A
// field added at the end of a record keeps the version: it is read only when a record has it,
// so the records written before it load as they always did.
template <class T>
struct RecordType;

template <> struct RecordType<AcademyInfo> {
    static constexpr const char* kName = "AcademyInfo";
    static constexpr int32_t kVersion = 1;
};
template <> struct RecordType<PlayerInfo> {
    static constexpr const char* kName = "PlayerInfo";
    static constexpr int32_t kVersion = 1;
};
template <> struct RecordType<TeamInfo> {
    static constexpr const char* kName = "TeamInfo";
    static constexpr int32_t kVersion = 1;
};
template <> struct RecordType<TournamentInfo> {
    static constexpr const char* kName = "TournamentInfo";
    static constexpr int32_t kVersion = 1;
};
template <> struct RecordType<TeamGroupInfo> {
    static constexpr const char* kName = "TeamGroupInfo";
    static constexpr int32_t kVersion = 1;
};
template <> struct RecordType<MatchSettingInfo> {
    static constexpr const char* kName = "MatchSettingInfo";
    static constexpr int32_t kVersion = 1;
};
template <> struct RecordType<MapResult> {
    static constexpr const char* kName = "MapResult";
    static constexpr int32_t kVersion = 1;
};
template <> struct RecordType<ContinuationInfo> {
    static constexpr const char* kName = "ContinuationInfo";
    static constexpr int32_t kVersion = 1;
};
template <> struct RecordType<Stat> {
    static constexpr const char* kName = "Stat";
    static constexpr int32_t kVersion = 1;
};
template <> struct RecordType<CareerInfo> {
    static constexpr const char* kName = "CareerInfo";
    static constexpr int32_t kVersion = 1;
};
template <> struct RecordType<StorySample> {
    static constexpr const char* kName = "StorySample";
    static constexpr int32_t kVersion = 1;
};

class RecordCodec {
public:
    // Encoding: one overload per record type. The bare integer is the match counter's record.
    static RecordBytes Encode(const AcademyInfo& record);
    static RecordBytes Encode(const PlayerInfo& record);
    static RecordBytes Encode(const TeamInfo& record);
    static RecordBytes Encode(const TournamentInfo& record);
    static RecordBytes Encode(const TeamGroupInfo& record);
    static RecordBytes Encode(const MatchSettingInfo& record);
    static RecordBytes Encode(const MapResult& record);
    static RecordBytes Encode(const Stat& record);
    static RecordBytes Encode(const CareerInfo& record);
    static RecordBytes Encode(const ContinuationInfo& record);
    static RecordBytes Encode(const StorySample& record);
    static RecordBytes Encode(int32_t counter);

    // Decoding: the record when the bytes hold a whole, well-formed record of type T, else
    // the reason why not. Defined for every type Encode takes.
    template <class T>
    static Result<T> Decode(std::span<const uint8_t> bytes);

    // The record type the bytes name, when they start like a record ([type, version, ...]).
    static std::optional<std::string> TypeOf(std::span<const uint8_t> bytes);
    // Decodes the bytes as the record type they name, then encodes the record again: succeeds
    // when the bytes hold a whole, well-formed record of a known type, written exactly as this
    // program writes it. The type is returned.
    static Result<std::string> Check(std::span<const uint8_t> bytes);
};

template <> Result<AcademyInfo> RecordCodec::Decode<AcademyInfo>(std::span<const uint8_t> bytes);
template <> Result<PlayerInfo> RecordCodec::Decode<PlayerInfo>(std::span<const uint8_t> bytes);
template <> Result<TeamInfo> RecordCodec::Decode<TeamInfo>(std::span<const uint8_t> bytes);
template <>
Result<TournamentInfo> RecordCodec::Decode<TournamentInfo>(std::span<const uint8_t> bytes);
template <>
Result<TeamGroupInfo> RecordCodec::Decode<TeamGroupInfo>(std::span<const uint8_t> bytes);
template <>
Result<MatchSettingInfo> RecordCodec::Decode<MatchSettingInfo>(std::span<const uint8_t> bytes);
template <> Result<MapResult> RecordCodec::Decode<MapResult>(std::span<const uint8_t> bytes);
template <> Result<Stat> RecordCodec::Decode<Stat>(std::span<const uint8_t> bytes);
template <> Result<CareerInfo> RecordCodec::Decode<CareerInfo>(std::span<const uint8_t> bytes);
template <> Result<StorySample> RecordCodec::Decode<StorySample>(std::span<const uint8_t> bytes);
template <>
Result<ContinuationInfo> RecordCodec::Decode<ContinuationInfo>(std::span<const uint8_t> bytes);
template <> Result<int32_t> RecordCodec::Decode<int32_t>(std::span<const uint8_t> bytes);

}  // namespace quillor

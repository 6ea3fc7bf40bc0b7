/*
 * Finds stored records that are damaged, malformed or kept under the wrong name, and leaves the
 * store as it is. Records hands each listed name and its bytes to Record, which has RecordCodec
 * decode and encode the bytes again, then compares the type they name with the one ExpectedType
 * derives from the name's parts. The first failure met is the one reported for that record.
 * Records that fail their checksum are missing from the listing, so they are added from a separate
 * list afterwards.
 */
#include "persistence/SaveCheck.h"

#include "persistence/RecordCodec.h"
#include "platform/EscapedText.h"
#include "platform/IntRecord.h"

namespace quillor {

namespace {

// The number test comes first, so Text() is asked only of a part that is not a number.
bool IsWord(const RecordName::Part& part, const char* word) {
    return !part.IsNumber() && part.Text() == word;
}

}  // namespace

std::optional<std::string> SaveCheck::ExpectedType(const RecordName& name) {
    const auto& p = name.Parts();
    if (p.empty()) return std::nullopt;
    const auto n = p.size();
    if (p[0].IsNumber()) {
        // A statistics line: slot, nickname, match number.
        if (n == 3 && !p[1].IsNumber() && p[2].IsNumber()) return RecordType<Stat>::kName;
        return std::nullopt;
    }
    // The match counter is a bare integer without a RecordType entry, so its type name comes from
    // IntRecord.
    if (n == 1 && IsWord(p[0], "index")) return IntRecord::kType;
    if (n == 1 && IsWord(p[0], "continuation")) return RecordType<ContinuationInfo>::kName;
    if (n == 1 && IsWord(p[0], "career")) return RecordType<CareerInfo>::kName;
    if (n == 2 && IsWord(p[0], "matchres") && p[1].IsNumber()) return RecordType<MapResult>::kName;
    if (n == 2 && IsWord(p[0], "story") && p[1].IsNumber()) return RecordType<StorySample>::kName;
    if (n == 2 && (IsWord(p[0], "player") || IsWord(p[0], "league")) && p[1].IsNumber()) {
        return RecordType<PlayerInfo>::kName;
    }
    if (n == 3 && IsWord(p[0], "aplayer") && !p[1].IsNumber() && p[2].IsNumber()) {
        return RecordType<PlayerInfo>::kName;
    }
    if (n == 2 && IsWord(p[0], "team") && p[1].IsNumber()) return RecordType<TeamInfo>::kName;
    if (n == 2 && IsWord(p[0], "academyInfo") && !p[1].IsNumber()) return RecordType<AcademyInfo>::kName;
    // Below this line the first part is tournament and the second a number; the remaining tests
    // rely on both.
    if (!IsWord(p[0], "tournament") || n < 2 || !p[1].IsNumber()) return std::nullopt;
    if (n == 2) return RecordType<TournamentInfo>::kName;
    if (n == 4 && IsWord(p[2], "group") && p[3].IsNumber()) return RecordType<TeamGroupInfo>::kName;
    if ((n == 6 && IsWord(p[2], "group") && p[3].IsNumber() && IsWord(p[4], "match") && p[5].IsNumber()) ||
        (n == 4 && (IsWord(p[2], "quarters") || IsWord(p[2], "semis")) && p[3].IsNumber()) ||
        (n == 3 && IsWord(p[2], "final"))) {
        return RecordType<MatchSettingInfo>::kName;
    }
    return std::nullopt;
}

Status SaveCheck::Record(std::string_view storedName, std::span<const uint8_t> bytes) {
    Result<std::string> type = RecordCodec::Check(bytes);
    if (!type.Ok()) return Status::Failure(type.error);
    const std::optional<RecordName> name = RecordName::FromText(storedName);
    // A cut name (of a very long nickname or team name) cannot be read back; its record is
    // still checked for itself.
    if (!name) {
        if (storedName.find('~') != std::string_view::npos) return Status::Success();
        return Status::Failure("a name this game never stores");
    }
    const std::optional<std::string> expected = ExpectedType(*name);
    if (!expected) return Status::Failure("a name this game never stores");
    // A whole record can still fail here, such as TeamInfo bytes stored as player.12, where
    // PlayerInfo is expected.
    if (*expected != *type.value) {
        return Status::Failure("holds a record of type " + *type.value + " instead of " + *expected);
    }
    return Status::Success();
}

SaveCheck::Report SaveCheck::Records(const SettingsStore& store) {
    Report report;
    const Status listed = store.ForEachRecord("", [&](std::string_view stored, std::span<const uint8_t> bytes) {
        ++report.records;
        if (Status s = Record(stored, bytes); !s.Ok()) {
            const std::optional<RecordName> name = RecordName::FromText(stored);
            report.problems.push_back({name ? name->Readable() : EscapedText(stored), s.error});
        }
    });
    // A failed listing adds a problem but does not raise the record count.
    if (!listed.Ok()) report.problems.push_back({"(the records table)", listed.error});
    // The listing leaves out the records whose bytes no longer match their checksum.
    for (const std::string& stored : store.DamagedRecords()) {
        // Damaged records add to the same count: 10 listed and 2 damaged give 12.
        ++report.records;
        const std::optional<RecordName> name = RecordName::FromText(stored);
        report.problems.push_back({name ? name->Readable() : EscapedText(stored),
                                   "its bytes do not match their checksum"});
    }
    return report;
}

}  // namespace quillor

// The record decoder on any bytes: every record type decodes the input or refuses it, never
// crashes; what one decodes encodes to bytes that decode again to the same bytes. Also the
// check of a stored record under the names the input may be, and a stored name read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "persistence/RecordCodec.h"
#include "persistence/SaveCheck.h"
#include "platform/RecordName.h"

namespace {

using quillor::RecordBytes;
using quillor::RecordCodec;

template <class T>
void RoundTrip(std::span<const uint8_t> input) {
    quillor::Result<T> first = RecordCodec::Decode<T>(input);
    if (!first.Ok()) return;
    const RecordBytes encoded = RecordCodec::Encode(*first.value);
    quillor::Result<T> second = RecordCodec::Decode<T>(encoded);
    if (!second.Ok() || RecordCodec::Encode(*second.value) != encoded) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> input(data, size);
    RoundTrip<quillor::AcademyInfo>(input);
    RoundTrip<quillor::PlayerInfo>(input);
    RoundTrip<quillor::TeamInfo>(input);
    RoundTrip<quillor::TournamentInfo>(input);
    RoundTrip<quillor::TeamGroupInfo>(input);
    RoundTrip<quillor::MatchSettingInfo>(input);
    RoundTrip<quillor::MapResult>(input);
    RoundTrip<quillor::Stat>(input);
    RoundTrip<quillor::ContinuationInfo>(input);
    RoundTrip<int32_t>(input);
    // Only a crash counts here: whether the bytes are a sound record does not matter.
    static_cast<void>(RecordCodec::Check(input));
    static_cast<void>(quillor::SaveCheck::Record("player.1", input));

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const std::optional<quillor::RecordName> name = quillor::RecordName::FromText(text)) {
        if (name->Text() != text) std::abort();
        (void)name->Readable();
    }
    return 0;
}

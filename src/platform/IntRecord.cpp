/*
 * Encodes and decodes a single 32-bit value, with the same type and version on both sides.
 */
#include "platform/IntRecord.h"

#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace quillor {

RecordBytes IntRecord::Encode(int32_t value) {
    RecordWriter w(kType, kVersion);
    w.I32(value);
    return w.Finish();
}

Result<int32_t> IntRecord::Decode(std::span<const uint8_t> bytes) {
    RecordReader r(bytes, kType, kVersion);
    const int32_t value = r.I32();
    // The value is handed out only after Finish has accepted the record.
    if (Status s = r.Finish(); !s.Ok()) return Result<int32_t>::Failure(s.error);
    return Result<int32_t>::Success(value);
}

}  // namespace quillor

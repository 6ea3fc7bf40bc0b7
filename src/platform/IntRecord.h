#pragma once
// The bare whole-number record: a record of type "int32" with one signed 32-bit field. The
// match counter "index" is kept in one.

#include <cstdint>
#include <span>

#include "platform/RecordBytes.h"
#include "platform/Result.h"

namespace quillor {

class IntRecord {
public:
    static constexpr const char* kType = "int32";
    static constexpr int32_t kVersion = 1;

    static RecordBytes Encode(int32_t value);
    static Result<int32_t> Decode(std::span<const uint8_t> bytes);
};

}  // namespace quillor

#pragma once
// The checksum the record store keeps beside each record's bytes: 64 bits of a fast hash that
// reads eight bytes at a time, so that checking every record of a large save costs little. It
// finds bytes changed on the disk behind the store's back (a flipped bit, a torn or misplaced
// write) and tells a write whose bytes are the stored ones. It is no defence against someone
// who means to forge a record.

#include <cstdint>
#include <span>

namespace quillor {

class RecordChecksum {
public:
    static uint64_t Of(std::span<const uint8_t> bytes);
};

}  // namespace quillor

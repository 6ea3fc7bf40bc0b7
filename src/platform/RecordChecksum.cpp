#include "platform/RecordChecksum.h"

#include <cstring>

namespace quillor {

namespace {

constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ULL;
constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4FULL;
constexpr uint64_t kPrime3 = 0x165667B19E3779F9ULL;
constexpr uint64_t kPrime4 = 0x85EBCA77C2B2AE63ULL;

constexpr uint64_t Rotate(uint64_t x, int bits) { return (x << bits) | (x >> (64 - bits)); }

// The bytes as a little-endian number, whatever the processor's order, so that a save moved
// to another machine still checks.
uint64_t Word(const uint8_t* p, std::size_t n) {
    uint64_t w = 0;
    for (std::size_t i = 0; i < n; ++i) w |= static_cast<uint64_t>(p[i]) << (8 * i);
    return w;
}

}  // namespace

uint64_t RecordChecksum::Of(std::span<const uint8_t> bytes) {
    const uint8_t* p = bytes.data();
    std::size_t left = bytes.size();
    uint64_t h = kPrime4 ^ (static_cast<uint64_t>(bytes.size()) * kPrime1);
    while (left >= 8) {
        h ^= Rotate(Word(p, 8) * kPrime2, 31) * kPrime1;
        h = Rotate(h, 27) * kPrime1 + kPrime4;
        p += 8;
        left -= 8;
    }
    if (left > 0) {
        h ^= Rotate(Word(p, left) * kPrime2, 31) * kPrime1;
        h = Rotate(h, 27) * kPrime1 + kPrime3;
    }
    // Every input bit moves about half of the output bits.
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    h *= kPrime3;
    h ^= h >> 32;
    return h;
}

}  // namespace quillor

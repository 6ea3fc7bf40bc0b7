#pragma once
// The one source of randomness of the game. Both forms are the host's: a whole number from a
// range whose upper end is excluded, and a real number from a range with both ends included.

#include <cstdint>

namespace quillor {

class RandomSource {
public:
    virtual ~RandomSource() = default;

    // A whole number in [lo, hiExcluded). Callers never pass an empty range.
    virtual int32_t Int(int32_t lo, int32_t hiExcluded) = 0;

    // A real number in [lo, hi].
    virtual float Real(float lo, float hi) = 0;
};

}  // namespace quillor

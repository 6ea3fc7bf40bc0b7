#pragma once
// The one source of randomness of the game. Both forms are the host's: a whole number from a
// range whose upper end is excluded, and a real number from a range with both ends included.

#include <cstdint>
#include <string>
#include <string_view>

namespace quillor {

class RandomSource {
public:
    virtual ~RandomSource() = default;

    // A whole number in [lo, hiExcluded). Callers never pass an empty range.
    virtual int32_t Int(int32_t lo, int32_t hiExcluded) = 0;

    // A real number in [lo, hi].
    virtual float Real(float lo, float hi) = 0;

    // The source's state as a text, saved with the career so that a loaded career draws on as
    // the unbroken one would; empty for a source without one to save. RestoreState takes such
    // a text back and answers false, changing nothing, for any other text.
    virtual std::string SaveState() const { return {}; }
    virtual bool RestoreState(std::string_view /*state*/) { return false; }
};

}  // namespace quillor

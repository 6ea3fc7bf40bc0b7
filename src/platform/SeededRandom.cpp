/*
 * Steps a 64-bit state with Next and maps its 32-bit outputs to ranges in Int and Real. Int may
 * take more than one output per call, so the position in the sequence depends on the ranges asked
 * for as well as on the number of calls. SaveState and RestoreState carry the state and increment
 * as fixed-width text, but not the draw count.
 */
#include "platform/SeededRandom.h"

#include <charconv>

namespace quillor {

SeededRandom::SeededRandom(uint64_t seed) {
    // Standard PCG32 seeding: the stream is fixed, the seed picks the starting state.
    increment_ = (0xda3e39cb94b95bdbULL << 1u) | 1u;
    state_ = 0;
    Next();
    state_ += seed;
    Next();
    // The two seeding steps do not count as draws.
    draws_ = 0;
}

uint32_t SeededRandom::Next() {
    ++draws_;
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    // Rotates right by rot. The mask matters for rot 0, where a shift by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int32_t SeededRandom::Int(int32_t lo, int32_t hiExcluded) {
    // An empty range uses up no draw.
    if (hiExcluded <= lo) return lo;
    // Lemire's multiply-and-reject: uniform over the span, decided only by the raw bits.
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(hiExcluded) - lo);
    uint64_t product = static_cast<uint64_t>(Next()) * span;
    auto low = static_cast<uint32_t>(product);
    if (low < span) {
        // The redraw removes the bias of an uneven split. For span 10 the threshold is 6, so a low
        // half of 0 to 5 is drawn again; an output of 3000000000 gives the product 30000000000,
        // whose high half is the result 6.
        const auto threshold = static_cast<uint32_t>((0x100000000ULL - span) % span);
        while (low < threshold) {
            product = static_cast<uint64_t>(Next()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int32_t>(lo + static_cast<int64_t>(product >> 32u));
}

float SeededRandom::Real(float lo, float hi) {
    // 24 random bits over 2^24 - 1 steps: exactly representable, both ends reachable.
    const float unit = static_cast<float>(Next() >> 8u) / 16777215.0f;
    const float value = lo + (hi - lo) * unit;
    // Rounding in the sum can land just outside the range.
    if (value < lo) return lo;
    if (value > hi) return hi;
    return value;
}

}  // namespace quillor

namespace quillor {

namespace {

constexpr std::string_view kStatePrefix = "pcg32 ";

std::string Hex16(uint64_t value) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4) out[static_cast<std::size_t>(i)] = kHex[value & 0xF];
    return out;
}

bool ParseHex16(std::string_view text, uint64_t& value) {
    if (text.size() != 16) return false;
    for (char c : text) {
        // from_chars would also take upper-case digits; this admits only the form Hex16 writes.
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string SeededRandom::SaveState() const {
    return std::string(kStatePrefix) + Hex16(state_) + " " + Hex16(increment_);
}

bool SeededRandom::RestoreState(std::string_view text) {
    // 33 is two words of 16 digits and the space between them, which also makes text[16] below a
    // valid index.
    if (text.size() != kStatePrefix.size() + 33 || text.substr(0, kStatePrefix.size()) != kStatePrefix) {
        return false;
    }
    text.remove_prefix(kStatePrefix.size());
    // Parsed into locals first, so a rejected text leaves the generator as it was.
    uint64_t state = 0;
    uint64_t increment = 0;
    // The increment must be odd for the generator to run through its full period.
    if (text[16] != ' ' || !ParseHex16(text.substr(0, 16), state) ||
        !ParseHex16(text.substr(17), increment) || (increment & 1u) == 0) {
        return false;
    }
    state_ = state;
    increment_ = increment;
    return true;
}

}  // namespace quillor

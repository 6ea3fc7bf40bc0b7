#pragma once
// The production random source: a small permuted congruential generator (PCG32) whose ranges
// are mapped by hand from its raw bits, so one seed gives the same draws with every standard
// library and processor.

#include <cstdint>

#include "platform/RandomSource.h"

namespace quillor {

class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(uint64_t seed);

    int32_t Int(int32_t lo, int32_t hiExcluded) override;
    float Real(float lo, float hi) override;

    // "pcg32 " and the generator's two 64-bit words in hex.
    std::string SaveState() const override;
    bool RestoreState(std::string_view state) override;

    // The raw 32-bit output; the ranges are built from it.
    uint32_t Next();

    // How many raw numbers have been drawn (benchmarks count draws per match).
    uint64_t DrawCount() const { return draws_; }

private:
    uint64_t state_ = 0;
    uint64_t increment_ = 0;
    uint64_t draws_ = 0;
};

}  // namespace quillor

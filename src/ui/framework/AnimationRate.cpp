/*
 * Turns the career's rate setting into an index for two parallel tables, where steps times factor
 * is 32 in every row, as in 16 x 2.
 */
#include "ui/framework/AnimationRate.h"

#include <algorithm>

#include "core/CareerState.h"

namespace quillor {

namespace {

constexpr int kSteps[] = {32, 16, 8};
constexpr float kFactor[] = {1, 2, 4};

// An index outside the tables takes the nearest entry: 5 reads entry 2 and -1 reads entry 0.
std::size_t Clamped(int index) { return static_cast<std::size_t>(std::clamp(index, 0, 2)); }

}  // namespace

int AnimationRate::Index() { return std::min<int>(CareerState::rateSetting, 2); }

int AnimationRate::Steps(int index) { return kSteps[Clamped(index)]; }

float AnimationRate::Factor(int index) { return kFactor[Clamped(index)]; }

}  // namespace quillor

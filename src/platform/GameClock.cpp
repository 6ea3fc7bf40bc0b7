#include "platform/GameClock.h"

#include <cmath>

namespace quillor {

int64_t GameClock::ToTicks(double seconds) {
    if (!(seconds > 0.0)) return 0;  // also catches NaN
    // Longer than any career (about 2 million years) is as good as forever, and keeps the
    // sum of a deadline far from overflow.
    constexpr double forever = 4.0e18;
    const double ticks = seconds * static_cast<double>(TicksPerSecond);
    if (ticks >= forever) return static_cast<int64_t>(forever);
    return std::llround(ticks);
}

double GameClock::ToSeconds(int64_t ticks) {
    return static_cast<double>(ticks) / static_cast<double>(TicksPerSecond);
}

void GameClock::Advance(double realSeconds) {
    if (!(realSeconds > 0.0)) return;
    const double exact = realSeconds * static_cast<double>(timeScale_) *
                             static_cast<double>(TicksPerSecond) +
                         carry_;
    const double whole = std::floor(exact);
    carry_ = exact - whole;
    now_ += static_cast<int64_t>(whole);
}

void GameClock::SetTimeScale(float scale) {
    timeScale_ = scale > 0.0f ? scale : 0.0f;
}

void GameClock::SetNow(int64_t ticks) {
    now_ = ticks;
    carry_ = 0.0;
}

void GameClock::Reset() {
    now_ = 0;
    carry_ = 0.0;
    timeScale_ = 1.0f;
}

}  // namespace quillor

/*
 * Keeps a sliding window of results in the caller's array and recounts the difficulty from it
 * after each accepted result.
 */
#include "career/AdaptiveDifficulty.h"

#include <algorithm>

#include "core/CareerState.h"

namespace quillor {

void AdaptiveDifficultyChange(uint8_t win, std::array<uint8_t, 20>& winsloses,
                              uint8_t& winslosesIndex) {
    if (win > 1) return;
    if (winslosesIndex < winsloses.size()) {
        winsloses[winslosesIndex] = win;
        ++winslosesIndex;
    } else {
        // Brings the oldest result to the back, where it is overwritten; the index stays at 20.
        std::rotate(winsloses.begin(), winsloses.begin() + 1, winsloses.end());
        winsloses.back() = win;
    }
    int32_t difficulty = 200;
    // Stops at the filled slots, since a 0 beyond them would count as a defeat: three wins alone
    // give 230.
    for (std::size_t i = 0; i < winslosesIndex && i < winsloses.size(); ++i) {
        difficulty += winsloses[i] == 1 ? 10 : -10;
    }
    CareerState::adaptiveDifficulty = difficulty;
}

}  // namespace quillor

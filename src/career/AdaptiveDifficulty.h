#pragma once
// The adaptive difficulty: the computer side of the user's matches grows stronger the more the
// user has won lately and weaker after defeats. It looks at the user's last twenty results and
// belongs to one run of the game: every start begins again at 200 with no results.

#include <array>
#include <cstdint>

namespace quillor {

// Records one result of the user's team (1 won, 0 lost; anything else is ignored) in the
// history, oldest first, dropping the oldest once twenty are held, and sets
// CareerState::adaptiveDifficulty to 200 + 10 per win held - 10 per defeat held (0 to 400).
void AdaptiveDifficultyChange(uint8_t win, std::array<uint8_t, 20>& winsloses,
                              uint8_t& winslosesIndex);

}  // namespace quillor

#pragma once
// A sponsor contract as a team holds it: the sponsor's name, the payment, the month's tasks and
// the progress made on them. A plain value, copied on assignment; the default value is "no
// contract" (everything zero, no name).

#include <cstdint>
#include <string>

namespace quillor {

struct TaskSponsor {
    std::string name;
    // Tasks: matches to play, to win and to lose; merchandise to sell.
    uint8_t playMatches = 0;
    uint8_t winMatches = 0;
    uint8_t throwMatches = 0;
    int32_t sellJerseys = 0;
    int32_t sellStickers = 0;
    int32_t sellPosters = 0;
    // Paid once, at signing.
    int32_t money = 0;
    // Progress on the tasks.
    uint8_t playedMatches = 0;
    uint8_t wonMatches = 0;
    uint8_t thrownMatches = 0;
    int32_t soldJerseys = 0;
    int32_t soldStickers = 0;
    int32_t soldPosters = 0;

    TaskSponsor() = default;
    // A new contract: the targets given, no progress yet.
    TaskSponsor(std::string sponsorName, int32_t payment, uint8_t toPlay, uint8_t toWin,
                uint8_t toThrow, int32_t jerseys, int32_t stickers, int32_t posters);

    // Every progress counter has reached its target.
    bool IsCompleted() const;

    friend bool operator==(const TaskSponsor&, const TaskSponsor&) = default;
};

}  // namespace quillor

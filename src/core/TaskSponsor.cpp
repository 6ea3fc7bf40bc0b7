/*
 * Builds a sponsor contract from its targets and decides when its tasks are done.
 */
#include "core/TaskSponsor.h"

#include <utility>

namespace quillor {

TaskSponsor::TaskSponsor(std::string sponsorName, int32_t payment, uint8_t toPlay, uint8_t toWin,
                         uint8_t toThrow, int32_t jerseys, int32_t stickers, int32_t posters)
    : name(std::move(sponsorName)),
      playMatches(toPlay),
      winMatches(toWin),
      throwMatches(toThrow),
      sellJerseys(jerseys),
      sellStickers(stickers),
      sellPosters(posters),
      money(payment) {}

// Progress beyond a target still counts. A target of zero is met from the start, so a default
// contract with no tasks reports true.
bool TaskSponsor::IsCompleted() const {
    return playedMatches >= playMatches && wonMatches >= winMatches &&
           thrownMatches >= throwMatches && soldJerseys >= sellJerseys &&
           soldPosters >= sellPosters && soldStickers >= sellStickers;
}

}  // namespace quillor

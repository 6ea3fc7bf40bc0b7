/*
 * Builds the one-line text of a match; a missing team leaves an empty name, so an undecided final
 * reads " vs  (BO5).".
 */
#include "competitions/MatchSetting.h"

#include "core/Team.h"

namespace quillor {

std::string MatchSetting::ToString() const {
    static constexpr const char* kFormats[] = {"(BO1).", "(BO3).", "(BO5)."};
    const std::string first = team1 ? team1->teamName : std::string();
    const std::string second = team2 ? team2->teamName : std::string();
    return first + " vs " + second + " " + kFormats[static_cast<int>(type)];
}

}  // namespace quillor

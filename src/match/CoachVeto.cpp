#include "match/CoachVeto.h"

#include "core/Team.h"

namespace quillor {

int CoachVeto::Ban(const Team& opponent, const Taken& taken) {
    return Highest(opponent.GetMaps(), taken);
}

int CoachVeto::Pick(const Team& ours, const Taken& taken) { return Highest(ours.GetMaps(), taken); }

// The first open map with the highest value: walking up from map 0 and taking only a strictly
// higher value keeps the smaller-numbered map on a tie.
int CoachVeto::Highest(const std::array<uint8_t, kMapCount>& practice, const Taken& taken) {
    int chosen = -1;
    for (int map = 0; map < kMapCount; ++map) {
        if (taken && taken(map)) continue;
        if (chosen < 0 || practice[static_cast<std::size_t>(map)] >
                              practice[static_cast<std::size_t>(chosen)]) {
            chosen = map;
        }
    }
    return chosen;
}

}  // namespace quillor

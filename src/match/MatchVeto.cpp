// The veto: bans and picks of the seven maps until the maps of the match and their order are
// fixed, in one order of bans and picks per format. The user's veto, on the veto screen, is
// UserVeto's; the veto between two computer-run teams is a sequence of random choices.

#include <algorithm>
#include <array>

#include "match/Match.h"
#include "match/MatchHost.h"
#include "platform/RandomSource.h"

namespace quillor {

namespace {

enum class VetoStep : uint8_t { Ban, Pick };
constexpr VetoStep B = VetoStep::Ban;
constexpr VetoStep P = VetoStep::Pick;

// The seven actions of a veto by format; the last one is the decider.
constexpr std::array<std::array<VetoStep, kMapCount>, 3> kVetoOrder{{
    {B, B, B, B, B, B, P},  // BO1: six bans, the remaining map is played
    {B, B, P, P, B, B, P},  // BO3
    {B, B, P, P, P, P, P},  // BO5
}};

}  // namespace

bool Match::PicksAt(MatchType matchType, std::size_t action) {
    const auto& order = kVetoOrder[static_cast<std::size_t>(matchType)];
    return action < order.size() && order[action] == VetoStep::Pick;
}

void Match::StartPick(int32_t matchDay, int32_t tournamentPosition) {
    tournament = tournamentPosition;
    day = matchDay;
    matchGoing = true;
    currentMap = kNoMap;
    ResetKillFeed();
    maps.fill(2);
    pickbans.clear();
    pickbans.reserve(kMapCount);
}

void Match::BanMap(int map) {
    maps[static_cast<std::size_t>(map)] = 0;
    pickbans.push_back(static_cast<uint8_t>(map));
}

void Match::PickMap(int map) {
    maps[static_cast<std::size_t>(map)] = 1;
    pickbans.push_back(static_cast<uint8_t>(map));
}

// Each choice draws maps until one is not yet banned or picked; at most six are taken while a
// choice is made, so the last choice is the one map left.
void Match::VetoCPU() {
    for (const VetoStep step : kVetoOrder[static_cast<std::size_t>(type)]) {
        int map = 0;
        do {
            map = random_.Int(0, kMapCount);
        } while (std::find(pickbans.begin(), pickbans.end(), map) != pickbans.end());
        if (step == VetoStep::Ban) {
            BanMap(map);
        } else {
            PickMap(map);
        }
    }
}

}  // namespace quillor

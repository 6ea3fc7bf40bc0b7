// Stand-ins for the match's veto operations while the match library has none of its own: the
// veto screen's tests only need a match that records bans and picks and remembers how it was
// started. To be removed once the match library defines these.

#include "match/Match.h"

namespace quillor {

Match::Match(RandomSource& random, Scheduler& scheduler, MatchSave& store, MatchHost& host,
             MatchView* view)
    : random_(random), scheduler_(scheduler), store_(store), host_(host), view_(view) {}

Match::~Match() = default;

void Match::BanMap(int map) {
    maps[static_cast<std::size_t>(map)] = 0;
    pickbans.push_back(static_cast<uint8_t>(map));
}

void Match::PickMap(int map) {
    maps[static_cast<std::size_t>(map)] = 1;
    pickbans.push_back(static_cast<uint8_t>(map));
}

uint8_t Match::SimulateMatch(bool skipMatch) {
    skip = skipMatch;
    return 0;
}

}  // namespace quillor

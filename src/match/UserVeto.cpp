#include "match/UserVeto.h"

#include <algorithm>
#include <vector>

#include "core/Team.h"
#include "match/Match.h"
#include "platform/RandomSource.h"

namespace quillor {

namespace {

// The chance, in percent, that a yes to the watch-or-skip question is followed by an
// advertisement.
constexpr int kAdvertChance = 30;

}  // namespace

UserVeto::UserVeto(RandomSource& random) : random_(random) {}

void UserVeto::StartPick() {
    banCounter = 0;
    marks_.fill(Mark::Open);
    actionOf_.fill(0);
    decider_ = -1;
}

bool UserVeto::TakenByUser(int map) const {
    return Taken(map) && actionOf_[static_cast<std::size_t>(map)] % 2 == 0;
}

bool UserVeto::Taken(int map) const { return MarkOf(map) != Mark::Open; }

UserVeto::Mark UserVeto::MarkOf(int map) const {
    if (map < 0 || map >= kMapCount) return Mark::Open;
    return marks_[static_cast<std::size_t>(map)];
}

bool UserVeto::NextIsPick(const Match& match) const {
    return !Complete() && Match::PicksAt(match.type, banCounter);
}

UserVeto::Step UserVeto::ChooseMap(Match& match, int map, const Team* mine) {
    if (map < 0 || map >= kMapCount || Taken(map) || Complete()) return {};
    if (NextIsPick(match)) {
        const Step user = Pick(match, map);
        if (user.finished) return user;
        return PickCPU(match);
    }
    const Step user = Ban(match, map);
    if (user.finished) return user;
    return BanCPU(match, mine);
}

UserVeto::Step UserVeto::Ban(Match& match, int map) { return Act(match, map, false); }
UserVeto::Step UserVeto::Pick(Match& match, int map) { return Act(match, map, true); }

// The computer bans the user's strongest map; ties keep the smaller-numbered map. When that map
// is gone the walk goes on without forgetting the best value, so it can only stay on the first
// open candidate: the smallest-numbered open map.
UserVeto::Step UserVeto::BanCPU(Match& match, const Team* mine) {
    if (Complete()) return {};
    const auto value = [mine](int map) {
        return mine != nullptr ? static_cast<int>(mine->GetMap(static_cast<Map>(map))) : 0;
    };
    std::vector<int> candidates{0, 1, 2, 3, 4, 5, 6};
    int best = 0;
    std::size_t chosen = 0;
    for (;;) {
        for (std::size_t k = 0; k < candidates.size(); ++k) {
            if (value(candidates[k]) > best) {
                chosen = k;
                best = value(candidates[k]);
            }
        }
        if (!Taken(candidates[chosen])) break;
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(chosen));
        chosen = 0;
    }
    return Act(match, candidates[chosen], false);
}

// The computer picks a random open map: it draws until the map is not taken.
UserVeto::Step UserVeto::PickCPU(Match& match) {
    if (Complete()) return {};
    int map = 0;
    do {
        map = random_.Int(0, kMapCount);
    } while (Taken(map));
    return Act(match, map, true);
}

UserVeto::Step UserVeto::Act(Match& match, int map, bool pick) {
    if (map < 0 || map >= kMapCount || Taken(map) || Complete()) return {};
    if (pick) {
        match.PickMap(map);
    } else {
        match.BanMap(map);
    }
    marks_[static_cast<std::size_t>(map)] = pick ? Mark::Picked : Mark::Banned;
    actionOf_[static_cast<std::size_t>(map)] = banCounter;
    ++banCounter;
    if (Complete()) return Finish(match);
    return {};
}

// The decider is the smallest map that none of the six actions named; it is picked on the match
// without a mark. Then the draw for the advertisement after a yes.
UserVeto::Step UserVeto::Finish(Match& match) {
    int decider = 0;
    const std::size_t named = std::min<std::size_t>(match.pickbans.size(), kActions);
    const auto first = match.pickbans.begin();
    const auto last = first + static_cast<std::ptrdiff_t>(named);
    while (std::find(first, last, decider) != last) ++decider;
    match.PickMap(decider);
    decider_ = decider;
    return {.finished = true, .showAdd = random_.Int(0, 100) < kAdvertChance};
}

}  // namespace quillor

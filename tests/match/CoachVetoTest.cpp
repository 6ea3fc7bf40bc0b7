// The coach's veto: bans go to the opponent's most practised open map, picks to the user's
// own; ties and taken maps.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "core/Team.h"
#include "match/CoachVeto.h"

namespace quillor {
namespace {

struct CoachCase {
    const char* what;
    std::array<uint8_t, kMapCount> practice;
    std::set<int> taken;
    int expected;
};

TEST(CoachVeto, TakesTheOpenMapWithTheMostPracticeAndTheSmallerNumberOnATie) {
    const CoachCase cases[] = {
        {"one highest", {10, 20, 90, 30, 40, 50, 60}, {}, 2},
        {"the highest taken: the next highest", {10, 20, 90, 30, 40, 50, 60}, {2}, 6},
        {"a tie keeps the smaller number", {5, 70, 10, 70, 0, 0, 70}, {}, 1},
        {"a tie after the first is taken", {5, 70, 10, 70, 0, 0, 70}, {1}, 3},
        {"all equal: the first open map", {0, 0, 0, 0, 0, 0, 0}, {0, 1}, 2},
        {"the last open map", {9, 9, 9, 9, 9, 9, 1}, {0, 1, 2, 3, 4, 5}, 6},
        {"nothing open", {1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6}, -1},
    };
    for (const CoachCase& c : cases) {
        const CoachVeto::Taken taken = [&c](int map) { return c.taken.count(map) != 0; };
        EXPECT_EQ(CoachVeto::Highest(c.practice, taken), c.expected) << c.what;
    }
}

// A ban reads the opponent's practice, a pick the user's own.
TEST(CoachVeto, BansByTheOpponentsPracticeAndPicksByOurs) {
    Team ours;
    Team theirs;
    ours.GetMaps() = {0, 0, 0, 0, 80, 0, 0};
    theirs.GetMaps() = {0, 90, 0, 0, 0, 0, 0};
    const CoachVeto::Taken none = [](int) { return false; };
    EXPECT_EQ(CoachVeto::Ban(theirs, none), 1);
    EXPECT_EQ(CoachVeto::Pick(ours, none), 4);
}

}  // namespace
}  // namespace quillor

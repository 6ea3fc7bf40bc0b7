// Which entries of a veto list a series was played on, by format and by the maps it took.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "match/Match.h"

namespace quillor {
namespace {

struct MapsCase {
    MatchType type;
    int mapsPlayed;
    std::vector<int> maps;
};

class PlayedMapsCases : public ::testing::TestWithParam<MapsCase> {};

// The veto list holds map 10 + k at entry k, so a played map names its entry.
TEST_P(PlayedMapsCases, AreThePicksThenTheDecider) {
    const MapsCase& c = GetParam();
    const std::vector<uint8_t> pickbans{10, 11, 12, 13, 14, 15, 16};
    EXPECT_EQ(Match::PlayedMaps(c.type, pickbans, c.mapsPlayed), c.maps);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, PlayedMapsCases,
    ::testing::Values(MapsCase{MatchType::BO1, 1, {16}}, MapsCase{MatchType::BO3, 2, {12, 13}},
                      MapsCase{MatchType::BO3, 3, {12, 13, 16}},
                      MapsCase{MatchType::BO5, 3, {12, 13, 14}},
                      MapsCase{MatchType::BO5, 5, {12, 13, 14, 15, 16}},
                      MapsCase{MatchType::BO1, 3, {16}}, MapsCase{MatchType::BO3, 0, {}}));

TEST(PlayedMaps, AShortVetoListGivesWhatItHas) {
    EXPECT_EQ(Match::PlayedMaps(MatchType::BO3, {1, 2, 3}, 3), (std::vector<int>{3}));
}

}  // namespace
}  // namespace quillor

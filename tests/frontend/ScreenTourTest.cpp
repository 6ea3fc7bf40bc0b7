// The screenshot tour reaches every state of the game and photographs each.

#include "frontend/ScreenTour.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/ShippedData.h"
#include "support/TempFolder.h"

namespace quillor {
namespace {

TEST(ScreenTour, InEnglishAt1920x1080ItReachesEveryStateAndWritesItsPicture) {
    test::TempFolder out;
    TourOptions options;
    options.outDir = out.Path();
    options.worldDir = test::ShippedUiData().folder;
    const TourReport report = Tour(options);
    ASSERT_TRUE(report.problem.empty()) << report.problem;
    ASSERT_EQ(report.states.size(), TourStateNames().size());
    for (std::size_t i = 0; i < report.states.size(); ++i) {
        EXPECT_EQ(report.states[i].name, TourStateNames()[i]);
        EXPECT_GT(std::filesystem::file_size(out.Path() / report.states[i].png), 10000u)
            << report.states[i].png;
    }
    std::ifstream json(out.Path() / "report.json");
    EXPECT_TRUE(json.good());
}

}  // namespace
}  // namespace quillor

// The screenshot tour reaches every state of the game and photographs each.

#include "frontend/ScreenTour.h"

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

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

// A picture that cannot be written is a fault of its state in the report, beside the layout's.
TEST(ScreenTour, AScreenshotThatCannotBeWrittenIsReportedAsAFaultOfItsState) {
    test::TempFolder out;
    // The language's folder of pictures is taken by a file, so no picture can be written.
    std::ofstream(out.Path() / "en") << "in the way";
    TourOptions options;
    options.outDir = out.Path();
    options.worldDir = test::ShippedUiData().folder;
    const TourReport report = Tour(options);
    ASSERT_TRUE(report.problem.empty()) << report.problem;
    ASSERT_EQ(report.states.size(), TourStateNames().size());

    std::ifstream json(out.Path() / "report.json");
    const nlohmann::json written = nlohmann::json::parse(json);
    ASSERT_EQ(written["states"].size(), report.states.size());
    for (const nlohmann::json& state : written["states"]) {
        int screenshotFaults = 0;
        for (const nlohmann::json& fault : state["faults"]) {
            if (fault["kind"] == "screenshot") ++screenshotFaults;
        }
        EXPECT_EQ(screenshotFaults, 1) << state["state"];
    }
}

// Every screen in every language lays out without a fault of the kinds the screens are held
// to, on the desktop's shape and on a phone's, whose camera notch takes the left edge.
TEST(ScreenTour, InEveryLanguageOnTheDesktopAndOnAPhoneNoScreenHasALayoutFault) {
    struct Shape {
        int width;
        int height;
        float notch;
    };
    // Every kind of fault is held, on the desktop, on a notched phone and at 4:3.
    for (const Shape shape : {Shape{1920, 1080, 0}, Shape{2340, 1080, 96}, Shape{1024, 768, 0}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        test::TempFolder out;
        TourOptions options;
        options.outDir = out.Path();
        options.worldDir = test::ShippedUiData().folder;
        options.languages = {Language::English, Language::Russian, Language::German};
        options.width = shape.width;
        options.height = shape.height;
        options.insets.left = shape.notch;
        const TourReport report = Tour(options);
        ASSERT_TRUE(report.problem.empty()) << report.problem;
        EXPECT_EQ(report.states.size(), 3 * TourStateNames().size());
        for (const TourState& state : report.states) {
            for (const LayoutFault& fault : state.faults) {
                ADD_FAILURE() << state.png << ": " << fault.kind << " " << fault.object << " "
                              << fault.detail;
            }
        }
    }
}

}  // namespace
}  // namespace quillor

// Every colour on screen comes from the theme, or from a rule of the game that computes it
// (the rating and strength scales, the role picker, the dashboard's role icons and statistics
// tab, the grey of a fallen player, the fades and shades), checked over every state of the tour.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>

#include "frontend/ScreenTour.h"
#include "platform/LayoutTree.h"
#include "support/ShippedData.h"
#include "support/TempFolder.h"

namespace quillor {
namespace {

bool Same(float a, float b) { return std::abs(a - b) < 0.002f; }
bool SameRgb(const Color& a, const Color& b) {
    return Same(a.r, b.r) && Same(a.g, b.g) && Same(a.b, b.b);
}

// The colours the game's rules compute. Opacity is free: fades and shades change only it.
bool ComputedByARule(const Color& c) {
    const Color fixed[] = {
        {1, 1, 1, 1},                             // white: pictures in their own colours
        {0, 0, 0, 1},                             // black: the shades, the picker's other buttons
        {0.5f, 0.5f, 0.5f, 1},                    // a fallen player's portrait
        {0.25f, 0.46875f, 1, 1},                  // the picker's chosen button
        {253.0f / 255, 63.0f / 255, 90.0f / 255, 1},  // the selected statistics tab
    };
    for (const Color& f : fixed) {
        if (SameRgb(c, f)) return true;
    }
    // The rating and strength scales: red through yellow and green to cyan.
    if (Same(c.r, 1) && Same(c.b, 0) && c.g >= 0 && c.g <= 1) return true;  // red to yellow
    if (Same(c.g, 1) && Same(c.b, 0) && c.r >= 0 && c.r <= 1) return true;  // yellow to green
    return Same(c.r, 0) && Same(c.g, 1) && c.b >= 0 && c.b <= 1;             // green to cyan
}

TEST(ThemeColours, EveryColourOnEveryScreenIsTheThemesOrARulesOwn) {
    const UiData& ui = test::ShippedUiData();
    test::TempFolder out;
    TourOptions options;
    options.outDir = out.Path();
    options.worldDir = ui.folder;
    std::set<std::string> strays;
    options.onState = [&](const std::string& state, const LayoutTree& tree, GameWindow&,
                          const std::function<void()>&) {
        for (const LayoutHandle handle : tree.Subtree(tree.Root())) {
            const LayoutObject* object = tree.Get(handle);
            if (!object->ActiveInHierarchy() || object->color.a <= 0) continue;
            const bool drawn = !object->picture.empty() || !object->text.empty() ||
                               object->Kind() == LayoutKind::Input;
            if (!drawn) continue;
            bool themed = ComputedByARule(object->color);
            for (const auto& [role, colour] : ui.theme.palette) themed = themed || SameRgb(colour, object->color);
            if (themed) continue;
            std::ostringstream line;
            line << state << ": " << object->name << " (" << object->color.r << ", " << object->color.g
                 << ", " << object->color.b << ")";
            strays.insert(line.str());
        }
    };
    const TourReport report = Tour(options);
    ASSERT_TRUE(report.problem.empty()) << report.problem;
    std::string list;
    for (const std::string& stray : strays) list += "\n  " + stray;
    EXPECT_TRUE(strays.empty()) << "colours from neither the theme nor a rule:" << list;
}

}  // namespace
}  // namespace quillor

/*
 * Builds the page's title and chart once, then redraws the chart from the `samples` callback
 * whenever the "stathistory" drawer runs.
 */
#include "ui/screens/HistoryScreen.h"

#include "ui/framework/GameLayout.h"
#include "ui/framework/Screens.h"
#include "ui/parts/ClubScreenParts.h"
#include "ui/text/LabelTranslator.h"

namespace quillor {

namespace {

// The chart takes the content area under the title.
constexpr Box kChartBox{grid::kLeft, grid::kRight, grid::kBottom, grid::kBodyTop};

// Called from the constructor's initializer list, so the title is made before the chart, which
// takes the returned panel as its parent.
LayoutHandle BuildTitle(GameLayout& layout, LabelTranslator& labels) {
    ScreenTitle(layout, labels, layout["statHistoryUI"], "historyTitle", "stats.history");
    return layout["statHistoryUI"];
}

}  // namespace

HistoryScreen::HistoryScreen(GameLayout& layout, Screens& screens, ActionRouter& router,
                             LabelTranslator& labels)
    : chart(layout, router, BuildTitle(layout, labels), "history", kChartBox) {
    screens.SetScreenDrawer("stathistory", [this] { Refresh(); });
}

// With no `samples` set the chart gets an empty list; calling an empty std::function would throw.
void HistoryScreen::Refresh() { chart.Show(samples ? samples() : std::vector<StorySample>{}); }

}  // namespace quillor

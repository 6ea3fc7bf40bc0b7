#pragma once
// The career's story in charts ("stathistory"), a page of the statistics: the world-ranking
// place, the money and the starters' strength of the user's club from the first sample of the
// story to the last (StoryChart), reached from the statistics menu.
//
// Objects, under statHistoryUI: the title historyTitle and the chart's, named "history...".
// The statistics menu's card holds the way here: the button stOpenHistory (SwitchMenu:stathistory).

#include <functional>
#include <string>
#include <vector>

#include "core/StorySample.h"
#include "platform/LayoutTree.h"
#include "ui/parts/StoryChart.h"

namespace quillor {

class ActionRouter;
class GameLayout;
class LabelTranslator;
class Screens;

class HistoryScreen {
public:
    // Builds the page and registers its drawer and the chart's actions. The references must
    // outlive the screen.
    HistoryScreen(GameLayout& layout, Screens& screens, ActionRouter& router, LabelTranslator& labels);

    // The story to draw, asked each time the page is shown, and the date of a day.
    std::function<std::vector<StorySample>()> samples;
    void SetDateText(std::function<std::string(int32_t day)> dateText) { chart.dateText = std::move(dateText); }

    // Draws the story afresh (the drawer of "stathistory").
    void Refresh();

    StoryChart chart;
};

}  // namespace quillor

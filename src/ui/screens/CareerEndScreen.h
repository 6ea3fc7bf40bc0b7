#pragma once
// The end of a career ("careerend"): the ten-year calendar has no event left, and this screen
// sums the career up — the club, the seasons played, the titles by tier, the best ranking
// place, the money, the matches played and won, and the players who played most for the
// user's club — with the button that starts a new career.
//
// Objects, under careerEndUI: the fixed captions careerEndTitle, careerEndOver and
// careerEndPlayersCaption; the club's name careerEndClub; the figures, each on a tile under
// its caption (the figure's name + "Caption"): careerEndSeasons, careerEndBest,
// careerEndMoney, careerEndMatches (played), careerEndWins and careerEndTitles (all titles);
// the titles of each tier careerEndTier<t> for t 0 to 3 (the Major level, T1 LAN, T2 LAN,
// online); careerEndPlayer<i> and careerEndPlayerMatches<i> for i 0 to 4, the nickname and his
// matches; the button careerEndNewCareer (NewGame). A second page draws the career's story
// over the whole ten years (StoryChart, named "careerEndChart..."); the button careerEndPage
// (CareerEndPage:<0 summary, 1 charts>) turns from one page to the other.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/StorySample.h"
#include "platform/LayoutTree.h"
#include "ui/parts/StoryChart.h"

namespace quillor {

class ActionRouter;
class GameLayout;
class LabelTranslator;
class Screens;

// What the screen shows, gathered by the controller.
struct CareerSummary {
    std::string club;
    int32_t seasons = 0;
    std::array<int32_t, 4> titles{};  // by tier: the Major level, T1 LAN, T2 LAN, online
    int32_t bestPlace = 0;            // 0: never ranked
    int32_t money = 0;
    int32_t matchesPlayed = 0;
    int32_t matchesWon = 0;
    // Nicknames with their matches for the user's club, most first.
    std::vector<std::pair<std::string, int32_t>> mostMatches;
    // The career's story, drawn on the second page.
    std::vector<StorySample> story;
};

class CareerEndScreen {
public:
    static constexpr int kPlayerLines = 5;

    // Builds the screen's objects and registers its drawer and actions. The references must
    // outlive it.
    CareerEndScreen(GameLayout& layout, Screens& screens, ActionRouter& router, LabelTranslator& labels);

    // The career to sum up, asked each time the screen is drawn (set by the controller).
    std::function<CareerSummary()> summary;

    // Writes every figure from `summary`, the captions in the current language; the screen
    // opens on its summary.
    void Refresh();
    // The summary (0) or the charts (1).
    void ShowPage(int page);
    int Page() const { return page_; }

    // The titles tier by tier on one line ("Major level 1, T1 LAN 0, ..."), as the headless
    // career summary prints them.
    static std::string TitlesText(const std::array<int32_t, 4>& titles);

    // The date of a day of the calendar, for the charts.
    void SetDateText(std::function<std::string(int32_t day)> dateText) { chart_.dateText = std::move(dateText); }
    StoryChart& Chart() { return chart_; }

private:
    // Builds the summary and the button between the pages; the charts' panel, for the chart.
    LayoutHandle Build(LabelTranslator& labels);

    GameLayout& layout_;
    StoryChart chart_;
    int page_ = 0;
};

}  // namespace quillor

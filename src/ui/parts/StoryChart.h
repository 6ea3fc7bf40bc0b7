#pragma once
// The charts of a career's story (StorySample), one at a time on one frame of the screen:
// the club's world-ranking place (the best at the top), its money or its starters' average
// strength over time, as a line of steps from sample to sample. The clubs the user ran are
// bands behind the line, each with its name; the titles stand as gold ticks on the time axis
// and the new stages as silver lines across the chart. Three tabs choose the chart; a tap on the
// chart picks the sample nearest to it (the chart is cut into strips a finger can hit, and the
// arrows step from sample to sample), and the line above the chart gives that sample's date and
// figures in the player's language.
//
// Built of the layout tree's plain objects: the line, bands, ticks and grid are filled
// rectangles, the labels ordinary labels. The objects of what is drawn are made afresh at each
// Show under the plot panel; the tabs, arrows, strips and the figures' labels are built once.
//
// Actions, with the prefix given: <prefix>Series:<0-2>, <prefix>Point:<strip>,
// <prefix>Step:<0 back, 1 on>.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/StorySample.h"
#include "platform/LayoutTree.h"
#include "ui/parts/ScreenKit.h"

namespace quillor {

class ActionRouter;
class GameLayout;

class StoryChart {
public:
    enum class Series : uint8_t { Place = 0, Money = 1, Strength = 2 };
    static constexpr int kSeries = 3;
    // The strips a tap on the chart lands on are at least a finger wide.
    static constexpr float kStripWidth = 96;

    // Builds the chart's frame in `box` (canvas units, from the parent's centre) under
    // `parent`; names start with `prefix`. The references must outlive the chart.
    StoryChart(GameLayout& layout, ActionRouter& router, LayoutHandle parent, std::string prefix,
               const Box& box);

    // The date of a day of the calendar, in the current language.
    std::function<std::string(int32_t day)> dateText;

    // Draws the samples on a time axis from `firstDay` to `lastDay` (none: from the first
    // sample to the last), the last sample picked. No samples: the chart says the story begins
    // with the next day.
    void Show(std::vector<StorySample> samples, std::optional<int32_t> firstDay = std::nullopt,
              std::optional<int32_t> lastDay = std::nullopt);
    void ShowSeries(Series series);
    // Picks a sample (its index); a tap on strip `strip`; a step back or on.
    void Pick(std::size_t sample);
    void TapStrip(int strip);
    void Step(int by);

    Series Shown() const { return series_; }
    // The picked sample's index, none when there are no samples.
    std::optional<std::size_t> Picked() const { return picked_; }
    int StripCount() const { return strips_; }

    // What the frame holds now, for tests: the plot panel (the line, bands, marks and their
    // labels are its children, named "line", "band", "bandName", "title", "stage", "grid",
    // "axisLabel", "pick"), the figures' two lines and the tick labels of the value axis.
    LayoutHandle Plot() const { return plot_; }
    const std::string& DetailText() const;
    const std::string& FiguresText() const;
    const std::string& ConditionText() const;
    std::vector<std::string> ValueLabels() const;
    // The canvas y of a sample's value in the plot (from the plot's centre), for tests.
    std::optional<float> ValueY(std::size_t sample) const;

private:
    struct Scale {
        double low = 0;
        double high = 1;
        double step = 1;
        std::vector<double> ticks;
    };
    void Draw();
    void DrawBands();
    void DrawMarks();
    void DrawLine();
    void DrawAxes();
    void WriteDetail();
    void WriteTexts();
    std::optional<double> Value(const StorySample& s) const;
    float X(int32_t day) const;
    std::optional<float> Y(const StorySample& s) const;
    std::string ValueText(double value) const;
    LayoutHandle Fill(const char* name, float x, float y, float w, float h, std::string_view role);
    void Clear();

    GameLayout& layout_;
    std::string prefix_;
    Box box_;
    LayoutHandle plot_;
    LayoutHandle empty_;
    LayoutHandle detail_;
    LayoutHandle figures_;
    LayoutHandle condition_;
    LayoutHandle valueAxis_;
    LayoutHandle timeAxis_;
    std::vector<LayoutHandle> tabs_;
    std::vector<LayoutHandle> legend_;
    LayoutHandle back_;
    LayoutHandle on_;
    float plotW_ = 0;
    float plotH_ = 0;
    int strips_ = 0;

    std::vector<StorySample> samples_;
    int32_t firstDay_ = 1;
    int32_t lastDay_ = 2;
    Scale scale_;
    Series series_ = Series::Place;
    std::optional<std::size_t> picked_;
};

}  // namespace quillor

#include "ui/parts/StoryChart.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/NumberFormat.h"
#include "ui/framework/ActionRouter.h"
#include "ui/framework/GameLayout.h"
#include "ui/parts/ClubScreenParts.h"
#include "ui/text/TranslateObject.h"

namespace quillor {

namespace {

// The frame from its top down: the tabs with the legend, the picked sample's card, the plot
// with the value axis at its left and the time axis under it.
constexpr float kTabHeight = 88;
constexpr float kTabWidth = 296;
constexpr float kGap = 16;
constexpr float kDetailHeight = 144;
constexpr float kValueAxisWidth = 192;
constexpr float kTimeAxisHeight = 48;
constexpr float kLine = 6;
// The line keeps off the plot's edges by this much: at the left and right, under the clubs'
// names at the top and over the titles' ticks at the bottom.
constexpr float kInset = 20;
constexpr float kInsetTop = 64;
constexpr float kInsetBottom = 48;
// Samples closer than this along the time axis share one step of the line.
constexpr float kCloser = 6;
// Time labels stand at least this far apart.
constexpr float kTimeLabelWidth = 208;
constexpr float kYearLabelWidth = 112;
constexpr int32_t kYear = 360;
constexpr int32_t kFirstYear = 2021;
// A caption's letters are at most this wide on average (28 units, the widest of the languages'
// faces): a club's name is written in its band only where it fits.
constexpr float kCaptionLetter = 17;

// A round step for about `parts` parts of a range: 1, 2 or 5 times a power of ten.
double RoundStep(double range, int parts) {
    const double raw = std::max(range / parts, 1e-9);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0, 10.0}) {
        if (m * power >= raw) return m * power;
    }
    return 10 * power;
}

}  // namespace

StoryChart::StoryChart(GameLayout& layout, ActionRouter& router, LayoutHandle parent,
                       std::string prefix, const Box& box)
    : layout_(layout), prefix_(std::move(prefix)), box_(box) {
    LayoutTree& tree = layout_.Tree();
    const float top = box.top;
    const float tabsY = top - kTabHeight / 2;
    for (int i = 0; i < kSeries; ++i) {
        tabs_.push_back(TextButton(layout_, parent, prefix_ + "Tab" + std::to_string(i),
                                   box.left + kTabWidth / 2 + (kTabWidth + kGap) * static_cast<float>(i),
                                   tabsY, kTabWidth, kTabHeight,
                                   prefix_ + "Series:" + std::to_string(i)));
    }
    // The legend of the marks, at the right of the tabs.
    const float legendRight = box.right;
    struct Key {
        const char* name;
        const char* role;
        float x;
    };
    for (const Key& key : {Key{"LegendTitle", "gold", legendRight - 560},
                           Key{"LegendStage", "silver", legendRight - 272}}) {
        LayoutHandle mark = Decoration(layout_, parent, prefix_ + key.name + "Mark", key.x, tabsY,
                                       12, 36, "comp_line", key.role);
        static_cast<void>(mark);
        legend_.push_back(StyledLabel(layout_, parent, prefix_ + key.name, key.x + 136, tabsY, 240,
                                      48, "caption", "muted", HAlign::Left));
    }

    // The picked sample: its date and club, its figures, its condition and titles.
    const float detailY = top - kTabHeight - kGap - kDetailHeight / 2;
    LayoutHandle card = Card(layout_, parent, prefix_ + "Detail", box.X(), detailY, box.W(),
                             kDetailHeight, kSurfaceCard);
    back_ = ArrowButton(layout_, card, prefix_ + "Back", -box.W() / 2 + 60, 0, prefix_ + "Step:0", false);
    on_ = ArrowButton(layout_, card, prefix_ + "On", box.W() / 2 - 60, 0, prefix_ + "Step:1", true);
    const float textW = box.W() - 2 * 120;
    detail_ = Cell(layout_, card, prefix_ + "DetailDate", 0, 40, textW, 44, "label", "text", HAlign::Left);
    tree.Get(detail_)->bold = true;
    figures_ = Cell(layout_, card, prefix_ + "DetailFigures", 0, 0, textW, 40, "caption", "text", HAlign::Left);
    condition_ = Cell(layout_, card, prefix_ + "DetailCondition", 0, -40, textW, 40, "caption", "muted",
                      HAlign::Left);

    // The plot, on a card of its own, cut at its edges.
    const float plotTop = top - kTabHeight - kDetailHeight - 2 * kGap - kGap;
    const float plotBottom = box.bottom + kTimeAxisHeight;
    const float plotLeft = box.left + kValueAxisWidth;
    plotW_ = box.right - plotLeft;
    plotH_ = plotTop - plotBottom;
    const float plotX = (plotLeft + box.right) / 2;
    const float plotY = (plotTop + plotBottom) / 2;
    LayoutHandle ground = Card(layout_, parent, prefix_ + "PlotCard", plotX, plotY, plotW_, plotH_);
    layout_.Paint(ground, "surface");
    plot_ = layout_.Panel(parent, prefix_ + "Plot", plotX, plotY, plotW_, plotH_);
    tree.Get(plot_)->clipChildren = true;
    valueAxis_ = layout_.Panel(parent, prefix_ + "ValueAxis", plotX, plotY, plotW_, plotH_);
    timeAxis_ = layout_.Panel(parent, prefix_ + "TimeAxis", plotX, plotY, plotW_, plotH_);
    empty_ = Cell(layout_, parent, prefix_ + "Empty", plotX, plotY, plotW_ - 64, 96, "body", "muted");
    tree.Get(empty_)->wrap = true;
    // The strips a tap lands on, over the whole plot.
    strips_ = std::max(1, static_cast<int>(plotW_ / kStripWidth));
    const float stripW = plotW_ / static_cast<float>(strips_);
    for (int i = 0; i < strips_; ++i) {
        LayoutHandle strip = layout_.Button(parent, prefix_ + "Strip" + std::to_string(i),
                                            plotLeft + stripW * (static_cast<float>(i) + 0.5f), plotY,
                                            stripW, plotH_, prefix_ + "Point:" + std::to_string(i));
        tree.Get(strip)->picture.clear();
    }

    router.Register(prefix_ + "Series", [this](std::string_view argument) {
        int series = 0;
        if (!ActionRouter::ParseIndex(argument, kSeries, series)) return false;
        ShowSeries(static_cast<Series>(series));
        return true;
    });
    router.Register(prefix_ + "Point", [this](std::string_view argument) {
        int strip = 0;
        if (!ActionRouter::ParseIndex(argument, strips_, strip)) return false;
        TapStrip(strip);
        return true;
    });
    router.Register(prefix_ + "Step", [this](std::string_view argument) {
        int forward = 0;
        if (!ActionRouter::ParseIndex(argument, 2, forward)) return false;
        Step(forward == 1 ? 1 : -1);
        return true;
    });
}

// ---- What is shown ----

void StoryChart::Show(std::vector<StorySample> samples, std::optional<int32_t> firstDay,
                      std::optional<int32_t> lastDay) {
    samples_ = std::move(samples);
    firstDay_ = firstDay ? *firstDay : (samples_.empty() ? 1 : samples_.front().day);
    lastDay_ = lastDay ? *lastDay : (samples_.empty() ? firstDay_ : samples_.back().day);
    // A story of a few days still spreads over four weeks.
    lastDay_ = std::max(lastDay_, firstDay_ + 4 * 7);
    picked_.reset();
    if (!samples_.empty()) picked_ = samples_.size() - 1;
    Draw();
}

void StoryChart::ShowSeries(Series series) {
    series_ = series;
    Draw();
}

void StoryChart::Pick(std::size_t sample) {
    if (sample >= samples_.size()) return;
    picked_ = sample;
    Draw();
}

void StoryChart::TapStrip(int strip) {
    if (samples_.empty() || strip < 0 || strip >= strips_) return;
    // The sample nearest in time to the strip's middle; the strips at the ends reach the first
    // and the last sample whenever it lies on them.
    const float stripW = plotW_ / static_cast<float>(strips_);
    const float x = -plotW_ / 2 + stripW * (static_cast<float>(strip) + 0.5f);
    if (strip == 0 && X(samples_.front().day) < -plotW_ / 2 + stripW) return Pick(0);
    if (strip == strips_ - 1 && X(samples_.back().day) >= plotW_ / 2 - stripW) return Pick(samples_.size() - 1);
    std::size_t best = 0;
    for (std::size_t i = 1; i < samples_.size(); ++i) {
        if (std::abs(X(samples_[i].day) - x) < std::abs(X(samples_[best].day) - x)) best = i;
    }
    Pick(best);
}

void StoryChart::Step(int by) {
    if (!picked_) return;
    const auto at = static_cast<std::ptrdiff_t>(*picked_) + by;
    if (at < 0 || at >= static_cast<std::ptrdiff_t>(samples_.size())) return;
    Pick(static_cast<std::size_t>(at));
}

const std::string& StoryChart::DetailText() const { return layout_.Tree().Get(detail_)->text; }
const std::string& StoryChart::FiguresText() const { return layout_.Tree().Get(figures_)->text; }
const std::string& StoryChart::ConditionText() const { return layout_.Tree().Get(condition_)->text; }

std::vector<std::string> StoryChart::ValueLabels() const {
    std::vector<std::string> labels;
    const LayoutTree& tree = layout_.Tree();
    for (const LayoutHandle child : tree.Get(valueAxis_)->Children()) labels.push_back(tree.Get(child)->text);
    return labels;
}

std::optional<float> StoryChart::ValueY(std::size_t sample) const {
    if (sample >= samples_.size()) return std::nullopt;
    return Y(samples_[sample]);
}

// ---- Scales ----

std::optional<double> StoryChart::Value(const StorySample& s) const {
    switch (series_) {
        case Series::Place:
            if (s.place <= 0) return std::nullopt;  // not ranked: a gap in the line
            return s.place;
        case Series::Money: return static_cast<double>(s.money);
        case Series::Strength: return s.Strength();
    }
    return std::nullopt;
}

float StoryChart::X(int32_t day) const {
    const double span = std::max(1, lastDay_ - firstDay_);
    return static_cast<float>(-plotW_ / 2 + kInset +
                              (plotW_ - 2 * kInset) * (day - firstDay_) / span);
}

std::optional<float> StoryChart::Y(const StorySample& s) const {
    const std::optional<double> v = Value(s);
    if (!v) return std::nullopt;
    double share = (*v - scale_.low) / std::max(scale_.high - scale_.low, 1e-9);
    // The best place stands at the top.
    if (series_ == Series::Place) share = 1 - share;
    return static_cast<float>(-plotH_ / 2 + kInsetBottom + (plotH_ - kInsetTop - kInsetBottom) * share);
}

std::string StoryChart::ValueText(double value) const {
    switch (series_) {
        case Series::Place: return "#" + FormatGrouped(static_cast<int64_t>(std::llround(value)));
        case Series::Money: {
            // Tens of millions in millions, so that the axis's column holds them.
            constexpr double kMillion = 1e6;
            if (std::max(std::abs(scale_.high), std::abs(scale_.low)) < 10 * kMillion || value == 0) {
                return FormatMoney(static_cast<int64_t>(std::llround(value)));
            }
            const int decimals = scale_.step >= kMillion ? 0 : scale_.step >= kMillion / 10 ? 1 : 2;
            const std::string millions =
                decimals == 0 ? FormatGrouped(static_cast<int64_t>(std::llround(value / kMillion)))
                              : LocalFixed(static_cast<float>(value / kMillion), 1, decimals);
            return millions + Tr(" M $", " млн $", " Mio. $");
        }
        case Series::Strength: return LocalFixed(static_cast<float>(value), 1, 0);
    }
    return {};
}

// ---- Drawing ----

LayoutHandle StoryChart::Fill(const char* name, float x, float y, float w, float h,
                              std::string_view role) {
    LayoutTree& tree = layout_.Tree();
    const LayoutHandle fill = tree.Create(plot_, LayoutKind::Image, name);
    LayoutObject* object = tree.Get(fill);
    object->position = {x, y};
    object->size = {std::max(w, 1.0f), std::max(h, 1.0f)};
    object->picture = "comp_line";
    object->color = layout_.Role(role);
    object->receivesTouches = false;
    return fill;
}

void StoryChart::Clear() {
    LayoutTree& tree = layout_.Tree();
    for (const LayoutHandle panel : {plot_, valueAxis_, timeAxis_}) {
        const std::vector<LayoutHandle> children = tree.Get(panel)->Children();
        for (const LayoutHandle child : children) tree.Destroy(child);
    }
}

void StoryChart::Draw() {
    Clear();
    WriteTexts();
    LayoutTree& tree = layout_.Tree();
    tree.SetActive(empty_, samples_.empty());
    // The scale of the series: round steps around what the samples hold.
    scale_ = {};
    double low = 0;
    double high = 0;
    bool any = false;
    for (const StorySample& s : samples_) {
        const std::optional<double> v = Value(s);
        if (!v) continue;
        low = any ? std::min(low, *v) : *v;
        high = any ? std::max(high, *v) : *v;
        any = true;
    }
    if (any) {
        const double floorGap = series_ == Series::Money ? 1000 : series_ == Series::Place ? 4 : 2;
        if (high - low < floorGap) {
            low -= floorGap / 2;
            high += floorGap / 2;
        }
        const double step = RoundStep(high - low, 3);
        scale_.step = step;
        scale_.low = std::floor(low / step) * step;
        scale_.high = std::ceil(high / step) * step;
        if (series_ == Series::Place) scale_.low = std::max(1.0, scale_.low);
        if (series_ == Series::Strength || series_ == Series::Place) scale_.low = std::max(0.0, scale_.low);
        // Round ticks; the places' axis names the first place at its top too.
        if (series_ == Series::Place && scale_.low == 1) scale_.ticks.push_back(1);
        for (double t = std::ceil(scale_.low / step) * step; t <= scale_.high + step / 2; t += step) {
            if (scale_.ticks.empty() || t - scale_.ticks.back() >= step / 2) scale_.ticks.push_back(t);
        }
    }
    DrawBands();
    DrawAxes();
    DrawMarks();
    DrawLine();
    WriteDetail();
}

void StoryChart::DrawBands() {
    LayoutTree& tree = layout_.Tree();
    std::size_t start = 0;
    int band = 0;
    for (std::size_t i = 1; i <= samples_.size(); ++i) {
        if (i < samples_.size() && samples_[i].club == samples_[start].club) continue;
        // From the club's first sample to the next club's first (the last band to the last
        // sample's day).
        const float left = start == 0 ? -plotW_ / 2 : X(samples_[start].day);
        const float right = i < samples_.size() ? X(samples_[i].day) : X(samples_.back().day) + kInset;
        const float w = right - left;
        Fill("band", left + w / 2, 0, w, plotH_, band % 2 == 0 ? "raised" : "raisedHigh");
        const std::string& club = samples_[start].club;
        const float needed = kCaptionLetter * static_cast<float>(club.size()) + 32;
        if (w >= needed) {
            const LayoutHandle name = tree.Create(plot_, LayoutKind::Text, "bandName");
            LayoutObject* label = tree.Get(name);
            label->text = club;
            label->position = {left + 16 + (w - 32) / 2, plotH_ / 2 - 28};
            label->size = {w - 32, 40};
            label->fontSize = layout_.TypeSize("caption");
            label->color = layout_.Role("text");
            label->hAlign = HAlign::Left;
        }
        ++band;
        start = i;
    }
}

void StoryChart::DrawAxes() {
    LayoutTree& tree = layout_.Tree();
    const auto label = [&](LayoutHandle panel, std::string text, float x, float y, float w, HAlign align) {
        const LayoutHandle handle = tree.Create(panel, LayoutKind::Text, "axisLabel");
        LayoutObject* object = tree.Get(handle);
        object->text = std::move(text);
        object->position = {x, y};
        object->size = {w, 40};
        object->fontSize = layout_.TypeSize("caption");
        object->color = layout_.Role("muted");
        object->hAlign = align;
    };
    // The value axis: a grid line and a label at each tick.
    for (const double tick : scale_.ticks) {
        StorySample at;
        switch (series_) {
            case Series::Place: at.place = static_cast<int16_t>(tick); break;
            case Series::Money: at.money = static_cast<int64_t>(tick); break;
            case Series::Strength: at.strength = static_cast<int16_t>(std::lround(tick * 10)); break;
        }
        const std::optional<float> y = Y(at);
        if (!y) continue;
        Fill("grid", 0, *y, plotW_, 2, "line");
        label(valueAxis_, ValueText(tick), -plotW_ / 2 - kValueAxisWidth / 2, *y, kValueAxisWidth - 16,
              HAlign::Right);
    }
    if (samples_.empty()) return;
    // The time axis: months or years apart, as far as the labels need.
    const int32_t steps[] = {7, 14, 30, 60, 90, 180, kYear, 2 * kYear};
    int32_t step = steps[std::size(steps) - 1];
    for (const int32_t s : steps) {
        // A date needs the room of its label; a year's number much less.
        const float room = s >= kYear ? kYearLabelWidth : kTimeLabelWidth;
        if (X(firstDay_ + s) - X(firstDay_) >= room) {
            step = s;
            break;
        }
    }
    const int32_t first = step < 30 ? firstDay_ : ((firstDay_ - 1 + step - 1) / step) * step + 1;
    for (int32_t day = first; day <= lastDay_; day += step) {
        const float x = X(day);
        const float width = step >= kYear ? kYearLabelWidth : kTimeLabelWidth;
        if (x - width / 2 < -plotW_ / 2 - kValueAxisWidth / 2 || x + width / 2 > plotW_ / 2) continue;
        Fill("grid", x, -plotH_ / 2 + 8, 2, 16, "line");
        const std::string text = step >= kYear ? std::to_string(kFirstYear + (day - 1) / kYear)
                                               : (dateText ? dateText(day) : std::to_string(day));
        label(timeAxis_, text, x, -plotH_ / 2 - kTimeAxisHeight / 2, width - 16, HAlign::Center);
    }
}

// The titles on the time axis, the new stages across the plot.
void StoryChart::DrawMarks() {
    for (std::size_t i = 1; i < samples_.size(); ++i) {
        const float x = X(samples_[i].day);
        if (samples_[i].stage != samples_[i - 1].stage) Fill("stage", x, 0, 4, plotH_, "silver");
        if (samples_[i].TitleCount() > samples_[i - 1].TitleCount()) {
            // Over years the ticks stand close: thinner, so that they stay apart.
            Fill("title", x, -plotH_ / 2 + 20, lastDay_ - firstDay_ > 2 * kYear ? 4 : 10, 40, "gold");
        }
    }
}

void StoryChart::DrawLine() {
    // Each chart in a colour of its own, none of the marks' (gold titles, silver stages).
    const char* role = series_ == Series::Place ? "primary" : series_ == Series::Money ? "positive" : "accent";
    // Steps: across at a sample's value to the next sample, then up or down to its value. A
    // run of one value is one piece; samples closer than a few units apart share one.
    std::optional<float> runX;
    float runY = 0;
    float lastX = 0;
    const auto across = [&](float from, float to, float y) {
        Fill("line", (from + to) / 2, y, std::max(to - from, kLine), kLine, role);
    };
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        const std::optional<float> y = Y(samples_[i]);
        const float x = X(samples_[i].day);
        // Ten years of weeks are a few units each: a sample that close to the last one drawn
        // waits for the next (the last one always comes).
        if (runX && y && i + 1 < samples_.size() && x - lastX < kCloser) continue;
        if (!y) {
            if (runX) across(*runX, x, runY);
            runX.reset();
            continue;
        }
        if (!runX) {
            runX = x;
            runY = *y;
        } else if (std::abs(*y - runY) >= 1) {
            across(*runX, x, runY);
            Fill("line", x, (runY + *y) / 2, kLine, std::abs(*y - runY) + kLine, role);
            runX = x;
            runY = *y;
        }
        lastX = x;
    }
    if (runX) across(*runX, lastX, runY);

    // The picked sample: a line down the plot and a mark on the value.
    if (picked_) {
        const float x = X(samples_[*picked_].day);
        Fill("pick", x, 0, 2, plotH_, "muted");
        if (const std::optional<float> y = Y(samples_[*picked_])) Fill("pick", x, *y, 20, 20, "text");
    }
}

void StoryChart::WriteTexts() {
    LayoutTree& tree = layout_.Tree();
    const std::string names[kSeries] = {Tr("Ranking place", "Место в рейтинге", "Ranglistenplatz"),
                                        Tr("Money", "Деньги", "Geld"),
                                        Tr("Strength", "Сила", "Stärke")};
    for (int i = 0; i < kSeries; ++i) {
        const LayoutHandle tab = tabs_[static_cast<std::size_t>(i)];
        const bool shown = static_cast<int>(series_) == i;
        layout_.Paint(tab, shown ? "selected" : "raised");
        LayoutObject* caption = tree.Get(tree.Find(tab, prefix_ + "Tab" + std::to_string(i) + "Text"));
        caption->text = names[i];
        caption->bold = shown;
    }
    tree.Get(legend_[0])->text = Tr("Title", "Титул", "Titel");
    tree.Get(legend_[1])->text = Tr("New stage", "Новый этап", "Neue Stufe");
    tree.Get(empty_)->text = Tr("The story begins with the next day played",
                                "История начнётся со следующего сыгранного дня",
                                "Die Geschichte beginnt mit dem nächsten gespielten Tag");
}

void StoryChart::WriteDetail() {
    LayoutTree& tree = layout_.Tree();
    std::string date, figures, condition;
    if (picked_) {
        const StorySample& s = samples_[*picked_];
        date = (dateText ? dateText(s.day) : std::to_string(s.day)) + " · " + s.club;
        figures = (s.place > 0 ? Tr("Place", "Место", "Platz") + " " + std::to_string(s.place)
                               : Tr("Not ranked", "Вне рейтинга", "Nicht platziert")) +
                  " · " + Tr("Points", "Очки", "Punkte") + " " + FormatGrouped(s.points) + " · " +
                  FormatMoney(s.money) + " · " + Tr("Strength", "Сила", "Stärke") + " " +
                  LocalFixed(s.Strength(), 1, 1);
        condition = Tr("Form", "Форма", "Form") + " " + std::to_string(s.form) + " · " +
                    Tr("Chemistry", "Сыгранность", "Teamchemie") + " " + std::to_string(s.chemistry) +
                    " · " + Tr("Psychology", "Психология", "Psychologie") + " " +
                    std::to_string(s.psychology) + " · " + Tr("Titles", "Титулы", "Titel") + " " +
                    std::to_string(s.TitleCount());
    }
    tree.Get(detail_)->text = std::move(date);
    tree.Get(figures_)->text = std::move(figures);
    tree.Get(condition_)->text = std::move(condition);
    LookEnabled(layout_, back_, tree.Find(back_, prefix_ + "BackArrow"), picked_ && *picked_ > 0,
                "raisedHigh");
    LookEnabled(layout_, on_, tree.Find(on_, prefix_ + "OnArrow"),
                picked_ && *picked_ + 1 < samples_.size(), "raisedHigh");
}

}  // namespace quillor

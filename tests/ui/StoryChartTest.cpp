// The charts of the career's story and the rating sparkline, on a headless layout: where the
// line stands, the clubs' bands and the marks, what a tap on the chart shows, in the player's
// language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Player.h"
#include "core/Stat.h"
#include "support/MemoryMatchRecords.h"
#include "ui/UiFixture.h"
#include "ui/parts/RatingSparkline.h"
#include "ui/parts/StoryChart.h"
#include "ui/text/TranslateObject.h"

namespace quillor {
namespace {

class StoryChartTest : public test::UiFixture {
protected:
    StoryChartTest() {
        const LayoutHandle panel = layout.Panel(tree.Root(), "chartPanel", 0, 0, 1920, 1080);
        chart = std::make_unique<StoryChart>(layout, router, panel, "chart", Box{-800, 800, -500, 400});
        chart->dateText = [](int32_t day) { return "day " + std::to_string(day); };
    }

    static StorySample At(int32_t day, const char* club, int16_t place, int64_t money, int16_t strength) {
        StorySample s;
        s.day = day;
        s.club = club;
        s.place = place;
        s.money = money;
        s.strength = strength;
        return s;
    }
    std::vector<std::string> Texts(const char* name) {
        std::vector<std::string> texts;
        for (const LayoutHandle h : tree.FindAll(chart->Plot(), name)) texts.push_back(tree.Get(h)->text);
        return texts;
    }
    std::size_t Count(const char* name) { return tree.FindAll(chart->Plot(), name).size(); }

    std::unique_ptr<StoryChart> chart;
};

// Two clubs over half a year: the best place at the top, one band a club with its name, a
// gold tick a title and a line a new stage.
TEST_F(StoryChartTest, TheBestPlaceStandsHighestWithTheClubsAndMarksBehindIt) {
    std::vector<StorySample> story = {At(2, "Alpha", 30, 1000, 600), At(8, "Alpha", 10, 5000, 610),
                                      At(15, "Alpha", 20, 3000, 620), At(90, "Bravo", 5, 9000, 700),
                                      At(180, "Bravo", 50, 2000, 640)};
    story[2].titles[3] = 1;  // an online cup
    story[3].titles = {0, 1, 0, 1};
    story[3].stage = 1;
    story[4].titles = story[3].titles;
    story[4].stage = 1;
    chart->Show(story);

    ASSERT_EQ(chart->Shown(), StoryChart::Series::Place);
    const auto y = [&](std::size_t i) { return *chart->ValueY(i); };
    EXPECT_GT(y(3), y(1));  // place 5 over place 10
    EXPECT_GT(y(1), y(2));
    EXPECT_GT(y(2), y(0));
    EXPECT_GT(y(0), y(4));  // place 50 lowest
    EXPECT_EQ(chart->ValueLabels().front(), "#1");
    EXPECT_EQ(Count("band"), 2u);
    EXPECT_EQ(Texts("bandName"), (std::vector<std::string>{"Alpha", "Bravo"}));
    EXPECT_EQ(Count("title"), 2u);
    EXPECT_EQ(Count("stage"), 1u);
    EXPECT_GT(Count("line"), 0u);

    // Money: more money stands higher, and the axis is written in money.
    chart->ShowSeries(StoryChart::Series::Money);
    EXPECT_GT(y(3), y(1));
    EXPECT_GT(y(1), y(4));
    EXPECT_NE(chart->ValueLabels().back().find(" $"), std::string::npos);
    // Tens of millions in millions.
    story[4].money = 92'295'708;
    chart->Show(story);
    chart->ShowSeries(StoryChart::Series::Money);
    EXPECT_EQ(chart->ValueLabels().back(), "100 M $");
    EXPECT_EQ(chart->ValueLabels().front(), "0 $");
    // An unranked day is a gap in the places' line, not a point at the bottom.
    story[2].place = 0;
    chart->Show(story);
    chart->ShowSeries(StoryChart::Series::Place);
    EXPECT_FALSE(chart->ValueY(2).has_value());
}

// A tap on the chart picks the sample nearest to it; the arrows step; the figures are in the
// player's language.
TEST_F(StoryChartTest, ATapShowsTheNearestSamplesDateAndFigures) {
    std::vector<StorySample> story;
    for (int32_t w = 0; w < 30; ++w) story.push_back(At(2 + 7 * w, "Alpha", static_cast<int16_t>(40 - w), 1234567 + w, 772));
    story.back().form = 48;
    chart->Show(story);
    EXPECT_EQ(chart->Picked(), story.size() - 1) << "the last sample is picked at first";
    EXPECT_EQ(chart->DetailText(), "day 205 · Alpha");

    ASSERT_TRUE(driver.Tap("chartStrip0"));
    EXPECT_EQ(chart->Picked(), 0u);
    EXPECT_EQ(chart->DetailText(), "day 2 · Alpha");
    EXPECT_EQ(chart->FiguresText(), "Place 40 · Points 0 · 1 234 567 $ · Strength 77.2");
    ASSERT_TRUE(driver.Tap("chartOn"));
    EXPECT_EQ(chart->Picked(), 1u);
    ASSERT_TRUE(driver.Tap("chartStrip" + std::to_string(chart->StripCount() - 1)));
    EXPECT_EQ(chart->Picked(), story.size() - 1);
    ASSERT_TRUE(driver.Tap("chartOn"));
    EXPECT_EQ(chart->Picked(), story.size() - 1) << "no step past the last sample";

    TranslateObject::language = Language::German;
    chart->Pick(story.size() - 1);
    EXPECT_EQ(chart->FiguresText(), "Platz 11 · Punkte 0 · 1 234 596 $ · Stärke 77,2");
    EXPECT_EQ(chart->ConditionText().rfind("Form 48 · Teamchemie 0", 0), 0u) << chart->ConditionText();
    TranslateObject::language = Language::English;
}

// Ten years of weekly samples on the career end's axis: the line stays a few hundred pieces,
// and still ends on the last sample.
TEST_F(StoryChartTest, TenYearsOfWeeksStayALineOfFewPieces) {
    std::vector<StorySample> story;
    for (int32_t w = 0; w < 514; ++w) story.push_back(At(2 + 7 * w, "Alpha", static_cast<int16_t>(10 + w % 7), 1000, 700));
    chart->Show(story, 1, 3601);
    EXPECT_LT(Count("line"), 400u);
    ASSERT_TRUE(driver.Tap("chartStrip" + std::to_string(chart->StripCount() - 1)));
    EXPECT_EQ(chart->Picked(), story.size() - 1);
}

TEST_F(StoryChartTest, AStoryWithoutSamplesSaysWhenItBegins) {
    chart->Show({});
    EXPECT_FALSE(chart->Picked().has_value());
    EXPECT_TRUE(tree.ActiveInHierarchy(layout["chartEmpty"]));
    EXPECT_TRUE(driver.Tap("chartStrip0"));
    EXPECT_EQ(chart->DetailText(), "");
    EXPECT_EQ(Count("line"), 0u);
}

// The sparkline: the ratings of the last twenty matches the player has lines in, oldest first.
TEST_F(StoryChartTest, TheSparklineDrawsTheLastTwentyRatings) {
    test::MemoryMatchRecords records;
    Player player;
    player.nickname = "ace";
    for (int32_t record = 0; record < 25; ++record) {
        player.stats.push_back(record);
        if (record == 23) continue;  // a match without a line of his
        Stat line;
        line.SetStats("ace");
        line.rounds = 24;
        line.kills = record;  // more kills each match: a rising line
        line.deaths = 16;
        records.AddLine(record, 1 + record, line);
    }
    const std::vector<float> ratings = RatingSparkline::LastRatings(player, records);
    ASSERT_EQ(ratings.size(), RatingSparkline::kMatches);
    EXPECT_TRUE(std::is_sorted(ratings.begin(), ratings.end())) << "oldest first";
    EXPECT_FLOAT_EQ(ratings.back(), player.OneMatchStat(24, records).GetRating());
    EXPECT_FLOAT_EQ(ratings.front(), player.OneMatchStat(4, records).GetRating());

    const LayoutHandle spark = RatingSparkline::Build(layout, tree.Root(), "spark", 0, 0, 200, 24);
    RatingSparkline::Show(layout, spark, ratings);
    const std::size_t drawn = tree.Get(spark)->Children().size();
    EXPECT_GE(drawn, ratings.size() + 1);
    RatingSparkline::Show(layout, spark, {});
    EXPECT_EQ(tree.Get(spark)->Children().size(), 1u) << "the baseline alone";
}

}  // namespace
}  // namespace quillor

// The main menu's news feed: four headlines, the oldest dropped for a new one.

#include "ui/screens/NewsFeed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"

namespace quillor {
namespace {

// The tests compare whole columns of labels, so both the order of the headlines and the empty
// places count.
class News : public test::UiFixture {
protected:
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        // The expected lists rely on FindAll yielding the labels from top to bottom. A label
        // without a headline adds an empty string, so the result keeps its length.
        for (const LayoutHandle label : tree.FindAll(layout["mainUI"], "evNews")) {
            texts.push_back(tree.Get(label)->text);
        }
        return texts;
    }

    NewsFeed feed{layout};
};

TEST_F(News, TheFirstFourFillTheLabelsTopToBottomAndTheFifthPushesTheFirstOut) {
    feed.NewsUpdate("one");
    feed.NewsUpdate("two");
    // The feed fills from the top: after two headlines the lower two labels are still empty.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"one", "two", "", ""}));
    feed.NewsUpdate("three");
    feed.NewsUpdate("four");
    EXPECT_EQ(feed.nupage, 4);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"one", "two", "three", "four"}));
    // With all four labels taken, the texts move up by one and the new one lands at the bottom,
    // while nupage stays at 4.
    feed.NewsUpdate("five");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"two", "three", "four", "five"}));
    feed.NewsUpdate("six");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"three", "four", "five", "six"}));
    EXPECT_EQ(feed.nupage, 4);
}

TEST_F(News, ARowShowsOnceItHoldsAHeadlineAndTheEmptyFeedSaysSo) {
    const auto rowsShown = [&] {
        int shown = 0;
        for (const LayoutHandle label : tree.FindAll(layout["mainUI"], "evNews")) {
            // The active flag checked is that of the label's parent, the row, not of the label
            // itself.
            if (tree.Get(tree.Get(label)->Parent())->ActiveSelf()) ++shown;
        }
        return shown;
    };
    EXPECT_EQ(rowsShown(), 0);
    EXPECT_TRUE(tree.Get(layout["mmNewsEmpty"])->ActiveSelf());
    feed.NewsUpdate("one");
    EXPECT_EQ(rowsShown(), 1);
    EXPECT_FALSE(tree.Get(layout["mmNewsEmpty"])->ActiveSelf());
    // This makes five headlines for four rows, so the count must stop at 4.
    for (const char* news : {"two", "three", "four", "five"}) feed.NewsUpdate(news);
    EXPECT_EQ(rowsShown(), 4);
}

}  // namespace
}  // namespace quillor

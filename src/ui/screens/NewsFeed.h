#pragma once
// The news feed on the main menu: the four latest headlines, oldest at the top. The feed is not
// saved; it starts empty at every start of the game.

#include <array>
#include <cstdint>
#include <string>

#include "platform/LayoutTree.h"

namespace quillor {

class GameLayout;

class NewsFeed {
public:
    static constexpr int kLabels = 4;

    // The feed's objects: the line saying no news has come yet and the headlines' labels.
    struct Parts {
        LayoutHandle empty;
        std::array<LayoutHandle, kLabels> lines{};
    };
    // Builds the feed on the main menu's news page: its title, the empty line and four rows,
    // hidden until they hold a headline.
    static void Build(GameLayout& g, LayoutHandle page);

    // The layout must outlive the feed.
    explicit NewsFeed(GameLayout& layout);

    // Labels already filled (0-4).
    uint8_t nupage = 0;

    // Adds a headline: the first four fill the labels top to bottom; after that the older ones
    // move up one label, the oldest is dropped and the new one goes last.
    void NewsUpdate(const std::string& news);

private:
    void Show(int label);

    LayoutTree& tree_;
    std::array<LayoutHandle, kLabels> evNews_{};
    LayoutHandle empty_;
};

}  // namespace quillor

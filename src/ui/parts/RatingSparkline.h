#pragma once
// A small line of a player's rating over his last matches, for a row of the squad or a player's
// card: one step a match, oldest at the left, against a faint line at a rating of 1.00. The
// scale is the same on every row (0.40 at the bottom, 1.60 at the top, ratings beyond them at
// the edge), so that two players' lines compare at a glance. A player without a recorded match
// shows the baseline alone.
//
// Built of the layout tree's filled rectangles under one panel, made afresh at each Show.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/LayoutTree.h"

namespace quillor {

class GameLayout;
class MatchRecords;
class Player;

class RatingSparkline {
public:
    static constexpr std::size_t kMatches = 20;
    static constexpr float kLowest = 0.4f;
    static constexpr float kHighest = 1.6f;

    // The player's rating in each of his last `count` recorded matches, oldest first (a match
    // whose record holds no line of his is left out).
    static std::vector<float> LastRatings(const Player& player, const MatchRecords& records,
                                          std::size_t count = kMatches);

    // An empty sparkline of w x h at (x, y) under `parent`; touches pass through it.
    static LayoutHandle Build(GameLayout& layout, LayoutHandle parent, const std::string& name,
                              float x, float y, float w, float h);
    // Draws `ratings` into the sparkline, replacing what it showed.
    static void Show(GameLayout& layout, LayoutHandle sparkline, const std::vector<float>& ratings);
};

}  // namespace quillor

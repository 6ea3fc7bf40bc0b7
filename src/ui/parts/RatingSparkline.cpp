/*
 * Turns a player's match records into ratings and draws them as a stepped line of small filled
 * images. LastRatings supplies the values and Build the panel, whose current size Show reads to
 * scale everything. Each Show destroys the panel's children before drawing, so nothing else should
 * be parented there.
 */
#include "ui/parts/RatingSparkline.h"

#include <algorithm>
#include <cmath>

#include "core/MatchRecords.h"
#include "core/Player.h"
#include "ui/framework/GameLayout.h"

namespace quillor {

namespace {

constexpr float kLine = 3;

}  // namespace

std::vector<float> RatingSparkline::LastRatings(const Player& player, const MatchRecords& records,
                                                std::size_t count) {
    std::vector<float> ratings;
    // Walks from the newest match back; `count` limits the ratings kept, not the matches looked
    // at, so older matches make up for skipped ones.
    for (auto it = player.stats.rbegin(); it != player.stats.rend() && ratings.size() < count; ++it) {
        if (records.LoadStats(*it, player.nickname).empty()) continue;
        ratings.push_back(player.OneMatchStat(*it, records).GetRating());
    }
    std::reverse(ratings.begin(), ratings.end());
    return ratings;
}

LayoutHandle RatingSparkline::Build(GameLayout& layout, LayoutHandle parent, const std::string& name,
                                    float x, float y, float w, float h) {
    return layout.Panel(parent, name, x, y, w, h);
}

void RatingSparkline::Show(GameLayout& layout, LayoutHandle sparkline, const std::vector<float>& ratings) {
    LayoutTree& tree = layout.Tree();
    if (!tree.IsValid(sparkline)) return;
    // The handles are copied so that the loop does not depend on a child list that Destroy may
    // change.
    const std::vector<LayoutHandle> old = tree.Get(sparkline)->Children();
    for (const LayoutHandle child : old) tree.Destroy(child);
    const float w = tree.Get(sparkline)->size.x;
    const float h = tree.Get(sparkline)->size.y;
    const auto fill = [&](float x, float y, float fw, float fh, std::string_view role) {
        const LayoutHandle piece = tree.Create(sparkline, LayoutKind::Image, "spark");
        LayoutObject* object = tree.Get(piece);
        object->position = {x, y};
        object->size = {std::max(fw, 1.0f), std::max(fh, 1.0f)};
        object->picture = "comp_line";
        object->color = layout.Role(role);
        object->receivesTouches = false;
    };
    const auto yOf = [&](float rating) {
        // Clamping and the half-line margin keep the stroke inside the panel: with h = 63, a
        // rating of 1.6 gives y = 30 and the stroke's top at 31.5, exactly the edge.
        const float share = (std::clamp(rating, kLowest, kHighest) - kLowest) / (kHighest - kLowest);
        return -h / 2 + kLine / 2 + (h - kLine) * share;
    };
    fill(0, yOf(1.0f), w, 1, "line");
    if (ratings.empty()) return;
    // One step a match across the full width of the twenty, the newest at the right edge.
    const float step = w / static_cast<float>(kMatches);
    // With w = 200 and five ratings, each step is 10 wide and the line runs from 50 to 100. More
    // than kMatches ratings would start left of the panel.
    const float left = w / 2 - step * static_cast<float>(ratings.size());
    float previous = 0;
    for (std::size_t i = 0; i < ratings.size(); ++i) {
        const float x = left + step * static_cast<float>(i);
        const float y = yOf(ratings[i]);
        fill(x + step / 2, y, step, kLine, "primary");
        // The riser stands where two steps meet, and its extra kLine of height fills the corners:
        // from y = 0 to 20 it spans -1.5 to 21.5. Changes under one unit need none.
        if (i > 0 && std::abs(y - previous) >= 1) {
            fill(x, (y + previous) / 2, kLine, std::abs(y - previous) + kLine, "primary");
        }
        previous = y;
    }
}

}  // namespace quillor

#pragma once
// The statistics menu ("stats": a button per table that says what it holds and opens it on
// its tab) and the ranking tables ("statteams", under their title and the two tabs). The
// tables are rows made from one template on a tall content panel, row i at
// (8.5, 4032 - 108 i): with the players tab the hundred best players of the world by rating
// plus a bonus for their club's ranking place; with the teams tab every real club in ranking
// order with its points. The rows are destroyed when the screen hides (the content panel's
// row cleaner), so each opening builds them afresh. The list shows whole rows down to the
// screen's bottom.
//
// A row shows its place (the first three in medal colours), the name, for a player his club
// with its ranking place, and the figure right-aligned in its column; rows alternate their
// shade. Column headers over the scroll view name the selected table's columns, and the
// selected tab carries the marker bar and the bright caption.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/LayoutTree.h"
#include "ui/parts/DeleteChildren.h"

namespace quillor {

class ActionRouter;
class GameLayout;
class LabelTranslator;
class Player;
class Players;
class Screens;
class Teams;

class StatsScreens {
public:
    // Builds the statistics menu under `statsUI` and the content panel and row template under
    // `statteamsUI`. `sttp` is the selected tab (the dashboard's: 0 teams, otherwise players).
    // Every reference must outlive the screens.
    StatsScreens(GameLayout& layout, Screens& screens, LabelTranslator& labels,
                 const Teams& registry, const Players& pool, const uint8_t& sttp);

    static constexpr float kRowX = 8.5f;
    static constexpr float kRowTop = 4032;
    static constexpr float kRowStep = 108;
    static constexpr int kTopPlayers = 100;

    // Builds the rows of the selected table (the drawer of "statteams").
    void Refresh();
    // The rows built by the last Refresh, in order (handles of destroyed rows stop resolving).
    const std::vector<LayoutHandle>& Rows() const { return rows_; }

    // The players table's order: rating + (255 - the 1-based ranking place of the player's
    // club) x 0.01, highest first; equal values keep pool order. The pool's blank entry 0 is
    // left out.
    std::vector<std::shared_ptr<Player>> PlayersByRating() const;

    // Wiring: the drawer of "statteams" and OpenStatsTable:<0 ranking, 1 players>.
    void RegisterActions(ActionRouter& router);

private:
    void BuildMenu(LabelTranslator& labels);
    void BuildHeaders(LabelTranslator& labels);
    void FitList();
    // Shows the column headers of the selected table.
    void ShowSelection();
    LayoutHandle AddRow(const std::string& nickname, const std::string& club,
                        const std::string& value);
    void ClearRows();

    GameLayout& layout_;
    Screens& screens_;
    const Teams& registry_;
    const Players& pool_;
    const uint8_t& sttp_;
    LayoutHandle content_;
    LayoutHandle template_;
    std::vector<LayoutHandle> rows_;
    DeleteChildren cleaner_;
};

}  // namespace quillor

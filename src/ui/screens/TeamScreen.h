#pragma once
// The squad screen ("team"): eleven rows for the squad entries 0 to 10, the first five the
// main roster that plays the matches, the others the bench. A main-roster row, then a bench
// row, swaps the two players; each row's sell button offers its player to the other clubs
// (the transfer market's sale, which asks for a second press to confirm).
//
// Objects, under teamUI, for row r (0 to 10): the row button teamRow<r>
// (SelectPlayerMainRoster:<r> for rows 0 to 4, SelectPlayerBench:<r - 5> for the bench),
// and inside it teamStrength<r>, teamNick<r>, the role icon teamRole<r> (two thirds of its
// size) and the sell button teamSell<r> (SellPlayer:<r>, shown on rows with a player, the
// price of the sale in teamSell<r>Price, disabled when the sale would be refused); rows
// 0 to 4 also have teamForm<r>, teamRating<r> ("0.00") and the selection highlight
// teamSelect<r>. Under the nickname, teamSpark<r> draws his rating over his last matches
// (RatingSparkline).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "club/TransferMarket.h"

namespace quillor {

class ActionRouter;
class GameLayout;
class IconTables;
class LabelTranslator;
class MatchRecords;
class Screens;
class Team;

class TeamScreen {
public:
    static constexpr int kMainRows = 5;
    static constexpr int kBenchRows = 6;
    static constexpr uint8_t kNoSelection = 5;

    // Builds the rows, registers their actions and the drawer. Every reference must outlive
    // the screen; myTeam is read afresh at every use.
    TeamScreen(GameLayout& layout, Screens& screens, ActionRouter& router,
               LabelTranslator& labels, std::shared_ptr<Team>& myTeam, const IconTables& icons);

    // The main-roster row selected for a swap; 5 when none is.
    uint8_t f1 = kNoSelection;

    // The match records a row's line of its player's last ratings is read from (none: no line).
    const MatchRecords* matchRecords = nullptr;

    // Run whenever the squad list is drawn: the transfer market disarms its pending sale
    // confirmation here, so that a sale must be confirmed afresh after the list was shown.
    std::function<void()> onDraw;
    // What the sale of a row's player would bring and whether it would be refused (the
    // transfer market's quote); without it the rows show his market value and look enabled.
    std::function<std::optional<TransferMarket::SaleQuote>(int row)> quoteSale;

    // Draws the squad list; the selection is cleared.
    void TeamUpdate();

    // A main-roster row was tapped: it becomes the only highlighted row and the selection.
    void SelectPlayerMainRoster(int i);
    // A bench row was tapped. Without a selection nothing happens. Otherwise the highlight
    // goes off; when the row holds a player he swaps places with the selected one and the
    // list is redrawn, else the selection stays for a later tap.
    void SelectPlayerBench(int i);

private:
    void Build(LabelTranslator& labels);
    void RegisterActions(ActionRouter& router);
    void Highlight(int row, bool on);

    GameLayout& layout_;
    std::shared_ptr<Team>& myTeam_;
    const IconTables& icons_;
};

}  // namespace quillor

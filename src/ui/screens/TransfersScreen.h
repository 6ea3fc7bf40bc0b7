#pragma once
// The transfer market's screens: "transfers" (the entry, leading to the search or to the
// squad's sell buttons), "transferssettings" (the four filters and the user's money) and
// "transferslist" (six result rows a page). The search state lives here for the whole run:
// the filter codes, the page, the last built list and the pending purchase.
//
// Buttons send TransferSettings:<0-12>, ChoosePlayerToBuy:<row> and, from the squad screen's
// rows, SellPlayer:<row>. TransferSettings is the one entry of the filter, list and training
// map buttons: codes 11 and 12 are the training screen's map selector, handed on to it.
// Purchases and sales are the market's rules; this screen asks the questions and shows the
// answers.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "club/TransferMarket.h"
#include "platform/LayoutTree.h"

namespace quillor {

class ActionRouter;
class GameLayout;
class IconTables;
class LabelTranslator;
class League;
class PlayerNicknames;
class RandomSource;
class Screens;
class Team;
class Teams;

class TransfersScreen {
public:
    static constexpr int kRows = 6;

    // Builds the three screens' objects under their panels and registers the drawer of
    // "transferssettings". Every reference must outlive the screen; myTeam is read at each use,
    // so a new career's team is picked up.
    TransfersScreen(GameLayout& layout, Screens& screens, LabelTranslator& labels,
                    const IconTables& icons, std::shared_ptr<Team>& myTeam, Teams& registry,
                    League& league, const PlayerNicknames& nicknames, RandomSource& random);
    ~TransfersScreen();
    TransfersScreen(const TransfersScreen&) = delete;
    TransfersScreen& operator=(const TransfersScreen&) = delete;

    // The search state.
    TransferFilters filters;                    // all "any" at start
    uint8_t tPage = 0;                          // the page shown, from 0
    bool recall = false;                        // the next build keeps the page
    std::vector<std::shared_ptr<Player>> _ps;   // the last built list
    int cptbi = 0;                              // the row chosen for buying
    std::shared_ptr<Team> tSel;                 // the chosen player's club
    std::string nickSel;                        // the chosen player's nickname
    uint8_t sellP = 0;                          // 1 while a sale waits for its second press

    // The filter and list buttons: 0-7 a filter's previous / next, 8 build the list and show
    // it, 9 / 10 previous / next page, 11 / 12 previous / next map of the training screen
    // (through trainingMap, set by the controller). Other codes do nothing.
    void TransferSettings(int i);
    std::function<void(int code)> trainingMap;

    // Buying: a tapped row asks for confirmation with the player's age and price; the answer
    // runs BuyPlayer (0 declined or refused, 11 squad full, 1 done).
    void ChoosePlayerToBuy(int i);
    ClubStatus BuyPlayer(bool b);

    // Selling from the squad screen: the first press arms the sale and says so, the second
    // sells the row it is pressed on. Showing the squad screen disarms it. A sale that would
    // be refused (too few players left, no club that wants him) says why and arms nothing.
    void SellPlayer(int i);
    // What selling squad row `row` would bring and what it would be refused with (the squad
    // screen's sell buttons show it); nothing for a row without a player.
    std::optional<TransferMarket::SaleQuote> QuoteSale(int row);

    // Writes the filter labels and the user's money (the drawer of "transferssettings").
    void RefreshSettings();

    // Wiring: TransferSettings:<i>, ChoosePlayerToBuy:<row>, SellPlayer:<row>.
    void RegisterActions(ActionRouter& router);

private:
    static int32_t PriceOf(const Player& player);
    void ShowPaging();
    void Build();
    void FillPage();
    std::string FilterLabel(TransferFilters::Kind kind) const;
    void SetRoleIcon(const std::string& image, Role role);
    TransferMarket Market();

    GameLayout& layout_;
    Screens& screens_;
    LabelTranslator& labels_;
    const IconTables& icons_;
    std::shared_ptr<Team>& myTeam_;
    Teams& registry_;
    League& league_;
    const PlayerNicknames& nicknames_;
    RandomSource& random_;
    LayoutHandle teamPanel_;
    LayoutListenerId teamShown_ = 0;
};

}  // namespace quillor

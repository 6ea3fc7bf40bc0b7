/*
 * Lists the league's players in a fixed set of rows and signs one after a confirmation. The
 * constructor builds the rows and registers Refresh as the screen's drawer. A row's button comes
 * back through the router to LeagueContract, which remembers the row in lSel and opens the
 * question; the answer reaches LeagueGetPlayer through popupQuest. RegisterActions has to be
 * called before the buttons can arrive here.
 */
#include "ui/LeagueScreen.h"

#include <charconv>
#include <string_view>

#include "club/League.h"
#include "core/NumberFormat.h"
#include "core/Team.h"
#include "ui/ActionRouter.h"
#include "ui/ClubScreenParts.h"
#include "ui/GameLayout.h"
#include "ui/IconTables.h"
#include "ui/Screens.h"
#include "ui/TranslateObject.h"

namespace quillor {

namespace {

// The constructor and Refresh meet through these names, so a part must be spelled alike in both:
// row 2 with "Nick" gives leagueRow2Nick, and an empty part names the bar itself.
std::string RowName(int row, const char* part) { return "leagueRow" + std::to_string(row) + part; }

}  // namespace

LeagueScreen::LeagueScreen(GameLayout& layout, Screens& screens, LabelTranslator& labels,
                           const IconTables& icons, std::shared_ptr<Team>& myTeam,
                           Teams& registry, League& league)
    : layout_(layout), screens_(screens), labels_(labels), icons_(icons), myTeam_(myTeam),
      registry_(registry), league_(league) {
    LayoutHandle panel = layout_["leagueUI"];
    FixedLabel(layout_, labels_, panel, "leagueTitle", 0, 450, 900, 80, 52, "league.title");
    FixedLabel(layout_, labels_, panel, "leagueHint", 0, 380, 1200, 50, 30, "league.hint");
    for (int row = 0; row < League::kSize; ++row) {
        // Rows step down by 72 and are 66 high, which leaves a gap of 6: row 0 sits at 300, row 1
        // at 228.
        const float y = 300 - 72.0f * static_cast<float>(row);
        LayoutHandle bar = layout_.Panel(panel, RowName(row, ""), 100, y, 1200, 66);
        LayoutHandle icon = layout_.Image(bar, RowName(row, "Role"), -500, 0, 90, 90);
        // Two thirds of 90 draws the icon at 60, so it fits inside the 66 high bar.
        layout_.Tree().Get(icon)->scale = {2.0f / 3, 2.0f / 3, 2.0f / 3};
        layout_.Label(bar, RowName(row, "Strength"), -360, 0, 140, 60, 34);
        layout_.Label(bar, RowName(row, "Nick"), -60, 0, 400, 60, 34);
        CaptionedButton(layout_, labels_, bar, RowName(row, "Sign"), 420, 0, 240, 60,
                        "LeagueContract:" + std::to_string(row), "league.sign");
    }
    screens_.SetScreenDrawer("league", [this] { Refresh(); });
}

void LeagueScreen::Refresh() {
    LayoutTree& tree = layout_.Tree();
    for (int row = 0; row < League::kSize; ++row) {
        // With 3 players, rows 0 to 2 are filled; the others lose their icon and button and have
        // their texts emptied, so nothing stays from a longer list.
        const bool filled = static_cast<std::size_t>(row) < league_.players.size();
        tree.SetActive(layout_[RowName(row, "Role")], filled);
        tree.SetActive(layout_[RowName(row, "Sign")], filled);
        if (!filled) {
            SetText(layout_, RowName(row, "Strength"), "");
            SetText(layout_, RowName(row, "Nick"), "");
            continue;
        }
        const Player& player = *league_.players[static_cast<std::size_t>(row)];
        SetText(layout_, RowName(row, "Strength"), std::to_string(player.strength));
        SetText(layout_, RowName(row, "Nick"), player.nickname);
        if (std::optional<std::string> icon = icons_.RoleIcon(player.role)) {
            tree.Get(layout_[RowName(row, "Role")])->picture = *icon;
        }
    }
}

void LeagueScreen::LeagueContract(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= league_.players.size()) return;
    // The answer callback receives only yes or no, so the chosen row has to be kept here until
    // then. It is an index into the players, not a copy of one.
    lSel = static_cast<uint8_t>(i);
    const int32_t price = League::ContractPrice(*league_.players[lSel]);
    screens_.popupQuest = [this](bool b) { return LeagueGetPlayer(b); };
    screens_.changeQuest = "league";
    screens_.ShowPopUpAsk(Tr("Player's contract price: ", "Стоимость контракта игрока: ",
                             "Vertragspreis des Spielers: ") +
                              FormatMoney(price),
                          false);
}

uint8_t LeagueScreen::LeagueGetPlayer(bool b) {
    // A refusal returns before the league or the club is touched. Without a club the result is 0
    // and no message appears.
    if (!b) return kDeclined;
    if (!myTeam_) return 0;
    const ClubOutcome outcome = league_.GetPlayer(lSel, *myTeam_, registry_);
    if (outcome.message) screens_.ShowPopUp(Tr(*outcome.message));
    return outcome.status;
}

void LeagueScreen::RegisterActions(ActionRouter& router) {
    router.Register("LeagueContract", [this](std::string_view argument) {
        int i = 0;
        const auto [end, error] =
            std::from_chars(argument.data(), argument.data() + argument.size(), i);
        // from_chars stops at the first character that is no digit without reporting an error, so
        // "3x" gives 3 and is refused only by the end test. An empty argument fails with an error.
        if (error != std::errc() || end != argument.data() + argument.size()) return false;
        // The limit is the number of rows, not of players: an empty row still counts as handled,
        // and LeagueContract then ignores it.
        if (i < 0 || i >= League::kSize) return false;
        LeagueContract(i);
        return true;
    });
}

}  // namespace quillor

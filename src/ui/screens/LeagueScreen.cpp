/*
 * Builds a fixed grid of named rows once and afterwards only rewrites their contents from the
 * league's player list. The constructor creates the objects and Refresh finds them again by the
 * same names, so both must agree on them. A tap passes through the router to LeagueContract, which
 * either shows a refusal or stores the row in lSel and asks for the price. LeagueGetPlayer then
 * acts on lSel when the answer comes.
 */
#include "ui/screens/LeagueScreen.h"

#include <string_view>

#include "club/League.h"
#include "core/NumberFormat.h"
#include "core/Team.h"
#include "ui/framework/ActionRouter.h"
#include "ui/parts/ClubScreenParts.h"
#include "ui/framework/GameLayout.h"
#include "ui/parts/IconTables.h"
#include "ui/framework/Screens.h"
#include "ui/text/TranslateObject.h"

namespace quillor {

namespace {

// Row 7 with part "Nick" gives "leagueRow7Nick"; an empty part names the row's bar itself.
std::string RowName(int row, const char* part) { return "leagueRow" + std::to_string(row) + part; }

// Ten rows in two cards of six columns, five rows each, the first five on the left.
constexpr int kRowsPerCard = 5;
constexpr float kCardTop = 360;
constexpr float kRowHeight = 112;
constexpr float kRowGap = 16;
// From the top: 16 padding, a 32 header and a 12 gap, then the rows with gaps between them, and 16
// padding below. That is 60 + 5 * 112 + 4 * 16 + 16 = 700.
constexpr float kCardHeight = 16 + 32 + 12 + kRowsPerCard * kRowHeight +
                              (kRowsPerCard - 1) * kRowGap + 16;
// Leaves one kPadding free at each side of the card.
constexpr float kRowWidth = grid::SpanWidth(6) - 2 * grid::kPadding;
// Where a row's parts stand, from its centre. The sign button carries the contract price.
constexpr float kIconX = -336, kNickX = -196, kNickW = 184, kStrengthX = -36, kStrengthW = 120,
                kAgeX = 90, kAgeW = 116, kSignX = 256, kSignW = 200;

}  // namespace

LeagueScreen::LeagueScreen(GameLayout& layout, Screens& screens, LabelTranslator& labels,
                           const IconTables& icons, std::shared_ptr<Team>& myTeam,
                           Teams& registry, League& league)
    : layout_(layout), screens_(screens), labels_(labels), icons_(icons), myTeam_(myTeam),
      registry_(registry), league_(league) {
    using namespace grid;
    const LayoutHandle panel = layout_["leagueUI"];
    ScreenTitle(layout_, labels_, panel, "leagueTitle", "league.title");
    TextLabel(layout_, labels_, panel, "leagueHint", kCentreX, kCardTop + 32, SpanWidth(12), 36,
              "league.hint", "caption", "muted");
    // Half the card's height, 350: the top edge measured from the card's centre, which the y
    // positions of its children count from. The card's own centre is therefore at 360 - 350 = 10.
    const float top = kCardHeight / 2;
    for (int side = 0; side < League::kSize / kRowsPerCard; ++side) {
        const std::string s = std::to_string(side);
        const LayoutHandle card = Card(layout_, panel, "leagueCard" + s, SpanCentre(6 * side, 6),
                                       kCardTop - top, SpanWidth(6), kCardHeight, kSurfaceCard);
        const float headerY = top - 16 - 16;
        ColumnHeader(layout_, labels_, card, "leagueColumnRole" + s, kIconX, headerY, 96, 32,
                     "column.role", HAlign::Center);
        ColumnHeader(layout_, labels_, card, "leagueColumnNick" + s, kNickX, headerY, kNickW, 32,
                     "column.nickname", HAlign::Left);
        ColumnHeader(layout_, labels_, card, "leagueColumnStrength" + s, kStrengthX, headerY,
                     kStrengthW, 32, "column.strength", HAlign::Right);
        ColumnHeader(layout_, labels_, card, "leagueColumnAge" + s, kAgeX, headerY, kAgeW, 32,
                     "transfers.age", HAlign::Right);
        ColumnHeader(layout_, labels_, card, "leagueColumnPrice" + s, kSignX, headerY, kSignW,
                     32, "transfers.price", HAlign::Center);
        for (int k = 0; k < kRowsPerCard; ++k) {
            // Rows count on across the cards: the third row (k = 2) of the right card (side 1) is
            // 1 * 5 + 2 = 7, the index of its player in the pool.
            const int row = side * kRowsPerCard + k;
            // The centre of the row. The first stands at 350 - 60 - 56 = 234 and each next one 128
            // lower, so the fifth is at -278 and ends at -334, 16 above the card's bottom edge.
            const float y = top - 16 - 32 - 12 - kRowHeight / 2 -
                            (kRowHeight + kRowGap) * static_cast<float>(k);
            const LayoutHandle bar =
                TableRow(layout_, card, RowName(row, ""), 0, y, kRowWidth, kRowHeight, k);
            const LayoutHandle icon = layout_.Image(bar, RowName(row, "Role"), kIconX, 0, 96, 96);
            layout_.Paint(icon, "text");
            // The 96-unit picture is drawn at 64.
            layout_.Tree().Get(icon)->scale = {2.0f / 3, 2.0f / 3, 2.0f / 3};
            Cell(layout_, bar, RowName(row, "Nick"), kNickX, 0, kNickW, 56, "body", "text",
                 HAlign::Left);
            Cell(layout_, bar, RowName(row, "Strength"), kStrengthX, 0, kStrengthW, 56, "number",
                 "text", HAlign::Right);
            Cell(layout_, bar, RowName(row, "Age"), kAgeX, 0, kAgeW, 56, "number", "text",
                 HAlign::Right);
            PriceButton(layout_, labels_, bar, RowName(row, "Sign"), kSignX, 0, kSignW, kTouch,
                        "LeagueContract:" + std::to_string(row), "league.sign");
        }
    }
    screens_.SetScreenDrawer("league", [this] { Refresh(); });
}

// Goes through all the rows, not just the players present, so that rows filled by an earlier,
// longer pool are emptied again.
void LeagueScreen::Refresh() {
    LayoutTree& tree = layout_.Tree();
    for (int row = 0; row < League::kSize; ++row) {
        const bool filled = static_cast<std::size_t>(row) < league_.players.size();
        tree.SetActive(layout_[RowName(row, "Role")], filled);
        tree.SetActive(layout_[RowName(row, "Sign")], filled);
        // The role icon and the sign button are hidden, while the text cells stay active and are
        // blanked.
        if (!filled) {
            for (const char* part : {"Strength", "Nick", "Age"}) SetText(layout_, RowName(row, part), "");
            continue;
        }
        const Player& player = *league_.players[static_cast<std::size_t>(row)];
        SetText(layout_, RowName(row, "Strength"), std::to_string(player.strength));
        SetText(layout_, RowName(row, "Nick"), player.nickname);
        SetText(layout_, RowName(row, "Age"), std::to_string(player.age));
        SetText(layout_, RowName(row, "SignPrice"), FormatMoney(League::ContractPrice(player)));
        // A signing that can only be refused looks disabled; its tap says why.
        LookPriceEnabled(layout_, layout_[RowName(row, "Sign")],
                         !myTeam_ || !League::SigningRefusal(player, *myTeam_));
        if (std::optional<std::string> icon = icons_.RoleIcon(player.role)) {
            tree.Get(layout_[RowName(row, "Role")])->picture = *icon;
        }
    }
}

// Checks the rules before asking, so a signing that would be refused never reaches the question
// and leaves lSel as it was.
void LeagueScreen::LeagueContract(int i) {
    // Refresh hides the button of an empty row, but the index is still checked here because the
    // router only limits it to League::kSize, not to the current number of players.
    if (i < 0 || static_cast<std::size_t>(i) >= league_.players.size()) return;
    const Player& player = *league_.players[static_cast<std::size_t>(i)];
    if (myTeam_) {
        if (std::optional<Message> refusal = League::SigningRefusal(player, *myTeam_)) {
            screens_.ShowPopUp(Tr(*refusal));
            return;
        }
    }
    // Stored before the question is asked, because the answer carries only yes or no and
    // LeagueGetPlayer reads the row from here.
    lSel = static_cast<uint8_t>(i);
    const int32_t price = League::ContractPrice(player);
    screens_.Ask({.text = Tr("Player's contract price: ", "Стоимость контракта игрока: ",
                             "Vertragspreis des Spielers: ") +
                          FormatMoney(price),
                  .onAnswer = [this](bool b) { return LeagueGetPlayer(b); },
                  .next = "league"});
}

// Declining returns before the league is touched. Without a team a yes gives kRefused and shows no
// pop-up; otherwise the league decides, and its message, if there is one, is shown before its
// status is returned.
ClubStatus LeagueScreen::LeagueGetPlayer(bool b) {
    if (!b) return kDeclined;
    if (!myTeam_) return kRefused;
    const ClubOutcome outcome = league_.GetPlayer(lSel, *myTeam_, registry_);
    if (outcome.message) screens_.ShowPopUp(Tr(*outcome.message));
    return outcome.status;
}

void LeagueScreen::RegisterActions(ActionRouter& router) {
    router.Register("LeagueContract", [this](std::string_view argument) {
        int i = 0;
        // Returns false for an argument that does not parse as a row index, so LeagueContract is
        // not called with it.
        if (!ActionRouter::ParseIndex(argument, League::kSize, i)) return false;
        LeagueContract(i);
        return true;
    });
}

}  // namespace quillor

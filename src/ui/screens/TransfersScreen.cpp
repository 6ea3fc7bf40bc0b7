/*
 * Runs the transfer market's screens: the entry tiles, the filters, the paged results with their
 * purchases, and the sale of a player from the squad screen. Taps arrive through RegisterActions,
 * and TransferSettings spreads one numeric code over the filters, the search, the page turns and
 * the training screen's map arrows. A search stores its result in _ps; together with tPage it
 * tells which player a row stands for, so filling, choosing and buying must all compute that index
 * alike. Purchases and sales are each confirmed first, by a question for the one and a second
 * press for the other. The rules of the market itself stay in TransferMarket.
 */
#include "ui/screens/TransfersScreen.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "core/NumberFormat.h"
#include "core/Team.h"
#include "core/Teams.h"
#include "ui/framework/ActionRouter.h"
#include "ui/parts/ClubScreenParts.h"
#include "ui/framework/GameLayout.h"
#include "ui/parts/IconTables.h"
#include "ui/framework/Screens.h"
#include "ui/text/TranslateObject.h"

namespace quillor {

namespace {

using Kind = TransferFilters::Kind;

// The four filter lines of the settings screen, top to bottom.
struct FilterLine {
    Kind kind;
    const char* name;
    const char* captionKey;
};
// The names are prefixes: transferAge yields transferAgeLine, transferAgePrev, transferAgeText and
// so on. RefreshSettings writes to the same names, spelled out there.
constexpr FilterLine kFilterLines[] = {
    {Kind::kRole, "transferRole", "transfers.role"},
    {Kind::kAge, "transferAge", "transfers.age"},
    {Kind::kLevel, "transferLevel", "transfers.level"},
    {Kind::kRating, "transferRating", "transfers.rating"},
};

// The settings card: the four filters and the budget as rows of eight columns.
constexpr float kLineHeight = 104;
constexpr float kLineGap = 16;
constexpr int kLines = 5;
// Gives 5 x 104 + 4 x 16 + 32 = 616, the last 32 being a margin of 16 above and below the lines.
// kLines counts the four filters and the budget, so another filter line needs it raised.
constexpr float kSettingsHeight = kLines * kLineHeight + (kLines - 1) * kLineGap + 32;
constexpr float kLineWidth = grid::SpanWidth(8) - 2 * grid::kPadding;
// A filter's selector, right-aligned on its line: previous, the value, next.
constexpr float kNextX = kLineWidth / 2 - 16 - grid::kTouch / 2;
constexpr float kValueW = 232;
constexpr float kValueX = kNextX - grid::kTouch / 2 - 16 - kValueW / 2;
// The three parts are placed from right to left with 16 units between them: the next arrow ends 16
// before the line's edge, the value stands left of it and this arrow left of the value. A wider
// kValueW therefore pushes only the value's centre and this arrow.
constexpr float kPrevX = kValueX - kValueW / 2 - 16 - grid::kTouch / 2;

// The result table: a header line and six rows on a card across the twelve columns.
constexpr float kListRowHeight = 104;
constexpr float kListRowGap = 12;
// With six rows this is 60 + 6 x 104 + 5 x 12 + 16 = 760: 60 for the column headers, 16 below the
// last row.
constexpr float kListHeight =
    60 + TransfersScreen::kRows * kListRowHeight + (TransfersScreen::kRows - 1) * kListRowGap + 16;
constexpr float kListRowWidth = grid::SpanWidth(12) - 2 * grid::kPadding;
struct ListColumn {
    const char* part;       // the row's object, "" for the icon
    const char* headerKey;  // its column header
    float x, w;
    HAlign align;
};
// Serves the headers and the cells alike, so a column moved here moves in both. Build tells the
// special columns apart by their part name: Role becomes an image, Nick two lines, Buy a button,
// and the others plain numbers.
constexpr ListColumn kListColumns[] = {
    {"Role", "column.role", -744, 96, HAlign::Center},
    {"Nick", "column.nickname", -456, 480, HAlign::Left},
    {"Level", "transfers.level", 40, 144, HAlign::Right},
    {"Rating", "column.rating", 240, 160, HAlign::Right},
    {"Buy", "transfers.price", 656, 240, HAlign::Center},
};

// An empty part names the row itself: RowName(2, "") is transferRow2 and RowName(2, "Buy") is
// transferRow2Buy, whose price text is transferRow2BuyPrice.
std::string RowName(int row, const char* part) { return "transferRow" + std::to_string(row) + part; }

// Codes and rows of the screen's actions have no upper bound of their own.
constexpr int kAnyIndex = std::numeric_limits<int>::max();

}  // namespace

TransfersScreen::TransfersScreen(GameLayout& layout, Screens& screens, LabelTranslator& labels,
                                 const IconTables& icons, std::shared_ptr<Team>& myTeam,
                                 Teams& registry, League& league,
                                 const PlayerNicknames& nicknames, RandomSource& random)
    : layout_(layout), screens_(screens), labels_(labels), icons_(icons), myTeam_(myTeam),
      registry_(registry), league_(league), nicknames_(nicknames), random_(random) {
    // The actions are not registered here; RegisterActions has to be called separately before taps
    // have an effect.
    Build();
    teamPanel_ = screens_.PanelOf("team");
    // A sale waits for its second press in sellP. Clearing it whenever the squad panel appears
    // means that a first press made on an earlier visit does not count.
    teamShown_ = layout_.Tree().AddActiveListener(teamPanel_, [this](LayoutHandle, bool shown) {
        if (shown) sellP = 0;
    });
    screens_.SetScreenDrawer("transferssettings", [this] { RefreshSettings(); });
}

// The listener captures this, so it must be gone before the object is. Both the panel and the
// listener's handle are kept for this call.
TransfersScreen::~TransfersScreen() { layout_.Tree().RemoveListener(teamPanel_, teamShown_); }

// --- Building the screens --------------------------------------------------------------------

void TransfersScreen::Build() {
    using namespace grid;
    LayoutTree& tree = layout_.Tree();

    // The entry: two large tiles, the search and the squad's sale.
    const LayoutHandle entry = layout_["transfersUI"];
    ScreenTitle(layout_, labels_, entry, "transfersTitle", "transfers.title");
    struct Tile {
        const char* name;
        const char* action;
        const char* key;
        const char* icon;
        int firstColumn;
        bool primary;
    };
    const Tile tiles[] = {
        {"transfersFind", "SwitchMenu:transferssettings", "transfers.findPlayers", "club_search", 0,
         true},
        {"transfersSell", "SwitchMenu:team", "transfers.sellPlayers", "club_sell", 6, false},
    };
    for (const Tile& tile : tiles) {
        const std::string name = tile.name;
        const LayoutHandle button = layout_.Button(entry, name, SpanCentre(tile.firstColumn, 6), 40,
                                                   SpanWidth(6), 360, tile.action);
        const LayoutHandle icon = layout_.Image(button, name + "Icon", 0, 48, 128, 128, tile.icon);
        const LayoutHandle caption = TextLabel(layout_, labels_, button, name + "Caption", 0, -96,
                                               SpanWidth(6) - 64, 64, tile.key, "header");
        tree.Get(caption)->bold = true;
        // PaintButton sets the caption's style as well, so the Style call below has to come after
        // it to have the last word.
        PaintButton(layout_, button, caption, tile.primary);
        // Both tiles keep their large caption: the primary look alone would make the search's
        // smaller than the sale's beside it.
        layout_.Style(caption, "header", tile.primary ? "primaryText" : "text");
        layout_.Paint(icon, tile.primary ? "primaryText" : "text");
    }

    // The filters: one line each, the value between its two arrows; the budget below them.
    const LayoutHandle settings = layout_["transfersSettingsUI"];
    ScreenTitle(layout_, labels_, settings, "transfersFilters", "transfers.filters");
    const LayoutHandle card = Card(layout_, settings, "transfersFilterCard", kCentreX,
                                   kBodyTop - kSettingsHeight / 2, SpanWidth(8), kSettingsHeight, kSurfaceCard);
    auto lineY = [](int line) {
        return kSettingsHeight / 2 - 16 - kLineHeight / 2 -
               (kLineHeight + kLineGap) * static_cast<float>(line);
    };
    constexpr float captionX = -kLineWidth / 2 + 24 + 180;
    int index = 0;
    for (const FilterLine& line : kFilterLines) {
        const std::string name = line.name;
        // Two codes belong to one filter, the even one for its previous value and the odd one for
        // its next. TransferSettings reverses this with i / 2 and i % 2, so both places must
        // change together.
        const auto code = static_cast<int>(line.kind) * 2;
        const LayoutHandle row = TableRow(layout_, card, name + "Line", 0, lineY(index),
                                          kLineWidth, kLineHeight, index);
        ++index;
        TextLabel(layout_, labels_, row, name + "Caption", captionX, 0, 360, 56, line.captionKey,
                  "body", "text", HAlign::Left);
        ArrowButton(layout_, row, name + "Prev", kPrevX, 0,
                    "TransferSettings:" + std::to_string(code), false);
        // The role is shown as a picture and has no text object, which is why RefreshSettings
        // treats it differently from the other three.
        if (line.kind == Kind::kRole) {
            layout_.Paint(layout_.Image(row, name + "Icon", kValueX, 0, 72, 72), "text");
        } else {
            const LayoutHandle value =
                Cell(layout_, row, name + "Text", kValueX, 0, kValueW, 56, "number", "text");
            tree.Get(value)->bold = true;
        }
        ArrowButton(layout_, row, name + "Next", kNextX, 0,
                    "TransferSettings:" + std::to_string(code + 1), true);
    }
    // After the loop index is 4, so the budget takes the line below the last filter and continues
    // the rows' numbering.
    const LayoutHandle budget = TableRow(layout_, card, "transfersBudgetLine", 0, lineY(index),
                                         kLineWidth, kLineHeight, index);
    TextLabel(layout_, labels_, budget, "transfersBudgetCaption", captionX, 0, 360, 56,
              "transfers.yourBudget", "body", "muted", HAlign::Left);
    // The cell is 440 wide and its centre lies 220 left of the next arrow's outer edge, so the
    // money ends flush with the arrows above it.
    const LayoutHandle money = Cell(layout_, budget, "transfersMoney", kNextX + kTouch / 2 - 220, 0,
                                    440, 56, "number", "text", HAlign::Right);
    tree.Get(money)->bold = true;
    ActionButton(layout_, labels_, settings, "transfersShow", kCentreX,
                 kBodyTop - kSettingsHeight - 32 - 52, SpanWidth(4), 104, "TransferSettings:8",
                 "transfers.show", true);

    // The results: six rows a page under the column headers, the page turn below.
    const LayoutHandle list = layout_["transfersListUI"];
    ScreenTitle(layout_, labels_, list, "transfersResults", "transfers.results");
    const LayoutHandle table = Card(layout_, list, "transfersTable", kCentreX,
                                    kBodyTop - kListHeight / 2, SpanWidth(12), kListHeight, kSurfaceCard);
    for (const ListColumn& column : kListColumns) {
        ColumnHeader(layout_, labels_, table, std::string("transfersColumn") + column.part,
                     column.x, kListHeight / 2 - 32, column.w, 32, column.headerKey,
                     column.align);
    }
    for (int row = 0; row < kRows; ++row) {
        // Row 0 stands at 380 - 60 - 52 = 268 and each next one 116 lower.
        const float y = kListHeight / 2 - 60 - kListRowHeight / 2 -
                        (kListRowHeight + kListRowGap) * static_cast<float>(row);
        const LayoutHandle bar =
            TableRow(layout_, table, RowName(row, ""), 0, y, kListRowWidth, kListRowHeight, row);
        for (const ListColumn& column : kListColumns) {
            const std::string part = column.part;
            if (part == "Role") {
                const LayoutHandle icon =
                    layout_.Image(bar, RowName(row, "Role"), column.x, 0, 64, 64);
                layout_.Paint(icon, "text");
            } else if (part == "Nick") {
                // The nickname over the player's age and club.
                Cell(layout_, bar, RowName(row, column.part), column.x, 18, column.w, 52, "body",
                     "text", column.align);
                Cell(layout_, bar, RowName(row, "About"), column.x, -26, column.w, 40, "caption",
                     "muted", column.align);
            } else if (part == "Buy") {
                // The purchase with its price: what the tap would spend.
                PriceButton(layout_, labels_, bar, RowName(row, "Buy"), column.x, 0, column.w,
                            kTouch, "ChoosePlayerToBuy:" + std::to_string(row), "transfers.buy");
            } else {
                Cell(layout_, bar, RowName(row, column.part), column.x, 0, column.w, 56, "number",
                     "text", column.align);
            }
        }
        // Rows stay hidden until FillPage has a player for them.
        tree.SetActive(bar, false);
    }
    const float pageY = kBodyTop - kListHeight - 32 - kTouch / 2;
    ActionButton(layout_, labels_, list, "transfersPrev", kCentreX - 296, pageY, 400, kTouch,
                 "TransferSettings:9", "transfers.previousPage");
    const LayoutHandle page =
        Cell(layout_, list, "transfersPage", kCentreX, pageY, 190, kTouch, "header", "text");
    tree.Get(page)->bold = true;
    ActionButton(layout_, labels_, list, "transfersNext", kCentreX + 296, pageY, 400, kTouch,
                 "TransferSettings:10", "transfers.nextPage");
}

// --- Filters and the list --------------------------------------------------------------------

void TransfersScreen::TransferSettings(int i) {
    // Code 5, for example, is filter 2 and odd, so that filter moves to its next value. Only the
    // settings are redrawn; the results keep the last search until code 8 runs.
    if (i >= 0 && i <= 7) {
        const auto kind = static_cast<Kind>(i / 2);
        if (i % 2 == 0) {
            filters.Previous(kind);
        } else {
            filters.Next(kind);
        }
        RefreshSettings();
        return;
    }
    switch (i) {
        case 8: {
            // Runs for a page turn as well as for a new search, because codes 9 and 10 end up
            // here. recall tells the two apart: a page turn sets it and keeps tPage, a new search
            // finds it false and starts at page 0. It is cleared at once so that it holds for one
            // pass only.
            _ps = Market().BuildList(filters);
            if (!recall) tPage = 0;
            recall = false;
            FillPage();
            ShowPaging();
            screens_.SwitchMenu("transferslist");
            break;
        }
        case 9:
            // On the first page the number stays, and the list is still built and shown again.
            if (tPage > 0) --tPage;
            recall = true;
            TransferSettings(8);
            break;
        case 10:
            // Only a full page leads on; after the last full page comes an empty one.
            if (_ps.size() >= static_cast<std::size_t>(tPage + 1) * kRows) ++tPage;
            recall = true;
            TransferSettings(8);
            break;
        case 11:
        case 12:
            // The map arrows share this action but belong to the training screen, which is reached
            // through this callback; without one the codes do nothing.
            if (trainingMap) trainingMap(i);
            break;
        default: break;
    }
}

void TransfersScreen::FillPage() {
    LayoutTree& tree = layout_.Tree();
    // All rows are hidden first, so a short page leaves no players of the previous page below its
    // own.
    for (int row = 0; row < kRows; ++row) tree.SetActive(layout_[RowName(row, "")], false);
    const std::size_t start = static_cast<std::size_t>(tPage) * kRows;
    // The comparison comes before the subtraction because the sizes are unsigned: on a page past
    // the end _ps.size() - start would wrap to a huge number. With 8 players, page 1 starts at 6
    // and shows 2 rows.
    const std::size_t shown = start < _ps.size() ? std::min<std::size_t>(kRows, _ps.size() - start) : 0;
    for (std::size_t k = 0; k < shown; ++k) {
        const int row = static_cast<int>(k);
        const Player& player = *_ps[start + k];
        SetText(layout_, RowName(row, "Rating"), LocalFixed(player.GetRating(), 1, 2));
        SetText(layout_, RowName(row, "Level"), std::to_string(player.strength));
        SetText(layout_, RowName(row, "BuyPrice"), FormatMoney(PriceOf(player)));
        SetText(layout_, RowName(row, "Nick"), player.nickname);
        SetText(layout_, RowName(row, "About"),
                Tr("Age ", "Возраст ", "Alter ") + std::to_string(player.age) + " · " +
                    (player.teamName == kFreeTeamName ? Tr("free agent", "свободный агент", "vereinslos")
                                                      : player.teamName));
        SetRoleIcon(RowName(row, "Role"), player.role);
        // A purchase that can only be refused looks disabled; its tap says why.
        const bool possible = !myTeam_ || !TransferMarket::PurchaseRefusal(*myTeam_, player, PriceOf(player));
        LookPriceEnabled(layout_, layout_[RowName(row, "Buy")], possible);
        // Shown last, once its texts and icon are those of the new player.
        tree.SetActive(layout_[RowName(row, "")], true);
    }
}

// "page / pages", where the pages are those next can reach: after the last full page comes an
// empty one. The buttons that cannot turn look disabled (their taps change nothing).
void TransfersScreen::ShowPaging() {
    // Matches the limit in code 10: 12 players give 12 / 6 + 1 = 3 pages, the third one empty, and
    // 8 players give 2. An empty result still counts as one page.
    const int pages = static_cast<int>(_ps.size() / kRows) + 1;
    SetText(layout_, "transfersPage", std::to_string(tPage + 1) + " / " + std::to_string(pages));
    LayoutTree& tree = layout_.Tree();
    const LayoutHandle previous = layout_["transfersPrev"];
    const LayoutHandle next = layout_["transfersNext"];
    LookEnabled(layout_, previous, tree.Find(previous, "transfersPrevCaption"), tPage > 0);
    LookEnabled(layout_, next, tree.Find(next, "transfersNextCaption"), tPage + 1 < pages);
}

void TransfersScreen::RefreshSettings() {
    // Code 0 means any role, so the roles are stored one higher than their enum value: code 1 is
    // the role with value 0.
    const uint8_t role = filters.codes[Kind::kRole];
    SetRoleIcon("transferRoleIcon", role == 0 ? Role::O_NOT_SET : static_cast<Role>(role - 1));
    SetText(layout_, "transferAgeText", FilterLabel(Kind::kAge));
    SetText(layout_, "transferLevelText", FilterLabel(Kind::kLevel));
    SetText(layout_, "transferRatingText", FilterLabel(Kind::kRating));
    if (myTeam_) SetText(layout_, "transfersMoney", FormatMoney(myTeam_->money));
}

std::string TransfersScreen::FilterLabel(Kind kind) const {
    const int code = filters.codes[kind];
    // Zero is the open filter for all kinds, so it is handled before the ranges.
    if (code == 0) return Tr("ANY", "ЛЮБОЙ", "ALLE");
    switch (kind) {
        case Kind::kAge:
            // A code is the lower end of a four year span: 20 reads 20-23. The first and last
            // spans are left open, so 16 shows only its upper end, 19, and 32 only its lower end.
            if (code == 16) return "19-";
            if (code == 32) return "32+";
            return std::to_string(code) + "-" + std::to_string(code + 3);
        case Kind::kLevel:
            // The same scheme with spans of five: 60 reads 60-64, the lowest span shows its upper
            // end 59 and the highest its lower end 90.
            if (code == 55) return "59-";
            if (code == 90) return "90+";
            return std::to_string(code) + "-" + std::to_string(code + 4);
        default:
            // Ratings are coded in hundredths around the middle of a span, five to either side:
            // 100 covers 0.95 to 1.05. The open ends follow from it, 70 + 5 giving 0.75 and 140 -
            // 5 giving 1.35.
            if (code == 70) return "0.75-";
            if (code == 140) return "1.35+";
            return LocalFixed(static_cast<float>(code - 5) / 100.0f, 1, 2) + "-" +
                   LocalFixed(static_cast<float>(code + 5) / 100.0f, 1, 2);
    }
}

void TransfersScreen::SetRoleIcon(const std::string& image, Role role) {
    // A role without an icon leaves the image's present picture in place.
    if (std::optional<std::string> icon = icons_.RoleIcon(role)) {
        layout_.Tree().Get(layout_[image])->picture = *icon;
    }
}

// --- Buying ----------------------------------------------------------------------------------

// What buying him costs: his market value as the list was built (it recomputes every value),
// nothing for a free player.
int32_t TransfersScreen::PriceOf(const Player& player) {
    return player.teamName == kFreeTeamName ? 0 : player.GetValue();
}

void TransfersScreen::ChoosePlayerToBuy(int i) {
    const std::size_t at = static_cast<std::size_t>(tPage) * kRows + static_cast<std::size_t>(i);
    // The index is computed before i is tested, but a negative i, which turns into a huge unsigned
    // number, is turned down here before the index is used.
    if (i < 0 || i >= kRows || at >= _ps.size() || !myTeam_) return;
    const std::shared_ptr<Player>& player = _ps[at];
    // The value is worked out afresh before the refusal is asked for, because PriceOf reads the
    // player's stored value.
    const int32_t price = player->RecalculateValue(registry_);
    if (std::optional<Message> refusal =
            TransferMarket::PurchaseRefusal(*myTeam_, *player, PriceOf(*player))) {
        screens_.ShowPopUp(Tr(*refusal));
        return;
    }
    // The answer comes later, through BuyPlayer, so the row and the player's club are remembered
    // here. This happens only after the refusal check, so a refused tap does not disturb an
    // earlier choice.
    cptbi = i;
    tSel = registry_.GetTeam(player->teamName);
    nickSel = player->nickname;
    const std::string text = player->nickname + Tr(" at age of ", " в возрасте ", " im Alter von ") +
                             std::to_string(player->age) +
                             Tr(", with price tag of ", " лет, с трансферной ценой ",
                                " mit Preisschild von ") +
                             FormatGrouped(price) + " $";
    // The answer is passed to BuyPlayer, and its status is handed back to the dialogue.
    screens_.Ask({.text = text,
                  .onAnswer = [this](bool b) { return BuyPlayer(b); },
                  .next = "transferslist"});
}

ClubStatus TransfersScreen::BuyPlayer(bool b) {
    // A "no" ends here, before anything is spent or changed.
    if (!b || !myTeam_) return kRefused;
    // Finds the player again from the page and the remembered row, so it relies on tPage and _ps
    // being the same as when the question was asked. The test below stops an index that no longer
    // fits the list.
    const std::size_t at = static_cast<std::size_t>(tPage) * kRows + static_cast<std::size_t>(cptbi);
    if (at >= _ps.size()) return kRefused;
    const ClubOutcome outcome = Market().BuyPlayer(*myTeam_, tSel, _ps[at]);
    // The market may send a message with any status, so it is shown before the status is looked
    // at.
    if (outcome.message) screens_.ShowPopUp(Tr(*outcome.message));
    // Less money left: the rows' buttons say again which purchases remain possible.
    if (outcome.status == kDone) FillPage();
    return outcome.status;
}

// --- Selling ---------------------------------------------------------------------------------

std::optional<TransferMarket::SaleQuote> TransfersScreen::QuoteSale(int row) {
    // Without a club there is no quote, which callers must tell apart from a quote that carries a
    // refusal.
    if (!myTeam_) return std::nullopt;
    return Market().QuoteSale(*myTeam_, row);
}

void TransfersScreen::SellPlayer(int i) {
    if (!myTeam_) return;
    // A sale that can only be refused says why at once; it asks nothing and arms nothing.
    if (std::optional<TransferMarket::SaleQuote> quote = QuoteSale(i); quote && quote->refusal) {
        screens_.ShowPopUp(Tr(*quote->refusal));
        return;
    }
    // The first press only arms the sale and asks for another; the second finds sellP at 1 and
    // goes on. The refusal above is tested on both presses, so a sale that became impossible in
    // between is still explained.
    if (sellP == 0) {
        sellP = 1;
        screens_.ShowPopUp(Tr("If you really want to sell the player, click sell again",
                              "Если вы действительно хотите продать игрока, нажмите продать еще раз",
                              "Wenn Sie den Player wirklich verkaufen möchten, klicken Sie erneut "
                              "auf Verkaufen"));
        return;
    }
    // Disarmed before the sale, so that whatever its outcome the next one needs two presses again.
    sellP = 0;
    const ClubOutcome outcome = Market().Sell(*myTeam_, i);
    if (outcome.message) screens_.ShowPopUp(Tr(*outcome.message));
    if (outcome.status == kDone) screens_.SwitchMenu("team");
}

// --- Wiring ----------------------------------------------------------------------------------

void TransfersScreen::RegisterActions(ActionRouter& router) {
    // Accepts numbers without a practical upper limit; a code that TransferSettings does not know
    // falls through its switch and still counts as handled.
    router.Register("TransferSettings", [this](std::string_view argument) {
        int i = 0;
        if (!ActionRouter::ParseIndex(argument, kAnyIndex, i)) return false;
        TransferSettings(i);
        return true;
    });
    router.Register("ChoosePlayerToBuy", [this](std::string_view argument) {
        int i = 0;
        // Bounded by the rows of a page, since the number is a position on the page and not in the
        // whole list.
        if (!ActionRouter::ParseIndex(argument, kRows, i)) return false;
        ChoosePlayerToBuy(i);
        return true;
    });
    // Its taps come from the squad screen's sell buttons, which send the row's number in the
    // squad, bench rows included.
    router.Register("SellPlayer", [this](std::string_view argument) {
        int i = 0;
        if (!ActionRouter::ParseIndex(argument, kAnyIndex, i)) return false;
        SellPlayer(i);
        return true;
    });
}

TransferMarket TransfersScreen::Market() {
    // A new market object is made for each call and dropped after it. What has to last between
    // taps, such as sellP, cptbi and tSel, is therefore kept in this screen.
    return TransferMarket(registry_, league_, nicknames_, random_);
}

}  // namespace quillor

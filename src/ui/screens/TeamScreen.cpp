/*
 * Builds the squad list once and refills the same objects on later draws. Build names its objects
 * by row number, 0 to 10, and TeamUpdate, Highlight and the tap handlers find them again by those
 * names, so the names must agree between them. A swap takes two taps: SelectPlayerMainRoster
 * stores the row in f1, then SelectPlayerBench exchanges that squad entry with the bench one and
 * redraws. The row number doubles as the index into the club's players, so the order of that list
 * decides who starts. The sell buttons are created here, but their SellPlayer action is registered
 * by the transfers screen.
 */
#include "ui/screens/TeamScreen.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Player.h"
#include "core/Team.h"
#include "platform/LayoutTree.h"
#include "ui/framework/ActionRouter.h"
#include "ui/parts/ClubScreenParts.h"
#include "ui/framework/GameLayout.h"
#include "ui/parts/IconTables.h"
#include "ui/parts/RatingSparkline.h"
#include "ui/text/LabelTranslator.h"
#include "core/NumberFormat.h"
#include "ui/framework/Screens.h"
#include "ui/text/TranslateObject.h"

namespace quillor {

namespace {

constexpr int kRows = TeamScreen::kMainRows + TeamScreen::kBenchRows;
constexpr float kIconScale = 2.0f / 3.0f;
constexpr float kIconBox = 96;  // drawn at two thirds: 64 units

// The line-up card takes seven columns of the grid, the bench the other five; both cards hold
// their rows in the same height, the starters' rows taller.
constexpr float kCardTop = grid::kBodyTop;
// Chosen so that both lists fill the same 704 units: 5 x 128 + 4 x 16 for the starters and 6 x 104
// + 5 x 16 for the bench. The rows start 108 below the card's top edge and end 16 above its bottom
// edge, so a change to a row height, the gap or a row count must be balanced here.
constexpr float kCardHeight = 828;
constexpr float kCardY = kCardTop - kCardHeight / 2;
constexpr float kHeadingY = kCardHeight / 2 - 38;
constexpr float kHeaderY = kCardHeight / 2 - 86;
constexpr float kRowsTop = kCardHeight / 2 - 108;
constexpr float kMainRowHeight = 128;
constexpr float kBenchRowHeight = 104;
constexpr float kRowGap = 16;

// Where a row's parts stand, from the row's centre.
struct RowColumns {
    float width;
    float iconX;
    float nickX, nickW;
    float strengthX, strengthW;
    float sellX, sellW;
};
// The sell buttons carry the price the sale would bring, so they are the widest part.
constexpr RowColumns kMainColumns{904, -404, -248, 216, -72, 120, 352, 168};
// The x values are centres, so a part covers x - w/2 to x + w/2. On the bench the nickname spans
// -220 to -12, the strength -4 to 120 and the sell button 132 to 300, which leaves 16 units to the
// row's edge at 316.
constexpr RowColumns kBenchColumns{632, -268, -116, 208, 58, 124, 216, 168};
// Form and rating, on the line-up rows only.
constexpr float kFormX = 44, kFormW = 96;
constexpr float kRatingX = 179, kRatingW = 158;

// A row's centre on its card: the line-up's rows on the left card, the bench's on the right.
float RowY(int row) {
    // Rows are numbered through both cards, and the bench starts again at the top of its own. Row
    // 0 stands at 306 - 64 = 242 and row 1 at 98; row 5, the first of the bench, at 306 - 52 = 254
    // and row 6 at 134.
    if (row < TeamScreen::kMainRows) {
        return kRowsTop - kMainRowHeight / 2 -
               (kMainRowHeight + kRowGap) * static_cast<float>(row);
    }
    return kRowsTop - kBenchRowHeight / 2 -
           (kBenchRowHeight + kRowGap) * static_cast<float>(row - TeamScreen::kMainRows);
}

}  // namespace

TeamScreen::TeamScreen(GameLayout& layout, Screens& screens, ActionRouter& router,
                       LabelTranslator& labels, std::shared_ptr<Team>& myTeam,
                       const IconTables& icons)
    : layout_(layout), myTeam_(myTeam), icons_(icons) {
    // Build comes first because TeamUpdate looks its objects up by name and expects them to exist.
    // The actions and the drawer capture this, so the screen must stay at its address as long as
    // they can be called.
    Build(labels);
    RegisterActions(router);
    screens.SetScreenDrawer("team", [this] { TeamUpdate(); });
}

// ---- Drawing ----

void TeamScreen::TeamUpdate() {
    // The selection is dropped and onDraw runs before the club is tested, so both happen even when
    // there is no club to draw.
    f1 = kNoSelection;
    if (onDraw) onDraw();
    if (!myTeam_) return;
    LayoutTree& tree = layout_.Tree();
    const auto& squad = myTeam_->players;
    auto text = [&](const std::string& name, std::string value) {
        tree.Get(layout_[name])->text = std::move(value);
    };
    for (int r = 0; r < kRows; ++r) {
        const std::string n = std::to_string(r);
        const auto entry = static_cast<std::size_t>(r);
        // A squad may hold fewer than eleven players. Rows past its end get a null player, which
        // blanks their texts and hides their icon and sell button, so nothing of an earlier draw
        // remains.
        const Player* player = entry < squad.size() ? squad[entry].get() : nullptr;
        if (r < kMainRows) {
            Highlight(r, false);
            text("teamForm" + n, player ? std::to_string(player->GetForm()) : "");
            text("teamRating" + n, player ? LocalFixed(player->GetRating(), 1, 2) : "");
        }
        text("teamStrength" + n, player ? std::to_string(player->strength) : "");
        tree.SetActive(layout_["teamSpark" + n], player != nullptr);
        // Called for empty rows too: without a player or without match records it gets an empty
        // list of ratings, which replaces the line drawn before.
        RatingSparkline::Show(layout_, layout_["teamSpark" + n],
                              player && matchRecords ? RatingSparkline::LastRatings(*player, *matchRecords)
                                                     : std::vector<float>{});
        text("teamNick" + n, player ? player->nickname : "");
        const LayoutHandle icon = layout_["teamRole" + n];
        tree.SetActive(icon, player != nullptr);
        const LayoutHandle sell = layout_["teamSell" + n];
        tree.SetActive(sell, player != nullptr);
        if (player) {
            // The price the sale would bring; a sale that can only be refused looks disabled.
            const std::optional<TransferMarket::SaleQuote> quote =
                quoteSale ? quoteSale(r) : std::nullopt;
            text("teamSell" + n + "Price", FormatMoney(quote ? quote->price : player->GetValue()));
            // The button looks disabled in one case only, when a quote exists and carries a
            // refusal. With no quote the price above falls back to the player's market value and
            // the button looks enabled.
            LookPriceEnabled(layout_, sell, !quote || !quote->refusal);
            LayoutObject* object = tree.Get(icon);
            // A role without an icon leaves the picture the object already has.
            if (auto picture = icons_.RoleIcon(player->role)) object->picture = *picture;
            object->scale = {kIconScale, kIconScale, kIconScale};
        }
    }
}

// ---- Swapping ----

void TeamScreen::SelectPlayerMainRoster(int i) {
    if (i < 0 || i >= kMainRows) return;
    // Goes through all five rows, so a second tap on another starter moves the highlight and
    // replaces the selection instead of adding to it.
    for (int r = 0; r < kMainRows; ++r) Highlight(r, r == i);
    f1 = static_cast<uint8_t>(i);
}

void TeamScreen::SelectPlayerBench(int i) {
    // kNoSelection equals kMainRows, so this test also guarantees that f1 is a starter's index, 0
    // to 4, before it is used below.
    if (i < 0 || i >= kBenchRows || f1 >= kNoSelection) return;
    Highlight(f1, false);
    if (!myTeam_) return;
    auto& squad = myTeam_->players;
    // Bench rows count from 0 in the action but follow the starters in the squad: bench row 1 is
    // squad entry 6.
    const auto bench = static_cast<std::size_t>(i + kMainRows);
    if (bench >= squad.size()) return;
    // Needs no check of f1: it is below 5, and the bench entry, at least 5, has just been found
    // inside the squad. With starter 2 selected and bench row 1 tapped, entries 2 and 6 change
    // places.
    std::swap(squad[f1], squad[bench]);
    f1 = kNoSelection;
    // Redraws both rows from the new order and runs onDraw again, as any draw of the list does.
    TeamUpdate();
}

void TeamScreen::Highlight(int row, bool on) {
    layout_.Tree().SetActive(layout_["teamSelect" + std::to_string(row)], on);
}

// ---- Building and wiring ----

void TeamScreen::Build(LabelTranslator& labels) {
    using namespace grid;
    const LayoutHandle panel = layout_["teamUI"];
    ScreenTitle(layout_, labels, panel, "teamTitle", "team.title");
    const LayoutHandle main = Card(layout_, panel, "teamMainCard", SpanCentre(0, 7), kCardY,
                                   SpanWidth(7), kCardHeight, kSurfaceCard);
    const LayoutHandle bench = Card(layout_, panel, "teamBenchCard", SpanCentre(7, 5), kCardY,
                                    SpanWidth(5), kCardHeight, kSurfaceCard);
    Heading(layout_, labels, main, "teamMainCaption", 0, kHeadingY, kMainColumns.width, 40,
            "team.mainRoster");
    Heading(layout_, labels, bench, "teamBenchCaption", 0, kHeadingY, kBenchColumns.width, 40,
            "team.bench");
    TextLabel(layout_, labels, panel, "teamHint", kCentreX, kCardTop - kCardHeight - 40,
              SpanWidth(12), 44, "team.swapHint", "caption", "muted");

    // Column headers over the values, aligned as the values are.
    struct Header {
        const char* name;
        const char* key;
        float x, w;
        HAlign align;
    };
    const RowColumns& m = kMainColumns;
    const Header mainHeaders[] = {
        {"teamColumnRole", "column.role", m.iconX, kIconBox, HAlign::Center},
        {"teamColumnNick", "column.nickname", m.nickX, m.nickW, HAlign::Left},
        {"teamColumnStrength", "column.strength", m.strengthX, m.strengthW, HAlign::Right},
        {"teamColumnForm", "column.form", kFormX, kFormW, HAlign::Right},
        {"teamColumnRating", "column.rating", kRatingX, kRatingW, HAlign::Right},
    };
    for (const Header& h : mainHeaders) {
        ColumnHeader(layout_, labels, main, h.name, h.x, kHeaderY, h.w, 32, h.key, h.align);
    }
    const RowColumns& b = kBenchColumns;
    const Header benchHeaders[] = {
        {"teamBenchColumnRole", "column.role", b.iconX, kIconBox, HAlign::Center},
        {"teamBenchColumnNick", "column.nickname", b.nickX, b.nickW, HAlign::Left},
        {"teamBenchColumnStrength", "column.strength", b.strengthX, b.strengthW, HAlign::Right},
    };
    for (const Header& h : benchHeaders) {
        ColumnHeader(layout_, labels, bench, h.name, h.x, kHeaderY, h.w, 32, h.key, h.align);
    }

    for (int r = 0; r < kRows; ++r) {
        const std::string n = std::to_string(r);
        const bool starter = r < kMainRows;
        const RowColumns& c = starter ? kMainColumns : kBenchColumns;
        const float height = starter ? kMainRowHeight : kBenchRowHeight;
        // The object name keeps the row number of the whole list while the action counts within
        // its own card: teamRow7 carries SelectPlayerBench:2. The sell action further down uses
        // the whole list's number, since it names a squad entry.
        const std::string action = starter
                                       ? "SelectPlayerMainRoster:" + n
                                       : "SelectPlayerBench:" + std::to_string(r - kMainRows);
        const LayoutHandle row = layout_.Button(starter ? main : bench, "teamRow" + n, 0, RowY(r),
                                                c.width, height, action);
        PaintRow(layout_, row, starter ? r : r - kMainRows);
        if (starter) {
            const LayoutHandle select =
                layout_.Image(row, "teamSelect" + n, 0, 0, c.width, height, "row_highlight");
            layout_.Paint(select, "primary");
            // Highlights start hidden; they are shown by Highlight alone.
            layout_.Tree().SetActive(select, false);
            Cell(layout_, row, "teamForm" + n, kFormX, 0, kFormW, 56, "number", "text",
                 HAlign::Right);
            Cell(layout_, row, "teamRating" + n, kRatingX, 0, kRatingW, 56, "number", "text",
                 HAlign::Right);
        }
        const LayoutHandle icon =
            layout_.Image(row, "teamRole" + n, c.iconX, 0, kIconBox, kIconBox);
        layout_.Paint(icon, "text");
        // A nickname of the academy's sixteen characters fits beside the numbers at this size.
        Cell(layout_, row, "teamNick" + n, c.nickX, 0, c.nickW, 56, "label", "text", HAlign::Left);
        // The line is 200 wide and its left edge meets the nickname's: for a starter the centre is
        // -248 - 108 + 100 = -256 and the edge -356. The heights differ because the lower bench
        // rows leave less room under the 56 unit nickname.
        RatingSparkline::Build(layout_, row, "teamSpark" + n, c.nickX - c.nickW / 2 + 100,
                               starter ? -44 : -38, 200, starter ? 28 : 16);
        Cell(layout_, row, "teamStrength" + n, c.strengthX, 0, c.strengthW, 56, "number", "text",
             HAlign::Right);
        // Inside the row, on top of it: a tap on the button sells, not selects.
        PriceButton(layout_, labels, row, "teamSell" + n, c.sellX, 0, c.sellW, kTouch,
                    "SellPlayer:" + n, "transfers.sell");
    }
}

void TeamScreen::RegisterActions(ActionRouter& router) {
    // Returning false tells the router that the argument was not a row of this card; the selection
    // is then left untouched. A tap that parses counts as handled even if it changes nothing.
    router.Register("SelectPlayerMainRoster", [this](std::string_view argument) {
        int row = 0;
        if (!ActionRouter::ParseIndex(argument, kMainRows, row)) return false;
        SelectPlayerMainRoster(row);
        return true;
    });
    router.Register("SelectPlayerBench", [this](std::string_view argument) {
        int row = 0;
        if (!ActionRouter::ParseIndex(argument, kBenchRows, row)) return false;
        SelectPlayerBench(row);
        return true;
    });
}

}  // namespace quillor

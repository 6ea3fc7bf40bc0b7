/*
 * Builds a roster screen of main and bench rows, fills it from the team's player list, and swaps a
 * main player with a bench one. The order of that list is the roster itself: the first kMainRows
 * entries are the main rows and the next kBenchRows the bench. A tap on a main row stores its
 * index in f1, and a tap on a bench row then exchanges the two entries and redraws. Objects are
 * found by a name plus the row number, so Build has to run before anything is drawn or
 * highlighted.
 */
#include "ui/TeamScreen.h"

#include <charconv>
#include <string>
#include <string_view>
#include <utility>

#include "core/Player.h"
#include "core/Team.h"
#include "platform/LayoutTree.h"
#include "ui/ActionRouter.h"
#include "ui/ClubScreenParts.h"
#include "ui/GameLayout.h"
#include "ui/IconTables.h"
#include "ui/LabelTranslator.h"
#include "core/NumberFormat.h"
#include "ui/Screens.h"

namespace quillor {

namespace {

constexpr int kRows = TeamScreen::kMainRows + TeamScreen::kBenchRows;
// Brings the 90-unit role icon down to 60, which fits inside the 64-unit row.
constexpr float kIconScale = 2.0f / 3.0f;
constexpr float kRowWidth = 1500;
constexpr float kRowHeight = 64;

// Binds the label to a translation key, so its text comes from the translator and is not set here.
LayoutHandle Caption(GameLayout& layout, LabelTranslator& labels, LayoutHandle parent,
                     std::string name, float x, float y, float w, float h, float fontSize,
                     const std::string& key) {
    LayoutHandle label = layout.Label(parent, std::move(name), x, y, w, h, fontSize);
    labels.Bind(label, key);
    return label;
}

// A row index from an action's argument, below `count`.
bool ParseRow(std::string_view argument, int count, int& row) {
    const char* last = argument.data() + argument.size();
    const auto [end, error] = std::from_chars(argument.data(), last, row);
    // The whole argument must be one number in range: "" and "3x" fail, and "-1" parses but is
    // refused by the range test. After a false return row may hold a refused number, so use it
    // only after true.
    return error == std::errc() && end == last && row >= 0 && row < count;
}

// The row's y: the main roster from the top, the bench below a gap.
float RowY(int row) {
    const float gap = row >= TeamScreen::kMainRows ? 60.0f : 0.0f;
    // Rows are 70 apart, 330 then 260 and so on; the first bench row lies 130 below the last main
    // one because of the gap.
    return 330 - 70 * static_cast<float>(row) - gap;
}

}  // namespace

TeamScreen::TeamScreen(GameLayout& layout, Screens& screens, ActionRouter& router,
                       LabelTranslator& labels, std::shared_ptr<Team>& myTeam,
                       const IconTables& icons)
    : layout_(layout), myTeam_(myTeam), icons_(icons) {
    Build(labels);
    RegisterActions(router);
    screens.SetScreenDrawer("team", [this] { TeamUpdate(); });
}

// ---- Drawing ----

void TeamScreen::TeamUpdate() {
    // A redraw drops a half-made swap, in step with the highlights switched off below.
    f1 = kNoSelection;
    // Called before the team test, so it runs even when there is no team.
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
        // The squad may be shorter than the screen. A row past its end gets a null player and is
        // blanked, which also wipes what an earlier player left there.
        const Player* player = entry < squad.size() ? squad[entry].get() : nullptr;
        // Bench rows have no highlight, form or rating objects; Build makes those for main rows
        // only.
        if (r < kMainRows) {
            Highlight(r, false);
            text("teamForm" + n, player ? std::to_string(player->GetForm()) : "");
            text("teamRating" + n, player ? FormatFixed(player->GetRating(), 1, 2) : "");
        }
        text("teamStrength" + n, player ? std::to_string(player->strength) : "");
        text("teamNick" + n, player ? player->nickname : "");
        const LayoutHandle icon = layout_["teamRole" + n];
        tree.SetActive(icon, player != nullptr);
        // An empty row hides its sell button, so no sale can be asked for an entry that does not
        // exist.
        tree.SetActive(layout_["teamSell" + n], player != nullptr);
        if (player) {
            LayoutObject* object = tree.Get(icon);
            // A role with no icon keeps the picture the row had before.
            if (auto picture = icons_.RoleIcon(player->role)) object->picture = *picture;
            object->scale = {kIconScale, kIconScale, kIconScale};
        }
    }
}

// ---- Swapping ----

void TeamScreen::SelectPlayerMainRoster(int i) {
    if (i < 0 || i >= kMainRows) return;
    // Sets every main row, so choosing a second one moves the highlight instead of adding another.
    for (int r = 0; r < kMainRows; ++r) Highlight(r, r == i);
    f1 = static_cast<uint8_t>(i);
}

void TeamScreen::SelectPlayerBench(int i) {
    // A bench tap counts only after a main row was chosen; until then f1 holds kNoSelection.
    if (i < 0 || i >= kBenchRows || f1 >= kNoSelection) return;
    Highlight(f1, false);
    if (!myTeam_) return;
    auto& squad = myTeam_->players;
    // Bench index 0 is squad entry kMainRows.
    const auto bench = static_cast<std::size_t>(i + kMainRows);
    if (bench >= squad.size()) return;
    // f1 is below kMainRows and bench is not, so the size test on bench covers both indexes. The
    // team's own list is changed, not a copy for display.
    std::swap(squad[f1], squad[bench]);
    f1 = kNoSelection;
    TeamUpdate();
}

// Takes main rows only, as bench rows have no teamSelect object.
void TeamScreen::Highlight(int row, bool on) {
    layout_.Tree().SetActive(layout_["teamSelect" + std::to_string(row)], on);
}

// ---- Building and wiring ----

void TeamScreen::Build(LabelTranslator& labels) {
    const LayoutHandle panel = layout_["teamUI"];
    Caption(layout_, labels, panel, "teamTitle", 130, 470, 700, 80, 52, "team.title");
    Caption(layout_, labels, panel, "teamMainCaption", -400, 390, 500, 50, 32, "team.mainRoster");
    Caption(layout_, labels, panel, "teamBenchCaption", -400, RowY(kMainRows) + 55, 500, 50, 32,
            "team.bench");
    Caption(layout_, labels, panel, "teamHint", 130, -505, 1400, 40, 28, "team.swapHint");
    // Column positions inside a row, left to right.
    constexpr float kRoleX = -660, kNickX = -400, kStrengthX = -50, kFormX = 200, kRatingX = 450,
                    kSellX = 650;
    const struct {
        const char* name;
        const char* key;
        float x;
    } columns[] = {
        {"teamColumnRole", "column.role", kRoleX},
        {"teamColumnNick", "column.nickname", kNickX},
        {"teamColumnStrength", "column.strength", kStrengthX},
        {"teamColumnForm", "column.form", kFormX},
        {"teamColumnRating", "column.rating", kRatingX},
    };
    for (const auto& column : columns) {
        // The rows are centred at x 130 and their cells are placed relative to them, so a header
        // adds the 130 itself: the nickname header stands at -270.
        Caption(layout_, labels, panel, column.name, 130 + column.x, 390, 240, 50, 28, column.key);
    }

    for (int r = 0; r < kRows; ++r) {
        const std::string n = std::to_string(r);
        // Bench actions count from 0 again, as SelectPlayerBench expects, while the sell action
        // below carries the row number over the whole squad.
        const std::string action = r < kMainRows
                                       ? "SelectPlayerMainRoster:" + n
                                       : "SelectPlayerBench:" + std::to_string(r - kMainRows);
        const LayoutHandle row =
            layout_.Button(panel, "teamRow" + n, 130, RowY(r), kRowWidth, kRowHeight, action);
        if (r < kMainRows) {
            const LayoutHandle select =
                layout_.Image(row, "teamSelect" + n, 0, 0, kRowWidth, kRowHeight, "row_highlight");
            layout_.Tree().SetActive(select, false);
            layout_.Label(row, "teamForm" + n, kFormX, 0, 200, kRowHeight, 32);
            layout_.Label(row, "teamRating" + n, kRatingX, 0, 200, kRowHeight, 32);
        }
        layout_.Image(row, "teamRole" + n, kRoleX, 0, 90, 90);
        layout_.Label(row, "teamNick" + n, kNickX, 0, 360, kRowHeight, 32);
        layout_.Label(row, "teamStrength" + n, kStrengthX, 0, 200, kRowHeight, 32);
        // Inside the row, on top of it: a tap on the button sells, not selects.
        CaptionedButton(layout_, labels, row, "teamSell" + n, kSellX, 0, 150, 52,
                        "SellPlayer:" + n, "transfers.sell");
    }
}

void TeamScreen::RegisterActions(ActionRouter& router) {
    router.Register("SelectPlayerMainRoster", [this](std::string_view argument) {
        int row = 0;
        if (!ParseRow(argument, kMainRows, row)) return false;
        SelectPlayerMainRoster(row);
        return true;
    });
    router.Register("SelectPlayerBench", [this](std::string_view argument) {
        int row = 0;
        if (!ParseRow(argument, kBenchRows, row)) return false;
        SelectPlayerBench(row);
        // True means the argument was valid, not that a swap took place: a bench tap with no main
        // row chosen also ends here.
        return true;
    });
}

}  // namespace quillor

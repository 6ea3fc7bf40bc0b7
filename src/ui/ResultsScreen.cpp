/*
 * Draws the outcome of a match from its saved record. The constructor creates the labels once,
 * under names built from side, column and row; drawing later finds them by the same names and only
 * changes their text. ShowResults stores the two teams and asks for the screen switch, and the
 * registered drawer then calls Refresh. That blanks the map labels, takes the record number from
 * team1's first player and uses it for the map scores and for both teams' player rows.
 */
#include "ui/ResultsScreen.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "core/NumberFormat.h"
#include "core/Player.h"
#include "core/Stat.h"
#include "core/Team.h"
#include "persistence/MatchSave.h"
#include "ui/ActionRouter.h"
#include "ui/ClubScreenParts.h"
#include "ui/GameLayout.h"
#include "ui/Screens.h"

namespace quillor {

namespace {

// The map summary: rounds of team1 on maps 1-5, rounds of team2, the maps, the count.
constexpr std::size_t kTeam2Rounds = 5;
constexpr std::size_t kMaps = 10;
constexpr std::size_t kMapCountEntry = 15;
constexpr int kMostMaps = 5;

// The columns of a player row.
struct Column {
    const char* part;
    const char* captionKey;
    // Offset from SideX: the Nick cells are placed at -390 - 280 = -670 for side 1 and at 390 -
    // 280 = 110 for side 2.
    float x;
    float width;
};
constexpr Column kColumns[] = {
    {"Nick", "column.nickname", -280, 220}, {"Kd", "column.killsDeaths", -100, 120},
    {"Kast", "column.kast", 20, 110},       {"Adr", "column.adr", 140, 120},
    {"Rating", "column.rating", 260, 110},
};

// n counts from 1, while the row of CellName counts from 0: MapLabel(1, 3) is "rsMap1_3",
// CellName(2, "Kd", 0) is "rs2Kd0".
std::string MapLabel(int side, int n) {
    return "rsMap" + std::to_string(side) + "_" + std::to_string(n);
}
std::string CellName(int side, const char* part, int row) {
    return "rs" + std::to_string(side) + part + std::to_string(row);
}
float SideX(int side) { return side == 1 ? -390.0f : 390.0f; }

}  // namespace

ResultsScreen::ResultsScreen(GameLayout& layout, Screens& screens, LabelTranslator& labels,
                             const MatchSave& store)
    : layout_(layout), screens_(screens), labels_(labels), store_(store) {
    LayoutHandle panel = layout_["resultsUI"];
    FixedLabel(layout_, labels_, panel, "rsTitle", 100, 480, 800, 70, 48, "results.title");
    for (int side = 1; side <= 2; ++side) {
        const float x = SideX(side);
        layout_.Label(panel, "rsTeam" + std::to_string(side), x, 400, 600, 70, 44);
        for (int n = 1; n <= kMapLabels; ++n) {
            layout_.Label(panel, MapLabel(side, n), x, 340 - 50.0f * static_cast<float>(n - 1),
                          400, 45, 32);
        }
        for (const Column& column : kColumns) {
            FixedLabel(layout_, labels_, panel,
                       "rs" + std::to_string(side) + column.part + "Caption", x + column.x, 160,
                       column.width, 50, 28, column.captionKey);
            for (int row = 0; row < kPlayerRows; ++row) {
                layout_.Label(panel, CellName(side, column.part, row), x + column.x,
                              100 - 64.0f * static_cast<float>(row), column.width, 56, 32);
            }
        }
    }
    CaptionedButton(layout_, labels_, panel, "rsContinue", 100, -440, 320, 90, "SwitchMenu:menu",
                    "common.continue");
}

void ResultsScreen::ShowResults(std::shared_ptr<Team> first, std::shared_ptr<Team> second) {
    team1 = std::move(first);
    team2 = std::move(second);
    screens_.SwitchMenu("results");
}

std::string ResultsScreen::MapName(int map) {
    static constexpr const char* kNames[] = {"Mirage ",   "Dust ",    "Inferno ", "Nuke ",
                                             "Overpass ", "Vertigo ", "Ancient "};
    // FillMaps passes a byte from the stored summary, which can be as high as 255, so a number
    // past the seven names must not index the table.
    if (map < 0 || map > 6) return "BUG";
    return kNames[map];
}

// ---- Drawing ----

void ResultsScreen::Refresh() {
    SetText(layout_, "rsTeam1", team1 ? team1->teamName : "");
    SetText(layout_, "rsTeam2", team2 ? team2->teamName : "");
    // FillMaps takes the first label with empty text, so the scores of the match shown before must
    // be gone by then.
    for (int side = 1; side <= 2; ++side) {
        for (int n = 1; n <= kMapLabels; ++n) SetText(layout_, MapLabel(side, n), "");
    }
    // The match's record: the last one team1's first player played.
    const bool known = team1 && !team1->players.empty() && !team1->players[0]->stats.empty();
    // Without a record the team names stay, but the rows are blanked so that no earlier match's
    // figures remain under them.
    if (!known) {
        ClearPlayers(1);
        ClearPlayers(2);
        return;
    }
    const int32_t record = team1->players[0]->stats.back();
    FillMaps(record);
    FillPlayers(1, team1.get(), record);
    FillPlayers(2, team2.get(), record);
}

// Each map's score, the winner's rounds first, in the first free label of the winner's column.
void ResultsScreen::FillMaps(int32_t record) {
    const std::array<uint8_t, 16> summary = store_.LoadMapResults(record);
    // Capped at five because the entry after team1's fifth already holds team2's rounds.
    const int played = std::min<int>(summary[kMapCountEntry], kMostMaps);
    for (int m = 0; m < played; ++m) {
        const std::size_t i = static_cast<std::size_t>(m);
        const int rounds1 = summary[i];
        const int rounds2 = summary[kTeam2Rounds + i];
        // Rounds of 13 against 16 give side 2 and a text ending in "16-13"; equal rounds go to
        // side 2 as well.
        const int side = rounds1 > rounds2 ? 1 : 2;
        const std::string text = MapName(summary[kMaps + i]) +
                                 std::to_string(side == 1 ? rounds1 : rounds2) + "-" +
                                 std::to_string(side == 1 ? rounds2 : rounds1);
        for (int n = 1; n <= kMapLabels; ++n) {
            LayoutObject* label = layout_.Tree().Get(layout_[MapLabel(side, n)]);
            // A winner's maps close up: wins on maps 1 and 3 land in labels 1 and 2. Once all
            // kMapLabels are filled, the loop ends without writing the score.
            if (!label->text.empty()) continue;
            label->text = text;
            break;
        }
    }
}

// The line-up's figures of this match, best rating first; equal ratings keep roster order.
void ResultsScreen::FillPlayers(int side, const Team* team, int32_t record) {
    ClearPlayers(side);
    if (!team) return;
    std::vector<Stat> lines;
    // The cut to kPlayerRows comes before the sort, so a player further down the roster is left
    // out even with a better rating.
    const std::size_t count = std::min<std::size_t>(team->players.size(), kPlayerRows);
    for (std::size_t p = 0; p < count; ++p) {
        lines.push_back(team->players[p]->OneMatchStat(record, store_));
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Stat& a, const Stat& b) { return a.rating > b.rating; });
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const Stat& line = lines[row];
        const int r = static_cast<int>(row);
        // 2400 damage over 30 rounds gives 80; a line without rounds shows 0 instead of dividing
        // by zero.
        const float adr = line.rounds > 0
                              ? static_cast<float>(line.damage) / static_cast<float>(line.rounds)
                              : 0.0f;
        SetText(layout_, CellName(side, "Nick", r), line.nickname);
        SetText(layout_, CellName(side, "Kd", r),
                std::to_string(line.kills) + "-" + std::to_string(line.deaths));
        SetText(layout_, CellName(side, "Kast", r), FormatFixed(line.kast * 100, 2, 1));
        SetText(layout_, CellName(side, "Adr", r), FormatFixed(adr, adr < 100 ? 2 : 3, 1));
        SetText(layout_, CellName(side, "Rating", r), FormatFixed(line.rating, 1, 2));
    }
}

void ResultsScreen::ClearPlayers(int side) {
    for (const Column& column : kColumns) {
        for (int row = 0; row < kPlayerRows; ++row) {
            SetText(layout_, CellName(side, column.part, row), "");
        }
    }
}

// ---- Wiring ----

void ResultsScreen::RegisterActions(ActionRouter&) {
    // The drawer captures this object by pointer, so the object must live as long as "results" can
    // be shown. The router is not needed: Screens itself answers the continue button's SwitchMenu
    // action.
    screens_.SetScreenDrawer("results", [this] { Refresh(); });
}

}  // namespace quillor

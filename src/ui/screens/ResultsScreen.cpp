#include "ui/screens/ResultsScreen.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "core/NumberFormat.h"
#include "core/Player.h"
#include "core/Stat.h"
#include "core/Team.h"
#include "persistence/MatchSave.h"
#include "ui/framework/ActionRouter.h"
#include "ui/parts/ClubScreenParts.h"
#include "ui/framework/GameLayout.h"
#include "ui/framework/Screens.h"
#include "ui/text/TranslateObject.h"

namespace quillor {

namespace {

// The map summary: rounds of team1 on maps 1-5, rounds of team2, the maps, the count.
constexpr std::size_t kTeam2Rounds = 5;
constexpr std::size_t kMaps = 10;
constexpr std::size_t kMapCountEntry = 15;
constexpr int kMostMaps = 5;

// The screen, in the content area right of the menu rail: a scoreboard card with both teams,
// the maps each won under its name and the score in maps between them, and under it one table
// per team, each under its team's half of the board.
using grid::kCentreX;
constexpr float kBoardY = 272;
constexpr float kBoardWidth = grid::kWidth;
constexpr float kBoardHeight = 264;
constexpr float kTableY = -120;
constexpr float kTableWidth = 800;
constexpr float kTableHeight = 456;
constexpr float kRowStep = 72;
constexpr float kFirstRowY = 116;

// The columns of a player row, on its table: the nickname left-aligned, the figures
// right-aligned, each column one width on every row. An ADR of 100 or more is five figures
// wide: its column keeps clear of the KAST beside it.
struct Column {
    const char* part;
    const char* captionKey;
    float x;
    float width;
};
constexpr Column kColumns[] = {
    {"Nick", "column.nickname", -244, 248}, {"Kd", "column.killsDeaths", -64, 104},
    {"Kast", "column.kast", 32, 96},        {"Adr", "column.adr", 156, 104},
    {"Rating", "column.rating", 288, 160},
};

std::string MapLabel(int side, int n) {
    return "rsMap" + std::to_string(side) + "_" + std::to_string(n);
}
std::string CellName(int side, const char* part, int row) {
    return "rs" + std::to_string(side) + part + std::to_string(row);
}
float TableX(int side) { return kCentreX + (side == 1 ? -1.0f : 1.0f) * (kTableWidth + 16) / 2; }

}  // namespace

ResultsScreen::ResultsScreen(GameLayout& layout, Screens& screens, LabelTranslator& labels,
                             const MatchSave& store)
    : layout_(layout), screens_(screens), labels_(labels), store_(store) {
    LayoutTree& tree = layout_.Tree();
    LayoutHandle panel = layout_["resultsUI"];
    LayoutHandle title = TextLabel(layout_, labels_, panel, "rsTitle", kCentreX, grid::kTitleY, 1072, 80,
                                   "results.title", "title", "text");
    tree.Get(title)->bold = true;

    // The scoreboard: each team's name towards the middle, its maps under it, the maps won
    // in big figures between the two, a clear gap either side of the colon.
    LayoutHandle board = layout_.Image(panel, "rsBoard", kCentreX, kBoardY, kBoardWidth,
                                       kBoardHeight, "card");
    for (int side = 1; side <= 2; ++side) {
        const float x = side == 1 ? -480.0f : 480.0f;
        const HAlign toMiddle = side == 1 ? HAlign::Right : HAlign::Left;
        LayoutHandle team = Cell(layout_, board, "rsTeam" + std::to_string(side), x, 68, 608, 64,
                                 "header", "text", toMiddle);
        tree.Get(team)->bold = true;
        for (int n = 1; n <= kMapLabels; ++n) {
            Cell(layout_, board, MapLabel(side, n), x, 8 - 40.0f * static_cast<float>(n - 1), 608,
                 40, "label", "muted", toMiddle);
        }
        LayoutHandle score =
            Cell(layout_, board, "rsScore" + std::to_string(side), side == 1 ? -84.0f : 84.0f, 40,
                 96, 96, "hero", "text", side == 1 ? HAlign::Right : HAlign::Left);
        tree.Get(score)->bold = true;
    }
    LayoutHandle dash =
        Cell(layout_, board, "rsScoreDash", 0, 44, 32, 96, "hero", "muted", HAlign::Center);
    tree.Get(dash)->text = ":";
    TextLabel(layout_, labels_, board, "rsScoreCaption", 0, -44, 240, 40, "results.maps", "caption",
              "muted");

    for (int side = 1; side <= 2; ++side) {
        LayoutHandle table = layout_.Image(panel, "rsTable" + std::to_string(side), TableX(side),
                                           kTableY, kTableWidth, kTableHeight, "card");
        for (int row = 0; row < kPlayerRows; ++row) {
            LayoutHandle line = layout_.Image(table, CellName(side, "Row", row), 0,
                                              kFirstRowY - kRowStep * static_cast<float>(row),
                                              kTableWidth - 32, 64, "row");
            layout_.Paint(line, row % 2 == 0 ? "raised" : "rowAlt");
        }
        for (const Column& column : kColumns) {
            const bool name = column.part == kColumns[0].part;
            const HAlign align = name ? HAlign::Left : HAlign::Right;
            ColumnHeader(layout_, labels_, table,
                         "rs" + std::to_string(side) + column.part + "Caption", column.x, 180,
                         column.width, 40, column.captionKey, align);
            for (int row = 0; row < kPlayerRows; ++row) {
                LayoutHandle cell = Cell(
                    layout_, layout_[CellName(side, "Row", row)], CellName(side, column.part, row),
                    column.x, 0, column.width, 56, name ? "label" : "number", "text", align);
                tree.Get(cell)->bold = column.part == kColumns[4].part;
            }
        }
    }
    LayoutHandle next = CaptionedButton(layout_, labels_, panel, "rsContinue", kCentreX, -440, 400,
                                        96, "SwitchMenu:menu", "common.continue");
    layout_.Paint(next, "primary");
    LayoutHandle caption = layout_["rsContinueCaption"];
    layout_.Style(caption, "body", "primaryText");
    tree.Get(caption)->bold = true;
}

void ResultsScreen::ShowResults(std::shared_ptr<Team> first, std::shared_ptr<Team> second) {
    team1 = std::move(first);
    team2 = std::move(second);
    screens_.SwitchMenu("results");
}

std::string ResultsScreen::MapName(int map) {
    static constexpr const char* kNames[] = {"Mirage ",   "Dust ",    "Inferno ", "Nuke ",
                                             "Overpass ", "Vertigo ", "Ancient "};
    if (map < 0 || map > 6) return "BUG";
    return kNames[map];
}

// ---- Drawing ----

void ResultsScreen::Refresh() {
    SetText(layout_, "rsTeam1", team1 ? team1->teamName : "");
    SetText(layout_, "rsTeam2", team2 ? team2->teamName : "");
    for (int side = 1; side <= 2; ++side) {
        for (int n = 1; n <= kMapLabels; ++n) SetText(layout_, MapLabel(side, n), "");
    }
    // The match's record: the last one team1's first player played.
    const bool known = team1 && !team1->players.empty() && !team1->players[0]->stats.empty();
    if (!known) {
        ClearPlayers(1);
        ClearPlayers(2);
        ShowScore(false);
        return;
    }
    const int32_t record = team1->players[0]->stats.back();
    FillMaps(record);
    FillPlayers(1, team1.get(), record);
    FillPlayers(2, team2.get(), record);
    ShowScore(true);
}

// The maps each team won, counted off its column; the winner's side of the board bright, the
// loser's dimmed.
void ResultsScreen::ShowScore(bool known) {
    int won[2] = {0, 0};
    for (int side = 1; side <= 2; ++side) {
        for (int n = 1; n <= kMapLabels; ++n) {
            if (!layout_.Tree().Get(layout_[MapLabel(side, n)])->text.empty()) ++won[side - 1];
        }
    }
    for (int side = 1; side <= 2; ++side) {
        const std::string n = std::to_string(side);
        const bool lost = known && won[side - 1] < won[2 - side];
        SetText(layout_, "rsScore" + n, known ? std::to_string(won[side - 1]) : "");
        layout_.Paint(layout_["rsScore" + n], lost ? "muted" : "text");
        layout_.Paint(layout_["rsTeam" + n], lost ? "muted" : "text");
    }
    layout_.Tree().SetActive(layout_["rsScoreDash"], known);
    layout_.Tree().SetActive(layout_["rsScoreCaption"], known);
}

// Each map's score, the winner's rounds first, in the first free label of the winner's column.
void ResultsScreen::FillMaps(int32_t record) {
    const std::array<uint8_t, 16> summary = store_.LoadMapResults(record);
    const int played = std::min<int>(summary[kMapCountEntry], kMostMaps);
    for (int m = 0; m < played; ++m) {
        const std::size_t i = static_cast<std::size_t>(m);
        const int rounds1 = summary[i];
        const int rounds2 = summary[kTeam2Rounds + i];
        const int side = rounds1 > rounds2 ? 1 : 2;
        const std::string text = MapName(summary[kMaps + i]) +
                                 std::to_string(side == 1 ? rounds1 : rounds2) + "-" +
                                 std::to_string(side == 1 ? rounds2 : rounds1);
        for (int n = 1; n <= kMapLabels; ++n) {
            LayoutObject* label = layout_.Tree().Get(layout_[MapLabel(side, n)]);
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
    const std::size_t count = std::min<std::size_t>(team->players.size(), kPlayerRows);
    for (std::size_t p = 0; p < count; ++p) {
        lines.push_back(team->players[p]->OneMatchStat(record, store_));
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Stat& a, const Stat& b) { return a.rating > b.rating; });
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const Stat& line = lines[row];
        const int r = static_cast<int>(row);
        const float adr = line.rounds > 0
                              ? static_cast<float>(line.damage) / static_cast<float>(line.rounds)
                              : 0.0f;
        SetText(layout_, CellName(side, "Nick", r), line.nickname);
        SetText(layout_, CellName(side, "Kd", r),
                std::to_string(line.kills) + "-" + std::to_string(line.deaths));
        // More kills than deaths reads green, fewer red.
        const char* balance = line.kills > line.deaths   ? "positive"
                              : line.kills < line.deaths ? "negative"
                                                         : "text";
        layout_.Paint(layout_[CellName(side, "Kd", r)], balance);
        SetText(layout_, CellName(side, "Kast", r), LocalFixed(line.kast * 100, 2, 1));
        SetText(layout_, CellName(side, "Adr", r), LocalFixed(adr, adr < 100 ? 2 : 3, 1));
        SetText(layout_, CellName(side, "Rating", r), LocalFixed(line.rating, 1, 2));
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
    screens_.SetScreenDrawer("results", [this] { Refresh(); });
}

}  // namespace quillor

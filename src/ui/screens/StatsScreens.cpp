#include "ui/screens/StatsScreens.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/NumberFormat.h"
#include "core/Player.h"
#include "core/Players.h"
#include "core/Team.h"
#include "core/Teams.h"
#include "ui/framework/ActionRouter.h"
#include "ui/parts/ClubScreenParts.h"
#include "ui/framework/GameLayout.h"
#include "ui/framework/Screens.h"
#include "ui/text/TranslateObject.h"

namespace quillor {

namespace {

// The tables stand in the content area right of the menu rail, centred on its middle, under
// the tabs and their column headers; the scroll view shows about eight rows.
using grid::kCentreX;
constexpr float kHeaderY = 288;
constexpr float kListTop = 264;
// On the 16:9 canvas; on a taller screen the list reaches down as far as the screen does.
constexpr float kListBottom = -508;
constexpr float kListMargin = 32;
constexpr float kRowWidth = 1072;
constexpr float kRowHeight = 100;
constexpr float kRowGap = StatsScreens::kRowStep - kRowHeight;

// A column of a row, by its edges from the row's centre.
struct Column {
    float left;
    float right;
    float Centre() const { return (left + right) / 2; }
    float Width() const { return right - left; }
};
constexpr Column kPlace{-512, -424};
constexpr Column kName{-400, 16};
constexpr Column kClub{32, 320};
constexpr Column kValue{336, 512};
// A club's name takes the club column too: the teams table has none.
constexpr Column kWideName{kName.left, kClub.right};

// The height of a list of whole rows in `room` units: no row is cut by its bottom edge.
float WholeRowsHeight(float room) {
    const int rows = std::max(1, static_cast<int>((room + kRowGap) / StatsScreens::kRowStep));
    return StatsScreens::kRowStep * static_cast<float>(rows) - kRowGap;
}

// The table scrolls in the part of the screen under the tabs; its content panel is moved so
// that the first row shows at the top whenever the table is built.
LayoutHandle BuildContent(GameLayout& layout) {
    const float height = WholeRowsHeight(kListTop - kListBottom);
    LayoutHandle list = layout.Panel(layout["statteamsUI"], "stList", kCentreX,
                                     kListTop - height / 2, kRowWidth + 16, height);
    LayoutObject* view = layout.Tree().Get(list);
    view->clipChildren = true;
    view->scrollVertical = true;
    LayoutHandle content = layout.Panel(list, "stContent", -StatsScreens::kRowX, 0, kRowWidth + 16,
                                        2 * StatsScreens::kRowTop);
    // The row cleaner keeps the first image below the panel: the content's own background.
    layout.Image(content, "stContentBack", 0, 0, 0, 0);
    return content;
}

LayoutHandle CellLabel(GameLayout& layout, LayoutHandle row, const char* name, Column column,
                       const char* type, const char* colour, HAlign align) {
    LayoutHandle label = layout.Label(row, name, column.Centre(), 0, column.Width(), kRowHeight - 16, 0);
    layout.Style(label, type, colour, align);
    return label;
}

// The colour of a place: the first three in their medal's.
const char* PlaceColour(std::size_t place) {
    switch (place) {
        case 1: return "gold";
        case 2: return "silver";
        case 3: return "bronze";
        default: return "muted";
    }
}

}  // namespace

StatsScreens::StatsScreens(GameLayout& layout, Screens& screens, LabelTranslator& labels,
                           const Teams& registry, const Players& pool, const uint8_t& sttp)
    : layout_(layout),
      screens_(screens),
      registry_(registry),
      pool_(pool),
      sttp_(sttp),
      content_(BuildContent(layout)), cleaner_(layout.Tree(), content_) {
    BuildMenu(labels);
    BuildHeaders(labels);

    // The row template, kept hidden beside the content panel so the cleaner leaves it alone.
    template_ = layout_.Image(layout_["statteamsUI"], "stRow", 0, 0, kRowWidth, kRowHeight, "row");
    CellLabel(layout_, template_, "place", kPlace, "number", "muted", HAlign::Center);
    CellLabel(layout_, template_, "nickname", kName, "body", "text", HAlign::Left);
    CellLabel(layout_, template_, "club", kClub, "caption", "muted", HAlign::Left);
    LayoutHandle value = CellLabel(layout_, template_, "value", kValue, "number", "text", HAlign::Right);
    layout_.Tree().Get(value)->bold = true;
    layout_.Tree().SetActive(template_, false);
}

// The statistics menu: one card that says what a tap does, a button for each table that tells
// what the table holds and opens it on its own tab, and one for the career's history.
void StatsScreens::BuildMenu(LabelTranslator& labels) {
    LayoutHandle stats = layout_["statsUI"];
    ScreenTitle(layout_, labels, stats, "stTitle", "stats.title");

    constexpr float kCardWidth = 960;
    constexpr float kCardHeight = 672;
    constexpr float kEntryWidth = kCardWidth - 64;
    constexpr float kEntryHeight = 160;
    LayoutHandle card = Card(layout_, stats, "stMenuCard", kCentreX, -72, kCardWidth, kCardHeight,
                             kSurfaceCard);
    TextLabel(layout_, labels, card, "stMenuHint", 0, kCardHeight / 2 - 56, kEntryWidth, 48,
              "stats.openHint", "body", "muted", HAlign::Left);
    struct Entry {
        const char* name;
        const char* icon;
        const char* key;
        const char* aboutKey;
        const char* action;
        float y;
    };
    for (const Entry& entry :
         {Entry{"stMenuRanking", "comp_podium", "stats.worldRanking", "stats.rankingAbout",
                "OpenStatsTable:0", 144},
          Entry{"stMenuPlayers", "comp_player", "stats.topPlayers", "stats.playersAbout",
                "OpenStatsTable:1", -32},
          Entry{"stOpenHistory", "comp_chart", "stats.history", "stats.historyAbout",
                "SwitchMenu:stathistory", -208}}) {
        const std::string name = entry.name;
        LayoutHandle button = layout_.Button(card, name, 0, entry.y, kEntryWidth, kEntryHeight,
                                             entry.action);
        layout_.Paint(button, "raised");
        Decoration(layout_, button, name + "Icon", -kEntryWidth / 2 + 64, 0, 64, 64, entry.icon,
                   "primary");
        constexpr float textLeft = -kEntryWidth / 2 + 120;
        constexpr float textRight = kEntryWidth / 2 - 96;
        constexpr float textX = (textLeft + textRight) / 2;
        constexpr float textW = textRight - textLeft;
        LayoutHandle caption = TextLabel(layout_, labels, button, name + "Caption", textX, 30,
                                         textW, 52, entry.key, "body", "text", HAlign::Left);
        layout_.Tree().Get(caption)->bold = true;
        TextLabel(layout_, labels, button, name + "About", textX, -30, textW, 44, entry.aboutKey,
                  "caption", "muted", HAlign::Left);
        Decoration(layout_, button, name + "Arrow", kEntryWidth / 2 - 56, 0, 48, 48,
                   "club_arrow_right", "text");
    }
}

// Column headers of the two tables over the scroll view; the selected table's show.
void StatsScreens::BuildHeaders(LabelTranslator& labels) {
    LayoutHandle panel = layout_["statteamsUI"];
    struct Header {
        const char* key;
        Column column;
        HAlign align;
    };
    const Header teams[] = {{"column.place", kPlace, HAlign::Center},
                            {"column.team", kWideName, HAlign::Left},
                            {"column.points", kValue, HAlign::Right}};
    const Header players[] = {{"column.place", kPlace, HAlign::Center},
                              {"column.player", kName, HAlign::Left},
                              {"column.team", kClub, HAlign::Left},
                              {"column.rating", kValue, HAlign::Right}};
    auto build = [&](const char* name, const auto& headers) {
        LayoutHandle row = layout_.Panel(panel, name, kCentreX, kHeaderY, kRowWidth, 48);
        int n = 0;
        for (const Header& header : headers) {
            ColumnHeader(layout_, labels, row, name + std::to_string(n++), header.column.Centre(),
                         0, header.column.Width(), 48, header.key, header.align);
        }
    };
    build("stTeamsHead", teams);
    build("stPlayersHead", players);
    ScreenTitle(layout_, labels, panel, "stTablesTitle", "stats.tablesTitle");
}

// The list reaches down to the screen's bottom (inside a phone's rounded corners), in whole
// rows, on a screen taller than 16:9 as on 16:9.
void StatsScreens::FitList() {
    LayoutTree& tree = layout_.Tree();
    const float bottom = std::min(kListBottom, -tree.ScreenSize().y / 2 + tree.Insets().bottom +
                                                   kListMargin);
    const float height = WholeRowsHeight(kListTop - bottom);
    LayoutObject* list = tree.Get(tree.Get(content_)->Parent());
    list->size.y = height;
    list->position.y = kListTop - height / 2;
}

// ---- Tables ----

void StatsScreens::Refresh() {
    FitList();
    ClearRows();
    ShowSelection();
    if (sttp_ != 0) {
        const std::vector<std::shared_ptr<Player>> order = PlayersByRating();
        const std::size_t count = std::min<std::size_t>(order.size(), kTopPlayers);
        for (std::size_t i = 0; i < count; ++i) {
            // The club with its ranking place, which lifts its players in this order.
            const std::string& club = order[i]->teamName;
            const std::string clubText =
                club == kFreeTeamName
                    ? "-"
                    : club + " · #" + std::to_string(registry_.GetTeamPlacement(club));
            AddRow(order[i]->nickname, clubText, LocalFixed(order[i]->GetRating(), 1, 2));
        }
    } else {
        // Every real club: the placeholder ranks last and is left out.
        for (int position = 0; position < registry_.RankingSize() - 1; ++position) {
            const std::shared_ptr<Team> team = registry_.GetTeamPlacement(position);
            if (!team) continue;
            AddRow(team->teamName, std::string(), FormatGrouped(team->points));
        }
    }
    // A table opens at its top.
    LayoutTree& tree = layout_.Tree();
    const LayoutHandle list = tree.Get(content_)->Parent();
    if (const auto range = tree.ScrollRange(list)) tree.ScrollTo(list, range->first);
}

std::vector<std::shared_ptr<Player>> StatsScreens::PlayersByRating() const {
    struct Entry {
        float key;
        std::shared_ptr<Player> player;
    };
    std::vector<Entry> entries;
    for (std::size_t i = 1; i < pool_.players.size(); ++i) {
        const std::shared_ptr<Player>& player = pool_.players[i];
        const int place = registry_.GetTeamPlacement(player->teamName);
        const float bonus = static_cast<float>(255 - place) * 0.01f;
        entries.push_back({player->GetRating() + bonus, player});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.key > b.key; });
    std::vector<std::shared_ptr<Player>> order;
    order.reserve(entries.size());
    for (Entry& entry : entries) order.push_back(std::move(entry.player));
    return order;
}

void StatsScreens::ShowSelection() {
    LayoutTree& tree = layout_.Tree();
    const bool players = sttp_ != 0;
    tree.SetActive(layout_["stTeamsHead"], !players);
    tree.SetActive(layout_["stPlayersHead"], players);
}

LayoutHandle StatsScreens::AddRow(const std::string& nickname, const std::string& club,
                                  const std::string& value) {
    LayoutTree& tree = layout_.Tree();
    const LayoutHandle row = tree.CreateFromTemplate(template_, content_);
    const std::size_t place = rows_.size() + 1;
    LayoutObject* object = tree.Get(row);
    object->position = {kRowX, kRowTop - kRowStep * static_cast<float>(rows_.size())};
    layout_.Paint(row, place % 2 == 0 ? "rowAlt" : "raised");

    LayoutObject* placeLabel = tree.Get(tree.Find(row, "place"));
    placeLabel->text = std::to_string(place);
    placeLabel->color = layout_.Role(PlaceColour(place));
    placeLabel->bold = place <= 3;
    LayoutObject* name = tree.Get(tree.Find(row, "nickname"));
    name->text = nickname;
    // Without a club column the name has the room of both.
    const Column nameColumn = club.empty() ? kWideName : kName;
    name->position.x = nameColumn.Centre();
    name->size.x = nameColumn.Width();
    tree.Get(tree.Find(row, "club"))->text = club;
    tree.Get(tree.Find(row, "value"))->text = value;
    tree.SetActive(row, true);
    rows_.push_back(row);
    return row;
}

// Rows the cleaner has not taken yet (a table rebuilt while shown) go before new ones come.
void StatsScreens::ClearRows() {
    for (const LayoutHandle row : rows_) {
        if (layout_.Tree().IsValid(row)) layout_.Tree().Destroy(row);
    }
    rows_.clear();
}

// ---- Wiring ----

void StatsScreens::RegisterActions(ActionRouter& router) {
    screens_.SetScreenDrawer("statteams", [this] { Refresh(); });
    // OpenStatsTable:<0 ranking, 1 players> opens the tables on that tab; the tab switch
    // flips the selection and opens them.
    router.Register("OpenStatsTable", [this, &router](std::string_view argument) {
        int table = 0;
        if (!ActionRouter::ParseIndex(argument, 2, table)) return false;
        if ((sttp_ != 0) == (table != 0)) {
            screens_.SwitchMenu("statteams");
            return true;
        }
        return router.Dispatch("SwitchStats");
    });
}

}  // namespace quillor

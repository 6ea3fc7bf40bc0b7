#include "core/NumberFormat.h"
#include "ui/screens/Dashboard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/Player.h"
#include "core/Players.h"
#include "core/RoleCoverage.h"
#include "core/Team.h"
#include "core/Teams.h"
#include "platform/LayoutTree.h"
#include "platform/RandomSource.h"
#include "ui/framework/ActionRouter.h"
#include "ui/framework/GameLayout.h"
#include "ui/parts/ScreenKit.h"
#include "ui/framework/Screens.h"
#include "ui/text/TranslateObject.h"

namespace quillor {

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
// The tint of the selected statistics tab.
constexpr Color kSelectedTab{253.0f / 255, 63.0f / 255, 90.0f / 255, 1};

// Characters of a UTF-8 text (a name's length as the player sees it, not its bytes).
int CharacterCount(const std::string& text) {
    int count = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

// The main menu's bottom row, 48 units in from the bottom and (Next Day) from the right
// edge of the 16:9 canvas, where a phone's rounded corners leave the whole button in view.
constexpr float kBottomRowY = -432;
constexpr float kNextDayWidth = 448;
constexpr float kNextDayX = 912 - kNextDayWidth / 2;
// The line of the next match and of the date in their cards: centred under the heading, or
// above the warning when it shows.
constexpr float kNextMatchY = -16;
constexpr float kNextMatchOverWarningY = 24;

// The statistic leaders: what the draw 0-4 shows.
enum class Leader { Rating, Dpr, Kpr, Impact, Kast };

}  // namespace

Dashboard::Dashboard(GameLayout& layout, Screens& screens, RandomSource& random,
                     const Teams& registry, const Players& pool, std::shared_ptr<Team>& myTeam)
    : layout_(layout),
      parts_(layout.Kept<Parts>()),
      screens_(screens),
      random_(random),
      registry_(registry),
      pool_(pool),
      myTeam_(myTeam),
      tabs_(layout.Kept<StatsTabs>()) {
    tabsShown_ = layout_.Tree().AddActiveListener(tabs_.panel, [this](LayoutHandle, bool shown) {
        if (shown) MarkStatsTab();
    });
}

Dashboard::~Dashboard() { layout_.Tree().RemoveListener(tabs_.panel, tabsShown_); }

// ---- Building ----

// The main menu: a strip of two pages that the page turn slides by 1920 units — the dashboard
// and the news — with the page button (its icon and the two page markers in it) under them on
// the left and the next-day button, the screen's primary action, in the bottom right corner.
// Both keep to the bottom of the safe area, in line, and clear of a phone's rounded corners.
void Dashboard::Build(GameLayout& g, LayoutHandle mainUI) {
    LayoutTree& tree = g.Tree();
    Parts parts;
    // The two pages turn inside a frame of the canvas's width, so that on a wide screen the
    // page waiting beside the shown one stays hidden.
    LayoutHandle pages = g.Panel(mainUI, "mmView", 0, 0, grid::kCanvasWidth, grid::kCanvasHeight);
    tree.Get(pages)->clipChildren = true;
    LayoutHandle strip = g.Panel(pages, "mmTransform", 960, 0, 2 * grid::kCanvasWidth, grid::kCanvasHeight);
    LayoutHandle page1 = g.Panel(strip, "mmPage1", -960, 0, grid::kCanvasWidth, grid::kCanvasHeight);
    parts.newsPage = g.Panel(strip, "mmPage2", 960, 0, grid::kCanvasWidth, grid::kCanvasHeight);

    // The page button: the marker of the page shown is twice the other's size, and a page
    // turn swaps the sizes. A tap anywhere on it turns the page. The markers only show which
    // page is up; the icon says what the button does.
    constexpr float kPagerWidth = 200;
    LayoutHandle pager = g.Button(mainUI, "pageButton", grid::kLeft + kPagerWidth / 2, kBottomRowY,
                                  kPagerWidth, 88, "MainMenuSwitchPage");
    ButtonLook(g, pager, "raised", "label");
    Decoration(g, pager, "pageButtonIcon", -48, 0, 48, 48, "hub_icon_pages", "muted");
    LayoutHandle first = g.Image(pager, "mmB1", 16, 0, 32, 32, "page_marker");
    LayoutHandle second = g.Image(pager, "mmB2", 56, 0, 16, 16, "page_marker");
    for (const LayoutHandle marker : {first, second}) {
        tree.Get(marker)->receivesTouches = false;
        tree.Get(marker)->decorative = true;
    }
    Anchoring bottom;
    bottom.safeArea = true;
    bottom.y = AnchorY::Bottom;
    bottom.offset.y = kBottomRowY + grid::kCanvasHeight / 2;
    g.Anchor(pager, bottom);
    g.Keep(Screens::MenuPages{strip, first, second});

    LayoutHandle nextDay = g.Button(mainUI, "nextDayButton", kNextDayX, kBottomRowY, kNextDayWidth,
                                    120, "NextDay", "menu.nextDay");
    ButtonLook(g, nextDay, "primary", "body", "hub_icon_next_day", 48);
    g.Pin(nextDay);

    Title(g, page1, "mmTitle1", "dashboard.overview");

    // First row: the next match across nine columns, the date beside it.
    const Box nextBox{grid::ColumnLeft(0), grid::ColumnRight(8), 168, 400};
    LayoutHandle next = Card(g, page1, "mmNextCard", nextBox);
    CardHeader(g, next, "mmNextCaption", "hub_icon_versus", "dashboard.nextMatch");
    parts.nextMatch = StyledLabel(g, next, "mainNextMatch", 0, kNextMatchY, nextBox.W() - 48, 56,
                                  "body", "text", HAlign::Left);
    tree.Get(parts.nextMatch)->fontSize = 38;
    tree.Get(parts.nextMatch)->bold = true;
    // Under it, after a losing run the club cannot win its way out of, the warning that
    // says why, and leads to training.
    const float warningWidth = nextBox.W() - 48;
    parts.warning = g.Button(next, "mainWarning", 0, -nextBox.H() / 2 + 16 + 44, warningWidth, 88,
                             "SwitchMenu:training");
    ButtonLook(g, parts.warning, "raised", "label");
    Decoration(g, parts.warning, "mainWarningIcon", -warningWidth / 2 + 44, 0, 48, 48,
               "hub_nav_training", "warning");
    Decoration(g, parts.warning, "mainWarningGo", warningWidth / 2 - 44, 0, 48, 48,
               "hub_icon_right", "warning");
    parts.warningText = StyledLabel(g, parts.warning, "mainWarningText", 0, 0, warningWidth - 2 * 88,
                                    88, "label", "warning", HAlign::Left);
    tree.Get(parts.warningText)->bold = true;
    tree.SetActive(parts.warning, false);

    LayoutHandle date = Card(g, page1, "mmDateCard", {grid::ColumnLeft(9), grid::ColumnRight(11), 168, 400});
    CardHeader(g, date, "mmDateCaption", "hub_icon_calendar", "dashboard.date");
    parts.date = StyledLabel(g, date, "mainDate", 0, kNextMatchY, 344, 72, "header", "text", HAlign::Left);
    tree.Get(parts.date)->bold = true;

    // Second row: the team's value, its trophies and one statistic leader of the whole world.
    LayoutHandle value = Card(g, page1, "mmValueCard", {grid::ColumnLeft(0), grid::ColumnRight(2), -56, 144});
    CardHeader(g, value, "mmValueCaption", "hub_icon_value", "dashboard.teamValue");
    parts.value = StyledLabel(g, value, "mainValue", 0, -28, 344, 80, "header", "text",
                              HAlign::Left);
    tree.Get(parts.value)->bold = true;

    LayoutHandle trophies =
        Card(g, page1, "mmTrophiesCard", {grid::ColumnLeft(3), grid::ColumnRight(6), -56, 144});
    CardHeader(g, trophies, "mmTrophiesCaption", "hub_icon_trophy", "dashboard.trophies");
    struct Medal {
        const char* label;
        const char* colour;
        const char* captionKey;
    };
    const Medal medals[] = {{"main1st", "gold", "dashboard.firstPlaces"},
                            {"main2nd", "silver", "dashboard.secondPlaces"},
                            {"main3rd", "bronze", "dashboard.thirdPlaces"}};
    float x = -168;
    for (const Medal& medal : medals) {
        const std::string name = medal.label;
        Decoration(g, trophies, name + "Medal", x - 28, -8, 48, 48, "hub_icon_medal", medal.colour);
        const LayoutHandle count =
            StyledLabel(g, trophies, name, x + 30, -8, 56, 56, "number", "text", HAlign::Left);
        tree.Get(count)->bold = true;
        parts.trophies.push_back(count);
        StyledLabel(g, trophies, name + "Caption", x, -66, 164, 36, "caption", "muted",
                    HAlign::Center, medal.captionKey);
        x += 168;
    }

    // The leader: his nickname and figure on one line, the statistic's name under them.
    const Box leaderBox{grid::ColumnLeft(7), grid::ColumnRight(11), -56, 144};
    LayoutHandle leader = Card(g, page1, "mmLeaderCard", leaderBox);
    CardHeader(g, leader, "mmLeaderCaption", "hub_icon_star", "dashboard.worldLeader");
    const float half = leaderBox.W() / 2;
    constexpr float kFigureWidth = 200;
    parts.nick = StyledLabel(g, leader, "mainNick", (-half + 24 + half - 24 - kFigureWidth - 16) / 2, -4,
                             leaderBox.W() - 48 - kFigureWidth - 16, 64, "header", "text", HAlign::Left);
    parts.statValue = StyledLabel(g, leader, "mainStatValue", half - 24 - kFigureWidth / 2, -4,
                                  kFigureWidth, 72, "title", "gold", HAlign::Right);
    parts.stat = StyledLabel(g, leader, "mainStat", -half + 24 + 200, -60, 400, 44, "body",
                             "primary", HAlign::Left);
    for (const LayoutHandle label : {parts.stat, parts.nick, parts.statValue}) {
        tree.Get(label)->bold = true;
    }

    // Third row: the roles the squad covers, across the whole width.
    LayoutHandle roles = Card(g, page1, "mmRolesCard", {grid::ColumnLeft(0), grid::ColumnRight(11), -280, -80});
    CardHeader(g, roles, "mmRolesCaption", "hub_nav_team", "dashboard.roles");
    struct RoleSlot {
        const char* icon;
        const char* nameKey;
    };
    const RoleSlot slots[] = {{"role_sniper", "role.sniper"},
                              {"role_entry", "role.entry"},
                              {"role_igl", "role.igl"},
                              {"role_lurk", "role.lurk"},
                              {"role_support", "role.support"}};
    x = -600;
    for (const RoleSlot& slot : slots) {
        // Tinted by the dashboard: white for a role the squad covers, red for one it lacks.
        LayoutHandle icon = g.Image(roles, "mainRoles", x, -6, 64, 64, slot.icon);
        tree.Get(icon)->receivesTouches = false;
        parts.roles.push_back(icon);
        StyledLabel(g, roles, "mainRoleName", x, -66, 284, 36, "caption", "muted",
                    HAlign::Center, slot.nameKey);
        x += 300;
    }
    g.Keep(parts);
}

// The two tabs of the team statistics, world ranking and top players, side by side on a
// track where the screen's title stands; either tab flips the selection. The selected tab is
// tinted, the ranking at first; the bar under it and its caption mark it whenever the tables show.
void Dashboard::BuildStatsTabs(GameLayout& g, LayoutHandle statteamsUI) {
    LayoutTree& tree = g.Tree();
    StatsTabs parts;
    parts.panel = statteamsUI;
    constexpr float kCentreX = grid::kCentreX;
    constexpr float kY = grid::kTitleY - 96;  // under the tables' title
    constexpr float kTabWidth = 400;
    constexpr float kTabHeight = 96;
    constexpr float kGap = 16;
    g.Image(statteamsUI, "stTabs", kCentreX, kY, 2 * kTabWidth + kGap + 16, kTabHeight + 16, "card");
    const float offset = (kTabWidth + kGap) / 2;
    struct Tab {
        const char* name;
        float x;
        const char* captionKey;
        LayoutHandle* button;
        LayoutHandle* caption;
    };
    for (const Tab& tab :
         {Tab{"stTS", kCentreX - offset, "stats.worldRanking", &parts.teams, &parts.teamsCaption},
          Tab{"stPS", kCentreX + offset, "stats.topPlayers", &parts.players,
              &parts.playersCaption}}) {
        LayoutHandle button = g.Button(statteamsUI, tab.name, tab.x, kY, kTabWidth, kTabHeight,
                                     "SwitchStats", tab.captionKey);
        LayoutObject* object = tree.Get(button);
        object->picture = "comp_tab";
        object->color = {1, 1, 1, 1};
        LayoutHandle caption = tree.Find(button, std::string(tab.name) + "Caption");
        g.Style(caption, "body", "muted");
        tree.Get(caption)->bold = true;
        *tab.button = button;
        *tab.caption = caption;
    }
    tree.Get(parts.teams)->color = kSelectedTab;
    LayoutHandle marker = g.Image(statteamsUI, "stTabMarker", kCentreX - offset, kY - kTabHeight / 2 + 10,
                                kTabWidth - 96, 6, "bar");
    g.Paint(marker, "accent");
    tree.Get(marker)->receivesTouches = false;
    parts.marker = marker;
    g.Keep(parts);
}


void Dashboard::RegisterActions(ActionRouter& router) {
    screens_.SetScreenDrawer("menu", [this] { MainMenuUpdate(); });
    router.Register("SwitchStats", [this](std::string_view) {
        SwitchStats();
        return true;
    });
}

// ---- Main menu ----

void Dashboard::MainMenuUpdate() {
    if (myTeam_) {
        const Team& team = *myTeam_;
        UpdateRoles(team);

        int64_t value = 0;
        for (const auto& player : team.players) value += player->RecalculateValue(registry_);
        SetText(parts_.value, FormatMoney(value));

        SetText(parts_.trophies[0], std::to_string(team.PlaceCount(1)));
        SetText(parts_.trophies[1], std::to_string(team.PlaceCount(2)));
        SetText(parts_.trophies[2], std::to_string(team.PlaceCount(3)));
    }

    RefreshNextMatchAndDate();
    UpdateStatLeader();
}

void Dashboard::RefreshNextMatchAndDate() {
    if (nextMatch) {
        NextMatchLine line = nextMatch();
        LayoutObject* label = layout_.Tree().Get(parts_.nextMatch);
        label->text = std::move(line.text);
        if (line.opponent) label->fontSize = NextMatchFontSize(*line.opponent);
    }
    if (dateText) SetText(parts_.date, dateText());

    LayoutTree& tree = layout_.Tree();
    const std::optional<LosingWarning> warning = losingWarning ? losingWarning() : std::nullopt;
    tree.SetActive(parts_.warning, warning.has_value());
    if (warning) SetText(parts_.warningText, WarningText(*warning));
    tree.Get(parts_.nextMatch)->position.y = warning ? kNextMatchOverWarningY : kNextMatchY;
}

std::string Dashboard::WarningText(const LosingWarning& warning) {
    const std::string condition = FormatGrouped(warning.condition);
    const std::string figure = FormatGrouped(warning.figure);
    return Tr("3 defeats in a row: condition " + condition + " against " + figure + ". Train now",
              "3 поражения подряд: состояние " + condition + " против " + figure + ". Тренируйтесь",
              "3 Niederlagen in Folge: Zustand " + condition + " gegen " + figure + ". Trainieren!");
}

// Role coverage counts the bench too: a sniper among the substitutes covers the role. The
// dashboard only shows it; the team's own flags are the controller's to store.
void Dashboard::UpdateRoles(const Team& team) {
    const RoleCoverage roles = RoleCoverage::Of(team.players);
    const bool covered[] = {roles.sniper, roles.entry, roles.igl, roles.lurk, roles.support};
    LayoutTree& tree = layout_.Tree();
    const std::vector<LayoutHandle>& images = parts_.roles;
    for (std::size_t i = 0; i < images.size() && i < std::size(covered); ++i) {
        tree.Get(images[i])->color = covered[i] ? kWhite : kRed;
    }
}

// One figure of the whole world, drawn at random. The pool's first entry is a blank
// placeholder, not a player, and never leads. Equal figures keep pool order.
void Dashboard::UpdateStatLeader() {
    const auto leader = static_cast<Leader>(random_.Int(0, 5));
    const Player* best = nullptr;
    float bestFigure = 0;
    for (std::size_t i = 1; i < pool_.players.size(); ++i) {
        const Player& player = *pool_.players[i];
        float figure = 0;
        switch (leader) {
            case Leader::Rating: figure = player.GetRating(); break;
            case Leader::Dpr: figure = -player.GetDPR(); break;  // the smallest leads
            case Leader::Kpr: figure = player.GetKPR(); break;
            case Leader::Impact: figure = player.GetImpact(); break;
            case Leader::Kast: figure = player.GetKAST(); break;
        }
        if (best == nullptr || figure > bestFigure) {
            best = &player;
            bestFigure = figure;
        }
    }

    const std::string names[] = {Tr("Rating", "Рейтинг", "Bewertung"), "DPR", "KPR",
                                 Tr("Impact", "Влияние", "Einfluss"), "KAST"};
    SetText(parts_.stat, names[static_cast<int>(leader)]);
    if (best == nullptr) {
        SetText(parts_.nick, "");
        SetText(parts_.statValue, "");
        return;
    }
    SetText(parts_.nick, best->nickname);
    switch (leader) {
        case Leader::Rating: SetText(parts_.statValue, LocalFixed(best->GetRating(), 1, 2)); break;
        case Leader::Dpr: SetText(parts_.statValue, LocalFixed(best->GetDPR(), 1, 2)); break;
        case Leader::Kpr: SetText(parts_.statValue, LocalFixed(best->GetKPR(), 1, 2)); break;
        case Leader::Impact: SetText(parts_.statValue, LocalFixed(best->GetImpact(), 1, 2)); break;
        case Leader::Kast:
            SetText(parts_.statValue, LocalFixed(best->GetKAST() * 100, 2, 1) + "%");
            break;
    }
}

// ---- Team statistics tabs ----

void Dashboard::SwitchStats() {
    const uint8_t old = sttp;
    sttp = old == 0 ? 1 : 0;
    LayoutTree& tree = layout_.Tree();
    tree.Get(tabs_.players)->color = old == 0 ? kSelectedTab : kWhite;
    tree.Get(tabs_.teams)->color = old == 0 ? kWhite : kSelectedTab;
    screens_.SwitchMenu("statteams");
}

// The selected tab's caption in the text colour, the other's muted, the bar under the
// selected one; whenever the tables show.
void Dashboard::MarkStatsTab() {
    LayoutTree& tree = layout_.Tree();
    const bool players = sttp != 0;
    const LayoutHandle selected = players ? tabs_.players : tabs_.teams;
    layout_.Style(players ? tabs_.playersCaption : tabs_.teamsCaption, "body", "text");
    layout_.Style(players ? tabs_.teamsCaption : tabs_.playersCaption, "body", "muted");
    tree.Get(tabs_.marker)->position.x = tree.Get(selected)->position.x;
}

// ---- Formats ----

float Dashboard::NextMatchFontSize(const std::string& opponent) {
    const int length = CharacterCount(opponent);
    return length < 15 ? 38.0f : static_cast<float>(52 - length);
}

void Dashboard::SetText(LayoutHandle label, std::string text) {
    layout_.Tree().Get(label)->text = std::move(text);
}

}  // namespace quillor

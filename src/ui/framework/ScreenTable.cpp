/*
 * Holds the fixed table of screens and builds the whole layout from it in one pass. Lookups hand
 * out pointers into that table, so an entry's place in it doubles as the index of its panel in
 * Screens::Parts. The rail and the screen tour read the same entries, each picking the fields it
 * needs. The build creates objects from the bottom of the drawing order upwards, gathers their
 * handles in one Parts value and keeps that in the layout, where the Screens constructor fetches
 * it; the build therefore has to run before a Screens is made.
 */
#include "ui/framework/ScreenTable.h"

#include <algorithm>
#include <string>

#include "ui/screens/CareerListScreen.h"
#include "ui/screens/Dashboard.h"
#include "ui/framework/GameLayout.h"
#include "ui/screens/MatchScreen.h"
#include "ui/screens/NewsFeed.h"
#include "ui/parts/ScreenKit.h"
#include "ui/framework/Screens.h"
#include "ui/screens/SettingsScreen.h"
#include "ui/screens/VetoScreen.h"
#include "ui/screens/WelcomeScreen.h"

namespace quillor {

namespace {

// The main menu: the dashboard's page and, on its second page, the news.
void BuildMainMenu(GameLayout& g, LayoutHandle panel) {
    // Must run first: the news is built under newsPage, a handle read from the dashboard's kept
    // parts.
    Dashboard::Build(g, panel);
    NewsFeed::Build(g, g.Kept<Dashboard::Parts>().newsPage);
}

// In the layout's order. The rail runs through the club's people, its market, its business,
// its competitions, then the settings.
constexpr ScreenEntry kScreens[] = {
    {.name = "", .panel = "welcomeUI", .framed = false, .aboveFrame = true,
     .tourStates = "welcome", .build = &WelcomeScreen::Build},
    // The list of the folder's careers, before any is open: above the frame like the welcome,
    // whose button to it it builds.
    {.name = "careers", .panel = "careersUI", .framed = false, .aboveFrame = true,
     .tourStates = "careers careers-delete welcome-careers", .build = &CareerListScreen::Build},
    {.name = "match", .panel = "matchUI", .framed = false, .tourStates = "match", .build = &MatchScreen::Build},
    {.name = "pickban", .panel = "pickbansUI", .framed = false, .clips = true,
     .tourStates = "veto veto-info veto-board veto-taken watch-question", .build = &VetoScreen::Build},
    {.name = "menu", .panel = "mainUI", .lights = "menu",
     .rail = {"menu.mainMenu", "hub_nav_home", 0}, .clips = true,
     .tourStates = "tutorial menu menu-page2 quit-question menu-warning", .build = &BuildMainMenu},
    {.name = "academy", .panel = "academyUI", .lights = "academy",
     .rail = {"menu.academy", "hub_nav_academy", 5}, .tourStates = "academy academy-form"},
    {.name = "training", .panel = "trainingUI", .lights = "training",
     .rail = {"menu.training", "hub_nav_training", 2}, .tourStates = "training"},
    {.name = "transfers", .panel = "transfersUI", .lights = "transfers",
     .rail = {"menu.transfers", "hub_nav_transfers", 3}, .tourStates = "transfers"},
    {.name = "stats", .panel = "statsUI", .lights = "stats",
     .rail = {"menu.stats", "hub_nav_stats", 9}, .tourStates = "stats"},
    {.name = "team", .panel = "teamUI", .lights = "team",
     .rail = {"menu.team", "hub_nav_team", 1}, .tourStates = "team"},
    {.name = "event", .panel = "eventUI", .lights = "event",
     .rail = {"menu.events", "hub_nav_events", 8}, .clips = true,
     .tourStates = "event event-registered"},
    {.name = "league", .panel = "leagueUI", .lights = "league",
     .rail = {"menu.league", "hub_nav_league", 4}, .tourStates = "league"},
    {.name = "merch", .panel = "merchUI", .lights = "merch",
     .rail = {"menu.merch", "hub_nav_merch", 6}, .tourStates = "merch"},
    {.name = "transferssettings", .panel = "transfersSettingsUI", .lights = "transfers",
     .tourStates = "transferssettings"},
    {.name = "transferslist", .panel = "transfersListUI", .lights = "transfers",
     .tourStates = "transferslist transfers-question"},
    {.name = "eventpreview", .panel = "eventPreviewUI", .lights = "event",
     .tourStates = "eventpreview"},
    {.name = "results", .panel = "resultsUI", .lights = "event", .tourStates = "results"},
    {.name = "sponsor", .panel = "sponsorUI", .lights = "sponsoroffer", .tourStates = "sponsor"},
    {.name = "sponsoroffer", .panel = "sponsorOfferUI", .lights = "sponsoroffer",
     .rail = {"menu.sponsor", "hub_nav_sponsor", 7}, .tourStates = "sponsoroffer"},
    {.name = "statteams", .panel = "statteamsUI", .lights = "stats",
     .tourStates = "statteams statteams-players",
     .build = &Dashboard::BuildStatsTabs},
    {.name = "stathistory", .panel = "statHistoryUI", .lights = "stats", .tourStates = "stathistory"},
    {.name = "teamchoice", .panel = "teamChoiceUI", .tourStates = "teamchoice message",
     .build = &WelcomeScreen::BuildTeamChoice},
    {.name = "settings", .panel = "settingsUI", .lights = "settings",
     .rail = {"menu.settings", "hub_nav_settings", 10}, .tourStates = "settings description", .build = &SettingsScreen::Build},
    {.name = "careerend", .panel = "careerEndUI", .tourStates = "careerend careerend-charts"},
};

}  // namespace

// The table is a constant with static lifetime, so the span and pointers to its entries stay valid
// for the whole run.
std::span<const ScreenEntry> ScreenTable() { return kScreens; }

// Scans the table and returns the address of the entry itself, not of a copy: Screens::PanelOf
// subtracts the table's start from it to get the panel's index.
const ScreenEntry* FindScreen(std::string_view name) {
    // Without this test an empty name would match the welcome's entry, whose name is empty.
    if (name.empty()) return nullptr;
    for (const ScreenEntry& entry : kScreens) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

// Sorts pointers and leaves the table alone, because the table's own order is the drawing order.
std::vector<const ScreenEntry*> RailScreens() {
    std::vector<const ScreenEntry*> rail;
    for (const ScreenEntry& entry : kScreens) {
        if (entry.rail.OnRail()) rail.push_back(&entry);
    }
    // The sort is not stable, so positions must differ for a fixed order. Gaps do no harm:
    // BuildMenuFrame counts the rows itself. The table has menu 0, academy 5, training 2; the rail
    // starts menu 0, team 1, training 2.
    std::sort(rail.begin(), rail.end(), [](const ScreenEntry* a, const ScreenEntry* b) {
        return a->rail.position < b->rail.position;
    });
    return rail;
}

// Cuts off one word per turn: "event event-registered" has its space at 5, gives "event", drops 6
// characters, then gives the rest as the last word.
std::vector<std::string> TourStates(const ScreenEntry& entry) {
    std::vector<std::string> states;
    std::string_view rest = entry.tourStates;
    while (!rest.empty()) {
        const std::size_t space = rest.find(' ');
        // A space at the front means an empty word, from a leading or doubled space, and is
        // skipped. With no space left, substr takes all that remains.
        if (space != 0) states.emplace_back(rest.substr(0, space));
        // Has to leave before the next line: npos + 1 wraps to 0, which would remove nothing and
        // loop for ever.
        if (space == std::string_view::npos) break;
        rest.remove_prefix(space + 1);
    }
    return states;
}

void BuildGameScreens(GameLayout& g) {
    LayoutTree& tree = g.Tree();
    Screens::Parts parts;
    const LayoutHandle canvas = Screens::BuildCanvas(g, parts);
    const std::span<const ScreenEntry> screens = ScreenTable();
    // Sized in advance because the slots are filled in two passes, yet each must sit at its
    // entry's index in the table.
    parts.panels.resize(screens.size());
    const auto panelOf = [&](std::size_t i) {
        const LayoutHandle panel = g.Panel(canvas, std::string(screens[i].panel), 0, 0,
                                           grid::kCanvasWidth, grid::kCanvasHeight);
        g.Stretch(panel);
        if (screens[i].clips) tree.Get(panel)->clipChildren = true;
        parts.panels[i] = panel;
        return panel;
    };
    // Every panel starts hidden; the screen switch shows the ones a screen needs.
    for (std::size_t i = 0; i < screens.size(); ++i) {
        if (!screens[i].aboveFrame) tree.SetActive(panelOf(i), false);
    }
    // A second loop, so every panel below the frame exists before the first builder runs. An entry
    // without a builder gets only its empty panel here.
    for (std::size_t i = 0; i < screens.size(); ++i) {
        if (!screens[i].aboveFrame && screens[i].build) screens[i].build(g, parts.panels[i]);
    }
    // The slots of the panels above the frame are still null handles here. BuildMenuFrame attaches
    // listeners to framed entries only, so an entry with aboveFrame must also set framed to false.
    parts.frame = Screens::BuildMenuFrame(g, canvas, parts.panels, parts.status);
    // The welcome shows from the start, above the menu frame.
    for (std::size_t i = 0; i < screens.size(); ++i) {
        if (!screens[i].aboveFrame) continue;
        // Created only now, after the frame, which places it later in the drawing order.
        const LayoutHandle panel = panelOf(i);
        if (screens[i].build) screens[i].build(g, panel);
    }
    Screens::BuildPopUps(g, canvas, parts);
    // Comes last because parts is a local that the steps above fill in, the pop-ups' handles
    // included.
    g.Keep(parts);
}

}  // namespace quillor

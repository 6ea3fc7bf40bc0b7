#pragma once
// The main-menu dashboard: the state of the user's club at a glance (which roles the squad
// covers, its market value, its trophies), the next match, today's date and one statistic
// leader of the whole world drawn at random. It keeps no state of its own: every time the main
// menu opens it is computed afresh. Also the two-tab switch of the team statistics screen.
//
// The date and the next-match line are career rules; the controller hands them in as
// functions, so that the screens need not know the tournaments.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/LayoutTree.h"

namespace quillor {

class ActionRouter;
class GameLayout;
class Players;
class RandomSource;
class Screens;
class Team;
class Teams;

class Dashboard {
public:
    // The next-match line and, when a match was found, the opponent's name.
    struct NextMatchLine {
        std::string text;
        std::optional<std::string> opponent;
    };

    // The dashboard's objects on the main menu's first page, and the second page the news
    // feed fills.
    struct Parts {
        LayoutHandle nextMatch;
        LayoutHandle date;
        LayoutHandle value;
        std::vector<LayoutHandle> trophies;  // first, second and third places
        std::vector<LayoutHandle> roles;     // sniper, entry, IGL, lurk, support
        LayoutHandle stat;
        LayoutHandle nick;
        LayoutHandle statValue;
        LayoutHandle newsPage;
        // The warning under the next match, a button to training, and its line.
        LayoutHandle warning;
        LayoutHandle warningText;
    };
    // Builds the main menu on its panel: the two pages, the page button and the next-day
    // button, the dashboard's cards.
    static void Build(GameLayout& g, LayoutHandle mainUI);

    // The two tabs of the team statistics with their captions and the bar under the selected
    // one, on the statistics panel.
    struct StatsTabs {
        LayoutHandle panel;
        LayoutHandle teams;
        LayoutHandle teamsCaption;
        LayoutHandle players;
        LayoutHandle playersCaption;
        LayoutHandle marker;
    };
    // Builds the tabs on the team statistics' panel, the world ranking's selected.
    static void BuildStatsTabs(GameLayout& g, LayoutHandle statteamsUI);

    // All references must outlive the dashboard; myTeam is read each time the menu opens,
    // so a newly chosen club shows at once.
    Dashboard(GameLayout& layout, Screens& screens, RandomSource& random, const Teams& registry,
              const Players& pool, std::shared_ptr<Team>& myTeam);
    ~Dashboard();
    Dashboard(const Dashboard&) = delete;
    Dashboard& operator=(const Dashboard&) = delete;

    // What the warning after a losing run says: the club's condition on the maps it lost on
    // and the computer side's figure above it.
    struct LosingWarning {
        int32_t condition = 0;
        int32_t figure = 0;
    };

    // The career's texts for the main menu; a label whose source is unset keeps its text.
    std::function<NextMatchLine()> nextMatch;
    std::function<std::string()> dateText;
    // The warning of a losing run, when the career's rule gives one; unset, none shows.
    std::function<std::optional<LosingWarning>()> losingWarning;

    // The warning's line for these figures, in the current language.
    static std::string WarningText(const LosingWarning& warning);

    // The selected tab of the team statistics: 0 the world ranking, 1 the top players.
    uint8_t sttp = 0;

    // Recomputes every dashboard value, in this order: role coverage over the whole roster,
    // team value, trophies, next match, date, and the statistic leader (one draw). It writes
    // nothing of the world but each player's refreshed market value.
    void MainMenuUpdate();
    // The next-match line with the warning under it, and the date, as the day advance
    // refreshes them when the day counter goes up.
    void RefreshNextMatchAndDate();

    // The tab button of the team statistics: flips the tab, tints the selected one and
    // reopens the screen.
    void SwitchStats();

    // Wiring: the drawer of "menu" and the action SwitchStats.
    void RegisterActions(ActionRouter& router);

    // The next-match label's font size for an opponent's name: 38 below 15 characters,
    // 52 minus the length from there on.
    static float NextMatchFontSize(const std::string& opponent);

private:
    void UpdateRoles(const Team& team);
    void UpdateStatLeader();
    void SetText(LayoutHandle label, std::string text);
    void MarkStatsTab();

    GameLayout& layout_;
    const Parts parts_;
    Screens& screens_;
    RandomSource& random_;
    const Teams& registry_;
    const Players& pool_;
    std::shared_ptr<Team>& myTeam_;
    const StatsTabs tabs_;
    LayoutListenerId tabsShown_{};
};

}  // namespace quillor

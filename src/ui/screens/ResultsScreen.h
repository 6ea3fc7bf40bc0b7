#pragma once
// The result of the match just played ("results"): the two teams, each map's score in the
// column of the team that won it, and five rows per team with the players' figures of this
// match, best rating first. The continue button goes back to the main menu, which lets the
// day advance go on.
//
// The two teams stand on a scoreboard with the maps won in big figures between them (the
// loser's side dimmed); each team's table stands under its half, the figures right-aligned
// in their columns and the kills-deaths green or red by their balance.

#include <cstdint>
#include <memory>
#include <string>

namespace quillor {

class ActionRouter;
class GameLayout;
class LabelTranslator;
class MatchSave;
class Screens;
class Team;

class ResultsScreen {
public:
    // Builds the labels under `resultsUI`. Every reference must outlive the screen.
    ResultsScreen(GameLayout& layout, Screens& screens, LabelTranslator& labels,
                  const MatchSave& store);

    static constexpr int kMapLabels = 3;   // per team: the most maps one team wins
    static constexpr int kPlayerRows = 5;

    // The match the screen shows, as scheduled; set before the screen opens.
    std::shared_ptr<Team> team1;
    std::shared_ptr<Team> team2;

    // Shows the result of the match of these two teams: remembers them and opens "results".
    void ShowResults(std::shared_ptr<Team> first, std::shared_ptr<Team> second);
    // Fills the screen from the last match record of team1's first player (the drawer of
    // "results").
    void Refresh();

    // A map's name as the summary writes it ("Mirage " ... "Ancient "; "BUG" for a value that
    // is no map).
    static std::string MapName(int map);

    // Wiring: the drawer of "results".
    void RegisterActions(ActionRouter& router);

private:
    void FillMaps(int32_t record);
    void ShowScore(bool known);
    void FillPlayers(int side, const Team* team, int32_t record);
    void ClearPlayers(int side);

    GameLayout& layout_;
    Screens& screens_;
    LabelTranslator& labels_;
    const MatchSave& store_;
};

}  // namespace quillor

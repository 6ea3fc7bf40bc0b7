#pragma once
// The "league" screen: ten rows of league players, each with his strength, age, nickname and
// role icon and a sign button that shows his contract price. Signing asks for the price first;
// the answer signs him through the league's rules. A signing the rules would refuse (too little
// money, a full squad, above the management's limit) looks disabled and its tap says why
// without asking. Rows past the end of the pool are empty.
//
// Buttons send LeagueContract:<row>.

#include <cstdint>
#include <memory>
#include <string>

#include "club/ClubOutcome.h"

namespace quillor {

class ActionRouter;
class GameLayout;
class IconTables;
class LabelTranslator;
class League;
class Screens;
class Team;
class Teams;

class LeagueScreen {
public:
    // Builds the rows under `leagueUI` and registers the drawer of "league". Every reference
    // must outlive the screen; myTeam is read at each use.
    LeagueScreen(GameLayout& layout, Screens& screens, LabelTranslator& labels,
                 const IconTables& icons, std::shared_ptr<Team>& myTeam, Teams& registry,
                 League& league);

    // The row chosen for signing.
    uint8_t lSel = 0;

    // Signing: a tapped row asks for the contract price; the answer runs LeagueGetPlayer
    // (202 declined, 0 refused for money or by the management, 11 squad full, 1 signed).
    void LeagueContract(int i);
    ClubStatus LeagueGetPlayer(bool b);

    // Writes the ten rows from the league pool (the drawer of "league").
    void Refresh();

    // Wiring: LeagueContract:<row>.
    void RegisterActions(ActionRouter& router);

    static constexpr ClubStatus kDeclined = ClubStatus::kDeclined;

private:
    GameLayout& layout_;
    Screens& screens_;
    LabelTranslator& labels_;
    const IconTables& icons_;
    std::shared_ptr<Team>& myTeam_;
    Teams& registry_;
    League& league_;
};

}  // namespace quillor

#pragma once
// The "academy" screen and its creation form: the level bar, six rows (a youngster to recruit,
// with the days until he is ready, or an empty slot to fill), the upgrade button with its cost
// and its question, and the form that names a new youngster, picks his role and his potential
// and shows the training time. An upgrade or a promotion that would be refused looks disabled
// and, when pressed, says why without asking anything.
//
// Buttons send CreateOrRecruitPlayer:<row>, UpgradeAcademyInspector, RecruitPlayerAcademy and
// ChangeAcademyRole:<0-4>; the form's text fields send ChangeAcademyNickname:<text> and
// ChangeAcademyRating:<text> as the user types.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "club/ClubOutcome.h"
#include "ui/screens/FiveRolePopUp.h"

namespace quillor {

class Academy;
class ActionRouter;
class GameLayout;
class IconTables;
class LabelTranslator;
class League;
class RandomSource;
class Screens;
class Team;
class Teams;

class AcademyScreen {
public:
    static constexpr int kRows = 6;
    static constexpr ClubStatus kAsked = ClubStatus::kAsked;
    static constexpr ClubStatus kDeclined = ClubStatus::kDeclined;

    // Builds the screen under `academyUI` and the form under `popupWindowAc`, and registers
    // the drawer of "academy". Every reference must outlive the screen; myTeam is read at each
    // use, and a team without an academy is given a new one.
    AcademyScreen(GameLayout& layout, Screens& screens, LabelTranslator& labels,
                  const IconTables& icons, std::shared_ptr<Team>& myTeam, Teams& registry,
                  League& league, RandomSource& random);

    // The creation form's inputs, kept between openings.
    std::string academyNickname;
    uint8_t academyRole = 2;  // Sniper
    int academyRating = 0;
    // 1 while an upgrade waits for the user's answer.
    uint8_t uAcad = 0;

    // A row's button: an empty row opens the form, a youngster's row promotes him.
    void CreateOrRecruitPlayer(int i);

    // The form: its inputs and its confirmation. A potential is read as a whole number (0 when
    // it is none); when its low byte is at least 40 that byte is kept and the training time
    // shown.
    void ChangeAcademyNickname(const std::string& text);
    void ChangeAcademyRole(uint8_t t);
    void ChangeAcademyRating(const std::string& text);
    void RecruitPlayerAcademy();

    // Upgrading: the button asks (101) with the cost; the answer upgrades (1), or is refused by
    // the management (64), at the top level (25), for money (0); a no answers 202. A press
    // that could only be refused asks nothing and says why.
    void UpgradeAcademyInspector();
    ClubStatus UpgradeAcademy(bool b);

    // Writes the level bar and the six rows (the drawer of "academy").
    void Refresh();

    // Wiring of the actions above.
    void RegisterActions(ActionRouter& router);

private:
    Academy& TeamAcademy();
    void ShowUpgrade();
    void ShowRole();
    void ShowTrainingTime();
    static std::optional<int> ParseWhole(const std::string& text);

    GameLayout& layout_;
    Screens& screens_;
    LabelTranslator& labels_;
    const IconTables& icons_;
    std::shared_ptr<Team>& myTeam_;
    Teams& registry_;
    League& league_;
    RandomSource& random_;
    std::unique_ptr<FiveRolePopUp> rolePicker_;
};

}  // namespace quillor

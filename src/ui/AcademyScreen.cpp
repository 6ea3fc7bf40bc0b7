/*
 * Builds the academy screen and its creation form once, in the constructor, and from then on
 * redraws the level and the player rows from the team's Academy whenever the registered drawer
 * runs. Presses and typed text arrive through the router as text arguments, which are parsed and
 * range-checked there before a method is called. The form's nickname, role and rating are gathered
 * field by field and handed to the Academy together on confirmation. An upgrade passes twice
 * through one method, with uAcad remembering between the two calls that the question has been
 * asked.
 */
#include "ui/AcademyScreen.h"

#include <array>
#include <charconv>
#include <string_view>

#include "club/Academy.h"
#include "core/NumberFormat.h"
#include "core/Team.h"
#include "core/Teams.h"
#include "ui/ActionRouter.h"
#include "ui/ClubScreenParts.h"
#include "ui/GameLayout.h"
#include "ui/IconTables.h"
#include "ui/Screens.h"
#include "ui/TranslateObject.h"

namespace quillor {

namespace {

// The constructor names the widgets with this and Refresh finds them by it, so both must use the
// same parts: row 2 with "Nick" gives "academyRow2Nick", and an empty part names the row's bar
// itself.
std::string RowName(int row, const char* part) { return "academyRow" + std::to_string(row) + part; }

// The whole argument has to be a number: "3" passes, while "" and "3x" fail. A minus sign is
// accepted, so callers check the range themselves, and a failed call may still have changed
// `value` ("3x" leaves 3 in it).
bool ParseIndex(std::string_view argument, int& value) {
    const auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), value);
    return error == std::errc() && end == argument.data() + argument.size();
}

}  // namespace

// The three panels looked up by name here are not created here, so the layout has to hold them
// already. No team is needed yet: nothing in the constructor reads it. The drawer keeps `this`, so
// the screen must outlive its use.
AcademyScreen::AcademyScreen(GameLayout& layout, Screens& screens, LabelTranslator& labels,
                             const IconTables& icons, std::shared_ptr<Team>& myTeam,
                             Teams& registry, League& league, RandomSource& random)
    : layout_(layout), screens_(screens), labels_(labels), icons_(icons), myTeam_(myTeam),
      registry_(registry), league_(league), random_(random) {
    LayoutTree& tree = layout_.Tree();
    LayoutHandle panel = layout_["academyUI"];
    FixedLabel(layout_, labels_, panel, "academyTitle", 0, 450, 900, 80, 52, "academy.title");
    FixedLabel(layout_, labels_, panel, "academyLevelCaption", -600, 380, 400, 60, 36,
               "academy.level");
    // The level bar stands at height level x 20 - 500 in its frame, so it is full (at 0) at
    // level 25; the frame shows the part of it that is filled.
    LayoutHandle frame = layout_.Panel(panel, "academyLevelFrame", -600, 0, 60, 500);
    // The bar is as tall as its frame and is slid down to show a lower level, so without clipping
    // its unfilled part would stick out below the frame.
    tree.Get(frame)->clipChildren = true;
    // -480 is the place for level 1 (1 x 20 - 500); Refresh moves the bar to the real level.
    layout_.Image(frame, "academyLevelBar", 0, -480, 60, 500, "level_bar");
    layout_.Label(panel, "academyLevelText", -600, -340, 120, 60, 40);
    CaptionedButton(layout_, labels_, panel, "academyUpgrade", -600, -430, 260, 80,
                    "UpgradeAcademyInspector", "academy.upgrade");
    for (int row = 0; row < kRows; ++row) {
        // Rows go down from 280 in steps of 110 (280, 170, 60), which leaves a gap of 10 between
        // bars 100 high.
        const float y = 280 - 110.0f * static_cast<float>(row);
        LayoutHandle bar = layout_.Panel(panel, RowName(row, ""), 150, y, 1200, 100);
        LayoutHandle icon = layout_.Image(bar, RowName(row, "Role"), -500, 0, 90, 90);
        tree.Get(icon)->scale = {2.0f / 3, 2.0f / 3, 2.0f / 3};
        layout_.Label(bar, RowName(row, "Nick"), -260, 0, 380, 80, 36);
        layout_.Label(bar, RowName(row, "Strength"), 20, 0, 120, 80, 36);
        layout_.Label(bar, RowName(row, "Potential"), 180, 0, 120, 80, 36);
        // The action carries only the row number. Whether the press creates or recruits is decided
        // when it happens, from the number of players at that moment.
        LayoutHandle button = layout_.Button(bar, RowName(row, "Button"), 440, 0, 240, 80,
                                             "CreateOrRecruitPlayer:" + std::to_string(row));
        layout_.Label(button, RowName(row, "ButtonText"), 0, 0, 240, 80, 32);
    }

    LayoutHandle form = layout_["popupWindowAc"];
    FixedLabel(layout_, labels_, form, "acNicknameCaption", -250, 160, 300, 60, 34, "academy.nickname");
    layout_.Input(form, "acNicknameText", 150, 160, 420, 88, 34, "ChangeAcademyNickname",
                  Academy::kMaxNickname, false);
    FixedLabel(layout_, labels_, form, "acNicknameHint", 150, 115, 420, 30, 24,
               "academy.enterNickname");
    FixedLabel(layout_, labels_, form, "acRoleCaption", -250, 60, 300, 60, 34, "academy.role");
    std::array<LayoutHandle, 5> roleButtons;
    for (int role = 0; role < 5; ++role) {
        LayoutHandle button =
            layout_.Button(form, "acRole" + std::to_string(role), -40 + 110.0f * static_cast<float>(role),
                           60, 90, 90, "ChangeAcademyRole:" + std::to_string(role));
        if (std::optional<std::string> picture = icons_.RoleIcon(static_cast<Role>(role))) {
            tree.Get(button)->picture = *picture;
        }
        roleButtons[static_cast<std::size_t>(role)] = button;
    }
    // The handles are in role order, so a button's place in the array is the role number that
    // Choose takes and that the button's action sends.
    rolePicker_ = std::make_unique<FiveRolePopUp>(tree, roleButtons);
    // Marks the role already held in academyRole, so that confirming without touching the picker
    // recruits the role the form shows.
    rolePicker_->Choose(academyRole);
    FixedLabel(layout_, labels_, form, "acRatingCaption", -250, -40, 300, 60, 34, "academy.potential");
    layout_.Input(form, "acRatingText", 150, -40, 200, 88, 34, "ChangeAcademyRating", 3, true);
    FixedLabel(layout_, labels_, form, "acDaysCaption", -250, -120, 300, 60, 34,
               "academy.trainingTime");
    layout_.Label(form, "acDays", 150, -120, 300, 60, 34);
    CaptionedButton(layout_, labels_, form, "acRecruit", 0, -240, 300, 90, "RecruitPlayerAcademy",
                    "common.confirm");

    // The form's refusals are messages shown while the form stays open: the message pop-up
    // goes above the form so that it can be read and closed.
    tree.SetAsLastSibling(layout_["popupWindow"]);

    screens_.SetScreenDrawer("academy", [this] { Refresh(); });
}

// Creates the academy on first use, so a team without one gets an empty one just by being shown.
// myTeam_ is dereferenced unchecked and must be set before the call.
Academy& AcademyScreen::TeamAcademy() {
    if (!myTeam_->academy) myTeam_->academy = std::make_shared<Academy>();
    return *myTeam_->academy;
}

// --- The screen ------------------------------------------------------------------------------

void AcademyScreen::Refresh() {
    if (!myTeam_) return;
    const Academy& academy = TeamAcademy();
    LayoutTree& tree = layout_.Tree();
    // At level 10 the bar stands at -300, so 200 of its 500 units show.
    tree.Get(layout_["academyLevelBar"])->position.y =
        static_cast<float>(academy.GetAcademyLevel()) * 20 - 500;
    SetText(layout_, "academyLevelText", std::to_string(academy.GetAcademyLevel()));
    for (int row = 0; row < kRows; ++row) {
        // Players fill the rows from the top, row number being player index; the rows after the
        // last player offer creation.
        const bool filled = row < academy.GetPlayersCount();
        tree.SetActive(layout_[RowName(row, "Role")], filled);
        // An empty row has its texts blanked, since the widgets still hold whatever player was
        // drawn there before.
        if (!filled) {
            SetText(layout_, RowName(row, "ButtonText"), Tr("Create", "Создать", "Schaffen"));
            SetText(layout_, RowName(row, "Nick"), "");
            SetText(layout_, RowName(row, "Strength"), "");
            SetText(layout_, RowName(row, "Potential"), "");
            continue;
        }
        SetText(layout_, RowName(row, "ButtonText"), Tr("Recruit", "Нанять", "Rekrut"));
        SetText(layout_, RowName(row, "Nick"), academy.GetPlayerNickname(row));
        SetText(layout_, RowName(row, "Strength"), std::to_string(academy.GetPlayerStrength(row)));
        SetText(layout_, RowName(row, "Potential"), std::to_string(academy.GetPlayerPotential(row)));
        if (std::optional<std::string> icon =
                icons_.RoleIcon(static_cast<Role>(academy.GetPlayerRole(row)))) {
            tree.Get(layout_[RowName(row, "Role")])->picture = *icon;
        }
    }
}

void AcademyScreen::CreateOrRecruitPlayer(int i) {
    if (!myTeam_) return;
    Academy& academy = TeamAcademy();
    // Any row past the last player opens the form. The row number goes no further: Recruit is not
    // told which row was pressed.
    if (i >= academy.GetPlayersCount()) {
        screens_.ShowPopUpAc();
        return;
    }
    // The rows keep what they show until the screen is shown again.
    const ClubOutcome outcome = academy.Promote(*myTeam_, i, registry_);
    if (outcome.message) screens_.ShowPopUp(Tr(*outcome.message));
}

// --- The creation form -----------------------------------------------------------------------

void AcademyScreen::ChangeAcademyNickname(const std::string& text) {
    academyNickname = text;
    SetText(layout_, "acNicknameText", text);
}

void AcademyScreen::ChangeAcademyRole(uint8_t t) {
    academyRole = t;
    rolePicker_->Choose(t);
}

// The rating is stored before the early returns, so that unreadable text leaves 0, and a number
// below the minimum leaves itself, rather than an earlier accepted rating. In both cases the days
// label keeps its last text.
void AcademyScreen::ChangeAcademyRating(const std::string& text) {
    SetText(layout_, "acRatingText", text);
    const std::optional<int> parsed = ParseWhole(text);
    academyRating = parsed.value_or(0);
    if (!parsed) return;
    // Only the low byte of the number counts: 300 becomes 300 - 256 = 44, and that is what is
    // compared with the minimum and stored.
    const auto lowByte = static_cast<uint8_t>(static_cast<unsigned>(*parsed) & 0xFFu);
    if (lowByte < Academy::kMinPotential) return;
    academyRating = lowByte;
    // Each point of potential above 39 costs 30 days less the academy's level: at level 10,
    // potential 60 gives 20 x 21 = 420 days.
    const int days = (30 - TeamAcademy().GetAcademyLevel()) * (academyRating - 39);
    SetText(layout_, "acDays", std::to_string(days) + " days");
}

void AcademyScreen::RecruitPlayerAcademy() {
    if (!myTeam_) return;
    const ClubOutcome outcome =
        TeamAcademy().Recruit(*myTeam_, academyNickname, static_cast<Role>(academyRole),
                              academyRating, random_, registry_, &league_);
    if (outcome.message) screens_.ShowPopUp(Tr(*outcome.message));
    // Any other outcome leaves the form open with its entries, so the player can correct them and
    // confirm again.
    if (outcome.status != kDone) return;
    screens_.HidePopUpAc();
    // Switching to the screen again is what brings the new player into the rows.
    screens_.SwitchMenu("academy");
}

// A whole number as the user may type it: spaces around it, a sign, decimal digits, within
// the range of a 32-bit number.
std::optional<int> AcademyScreen::ParseWhole(const std::string& text) {
    std::size_t begin = text.find_first_not_of(' ');
    std::size_t end = text.find_last_not_of(' ');
    // Text that is empty or all spaces has no first character to find; `end` is then npos too, so
    // this one test covers both.
    if (begin == std::string::npos) return std::nullopt;
    std::string_view digits(text.data() + begin, end - begin + 1);
    // from_chars takes a minus sign but not a plus, so the plus is removed first.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int value = 0;
    const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Stopping short of the end refuses "7.5" and "12 3"; a number too large for an int is refused
    // through `error`.
    if (error != std::errc() || stop != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// --- Upgrading -------------------------------------------------------------------------------

// The button is covered while a question is open, so a press always starts a new question:
// a question closed without an answer leaves nothing armed behind.
void AcademyScreen::UpgradeAcademyInspector() {
    uAcad = 0;
    UpgradeAcademy(true);
}

// The first call with true asks the question and returns kAsked; the pop-up's answer then comes
// back into this same method. True with uAcad at 1 carries out the upgrade, and false clears uAcad
// so that the next true asks afresh.
uint8_t AcademyScreen::UpgradeAcademy(bool b) {
    if (!b) {
        uAcad = 0;
        return kDeclined;
    }
    if (!myTeam_) return kRefused;
    Academy& academy = TeamAcademy();
    if (uAcad == 0) {
        // The answer handler keeps `this`, so the screen has to live as long as the question can
        // be answered.
        screens_.popupQuest = [this](bool answer) { return UpgradeAcademy(answer); };
        screens_.changeQuest = "academy";
        screens_.ShowPopUpAsk(Tr("Upgrade academy for: ", "Улучшить академию за: ",
                                 "Verbessern Sie die Akademie für: ") +
                                  FormatMoney(Academy::UpgradeCost(academy.GetAcademyLevel())),
                              false);
        uAcad = 1;
        return kAsked;
    }
    // Cleared before the upgrade is tried, so whether it succeeds or is refused, another one needs
    // a new question.
    uAcad = 0;
    const ClubOutcome outcome = academy.UpgradeApproved(*myTeam_);
    if (outcome.message) screens_.ShowPopUp(Tr(*outcome.message));
    return outcome.status;
}

// --- Wiring ----------------------------------------------------------------------------------

void AcademyScreen::RegisterActions(ActionRouter& router) {
    router.Register("CreateOrRecruitPlayer", [this](std::string_view argument) {
        int i = 0;
        // A bad row returns false with nothing called, so rows outside 0 to kRows - 1 never reach
        // the academy's player indexes.
        if (!ParseIndex(argument, i) || i < 0 || i >= kRows) return false;
        CreateOrRecruitPlayer(i);
        return true;
    });
    router.Register("ChangeAcademyNickname", [this](std::string_view argument) {
        ChangeAcademyNickname(std::string(argument));
        return true;
    });
    router.Register("ChangeAcademyRole", [this](std::string_view argument) {
        int t = 0;
        // The check comes before the cast to a byte, which would otherwise turn 256 into role 0.
        if (!ParseIndex(argument, t) || t < 0 || t > 4) return false;
        ChangeAcademyRole(static_cast<uint8_t>(t));
        return true;
    });
    router.Register("ChangeAcademyRating", [this](std::string_view argument) {
        ChangeAcademyRating(std::string(argument));
        return true;
    });
    // True here says only that the action was taken up; a refused recruitment returns it too and
    // is told to the player by message.
    router.Register("RecruitPlayerAcademy", [this](std::string_view) {
        RecruitPlayerAcademy();
        return true;
    });
    router.Register("UpgradeAcademyInspector", [this](std::string_view) {
        UpgradeAcademyInspector();
        return true;
    });
}

}  // namespace quillor

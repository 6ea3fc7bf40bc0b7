#include "ui/screens/AcademyScreen.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "club/Academy.h"
#include "core/NumberFormat.h"
#include "core/Team.h"
#include "core/Teams.h"
#include "ui/framework/ActionRouter.h"
#include "ui/parts/ClubScreenParts.h"
#include "ui/framework/GameLayout.h"
#include "ui/parts/IconTables.h"
#include "ui/framework/Screens.h"
#include "ui/text/TranslateObject.h"

namespace quillor {

namespace {

std::string RowName(int row, const char* part) { return "academyRow" + std::to_string(row) + part; }

// The level on a card of three columns, the youngsters in a table on the other nine; both
// cards as tall as the squad screen's, the rows as high as its bench rows.
constexpr float kCardHeight = 828;
constexpr float kCardY = grid::kBodyTop - kCardHeight / 2;
constexpr float kHeadingY = kCardHeight / 2 - 36;
constexpr float kHeaderY = kCardHeight / 2 - 80;
constexpr float kRowsTop = kCardHeight / 2 - 108;
constexpr float kRowHeight = 104;
constexpr float kRowGap = 16;
constexpr float kRowWidth = grid::SpanWidth(9) - 2 * grid::kPadding;
// Where a row's parts stand, from its centre.
constexpr float kIconX = -532, kNickX = -284, kNickW = 400, kStrengthX = 30, kStrengthW = 140,
                kPotentialX = 200, kPotentialW = 160, kButtonX = 470, kButtonW = 188;
// The level bar stands at height level x 20 - 500, so it is full (at 0) at level 25 over
// 500 units.
constexpr float kBarLength = 500;

// The upgrade button carries its caption over its cost, both bold and large enough for the
// white-on-blue to read.
constexpr float kUpgradeHeight = 128;

// The creation form's grid: captions on the left, the fields on the right, one row each.
constexpr float kFormCaptionX = -292, kFormCaptionW = 320;
constexpr float kFormFieldLeft = -108, kFormFieldW = 560;
constexpr float kRolePlate = 104, kRoleGap = 10;
constexpr float kNicknameY = 196, kHintY = 130, kRoleY = 36, kPotentialY = -76,
                kTrainingY = -168, kConfirmY = -272;

// A role's name as the form shows the chosen one.
std::string RoleName(int role) {
    switch (role) {
        case 0: return Tr("Entry", "Штурмовик", "Angreifer");
        case 1: return Tr("In-game Leader", "Капитан", "Spielführer");
        case 2: return Tr("Sniper", "Снайпер", "Scharfschütze");
        case 3: return Tr("Support", "Поддержка", "Unterstützer");
        case 4: return Tr("Lurker", "Одиночка", "Einzelgänger");
        default: return {};
    }
}

// "1 740 days" in the current language.
std::string DaysText(int days) {
    return FormatGrouped(days) + Tr(days == 1 ? " day" : " days",
                                    RussianPlural(days, " день", " дня", " дней"),
                                    days == 1 ? " Tag" : " Tage");
}

}  // namespace

AcademyScreen::AcademyScreen(GameLayout& layout, Screens& screens, LabelTranslator& labels,
                             const IconTables& icons, std::shared_ptr<Team>& myTeam,
                             Teams& registry, League& league, RandomSource& random)
    : layout_(layout), screens_(screens), labels_(labels), icons_(icons), myTeam_(myTeam),
      registry_(registry), league_(league), random_(random) {
    using namespace grid;
    LayoutTree& tree = layout_.Tree();
    const LayoutHandle panel = layout_["academyUI"];
    ScreenTitle(layout_, labels_, panel, "academyTitle", "academy.title");

    // The level: the bar, the number beside it and the upgrade.
    const LayoutHandle level = Card(layout_, panel, "academyLevelCard", SpanCentre(0, 3), kCardY,
                                    SpanWidth(3), kCardHeight, kSurfaceCard);
    Heading(layout_, labels_, level, "academyLevelCaption", 0, kHeadingY,
            SpanWidth(3) - 2 * kPadding, 40, "academy.level");
    // The bar and the number stand midway between the heading and the button.
    const float barY = (kHeadingY - 20 + (-kCardHeight / 2 + kPadding + kUpgradeHeight)) / 2;
    ValueBar(layout_, level, "academyLevelFrame", "academyLevelBar", -72, barY, kBarLength, 56,
             true, "level_bar");
    const LayoutHandle number =
        Cell(layout_, level, "academyLevelText", 72, barY, 144, 80, "hero", "text");
    tree.Get(number)->bold = true;
    const LayoutHandle upgrade =
        ActionButton(layout_, labels_, level, "academyUpgrade", 0,
                     -kCardHeight / 2 + kPadding + kUpgradeHeight / 2, SpanWidth(3) - 2 * kPadding,
                     kUpgradeHeight, "UpgradeAcademyInspector", "academy.upgrade", true);
    const float upgradeInner = SpanWidth(3) - 2 * kPadding - 32;
    const LayoutHandle upgradeCaption = layout_["academyUpgradeCaption"];
    layout_.Style(upgradeCaption, "body", "primaryText", HAlign::Center);
    tree.Get(upgradeCaption)->bold = true;
    tree.Get(upgradeCaption)->position.y = 24;
    tree.Get(upgradeCaption)->size = {upgradeInner, 48};
    const LayoutHandle cost =
        Cell(layout_, upgrade, "academyUpgradeCost", 0, -24, upgradeInner, 48, "body", "primaryText");
    tree.Get(cost)->bold = true;

    // The youngsters, one row a slot.
    const LayoutHandle table = Card(layout_, panel, "academyTable", SpanCentre(3, 9), kCardY,
                                    SpanWidth(9), kCardHeight, kSurfaceCard);
    Heading(layout_, labels_, table, "academyTableCaption", 0, kHeadingY, kRowWidth, 40,
            "academy.youngsters");
    // How many of the six places are taken, at the heading's right end.
    Cell(layout_, table, "academyPlaces", kRowWidth / 4, kHeadingY, kRowWidth / 2, 40, "caption",
         "muted", HAlign::Right);
    struct Header {
        const char* name;
        const char* key;
        float x, w;
        HAlign align;
    };
    const Header headers[] = {
        {"academyColumnRole", "column.role", kIconX, 96, HAlign::Center},
        {"academyColumnNick", "column.nickname", kNickX, kNickW, HAlign::Left},
        {"academyColumnStrength", "column.strength", kStrengthX, kStrengthW, HAlign::Right},
        {"academyColumnPotential", "column.potential", kPotentialX, kPotentialW, HAlign::Right},
    };
    for (const Header& h : headers) {
        ColumnHeader(layout_, labels_, table, h.name, h.x, kHeaderY, h.w, 40, h.key, h.align);
    }
    for (int row = 0; row < kRows; ++row) {
        const float y =
            kRowsTop - kRowHeight / 2 - (kRowHeight + kRowGap) * static_cast<float>(row);
        const LayoutHandle bar =
            TableRow(layout_, table, RowName(row, ""), 0, y, kRowWidth, kRowHeight, row);
        const LayoutHandle icon = layout_.Image(bar, RowName(row, "Role"), kIconX, 0, 96, 96);
        layout_.Paint(icon, "text");
        tree.Get(icon)->scale = {2.0f / 3, 2.0f / 3, 2.0f / 3};
        Cell(layout_, bar, RowName(row, "Nick"), kNickX, 18, kNickW, 48, "body", "text",
             HAlign::Left);
        // Under the nickname: ready, or the days of training left.
        Cell(layout_, bar, RowName(row, "Status"), kNickX, -26, kNickW, 36, "caption", "muted",
             HAlign::Left);
        Cell(layout_, bar, RowName(row, "Strength"), kStrengthX, 0, kStrengthW, 56, "number",
             "text", HAlign::Right);
        Cell(layout_, bar, RowName(row, "Potential"), kPotentialX, 0, kPotentialW, 56, "number",
             "text", HAlign::Right);
        const LayoutHandle button = TextButton(layout_, bar, RowName(row, "Button"), kButtonX, 0,
                                               kButtonW, kTouch,
                                               "CreateOrRecruitPlayer:" + std::to_string(row));
        layout_.Paint(button, "raisedHigh");
        // Bold like the caption of every other button that names a price over it.
        layout_.Tree().Get(layout_[RowName(row, "ButtonText")])->bold = true;
        // Under an empty row's "Create": what creating costs.
        Cell(layout_, button, RowName(row, "ButtonCost"), 0, -22, kButtonW - 16, 36, "caption",
             "text");
    }

    // The creation form's fields, under the form's title.
    const LayoutHandle form = screens_.Built().academyForm;
    auto caption = [&](const std::string& name, float y, const std::string& key) {
        TextLabel(layout_, labels_, form, name, kFormCaptionX, y, kFormCaptionW, 48, key, "label",
                  "muted", HAlign::Left);
    };
    const float fieldX = kFormFieldLeft + kFormFieldW / 2;
    caption("acNicknameCaption", kNicknameY, "academy.nickname");
    layout_.Input(form, "acNicknameText", fieldX, kNicknameY, kFormFieldW, kTouch,
                  layout_.TypeSize("body"), "ChangeAcademyNickname", Academy::kMaxNickname, false);
    TextLabel(layout_, labels_, form, "acNicknameHint", fieldX, kHintY, kFormFieldW - 32, 36,
              "academy.enterNickname", "caption", "muted", HAlign::Left);
    // The role: its caption over the chosen role's name, and five tiles. The chosen tile is
    // lit, its icon bright, and the picker's marker under its icon turns blue.
    caption("acRoleCaption", kRoleY + 22, "academy.role");
    const LayoutHandle roleName = Cell(layout_, form, "acRoleName", kFormCaptionX, kRoleY - 22,
                                       kFormCaptionW, 44, "label", "text", HAlign::Left);
    tree.Get(roleName)->bold = true;
    std::array<LayoutHandle, 5> roleButtons;
    std::array<LayoutHandle, 5> roleMarks;
    for (int role = 0; role < 5; ++role) {
        const float x = kFormFieldLeft + kRolePlate / 2 +
                        (kRolePlate + kRoleGap) * static_cast<float>(role);
        const std::string n = std::to_string(role);
        const LayoutHandle button = layout_.Button(form, "acRole" + n, x, kRoleY, kRolePlate,
                                                   kRolePlate, "ChangeAcademyRole:" + n);
        tree.Get(button)->picture = "button";
        const LayoutHandle icon = layout_.Image(button, "acRoleIcon" + n, 0, 8, 64, 64);
        tree.Get(icon)->receivesTouches = false;
        if (std::optional<std::string> picture = icons_.RoleIcon(static_cast<Role>(role))) {
            tree.Get(icon)->picture = *picture;
        }
        const LayoutHandle mark = layout_.Image(button, "acRoleMark" + n, 0, -38, 56, 8, "bar");
        tree.Get(mark)->receivesTouches = false;
        roleButtons[static_cast<std::size_t>(role)] = button;
        roleMarks[static_cast<std::size_t>(role)] = mark;
    }
    rolePicker_ = std::make_unique<FiveRolePopUp>(tree, roleButtons);
    // The picker colours the markers; the tiles and icons take the palette (ShowRole).
    rolePicker_->images = roleMarks;
    ShowRole();
    caption("acRatingCaption", kPotentialY, "academy.potential");
    layout_.Input(form, "acRatingText", kFormFieldLeft + 100, kPotentialY, 200, kTouch,
                  layout_.TypeSize("body"), "ChangeAcademyRating", 3, true);
    // The training time the potential asks for, on a row of its own.
    caption("acDaysCaption", kTrainingY, "academy.trainingTime");
    const LayoutHandle days = Cell(layout_, form, "acDays", fieldX, kTrainingY, kFormFieldW, 48,
                                   "body", "text", HAlign::Left);
    tree.Get(days)->bold = true;
    ActionButton(layout_, labels_, form, "acRecruit", 0, kConfirmY, 360, kTouch,
                 "RecruitPlayerAcademy", "common.confirm", true);
    const LayoutHandle confirm = layout_["acRecruitCaption"];
    layout_.Style(confirm, "body", "primaryText", HAlign::Center);
    tree.Get(confirm)->bold = true;

    // The form's refusals are messages shown while the form stays open: the message pop-up
    // goes above the form so that it can be read and closed.
    tree.SetAsLastSibling(screens_.Built().message);

    screens_.SetScreenDrawer("academy", [this] { Refresh(); });
}

Academy& AcademyScreen::TeamAcademy() {
    if (!myTeam_->academy) myTeam_->academy = std::make_shared<Academy>();
    return *myTeam_->academy;
}

// --- The screen ------------------------------------------------------------------------------

void AcademyScreen::Refresh() {
    if (!myTeam_) return;
    const Academy& academy = TeamAcademy();
    LayoutTree& tree = layout_.Tree();
    tree.Get(layout_["academyLevelBar"])->position.y =
        static_cast<float>(academy.GetAcademyLevel()) * 20 - 500;
    SetText(layout_, "academyLevelText", std::to_string(academy.GetAcademyLevel()));
    // A full academy says so: no row creates then, each promotes.
    const bool full = academy.GetPlayersCount() >= kRows;
    SetText(layout_, "academyPlaces",
            (full ? Tr("Academy full: ", "Академия заполнена: ", "Akademie voll: ")
                  : Tr("Places taken: ", "Занято мест: ", "Belegte Plätze: ")) +
                std::to_string(academy.GetPlayersCount()) + " / " + std::to_string(kRows));
    layout_.Paint(layout_["academyPlaces"], full ? "warning" : "muted");
    ShowUpgrade();
    for (int row = 0; row < kRows; ++row) {
        const bool filled = row < academy.GetPlayersCount();
        tree.SetActive(layout_[RowName(row, "Role")], filled);
        const LayoutHandle button = layout_[RowName(row, "Button")];
        const LayoutHandle text = layout_[RowName(row, "ButtonText")];
        const LayoutHandle cost = layout_[RowName(row, "ButtonCost")];
        // An empty row's button says what creating costs under its caption.
        tree.Get(text)->position.y = filled ? 0 : 18;
        tree.Get(text)->size.y = filled ? grid::kTouch : 40;
        if (!filled) {
            SetText(layout_, RowName(row, "ButtonText"), Tr("Create", "Создать", "Schaffen"));
            SetText(layout_, RowName(row, "ButtonCost"), Tr("Free", "Бесплатно", "Kostenlos"));
            SetText(layout_, RowName(row, "Nick"), "");
            SetText(layout_, RowName(row, "Status"), "");
            SetText(layout_, RowName(row, "Strength"), "");
            SetText(layout_, RowName(row, "Potential"), "");
            LookEnabled(layout_, button, text, true, "raisedHigh");
            LookEnabled(layout_, button, cost, true, "raisedHigh");
            continue;
        }
        SetText(layout_, RowName(row, "ButtonText"), Tr("Recruit", "Нанять", "Rekrut"));
        SetText(layout_, RowName(row, "ButtonCost"), "");
        SetText(layout_, RowName(row, "Nick"), academy.GetPlayerNickname(row));
        SetText(layout_, RowName(row, "Strength"), std::to_string(academy.GetPlayerStrength(row)));
        SetText(layout_, RowName(row, "Potential"), std::to_string(academy.GetPlayerPotential(row)));
        const auto slot = static_cast<std::size_t>(row);
        const bool ready = academy.ready[slot] != 0;
        const int left = std::max(academy.needed[slot] - academy.progression[slot], 0);
        SetText(layout_, RowName(row, "Status"),
                ready ? Tr("Ready", "Готов", "Bereit")
                      : Tr("Ready in ", "Готов через ", "Bereit in ") + DaysText(left));
        layout_.Paint(layout_[RowName(row, "Status")], ready ? "positive" : "muted");
        // A promotion that would be refused (not ready, the squad full) looks disabled; its
        // tap says why.
        LookEnabled(layout_, button, text, !academy.PromoteRefusal(*myTeam_, row), "raisedHigh");
        if (std::optional<std::string> icon =
                icons_.RoleIcon(static_cast<Role>(academy.GetPlayerRole(row)))) {
            tree.Get(layout_[RowName(row, "Role")])->picture = *icon;
        }
    }
}

// The upgrade's cost on its button, and the button disabled when the upgrade would be refused
// (by the management, at the top level, for money).
void AcademyScreen::ShowUpgrade() {
    const Academy& academy = TeamAcademy();
    const uint8_t level = academy.GetAcademyLevel();
    SetText(layout_, "academyUpgradeCost",
            level >= Academy::kMaxLevel ? Tr("Top level", "Высший уровень", "Höchste Stufe")
                                        : FormatMoney(Academy::UpgradeCost(level)));
    const bool possible = !academy.UpgradeRefusal(*myTeam_);
    const LayoutHandle button = layout_["academyUpgrade"];
    LookEnabled(layout_, button, layout_["academyUpgradeCaption"], possible, "primary");
    LookEnabled(layout_, button, layout_["academyUpgradeCost"], possible, "primary");
}

void AcademyScreen::CreateOrRecruitPlayer(int i) {
    if (!myTeam_) return;
    Academy& academy = TeamAcademy();
    if (i >= academy.GetPlayersCount()) {
        ShowRole();
        ShowTrainingTime();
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
    ShowRole();
}

// The chosen role's tile lit with its icon bright and its name beside the tiles; the picker
// turns its marker blue.
void AcademyScreen::ShowRole() {
    rolePicker_->Choose(academyRole);
    for (int role = 0; role < 5; ++role) {
        const bool chosen = role == academyRole;
        const std::string n = std::to_string(role);
        layout_.Paint(layout_["acRole" + n], chosen ? "selected" : "raised");
        layout_.Paint(layout_["acRoleIcon" + n], chosen ? "text" : "muted");
    }
    SetText(layout_, "acRoleName", RoleName(academyRole));
}

// The days the typed potential needs at the academy's level, or a dash before one is typed.
void AcademyScreen::ShowTrainingTime() {
    SetText(layout_, "acDays",
            academyRating >= Academy::kMinPotential && academyRating <= Academy::kMaxPotential
                ? DaysText((30 - TeamAcademy().GetAcademyLevel()) * (academyRating - 39))
                : "—");
}

// The training time follows what was typed; a potential the form would refuse shows a dash.
void AcademyScreen::ChangeAcademyRating(const std::string& text) {
    SetText(layout_, "acRatingText", text);
    const std::optional<int> parsed = ParseWhole(text);
    academyRating = parsed.value_or(0);
    if (parsed) {
        const auto lowByte = static_cast<uint8_t>(static_cast<unsigned>(*parsed) & 0xFFu);
        if (lowByte >= Academy::kMinPotential) academyRating = lowByte;
    }
    ShowTrainingTime();
}

void AcademyScreen::RecruitPlayerAcademy() {
    if (!myTeam_) return;
    const ClubOutcome outcome =
        TeamAcademy().Recruit(*myTeam_, academyNickname, static_cast<Role>(academyRole),
                              academyRating, random_, registry_, &league_);
    if (outcome.message) screens_.ShowPopUp(Tr(*outcome.message));
    if (outcome.status != kDone) return;
    screens_.HidePopUpAc();
    screens_.SwitchMenu("academy");
}

// A whole number as the user may type it: spaces around it, a sign, decimal digits, within
// the range of a 32-bit number.
std::optional<int> AcademyScreen::ParseWhole(const std::string& text) {
    std::size_t begin = text.find_first_not_of(' ');
    std::size_t end = text.find_last_not_of(' ');
    if (begin == std::string::npos) return std::nullopt;
    std::string_view digits(text.data() + begin, end - begin + 1);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int value = 0;
    const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || stop != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// --- Upgrading -------------------------------------------------------------------------------

// The button is covered while a question is open, so a press always starts a new question:
// a question closed without an answer leaves nothing armed behind.
// An upgrade that can only be refused asks nothing: the press says why at once.
void AcademyScreen::UpgradeAcademyInspector() {
    uAcad = 0;
    if (!myTeam_) return;
    if (std::optional<ClubOutcome> refusal = TeamAcademy().UpgradeRefusal(*myTeam_)) {
        if (refusal->message) screens_.ShowPopUp(Tr(*refusal->message));
        return;
    }
    UpgradeAcademy(true);
}

ClubStatus AcademyScreen::UpgradeAcademy(bool b) {
    if (!b) {
        uAcad = 0;
        return kDeclined;
    }
    if (!myTeam_) return kRefused;
    Academy& academy = TeamAcademy();
    if (uAcad == 0) {
        screens_.Ask({.text = Tr("Upgrade academy for: ", "Улучшить академию за: ",
                                 "Verbessern Sie die Akademie für: ") +
                              FormatMoney(Academy::UpgradeCost(academy.GetAcademyLevel())),
                      .onAnswer = [this](bool answer) { return UpgradeAcademy(answer); },
                      .next = "academy"});
        uAcad = 1;
        return kAsked;
    }
    uAcad = 0;
    const ClubOutcome outcome = academy.UpgradeApproved(*myTeam_);
    if (outcome.message) screens_.ShowPopUp(Tr(*outcome.message));
    return outcome.status;
}

// --- Wiring ----------------------------------------------------------------------------------

void AcademyScreen::RegisterActions(ActionRouter& router) {
    router.Register("CreateOrRecruitPlayer", [this](std::string_view argument) {
        int i = 0;
        if (!ActionRouter::ParseIndex(argument, kRows, i)) return false;
        CreateOrRecruitPlayer(i);
        return true;
    });
    router.Register("ChangeAcademyNickname", [this](std::string_view argument) {
        ChangeAcademyNickname(std::string(argument));
        return true;
    });
    router.Register("ChangeAcademyRole", [this](std::string_view argument) {
        int t = 0;
        if (!ActionRouter::ParseIndex(argument, 5, t)) return false;
        ChangeAcademyRole(static_cast<uint8_t>(t));
        return true;
    });
    router.Register("ChangeAcademyRating", [this](std::string_view argument) {
        ChangeAcademyRating(std::string(argument));
        return true;
    });
    router.Register("RecruitPlayerAcademy", [this](std::string_view) {
        RecruitPlayerAcademy();
        return true;
    });
    router.Register("UpgradeAcademyInspector", [this](std::string_view) {
        UpgradeAcademyInspector();
        return true;
    });
    // What the buttons would do now, as their looks say: an upgrade or a promotion that can
    // only be refused is not allowed (its press still says why).
    router.SetPrecondition("UpgradeAcademyInspector", [this](std::string_view) {
        return myTeam_ && !TeamAcademy().UpgradeRefusal(*myTeam_);
    });
    router.SetPrecondition("CreateOrRecruitPlayer", [this](std::string_view argument) {
        int i = 0;
        if (!myTeam_ || !ActionRouter::ParseIndex(argument, kRows, i)) return false;
        Academy& academy = TeamAcademy();
        return i >= academy.GetPlayersCount() || !academy.PromoteRefusal(*myTeam_, i);
    });
}

}  // namespace quillor

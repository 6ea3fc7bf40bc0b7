/*
 * Builds the transfer pages and turns routed actions into filter changes, result paging, purchases
 * and sales. TransferSettings steers most of it: codes 0 to 7 move a filter, 8 fills _ps from the
 * market and shows one page of it, and 9 and 10 turn the page and then go through 8 again.
 * ChoosePlayerToBuy stores the chosen row and the selling club, then leaves the deal to BuyPlayer,
 * which runs on the answer and finds the player again through tPage and _ps. SellPlayer needs two
 * calls, with sellP remembering the first.
 */
#include "ui/TransfersScreen.h"

#include <algorithm>
#include <charconv>
#include <string_view>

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

using Kind = TransferFilters::Kind;

// The four filter lines of the settings screen: their names and the height they stand at.
struct FilterLine {
    Kind kind;
    const char* name;
    const char* captionKey;
    float y;
};
constexpr FilterLine kFilterLines[] = {
    {Kind::kRole, "transferRole", "transfers.role", 260},
    {Kind::kAge, "transferAge", "transfers.age", 120},
    {Kind::kLevel, "transferLevel", "transfers.level", -20},
    {Kind::kRating, "transferRating", "transfers.rating", -160},
};

std::string RowName(int row, const char* part) { return "transferRow" + std::to_string(row) + part; }

// The whole argument must be one decimal int: 10 passes, while an empty text, 7x or a number too
// large for int fails. A minus sign is accepted, so callers check the lower bound themselves.
// Ignore value after a failure, as 7x has already stored 7.
bool ParseIndex(std::string_view argument, int& value) {
    const auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), value);
    return error == std::errc() && end == argument.data() + argument.size();
}

}  // namespace

TransfersScreen::TransfersScreen(GameLayout& layout, Screens& screens, LabelTranslator& labels,
                                 const IconTables& icons, std::shared_ptr<Team>& myTeam,
                                 Teams& registry, League& league,
                                 const PlayerNicknames& nicknames, RandomSource& random)
    : layout_(layout), screens_(screens), labels_(labels), icons_(icons), myTeam_(myTeam),
      registry_(registry), league_(league), nicknames_(nicknames), random_(random) {
    Build();
    teamPanel_ = layout_["teamUI"];
    // Showing the team panel again withdraws a first tap on sell, so a sale left half confirmed
    // does not go through on a single tap later.
    teamShown_ = layout_.Tree().AddActiveListener(teamPanel_, [this](LayoutHandle, bool shown) {
        if (shown) sellP = 0;
    });
    screens_.SetScreenDrawer("transferssettings", [this] { RefreshSettings(); });
}

// The listener captures this, so it must be gone before the screen is.
TransfersScreen::~TransfersScreen() { layout_.Tree().RemoveListener(teamPanel_, teamShown_); }

// --- Building the screens --------------------------------------------------------------------

void TransfersScreen::Build() {
    LayoutHandle entry = layout_["transfersUI"];
    FixedLabel(layout_, labels_, entry, "transfersTitle", 0, 420, 900, 80, 52, "transfers.title");
    CaptionedButton(layout_, labels_, entry, "transfersFind", 0, 120, 500, 110,
                    "SwitchMenu:transferssettings", "transfers.findPlayers");
    CaptionedButton(layout_, labels_, entry, "transfersSell", 0, -60, 500, 110, "SwitchMenu:team",
                    "transfers.sellPlayers");

    LayoutHandle settings = layout_["transfersSettingsUI"];
    FixedLabel(layout_, labels_, settings, "transfersFilters", 0, 420, 900, 80, 52,
               "transfers.filters");
    for (const FilterLine& line : kFilterLines) {
        const std::string name = line.name;
        // Two codes per filter, even for back and odd for on: a kind of value 3 gets 6 and 7, and
        // TransferSettings recovers it as 6 / 2 = 7 / 2 = 3. Code 8 belongs to the show button, so
        // a kind of value 4 would collide with it.
        const auto code = static_cast<int>(line.kind) * 2;
        FixedLabel(layout_, labels_, settings, name + "Caption", -300, line.y, 300, 70, 40,
                   line.captionKey);
        layout_.Button(settings, name + "Prev", 20, line.y, 80, 80,
                       "TransferSettings:" + std::to_string(code));
        if (line.kind == Kind::kRole) {
            layout_.Image(settings, name + "Icon", 200, line.y, 90, 90);
        } else {
            layout_.Label(settings, name + "Text", 200, line.y, 240, 70, 40);
        }
        layout_.Button(settings, name + "Next", 380, line.y, 80, 80,
                       "TransferSettings:" + std::to_string(code + 1));
    }
    FixedLabel(layout_, labels_, settings, "transfersBudgetCaption", -300, -300, 300, 70, 40,
               "transfers.yourBudget");
    layout_.Label(settings, "transfersMoney", 200, -300, 400, 70, 40);
    CaptionedButton(layout_, labels_, settings, "transfersShow", 0, -430, 420, 100,
                    "TransferSettings:8", "transfers.show");

    LayoutHandle list = layout_["transfersListUI"];
    FixedLabel(layout_, labels_, list, "transfersResults", 0, 440, 900, 80, 52, "transfers.results");
    for (int row = 0; row < kRows; ++row) {
        const float y = 320 - 120.0f * static_cast<float>(row);
        LayoutHandle bar = layout_.Image(list, RowName(row, ""), 100, y, 1400, 100, "row_bar");
        layout_.Image(bar, RowName(row, "Role"), -620, 0, 80, 80);
        layout_.Label(bar, RowName(row, "Nick"), -360, 0, 360, 80, 36);
        layout_.Label(bar, RowName(row, "Level"), -80, 0, 140, 80, 36);
        layout_.Label(bar, RowName(row, "Rating"), 100, 0, 160, 80, 36);
        layout_.Label(bar, RowName(row, "Price"), 360, 0, 320, 80, 36);
        // The action carries the row, not the place in the list. ChoosePlayerToBuy adds the page's
        // offset, so turning the page leaves the buttons as they are.
        CaptionedButton(layout_, labels_, bar, RowName(row, "Buy"), 600, 0, 180, 80,
                        "ChoosePlayerToBuy:" + std::to_string(row), "transfers.buy");
        layout_.Tree().SetActive(bar, false);
    }
    CaptionedButton(layout_, labels_, list, "transfersPrev", -300, -430, 380, 90,
                    "TransferSettings:9", "transfers.previousPage");
    layout_.Label(list, "transfersPage", 0, -430, 120, 90, 40);
    CaptionedButton(layout_, labels_, list, "transfersNext", 300, -430, 380, 90,
                    "TransferSettings:10", "transfers.nextPage");
}

// --- Filters and the list --------------------------------------------------------------------

void TransfersScreen::TransferSettings(int i) {
    // Reverses the coding used in Build: 5 means kind 2 and, being odd, Next. Testing the range
    // first keeps the other codes from being cast to a Kind.
    if (i >= 0 && i <= 7) {
        const auto kind = static_cast<Kind>(i / 2);
        if (i % 2 == 0) {
            filters.Previous(kind);
        } else {
            filters.Next(kind);
        }
        RefreshSettings();
        return;
    }
    switch (i) {
        case 8: {
            // Page turns come through here too, so the list is rebuilt each time and may be
            // shorter than when the last page was drawn.
            _ps = Market().BuildList(filters);
            // The page turns set recall just before calling back in. It preserves tPage for that
            // one pass and is cleared at once, so the show button starts from page 0 again.
            if (!recall) tPage = 0;
            recall = false;
            FillPage();
            SetText(layout_, "transfersPage", std::to_string(tPage + 1));
            screens_.SwitchMenu("transferslist");
            break;
        }
        case 9:
            if (tPage > 0) --tPage;
            recall = true;
            TransferSettings(8);
            break;
        // With exactly kRows results, page 0 passes the test and leads to an empty page 1. From
        // there 2 * kRows results would be needed, so tPage stays.
        case 10:
            // Only a full page leads on; after the last full page comes an empty one.
            if (_ps.size() >= static_cast<std::size_t>(tPage + 1) * kRows) ++tPage;
            recall = true;
            TransferSettings(8);
            break;
        // These two codes are passed on unchanged to the trainingMap hook, and do nothing while it
        // is unset.
        case 11:
        case 12:
            if (trainingMap) trainingMap(i);
            break;
        default: break;
    }
}

void TransfersScreen::FillPage() {
    LayoutTree& tree = layout_.Tree();
    // Hiding every row first removes what a fuller page left behind.
    for (int row = 0; row < kRows; ++row) tree.SetActive(layout_[RowName(row, "")], false);
    const std::size_t start = static_cast<std::size_t>(tPage) * kRows;
    // Both sizes are unsigned, so start is compared before subtracting. On a page past the end the
    // difference would wrap to a huge number, and kRows players would be read from beyond the
    // list.
    const std::size_t shown = start < _ps.size() ? std::min<std::size_t>(kRows, _ps.size() - start) : 0;
    for (std::size_t k = 0; k < shown; ++k) {
        const int row = static_cast<int>(k);
        const Player& player = *_ps[start + k];
        SetText(layout_, RowName(row, "Rating"), FormatFixed(player.GetRating(), 1, 2));
        SetText(layout_, RowName(row, "Level"), std::to_string(player.strength));
        SetText(layout_, RowName(row, "Price"), FormatMoney(player.teamName == kFreeTeamName ? 0 : player.GetValue()));
        SetText(layout_, RowName(row, "Nick"), player.nickname);
        SetRoleIcon(RowName(row, "Role"), player.role);
        tree.SetActive(layout_[RowName(row, "")], true);
    }
}

void TransfersScreen::RefreshSettings() {
    // Code 0 stands for any role, so real roles sit one higher: code 1 is the Role of value 0. Any
    // role borrows the icon of O_NOT_SET.
    const uint8_t role = filters.codes[Kind::kRole];
    SetRoleIcon("transferRoleIcon", role == 0 ? Role::O_NOT_SET : static_cast<Role>(role - 1));
    SetText(layout_, "transferAgeText", FilterLabel(Kind::kAge));
    SetText(layout_, "transferLevelText", FilterLabel(Kind::kLevel));
    SetText(layout_, "transferRatingText", FilterLabel(Kind::kRating));
    if (myTeam_) SetText(layout_, "transfersMoney", FormatMoney(myTeam_->money));
}

// Age and level codes are the lower bound of their range, rating codes its middle in hundredths.
// Code 0 means no restriction for every kind, so it is handled before the switch.
std::string TransfersScreen::FilterLabel(Kind kind) const {
    const int code = filters.codes[kind];
    if (code == 0) return Tr("ANY", "ЛЮБОЙ", "ALLE");
    switch (kind) {
        case Kind::kAge:
            // The two open ends: 16 shows only its top, 16 + 3 = 19, and 32 only its bottom. In
            // between, 20 reads 20-23.
            if (code == 16) return "19-";
            if (code == 32) return "32+";
            return std::to_string(code) + "-" + std::to_string(code + 3);
        case Kind::kLevel:
            // Five levels to a range: 60 reads 60-64, and 55 shows only its top, 59.
            if (code == 55) return "59-";
            if (code == 90) return "90+";
            return std::to_string(code) + "-" + std::to_string(code + 4);
        default:
            // A range reaches 0.05 to either side, so 100 reads 0.95-1.05. The open ends keep
            // their inner edge: 70 + 5 gives 0.75 and 140 - 5 gives 1.35.
            if (code == 70) return "0.75-";
            if (code == 140) return "1.35+";
            return FormatFixed(static_cast<float>(code - 5) / 100.0f, 1, 2) + "-" +
                   FormatFixed(static_cast<float>(code + 5) / 100.0f, 1, 2);
    }
}

void TransfersScreen::SetRoleIcon(const std::string& image, Role role) {
    if (std::optional<std::string> icon = icons_.RoleIcon(role)) {
        layout_.Tree().Get(layout_[image])->picture = *icon;
    }
}

// --- Buying ----------------------------------------------------------------------------------

void TransfersScreen::ChoosePlayerToBuy(int i) {
    // Row 1 of page 2 is place 2 * kRows + 1. For a negative i the result is meaningless, but the
    // next line returns before using it.
    const std::size_t at = static_cast<std::size_t>(tPage) * kRows + static_cast<std::size_t>(i);
    if (i < 0 || i >= kRows || at >= _ps.size() || !myTeam_) return;
    const std::shared_ptr<Player>& player = _ps[at];
    if (std::optional<Message> own = TransferMarket::OwnPlayerRefusal(*myTeam_, *player)) {
        screens_.ShowPopUp(Tr(*own));
        return;
    }
    // Kept for BuyPlayer, which runs only when the question is answered. tSel is the club found
    // under the player's current teamName.
    cptbi = i;
    tSel = registry_.GetTeam(player->teamName);
    nickSel = player->nickname;
    const int32_t price = player->RecalculateValue(registry_);
    const std::string text = player->nickname + Tr(" at age of ", " в возрасте ", " im Alter von ") +
                             std::to_string(player->age) +
                             Tr(", with price tag of ", " лет, с трансферной ценой ",
                                " mit Preisschild von ") +
                             FormatGrouped(price) + " $";
    screens_.popupQuest = [this](bool b) { return BuyPlayer(b); };
    screens_.changeQuest = "transferslist";
    screens_.ShowPopUpAsk(text, false);
}

// Runs as the answer to the question from ChoosePlayerToBuy. A no, a missing club or a place no
// longer in _ps returns kRefused without reaching the market; otherwise the market's status is
// passed back.
uint8_t TransfersScreen::BuyPlayer(bool b) {
    if (!b || !myTeam_) return kRefused;
    const std::size_t at = static_cast<std::size_t>(tPage) * kRows + static_cast<std::size_t>(cptbi);
    if (at >= _ps.size()) return kRefused;
    const ClubOutcome outcome = Market().BuyPlayer(*myTeam_, tSel, _ps[at]);
    if (outcome.message) screens_.ShowPopUp(Tr(*outcome.message));
    return outcome.status;
}

// --- Selling ---------------------------------------------------------------------------------

void TransfersScreen::SellPlayer(int i) {
    if (!myTeam_) return;
    // 0 means the user has not been warned yet: the first call sets 1 and only shows the warning,
    // the second finds 1 and sells.
    if (sellP == 0) {
        sellP = 1;
        screens_.ShowPopUp(Tr("If you really want to sell the player, click sell again",
                              "Если вы действительно хотите продать игрока, нажмите продать еще раз",
                              "Wenn Sie den Player wirklich verkaufen möchten, klicken Sie erneut "
                              "auf Verkaufen"));
        return;
    }
    // Cleared before the sale, so whether it succeeds or is refused, the next one starts with the
    // warning again.
    sellP = 0;
    const ClubOutcome outcome = Market().Sell(*myTeam_, i);
    if (outcome.message) screens_.ShowPopUp(Tr(*outcome.message));
    if (outcome.status == kDone) screens_.SwitchMenu("team");
}

// --- Wiring ----------------------------------------------------------------------------------

void TransfersScreen::RegisterActions(ActionRouter& router) {
    // Only an argument that is not a number is turned down. A number without a case, such as 13,
    // is accepted and changes nothing.
    router.Register("TransferSettings", [this](std::string_view argument) {
        int i = 0;
        if (!ParseIndex(argument, i)) return false;
        TransferSettings(i);
        return true;
    });
    router.Register("ChoosePlayerToBuy", [this](std::string_view argument) {
        int i = 0;
        if (!ParseIndex(argument, i) || i < 0 || i >= kRows) return false;
        ChoosePlayerToBuy(i);
        return true;
    });
    router.Register("SellPlayer", [this](std::string_view argument) {
        int i = 0;
        if (!ParseIndex(argument, i) || i < 0) return false;
        SellPlayer(i);
        return true;
    });
}

// Each operation gets a new market object, so whatever has to last from the list to the answer is
// held by this screen, in _ps, tSel and cptbi.
TransferMarket TransfersScreen::Market() {
    return TransferMarket(registry_, league_, nicknames_, random_);
}

}  // namespace quillor

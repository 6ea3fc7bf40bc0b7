#include "ui/screens/MerchScreen.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "core/Team.h"
#include "platform/LayoutTree.h"
#include "ui/framework/ActionRouter.h"
#include "ui/parts/ClubScreenParts.h"
#include "ui/framework/GameLayout.h"
#include "ui/text/LabelTranslator.h"
#include "core/NumberFormat.h"
#include "ui/framework/Screens.h"
#include "ui/text/TranslateObject.h"

namespace quillor {

namespace {

// The three goods in the order the screen shows them, left to right, each on a card of four
// columns.
struct Column {
    Good good;
    const char* name;        // part of the object names
    const char* captionKey;  // the good's caption in the translation table
    const char* setAction;
    const char* buyAction;
    int firstColumn;
};
constexpr Column kColumns[] = {
    {Good::Sticker, "Sticker", "merch.stickers", "SetStickers", "BuyStickers", 0},
    {Good::Poster, "Poster", "merch.posters", "SetPosters", "BuyPosters", 4},
    {Good::Jersey, "Jersey", "merch.jerseys", "SetJerseys", "BuyJerseys", 8},
};

constexpr float kGoodHeight = 616;
constexpr float kGoodWidth = grid::SpanWidth(4);
constexpr float kFactoryHeight = 224;
constexpr float kFactoryGap = 32;
// The factory's button carries its caption over its cost.
constexpr float kUpgradeWidth = 440;
constexpr float kUpgradeHeight = 112;
// The factory bar stands at level x 50 - 500, so it is full (at 0) at level 10 over 500 units.
constexpr float kBarLength = 500;

// A whole number written with digits only; saturates at the largest 32-bit number.
bool ParseDigits(std::string_view text, int32_t& value) {
    if (text.empty()) return false;
    int64_t number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        number = std::min<int64_t>(number * 10 + (c - '0'), std::numeric_limits<int32_t>::max());
    }
    value = static_cast<int32_t>(number);
    return true;
}

// What one item costs to buy in and brings when sold, as a line of the good's card shows it.
std::string UnitCostText(Good good) {
    if (good == Good::Sticker) return Tr("1 $ per 16", "1 $ за 16 шт.", "1 $ je 16 Stück");
    return FormatMoney(Merchandise::Cost(good, 1));
}

}  // namespace

MerchScreen::MerchScreen(GameLayout& layout, Screens& screens, ActionRouter& router,
                         LabelTranslator& labels, std::shared_ptr<Team>& myTeam)
    : layout_(layout), screens_(screens), myTeam_(myTeam) {
    Build(labels);
    RegisterActions(router);
    screens_.SetScreenDrawer("merch", [this] { MerchUpdate(); });
}

// ---- Counts ----

void MerchScreen::SetJerseys(std::string_view text) { SetCount(sj, text, "merchJerseyInput"); }
void MerchScreen::SetPosters(std::string_view text) { SetCount(sp, text, "merchPosterInput"); }
void MerchScreen::SetStickers(std::string_view text) { SetCount(ss, text, "merchStickerInput"); }

// The entry then shows the count the buy button will use.
void MerchScreen::SetCount(int32_t& count, std::string_view text, std::string_view input) {
    const bool digits = ParseDigits(text, count);
    if (!digits) count = 0;
    SetText(input, std::to_string(count));
    ShowPurchases();
    if (!digits) {
        screens_.ShowPopUp(Tr("Only digits are allowed", "Разрешены только цифры",
                              "Nur Zahlen sind erlaubt"));
    }
}

// ---- Buying ----

void MerchScreen::BuyJerseys() { Buy(Good::Jersey, sj); }
void MerchScreen::BuyPosters() { Buy(Good::Poster, sp); }
void MerchScreen::BuyStickers() { Buy(Good::Sticker, ss); }

void MerchScreen::Buy(Good good, int32_t count) {
    if (!myTeam_) return;
    const Merchandise::Outcome outcome = Merchandise::BuyFromScreen(*myTeam_, good, count);
    if (outcome.message) screens_.ShowPopUp(Tr(*outcome.message));
    if (outcome.status == Merchandise::kDone) MerchUpdate();
}

// ---- Drawing ----

void MerchScreen::MerchUpdate() {
    if (!myTeam_) return;
    const Team& team = *myTeam_;
    SetText("merchMoney", FormatMoney(team.money));
    SetText("merchFactoryLevel", std::to_string(team.GetFactoryLevel()));
    SetText("merchJerseyInput", std::to_string(sj));
    SetText("merchPosterInput", std::to_string(sp));
    SetText("merchStickerInput", std::to_string(ss));
    layout_.Tree().Get(layout_["merchFactoryBar"])->position.x =
        static_cast<float>(team.GetFactoryLevel()) * 50 - 500;
    const std::string count = Tr("Count: ", "Кол-во: ", "Zählen: ");
    const std::string limit = Tr("Max Amount: ", "Предел: ", "Grenze: ");
    for (const Column& column : kColumns) {
        const std::string name = column.name;
        SetText("merch" + name + "Count",
                count + FormatGrouped(Merchandise::Stock(team, column.good)));
        SetText("merch" + name + "Limit",
                limit + FormatGrouped(Merchandise::Limit(team, column.good)));
        SetText("merch" + name + "UnitCostCaption",
                Tr("Unit Cost", "Цена закупки", "Einkaufspreis"));
        SetText("merch" + name + "UnitPriceCaption",
                Tr("Sale Price", "Цена продажи", "Verkaufspreis"));
        SetText("merch" + name + "UnitCost", UnitCostText(column.good));
        SetText("merch" + name + "UnitPrice", FormatMoney(Merchandise::UnitPrice(column.good)));
    }
    ShowPurchases();
    ShowUpgrade();
}

// Each buy button says what the typed count would cost (cut to the room left), and looks
// disabled when the purchase would be refused (no room, not enough money).
void MerchScreen::ShowPurchases() {
    if (!myTeam_) return;
    const Team& team = *myTeam_;
    for (const Column& column : kColumns) {
        const std::string button = std::string("merch") + column.name + "Buy";
        const int32_t amount = Merchandise::BuyAmount(team, column.good, Count(column.good));
        SetText(button + "Text", Tr("Buy for ", "Купить за ", "Kaufen für ") +
                                     FormatMoney(Merchandise::Cost(column.good, amount)));
        LookEnabled(layout_, layout_[button], layout_[button + "Text"],
                    !Merchandise::BuyRefusal(team, column.good, Count(column.good)), "raisedHigh");
    }
}

// The factory's button: the upgrade's cost under its caption, disabled when the upgrade would
// be refused (the management, the money, the top level).
void MerchScreen::ShowUpgrade() {
    if (!myTeam_) return;
    const uint8_t level = myTeam_->GetFactoryLevel();
    SetText("merchUpgradeCost", level >= Merchandise::kMaxFactoryLevel
                                    ? Tr("Top level", "Высший уровень", "Höchste Stufe")
                                    : FormatMoney(Merchandise::UpgradeCost(level)));
    const bool possible = !Merchandise::FactoryUpgradeRefusal(*myTeam_);
    const LayoutHandle button = layout_["merchUpgradeButton"];
    LookEnabled(layout_, button, layout_["merchUpgradeButtonCaption"], possible, "raisedHigh");
    LookEnabled(layout_, button, layout_["merchUpgradeCost"], possible, "raisedHigh");
}

int32_t MerchScreen::Count(Good good) const {
    switch (good) {
        case Good::Jersey: return sj;
        case Good::Poster: return sp;
        case Good::Sticker: return ss;
    }
    return 0;
}

// ---- The factory ----

// An upgrade that can only be refused asks nothing: the press says why at once.
void MerchScreen::UpgradeFactory() {
    if (!myTeam_) return;
    if (std::optional<Merchandise::Outcome> refusal = Merchandise::FactoryUpgradeRefusal(*myTeam_)) {
        if (refusal->message) screens_.ShowPopUp(Tr(*refusal->message));
        return;
    }
    const int32_t cost = Merchandise::UpgradeCost(myTeam_->GetFactoryLevel());
    screens_.Ask({.text = Tr("Upgrade factory for: ", "Улучшить завод за: ",
                             "Verbessern Sie die Fabrik für: ") +
                          FormatMoney(cost),
                  .onAnswer = [this](bool yes) { return UpgradeThisFactoryAlready(yes); },
                  .next = "merch"});
}

ClubStatus MerchScreen::UpgradeThisFactoryAlready(bool yes) {
    if (!myTeam_) return Merchandise::kDeclined;
    const Merchandise::Outcome outcome =
        Merchandise::UpgradeThisFactoryAlready(*myTeam_, yes);
    if (outcome.message) screens_.ShowPopUp(Tr(*outcome.message));
    return outcome.status;
}

// ---- Building and wiring ----

void MerchScreen::Build(LabelTranslator& labels) {
    using namespace grid;
    const LayoutHandle panel = layout_["merchUI"];
    ScreenTitle(layout_, labels, panel, "merchTitle", "merch.title");
    // The club's money, at the right end of the title line. It stays filled but out of sight:
    // the menu frame's money strip shows the same figure in the same place, and two of them
    // stacked there read as a mistake.
    const LayoutHandle money = Cell(layout_, panel, "merchMoney", kRight - 160, kTitleY, 320, 72,
                                    "body", "text", HAlign::Right);
    layout_.Tree().Get(money)->bold = true;
    layout_.Tree().SetActive(money, false);

    const float inner = kGoodWidth - 2 * kPadding;
    const float top = kGoodHeight / 2;
    for (const Column& column : kColumns) {
        const std::string name = std::string("merch") + column.name;
        const LayoutHandle card =
            Card(layout_, panel, name + "Card", SpanCentre(column.firstColumn, 4),
                 kBodyTop - kGoodHeight / 2, kGoodWidth, kGoodHeight, kSurfaceCard);
        Heading(layout_, labels, card, name + "Caption", 0, top - 48, inner, 48,
                column.captionKey);
        Cell(layout_, card, name + "Count", 0, top - 112, inner, 48, "body", "text",
             HAlign::Left);
        Cell(layout_, card, name + "Limit", 0, top - 160, inner, 44, "label", "muted",
             HAlign::Left);
        // What one item costs to buy in and what it sells for, as two rows of a table.
        struct Line {
            const char* part;
            float y;
        };
        int index = 0;
        for (const Line& line : {Line{"UnitCost", top - 224}, Line{"UnitPrice", top - 280}}) {
            const LayoutHandle row = TableRow(layout_, card, name + line.part + "Row", 0, line.y,
                                              inner, 52, index++);
            // A short caption on the left, the figure right-aligned on the rest of the row.
            constexpr float captionW = 220;
            const float valueW = inner - captionW - 56;
            Cell(layout_, row, name + line.part + "Caption", -inner / 2 + 16 + captionW / 2, 0,
                 captionW, 44, "label", "muted", HAlign::Left);
            Cell(layout_, row, name + line.part, inner / 2 - 16 - valueW / 2, 0, valueW, 44,
                 "number", "text", HAlign::Right);
        }
        TextLabel(layout_, labels, card, name + "InputCaption", 0, top - 360, inner, 40,
                  "merch.amount", "caption", "muted", HAlign::Left);
        // The count is typed into a field that sends it when the editing ends.
        layout_.Input(card, name + "Input", 0, top - 424, inner, kTouch, layout_.TypeSize("body"),
                      column.setAction, 7, true);
        // The three buy buttons are alike; none is the screen's one main action.
        const LayoutHandle buy =
            TextButton(layout_, card, name + "Buy", 0, -top + kPadding + kTouch / 2, inner, kTouch,
                       column.buyAction);
        layout_.Paint(buy, "raisedHigh");
    }

    // The factory: its level as a number with the bar beside it, and the upgrade with its
    // cost.
    const float factoryTop = kBodyTop - kGoodHeight - kFactoryGap;
    const float width = SpanWidth(12);
    const LayoutHandle factory = Card(layout_, panel, "merchFactoryCard", kCentreX,
                                      factoryTop - kFactoryHeight / 2, width, kFactoryHeight, kSurfaceCard);
    const float left = -width / 2 + 24;
    Heading(layout_, labels, factory, "merchFactoryCaption", left + 200, 60, 400, 48,
            "merch.factoryLevel");
    const LayoutHandle level = Cell(layout_, factory, "merchFactoryLevel", left + 48, -24, 96, 80,
                                    "hero", "text", HAlign::Left);
    layout_.Tree().Get(level)->bold = true;
    ValueBar(layout_, factory, "merchFactoryBarFrame", "merchFactoryBar",
             left + 120 + kBarLength / 2, -24, kBarLength, 32, false);
    const LayoutHandle upgrade =
        ActionButton(layout_, labels, factory, "merchUpgradeButton",
                     width / 2 - 24 - kUpgradeWidth / 2, 0, kUpgradeWidth, kUpgradeHeight,
                     "UpgradeFactory", "merch.upgradeFactory");
    layout_.Paint(upgrade, "raisedHigh");
    LayoutObject* caption = layout_.Tree().Get(layout_["merchUpgradeButtonCaption"]);
    caption->position.y = 22;
    caption->size = {kUpgradeWidth - 32, 44};
    Cell(layout_, upgrade, "merchUpgradeCost", 0, -22, kUpgradeWidth - 32, 44, "label", "text");
}

void MerchScreen::RegisterActions(ActionRouter& router) {
    using Entry = void (MerchScreen::*)(std::string_view);
    using Press = void (MerchScreen::*)();
    struct Wiring {
        const char* action;
        Entry entry;
        Press press;
    };
    const Wiring wiring[] = {
        {"SetJerseys", &MerchScreen::SetJerseys, nullptr},
        {"SetPosters", &MerchScreen::SetPosters, nullptr},
        {"SetStickers", &MerchScreen::SetStickers, nullptr},
        {"BuyJerseys", nullptr, &MerchScreen::BuyJerseys},
        {"BuyPosters", nullptr, &MerchScreen::BuyPosters},
        {"BuyStickers", nullptr, &MerchScreen::BuyStickers},
        {"UpgradeFactory", nullptr, &MerchScreen::UpgradeFactory},
    };
    // What the buttons would do now, as their looks say.
    for (const Column& column : kColumns) {
        const Good good = column.good;
        router.SetPrecondition(column.buyAction, [this, good](std::string_view) {
            return myTeam_ && !Merchandise::BuyRefusal(*myTeam_, good, Count(good));
        });
    }
    router.SetPrecondition("UpgradeFactory", [this](std::string_view) {
        return myTeam_ && !Merchandise::FactoryUpgradeRefusal(*myTeam_);
    });
    for (const Wiring& w : wiring) {
        const Entry entry = w.entry;
        const Press press = w.press;
        router.Register(w.action, [this, entry, press](std::string_view argument) {
            if (entry) {
                (this->*entry)(argument);
            } else {
                (this->*press)();
            }
            return true;
        });
    }
}

void MerchScreen::SetText(std::string_view name, std::string text) {
    layout_.Tree().Get(layout_[name])->text = std::move(text);
}

}  // namespace quillor

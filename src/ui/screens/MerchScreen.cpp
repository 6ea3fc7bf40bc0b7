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

constexpr float kGoodHeight = 512;
constexpr float kGoodWidth = grid::SpanWidth(4);
constexpr float kFactoryHeight = 224;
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
    }
}

// ---- The factory ----

void MerchScreen::UpgradeFactory() {
    if (!myTeam_) return;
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
    // The club's money, at the right end of the title line.
    const LayoutHandle money = Cell(layout_, panel, "merchMoney", kRight - 160, kTitleY, 320, 72,
                                    "body", "text", HAlign::Right);
    layout_.Tree().Get(money)->bold = true;

    const float inner = kGoodWidth - 2 * kPadding;
    const float top = kGoodHeight / 2;
    for (const Column& column : kColumns) {
        const std::string name = std::string("merch") + column.name;
        const LayoutHandle card =
            Card(layout_, panel, name + "Card", SpanCentre(column.firstColumn, 4),
                 kBodyTop - kGoodHeight / 2, kGoodWidth, kGoodHeight, kSurfaceCard);
        const LayoutHandle heading = Heading(layout_, labels, card, name + "Caption", 0, top - 48,
                                             inner, 56, column.captionKey);
        layout_.Style(heading, "header", "text", HAlign::Left);
        Cell(layout_, card, name + "Count", 0, top - 124, inner, 48, "body", "text",
             HAlign::Left);
        Cell(layout_, card, name + "Limit", 0, top - 172, inner, 48, "label", "muted",
             HAlign::Left);
        TextLabel(layout_, labels, card, name + "InputCaption", 0, top - 252, inner, 40,
                  "merch.amount", "caption", "muted", HAlign::Left);
        // The count is typed into a field that sends it when the editing ends.
        layout_.Input(card, name + "Input", 0, top - 320, inner, kTouch, layout_.TypeSize("body"),
                      column.setAction, 7, true);
        ActionButton(layout_, labels, card, name + "Buy", 0, -top + kPadding + kTouch / 2,
                     inner, kTouch, column.buyAction, "merch.buy", true);
    }

    // The factory: its level as a number with the bar beside it, and the upgrade.
    const float factoryTop = kBodyTop - kGoodHeight - 48;
    const float width = SpanWidth(12);
    const LayoutHandle factory = Card(layout_, panel, "merchFactoryCard", kCentreX,
                                      factoryTop - kFactoryHeight / 2, width, kFactoryHeight, kSurfaceCard);
    const float left = -width / 2 + 24;
    TextLabel(layout_, labels, factory, "merchFactoryCaption", left + 200, 52, 400, 48,
              "merch.factoryLevel", "label", "muted", HAlign::Left);
    const LayoutHandle level = Cell(layout_, factory, "merchFactoryLevel", left + 48, -24, 96, 80,
                                    "hero", "text", HAlign::Left);
    layout_.Tree().Get(level)->bold = true;
    ValueBar(layout_, factory, "merchFactoryBarFrame", "merchFactoryBar",
             left + 120 + kBarLength / 2, -24, kBarLength, 32, false);
    ActionButton(layout_, labels, factory, "merchUpgradeButton", width / 2 - 24 - 200, 0, 400,
                 kTouch, "UpgradeFactory", "merch.upgradeFactory");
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

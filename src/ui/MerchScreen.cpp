/*
 * Builds the merchandise page, keeps the amounts typed for three goods, and turns button presses
 * into purchases or a factory upgrade. Construction creates the objects, then registers the
 * actions those objects name, then hands Screens a drawer that refreshes the page before its panel
 * is shown. Typed text becomes a stored count, and a later buy press passes that count to
 * Merchandise, which decides the outcome. The upgrade takes a longer path: a question is put up
 * through Screens, and the answer comes back in a callback.
 */
#include "ui/MerchScreen.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "core/Team.h"
#include "platform/LayoutTree.h"
#include "ui/ActionRouter.h"
#include "ui/GameLayout.h"
#include "ui/LabelTranslator.h"
#include "core/NumberFormat.h"
#include "ui/Screens.h"
#include "ui/TranslateObject.h"

namespace quillor {

namespace {

// The three columns in the order the screen shows them, left to right.
struct Column {
    // The strings in a row are links to other code: Build joins "merch", name and a suffix into
    // object names that MerchUpdate and the setters look up again, and both action names must
    // match rows in RegisterActions.
    Good good;
    const char* name;        // part of the object names
    const char* captionKey;  // the good's caption in the translation table
    const char* setAction;
    const char* buyAction;
    // Columns are 450 apart and their labels 400 wide, which leaves a gap of 50.
    float x;
};
constexpr Column kColumns[] = {
    {Good::Sticker, "Sticker", "merch.stickers", "SetStickers", "BuyStickers", -400},
    {Good::Poster, "Poster", "merch.posters", "SetPosters", "BuyPosters", 50},
    {Good::Jersey, "Jersey", "merch.jerseys", "SetJerseys", "BuyJerseys", 500},
};

constexpr float kBarWidth = 1000;

// For fixed wording, bound to a translation key. Labels whose text changes with the team are made
// with layout.Label directly and written by MerchUpdate.
LayoutHandle Caption(GameLayout& layout, LabelTranslator& labels, LayoutHandle parent,
                     std::string name, float x, float y, float w, float h, float fontSize,
                     const std::string& key) {
    LayoutHandle label = layout.Label(parent, std::move(name), x, y, w, h, fontSize);
    labels.Bind(label, key);
    return label;
}

LayoutHandle CaptionedButton(GameLayout& layout, LabelTranslator& labels, LayoutHandle parent,
                             const std::string& name, float x, float y, float w, float h,
                             std::string action, const std::string& key) {
    LayoutHandle button = layout.Button(parent, name, x, y, w, h, std::move(action));
    // The caption is a child of the button with the same size at offset 0, 0, so it covers the
    // button's area.
    Caption(layout, labels, button, name + "Caption", 0, 0, w, h, 32, key);
    return button;
}

// A whole number written with digits only; saturates at the largest 32-bit number.
bool ParseDigits(std::string_view text, int32_t& value) {
    // On a false return value keeps its old content, so the caller has to choose the fallback.
    if (text.empty()) return false;
    int64_t number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        // Clamping after each digit keeps the product far inside 64 bits however long the text is:
        // 2147483647 followed by another 9 is cut back to 2147483647. A later non-digit still
        // rejects the whole text.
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
    // The drawer and the registered actions capture this, so the screen must stay at its address
    // for as long as they can be called.
    screens_.SetScreenDrawer("merch", [this] { MerchUpdate(); });
}

// ---- Counts ----

void MerchScreen::SetJerseys(std::string_view text) { SetCount(sj, text, "merchJerseyInput"); }
void MerchScreen::SetPosters(std::string_view text) { SetCount(sp, text, "merchPosterInput"); }
void MerchScreen::SetStickers(std::string_view text) { SetCount(ss, text, "merchStickerInput"); }

// The entry then shows the count the buy button will use.
void MerchScreen::SetCount(int32_t& count, std::string_view text, std::string_view input) {
    const bool digits = ParseDigits(text, count);
    // Empty text and "-5" both end here with 0, so an earlier amount can't be bought by mistake
    // after a rejected entry.
    if (!digits) count = 0;
    // Writing the parsed number back normalises the field: "007" becomes "7", and an oversized
    // number shows the saturated value.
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

// The count comes by value and stays stored after a purchase, so a second press asks for the same
// amount again.
void MerchScreen::Buy(Good good, int32_t count) {
    if (!myTeam_) return;
    const Merchandise::Outcome outcome = Merchandise::BuyFromScreen(*myTeam_, good, count);
    if (outcome.message) screens_.ShowPopUp(Tr(*outcome.message));
    // Other outcomes skip the redraw; their message, if there is one, has already been queued.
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
    // Slides the bar by 50 per level: level 0 gives -500, where Build puts it, level 4 gives -300,
    // and level 10 gives 0, level with its frame.
    layout_.Tree().Get(layout_["merchFactoryBar"])->position.x =
        static_cast<float>(team.GetFactoryLevel()) * 50 - 500;
    const std::string count = Tr("Count: ", "Кол-во: ", "Zählen: ");
    const std::string limit = Tr("Max Amount: ", "Предел: ", "Grenze: ");
    for (const Column& column : kColumns) {
        const std::string name = column.name;
        SetText("merch" + name + "Count",
                count + std::to_string(Merchandise::Stock(team, column.good)));
        SetText("merch" + name + "Limit",
                limit + std::to_string(Merchandise::Limit(team, column.good)));
    }
}

// ---- The factory ----

void MerchScreen::UpgradeFactory() {
    if (!myTeam_) return;
    const int32_t cost = Merchandise::UpgradeCost(myTeam_->GetFactoryLevel());
    // Both fields are set before the question opens, because Screens reads them when it is
    // answered: it calls popupQuest first, then may switch to changeQuest. Switching to "merch"
    // runs the drawer, which is how the new level and money reach the page.
    screens_.popupQuest = [this](bool yes) { return UpgradeThisFactoryAlready(yes); };
    screens_.changeQuest = "merch";
    screens_.ShowPopUpAsk(Tr("Upgrade factory for: ", "Улучшить завод за: ",
                             "Verbessern Sie die Fabrik für: ") +
                              FormatMoney(cost),
                          false);
}

uint8_t MerchScreen::UpgradeThisFactoryAlready(bool yes) {
    // Checked again because the answer arrives some time after the question was asked.
    if (!myTeam_) return Merchandise::kDeclined;
    const Merchandise::Outcome outcome =
        Merchandise::UpgradeThisFactoryAlready(*myTeam_, yes);
    if (outcome.message) screens_.ShowPopUp(Tr(*outcome.message));
    return outcome.status;
}

// ---- Building and wiring ----

void MerchScreen::Build(LabelTranslator& labels) {
    const LayoutHandle panel = layout_["merchUI"];
    Caption(layout_, labels, panel, "merchTitle", 130, 470, 700, 80, 52, "merch.title");
    layout_.Label(panel, "merchMoney", 650, 470, 500, 70, 40);

    for (const Column& column : kColumns) {
        const std::string name = std::string("merch") + column.name;
        Caption(layout_, labels, panel, name + "Caption", column.x, 340, 400, 70, 40,
                column.captionKey);
        layout_.Label(panel, name + "Count", column.x, 260, 400, 60, 32);
        layout_.Label(panel, name + "Limit", column.x, 200, 400, 60, 32);
        Caption(layout_, labels, panel, name + "InputCaption", column.x, 130, 400, 50, 28,
                "merch.amount");
        // The count is typed into a field that sends it when the editing ends.
        layout_.Input(panel, name + "Input", column.x, 70, 320, 88, 36, column.setAction, 7, true);
        CaptionedButton(layout_, labels, panel, name + "Buy", column.x, -30, 260, 80,
                        column.buyAction, "merch.buy");
    }

    Caption(layout_, labels, panel, "merchFactoryCaption", -250, -170, 500, 70, 40,
            "merch.factoryLevel");
    layout_.Label(panel, "merchFactoryLevel", 100, -170, 150, 70, 40);
    const LayoutHandle barFrame =
        layout_.Panel(panel, "merchFactoryBarFrame", 100, -260, kBarWidth, 40);
    layout_.Image(barFrame, "merchFactoryBar", -500, 0, kBarWidth, 40, "bar");
    CaptionedButton(layout_, labels, panel, "merchUpgradeButton", 100, -380, 420, 90,
                    "UpgradeFactory", "merch.upgradeFactory");
}

void MerchScreen::RegisterActions(ActionRouter& router) {
    using Entry = void (MerchScreen::*)(std::string_view);
    using Press = void (MerchScreen::*)();
    // A row sets exactly one of entry and press; the handler tests entry and otherwise calls press
    // without a check.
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
        // Copied out because the handlers outlive this local table. The result is true even for
        // rejected text, which SetCount has already dealt with.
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

// The name must belong to an existing object, since the looked-up pointer is used directly.
void MerchScreen::SetText(std::string_view name, std::string text) {
    layout_.Tree().Get(layout_[name])->text = std::move(text);
}

}  // namespace quillor

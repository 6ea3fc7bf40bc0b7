/*
 * Creates the objects of two sponsor screens once, then fills them by name whenever a screen is
 * drawn. Drawing the offers rolls them into ts; a choose button stores its index in sco and leaves
 * a pending question with the screens, and a yes signs ts[sco] for the team. The contract screen
 * reads the team's own sponsor data instead of ts. Fixed captions are bound to translation keys,
 * while the changing texts are composed anew at each draw.
 */
#include "ui/SponsorScreen.h"

#include <charconv>
#include <utility>

#include "club/Sponsor.h"
#include "core/CareerState.h"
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

// The label gets its wording through the key bound in the translator, so no drawer here writes to
// it.
LayoutHandle Caption(GameLayout& layout, LabelTranslator& labels, LayoutHandle parent,
                     std::string name, float x, float y, float w, float h, float fontSize,
                     const std::string& key) {
    LayoutHandle label = layout.Label(parent, std::move(name), x, y, w, h, fontSize);
    labels.Bind(label, key);
    return label;
}

// The rows of one contract card, top to bottom: the name, the three sales targets with their
// captions, then the four task labels.
struct Row {
    const char* part;        // object name part
    // This also picks the layout in BuildCard: with a key the row is a caption and a separate
    // figure, without one it is a single wide label.
    const char* captionKey;  // caption beside a sales target; none for the other rows
    float y;
    float fontSize;
};
// The parts must match the names the two drawers write to: prefix "sponsor", part "Jerseys" and
// suffix "0" make sponsorJerseys0. Renaming a part here means changing both drawers.
constexpr Row kRows[] = {
    {"Name", nullptr, 300, 40},     {"Jerseys", "merch.jerseys", 220, 28},
    {"Posters", "merch.posters", 160, 28}, {"Stickers", "merch.stickers", 100, 28},
    {"Play", nullptr, 20, 28},      {"Money", nullptr, -40, 28},
    {"Win", nullptr, -100, 28},     {"Lose", nullptr, -160, 28},
};

// Builds one card's rows as <prefix><part><suffix>.
void BuildCard(GameLayout& layout, LabelTranslator& labels, LayoutHandle parent,
               const std::string& prefix, const std::string& suffix, float x) {
    for (const Row& row : kRows) {
        const std::string name = prefix + row.part + suffix;
        if (row.captionKey) {
            // Caption and figure stand 110 either side of the card's x: for a card at 130 they are
            // at 20 and 240. The figure keeps the plain row name, since that is the one the
            // drawers fill.
            Caption(layout, labels, parent, name + "Caption", x - 110, row.y, 220, 50,
                    row.fontSize, row.captionKey);
            layout.Label(parent, name, x + 110, row.y, 200, 50, row.fontSize);
        } else {
            layout.Label(parent, name, x, row.y, 440, 50, row.fontSize);
        }
    }
}

}  // namespace

SponsorScreen::SponsorScreen(GameLayout& layout, Screens& screens, ActionRouter& router,
                             LabelTranslator& labels, std::shared_ptr<Team>& myTeam,
                             RandomSource& random)
    : layout_(layout), screens_(screens), myTeam_(myTeam), random_(random) {
    // The objects are built before the drawers are registered, because the drawers look them up by
    // name. The translator is needed only for this call and is not stored.
    Build(labels);
    router.Register("SponsorChoose", [this](std::string_view argument) {
        int i = -1;
        const char* last = argument.data() + argument.size();
        const auto [end, error] = std::from_chars(argument.data(), last, i);
        // The whole argument must be a number: "1" passes, while "1x" stops before the end and an
        // empty argument gives a parse error.
        if (error != std::errc() || end != last) return false;
        // A well-formed number can still be out of range, such as -1 or 3; refusing it here keeps
        // sco a valid index into ts.
        if (i < 0 || i >= static_cast<int>(ts.size())) return false;
        SponsorChoose(i);
        return true;
    });
    screens_.SetScreenDrawer("sponsor", [this] { SponsorUpdate(); });
    screens_.SetScreenDrawer("sponsoroffer", [this] { SponsorOfferUpdate(); });
}

// ---- The offers ----

void SponsorScreen::SponsorUpdate() {
    // The labels below and the later signing both read ts, so the contract that is signed is the
    // one on display.
    ts = Sponsor::MakeOffers(random_, CareerState::stage, CareerState::sponsorKarma);
    for (std::size_t i = 0; i < ts.size(); ++i) {
        const TaskSponsor& offer = ts[i];
        const std::string n = std::to_string(i);
        SetText("sponsorName" + n, offer.name);
        SetText("sponsorJerseys" + n, std::to_string(offer.sellJerseys));
        SetText("sponsorPosters" + n, std::to_string(offer.sellPosters));
        SetText("sponsorStickers" + n, std::to_string(offer.sellStickers));
        SetText("sponsorPlay" + n, PlayText(std::to_string(offer.playMatches)));
        SetText("sponsorMoney" + n, MoneyLabel(offer.money));
        SetText("sponsorWin" + n, WinText(std::to_string(offer.winMatches)));
        SetText("sponsorLose" + n, LoseText(std::to_string(offer.throwMatches)));
    }
}

// The action, the target screen and the switch flag are all set before the question is shown, so
// they are in place when the user answers.
void SponsorScreen::SponsorChoose(int i) {
    sco = static_cast<uint8_t>(i);
    // The handler reads sco when the answer comes; i itself is not captured.
    screens_.popupQuest = [this](bool yes) { return SponsorChooseAlready(yes); };
    screens_.changeQuest = "menu";
    screens_.dontSwitchMenuDemand = true;
    screens_.ShowPopUpAsk(Tr("Are you sure?", "Вы уверенны?", "Bist du sicher?"), false);
}

uint8_t SponsorScreen::SponsorChooseAlready(bool yes) {
    // A no, an absent team and an index past the offers all give the same answer, 202. The team is
    // tested before it is dereferenced below.
    if (!yes || !myTeam_ || sco >= ts.size()) return kDeclined;
    Sponsor::Sign(*myTeam_, ts[sco]);
    return 1;
}

// ---- The current contract ----

void SponsorScreen::SponsorOfferUpdate() {
    // Without a team the labels keep their earlier texts.
    if (!myTeam_) return;
    const TaskSponsor& contract = myTeam_->taskSponsor;
    // Joins the count so far and the target: 3 of 10 becomes "3/10". The sales targets below are
    // shown without progress.
    auto progress = [](int done, int target) {
        return std::to_string(done) + "/" + std::to_string(target);
    };
    SetText("contractName", contract.name);
    SetText("contractJerseys", std::to_string(contract.sellJerseys));
    SetText("contractPosters", std::to_string(contract.sellPosters));
    SetText("contractStickers", std::to_string(contract.sellStickers));
    SetText("contractPlay", PlayText(progress(contract.playedMatches, contract.playMatches)));
    SetText("contractMoney", MoneyLabel(contract.money));
    SetText("contractWin", WinText(progress(contract.wonMatches, contract.winMatches)));
    SetText("contractLose", LoseText(progress(contract.thrownMatches, contract.throwMatches)));
}

// ---- Texts ----

std::string SponsorScreen::PlayText(std::string value) {
    // The value arrives as text so that both screens can share the wording: an offer passes "5",
    // the current contract "2/5".
    return Tr("Play Matches: ", "Сыграть матчей: ", "Spiele spielen: ") + value;
}

std::string SponsorScreen::MoneyLabel(int32_t money) {
    return Tr("Money: ", "Деньги: ", "Geld: ") + FormatMoney(money);
}

std::string SponsorScreen::WinText(std::string value) {
    return Tr("Win Matches: ", "Выиграть: ", "Gewinnen: ") + value;
}

std::string SponsorScreen::LoseText(std::string value) {
    return Tr("Lose Matches: ", "Проиграть: ", "Verlieren: ") + value;
}

// ---- Building ----

void SponsorScreen::Build(LabelTranslator& labels) {
    const LayoutHandle offers = layout_["sponsorUI"];
    Caption(layout_, labels, offers, "sponsorTitle", 130, 470, 800, 80, 52, "sponsor.offers");
    // One column for each offer in ts, so a larger array needs more entries here. The columns are
    // 510 apart and the widest row is 440, which leaves 70 between cards.
    const float xs[] = {-380, 130, 640};
    for (std::size_t i = 0; i < ts.size(); ++i) {
        const std::string n = std::to_string(i);
        BuildCard(layout_, labels, offers, "sponsor", n, xs[i]);
        const std::string button = "sponsorChoose" + n;
        // The offer's index is put into the action text and comes back as the argument parsed in
        // the constructor.
        const LayoutHandle choose =
            layout_.Button(offers, button, xs[i], -280, 300, 90, "SponsorChoose:" + n);
        Caption(layout_, labels, choose, button + "Caption", 0, 0, 300, 90, 32, "sponsor.choose");
    }
    Caption(layout_, labels, offers, "sponsorTerm", 130, -420, 1400, 60, 30,
            "sponsor.contractTerm");

    const LayoutHandle current = layout_["sponsorOfferUI"];
    Caption(layout_, labels, current, "contractTitle", 130, 470, 800, 80, 52,
            "sponsor.currentContract");
    // The same rows under the prefix "contract", in the column of the middle offer. There is no
    // choose button, as this screen only displays.
    BuildCard(layout_, labels, current, "contract", "", 130);
    Caption(layout_, labels, current, "contractTerm", 130, -420, 1400, 60, 30,
            "sponsor.contractTerm");
}

// The name must belong to an object already built, because the lookup result is used without a
// test.
void SponsorScreen::SetText(std::string_view name, std::string text) {
    layout_.Tree().Get(layout_[name])->text = std::move(text);
}

}  // namespace quillor

/*
 * Lays out the sponsor offers and the signed contract as cards and fills them with values. The
 * constructor builds every label once under a fixed name; the two drawers later find those labels
 * by name and change only their text, colour and visibility. Signing takes two steps that share ts
 * and sco: SponsorUpdate rolls the offers into ts, SponsorChoose keeps the picked index in sco and
 * asks, and SponsorChooseAlready signs ts[sco] after a yes. The contract screen then reads the
 * signed contract straight from the team.
 */
#include "ui/screens/SponsorScreen.h"

#include <utility>

#include "club/Sponsor.h"
#include "core/CareerState.h"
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

// One contract card, top to bottom: the sponsor's name, the sales targets (a caption and a
// number each) and the matches to play, win and lose as rows of one table, and the money the
// contract pays. The labels are <prefix><part><suffix>.
struct Target {
    const char* part;        // object name part
    const char* captionKey;  // caption beside a sales target; none for the match rows
};
// The order here is the order of rows on the card. Each part must match the names the drawers
// write to: "sponsor" + "Jerseys" + "0" is the label SponsorUpdate fills as sponsorJerseys0. A
// seventh row would also need kCardHeight raised by one kRowPitch.
constexpr Target kTargets[] = {
    {"Jerseys", "merch.jerseys"}, {"Posters", "merch.posters"}, {"Stickers", "merch.stickers"},
    {"Play", nullptr},            {"Win", nullptr},             {"Lose", nullptr},
};
// Rows are 56 high and start 64 apart, which leaves a gap of 8 between them.
constexpr float kRowHeight = 56;
constexpr float kRowPitch = 64;
// The card without its button; an offer's card adds the button below.
constexpr float kCardHeight = 592;
// The added height holds the button and one padding under it. The button's top edge then falls 592
// below the card's top, 16 under the money line.
constexpr float kOfferHeight = kCardHeight + grid::kTouch + grid::kPadding;
constexpr float kEmptyHeight = 280;

// Builds one card's labels on `card`, whose top edge stands `top` above its centre.
void BuildCard(GameLayout& layout, LabelTranslator& labels, LayoutHandle card,
               const std::string& prefix, const std::string& suffix, float width, float top) {
    const float inner = width - 2 * grid::kPadding;
    Cell(layout, card, prefix + "Name" + suffix, 0, top - 44, inner, 48, "label", "text",
         HAlign::Left);
    layout.Tree().Get(layout[prefix + "Name" + suffix])->bold = true;  // the card's heading
    TextLabel(layout, labels, card, prefix + "TargetsCaption" + suffix, 0, top - 100, inner, 40,
              "sponsor.targets", "caption", "muted", HAlign::Left);
    // y is the centre of a row, so the first row's top edge stands 128 below the card's top, 8
    // under the targets caption.
    float y = top - 128 - kRowHeight / 2;
    int index = 0;
    for (const Target& target : kTargets) {
        const std::string label = prefix + target.part + suffix;
        // The row takes the suffix "Row" so that the plain name stays free for the label inside
        // it, the one SetText looks up.
        const LayoutHandle row =
            TableRow(layout, card, label + "Row", 0, y, inner, kRowHeight, index++);
        // Sales rows split in two: a fixed translated caption on the left and a bare number on the
        // right, with 16 between them and 24 to each side. Match rows have one cell across the
        // row, because PlayText, WinText and LoseText deliver words and number as one string.
        if (target.captionKey) {
            TextLabel(layout, labels, row, label + "Caption", -inner / 4 + 8, 0,
                      inner / 2 - 32, kRowHeight, target.captionKey, "label", "muted",
                      HAlign::Left);
            Cell(layout, row, label, inner / 4 - 8, 0, inner / 2 - 32, kRowHeight, "number",
                 "text", HAlign::Right);
        } else {
            Cell(layout, row, label, 0, 0, inner - 48, kRowHeight, "label", "text",
                 HAlign::Left);
        }
        y -= kRowPitch;
    }
    // After the loop y is one pitch past the last row, so a pitch is added back; then come half a
    // row, a gap of 16 and half of this line's height. With top = 296 the last row is at -180, y
    // ends at -244 and the money line is centred at -252.
    const LayoutHandle money = Cell(layout, card, prefix + "Money" + suffix, 0,
                                    y + kRowPitch - kRowHeight / 2 - 16 - 28, inner, 56,
                                    "header", "positive", HAlign::Left);
    layout.Tree().Get(money)->bold = true;
}

}  // namespace

// Build comes first, so the labels exist before a drawer can run; it needs only the size of ts,
// which is fixed at three, not its contents. The registered callbacks capture this, so the object
// must stay at its address while the router or the screens can call them.
SponsorScreen::SponsorScreen(GameLayout& layout, Screens& screens, ActionRouter& router,
                             LabelTranslator& labels, std::shared_ptr<Team>& myTeam,
                             RandomSource& random)
    : layout_(layout), screens_(screens), myTeam_(myTeam), random_(random) {
    Build(labels);
    router.Register("SponsorChoose", [this](std::string_view argument) {
        int i = -1;
        // A refused argument returns before SponsorChoose runs, so sco keeps its value and no
        // question is asked.
        if (!ActionRouter::ParseIndex(argument, static_cast<int>(ts.size()), i)) return false;
        SponsorChoose(i);
        return true;
    });
    screens_.SetScreenDrawer("sponsor", [this] { SponsorUpdate(); });
    screens_.SetScreenDrawer("sponsoroffer", [this] { SponsorOfferUpdate(); });
}

// ---- The offers ----

void SponsorScreen::SponsorUpdate() {
    // This replaces all three offers. sco holds an index and not a copy, so the offers must not be
    // rolled again between the question and its answer, or the yes would sign a different
    // contract.
    ts = Sponsor::MakeOffers(random_, CareerState::stage, CareerState::sponsorKarma);
    for (std::size_t i = 0; i < ts.size(); ++i) {
        const TaskSponsor& offer = ts[i];
        const std::string n = std::to_string(i);
        SetText("sponsorName" + n, offer.name);
        SetText("sponsorJerseys" + n, FormatGrouped(offer.sellJerseys));
        SetText("sponsorPosters" + n, FormatGrouped(offer.sellPosters));
        SetText("sponsorStickers" + n, FormatGrouped(offer.sellStickers));
        SetText("sponsorPlay" + n, PlayText(std::to_string(offer.playMatches)));
        SetText("sponsorMoney" + n, MoneyLabel(offer.money));
        SetText("sponsorWin" + n, WinText(std::to_string(offer.winMatches)));
        SetText("sponsorLose" + n, LoseText(std::to_string(offer.throwMatches)));
        MarkLosses("sponsorLose" + n, offer.throwMatches);
    }
}

// Nothing is signed here: the pick waits in sco until the question is answered. Indexes 0 to 2 fit
// the byte, and a -1 would become 255, which SponsorChooseAlready declines.
void SponsorScreen::SponsorChoose(int i) {
    sco = static_cast<uint8_t>(i);
    screens_.Ask({.text = Tr("Are you sure?", "Вы уверенны?", "Bist du sicher?"),
                  .onAnswer = [this](bool yes) { return SponsorChooseAlready(yes); },
                  .next = "menu",
                  .stayOnNo = true});
}

ClubStatus SponsorScreen::SponsorChooseAlready(bool yes) {
    // The team is checked when the answer arrives, not when the question is asked. The bound on
    // sco must be tested before ts[sco] is read.
    if (!yes || !myTeam_ || sco >= ts.size()) return kDeclined;
    Sponsor::Sign(*myTeam_, ts[sco]);
    return kDone;
}

// ---- The current contract ----

void SponsorScreen::SponsorOfferUpdate() {
    // With no team the screen keeps the texts and visibility it had.
    if (!myTeam_) return;
    const TaskSponsor& contract = myTeam_->taskSponsor;
    // Only the match rows show progress, so 2 played of 5 reads "2/5"; the sales rows show the
    // target alone.
    auto progress = [](int done, int target) {
        return FormatGrouped(done) + "/" + FormatGrouped(target);
    };
    // Without a contract a short card says so; the contract's card shows only a contract.
    const bool none = contract.name.empty();
    LayoutTree& tree = layout_.Tree();
    tree.SetActive(layout_["contractCard"], !none);
    // The term line is a child of the screen and not of the card, so hiding the card would not
    // hide it.
    tree.SetActive(layout_["contractTerm"], !none);
    tree.SetActive(layout_["contractEmptyCard"], none);
    SetText("contractEmptyName", Tr("No sponsor yet", "Пока без спонсора", "Noch kein Sponsor"));
    SetText("contractEmptyText",
            Tr("Sponsors make their offers on the first day of each month. A contract pays its "
               "whole sum when it is signed.",
               "Спонсоры делают предложения в первый день каждого месяца. Контракт выплачивает "
               "всю сумму при подписании.",
               "Sponsoren machen ihre Angebote am ersten Tag jedes Monats. Ein Vertrag zahlt "
               "die ganze Summe bei der Unterschrift."));
    // These labels are filled even without a contract, which does not show because their card is
    // inactive then.
    SetText("contractName", contract.name);
    SetText("contractJerseys", FormatGrouped(contract.sellJerseys));
    SetText("contractPosters", FormatGrouped(contract.sellPosters));
    SetText("contractStickers", FormatGrouped(contract.sellStickers));
    SetText("contractPlay", PlayText(progress(contract.playedMatches, contract.playMatches)));
    SetText("contractMoney", MoneyLabel(contract.money));
    SetText("contractWin", WinText(progress(contract.wonMatches, contract.winMatches)));
    SetText("contractLose", LoseText(progress(contract.thrownMatches, contract.throwMatches)));
    MarkLosses("contractLose", contract.throwMatches);
}

// ---- Texts ----

std::string SponsorScreen::PlayText(std::string value) {
    // The value comes as text so that one label serves both screens: a plain target on an offer,
    // "done/target" on the contract.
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
    using namespace grid;
    const LayoutHandle offers = layout_["sponsorUI"];
    ScreenTitle(layout_, labels, offers, "sponsorTitle", "sponsor.offers");
    const float width = SpanWidth(4);
    // Each card spans four grid columns, starting at columns 0, 4 and 8. The number n ties the
    // card, its labels and its button's action together: the third button sends SponsorChoose:2.
    for (std::size_t i = 0; i < ts.size(); ++i) {
        const std::string n = std::to_string(i);
        const LayoutHandle card =
            Card(layout_, offers, "sponsorCard" + n, SpanCentre(4 * static_cast<int>(i), 4),
                 kBodyTop - kOfferHeight / 2, width, kOfferHeight, kSurfaceCard);
        BuildCard(layout_, labels, card, "sponsor", n, width, kOfferHeight / 2);
        // Three offers side by side: none of their buttons is the screen's one main action.
        const LayoutHandle choose =
            ActionButton(layout_, labels, card, "sponsorChoose" + n, 0,
                         -kOfferHeight / 2 + kPadding + kTouch / 2, width - 2 * kPadding, kTouch,
                         "SponsorChoose:" + n, "sponsor.choose");
        layout_.Paint(choose, "raisedHigh");
    }
    TextLabel(layout_, labels, offers, "sponsorTerm", kCentreX, kBodyTop - kOfferHeight - 48,
              SpanWidth(12), 40, "sponsor.contractTerm", "caption", "muted");

    const LayoutHandle current = layout_["sponsorOfferUI"];
    ScreenTitle(layout_, labels, current, "contractTitle", "sponsor.currentContract");
    const LayoutHandle card = Card(layout_, current, "contractCard", kCentreX,
                                   kBodyTop - kCardHeight / 2, SpanWidth(6), kCardHeight, kSurfaceCard);
    // The empty suffix gives names without a number, such as contractJerseys, as
    // SponsorOfferUpdate expects.
    BuildCard(layout_, labels, card, "contract", "", SpanWidth(6), kCardHeight / 2);
    TextLabel(layout_, labels, current, "contractTerm", kCentreX, kBodyTop - kCardHeight - 48,
              SpanWidth(12), 40, "sponsor.contractTerm", "caption", "muted");
    // Without a contract: a short card that says so and when offers come, instead of a table
    // of zeros.
    const LayoutHandle empty = Card(layout_, current, "contractEmptyCard", kCentreX,
                                    kBodyTop - kEmptyHeight / 2, SpanWidth(6), kEmptyHeight,
                                    kSurfaceCard);
    const float inner = SpanWidth(6) - 2 * kPadding;
    // The two texts of this card are plain cells without a translation key; SponsorOfferUpdate
    // writes them at each draw.
    const LayoutHandle emptyName = Cell(layout_, empty, "contractEmptyName", 0,
                                        kEmptyHeight / 2 - 44, inner, 48, "label", "text",
                                        HAlign::Left);
    layout_.Tree().Get(emptyName)->bold = true;
    const LayoutHandle emptyText = Cell(layout_, empty, "contractEmptyText", 0, -32, inner, 160,
                                        "body", "muted", HAlign::Left);
    // The explanation is several sentences long and needs more than one line of its 160 high cell.
    layout_.Tree().Get(emptyText)->wrap = true;
}

// A contract that asks for lost matches stands out: its line in the negative colour.
void SponsorScreen::MarkLosses(std::string_view name, int losses) {
    // The ordinary colour has to be painted too: the same label is reused for later offers and
    // would otherwise stay negative after one that asked for losses.
    layout_.Paint(layout_[name], losses > 0 ? "negative" : "text");
}

// The name must be that of an object already built, since the result of Get is used directly.
void SponsorScreen::SetText(std::string_view name, std::string text) {
    layout_.Tree().Get(layout_[name])->text = std::move(text);
}

}  // namespace quillor

/*
 * Builds three career cards side by side, fills them from a snapshot of entries, and turns taps on
 * their buttons into calls to the callbacks its owner sets. Build() creates the objects and keeps
 * their handles in the layout, so it must run before the constructor, which copies those handles
 * once. Each Refresh() takes a new snapshot into shown_ and rewrites the cards; the choices are
 * checked against that snapshot, not against a new reading of the slots. Continuing a career or
 * starting one sets chosen_, which blocks further choices until AllowChoice() clears it.
 */
#include "ui/screens/CareerListScreen.h"

#include <string>
#include <string_view>
#include <utility>

#include "core/NumberFormat.h"
#include "ui/framework/ActionRouter.h"
#include "ui/framework/GameLayout.h"
#include "ui/framework/Screens.h"
#include "ui/parts/ScreenKit.h"
#include "ui/text/TranslateObject.h"

namespace quillor {

namespace {

// Three cards side by side over the middle of the canvas, narrow enough for a 4:3 screen.
constexpr float kCardWidth = 440;
constexpr float kCardGap = 40;
constexpr float kCardTop = 300;
// With kCardTop this makes a card 680 units tall, centred at y = -40 rather than on the middle of
// the canvas.
constexpr float kCardBottom = -380;

// Centres card i so that card 1 sits in the middle: i = 0, 1, 2 give -480, 0 and 480. With cards
// 440 wide the row runs from -700 to 700. The i - 1 holds for three cards only; another kSlots
// needs another formula.
float CardX(int i) { return (kCardWidth + kCardGap) * static_cast<float>(i - 1); }

// A button with a caption of its own (name + "Caption"), written in the current language when
// the screen is drawn.
LayoutHandle TextButton(GameLayout& g, LayoutHandle parent, const std::string& name, float x, float y,
                        float w, float h, std::string action) {
    LayoutHandle button = g.Button(parent, name, x, y, w, h, std::move(action));
    g.Label(button, name + "Caption", 0, 0, w, h, 32);
    return button;
}

// The facts of a career's card: its date, money, ranking place and titles, each with its icon.
struct Fact {
    // Doubles as the object's name: Build() creates the label and its icon (name + "Icon") from
    // it, and FillCard() finds them by it to show or hide them. A new row here gets its objects
    // and its visibility from those loops, but its text still has to be set in FillCard().
    const char* label;
    const char* icon;
    // In canvas units, 60 below where the row is drawn, since Build() adds 60: 46 puts the date's
    // row at y = 106. The rows are 66 apart and the icons 48 tall, which leaves 18 between them.
    float y;
};
constexpr Fact kFacts[] = {{"careerDate", "hub_icon_calendar", 46},
                           {"careerMoney", "hub_icon_value", -20},
                           {"careerPlace", "hub_icon_rank", -86},
                           {"careerTitles", "hub_icon_trophy", -152}};

}  // namespace

// Creates the objects without their texts, which Refresh(), FillCard() and RefreshWelcome() write
// later in the current language. Within a card most names carry no index, so "careerClub" exists
// once per card and must be looked up under its own card.
void CareerListScreen::Build(GameLayout& g, LayoutHandle careersUI) {
    LayoutTree& tree = g.Tree();
    Parts parts;
    // Built with the panels above the menu frame, which start shown; this one waits for its turn.
    tree.SetActive(careersUI, false);
    // The title's handle is not kept in Parts; Refresh() finds it by this name under the
    // subtitle's parent, so the name and the shared parent must stay as they are.
    tree.Get(StyledLabel(g, careersUI, "careersTitle", 0, 440, 1200, 72, "title", "text",
                          HAlign::Center))->bold = true;
    parts.subtitle = StyledLabel(g, careersUI, "careersSubtitle", 0, 372, 1400, 48, "body", "muted",
                                 HAlign::Center);
    for (int i = 0; i < kSlots; ++i) {
        const std::string index = std::to_string(i);
        const float x = CardX(i);
        const Box box{x - kCardWidth / 2, x + kCardWidth / 2, kCardBottom, kCardTop};
        LayoutHandle card = Card(g, careersUI, "careerCard" + index, box);
        parts.cards[static_cast<std::size_t>(i)] = card;
        const float half = box.W() / 2;
        const float centreY = box.Y();
        // Turns a canvas height into one relative to the card's centre, because children are
        // placed from their parent's centre. With the centre at -40, at(262) is 302, just inside
        // the card's upper edge at 340.
        const auto at = [&](float y) { return y - centreY; };
        StyledLabel(g, card, "careerSlot", 0, at(262), box.W() - 48, 40, "caption", "muted",
                    HAlign::Center);
        tree.Get(StyledLabel(g, card, "careerClub", 0, at(206), box.W() - 48, 60, "header", "text",
                              HAlign::Center))->bold = true;
        Decoration(g, card, "careerRule", 0, at(158), box.W() - 96, 2, "shade", "line");
        for (const Fact& fact : kFacts) {
            Decoration(g, card, std::string(fact.label) + "Icon", -half + 56, at(fact.y + 60), 48, 48,
                       fact.icon, "muted");
            StyledLabel(g, card, fact.label, 36, at(fact.y + 60), box.W() - 136, 48, "label", "text",
                        HAlign::Left);
        }
        LayoutHandle empty = StyledLabel(g, card, "careerEmpty", 0, at(30), box.W() - 64, 140, "label",
                                         "muted", HAlign::Center);
        tree.Get(empty)->wrap = true;
        // A career's two buttons, one above the other; a free slot's one in their place. The
        // slots are equal choices side by side, so none of their buttons is the screen's primary
        // one: the way on (continue, start) speaks bold, deleting does not.
        LayoutHandle resume = TextButton(g, card, "careerContinue" + index, 0, at(-222), box.W() - 64, 100,
                                       "CareerContinue:" + index);
        ButtonLook(g, resume, "raised", "body");
        tree.Get(tree.Find(resume, "careerContinue" + index + "Caption"))->bold = true;
        // The two buttons stack without touching: the one above covers y from -272 to -172, this
        // one from -370 to -282, 10 units above the card's bottom edge.
        LayoutHandle remove = TextButton(g, card, "careerDelete" + index, 0, at(-326), box.W() - 64, 88,
                                       "CareerDelete:" + index);
        ButtonLook(g, remove, "raised", "body");
        // Overlaps both buttons above, which works because FillCard() shows either this one or
        // that pair, never both.
        LayoutHandle fresh = TextButton(g, card, "careerNew" + index, 0, at(-274), box.W() - 64, 100,
                                      "CareerNew:" + index);
        ButtonLook(g, fresh, "raised", "body");
        tree.Get(tree.Find(fresh, "careerNew" + index + "Caption"))->bold = true;
    }

    // The welcome's way to the list for a folder of one career: a button at its top right, on
    // the picture that takes every other tap (its child: it is touched first and fades with it).
    LayoutHandle welcome = tree.Find(tree.Get(careersUI)->Parent(), "welcomeImage");
    // Without a "welcomeImage" under the same parent the button is not made and its handle stays
    // null, which RefreshWelcome() checks. The welcome's picture therefore has to be built before
    // this list.
    if (!welcome.IsNull()) {
        LayoutHandle button = TextButton(g, welcome, "welcomeCareers", 720, 460, 360, 96, "CareerList");
        ButtonLook(g, button, "raised", "body");
        Anchoring corner;
        corner.x = AnchorX::Right;
        corner.y = AnchorY::Top;
        // The same position measured from the top right corner: on a canvas of 1920 by 1080 it is
        // -240 and -80, so on a wider screen the button keeps its distance to the corner.
        corner.offset = {720 - grid::kCanvasWidth / 2, 460 - grid::kCanvasHeight / 2};
        corner.safeArea = true;
        g.Anchor(button, corner);
        // Hidden until RefreshWelcome() finds that the list is to be offered.
        tree.SetActive(button, false);
        parts.welcomeButton = button;
    }
    // Stored by type for the constructor, which reads it back with Kept<Parts>().
    g.Keep(parts);
}

CareerListScreen::CareerListScreen(GameLayout& layout, Screens& screens)
    : layout_(layout), screens_(screens), parts_(layout.Kept<Parts>()) {}

// The registered functions hold `this`, so the screen must live as long as the router and the
// screens may call them.
void CareerListScreen::RegisterActions(ActionRouter& router) {
    screens_.SetScreenDrawer("careers", [this] { Refresh(); });
    // Wraps a choice so that a bad index is refused before it is reached. Actions count from 0 and
    // slots from 1, hence the i + 1: "CareerDelete:2" asks about slot 3.
    const auto indexed = [&router](const char* action, auto choose) {
        router.Register(action, [choose](std::string_view argument) {
            int i = 0;
            if (!ActionRouter::ParseIndex(argument, kSlots, i)) return false;
            return choose(i + 1);
        });
    };
    indexed("CareerContinue", [this](int slot) { return Continue(slot); });
    indexed("CareerNew", [this](int slot) { return New(slot); });
    indexed("CareerDelete", [this](int slot) { return AskDelete(slot); });
    router.Register("CareerList", [this](std::string_view) {
        // Asks offerList again at the tap, since the answer may have changed after the button was
        // last shown.
        if (!offerList || !offerList() || !openList) return false;
        openList();
        return true;
    });
}

// Separate from Refresh(), which does not touch this button. An unset offerList counts as no, and
// the caption is rewritten only when the button shows.
void CareerListScreen::RefreshWelcome() {
    if (parts_.welcomeButton.IsNull()) return;
    const bool show = offerList && offerList();
    LayoutTree& tree = layout_.Tree();
    tree.SetActive(parts_.welcomeButton, show);
    if (show) {
        tree.Get(tree.Find(parts_.welcomeButton, "welcomeCareersCaption"))->text =
            Tr("Careers", "Карьеры", "Karrieren");
    }
}

void CareerListScreen::Refresh() {
    // Replaces the whole snapshot, so a pointer got from EntryOf() must not be used after this.
    shown_ = entries ? entries() : std::vector<Entry>{};
    LayoutTree& tree = layout_.Tree();
    tree.Get(tree.Find(tree.Get(parts_.subtitle)->Parent(), "careersTitle"))->text =
        Tr("Careers", "Карьеры", "Karrieren");
    tree.Get(parts_.subtitle)->text =
        Tr("Continue a career, start a new one in a free slot, or delete one",
           "Продолжите карьеру, начните новую в свободной ячейке или удалите одну",
           "Eine Karriere fortsetzen, auf einem freien Platz neu beginnen oder eine löschen");
    for (std::size_t i = 0; i < parts_.cards.size(); ++i) {
        // A slot without an entry keeps these defaults and is drawn as free, so all the cards are
        // filled even when `entries` is unset or returns too few.
        Entry entry;
        entry.slot = static_cast<int>(i) + 1;
        if (const Entry* found = EntryOf(entry.slot)) entry = *found;
        FillCard(i, entry);
    }
}

// Searches by slot number, not by position; with duplicates the first wins. Null means that the
// snapshot has no such slot, and the pointer lasts only until the next Refresh().
const CareerListScreen::Entry* CareerListScreen::EntryOf(int slot) const {
    for (const Entry& entry : shown_) {
        if (entry.slot == slot) return &entry;
    }
    return nullptr;
}

// Sets visibility in both directions every time, because a card is reused as its slot changes, for
// example from a career to free after a deletion.
void CareerListScreen::FillCard(std::size_t i, const Entry& entry) {
    LayoutTree& tree = layout_.Tree();
    const LayoutHandle card = parts_.cards[i];
    const std::string index = std::to_string(i);
    const auto object = [&](const std::string& name) { return tree.Find(card, name); };
    const auto set = [&](const std::string& name, std::string text) {
        tree.Get(object(name))->text = std::move(text);
    };
    const bool free = entry.state == Entry::State::Free;
    const bool career = entry.state == Entry::State::Career;

    set("careerSlot", Tr("Career ", "Карьера ", "Karriere ") + std::to_string(entry.slot));
    switch (entry.state) {
    case Entry::State::Free:
        set("careerClub", Tr("Free slot", "Свободная ячейка", "Freier Platz"));
        set("careerEmpty", Tr("No career is saved here", "Здесь нет сохранённой карьеры",
                              "Hier ist keine Karriere gespeichert"));
        break;
    // Sets no "careerEmpty" text: that line is hidden for a career, and the other three states
    // each write their own before it shows.
    case Entry::State::Career:
        set("careerClub", entry.club);
        break;
    case Entry::State::NoClub:
        set("careerClub", Tr("New career", "Новая карьера", "Neue Karriere"));
        set("careerEmpty", Tr("The club is not chosen yet", "Клуб ещё не выбран",
                              "Der Verein ist noch nicht gewählt"));
        break;
    case Entry::State::Unreadable:
        set("careerClub", Tr("Damaged career", "Повреждённая карьера", "Beschädigte Karriere"));
        set("careerEmpty", Tr("This save cannot be read as it is", "Это сохранение не читается",
                              "Dieser Spielstand lässt sich so nicht lesen"));
        break;
    }
    for (const Fact& fact : kFacts) {
        tree.SetActive(object(fact.label), career);
        tree.SetActive(object(std::string(fact.label) + "Icon"), career);
    }
    tree.SetActive(object("careerEmpty"), !career);
    if (career) {
        set("careerDate", dateOf ? dateOf(entry.day) : std::to_string(entry.day));
        set("careerMoney", FormatMoney(entry.money));
        set("careerPlace", entry.place > 0
                               ? Tr("World ranking: #", "Место в мире: #", "Weltrangliste: #") +
                                     std::to_string(entry.place)
                               : Tr("World ranking: –", "Место в мире: –", "Weltrangliste: –"));
        set("careerTitles", Tr("Titles: ", "Титулы: ", "Titel: ") + FormatGrouped(entry.titles));
    }
    const LayoutHandle resume = object("careerContinue" + index);
    const LayoutHandle remove = object("careerDelete" + index);
    const LayoutHandle fresh = object("careerNew" + index);
    // Only the free state offers a new career. A career without a club and an unreadable one both
    // keep Continue and Delete, so their slot has to be emptied before a new career can start
    // there.
    tree.SetActive(resume, !free);
    tree.SetActive(remove, !free);
    tree.SetActive(fresh, free);
    tree.Get(tree.Find(resume, "careerContinue" + index + "Caption"))->text =
        Tr("Continue", "Продолжить", "Fortsetzen");
    tree.Get(tree.Find(remove, "careerDelete" + index + "Caption"))->text =
        Tr("Delete", "Удалить", "Löschen");
    tree.Get(tree.Find(fresh, "careerNew" + index + "Caption"))->text =
        Tr("New Career", "Новая карьера", "Neue Karriere");
}

bool CareerListScreen::Continue(int slot) {
    const Entry* entry = EntryOf(slot);
    if (chosen_ || entry == nullptr || entry->state == Entry::State::Free || !continueCareer) return false;
    // Set before the call, so that a callback that fails and calls AllowChoice() straight away is
    // not overruled afterwards.
    chosen_ = true;
    continueCareer(slot);
    return true;
}

bool CareerListScreen::New(int slot) {
    const Entry* entry = EntryOf(slot);
    // A slot missing from the snapshot counts as free, as it is drawn. EntryOf() also returns null
    // for a number such as 4, which is why the range is checked separately below.
    const bool free = entry == nullptr || entry->state == Entry::State::Free;
    if (chosen_ || !free || slot < 1 || slot > kSlots || !newCareer) return false;
    chosen_ = true;
    newCareer(slot);
    return true;
}

std::string CareerListScreen::DeleteQuestion(const Entry& entry) const {
    const std::string date = dateOf ? dateOf(entry.day) : std::to_string(entry.day);
    // Only this state has a club to name; the others are identified by slot number. The sentence
    // is joined from translated pieces, and in German the verb comes last, so "löschen" belongs to
    // the closing piece.
    if (entry.state == Entry::State::Career) {
        return Tr("Delete the career of ", "Удалить карьеру клуба ", "Die Karriere von ") + entry.club +
               Tr(" on ", " на ", " am ") + date +
               Tr("? It cannot be undone.", "? Это нельзя отменить.",
                  " löschen? Das lässt sich nicht rückgängig machen.");
    }
    return Tr("Delete career ", "Удалить карьеру ", "Karriere ") + std::to_string(entry.slot) +
           Tr("? It cannot be undone.", "? Это нельзя отменить.",
              " löschen? Das lässt sich nicht rückgängig machen.");
}

// Returns true once the question is put, not once the career is deleted; the deletion happens in
// onAnswer. It respects chosen_ but does not set it, so the list takes further choices after a
// deletion.
bool CareerListScreen::AskDelete(int slot) {
    const Entry* found = EntryOf(slot);
    if (chosen_ || found == nullptr || found->state == Entry::State::Free || !deleteCareer) return false;
    const Entry entry = *found;
    screens_.Ask({.text = DeleteQuestion(entry),
                  .onAnswer = [this, slot](bool yes) -> uint8_t {
                      if (!yes) return 0;
                      const std::string failure = deleteCareer(slot);
                      // Runs before the result is looked at, so the cards show what the slots now
                      // hold whether the deletion succeeded or not, and the pop-up appears over an
                      // up-to-date list.
                      Refresh();
                      if (!failure.empty()) {
                          screens_.ShowPopUp(Tr("The career could not be deleted: ",
                                                "Карьеру не удалось удалить: ",
                                                "Die Karriere konnte nicht gelöscht werden: ") +
                                             failure);
                          return 0;
                      }
                      return 1;
                  },
                  .stayOnNo = true,
                  .mustAnswer = true,
                  .yesCaption = Tr("Delete", "Удалить", "Löschen"),
                  .noCaption = Tr("Keep", "Оставить", "Behalten")});
    return true;
}

}  // namespace quillor

// The list of careers: what each kind of slot shows, the choices it takes (and refuses), the
// deletion's question and its answers, and the welcome's button to the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "ui/screens/CareerListScreen.h"
#include "ui/text/TranslateObject.h"

namespace quillor {
namespace {

using Entry = CareerListScreen::Entry;

// Fills in the same day, money, place and titles for each state. A card that hides them must
// therefore do so because of the state, not because the values are missing.
Entry Slot(int slot, Entry::State state, std::string club = {}) {
    Entry entry;
    entry.slot = slot;
    entry.state = state;
    entry.club = std::move(club);
    entry.day = 400;
    entry.money = 1234567;
    entry.place = 3;
    entry.titles = 2;
    return entry;
}

// Puts the list on three slots held in memory. The screen reads them through its entries callback
// and reports choices through the others, which append to chosen, so a test can see both which
// callback ran and with which slot. The default slots are a career, one without a club and a free
// one.
class CareerList : public test::UiFixture {
protected:
    CareerList() {
        list.RegisterActions(router);
        // Returns a copy of the current slots on each call, so a change to them reaches the cards
        // the next time the screen reads its entries.
        list.entries = [this] { return slots; };
        list.dateOf = [](int32_t day) { return "day " + std::to_string(day); };
        list.continueCareer = [this](int slot) { chosen.push_back("continue " + std::to_string(slot)); };
        list.newCareer = [this](int slot) { chosen.push_back("new " + std::to_string(slot)); };
        list.deleteCareer = [this](int slot) {
            chosen.push_back("delete " + std::to_string(slot));
            // Slots count from 1 and the vector from 0, hence the subtraction. The slot is freed
            // even when deleteFailure is set, so the failure case tests the message alone.
            slots[static_cast<std::size_t>(slot - 1)] = Slot(slot, Entry::State::Free);
            // An empty string means the deletion worked. Any other text is the reason it failed.
            return deleteFailure;
        };
    }
    std::string Text(const std::string& name) const { return tree.Get(layout[name])->text; }
    std::string CardText(int card, const std::string& name) const {
        // The cards use the same names for their parts, so the search starts at the given card and
        // not at the root of the tree.
        return tree.Get(tree.Find(layout["careerCard" + std::to_string(card)], name))->text;
    }
    bool CardShows(int card, const std::string& name) const {
        // A part counts as shown only if its parents are active too.
        return tree.ActiveInHierarchy(tree.Find(layout["careerCard" + std::to_string(card)], name));
    }

    CareerListScreen list{layout, screens};
    std::vector<Entry> slots = {Slot(1, Entry::State::Career, "Rookhaven"), Slot(2, Entry::State::NoClub),
                                Slot(3, Entry::State::Free)};
    std::vector<std::string> chosen;
    std::string deleteFailure;
};

TEST_F(CareerList, EachKindOfSlotShowsItsFactsAndItsButtons) {
    // Replaces the slot without a club, so the three cards cover a healthy, a damaged and a free
    // slot.
    slots[1] = Slot(2, Entry::State::Unreadable);
    ShowScreen("careers");
    EXPECT_EQ(CardText(0, "careerSlot"), "Career 1");
    EXPECT_EQ(CardText(0, "careerClub"), "Rookhaven");
    EXPECT_EQ(CardText(0, "careerDate"), "day 400");
    EXPECT_EQ(CardText(0, "careerMoney"), "1 234 567 $");
    EXPECT_EQ(CardText(0, "careerPlace"), "World ranking: #3");
    EXPECT_EQ(CardText(0, "careerTitles"), "Titles: 2");
    const struct {
        int card;
        bool facts;
        // Covers two buttons, continue and delete, which appear together. A damaged career offers
        // both although its facts are hidden.
        bool resume;
        bool fresh;
        const char* club;
    } cases[] = {{0, true, true, false, "Rookhaven"},
                 {1, false, true, false, "Damaged career"},
                 {2, false, false, true, "Free slot"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("card " + std::to_string(c.card));
        const std::string i = std::to_string(c.card);
        EXPECT_EQ(CardText(c.card, "careerClub"), c.club);
        EXPECT_EQ(CardShows(c.card, "careerMoney"), c.facts);
        EXPECT_EQ(CardShows(c.card, "careerEmpty"), !c.facts);
        EXPECT_EQ(CardShows(c.card, "careerContinue" + i), c.resume);
        EXPECT_EQ(CardShows(c.card, "careerDelete" + i), c.resume);
        EXPECT_EQ(CardShows(c.card, "careerNew" + i), c.fresh);
    }
    // The other languages, drawn again when the screen opens.
    TranslateObject::language = Language::German;
    // Changing the language alone leaves the old texts on the cards. Showing the screen again
    // redraws them.
    ShowScreen("careers");
    EXPECT_EQ(Text("careersTitle"), "Karrieren");
    EXPECT_EQ(CardText(0, "careerPlace"), "Weltrangliste: #3");
    EXPECT_EQ(CardText(2, "careerClub"), "Freier Platz");
    TranslateObject::language = Language::Russian;
    ShowScreen("careers");
    EXPECT_EQ(CardText(0, "careerTitles"), "Титулы: 2");
    EXPECT_EQ(CardText(1, "careerSlot"), "Карьера 2");
}

TEST_F(CareerList, AChoiceFitsItsSlotAndIsTakenOnce) {
    ShowScreen("careers");
    // The action carries the card's index from 0, while the callbacks receive the slot number from
    // 1: CareerContinue:0 arrives as "continue 1".
    EXPECT_FALSE(router.Dispatch("CareerContinue:2")) << "slot 3 is free";
    EXPECT_FALSE(router.Dispatch("CareerNew:0")) << "slot 1 holds a career";
    EXPECT_FALSE(router.Dispatch("CareerNew:3")) << "no slot 4";
    EXPECT_TRUE(chosen.empty());
    TapAndSettle("careerContinue0");
    // Slot 3 is free and would fit this action, so only the choice already taken can be the reason
    // for the refusal.
    EXPECT_FALSE(router.Dispatch("CareerNew:2")) << "a career is being opened";
    EXPECT_EQ(chosen, (std::vector<std::string>{"continue 1"}));
    // Lifts the block left by the first choice. Without it the tap on careerNew2 would be refused
    // as well.
    list.AllowChoice();
    TapAndSettle("careerNew2");
    EXPECT_EQ(chosen, (std::vector<std::string>{"continue 1", "new 3"}));
}

TEST_F(CareerList, DeletingAsksNamingTheClubAndTheDateAndOnlyYesDeletes) {
    ShowScreen("careers");
    TapAndSettle("careerDelete0");
    ASSERT_TRUE(QuestionOpen());
    EXPECT_EQ(Text("popupAskText"), "Delete the career of Rookhaven on day 400? It cannot be undone.");
    EXPECT_EQ(Text("popupAskYesCaption"), "Delete");
    EXPECT_EQ(Text("popupAskNoCaption"), "Keep");
    // The question must be answered: the back button leaves it open.
    router.Dispatch("Back");
    Settle();
    EXPECT_TRUE(QuestionOpen());
    // Answering no runs no callback and leaves the card as it was.
    Answer(false);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(CardText(0, "careerClub"), "Rookhaven");

    TapAndSettle("careerDelete0");
    Answer(true);
    EXPECT_EQ(chosen, (std::vector<std::string>{"delete 1"}));
    // The card changes without another ShowScreen, so the screen must read its entries again after
    // a deletion.
    EXPECT_EQ(CardText(0, "careerClub"), "Free slot");
    EXPECT_TRUE(CardShows(0, "careerNew0"));

    // A deletion that fails says why.
    deleteFailure = "the disk refused";
    // Card 1 holds the slot without a club, which can be deleted like any other taken slot.
    TapAndSettle("careerDelete1");
    Answer(true);
    EXPECT_TRUE(MessageOpen());
    // Only the reason has to appear in the message. The wording around it is left open.
    EXPECT_NE(Text("popupText").find("the disk refused"), std::string::npos) << Text("popupText");
    CloseMessage();
}

TEST_F(CareerList, TheWelcomesButtonShowsWhenOfferedAndOpensTheList) {
    bool offered = false;
    int opened = 0;
    // The callback reads the local flag at each call, so changing the flag is enough to change the
    // offer.
    list.offerList = [&] { return offered; };
    list.openList = [&] { ++opened; };
    list.RefreshWelcome();
    EXPECT_FALSE(driver.Shown("welcomeCareers"));
    // Hiding the button isn't the only guard: the action itself is refused while the list isn't
    // offered.
    EXPECT_FALSE(router.Dispatch("CareerList"));
    offered = true;
    // The button's visibility is settled in RefreshWelcome, so it has to run again after the offer
    // changes.
    list.RefreshWelcome();
    EXPECT_TRUE(driver.Shown("welcomeCareers"));
    EXPECT_EQ(Text("welcomeCareersCaption"), "Careers");
    TapAndSettle("welcomeCareers");
    EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace quillor

#pragma once
// The list of the data folder's careers ("careers"), between the welcome and a career: one card
// per career slot, side by side. A career's card shows its club, its date, its money, its place
// in the world ranking and its titles, with the buttons to continue it and to delete it (after
// a question that must be answered and names the club and the date); a free slot's card offers
// a new career there. The controller says what the slots hold and does what is chosen.
//
// The welcome leads here when the folder holds several careers. A folder of one career goes
// from the welcome to its main menu as it always did; its welcome carries a small "Careers"
// button (built here, on the welcome's panel), shown while a slot is free, for a player who
// wants another career beside it.
//
// Objects, under careersUI: careersTitle, careersSubtitle and, per slot i (0 to 2), the card
// careerCard<i> with careerSlot (its caption), careerClub, the facts careerDate, careerMoney,
// careerPlace and careerTitles (each with an icon, name + "Icon"), careerEmpty (a free slot's
// line), and the buttons careerContinue<i>, careerDelete<i> and careerNew<i>. On the welcome's
// picture: welcomeCareers.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/LayoutTree.h"

namespace quillor {

class ActionRouter;
class GameLayout;
class Screens;

class CareerListScreen {
public:
    static constexpr int kSlots = 3;

    // What one slot holds, as the controller read it from its file.
    struct Entry {
        enum class State : uint8_t {
            Free,        // no file: a new career can start here
            Career,      // a career with its club
            NoClub,      // a career begun whose club is not chosen yet
            Unreadable,  // a file the game cannot read as it is (continuing it says why)
        };
        int slot = 0;  // 1 ... kSlots
        State state = State::Free;
        std::string club;
        int32_t day = 1;
        int32_t money = 0;
        int32_t place = 0;  // 0: not known
        int32_t titles = 0;
    };

    struct Parts {
        LayoutHandle subtitle;
        std::array<LayoutHandle, kSlots> cards{};
        LayoutHandle welcomeButton;
    };
    // The list on its panel, and the button on the welcome's.
    static void Build(GameLayout& g, LayoutHandle careersUI);

    CareerListScreen(GameLayout& layout, Screens& screens);

    // Set by the controller: what the slots hold (one entry per slot, in slot order), the date
    // of a day as the player reads it, and what a choice does.
    std::function<std::vector<Entry>()> entries;
    std::function<std::string(int32_t day)> dateOf;
    std::function<void(int slot)> continueCareer;
    std::function<void(int slot)> newCareer;
    // Deletes the slot's career; an error text when it could not be deleted.
    std::function<std::string(int slot)> deleteCareer;
    // The welcome's button: whether it shows, and what it does.
    std::function<bool()> offerList;
    std::function<void()> openList;

    // Reads the entries and fills every card in the current language (the drawer of "careers").
    void Refresh();
    // Shows or hides the welcome's button, as `offerList` says.
    void RefreshWelcome();

    // The choices. Continue and new take a slot of the right kind only (false otherwise);
    // delete asks first, naming the club and the date, and must be answered.
    bool Continue(int slot);
    bool New(int slot);
    bool AskDelete(int slot);
    // After a choice that could not be carried out, the list takes another.
    void AllowChoice() { chosen_ = false; }

    // The question of AskDelete for an entry, in the current language.
    std::string DeleteQuestion(const Entry& entry) const;

    // Wiring: the drawer and the actions CareerContinue:<0-2>, CareerNew:<0-2>,
    // CareerDelete:<0-2> and CareerList.
    void RegisterActions(ActionRouter& router);

    const std::vector<Entry>& Shown() const { return shown_; }

private:
    const Entry* EntryOf(int slot) const;
    void FillCard(std::size_t i, const Entry& entry);

    GameLayout& layout_;
    Screens& screens_;
    const Parts parts_;
    std::vector<Entry> shown_;
    // Once a career is chosen the list takes no other choice.
    bool chosen_ = false;
};

}  // namespace quillor

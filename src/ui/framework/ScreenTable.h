#pragma once
// The one list of the game's screens. A screen's entry says which panel of the layout it shows,
// whether the menu frame stays up with it, which item of the menu rail it lights (and, for the
// screens the rail reaches, the item itself), and the states the screen tour photographs on
// it. The switch hides every panel of the list, the menu frame builds its rail from it, and
// the panels are built in its order, which is their order in the layout (and so in drawing).
//
// A new screen is one file (its builder, its handles, its drawer) and one entry in ScreenTable.cpp.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/LayoutTree.h"

namespace quillor {

class GameLayout;

// An item of the menu rail: its caption (a key of the translation table), its icon and its
// place from the top of the rail.
struct RailItem {
    std::string_view captionKey;
    std::string_view icon;
    int position = -1;  // -1: the screen has no item of its own

    constexpr bool OnRail() const { return position >= 0; }
};

struct ScreenEntry {
    // The name SwitchMenu takes ("menu", "pickban", ...); empty for the welcome, which is no
    // screen to switch to but is hidden by every switch.
    std::string_view name;
    std::string_view panel;
    // The menu frame shows with it; a framed screen lights the rail item of screen `lights`
    // (none when empty) whenever its panel opens.
    bool framed = true;
    std::string_view lights = {};
    RailItem rail = {};
    // Its panel cuts what it holds at the canvas's edges (parts waiting off the canvas: the
    // menu's second page, the veto's board parked above it, the event cards of other pages).
    bool clips = false;
    // Its panel is built above the menu frame (the welcome covers everything but the pop-ups).
    bool aboveFrame = false;
    // The states the screen tour photographs on this screen, separated by spaces.
    std::string_view tourStates;
    // Builds what the screen shows under its panel and keeps the screen's handles in the
    // layout (GameLayout::Keep); none for the screens that build in their constructors.
    void (*build)(GameLayout& g, LayoutHandle panel) = nullptr;
};

// Every screen panel, in the layout's order.
std::span<const ScreenEntry> ScreenTable();
// The entry of the screen named `name`; null for a name that is no screen (the empty one too).
const ScreenEntry* FindScreen(std::string_view name);
// The screens that have an item on the menu rail, from the top of the rail down.
std::vector<const ScreenEntry*> RailScreens();
// A screen's tour states as a list.
std::vector<std::string> TourStates(const ScreenEntry& entry);

// Builds the whole game's layout on an empty one, in drawing order: the canvas and the menu
// background, the screen panels of the table with what each screen's builder puts on them, the
// menu frame, the panels above the frame (the welcome), the pop-ups.
void BuildGameScreens(GameLayout& g);

}  // namespace quillor

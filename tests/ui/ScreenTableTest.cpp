/*
 * Checks the screen table as data, without building any user interface. The first two tests walk
 * all its entries and compare them with each other, so a new entry is covered without touching the
 * tests. The others check lookup by name and the splitting of tour states on fixed examples.
 * Failures print the name or panel of the entry at fault.
 */
#include "ui/framework/ScreenTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace quillor {
namespace {

// The table is edited by hand whenever a screen comes or goes: what the menu frame, the switch
// and the tour take from it must stay consistent.
TEST(ScreenTable, NamesPanelsAndTourStatesAreEachUsedOnce) {
    std::set<std::string_view> names;
    std::set<std::string_view> panels;
    std::set<std::string> states;
    for (const ScreenEntry& entry : ScreenTable()) {
        // An entry may have no name, and such entries are left out of the uniqueness check; their
        // panels and tour states still count.
        if (!entry.name.empty()) {
            EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
        }
        EXPECT_TRUE(panels.insert(entry.panel).second) << entry.panel;
        EXPECT_FALSE(TourStates(entry).empty()) << entry.panel << " is never photographed";
        for (const std::string& state : TourStates(entry)) {
            // insert reports false in second when the value is already there, so a state shared by
            // two entries, or listed twice in one, fails.
            EXPECT_TRUE(states.insert(state).second) << state;
        }
    }
}

TEST(ScreenTable, TheRailRunsDownWithoutGapsAndEveryLitItemIsOnIt) {
    const std::vector<const ScreenEntry*> rail = RailScreens();
    ASSERT_FALSE(rail.empty());
    for (std::size_t i = 0; i < rail.size(); ++i) {
        // The position must equal the index, so the list has to start at 0 and come back sorted,
        // without gaps or duplicates.
        EXPECT_EQ(rail[i]->rail.position, static_cast<int>(i)) << rail[i]->name;
        EXPECT_TRUE(rail[i]->framed) << rail[i]->name << " is on the rail but hides it";
        EXPECT_EQ(rail[i]->lights, rail[i]->name) << rail[i]->name << " lights another item";
    }
    for (const ScreenEntry& entry : ScreenTable()) {
        if (entry.lights.empty()) continue;
        const ScreenEntry* lit = FindScreen(entry.lights);
        // The assertion ends the test before a null result would be dereferenced below.
        ASSERT_NE(lit, nullptr) << entry.name << " lights " << entry.lights;
        EXPECT_TRUE(lit->rail.OnRail()) << entry.name << " lights " << entry.lights;
    }
}

TEST(ScreenTable, FindsScreensByNameButNotTheWelcomeOrAnUnknownName) {
    ASSERT_NE(FindScreen("pickban"), nullptr);
    EXPECT_EQ(FindScreen("pickban")->panel, "pickbansUI");
    EXPECT_FALSE(FindScreen("pickban")->framed);
    EXPECT_EQ(FindScreen(""), nullptr);
    EXPECT_EQ(FindScreen("welcome"), nullptr);
    // Lookup is case-sensitive: "Menu" is not "menu".
    EXPECT_EQ(FindScreen("Menu"), nullptr);
}

TEST(ScreenTable, TourStatesAreSplitAtSpaces) {
    // The double space must not produce an empty state between "two" and "three".
    ScreenEntry entry{.name = "x", .panel = "xUI", .tourStates = "one two  three"};
    EXPECT_EQ(TourStates(entry), (std::vector<std::string>{"one", "two", "three"}));
    entry.tourStates = "single";
    EXPECT_EQ(TourStates(entry), (std::vector<std::string>{"single"}));
}

}  // namespace
}  // namespace quillor

#include "ui/framework/GameLayout.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/LayoutTree.h"
#include "ui/framework/ScreenTable.h"
#include "ui/framework/Screens.h"

namespace quillor {
namespace {

class Registry : public ::testing::Test {
protected:
    LayoutTree tree;
    GameLayout layout{tree};
};

// A name one object carries is found; a name several objects share (rows, tiles, markers) is
// refused, so that a lookup never silently takes the first of them; a name nobody carries is
// refused too. Has agrees with what operator[] answers.
TEST_F(Registry, FindsANameOfOneObjectAndRefusesASharedOrUnknownOne) {
    const LayoutHandle canvas = layout["canvas"];
    const LayoutHandle once = layout.Label(canvas, "onlyOnce", 0, 0, 10, 10, 32);
    EXPECT_EQ(layout["onlyOnce"], once);
    EXPECT_TRUE(layout.Has("onlyOnce"));

    layout.Image(canvas, "twice", 0, 0, 10, 10);
    EXPECT_TRUE(layout.Has("twice"));
    layout.Image(canvas, "twice", 0, 0, 10, 10);
    EXPECT_FALSE(layout.Has("twice"));
    EXPECT_THROW(layout["twice"], std::logic_error);
    // A third object of the name leaves it shared.
    layout.Panel(canvas, "twice", 0, 0, 10, 10);
    EXPECT_THROW(layout["twice"], std::logic_error);
    EXPECT_EQ(tree.FindAll(canvas, "twice").size(), 3u);

    EXPECT_FALSE(layout.Has("nobody"));
    EXPECT_THROW(layout["nobody"], std::out_of_range);
}

// The game's own shared names: the dashboard's five role icons and the veto board's seven
// tiles are found within their screen, not through the registry.
TEST_F(Registry, TheGamesPatternObjectsAreFoundWithinTheirScreenOnly) {
    EXPECT_THROW(layout["mainRoles"], std::logic_error);
    EXPECT_EQ(tree.FindAll(layout["mainUI"], "mainRoles").size(), 5u);
    EXPECT_THROW(layout["pbMap"], std::logic_error);
    EXPECT_EQ(tree.FindAll(layout["pickbansUI"], "pbMap").size(), 7u);
    // Every panel of the screen table is one object of its name.
    for (const ScreenEntry& entry : ScreenTable()) {
        EXPECT_TRUE(layout.Has(entry.panel)) << entry.panel;
    }
}

// Builders hand their screens typed handles: one set per type, the latest kept; a set no
// builder kept is a programming error.
TEST_F(Registry, KeepsOneSetOfHandlesPerType) {
    struct Mine {
        LayoutHandle label;
    };
    EXPECT_THROW(layout.Kept<Mine>(), std::logic_error);
    const LayoutHandle first = layout.Label(layout["canvas"], "mineFirst", 0, 0, 1, 1, 32);
    const LayoutHandle second = layout.Label(layout["canvas"], "mineSecond", 0, 0, 1, 1, 32);
    layout.Keep(Mine{first});
    EXPECT_EQ(layout.Kept<Mine>().label, first);
    layout.Keep(Mine{second});
    EXPECT_EQ(layout.Kept<Mine>().label, second);
    // The screens' own sets are there after building, each panel in the table's order.
    const Screens::Parts& parts = layout.Kept<Screens::Parts>();
    ASSERT_EQ(parts.panels.size(), ScreenTable().size());
    for (std::size_t i = 0; i < parts.panels.size(); ++i) {
        EXPECT_EQ(parts.panels[i], layout[ScreenTable()[i].panel]) << ScreenTable()[i].panel;
    }
}

}  // namespace
}  // namespace quillor

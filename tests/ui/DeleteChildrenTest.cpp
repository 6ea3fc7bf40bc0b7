#include "ui/parts/DeleteChildren.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"

namespace quillor {
namespace {

class RowCleaner : public test::UiBase {
protected:
    LayoutHandle Add(LayoutHandle parent, LayoutKind kind, const char* name) {
        return tree.Create(parent, kind, name);
    }

    // The names below `panel`, in draw order, the panel included.
    std::vector<std::string> Names(LayoutHandle panel) const {
        std::vector<std::string> names;
        for (LayoutHandle handle : tree.Subtree(panel)) names.push_back(tree.Get(handle)->name);
        return names;
    }

    // Rows as a screen generates them: an image row with a label and a nested flag image, a
    // row that is a button, and a plain row panel holding an image with an image inside.
    void AddRows(LayoutHandle list) {
        LayoutHandle row = Add(list, LayoutKind::Image, "row");
        Add(row, LayoutKind::Text, "rowName");
        Add(row, LayoutKind::Image, "rowFlag");
        Add(list, LayoutKind::Button, "rowButton");
        LayoutHandle plain = Add(list, LayoutKind::Panel, "plainRow");
        LayoutHandle logo = Add(plain, LayoutKind::Image, "logo");
        Add(logo, LayoutKind::Image, "logoBadge");
    }

};

TEST_F(RowCleaner, HidingKeepsThePanelsOwnImageAndRemovesEveryRowEachTime) {
    LayoutHandle screen = Add(tree.Root(), LayoutKind::Panel, "screen");
    LayoutHandle list = Add(screen, LayoutKind::Image, "list");
    Add(list, LayoutKind::Text, "title");
    DeleteChildren cleaner(tree, list);

    // The plain row panels carry no image and stay, emptied.
    std::vector<std::string> kept = {"list", "title"};
    for (int opening = 0; opening < 2; ++opening) {
        AddRows(list);
        kept.push_back("plainRow");
        tree.SetActive(screen, false);  // hiding the screen hides the list
        EXPECT_EQ(Names(list), kept) << "after opening " << opening;
        tree.SetActive(screen, true);
    }
    // Rows built while the screen is hidden survive its showing.
    tree.SetActive(screen, false);
    AddRows(list);
    const size_t built = Names(list).size();
    tree.SetActive(screen, true);
    EXPECT_EQ(Names(list).size(), built);
}

TEST_F(RowCleaner, WithoutAnImageOfItsOwnThePanelKeepsItsFirstRow) {
    LayoutHandle list = Add(tree.Root(), LayoutKind::Panel, "list");
    AddRows(list);
    DeleteChildren cleaner(tree, list);
    tree.SetActive(list, false);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"list", "row", "rowName", "plainRow"}));
}

}  // namespace
}  // namespace quillor

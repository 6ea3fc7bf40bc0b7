/*
 * Checks a tree of layout objects that callers address by handle, building a small tree in each
 * test and asserting on what its calls return or report. The early tests cover the handles
 * themselves, lookup by name and copying from a template; the middle ones cover show and hide
 * listeners, scales and hit tests. The later ones follow a tap from the hit point through
 * listeners to the action handler, then add pop-ups, clipping, the drawing fingerprint and changes
 * of screen shape. Listeners log into members or locals, so the order of the entries is itself
 * part of what is tested.
 */
#include "platform/LayoutTree.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace quillor {
namespace {

// ---- Handles ----

TEST(LayoutTreeHandles, DestroyedSubtreeStopsResolvingAndReusedSlotGetsNewGeneration) {
    LayoutTree tree;
    const LayoutHandle row = tree.Create(tree.Root(), LayoutKind::Panel, "row");
    const LayoutHandle label = tree.Create(row, LayoutKind::Text, "name");
    // The root counts as an object: root, row and label make 3. Destroying the row takes its label
    // with it, which leaves 1.
    ASSERT_EQ(tree.ObjectCount(), 3u);

    tree.Destroy(row);
    EXPECT_EQ(tree.Get(row), nullptr);
    EXPECT_EQ(tree.Get(label), nullptr);
    EXPECT_EQ(tree.ObjectCount(), 1u);
    EXPECT_TRUE(tree.Get(tree.Root())->Children().empty());

    const LayoutHandle reused = tree.Create(tree.Root(), LayoutKind::Image, "flag");
    // Either freed slot may be handed out again, so the test accepts both. The index of the new
    // handle then equals that of an old one, and only the generation tells them apart.
    EXPECT_TRUE(reused.index == row.index || reused.index == label.index);
    EXPECT_FALSE(tree.IsValid(row));
    EXPECT_FALSE(tree.IsValid(label));
    EXPECT_TRUE(tree.IsValid(reused));

    // A destroyed handle is harmless everywhere.
    tree.Destroy(row);
    tree.SetActive(label, false);
    // A stale parent yields a null handle; nothing is attached to whatever now occupies the
    // parent's old slot.
    EXPECT_TRUE(tree.Create(row, LayoutKind::Text, "orphan").IsNull());
    EXPECT_FALSE(tree.TapObject(label));
    // One of the stale handles shares its index with this object, so it would have been lost or
    // altered if the calls above had gone by index alone.
    EXPECT_TRUE(tree.IsValid(reused));
}

TEST(LayoutTreeHandles, NullHandleAndRootAreSafe) {
    LayoutTree tree;
    EXPECT_FALSE(tree.IsValid(LayoutHandle{}));
    // Destroying the root is ignored, which keeps Root() usable as a parent for the whole life of
    // the tree.
    tree.Destroy(tree.Root());
    EXPECT_TRUE(tree.IsValid(tree.Root()));
    EXPECT_EQ(tree.Get(tree.Root())->size.x, LayoutTree::kCanvasWidth);
}

// ---- Names and templates ----

// A list panel with three rows copied from one template; each row has a portrait holding a
// "name" label of its own and then a direct "name" label.
class LayoutTreeRows : public testing::Test {
protected:
    void SetUp() override {
        list = tree.Create(tree.Root(), LayoutKind::Panel, "list");
        // The template is a sibling of the list, not a child, so searches below the list meet the
        // copies and not the template.
        rowTemplate = tree.Create(tree.Root(), LayoutKind::Panel, "row");
        const LayoutHandle portrait = tree.Create(rowTemplate, LayoutKind::Image, "portrait");
        // The label inside the portrait is created before the row's direct one. That order is what
        // makes a depth-first search for "name" reach "inner" first.
        tree.Get(tree.Create(portrait, LayoutKind::Text, "name"))->text = "inner";
        tree.Get(tree.Create(rowTemplate, LayoutKind::Text, "name"))->text = "outer";
        // A copy is appended as the last child of its new parent, so the order of `rows` is also
        // the order in the list.
        for (int i = 0; i < 3; ++i) rows.push_back(tree.CreateFromTemplate(rowTemplate, list));
    }

    LayoutTree tree;
    LayoutHandle list;
    LayoutHandle rowTemplate;
    std::vector<LayoutHandle> rows;
};

TEST_F(LayoutTreeRows, FindLooksOnlyBelowTheGivenObjectDepthFirst) {
    for (LayoutHandle row : rows) {
        const LayoutHandle name = tree.Find(row, "name");
        ASSERT_TRUE(tree.IsValid(name));
        // Depth first: the portrait's label comes before the row's later direct label.
        EXPECT_EQ(tree.Get(name)->text, "inner");
        // Two steps up, from the label to the portrait to the row, prove that the search stayed
        // inside this row, although its siblings hold labels of the same name.
        EXPECT_EQ(tree.Get(tree.Get(name)->Parent())->Parent(), row);
    }
    // Copies keep the template's name, so all three rows match and the first in order wins.
    EXPECT_EQ(tree.Find(list, "row"), rows[0]);
    EXPECT_TRUE(tree.Find(rows[0], "row").IsNull());  // the object itself is not a candidate
    EXPECT_TRUE(tree.Find(list, "missing").IsNull());
}

TEST_F(LayoutTreeRows, FindAllGivesEveryMatchInDrawOrder) {
    EXPECT_EQ(tree.FindAll(list, "row"), rows);
    const std::vector<LayoutHandle> names = tree.FindAll(list, "name");
    // Three rows with two labels each. Each row gives its portrait's label and then its own, so
    // even places read "inner" and odd ones "outer".
    ASSERT_EQ(names.size(), 6u);
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(tree.Get(names[i])->text, i % 2 == 0 ? "inner" : "outer");
    }
}

TEST_F(LayoutTreeRows, CopiesAreDeepAndIndependent) {
    LayoutObject& portrait = *tree.Get(tree.Find(rowTemplate, "portrait"));
    portrait.picture = "flag_fr";
    portrait.color = {0.5f, 0.25f, 1, 0.75f};
    portrait.size = {64, 48};
    portrait.receivesTouches = false;
    // By the depth-first rule this switches off the portrait's label, not the row's direct one.
    // The same search in the copy below therefore checks the same label.
    tree.SetActive(tree.Find(rowTemplate, "name"), false);
    int heard = 0;
    tree.AddActiveListener(portrait.Self(), [&](LayoutHandle, bool) { ++heard; });

    const LayoutHandle copy = tree.CreateFromTemplate(rowTemplate, list);
    // Hiding and showing the copy also hides and shows its portrait, so a listener carried over
    // from the template would have raised the count.
    tree.SetActive(copy, false);
    EXPECT_EQ(heard, 0);  // listeners stay with the template
    tree.SetActive(copy, true);
    // The template goes before the copy is read. A copy that still shared objects with it would
    // fail the checks that follow.
    tree.Destroy(rowTemplate);

    const LayoutObject& copied = *tree.Get(tree.Find(copy, "portrait"));
    EXPECT_EQ(copied.Kind(), LayoutKind::Image);
    EXPECT_EQ(copied.picture, "flag_fr");
    EXPECT_EQ(copied.color.b, 1);
    EXPECT_EQ(copied.color.a, 0.75f);
    EXPECT_EQ(copied.size.y, 48);
    EXPECT_FALSE(copied.receivesTouches);
    EXPECT_FALSE(tree.Get(tree.Find(copy, "name"))->ActiveSelf());
    // Only direct children are counted: the portrait at 0 and the "outer" label at 1. The "inner"
    // label sits one level deeper.
    ASSERT_EQ(tree.Get(copy)->Children().size(), 2u);
    EXPECT_EQ(tree.Get(tree.Get(copy)->Children()[1])->text, "outer");

    // The earlier copies are untouched by the template's later changes and by each other.
    tree.Get(tree.Find(rows[0], "portrait"))->picture = "flag_de";
    EXPECT_EQ(tree.Get(tree.Find(rows[1], "portrait"))->picture, "");
    EXPECT_EQ(tree.Get(copy)->Parent(), list);
    EXPECT_EQ(tree.Get(list)->Children().back(), copy);
}

TEST_F(LayoutTreeRows, CopyIntoItsOwnTemplateCopiesTheTemplateAsItWas) {
    const LayoutHandle copy = tree.CreateFromTemplate(rowTemplate, rowTemplate);
    ASSERT_TRUE(tree.IsValid(copy));
    // Subtree counts the object itself: panel, portrait and two labels make 4. The template then
    // holds its own 4 plus the 4 of the copy, 8 in all. A walk that also visited the child being
    // added would copy the copy.
    EXPECT_EQ(tree.Subtree(copy).size(), 4u);
    EXPECT_EQ(tree.Subtree(rowTemplate).size(), 8u);
}

// ---- Showing and hiding ----

// screen > list > row, each logging its listeners' calls as "<name> on" / "<name> off".
class LayoutTreeVisibility : public testing::Test {
protected:
    void SetUp() override {
        screen = tree.Create(tree.Root(), LayoutKind::Panel, "screen");
        list = tree.Create(screen, LayoutKind::Panel, "list");
        row = tree.Create(list, LayoutKind::Image, "row");
        // The three objects are logged from the top down, but each has its own listener, so the
        // order in the log comes from the tree's notifications and not from this loop.
        for (LayoutHandle h : {screen, list, row}) Log(h);
    }

    void Log(LayoutHandle h) {
        tree.AddActiveListener(h, [this](LayoutHandle object, bool active) {
            // The name is looked up at the time of the call, so the object must still exist when
            // its listener runs.
            log.push_back(tree.Get(object)->name + (active ? " on" : " off"));
        });
    }

    LayoutTree tree;
    LayoutHandle screen, list, row;
    std::vector<std::string> log;
};

TEST_F(LayoutTreeVisibility, ShownOnlyWhileItAndEveryAncestorIsActive) {
    tree.SetActive(screen, false);
    EXPECT_TRUE(tree.Get(row)->ActiveSelf());
    EXPECT_FALSE(tree.ActiveInHierarchy(row));

    // This changes only the row's own flag. When the screen returns, the row stays hidden, which
    // is why the log has "row off" once and no "row on".
    tree.SetActive(row, false);  // already hidden: no one is told
    tree.SetActive(screen, true);
    EXPECT_TRUE(tree.ActiveInHierarchy(list));
    EXPECT_FALSE(tree.ActiveInHierarchy(row));
    EXPECT_EQ(log, (std::vector<std::string>{"screen off", "list off", "row off", "screen on",
                                             "list on"}));

    // A row created under a hidden panel starts hidden and is told when the panel shows.
    tree.SetActive(list, false);
    const LayoutHandle late = tree.Create(list, LayoutKind::Text, "late");
    Log(late);
    EXPECT_FALSE(tree.ActiveInHierarchy(late));
    // Drops the "list off" entry from the hiding above, so that only the showing is compared. The
    // row is missing there because its own flag is still off.
    log.clear();
    tree.SetActive(list, true);
    EXPECT_EQ(log, (std::vector<std::string>{"list on", "late on"}));
}

TEST_F(LayoutTreeVisibility, SeveralListenersRunInOrderAndCanBeRemoved) {
    // This is the screen's second listener. It runs after the logging one and before anything
    // below the screen is told, hence "2 off" stands between "screen off" and "list off".
    const LayoutListenerId second = tree.AddActiveListener(
        screen, [this](LayoutHandle, bool active) { log.push_back(active ? "2 on" : "2 off"); });
    tree.SetActive(screen, false);
    tree.RemoveListener(screen, second);
    tree.SetActive(screen, true);
    EXPECT_EQ(log, (std::vector<std::string>{"screen off", "2 off", "list off", "row off",
                                             "screen on", "list on", "row on"}));
}

TEST_F(LayoutTreeVisibility, HidingListenerMayDestroyRowsBelow) {
    // A cleaner on the list destroys its rows when hidden; the rows are not told afterwards.
    for (int i = 0; i < 3; ++i) Log(tree.Create(list, LayoutKind::Image, "extra"));
    // Added after the list's logging listener, so "list off" is written before the rows are
    // destroyed. The rows have listeners too and would show up in the log if they were still told.
    tree.AddActiveListener(list, [this](LayoutHandle object, bool active) {
        if (active) return;
        for (LayoutHandle h : tree.Subtree(object)) {
            // Subtree includes the list itself, which has to survive. Handles whose object already
            // went with its parent can be passed to Destroy without effect.
            if (h != object) tree.Destroy(h);
        }
    });
    tree.SetActive(screen, false);
    EXPECT_EQ(log, (std::vector<std::string>{"screen off", "list off"}));
    EXPECT_TRUE(tree.Get(list)->Children().empty());
    // Root, screen and list are left; the original row and the three extra ones are gone.
    EXPECT_EQ(tree.ObjectCount(), 3u);

    // A listener that destroys its own object stops that object's remaining listeners.
    log.clear();
    tree.AddActiveListener(screen, [this](LayoutHandle object, bool) { tree.Destroy(object); });
    // This second logger comes after the listener that destroys the screen and must not run, so
    // "screen on" appears once. The list goes with the screen and is not told either.
    Log(screen);
    tree.SetActive(screen, true);
    EXPECT_EQ(log, (std::vector<std::string>{"screen on"}));
    EXPECT_FALSE(tree.IsValid(list));
}

TEST_F(LayoutTreeVisibility, ListenerThatShowsAgainWhileHidingKeepsStatesAlternating) {
    tree.AddActiveListener(screen, [this](LayoutHandle object, bool active) {
        // The nested call runs a full round of its own before the outer one continues. The first
        // logger writes "screen off", then the nested round has both loggers write "screen on".
        // The outer round then stops, as its news is out of date.
        if (!active) tree.SetActive(object, true);
    });
    Log(screen);  // a listener after the one that re-shows
    tree.SetActive(screen, false);
    // The second screen listener hears only the newer state; list and row never saw a change.
    EXPECT_EQ(log, (std::vector<std::string>{"screen off", "screen on", "screen on"}));
    EXPECT_TRUE(tree.ActiveInHierarchy(row));
}

// ---- Geometry ----

TEST(LayoutTreeGeometry, WorldPositionAndRectComposeParentScales) {
    LayoutTree tree;
    const LayoutHandle popup = tree.Create(tree.Root(), LayoutKind::Panel, "popup");
    tree.Get(popup)->position = {100, 50};
    tree.Get(popup)->scale = {2, 0.5f, 1};
    const LayoutHandle box = tree.Create(popup, LayoutKind::Panel, "box");
    tree.Get(box)->position = {10, 10};
    tree.Get(box)->scale = {3, 1, 1};
    const LayoutHandle icon = tree.Create(box, LayoutKind::Image, "icon");
    tree.Get(icon)->position = {4, -4};
    tree.Get(icon)->size = {10, 20};

    // A child's offset is scaled by its parent: 100 + 2 * 10 = 120 across and 50 + 0.5 * 10 = 55
    // up. The box's own scale of 3 does not move the box.
    EXPECT_FLOAT_EQ(tree.WorldPosition(box).x, 120);
    EXPECT_FLOAT_EQ(tree.WorldPosition(box).y, 55);
    const LayoutRect rect = tree.WorldRect(icon);
    // The scales multiply down the chain, to 2 * 3 = 6 across and 0.5 * 1 = 0.5 up. The centre is
    // 120 + 6 * 4 = 144 and 55 - 0.5 * 4 = 53, and the size 10 x 20 becomes 60 x 10.
    EXPECT_FLOAT_EQ(rect.centre.x, 144);
    EXPECT_FLOAT_EQ(rect.centre.y, 53);
    EXPECT_FLOAT_EQ(rect.size.x, 60);
    EXPECT_FLOAT_EQ(rect.size.y, 10);
    EXPECT_FLOAT_EQ(tree.WorldScale(icon).x, 6);
}

// ---- Hit test ----

// A screen with a back button (100 x 100 at the centre) and, above it, an image "cover" of the
// same place that starts hidden. Each case changes the screen and says who is hit at a point.
struct HitCase {
    // Serves both as the printed description and as the source of the test's name, so its letters
    // and digits must differ from case to case.
    const char* what;
    std::function<void(LayoutTree&, LayoutHandle screen)> change;
    float x, y;
    const char* expected;  // "" for nothing
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HitCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const HitCase& hitCase, std::ostream* out) { *out << hitCase.what; }

class LayoutTreeHitTest : public testing::TestWithParam<HitCase> {};

TEST_P(LayoutTreeHitTest, TopmostShownTouchReceiverIsHit) {
    LayoutTree tree;
    const LayoutHandle screen = tree.Create(tree.Root(), LayoutKind::Panel, "screen");
    tree.Get(tree.Create(screen, LayoutKind::Button, "back"))->size = {100, 100};
    const LayoutHandle cover = tree.Create(screen, LayoutKind::Image, "cover");
    tree.Get(cover)->size = {100, 100};
    tree.SetActive(cover, false);
    // The change runs on the finished screen and before the hit test, so each case starts from the
    // same tree.
    GetParam().change(tree, screen);

    const LayoutHandle hit = tree.HitTest(GetParam().x, GetParam().y);
    // A miss gives a null handle, which must not be looked up; it is compared as an empty name
    // instead.
    EXPECT_EQ(hit.IsNull() ? "" : tree.Get(hit)->name, GetParam().expected);
}

// The button spans -50 to 50 on both axes. Its bottom edge belongs to it and its right edge does
// not, so (49, -50) hits while (50, 0) misses.
const HitCase kHitCases[] = {
    HitCase{"plain", [](LayoutTree&, LayoutHandle) {}, 49, -50, "back"},
    HitCase{"right and top edges are outside", [](LayoutTree&, LayoutHandle) {}, 50, 0, ""},
    HitCase{"later sibling covers",
            [](LayoutTree& t, LayoutHandle s) { t.SetActive(t.Find(s, "cover"), true); }, 0,
            0, "cover"},
    HitCase{"cover moved below",
            [](LayoutTree& t, LayoutHandle s) {
                t.SetActive(t.Find(s, "cover"), true);
                // Moving the cover to the front of the sibling list draws it first, so the button
                // created before it now lies on top.
                t.SetAsFirstSibling(t.Find(s, "cover"));
            },
            0, 0, "back"},
    HitCase{"cover that lets touches through",
            [](LayoutTree& t, LayoutHandle s) {
                t.SetActive(t.Find(s, "cover"), true);
                t.Get(t.Find(s, "cover"))->receivesTouches = false;
            },
            0, 0, "back"},
    HitCase{"label on top does not block",
            [](LayoutTree& t, LayoutHandle s) {
                // The label is created last and is larger than the button, so it is topmost at the
                // centre, yet a text object does not take the touch.
                t.Get(t.Create(s, LayoutKind::Text, "label"))->size = {500, 500};
            },
            0, 0, "back"},
    HitCase{"inactive object",
            [](LayoutTree& t, LayoutHandle s) { t.SetActive(t.Find(s, "back"), false); }, 0,
            0, ""},
    HitCase{"inactive ancestor",
            [](LayoutTree& t, LayoutHandle s) { t.SetActive(s, false); }, 0, 0, ""},
    HitCase{"closed pop-up (zero scale) over the button",
            [](LayoutTree& t, LayoutHandle s) {
                const LayoutHandle popup = t.Create(s, LayoutKind::Panel, "popup");
                // The window keeps its own scale and size; only the zero scale of its parent makes
                // it vanish for touches.
                t.Get(popup)->scale = {0, 0, 0};
                t.Get(t.Create(popup, LayoutKind::Image, "window"))->size = {400, 400};
            },
            0, 0, "back"},
    HitCase{"open pop-up over the button",
            [](LayoutTree& t, LayoutHandle s) {
                const LayoutHandle popup = t.Create(s, LayoutKind::Panel, "popup");
                t.Get(t.Create(popup, LayoutKind::Image, "window"))->size = {400, 400};
            },
            0, 0, "window"},
    HitCase{"zero y scale of the parent",
            [](LayoutTree& t, LayoutHandle s) { t.Get(s)->scale = {1, 0, 1}; }, 0, 0, ""},
    HitCase{"nested scale moves and grows the child, inside",
            [](LayoutTree& t, LayoutHandle s) {
                t.Get(s)->position = {100, 0};
                t.Get(s)->scale = {2, 2, 2};
                // The button's centre is 100 + 2 * 50 = 200 and its size 200 x 200, so it covers
                // 100 to 300 across and -100 to 100 up. The point (299, 99) is just inside.
                t.Get(t.Find(s, "back"))->position = {50, 0};
            },
            299, 99, "back"},
    HitCase{"nested scale moves and grows the child, outside",
            [](LayoutTree& t, LayoutHandle s) {
                t.Get(s)->position = {100, 0};
                t.Get(s)->scale = {2, 2, 2};
                // The same layout as in the case before, where the left edge stands at 100; a
                // point at 99 just misses it.
                t.Get(t.Find(s, "back"))->position = {50, 0};
            },
            99, 0, ""},
};

std::string HitCaseName(const testing::TestParamInfo<HitCase>& param) {
    std::string name;
    for (const char* c = param.param.what; *c; ++c) {
        // GoogleTest does not accept spaces or punctuation in a test name, so they are dropped:
        // "inactive object" becomes "inactiveobject". The cast matters because isalnum is
        // undefined for negative char values.
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutTreeHitTest, testing::ValuesIn(kHitCases), HitCaseName);

// ---- Taps ----

// A screen with a button "buy" (showing an image "icon" inside it) and a label over both.
class LayoutTreeTaps : public testing::Test {
protected:
    void SetUp() override {
        screen = tree.Create(tree.Root(), LayoutKind::Panel, "screen");
        buy = tree.Create(screen, LayoutKind::Button, "buy");
        tree.Get(buy)->size = {200, 80};
        tree.Get(buy)->position = {300, -200};
        tree.Get(buy)->action = "BuyPlayer";
        icon = tree.Create(buy, LayoutKind::Image, "icon");
        tree.Get(icon)->size = {60, 60};
        // The caption covers the whole button and is created after the icon, so the taps below
        // also show that a text on top lets them through.
        tree.Get(tree.Create(buy, LayoutKind::Text, "caption"))->size = {200, 80};
        tree.SetActionHandler([this](const std::string& action, LayoutHandle source) {
            // The source's name is recorded to show that the button is reported as the sender even
            // when its icon was the object touched.
            actions.push_back(action + " from " + tree.Get(source)->name);
        });
    }

    LayoutTree tree;
    LayoutHandle screen, buy, icon;
    std::vector<std::string> actions;
};

TEST_F(LayoutTreeTaps, VisibleButtonSendsItsActionAlsoThroughItsImage) {
    EXPECT_TRUE(tree.TapObject(buy));   // the centre is on the icon, which belongs to the button
    EXPECT_TRUE(tree.TapObject(icon));
    // The button spans 200 to 400 across and the icon 270 to 330, so 210 lies on the button alone.
    EXPECT_EQ(tree.Tap(210, -200), buy);  // beside the icon, on the button itself
    EXPECT_EQ(actions, std::vector<std::string>(3, "BuyPlayer from buy"));
}

TEST_F(LayoutTreeTaps, HiddenOrCoveredButtonCannotBePressed) {
    const LayoutHandle sheet = tree.Create(screen, LayoutKind::Image, "sheet");
    tree.Get(sheet)->size = {1920, 1080};
    int sheetTaps = 0;
    tree.AddTapListener(sheet, [&](LayoutHandle) { ++sheetTaps; });
    EXPECT_FALSE(tree.TapObject(buy));
    EXPECT_FALSE(tree.TapObject(icon));
    EXPECT_EQ(sheetTaps, 0);  // a failed TapObject delivers nothing to what covers the button

    // The sheet is removed first, so the refusals that follow can come only from the hidden screen
    // and then from its zero scale.
    tree.Destroy(sheet);
    tree.SetActive(screen, false);
    EXPECT_FALSE(tree.TapObject(buy));
    tree.SetActive(screen, true);
    tree.Get(screen)->scale = {0, 0, 0};
    EXPECT_FALSE(tree.TapObject(buy));
    EXPECT_TRUE(tree.Tap(300, -200).IsNull());
    EXPECT_TRUE(actions.empty());
}

TEST_F(LayoutTreeTaps, TapListenersRunBeforeTheAction) {
    // A picker recolours its buttons on touch; the game action is wired separately.
    tree.AddTapListener(buy, [this](LayoutHandle source) {
        // The listener is given the button, not the touched icon, and so can search below it. The
        // values are exact in binary, which lets the test compare with EXPECT_EQ.
        tree.Get(tree.Find(source, "icon"))->color = {0.25f, 0.46875f, 1, 1};
        actions.push_back("recoloured");
    });
    EXPECT_TRUE(tree.TapObject(icon));
    EXPECT_EQ(actions, (std::vector<std::string>{"recoloured", "BuyPlayer from buy"}));
    EXPECT_EQ(tree.Get(icon)->color.g, 0.46875f);
}

TEST_F(LayoutTreeTaps, ImageWithItsOwnTapListenerTakesTheTapFromTheButton) {
    int iconTaps = 0;
    tree.AddTapListener(icon, [&](LayoutHandle) { ++iconTaps; });
    EXPECT_TRUE(tree.TapObject(icon));
    EXPECT_FALSE(tree.TapObject(buy));  // its centre is on the icon, which keeps the tap
    // Only the direct tap on the icon counts. The failed TapObject on the button did not run the
    // icon's listener on its way.
    EXPECT_EQ(iconTaps, 1);
    EXPECT_TRUE(actions.empty());
}

TEST_F(LayoutTreeTaps, ButtonDestroyedByItsTapListenerSendsNoAction) {
    tree.AddTapListener(buy, [this](LayoutHandle source) { tree.Destroy(source); });
    // The tap did reach the button, so the result is true even though the button no longer exists
    // when the call returns.
    EXPECT_TRUE(tree.TapObject(buy));
    EXPECT_FALSE(tree.IsValid(icon));
    EXPECT_TRUE(actions.empty());
}

// ---- Modality and clipping ----

// A screen button, and two pop-ups over the canvas, each with its own button: a question and
// a message opened after it.
class LayoutTreeModals : public testing::Test {
protected:
    void SetUp() override {
        tree.SetActionHandler([this](const std::string& action, LayoutHandle) { taps.push_back(action); });
        screenButton = Add(tree.Root(), "Team", {-840, 400});
        question = Panel({0, 0});
        questionYes = Add(question, "Yes", {-840, 400});  // right over the screen button
        message = Panel({0, 0});
        messageOk = Add(message, "Ok", {0, -180});
    }
    LayoutHandle Panel(Vec2 at) {
        const LayoutHandle h = tree.Create(tree.Root(), LayoutKind::Image, "popup");
        tree.Get(h)->position = at;
        tree.Get(h)->size = {1000, 520};
        // Zero scale stands for a closed pop-up; the object remains active and in the tree.
        tree.Get(h)->scale = {0, 0, 0};
        return h;
    }
    LayoutHandle Add(LayoutHandle parent, const char* action, Vec2 at) {
        const LayoutHandle h = tree.Create(parent, LayoutKind::Button, action);
        tree.Get(h)->position = at;
        tree.Get(h)->size = {220, 90};
        tree.Get(h)->action = action;
        return h;
    }
    void Open(LayoutHandle popup) {
        tree.Get(popup)->scale = {1, 1, 1};
        tree.PushModal(popup);
    }

    LayoutTree tree;
    std::vector<std::string> taps;
    LayoutHandle screenButton, question, questionYes, message, messageOk;
};

TEST_F(LayoutTreeModals, OnlyThePopUpOpenedLastTakesTouches) {
    // Pushed but still closed (scale 0): nothing is blocked yet.
    tree.PushModal(question);
    EXPECT_TRUE(tree.TopModal().IsNull());
    EXPECT_TRUE(tree.TapObject(screenButton));

    Open(question);
    EXPECT_EQ(tree.TopModal(), question);
    EXPECT_FALSE(tree.TapObject(screenButton)) << "the shade catches touches outside the pop-up";
    EXPECT_TRUE(tree.Tap(0, 450).IsNull()) << "a tap on the shade reaches nothing";

    Open(message);
    // The message reaches only 500 units left of the centre and this button stands at -840, so it
    // is not covered. It is refused because only the top modal takes touches.
    EXPECT_FALSE(tree.TapObject(questionYes)) << "the question waits under the message";
    EXPECT_TRUE(tree.TapObject(messageOk));

    tree.Get(message)->scale = {0, 0, 0};
    tree.RemoveModal(message);
    EXPECT_TRUE(tree.TapObject(questionYes));
    tree.RemoveModal(question);
    tree.Get(question)->scale = {0, 0, 0};
    EXPECT_TRUE(tree.TapObject(screenButton));
    // Only the four successful taps sent an action; the refused ones left no entry.
    EXPECT_EQ(taps, (std::vector<std::string>{"Team", "Ok", "Yes", "Team"}));
}

TEST_F(LayoutTreeModals, AModalThatIsHiddenOrDestroyedBlocksNothing) {
    Open(question);
    // RemoveModal is not called in this test: being hidden is enough to stop a pushed pop-up from
    // blocking.
    tree.SetActive(question, false);
    EXPECT_TRUE(tree.TapObject(screenButton));
    // Shown again first, so that the destruction alone must lift the block.
    tree.SetActive(question, true);
    tree.Destroy(question);
    EXPECT_TRUE(tree.TopModal().IsNull());
    EXPECT_TRUE(tree.TapObject(screenButton));
}

TEST(LayoutTreeClipping, ChildrenOutsideAClippingPanelCannotBeTouched) {
    LayoutTree tree;
    const LayoutHandle strip = tree.Create(tree.Root(), LayoutKind::Panel, "strip");
    tree.Get(strip)->size = {1920, 1080};
    tree.Get(strip)->clipChildren = true;
    // A second page waiting right of the canvas, and a button that sticks out of the strip.
    const LayoutHandle offPage = tree.Create(strip, LayoutKind::Button, "offPage");
    tree.Get(offPage)->position = {1920, 0};
    tree.Get(offPage)->size = {200, 100};
    const LayoutHandle edge = tree.Create(strip, LayoutKind::Button, "edge");
    // The strip ends at 960 and this button spans 860 to 1060, so 900 is inside the clip and 1000
    // is on the button but outside the clip.
    tree.Get(edge)->position = {960, 0};
    tree.Get(edge)->size = {200, 100};

    EXPECT_TRUE(tree.HitTest(1920, 0).IsNull());
    EXPECT_EQ(tree.HitTest(900, 0), edge);
    EXPECT_TRUE(tree.HitTest(1000, 0).IsNull()) << "the half outside the strip is clipped";
    EXPECT_FALSE(tree.InsideClips(edge, 1000, 0));
    tree.Get(strip)->clipChildren = false;
    // With clipping off, the same point that missed before hits the second page, so it was the
    // clip alone that kept it out of reach.
    EXPECT_EQ(tree.HitTest(1920, 0), offPage);
}

// The fingerprint changes with what is drawn and only with that: a shown object's drawn
// fields, its order, the open pop-ups; not a hidden object, and not what a cover hides.
TEST(LayoutTreeFingerprint, ChangesWithWhatIsDrawnAndNotWithWhatIsHiddenOrCovered) {
    LayoutTree tree;
    const LayoutHandle behind = tree.Create(tree.Root(), LayoutKind::Image, "behind");
    const LayoutHandle screen = tree.Create(tree.Root(), LayoutKind::Panel, "screen");
    const LayoutHandle cover = tree.Create(screen, LayoutKind::Image, "cover");
    const LayoutHandle label = tree.Create(screen, LayoutKind::Text, "label");
    const LayoutHandle hidden = tree.Create(screen, LayoutKind::Text, "hidden");
    const LayoutHandle popup = tree.Create(tree.Root(), LayoutKind::Image, "popup");
    tree.SetActive(hidden, false);
    // A pop-up placed before the cover in the tree still shows above it.
    tree.SetAsFirstSibling(popup);
    struct Case {
        const char* what;
        std::function<void()> change;
        bool seen;
        bool seenWithCover;
    };
    // The cases share one tree and run in this order, and some build on earlier ones: the pop-up
    // has to be pushed before a change of its scale can be seen.
    const std::vector<Case> cases = {
        {"a label's text", [&] { tree.Get(label)->text = "new"; }, true, true},
        {"a label's colour", [&] { tree.Get(label)->color.a = 0.5f; }, true, true},
        {"a picture", [&] { tree.Get(cover)->picture = "other"; }, true, true},
        {"a scale", [&] { tree.Get(label)->scale.x = 0.5f; }, true, true},
        {"the screen's place (it moves the cover)", [&] { tree.Get(screen)->position.y = 3; }, true, true},
        {"the order", [&] { tree.SetAsFirstSibling(label); }, true, true},
        {"an object shown", [&] { tree.SetActive(hidden, true); }, true, true},
        {"a hidden object", [&] { tree.Get(hidden)->text = "unseen"; }, false, false},
        {"an object behind the cover", [&] { tree.Get(behind)->position.x += 10; }, true, false},
        {"a pop-up opened", [&] { tree.PushModal(popup); }, true, true},
        {"an open pop-up growing", [&] { tree.Get(popup)->scale.x = 0.5f; }, true, true},
    };
    for (const Case& c : cases) {
        const std::uint64_t before = tree.Fingerprint();
        // Passing the cover leaves out what lies behind it. Both values are taken before the
        // change, so each case yields two independent answers.
        const std::uint64_t beforeCovered = tree.Fingerprint(cover);
        c.change();
        EXPECT_EQ(tree.Fingerprint() != before, c.seen) << c.what;
        EXPECT_EQ(tree.Fingerprint(cover) != beforeCovered, c.seenWithCover) << c.what;
        // The next case needs this object hidden again. The description is a C string, so it is
        // wrapped in std::string to compare its text and not its address.
        if (std::string(c.what) == "an object shown") tree.SetActive(hidden, false);
    }
    EXPECT_EQ(tree.Fingerprint(), tree.Fingerprint()) << "reading it changes nothing";
}

// What places its objects itself hears of a new screen shape, once per change, after the
// anchored objects have been placed, and no more once it has left.
TEST(LayoutTreeScreen, ScreenListenersHearEachChangeOfShapeUntilRemoved) {
    LayoutTree tree;
    const LayoutHandle pinned = tree.Create(tree.Root(), LayoutKind::Panel, "pinned");
    Anchoring right;
    right.x = AnchorX::Right;
    right.offset.x = -10;
    tree.SetAnchoring(pinned, right);
    std::vector<float> heard;
    // Reading the position inside the listener shows that the anchored object had already been
    // moved when the listener ran.
    const LayoutListenerId id = tree.AddScreenListener([&] { heard.push_back(tree.Get(pinned)->position.x); });
    // The right edge is at 2400 / 2 = 1200 from the centre, and the offset of -10 gives 1190.
    tree.SetScreen({2400, 1080});
    // The same shape again is no change, so nothing is recorded.
    tree.SetScreen({2400, 1080});
    // A new left inset counts as a change although the size is the same. An object anchored on the
    // right does not move, so 1190 is recorded a second time.
    tree.SetScreen({2400, 1080}, {.left = 96});
    tree.RemoveScreenListener(id);
    // With the listener gone, this real change adds no third entry.
    tree.SetScreen({1920, 1080});
    EXPECT_EQ(heard, (std::vector<float>{1190, 1190}));
}

}  // namespace
}  // namespace quillor

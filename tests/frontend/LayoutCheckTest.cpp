// The layout check's readability faults, each shown on a small tree: what the canvas or a
// phone's notch cuts, texts that run together, letters and icons too small, too little
// contrast, English in a German or Russian state, a list row cut by its panel, and a button
// that looks enabled but does nothing.

#include "frontend/LayoutCheck.h"

#include <algorithm>
#include <string>
#include <vector>

#include "FrontendFixture.h"

namespace quillor {
namespace {

class LayoutCheckTest : public test::FrontendFixture {
protected:
    void SetUp() override { Open(1920, 1080); }

    LayoutHandle Label(LayoutHandle parent, const std::string& name, Vec2 at, Vec2 size,
                       const std::string& words, float fontSize = 36, Color colour = kText) {
        const LayoutHandle h = tree.Create(parent, LayoutKind::Text, name);
        LayoutObject* o = tree.Get(h);
        o->position = at;
        o->size = size;
        o->text = words;
        o->fontSize = fontSize;
        o->color = colour;
        o->shrinkToFit = false;
        return h;
    }
    LayoutHandle Picture(LayoutHandle parent, const std::string& name, Vec2 at, Vec2 size,
                         const std::string& picture, LayoutKind kind = LayoutKind::Image) {
        const LayoutHandle h = tree.Create(parent, kind, name);
        LayoutObject* o = tree.Get(h);
        o->position = at;
        o->size = size;
        o->picture = picture;
        return h;
    }

    // The faults of one kind, by the objects' names, with the screen drawn first.
    std::vector<std::string> Found(const std::string& kind, LayoutCheck::Context context = {}) {
        Draw();
        context.theme = &test::ShippedUiData().theme;
        context.drawn = window->Renderer();
        LayoutCheck check(*text, *pictures);
        std::vector<std::string> names;
        for (const LayoutFault& fault : check.Faults(tree, window->View(), context)) {
            if (fault.kind == kind) names.push_back(fault.object.substr(fault.object.rfind('/') + 1));
        }
        return names;
    }

    static constexpr Color kText{0.91f, 0.925f, 0.95f, 1};   // the theme's body text
    static constexpr Color kFaint{0.357f, 0.392f, 0.459f, 1};  // the theme's hints
    static constexpr Color kSurface{0.09f, 0.11f, 0.141f, 1};
};

using Names = std::vector<std::string>;

TEST_F(LayoutCheckTest, TextsAndIconsCutByTheScreenOrANotchAreClippedBackdropsAreNot) {
    tree.SetScreen({1920, 1080}, {.left = 96});
    // A clipping panel wider than the screen lets its label run off the right edge.
    const LayoutHandle strip = tree.Create(tree.Root(), LayoutKind::Panel, "strip");
    tree.Get(strip)->size = {2400, 200};
    tree.Get(strip)->clipChildren = true;
    Label(strip, "offScreen", {900, 0}, {300, 60}, "Next Day");
    Label(strip, "onScreen", {0, 0}, {300, 60}, "Squad");
    // Under the notch on the left; the background behind everything is meant to reach it.
    Label(tree.Root(), "underNotch", {-820, 300}, {200, 60}, "Menu");
    Picture(tree.Root(), "iconUnderNotch", {-896, -300}, {64, 64}, "icon_close");
    const LayoutHandle ornament = Picture(tree.Root(), "ornament", {-900, 0}, {64, 64}, "hub_crest");
    tree.Get(ornament)->decorative = true;
    tree.SetAsFirstSibling(Picture(tree.Root(), "backdrop", {0, 0}, {1920, 1080}, "menu_background"));

    EXPECT_EQ(Found("clipped"), (Names{"offScreen", "underNotch", "iconUnderNotch"}));
}

TEST_F(LayoutCheckTest, TwoTextsWhoseLettersMeetOrNearlyMeetRunTogether) {
    struct Case {
        float gap;  // between the two boxes, which their letters fill
        bool together;
    };
    for (const Case c : {Case{-20, true}, Case{2, true}, Case{24, false}}) {
        SCOPED_TRACE(c.gap);
        const LayoutHandle row = tree.Create(tree.Root(), LayoutKind::Panel, "row");
        const LayoutHandle form = Label(row, "form", {0, 0}, {0, 50}, "Form");
        const LayoutHandle rating = Label(row, "rating", {0, 0}, {0, 50}, "Bewertung");
        // Each box as wide as its text at 36 units; left- and right-aligned to meet at the gap.
        tree.Get(form)->hAlign = HAlign::Right;
        tree.Get(form)->size.x = 200;
        tree.Get(form)->position.x = -100 - c.gap / 2;
        tree.Get(rating)->hAlign = HAlign::Left;
        tree.Get(rating)->size.x = 300;
        tree.Get(rating)->position.x = 150 + c.gap / 2;
        EXPECT_EQ(Found("text-overlap").size(), c.together ? 1u : 0u);
        // Lines of one column stacked one under the other do not run together.
        tree.Destroy(row);
    }
    Label(tree.Root(), "above", {0, 25}, {400, 50}, "Nickname");
    Label(tree.Root(), "below", {0, -25}, {400, 50}, "Strength");
    EXPECT_EQ(Found("text-overlap"), Names{});
}

TEST_F(LayoutCheckTest, TextBelow28UnitsAndIconsBelow48AreTooSmallFillsAndDecorationsAreNot) {
    Label(tree.Root(), "hint", {0, 300}, {600, 40}, "Tap a player to swap him", 24);
    Label(tree.Root(), "caption", {0, 200}, {600, 40}, "Strength", 28);
    // A label drawn at half its size by a pop-up growing open is small too.
    const LayoutHandle popup = tree.Create(tree.Root(), LayoutKind::Panel, "half");
    tree.Get(popup)->scale = {0.5f, 0.5f, 1};
    Label(popup, "halfBody", {0, 0}, {600, 60}, "Not enough money", 36);
    Picture(tree.Root(), "weapon", {-300, -200}, {26, 16}, "weapon_ak47");
    Picture(tree.Root(), "close", {0, -200}, {64, 64}, "icon_close");
    Picture(tree.Root(), "rule", {300, -200}, {400, 2}, "shade");  // a solid line
    const LayoutHandle ornament = Picture(tree.Root(), "ornament", {300, -300}, {16, 16}, "page_marker");
    tree.Get(ornament)->decorative = true;

    EXPECT_EQ(Found("small-text"), (Names{"hint", "halfBody"}));
    EXPECT_EQ(Found("small-icon"), Names{"weapon"});
}

TEST_F(LayoutCheckTest, TextNeedsContrastAgainstWhatIsDrawnBehindItLargeTextLess) {
    Block(tree.Root(), {0, 0}, {1600, 800}, kSurface);
    Label(tree.Root(), "body", {0, 300}, {800, 60}, "Team Value", 36, kText);
    Label(tree.Root(), "faintBody", {0, 200}, {800, 60}, "Group A 1st", 36, kFaint);
    // Large text may have 3 : 1; the faint grey (about 3 : 1 on the surface) is too little.
    Label(tree.Root(), "faintTitle", {0, 60}, {800, 80}, "Events", 52, kFaint);
    Label(tree.Root(), "mutedTitle", {0, -60}, {800, 80}, "Events", 52, {0.541f, 0.58f, 0.651f, 1});
    // Half see-through text is seen blended with what is behind it.
    Label(tree.Root(), "fadedBody", {0, -200}, {800, 60}, "Team Value", 36, {0.91f, 0.925f, 0.95f, 0.3f});
    // Under a pop-up's shade nothing is read.
    const LayoutHandle shade = Block(tree.Root(), {0, -300}, {1600, 100}, {0, 0, 0, 0.65f});
    Label(tree.Root(), "shaded", {0, -300}, {800, 60}, "Next Day", 36, kText);
    tree.SetAsLastSibling(shade);

    EXPECT_EQ(Found("contrast"), (Names{"faintBody", "faintTitle", "fadedBody"}));
}

TEST_F(LayoutCheckTest, AGermanOrRussianStateShowingATranslatedTextInEnglishIsUntranslated) {
    const std::vector<std::string> table = {"Next Day", "Следующий день", "Nächster Tag",
                                            "Team",     "Команда",        "Team",
                                            "Form",     "Форма",          "Form"};
    Label(tree.Root(), "nextDay", {0, 400}, {600, 60}, "Next Day");
    Label(tree.Root(), "team", {0, 300}, {600, 60}, "Team");  // German says "Team" too
    Label(tree.Root(), "form", {0, 200}, {600, 60}, "Form");
    Label(tree.Root(), "round", {0, 100}, {600, 60}, "Round 12/30");
    Label(tree.Root(), "placeholder", {0, 0}, {600, 60}, "Quarters #2 Winner");
    Label(tree.Root(), "teamName", {0, -100}, {600, 60}, "Rookhaven");
    Label(tree.Root(), "german", {0, -200}, {600, 60}, "Nächster Tag");

    struct Case {
        Language language;
        Names untranslated;
    };
    for (const Case& c : {Case{Language::German, {"nextDay", "round", "placeholder"}},
                          Case{Language::Russian, {"nextDay", "team", "form", "round", "placeholder"}},
                          Case{Language::English, {}}}) {
        SCOPED_TRACE(static_cast<int>(c.language));
        LayoutCheck::Context context;
        context.language = c.language;
        context.translations = &table;
        EXPECT_EQ(Found("untranslated", context), c.untranslated);
    }
}

TEST_F(LayoutCheckTest, ARowOfAListCutByItsPanelsEdgeIsReportedOnce) {
    const LayoutHandle list = tree.Create(tree.Root(), LayoutKind::Panel, "list");
    tree.Get(list)->size = {800, 250};
    tree.Get(list)->clipChildren = true;
    for (int i = 0; i < 3; ++i) {
        const LayoutHandle row = Picture(list, "row" + std::to_string(i), {0, 75 - 100.0f * i},
                                         {760, 96}, "row");
        Label(row, "name", {0, 0}, {600, 60}, "Player " + std::to_string(i));
    }
    EXPECT_EQ(Found("cut-line"), Names{"row2"});
}

TEST_F(LayoutCheckTest, AButtonThatLooksEnabledWhileItsActionIsRefusedIsReported) {
    const LayoutHandle upgrade = Picture(tree.Root(), "upgrade", {-300, 0}, {300, 100}, "button", LayoutKind::Button);
    tree.Get(upgrade)->action = "UpgradeAcademy";
    tree.Get(upgrade)->color = test::ShippedUiData().theme.Colour("primary");
    const LayoutHandle greyed = Picture(tree.Root(), "greyed", {0, 0}, {300, 100}, "button", LayoutKind::Button);
    tree.Get(greyed)->action = "PreviousPage";
    tree.Get(greyed)->color = test::ShippedUiData().theme.Colour("surface");
    const LayoutHandle next = Picture(tree.Root(), "next", {300, 0}, {300, 100}, "button", LayoutKind::Button);
    tree.Get(next)->action = "NextPage";

    const auto refuses = [](std::string_view action) { return action != "NextPage"; };
    LayoutCheck::Context context;
    context.refuses = refuses;
    EXPECT_EQ(Found("refused-action", context), Names{"upgrade"});
    EXPECT_EQ(Found("refused-action"), Names{}) << "without a way to ask, nothing is reported";
}

// The contrast ratio runs from 1 (one colour) to 21 (black on white).
TEST(LayoutCheckContrast, RatiosOfKnownColours) {
    EXPECT_NEAR(LayoutCheck::Contrast({0, 0, 0, 1}, {1, 1, 1, 1}), 21.0f, 0.01f);
    EXPECT_NEAR(LayoutCheck::Contrast({0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}), 1.0f, 0.001f);
    // White on the primary blue: a little under 4 : 1.
    EXPECT_NEAR(LayoutCheck::Contrast({1, 1, 1, 1}, {0.251f, 0.471f, 1, 1}), 3.9f, 0.1f);
}

}  // namespace
}  // namespace quillor

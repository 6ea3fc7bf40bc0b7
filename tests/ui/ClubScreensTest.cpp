// The club screens side by side on one layout: every caption they bind is a text of the
// shipped table, each screen's object names are its own, and on the game's theme every colour
// they draw comes from its palette.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "UiFixture.h"
#include "ui/screens/MerchScreen.h"
#include "ui/screens/SponsorScreen.h"
#include "ui/screens/TeamScreen.h"
#include "ui/screens/TrainingScreen.h"

namespace quillor {
namespace {

class ClubScreens : public test::UiFixture {};

TEST_F(ClubScreens, BuildTogetherWithKnownCaptionsAndDistinctNames) {
    MerchScreen merch{layout, screens, router, labels, myTeam};
    SponsorScreen sponsor{layout, screens, router, labels, myTeam, *draws};
    TrainingScreen training{layout, screens, router, labels, myTeam, *draws};
    TeamScreen team{layout, screens, router, labels, myTeam, icons};
    EXPECT_TRUE(labels.UnknownKeys().empty()) << labels.UnknownKeys().front();

    for (const char* panel : {"merchUI", "sponsorUI", "sponsorOfferUI", "trainingUI", "teamUI"}) {
        SCOPED_TRACE(panel);
        for (LayoutHandle object : tree.Subtree(layout[panel])) {
            const std::string& name = tree.Get(object)->name;
            EXPECT_EQ(tree.FindAll(tree.Root(), name).size(), 1u) << name;
        }
    }
}

// All seven club screens built on a layout with the shipped theme, over the small world of the
// market screens, drawn with a full squad, a youngster and a contract that asks for losses.
class ClubScreensOnTheTheme : public test::UiFixture {
protected:
    ClubScreensOnTheTheme() {
        club->teamName = "T20";
        for (int i = 0; i < 11; ++i) {
            club->players.push_back(
                test::MakePlayer("c" + std::to_string(i), club->teamName, Role::Entry, 70, 24));
        }
        club->academy = std::make_shared<Academy>();
        club->academy->CreatePlayer(random, registry, "kid", Role::IGL, Activity::Neutral,
                                    Nation::Russian, 80);
        club->taskSponsor = TaskSponsor("ThrowBet", 1000, 5, 3, 2, 10, 10, 10);
    }

    // The palette's colours, as the layout hands them out.
    std::set<std::tuple<float, float, float, float>> Palette() const {
        std::set<std::tuple<float, float, float, float>> colours;
        for (const auto& [role, colour] : Data().theme.palette) {
            colours.insert({colour.r, colour.g, colour.b, colour.a});
        }
        return colours;
    }

    LayoutTree themedTree;
    GameLayout themed{themedTree, &Data().theme};
    Screens themedScreens{themed, scheduler, ads};
    ActionRouter themedRouter{log};
    LabelTranslator themedLabels{themedTree, themed, Data(), table};
    Teams registry = test::TinyWorld(20);
    std::shared_ptr<Team> club = std::make_shared<Team>();
    League league;
    PlayerNicknames nicknames{std::vector<std::string>{"gen1", "gen2", "gen3"}};
    SeededRandom random{3};
    TeamScreen team{themed, themedScreens, themedRouter, themedLabels, club, icons};
    TransfersScreen transfers{themed, themedScreens, themedLabels, icons, club, registry, league,
                              nicknames, random};
    TrainingScreen training{themed, themedScreens, themedRouter, themedLabels, club, random};
    AcademyScreen academy{themed, themedScreens, themedLabels, icons, club, registry, league,
                          random};
    MerchScreen merch{themed, themedScreens, themedRouter, themedLabels, club};
    LeagueScreen leagueScreen{themed, themedScreens, themedLabels, icons, club, registry, league};
    SponsorScreen sponsor{themed, themedScreens, themedRouter, themedLabels, club, random};
};

TEST_F(ClubScreensOnTheTheme, EveryColourTheyDrawComesFromThePalette) {
    team.TeamUpdate();
    transfers.RefreshSettings();
    training.TrainingMenuUpdate();
    academy.Refresh();
    merch.MerchUpdate();
    leagueScreen.Refresh();
    sponsor.SponsorUpdate();
    sponsor.SponsorOfferUpdate();

    const auto palette = Palette();
    // The markers of the form's five role tiles take the picker's own colours.
    const std::set<std::string> picker = {"acRoleMark0", "acRoleMark1", "acRoleMark2",
                                          "acRoleMark3", "acRoleMark4"};
    int checked = 0;
    for (const char* panel : {"teamUI", "transfersUI", "transfersSettingsUI", "transfersListUI",
                              "trainingUI", "academyUI", "merchUI", "leagueUI", "sponsorUI",
                              "sponsorOfferUI", "popupWindowAc"}) {
        for (LayoutHandle handle : themedTree.Subtree(themed[panel])) {
            const LayoutObject& object = *themedTree.Get(handle);
            const bool drawn = !object.picture.empty() || object.Kind() == LayoutKind::Text ||
                               object.Kind() == LayoutKind::Input;
            if (!drawn || picker.count(object.name) != 0) continue;
            const Color& c = object.color;
            EXPECT_EQ(palette.count({c.r, c.g, c.b, c.a}), 1u)
                << panel << ": " << object.name << " (" << c.r << ", " << c.g << ", " << c.b
                << ", " << c.a << ")";
            ++checked;
        }
    }
    EXPECT_GT(checked, 400);
}

}  // namespace
}  // namespace quillor

// The training screen: six values with their bars, the training buttons and the map selector.

#include "ui/screens/TrainingScreen.h"

#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"

namespace quillor {
namespace {

// The training screen beside the transfer screens, whose shared TransferSettings entry takes
// the map arrows' codes and hands them on, as the controller wires it.
class TrainingScreenTest : public test::ClubScreensFixture {
protected:
    // Gives seven players the same form 60, chemistry 70 and psychology 40, so the team values the
    // tests expect can be worked out by hand. The trainingMap hook must be set before an arrow is
    // tapped, because the arrows' codes arrive at the transfers screen and reach this one only
    // through it.
    TrainingScreenTest() {
        FillSquad(*myTeam, 7, "p");
        for (const auto& player : myTeam->players) player->LoadCover(60, 70, 40);
        transfers.trainingMap = [this](int code) { training.TransferSettings(code); };
    }

    std::string Value(int row) const { return driver.Text("trainingValue" + std::to_string(row)); }
    // The bar's x position: 0 is a full bar and -500 an empty one, so it slides left as the value
    // falls.
    float Bar(int row) const { return driver.PositionOf("trainingBar" + std::to_string(row)).x; }

    TrainingScreen training{layout, screens, router, labels, myTeam, *draws};
};

TEST_F(TrainingScreenTest, EachValueHasItsBarFullAtZero) {
    myTeam->SetEnergy(100);
    myTeam->SetMapPoints(25);
    myTeam->SetMap(static_cast<int>(Map::Mirage), 4);
    ShowScreen("training");
    // Energy, form, chemistry (five at 70: (350 - 250) x 0.4 + 0.5), psychology, map points,
    // the chosen map's practice.
    const struct {
        const char* value;
        // The first four values run to 100 and move the bar 5 a point: 60 gives 60 x 5 - 500 =
        // -200. Map points run to 25 at 20 a point, and map practice to 10 at 50 a point: 4 gives
        // 4 x 50 - 500 = -300.
        float bar;
    } rows[] = {{"100", 0}, {"60", -200}, {"40", -300}, {"40", -300}, {"25", 0}, {"4", -300}};
    for (int r = 0; r < 6; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(Value(r), rows[r].value);
        EXPECT_EQ(Bar(r), rows[r].bar);
    }
    EXPECT_EQ(driver.Text("trainingMapName"), "MIRAGE");
    EXPECT_EQ(driver.Text("trainingCaption0"), "Energy");
}

TEST_F(TrainingScreenTest, ATrainingRedrawsTheScreen) {
    ShowScreen("training");
    // The random numbers are queued before the tap because the training draws them while it runs.
    // With 7 for every draw, the form goes from 60 to 67 whichever player a number falls to.
    draws->Ints({7, 7, 7, 7, 7, 7, 7});
    ASSERT_TRUE(driver.Tap("trainingForm"));
    EXPECT_EQ(myTeam->GetEnergy(), 95);
    EXPECT_EQ(Value(0), "95");
    EXPECT_EQ(Value(1), "67");
    EXPECT_EQ(Bar(1), 67 * 5 - 500);
}

// A training that cannot take place looks disabled and, tapped, says why in one line; it
// changes nothing.
TEST_F(TrainingScreenTest, ATrainingThatCannotTakePlaceLooksDisabledAndSaysWhy) {
    struct Case {
        int energy;
        int mapPoints;
        int mirage;
        const char* button;
        const char* message;  // none: the training takes place
    };
    // The cases sit on both sides of each limit: energy 4 is too little and 5 just enough,
    // practice 10 is full and 9 still has room. Having no map points stops the map training but
    // not the chemistry one.
    const Case cases[] = {
        {4, 5, 1, "trainingForm", "Not enough energy: a training costs 5"},
        {4, 5, 1, "trainingMap", "Not enough energy: a training costs 5"},
        {5, 0, 1, "trainingMap", "No map points left: they come back every day"},
        {5, 0, 1, "trainingChemistry", nullptr},
        {5, 5, 10, "trainingMap", "This map is already fully practised"},
        {5, 5, 9, "trainingMap", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button + std::string(" with ") + std::to_string(c.energy) + " energy");
        // All three values are set again for every case, since a training that took place in an
        // earlier one has changed them. The screen is shown afterwards so that the button's look
        // is drawn from the new values.
        myTeam->SetEnergy(static_cast<uint8_t>(c.energy));
        myTeam->SetMapPoints(static_cast<uint8_t>(c.mapPoints));
        myTeam->SetMap(static_cast<int>(Map::Mirage), static_cast<uint8_t>(c.mirage));
        ShowScreen("training");
        const Color look = driver.ColorOf(c.button);
        const Color expected = layout.Role(c.message ? "surface" : "raised");
        EXPECT_FLOAT_EQ(look.r, expected.r);
        EXPECT_FLOAT_EQ(look.b, expected.b);
        if (c.message) {
            ASSERT_TRUE(driver.Tap(c.button));
            Settle();
            EXPECT_EQ(driver.Text("popupText"), c.message);
            CloseMessage();
            // A refused training costs no energy and adds no practice.
            EXPECT_EQ(myTeam->GetEnergy(), c.energy);
            EXPECT_EQ(myTeam->GetMap(Map::Mirage), c.mirage);
        } else {
            // Only the form and chemistry trainings are given random numbers here; the map
            // training runs without any queued.
            if (std::string(c.button) != "trainingMap") draws->Ints({3, 3, 3, 3, 3, 3, 3});
            ASSERT_TRUE(driver.Tap(c.button));
            // The cases that succeed start with exactly 5 energy, the price of one training, so
            // nothing is left.
            EXPECT_EQ(myTeam->GetEnergy(), 0);
        }
    }
}

TEST_F(TrainingScreenTest, TheMapSelectorStopsAtMirageAndAncientAndPicksTheMapTrained) {
    ShowScreen("training");
    ASSERT_TRUE(driver.Tap("trainingMapPrevious"));
    EXPECT_EQ(driver.Text("trainingMapName"), "MIRAGE");
    // ANCIENT stands twice because the seventh tap must stay on the last map instead of wrapping
    // round to MIRAGE. The counter therefore ends at 6, not 7.
    const char* forward[] = {"DUST",    "INFERNO", "NUKE",   "OVERPASS",
                             "VERTIGO", "ANCIENT", "ANCIENT"};
    for (const char* name : forward) {
        ASSERT_TRUE(driver.Tap("trainingMapNext"));
        EXPECT_EQ(driver.Text("trainingMapName"), name);
    }
    EXPECT_EQ(training.mapCounterTraining, 6);

    // The training goes to the map the selector stands on, here Ancient, and the two bars follow:
    // 2 x 50 - 500 = -400 for practice and 4 x 20 - 500 = -420 for map points.
    ASSERT_TRUE(driver.Tap("trainingMap"));
    EXPECT_EQ(myTeam->GetMap(Map::Ancient), 2);
    EXPECT_EQ(myTeam->GetMapPoints(), 4);
    EXPECT_EQ(Value(5), "2");
    EXPECT_EQ(Bar(5), -400);
    EXPECT_EQ(Value(4), "4");
    EXPECT_EQ(Bar(4), -420);
}

// Code 12 steps forward and 11 back. Another code, such as 3, which turns the age filter on the
// transfers screen, returns false and leaves the counter alone.
TEST_F(TrainingScreenTest, TheSharedSelectorEntryTakesOnlyItsTwoCodes) {
    EXPECT_TRUE(training.TransferSettings(12));
    EXPECT_EQ(training.mapCounterTraining, 1);
    EXPECT_FALSE(training.TransferSettings(3));
    EXPECT_EQ(training.mapCounterTraining, 1);
    EXPECT_TRUE(training.TransferSettings(11));
    EXPECT_EQ(training.mapCounterTraining, 0);
}

}  // namespace
}  // namespace quillor

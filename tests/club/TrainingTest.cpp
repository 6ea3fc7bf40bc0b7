// Training: the energy each kind costs, the gains on the squad, the refusals of map training,
// and the map selector's ends.

#include "club/Training.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Player.h"
#include "core/Team.h"
#include "core/TinyWorld.h"
#include "support/ScriptedDraws.h"

namespace quillor {
namespace {

// The club starts with full energy of 100 and three players whose form, chemistry and morale stand
// at 50, so the expected figures below are 50 plus the scripted gain.
class TrainingTest : public ::testing::Test {
protected:
    TrainingTest() {
        team.teamName = "Club";
        for (int i = 0; i < 3; ++i) {
            team.players.push_back(test::MakePlayer("p" + std::to_string(i), team.teamName));
        }
    }

    Team team;
    test::ScriptedDraws draws;
};

// One training costs 5 energy. A refusal leaves the energy as it was, and the last call in the
// loop shows that nothing is left for a second training.
TEST_F(TrainingTest, FourEnergyIsTooLittleAndFiveIsExactlyOneTraining) {
    for (const char* kind : {"form", "chemistry", "psychology"}) {
        SCOPED_TRACE(kind);
        team.SetEnergy(4);
        EXPECT_FALSE(Training::MakeTraining(team, kind, 0, *draws));
        EXPECT_EQ(team.GetEnergy(), 4);

        team.SetEnergy(5);
        draws->Ints({2, 2, 4});  // one gain per player; in range for every kind
        EXPECT_TRUE(Training::MakeTraining(team, kind, 0, *draws));
        EXPECT_EQ(team.GetEnergy(), 0);
        EXPECT_FALSE(Training::MakeTraining(team, kind, 0, *draws));
    }
    // The loop trains the same squad three times, each kind raising its own figure by 2, 2 and 4
    // for the three players. Each check picks a different player and figure.
    EXPECT_EQ(team.players[0]->GetForm(), 52);
    EXPECT_EQ(team.players[1]->GetChemistry(), 52);
    EXPECT_EQ(team.players[2]->GetMorale(), 54);
}

TEST_F(TrainingTest, FormTrainingStopsAtOneHundredAndRestartsTheFormLoss) {
    Player& player = *team.players[0];
    // The form loss starts at 1 and each worsening raises it by one, so two calls make 3.
    player.WorsenForm();
    player.WorsenForm();
    ASSERT_EQ(player.GetFormDecay(), 3);
    // Loaded after the two losses so that it overwrites the lowered form. All three figures now
    // stand within 3 of 100, and the gains of 7 and 4 below would pass it without the cap.
    player.LoadCover(97, 99, 98);
    draws->Ints({7, 2, 2});
    EXPECT_TRUE(Training::MakeTraining(team, "form", 0, *draws));
    EXPECT_EQ(player.GetForm(), 100);
    EXPECT_EQ(player.GetFormDecay(), 1);
    EXPECT_EQ(team.players[1]->GetForm(), 52);

    draws->Ints({4, 0, 0});
    EXPECT_TRUE(Training::MakeTraining(team, "chemistry", 0, *draws));
    EXPECT_EQ(player.GetChemistry(), 100);
    draws->Ints({4, 0, 0});
    EXPECT_TRUE(Training::MakeTraining(team, "psychology", 0, *draws));
    EXPECT_EQ(player.GetMorale(), 100);
}

// A player still listed under another club is not trained and takes no draw.
TEST_F(TrainingTest, OnlyTheClubsOwnPlayersGain) {
    // He stays in the squad's list; only his club name differs, and that decides who is trained.
    team.players[1]->teamName = "Elsewhere";
    // Two draws for three listed players: the second goes to the last player because the one in
    // between takes none.
    draws->Ints({3, 3});
    EXPECT_TRUE(Training::MakeTraining(team, "form", 0, *draws));
    EXPECT_EQ(team.players[0]->GetForm(), 53);
    EXPECT_EQ(team.players[1]->GetForm(), 50);
    EXPECT_EQ(team.players[2]->GetForm(), 53);
}

TEST_F(TrainingTest, MapTrainingCostsEnergyAndAPointForOneLevel) {
    team.SetEnergy(12);
    team.SetMapPoints(2);
    EXPECT_TRUE(Training::MakeTraining(team, "map", 4, *draws));
    // 12 - 5 = 7 energy, and one of two map points is spent. The level rises from 1 to 2 without a
    // draw, and only for the chosen map.
    EXPECT_EQ(team.GetEnergy(), 7);
    EXPECT_EQ(team.GetMapPoints(), 1);
    EXPECT_EQ(team.GetMap(Map::Overpass), 2);
    EXPECT_EQ(team.GetMap(Map::Mirage), 1);
}

TEST_F(TrainingTest, MapTrainingRefusalsCostNothing) {
    struct Case {
        const char* name;
        uint8_t energy;
        uint8_t points;
        uint8_t level;
    };
    // Each case breaks one condition and meets the other two, so the refusal can have only that
    // cause.
    const Case cases[] = {
        {"no map point", 100, 0, 5},
        {"map already at 10", 100, 5, 10},
        {"four energy", 4, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        team.SetEnergy(c.energy);
        team.SetMapPoints(c.points);
        // Nuke has index 3, the same number that is passed to MakeTraining below.
        team.SetMap(static_cast<int>(Map::Nuke), c.level);
        EXPECT_FALSE(Training::MakeTraining(team, "map", 3, *draws));
        EXPECT_EQ(team.GetEnergy(), c.energy);
        EXPECT_EQ(team.GetMapPoints(), c.points);
        EXPECT_EQ(team.GetMap(Map::Nuke), c.level);
    }
}

TEST_F(TrainingTest, AnyOtherKindDoesNothing) {
    // Kinds are matched exactly, including case. Morale is raised by the kind called psychology,
    // so its own name is refused.
    for (const char* kind : {"", "Form", "maps", "morale"}) {
        EXPECT_FALSE(Training::MakeTraining(team, kind, 0, *draws)) << kind;
    }
    EXPECT_EQ(team.GetEnergy(), 100);
}

TEST_F(TrainingTest, TheMapSelectorStopsAtBothEnds) {
    EXPECT_EQ(Training::SelectMap(0, Training::kPreviousMap), 0);
    EXPECT_EQ(Training::SelectMap(1, Training::kPreviousMap), 0);
    EXPECT_EQ(Training::SelectMap(5, Training::kNextMap), 6);
    EXPECT_EQ(Training::SelectMap(6, Training::kNextMap), 6);
    // A command that is neither previous nor next leaves the selection alone.
    EXPECT_EQ(Training::SelectMap(3, 13), 3);
    // The order is that of the map indices, which training and the stored levels share; moving a
    // name would label the wrong level.
    const char* names[] = {"MIRAGE", "DUST", "INFERNO", "NUKE", "OVERPASS", "VERTIGO", "ANCIENT"};
    for (uint8_t map = 0; map < 7; ++map) EXPECT_EQ(Training::MapName(map), names[map]);
}

}  // namespace
}  // namespace quillor

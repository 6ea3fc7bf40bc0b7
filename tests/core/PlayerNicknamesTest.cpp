// New league and academy players: the draws they take and their nicknames.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/PlayerNicknames.h"
#include "core/Teams.h"
#include "support/WorldFixture.h"
#include "support/ScriptedDraws.h"
#include "TinyWorld.h"

namespace quillor {
namespace {

using test::ScriptedDraws;

using PlayerNicknamesTest = test::WorldFixture;

// A scripted nickname draw is an index into this list, from 0 for alpha to 3 for delta, so
// reordering the names changes what the scripts below mean.
const PlayerNicknames kNames({"alpha", "bravo", "charlie", "delta"});

TEST_F(PlayerNicknamesTest, LeaguePlayerDrawsStrengthNicknameRoleStyleNationThenAgeAndSkills) {
    const Teams world = test::TinyWorld(20);
    ScriptedDraws draws;
    // strength, nickname, role (Sniper), style (Neutral), nation (Albanian), age, six skills.
    draws->Ints({94, 3, 2, 1, 36, 20, 14, 0, 0, 0, 0, 0});
    const auto p = kNames.GeneratePlayerLeague(*draws, world);
    EXPECT_EQ(p->strength, 94);
    EXPECT_EQ(p->nickname, "delta");
    EXPECT_EQ(p->role, Role::Sniper);
    EXPECT_EQ(p->activity, Activity::Neutral);
    EXPECT_EQ(p->nationality, Nation::Albanian);
    EXPECT_EQ(p->age, 20);
    // The first skill draw, 14, is added to the strength of 94; the result of 108 shows that a
    // skill may pass 100.
    EXPECT_EQ(p->awp, 108);
    EXPECT_EQ(p->GetValue(), 0) << "a league player without a club is free";
}

TEST_F(PlayerNicknamesTest, LeaguePlayerForAClubIsValued) {
    const Teams world = test::TinyWorld(20);
    ScriptedDraws draws;
    // Eleven numbers instead of twelve: the third is now the style, then nation 0, age 16 and the
    // six skills. A role draw left in would shift the values after it.
    draws->Ints({55, 0, 1, 0, 16, 0, 0, 0, 0, 0, 0});  // role given: no role draw
    const auto p = kNames.GeneratePlayerLeague(*draws, world, Role::Lurk, "T16");
    EXPECT_EQ(p->teamName, "T16");
    EXPECT_EQ(p->role, Role::Lurk);
    EXPECT_EQ(p->strength, 55);
    EXPECT_GT(p->GetValue(), 0);
}

TEST_F(PlayerNicknamesTest, AcademyStrengthIsLevelPlus55AndASpread) {
    const Teams world = test::TinyWorld(20);
    struct Case {
        uint8_t level;
        int32_t spread;
        int strength;
    };
    // The scripted spread is added to level + 55: 0 + 55 - 5 = 50 and 25 + 55 + 9 = 89.
    for (const Case c : {Case{0, -5, 50}, Case{25, 9, 89}}) {
        ScriptedDraws draws;
        // The role is given here too, so the spread and nickname are followed directly by style,
        // nation, age 17 and six skills.
        draws->Ints({c.spread, 1, 0, 0, 17, 0, 0, 0, 0, 0, 0});
        const auto p = kNames.GeneratePlayerAcademy(*draws, world, c.level, Role::IGL);
        EXPECT_EQ(p->strength, c.strength);
        EXPECT_EQ(p->nickname, "bravo");
        EXPECT_EQ(p->role, Role::IGL);
    }
}

TEST_F(PlayerNicknamesTest, NicknameInUseIsDrawnAgain) {
    Teams world = test::TinyWorld(2);
    world.playersInfo.AddPlayer(test::MakePlayer("bravo", "T1"));
    world.playersInfo.AddPlayer(test::MakePlayer("delta", "T1"));
    ScriptedDraws draws;
    // Index 1 (bravo) and index 3 (delta) are taken, 1 comes up and is refused again, and 2 gives
    // the free charlie.
    draws->Ints({1, 3, 1, 2});
    EXPECT_EQ(kNames.DrawNickname(*draws, world), "charlie");
}

// "Bravo" in the pool takes "bravo" of the list too: names differ in more than capitals.
TEST_F(PlayerNicknamesTest, ANicknameIsInUseWhateverItsCapitals) {
    Teams world = test::TinyWorld(2);
    world.playersInfo.AddPlayer(test::MakePlayer("Bravo", "T1"));
    ScriptedDraws draws;
    draws->Ints({1, 0});
    EXPECT_EQ(kNames.DrawNickname(*draws, world), "alpha");
}

TEST_F(PlayerNicknamesTest, OnceEveryNicknameIsTakenTheDrawnOneIsNumbered) {
    Teams world = test::TinyWorld(2);
    for (const char* nick : {"alpha", "bravo", "charlie", "delta", "charlie2"})
        world.playersInfo.AddPlayer(test::MakePlayer(nick, "T1"));
    ScriptedDraws draws;
    // One draw for each call: with no free name left, drawing again could not end. Index 2 gives
    // charlie, and as charlie2 is taken the number goes up to 3.
    draws->Ints({2, 0});
    EXPECT_EQ(kNames.DrawNickname(*draws, world), "charlie3");
    world.playersInfo.AddPlayer(test::MakePlayer("charlie3", "T1"));
    // The second scripted draw, 0, gives alpha. Numbering starts at 2 for each name, whatever
    // number charlie has reached.
    EXPECT_EQ(kNames.DrawNickname(*draws, world), "alpha2");
}

}  // namespace
}  // namespace quillor

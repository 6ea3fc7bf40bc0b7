/*
 * Exercises a team's academy: creating youngsters, counting their training days, upgrading the
 * level, promoting into the squad, and saving and loading. The cases set public fields directly,
 * run an operation, and check both its answer and the per-slot lists (needed, progression, ready,
 * targetRating) that must stay in step with the players. Plain operations answer with a number,
 * while the approved, promoting and recruiting ones answer with a ClubOutcome holding a status and
 * often a message. The expected day counts follow (30 - level) x (potential - 39), and the upgrade
 * costs level x level x 1024.
 */
#include "club/Academy.h"

#include <gtest/gtest.h>

#include <string>

#include "club/ClubWorld.h"
#include "persistence/MatchSave.h"
#include "persistence/SaveManager.h"
#include "platform/Log.h"
#include "platform/MemorySettingsStore.h"
#include "support/ScriptedDraws.h"
#include "support/TempFolder.h"

namespace quillor::test {
namespace {

// googletest builds a new fixture for each test, so a case starts with an empty academy at level 1
// that belongs to no team. The team `mine` pays for upgrades and receives the promoted youngsters.
class AcademyTest : public ClubWorld {
protected:
    // Adds a youngster of that potential; his progress is then set by the case.
    void Create(const std::string& nickname, int potential) {
        // A failed ASSERT leaves only this helper, and the test goes on. The answer 1 means
        // created, so cases expecting 0 (potential out of range) or 6 (academy full) call
        // CreatePlayer themselves.
        ASSERT_EQ(academy.CreatePlayer(random, registry, nickname, Role::Sniper, Activity::Neutral,
                                       Nation::Latvian, potential),
                  1);
    }
    // A day counts for the whole academy at once, so youngsters created together progress
    // together.
    void Train(int days) {
        for (int i = 0; i < days; ++i) academy.AddDay();
    }

    Academy academy;
    Team& mine = TeamAt(20);
};

TEST_F(AcademyTest, APotential99NeedsFewerDaysAtAHigherLevel) {
    Create("kid1", 99);
    EXPECT_EQ(academy.needed[0], 1740);
    // kid1 was created at level 1 and needs 29 x 60 = 1740 days. kid2 is created after this
    // change, so his need comes from level 25: 5 x 60 = 300.
    academy.academyLevel = 25;
    Create("kid2", 99);
    EXPECT_EQ(academy.needed[1], 300);
    EXPECT_EQ(academy.GetPlayerStrength(1), 39);
    // The age is drawn at random, so only its range of 16 to 20 can be checked.
    EXPECT_GE(academy.players[1]->age, 16);
    EXPECT_LE(academy.players[1]->age, 20);
}

TEST_F(AcademyTest, StrengthJumpsToThePotentialOnTheDayTrainingIsComplete) {
    academy.academyLevel = 25;
    Create("kid", 99);
    // One day short of the 300 needed. The strength does not grow along the way: it stays at the
    // starting 39 until the last day.
    Train(299);
    EXPECT_EQ(academy.GetPlayerStrength(0), 39);
    EXPECT_EQ(academy.ready[0], 0);
    Train(1);
    EXPECT_EQ(academy.GetPlayerStrength(0), 99);
    EXPECT_EQ(academy.ready[0], 1);
    Train(400);  // twice the training time never passes the potential
    EXPECT_EQ(academy.GetPlayerStrength(0), 99);
}

TEST_F(AcademyTest, TheAcademyHoldsSixYoungstersAndOnlyPotentialsOf40To100) {
    // 39 and 101 lie just outside the accepted range. A potential of 39 equals the starting
    // strength and would leave nothing to train.
    EXPECT_EQ(academy.CreatePlayer(random, registry, "x", Role::IGL, Activity::Passive,
                                   Nation::Czech, 39),
              0);
    EXPECT_EQ(academy.CreatePlayer(random, registry, "x", Role::IGL, Activity::Passive,
                                   Nation::Czech, 101),
              0);
    for (int i = 0; i < 6; ++i) Create("kid" + std::to_string(i), 40 + i);
    EXPECT_EQ(academy.needed[0], 29);  // potential 40: (30 - level) days
    // The answer 6 reports a full academy, and the potential of 50 is valid, so only the lack of
    // room can refuse him.
    EXPECT_EQ(academy.CreatePlayer(random, registry, "kid7", Role::IGL, Activity::Passive,
                                   Nation::Czech, 50),
              6);
    EXPECT_EQ(academy.GetPlayersCount(), 6);
    EXPECT_TRUE(academy.CheckInvariants().Ok());
}

// Level 4 to 5 with potential 70 and 800 days: needed falls from 806 to 775.
TEST_F(AcademyTest, AnUpgradeCanMakeAYoungsterReadyAtOnce) {
    academy.academyLevel = 4;
    Create("kid", 70);
    academy.progression[0] = 800;
    // Exactly the cost at level 4, 4 x 4 x 1024: a balance equal to the price is enough and leaves
    // 0.
    mine.money = 16'384;
    EXPECT_EQ(academy.UpgradeAcademy(mine), 1);
    EXPECT_EQ(mine.money, 0);
    EXPECT_EQ(academy.academyLevel, 5);
    EXPECT_EQ(academy.needed[0], 775);
    EXPECT_EQ(academy.ready[0], 1);
    EXPECT_EQ(academy.GetPlayerStrength(0), 39);  // his strength follows on the next day
    // The upgrade only marked him ready; AddDay is what raises the strength to the potential.
    Train(1);
    EXPECT_EQ(academy.GetPlayerStrength(0), 70);
    EXPECT_EQ(academy.UpgradeAcademy(mine), 0);  // 25 x 1024 with no money left
    EXPECT_EQ(academy.academyLevel, 5);
}

TEST(AcademyUpgrade, CostsTheLevelSquaredTimes1024) {
    // The price depends on the level before the upgrade: 24 x 24 x 1024 = 589,824 pays for the
    // step from 24 to 25.
    EXPECT_EQ(Academy::UpgradeCost(1), 1'024);
    EXPECT_EQ(Academy::UpgradeCost(10), 102'400);
    EXPECT_EQ(Academy::UpgradeCost(24), 589'824);
}

TEST_F(AcademyTest, TheManagementAllowsLevelsBelowSevenTimesTheStagePlusFour) {
    mine.money = 100'000'000;
    academy.academyLevel = 4;
    // At stage 0 the limit is 7 x 0 + 4 = 4, and level 4 is not below it. The money is ample, so
    // the refusal is the management's alone.
    const ClubOutcome stage0 = academy.UpgradeApproved(mine);
    EXPECT_EQ(stage0.status, Academy::kNotAllowed);
    EXPECT_EQ(stage0.message->english, "General management doesn't allow you to upgrade academy");
    EXPECT_EQ(academy.academyLevel, 4);

    CareerState::stage = 3;
    // At stage 3 the limit is 25, so levels 4 to 24 all pass. Together these 21 upgrades cost
    // 5,003,264, well within the balance.
    for (int level = 4; level < 25; ++level) ASSERT_EQ(academy.UpgradeApproved(mine).status, kDone);
    EXPECT_EQ(academy.academyLevel, 25);
    EXPECT_EQ(academy.UpgradeApproved(mine).status, Academy::kNotAllowed);
    // The plain upgrade has its own answer for the top level, 25, beside 1 for done and 0 for too
    // little money.
    EXPECT_EQ(academy.UpgradeAcademy(mine), 25);

    academy.academyLevel = 24;
    // One short of the 589,824 needed. The message groups the digits with spaces, and a refusal
    // must leave the money untouched.
    mine.money = 589'823;
    const ClubOutcome poor = academy.UpgradeApproved(mine);
    EXPECT_EQ(poor.status, kRefused);
    EXPECT_EQ(poor.message->english, "Not enough money, needed: 589 824 $");
    EXPECT_EQ(mine.money, 589'823);
}

TEST_F(AcademyTest, PromotionNeedsAReadyYoungsterAndRoomInTheSquad) {
    Create("kid", 40);
    FillSquad(mine, 10, "m");
    // Ten players leave room in the squad, so this refusal can only come from the missing training
    // days.
    const ClubOutcome early = academy.Promote(mine, 0, registry);
    EXPECT_EQ(early.message->english, "Your player isn't ready yet");
    Train(29);
    // Now he is ready but the squad has eleven players, which is the limit. Removing one below
    // lets him in as the eleventh.
    FillSquad(mine, 11, "m");
    const ClubOutcome full = academy.Promote(mine, 0, registry);
    EXPECT_EQ(full.status, kSquadFull);
    EXPECT_EQ(full.message->english, "Your squad is full");
    mine.players.pop_back();

    // Held here because the academy lets go of him on promotion. The squad and the registry must
    // then hold this same object, not a copy.
    const std::shared_ptr<Player> kid = academy.players[0];
    const ClubOutcome done = academy.Promote(mine, 0, registry);
    EXPECT_EQ(done.status, kDone);
    EXPECT_EQ(done.message->english, "The player has been placed on the bench of main roster");
    EXPECT_EQ(mine.players.size(), 11u);
    EXPECT_EQ(mine.players.back(), kid);
    EXPECT_EQ(kid->teamName, "T20");
    EXPECT_EQ(kid->strength, 40);
    EXPECT_GT(kid->GetValue(), 0);
    EXPECT_EQ(registry.playersInfo.GetPlayer("kid"), kid);
    EXPECT_EQ(academy.GetPlayersCount(), 0);
}

// The screen greys what would be refused: each refusal foretold is the one the action then
// answers, with its message, and foretelling it changes nothing.
TEST_F(AcademyTest, ARefusalIsForetoldAsTheActionAnswersIt) {
    struct Case {
        const char* what;
        int stage;
        uint8_t level;
        int32_t money;
        ClubStatus status;  // kDone: no refusal
    };
    // Level 3 costs 9 x 1024 = 9,216, so 9,215 is one short. In the third case both the level and
    // the money fail, and the expected status fixes the order: the management is asked before the
    // money.
    const Case cases[] = {
        {"stage 0 allows level 4", 0, 3, 9'216, kDone},
        {"one short of the cost", 0, 3, 9'215, kRefused},
        {"the management first", 0, 4, 0, Academy::kNotAllowed},
        {"the top level", 3, 25, 100'000'000, Academy::kNotAllowed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CareerState::stage = static_cast<uint8_t>(c.stage);
        academy.academyLevel = c.level;
        mine.money = c.money;
        // Asked before the upgrade, since a successful one changes the level and the money and the
        // question would then be about the next step.
        const std::optional<ClubOutcome> foretold = academy.UpgradeRefusal(mine);
        EXPECT_EQ(mine.money, c.money);
        const ClubOutcome answer = academy.UpgradeApproved(mine);
        EXPECT_EQ(answer.status, c.status);
        ASSERT_EQ(foretold.has_value(), c.status != kDone);
        if (foretold) {
            EXPECT_EQ(foretold->status, answer.status);
            EXPECT_EQ(foretold->message->english, answer.message->english);
            EXPECT_EQ(academy.academyLevel, c.level);
        }
    }

    Create("kid", 40);
    FillSquad(mine, 10, "m");
    EXPECT_EQ(academy.PromoteRefusal(mine, 0)->message->english, "Your player isn't ready yet");
    Train(29);
    EXPECT_FALSE(academy.PromoteRefusal(mine, 0).has_value());
    EXPECT_EQ(academy.PromoteRefusal(mine, 1)->status, kRefused);  // an empty slot
    FillSquad(mine, 11, "m");
    EXPECT_EQ(academy.PromoteRefusal(mine, 0)->status, kSquadFull);
    EXPECT_EQ(academy.Promote(mine, 0, registry).status, kSquadFull);
}

TEST_F(AcademyTest, PromotingTheFirstOfThreeMovesTheOthersUp) {
    Create("a", 40);
    Create("b", 60);
    Create("c", 80);
    // At level 1 the potential 40 needs 29 days, so only "a" is ready; "b" and "c" carry their 29
    // days with them when they move up.
    Train(29);
    ASSERT_EQ(academy.TakePlayer(mine, 0, registry), 1);
    EXPECT_EQ(academy.GetPlayerNickname(0), "b");
    EXPECT_EQ(academy.GetPlayerNickname(1), "c");
    EXPECT_EQ(academy.targetRating[0], 60);
    // "c" now sits in slot 1 with the need of his potential 80: 29 x (80 - 39) = 1189. The slot he
    // left must be back to zeros, or stale data would remain behind the last youngster.
    EXPECT_EQ(academy.needed[1], 29 * 41);
    EXPECT_EQ(academy.progression[1], 29);
    EXPECT_EQ(academy.progression[2], 0);
    EXPECT_EQ(academy.needed[2], 0);
    EXPECT_EQ(academy.targetRating[2], 0);
    EXPECT_TRUE(academy.CheckInvariants().Ok());
}

TEST_F(AcademyTest, SavedAndLoadedItHoldsTheSameYoungstersAndNotThePromotedOne) {
    MemorySettingsStore store;
    SaveManager files{store};
    MemoryLog log;
    AcademyFiles academies;
    MatchSave save{store, files, log, &academies};

    academy.academyLevel = 6;
    Create("first", 40);
    Create("second", 77);
    Create("third", 90);
    ASSERT_TRUE(academy.Save(save, "T20").Ok());
    // At level 6 the potential 40 needs (30 - 6) x 1 = 24 days, just enough to promote "first".
    Train(24);
    ASSERT_EQ(academy.TakePlayer(mine, 0, registry), 1);
    // This save puts two youngsters where the earlier one stored three, so the load also shows
    // that no old record comes back.
    ASSERT_TRUE(academy.Save(save, "T20").Ok());

    Academy loaded;
    ASSERT_TRUE(loaded.Load(save, "T20").Ok());
    ASSERT_EQ(loaded.GetPlayersCount(), 2);
    EXPECT_EQ(loaded.GetPlayerNickname(0), "second");
    EXPECT_EQ(loaded.GetPlayerNickname(1), "third");
    EXPECT_EQ(loaded.progression, academy.progression);
    EXPECT_EQ(loaded.needed, academy.needed);
    EXPECT_EQ(loaded.targetRating, academy.targetRating);
    EXPECT_EQ(loaded.academyLevel, 6);
}

// --- The creation form's checks --------------------------------------------------------------

struct NicknameCase {
    const char* nickname;
    const char* refusal;  // English text, or "" when accepted
};

class AcademyNicknames : public AcademyTest, public ::testing::WithParamInterface<NicknameCase> {};

TEST_P(AcademyNicknames, AreRefusedWithAClearMessage) {
    const NicknameCase& c = GetParam();
    Add(&TeamAt(2), "Ace");
    Create("rookie", 50);
    // The taken names sit in different places: "Ace" in a squad, "rookie" in a team's academy,
    // "offered" in the league's list. The fixture's academy belongs to no team, so team 5 gets a
    // copy.
    TeamAt(5).academy = std::make_shared<Academy>(academy);
    league.GeneratePlayers(random, registry, nicknames);
    league.players[0]->nickname = "offered";

    const std::optional<Message> refusal = Academy::NicknameRefusal(c.nickname, registry, &league);
    if (*c.refusal == '\0') {
        EXPECT_FALSE(refusal) << c.nickname << ": " << refusal->english;
    } else {
        ASSERT_TRUE(refusal) << c.nickname;
        EXPECT_EQ(refusal->english, c.refusal) << c.nickname;
    }
}

constexpr const char* kShort = "Nickname is too short";
constexpr const char* kLong = "Nickname is too long (at most 16 characters)";
constexpr const char* kInvisible =
    "Nickname may only hold visible characters, with no space at either end";
constexpr const char* kTaken = "A player with this nickname already exists";

// Length counts characters, not bytes: the accepted Cyrillic name of 16 characters takes 30 bytes
// in UTF-8. The invisible cases include a tab, DEL, the control character U+0085 and the byte
// 0xff, which UTF-8 does not use. "ACE" and "Rookie" show that taken names are compared without
// regard to case.
INSTANTIATE_TEST_SUITE_P(
    Rules, AcademyNicknames,
    ::testing::Values(NicknameCase{"", kShort}, NicknameCase{"ab", kShort},
                      NicknameCase{"abc", ""}, NicknameCase{"Яна", ""},
                      NicknameCase{"sixteen_chars_ok", ""},
                      NicknameCase{"ДлинныйНикнейм16", ""},
                      NicknameCase{"seventeen_chars_x", kLong},
                      NicknameCase{"a\tb", kInvisible}, NicknameCase{"ab\x7f", kInvisible},
                      NicknameCase{"\xc2\x85x1", kInvisible}, NicknameCase{"ab\xff", kInvisible},
                      NicknameCase{" abc", kInvisible}, NicknameCase{"abc ", kInvisible},
                      NicknameCase{"   ", kInvisible}, NicknameCase{"../x", ""},
                      NicknameCase{"ACE", kTaken}, NicknameCase{"Rookie", kTaken},
                      NicknameCase{"offered", kTaken}));

TEST_F(AcademyTest, RecruitingChecksTheNicknameThenThePotential) {
    // Nickname and potential are both wrong here, and the nickname's message must win. It is
    // copied because the outcome holding it is a temporary.
    const Message tooShort = *academy.Recruit(mine, "ab", Role::Lurk, 120, random, registry, nullptr).message;
    EXPECT_EQ(tooShort.german, "Spitzname ist zu kurz");
    for (int potential : {0, 39, 101, 255}) {
        const ClubOutcome refused =
            academy.Recruit(mine, "newkid", Role::Lurk, potential, random, registry, nullptr);
        EXPECT_EQ(refused.status, kRefused);
        EXPECT_EQ(refused.message->english, "Rating should be between 39 and 100") << potential;
    }
    EXPECT_EQ(academy.GetPlayersCount(), 0);
}

// The draws: the style, the squad player whose nationality he takes, then his age and skills.
TEST_F(AcademyTest, ARecruitTakesARandomStyleAndTheNationalityOfARandomSquadPlayer) {
    // The order of adding matters: the second draw, 1, is an index from zero and so picks the
    // Finnish player.
    for (Nation nation : {Nation::Czech, Nation::Finnish, Nation::Kazakh}) {
        Add(&mine, "m" + std::to_string(static_cast<int>(nation)))->nationality = nation;
    }
    ScriptedDraws draws;
    draws->Ints({2, 1, 18, 5, 0, 0, 0, 0, 0});  // Passive; Finnish; age 18; a sniper's rolls
    const ClubOutcome done = academy.Recruit(mine, "newkid", Role::Sniper, 40, *draws, registry, nullptr);
    EXPECT_EQ(done.status, kDone);
    EXPECT_FALSE(done.message);
    ASSERT_EQ(academy.GetPlayersCount(), 1);
    const Player& kid = *academy.players[0];
    EXPECT_EQ(kid.activity, Activity::Passive);
    EXPECT_EQ(kid.nationality, Nation::Finnish);
    EXPECT_EQ(kid.age, 18);
    EXPECT_EQ(kid.awp, 44);
    EXPECT_EQ(kid.role, Role::Sniper);
    EXPECT_EQ(academy.needed[0], 29);
}

}  // namespace
}  // namespace quillor::test

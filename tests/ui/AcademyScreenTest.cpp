// The academy screen and its creation form: rows, the level bar, creating, promoting and the
// upgrade question.

#include "ui/screens/AcademyScreen.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace quillor::test {
namespace {

// Checks the academy screen by tapping named widgets and dispatching action strings, then reading
// texts, colours and positions back from the headless layout. The club's state lives in myTeam and
// its academy, which the tests also change directly. A direct change is followed by ShowScreen
// where the test needs the rows or buttons redrawn. Youngsters normally arrive through the
// creation form, whose steps CreateThroughTheForm bundles, and time passes through AddDay. Buttons
// that can only refuse stay tappable, so the tests check their look and their message separately.
class AcademyScreenTest : public ClubScreensFixture {
protected:
    // The squad starts with m0 to m4. FillSquad tops up to a total and numbers by position, so a
    // later call with 11 adds m5 to m10 without repeating a name.
    AcademyScreenTest() { FillSquad(*myTeam, 5, "m"); }

    // Opens the form from an empty row, types the inputs and confirms.
    void CreateThroughTheForm(const std::string& nickname, const std::string& rating) {
        // The first empty row has the index of the youngster count: with one youngster, row 1 is
        // tapped. An academy that doesn't exist yet counts as empty, giving row 0. A failed ASSERT
        // here leaves only this helper, and the calling test goes on.
        TapAndSettle("academyRow" + std::to_string(myTeam->academy ? myTeam->academy->GetPlayersCount() : 0) + "Button");
        ASSERT_EQ(driver.ScaleOf("popupWindowAc").x, 1);
        ASSERT_TRUE(router.Dispatch("ChangeAcademyNickname:" + nickname));
        ASSERT_TRUE(router.Dispatch("ChangeAcademyRating:" + rating));
        TapAndSettle("acRecruit");
    }

    // A button that stays tappable but wears the disabled look.
    bool LooksDisabled(const std::string& button) const {
        // The disabled look is the surface role's colour. Alpha is left out of the comparison, so
        // a difference in opacity alone doesn't count.
        const Color surface = layout.Role("surface");
        const Color c = driver.ColorOf(button);
        return c.r == surface.r && c.g == surface.g && c.b == surface.b;
    }
};

TEST_F(AcademyScreenTest, ANewYoungsterFillsTheFirstRowAndTheOthersInviteCreation) {
    ShowScreen("academy");
    EXPECT_EQ(driver.Text("academyLevelText"), "1");
    // The bar stands at -480 on level 1 and at -460 on level 2, as the upgrade test checks, so
    // that level moves it by 20.
    EXPECT_FLOAT_EQ(driver.PositionOf("academyLevelBar").y, -480);
    EXPECT_EQ(driver.Text("academyRow0ButtonText"), "Create");
    EXPECT_FALSE(driver.Shown("academyRow0Role"));

    TapAndSettle("academyRow0Button");
    TapAndSettle("acRole4");
    EXPECT_EQ(academyScreen.academyRole, 4);
    ASSERT_TRUE(router.Dispatch("ChangeAcademyNickname:Kid"));
    // The typed potential is kept in one byte: 296 - 256 = 40. That is one point above 39, and the
    // expected training times grow by 29 days a point, so the form shows 29 days.
    ASSERT_TRUE(router.Dispatch("ChangeAcademyRating:296"));  // low byte 40
    EXPECT_EQ(academyScreen.academyRating, 40);
    EXPECT_EQ(driver.Text("acDays"), "29 days");
    // Assigning the language doesn't itself rebuild the caption, so the potential is dispatched
    // again after each change.
    TranslateObject::language = Language::Russian;
    ASSERT_TRUE(router.Dispatch("ChangeAcademyRating:296"));
    EXPECT_EQ(driver.Text("acDays"), "29 дней");
    TranslateObject::language = Language::German;
    ASSERT_TRUE(router.Dispatch("ChangeAcademyRating:100"));  // 29 x 61 days
    EXPECT_EQ(driver.Text("acDays"), "1 769 Tage");
    // Going back to 296 matters beyond the language: the form still holds 100 from the German
    // check, and the row below expects a potential of 40.
    TranslateObject::language = Language::English;
    ASSERT_TRUE(router.Dispatch("ChangeAcademyRating:296"));
    TapAndSettle("acRecruit");

    EXPECT_EQ(driver.ScaleOf("popupWindowAc").x, 0);
    EXPECT_EQ(screens.currentMenu, "academy");
    EXPECT_EQ(driver.Text("academyRow0ButtonText"), "Recruit");
    EXPECT_EQ(driver.Text("academyRow0Nick"), "Kid");
    // A new youngster starts at strength 39, so this one has a single point to gain before he
    // reaches his potential.
    EXPECT_EQ(driver.Text("academyRow0Strength"), "39");
    EXPECT_EQ(driver.Text("academyRow0Potential"), "40");
    EXPECT_TRUE(driver.Shown("academyRow0Role"));
    EXPECT_EQ(tree.Get(driver.Find("academyRow0Role"))->picture, "role_lurk");
    EXPECT_EQ(driver.Text("academyRow1ButtonText"), "Create");
    EXPECT_FALSE(driver.Shown("academyRow1Role"));
}

TEST_F(AcademyScreenTest, TheFormRefusesBadNicknamesAndPotentials) {
    ShowScreen("academy");
    // The potential of 60 is acceptable, which leaves the two-letter nickname as the only reason
    // to refuse. The form stays open behind the message, so the next inputs go straight into it.
    CreateThroughTheForm("ab", "60");
    EXPECT_EQ(driver.Text("popupText"), "Nickname is too short");
    CloseMessage();
    ASSERT_TRUE(router.Dispatch("ChangeAcademyNickname:Newcomer"));
    // Typing a bad potential is accepted by the action and refused only on confirming. 39 lies
    // just below the lowest accepted value despite the wording of the message, 150 fits in a byte
    // but exceeds 100, and "x" isn't a number.
    for (const char* potential : {"39", "150", "x"}) {
        ASSERT_TRUE(router.Dispatch("ChangeAcademyRating:" + std::string(potential)));
        TapAndSettle("acRecruit");
        EXPECT_EQ(driver.Text("popupText"), "Rating should be between 39 and 100") << potential;
        CloseMessage();
    }
    // 100 is the upper bound and is allowed, so the refusal that follows can come only from the
    // nickname, which is compared without regard to case.
    ASSERT_TRUE(router.Dispatch("ChangeAcademyRating:100"));
    Add(myTeam.get(), "veteran");
    ASSERT_TRUE(router.Dispatch("ChangeAcademyNickname:VETERAN"));  // a player of the squad
    TapAndSettle("acRecruit");
    EXPECT_EQ(driver.Text("popupText"), "A player with this nickname already exists");
    CloseMessage();
    // Both a missing academy and an empty one pass, since the refusals needn't have created one.
    EXPECT_FALSE(myTeam->academy && myTeam->academy->GetPlayersCount() > 0);
    TapAndSettle("popupAcClose");
}

TEST_F(AcademyScreenTest, AReadyYoungsterIsPromotedToTheBench) {
    ShowScreen("academy");
    CreateThroughTheForm("Kid", "40");
    TapAndSettle("academyRow0Button");
    EXPECT_EQ(driver.Text("popupText"), "Your player isn't ready yet");
    CloseMessage();
    // A potential of 40 takes 29 days. The row was drawn before they passed and isn't redrawn
    // here, so the press has to judge readiness from the academy's current state.
    for (int day = 0; day < 29; ++day) myTeam->academy->AddDay();
    TapAndSettle("academyRow0Button");
    EXPECT_EQ(driver.Text("popupText"), "The player has been placed on the bench of main roster");
    CloseMessage();
    // Five players from the fixture plus the promoted one, who is appended last. The nickname
    // lookup must give the same object as the squad, not a second player of that name.
    EXPECT_EQ(myTeam->players.size(), 6u);
    EXPECT_EQ(registry.playersInfo.GetPlayer("Kid"), myTeam->players.back());
    EXPECT_EQ(driver.Text("academyRow0Nick"), "Kid");  // rows stay until shown again
    ShowScreen("academy");
    EXPECT_EQ(driver.Text("academyRow0ButtonText"), "Create");
}

TEST_F(AcademyScreenTest, AnUpgradeShowsItsCostAndAsksOnlyWhenItCanBeBought) {
    // Exactly the price of the first upgrade: having just enough must count as enough, and the
    // purchase leaves 0.
    myTeam->money = 1'024;
    ShowScreen("academy");
    EXPECT_EQ(driver.Text("academyUpgradeCost"), "1 024 $");
    EXPECT_FALSE(LooksDisabled("academyUpgrade"));
    TapAndSettle("academyUpgrade");
    ASSERT_TRUE(QuestionOpen());
    EXPECT_EQ(driver.Text("popupAskText"), "Upgrade academy for: 1 024 $");
    // uAcad is 1 while the question waits for its answer and returns to 0 after either yes or no.
    EXPECT_EQ(academyScreen.uAcad, 1);
    Answer(true);
    EXPECT_EQ(academyScreen.uAcad, 0);
    EXPECT_EQ(myTeam->money, 0);
    EXPECT_EQ(driver.Text("academyLevelText"), "2");
    EXPECT_FLOAT_EQ(driver.PositionOf("academyLevelBar").y, -460);

    // Without the money the button looks disabled, and its press says why instead of asking.
    EXPECT_EQ(driver.Text("academyUpgradeCost"), "4 096 $");
    EXPECT_TRUE(LooksDisabled("academyUpgrade"));
    // The router reports the action as not allowed, yet the tap below still reaches the handler,
    // which gives the reason.
    EXPECT_FALSE(router.Allows("UpgradeAcademyInspector"));
    TapAndSettle("academyUpgrade");
    EXPECT_FALSE(QuestionOpen());
    EXPECT_EQ(driver.Text("popupText"), "Not enough money, needed: 4 096 $");
    CloseMessage();

    // A question closed without an answer arms nothing: the next press asks again.
    myTeam->money = 1'000'000;
    ShowScreen("academy");
    EXPECT_FALSE(LooksDisabled("academyUpgrade"));
    TapAndSettle("academyUpgrade");
    TapAndSettle("popupAskClose");
    // The level is still 2 after this second press, so it opened a fresh question and wasn't taken
    // as a yes to the abandoned one.
    TapAndSettle("academyUpgrade");
    EXPECT_TRUE(QuestionOpen());
    EXPECT_EQ(myTeam->academy->GetAcademyLevel(), 2);
    Answer(false);
    EXPECT_EQ(academyScreen.uAcad, 0);

    // Stage 0 stops the academy at level 4: the press names the management at once.
    myTeam->academy->academyLevel = 4;
    // The level was set directly, so the screen has to be shown again before the button's look can
    // be checked.
    ShowScreen("academy");
    EXPECT_TRUE(LooksDisabled("academyUpgrade"));
    TapAndSettle("academyUpgrade");
    EXPECT_FALSE(QuestionOpen());
    EXPECT_EQ(driver.Text("popupText"), "General management doesn't allow you to upgrade academy");
    EXPECT_EQ(myTeam->academy->GetAcademyLevel(), 4);
    CloseMessage();
}

// A youngster's row says when he will be ready; until then, and while the squad is full, his
// button looks disabled and its press says why.
TEST_F(AcademyScreenTest, ARecruitThatCanOnlyBeRefusedLooksDisabledAndSaysWhy) {
    ShowScreen("academy");
    // An empty row offers creation for free. Once a youngster holds the row, the cost text is
    // blank.
    EXPECT_EQ(driver.Text("academyRow0ButtonCost"), "Free");
    EXPECT_EQ(driver.Text("academyPlaces"), "Places taken: 0 / 6");
    CreateThroughTheForm("Kid", "41");
    EXPECT_EQ(driver.Text("academyPlaces"), "Places taken: 1 / 6");
    // 41 is two points above 39, so training takes 2 x 29 = 58 days.
    EXPECT_EQ(driver.Text("academyRow0Status"), "Ready in 58 days");
    EXPECT_EQ(driver.Text("academyRow0ButtonCost"), "");
    EXPECT_TRUE(LooksDisabled("academyRow0Button"));
    // The disabled look belongs to the youngster's own row. The next empty row can still create.
    EXPECT_FALSE(LooksDisabled("academyRow1Button"));
    TapAndSettle("academyRow0Button");
    EXPECT_EQ(driver.Text("popupText"), "Your player isn't ready yet");
    CloseMessage();

    for (int day = 0; day < 58; ++day) myTeam->academy->AddDay();
    // Readiness and room in the squad are separate conditions. With 11 players the status reads
    // "Ready" while the button looks disabled, and removing one player below makes it usable.
    FillSquad(*myTeam, 11, "m");
    ShowScreen("academy");
    EXPECT_EQ(driver.Text("academyRow0Status"), "Ready");
    EXPECT_TRUE(LooksDisabled("academyRow0Button"));
    TapAndSettle("academyRow0Button");
    EXPECT_EQ(driver.Text("popupText"), "Your squad is full");
    CloseMessage();
    myTeam->players.pop_back();
    ShowScreen("academy");
    EXPECT_FALSE(LooksDisabled("academyRow0Button"));

    // Six youngsters fill the academy: it says so, and no row creates any more.
    for (int i = 1; i < AcademyScreen::kRows; ++i) {
        // Kid already holds a place, so counting from 1 adds kid1 to kid5 and makes six. They go
        // straight into the academy without the form, hence the ShowScreen that follows.
        myTeam->academy->CreatePlayer(random, registry, "kid" + std::to_string(i), Role::Entry,
                                      Activity::Neutral, Nation::Russian, 50);
    }
    ShowScreen("academy");
    EXPECT_EQ(driver.Text("academyPlaces"), "Academy full: 6 / 6");
    EXPECT_EQ(driver.Text("academyRow5ButtonText"), "Recruit");
}

// The form shows the chosen role by its tile, its marker and its name, and the training time
// of the typed potential beside its caption.
TEST_F(AcademyScreenTest, TheFormMarksTheChosenRoleAndShowsTheTrainingTime) {
    ShowScreen("academy");
    TapAndSettle("academyRow0Button");
    EXPECT_EQ(driver.Text("acRoleName"), "Sniper");
    // The dash stands for no training time. It shows before a potential is typed and again for 39,
    // where there is no point to gain.
    EXPECT_EQ(driver.Text("acDays"), "—");
    TapAndSettle("acRole1");
    EXPECT_EQ(driver.Text("acRoleName"), "In-game Leader");
    const Color selected = layout.Role("selected");
    // Comparing the blue channel is enough here to tell a selected tile from an unselected one,
    // and the same goes for the markers below.
    EXPECT_EQ(driver.ColorOf("acRole1").b, selected.b);
    EXPECT_NE(driver.ColorOf("acRole2").b, selected.b);
    EXPECT_EQ(driver.ColorOf("acRoleMark1").b, FiveRolePopUp::kChosen.b);
    EXPECT_EQ(driver.ColorOf("acRoleMark2").b, FiveRolePopUp::kOther.b);
    ASSERT_TRUE(router.Dispatch("ChangeAcademyRating:70"));
    // 70 is 31 points above 39, and 31 x 29 = 899.
    EXPECT_EQ(driver.Text("acDays"), "899 days");
    ASSERT_TRUE(router.Dispatch("ChangeAcademyRating:39"));
    EXPECT_EQ(driver.Text("acDays"), "—");
    TapAndSettle("popupAcClose");
}

}  // namespace
}  // namespace quillor::test

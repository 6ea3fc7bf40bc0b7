// The academy screen and its creation form: rows, the level bar, creating, promoting and the
// upgrade question.

#include "ui/screens/AcademyScreen.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace quillor::test {
namespace {

class AcademyScreenTest : public ClubScreensFixture {
protected:
    AcademyScreenTest() { FillSquad(*myTeam, 5, "m"); }

    // Opens the form from an empty row, types the inputs and confirms.
    void CreateThroughTheForm(const std::string& nickname, const std::string& rating) {
        TapAndSettle("academyRow" + std::to_string(myTeam->academy ? myTeam->academy->GetPlayersCount() : 0) + "Button");
        ASSERT_EQ(driver.ScaleOf("popupWindowAc").x, 1);
        ASSERT_TRUE(router.Dispatch("ChangeAcademyNickname:" + nickname));
        ASSERT_TRUE(router.Dispatch("ChangeAcademyRating:" + rating));
        TapAndSettle("acRecruit");
    }
};

TEST_F(AcademyScreenTest, ANewYoungsterFillsTheFirstRowAndTheOthersInviteCreation) {
    ShowScreen("academy");
    EXPECT_EQ(driver.Text("academyLevelText"), "1");
    EXPECT_FLOAT_EQ(driver.PositionOf("academyLevelBar").y, -480);
    EXPECT_EQ(driver.Text("academyRow0ButtonText"), "Create");
    EXPECT_FALSE(driver.Shown("academyRow0Role"));

    TapAndSettle("academyRow0Button");
    TapAndSettle("acRole4");
    EXPECT_EQ(academyScreen.academyRole, 4);
    ASSERT_TRUE(router.Dispatch("ChangeAcademyNickname:Kid"));
    ASSERT_TRUE(router.Dispatch("ChangeAcademyRating:296"));  // low byte 40
    EXPECT_EQ(academyScreen.academyRating, 40);
    EXPECT_EQ(driver.Text("acDays"), "29 days");
    TranslateObject::language = Language::Russian;
    ASSERT_TRUE(router.Dispatch("ChangeAcademyRating:296"));
    EXPECT_EQ(driver.Text("acDays"), "29 дней");
    TranslateObject::language = Language::German;
    ASSERT_TRUE(router.Dispatch("ChangeAcademyRating:100"));  // 29 x 61 days
    EXPECT_EQ(driver.Text("acDays"), "1 769 Tage");
    TranslateObject::language = Language::English;
    ASSERT_TRUE(router.Dispatch("ChangeAcademyRating:296"));
    TapAndSettle("acRecruit");

    EXPECT_EQ(driver.ScaleOf("popupWindowAc").x, 0);
    EXPECT_EQ(screens.currentMenu, "academy");
    EXPECT_EQ(driver.Text("academyRow0ButtonText"), "Recruit");
    EXPECT_EQ(driver.Text("academyRow0Nick"), "Kid");
    EXPECT_EQ(driver.Text("academyRow0Strength"), "39");
    EXPECT_EQ(driver.Text("academyRow0Potential"), "40");
    EXPECT_TRUE(driver.Shown("academyRow0Role"));
    EXPECT_EQ(tree.Get(driver.Find("academyRow0Role"))->picture, "role_lurk");
    EXPECT_EQ(driver.Text("academyRow1ButtonText"), "Create");
    EXPECT_FALSE(driver.Shown("academyRow1Role"));
}

TEST_F(AcademyScreenTest, TheFormRefusesBadNicknamesAndPotentials) {
    ShowScreen("academy");
    CreateThroughTheForm("ab", "60");
    EXPECT_EQ(driver.Text("popupText"), "Nickname is too short");
    CloseMessage();
    ASSERT_TRUE(router.Dispatch("ChangeAcademyNickname:Newcomer"));
    for (const char* potential : {"39", "150", "x"}) {
        ASSERT_TRUE(router.Dispatch("ChangeAcademyRating:" + std::string(potential)));
        TapAndSettle("acRecruit");
        EXPECT_EQ(driver.Text("popupText"), "Rating should be between 39 and 100") << potential;
        CloseMessage();
    }
    ASSERT_TRUE(router.Dispatch("ChangeAcademyRating:100"));
    Add(myTeam.get(), "veteran");
    ASSERT_TRUE(router.Dispatch("ChangeAcademyNickname:VETERAN"));  // a player of the squad
    TapAndSettle("acRecruit");
    EXPECT_EQ(driver.Text("popupText"), "A player with this nickname already exists");
    CloseMessage();
    EXPECT_FALSE(myTeam->academy && myTeam->academy->GetPlayersCount() > 0);
    TapAndSettle("popupAcClose");
}

TEST_F(AcademyScreenTest, AReadyYoungsterIsPromotedToTheBench) {
    ShowScreen("academy");
    CreateThroughTheForm("Kid", "40");
    TapAndSettle("academyRow0Button");
    EXPECT_EQ(driver.Text("popupText"), "Your player isn't ready yet");
    CloseMessage();
    for (int day = 0; day < 29; ++day) myTeam->academy->AddDay();
    TapAndSettle("academyRow0Button");
    EXPECT_EQ(driver.Text("popupText"), "The player has been placed on the bench of main roster");
    CloseMessage();
    EXPECT_EQ(myTeam->players.size(), 6u);
    EXPECT_EQ(registry.playersInfo.GetPlayer("Kid"), myTeam->players.back());
    EXPECT_EQ(driver.Text("academyRow0Nick"), "Kid");  // rows stay until shown again
    ShowScreen("academy");
    EXPECT_EQ(driver.Text("academyRow0ButtonText"), "Create");
}

TEST_F(AcademyScreenTest, AnUpgradeAsksWithItsCostAndTheManagementStopsItAtStageZero) {
    myTeam->money = 1'024;
    ShowScreen("academy");
    TapAndSettle("academyUpgrade");
    ASSERT_TRUE(QuestionOpen());
    EXPECT_EQ(driver.Text("popupAskText"), "Upgrade academy for: 1 024 $");
    EXPECT_EQ(academyScreen.uAcad, 1);
    Answer(true);
    EXPECT_EQ(academyScreen.uAcad, 0);
    EXPECT_EQ(myTeam->money, 0);
    EXPECT_EQ(driver.Text("academyLevelText"), "2");
    EXPECT_FLOAT_EQ(driver.PositionOf("academyLevelBar").y, -460);

    TapAndSettle("academyUpgrade");
    Answer(true);
    EXPECT_EQ(driver.Text("popupText"), "Not enough money, needed: 4 096 $");
    CloseMessage();

    // A question closed without an answer arms nothing: the next press asks again.
    myTeam->money = 1'000'000;
    TapAndSettle("academyUpgrade");
    TapAndSettle("popupAskClose");
    TapAndSettle("academyUpgrade");
    EXPECT_TRUE(QuestionOpen());
    EXPECT_EQ(myTeam->academy->GetAcademyLevel(), 2);
    Answer(false);
    EXPECT_EQ(academyScreen.uAcad, 0);

    myTeam->academy->academyLevel = 4;
    TapAndSettle("academyUpgrade");
    Answer(true);
    EXPECT_EQ(driver.Text("popupText"), "General management doesn't allow you to upgrade academy");
    EXPECT_EQ(myTeam->academy->GetAcademyLevel(), 4);
    CloseMessage();
}

}  // namespace
}  // namespace quillor::test

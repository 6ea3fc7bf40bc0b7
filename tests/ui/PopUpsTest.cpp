// The message and question pop-ups, the academy form and the description panel: what each
// answer runs and where it leads, and that pop-ups wait for each other.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "UiFixture.h"

namespace quillor {
namespace {

// Settle lets running animations finish; checks made before it see what a call did at once.
class PopUps : public test::UiFixture {
protected:
    // Asks a question whose answer leads to "sponsor" and records the answers it gets.
    void Ask(bool dontSwitch) {
        // The action only records the answer, so a test can tell yes, no and never answered (an
        // empty list) apart.
        screens.popupQuest = [this](bool yes) -> uint8_t {
            answers.push_back(yes);
            return 1;
        };
        // The action, the target screen and the flag are set before the question is shown, since
        // ShowPopUpAsk itself takes only the text and a switch.
        screens.changeQuest = "sponsor";
        screens.dontSwitchMenuDemand = dontSwitch;
        screens.ShowPopUpAsk("Sign this contract?", false);
        Settle();
    }

    std::vector<bool> answers;
};

TEST_F(PopUps, OpeningAnOpenMessageOnlyChangesItsText) {
    screens.ShowPopUp("first");
    Settle();
    // No Settle follows this call: the text must change at once, with the window still at full
    // scale, the lock free and no routine started.
    screens.ShowPopUp("second");
    EXPECT_EQ(driver.Text("popupText"), "second");
    EXPECT_EQ(driver.ScaleOf("popupWindow").x, 1);
    EXPECT_FALSE(screens.transition);
    EXPECT_EQ(scheduler.RunningCount(), 0);
}

TEST_F(PopUps, TwoPopUpsOpenOneAfterTheOther) {
    screens.ShowPopUp("message");
    screens.ShowPopUpAc();
    // This stops at the frame in which the message reaches full scale. The academy form must still
    // be at 0 then, which shows that it waited instead of growing alongside.
    driver.RunUntil([&] { return driver.ScaleOf("popupWindow").x == 1; }, 100);
    EXPECT_EQ(driver.ScaleOf("popupWindowAc").x, 0);
    Settle();
    EXPECT_EQ(driver.ScaleOf("popupWindowAc").x, 1);
    screens.HidePopUpAc();
    Settle();
    EXPECT_EQ(driver.ScaleOf("popupWindowAc").x, 0);
}

// One row of the answer table: yes picks the button, switchMenu is the argument that button
// passes, dontSwitch is the flag set with the question, and switches is the expected outcome. The
// screen changes when switchMenu is set and either the answer is yes or dontSwitch is off.
struct AnswerCase {
    const char* name;
    bool yes;
    bool switchMenu;
    bool dontSwitch;
    bool switches;
};

TEST_F(PopUps, AnswerRunsThePendingActionThenLeadsWhereTheButtonAndFlagSay) {
    const AnswerCase cases[] = {
        {"yes, switching button", true, true, false, true},
        {"yes ignores the keep-screen flag", true, true, true, true},
        {"yes, button that stays", true, false, false, false},
        {"no, switching button", false, true, false, true},
        {"no with the keep-screen flag stays", false, true, true, false},
        {"no, button that stays", false, false, false, false},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A case that switched leaves "sponsor" on, so each case goes back to the starting screen
        // and forgets the earlier answers.
        ShowScreen("sponsoroffer");
        answers.clear();
        Ask(c.dontSwitch);
        if (c.yes) {
            screens.AgreePopUpAsk(c.switchMenu);
        } else {
            screens.DisagreePopUpAsk(c.switchMenu);
        }
        // Checked before Settle: answering clears the flag at once, not when the closing animation
        // ends.
        EXPECT_FALSE(screens.dontSwitchMenuDemand);
        Settle();
        EXPECT_EQ(answers, std::vector<bool>{c.yes});
        EXPECT_EQ(screens.currentMenu, c.switches ? "sponsor" : "sponsoroffer");
        EXPECT_EQ(driver.Shown("sponsorUI"), c.switches);
        EXPECT_EQ(driver.ScaleOf("popupWindowAsk").x, 0);
    }
}

TEST_F(PopUps, DecliningAKeepScreenQuestionDoesNotAffectTheNextQuestion) {
    ShowScreen("sponsoroffer");
    // Both rounds give the same answer with the same button, and only the flag differs: the first
    // stays on "sponsoroffer", the second goes on to "sponsor".
    Ask(true);
    screens.DisagreePopUpAsk(true);
    Settle();
    EXPECT_EQ(screens.currentMenu, "sponsoroffer");

    Ask(false);
    screens.DisagreePopUpAsk(true);
    Settle();
    EXPECT_EQ(screens.currentMenu, "sponsor");
}

TEST_F(PopUps, ClosingUnansweredRunsNothingAndClearsTheKeepScreenFlag) {
    ShowScreen("sponsoroffer");
    Ask(true);
    // Closing is not the same as answering no: the action does not run at all, so the list stays
    // empty.
    screens.HidePopUpAsk();
    Settle();
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(screens.dontSwitchMenuDemand);
    EXPECT_EQ(screens.currentMenu, "sponsoroffer");
    EXPECT_EQ(driver.ScaleOf("popupWindowAsk").x, 0);
    EXPECT_EQ(screens.changeQuest, "sponsor");  // kept until the next question
}

// A question the game waits on (the veto's watch-or-skip) has no close icon and stays open on
// the back action, so that the career cannot be left hanging; the next question closes again.
TEST_F(PopUps, AQuestionThatMustBeAnsweredCannotBeClosedUnanswered) {
    ShowScreen("menu");
    // This is set before the question is shown and is not reset by the test. The second question
    // below has its close icon back, so the requirement must end with the answered question.
    screens.answerRequired = true;
    Ask(false);
    EXPECT_FALSE(driver.Shown("popupAskClose"));
    EXPECT_FALSE(driver.Tap("popupAskClose"));
    // Both actions are still found and dispatched, hence true, but they leave the question open.
    ASSERT_TRUE(router.Dispatch("Back"));
    ASSERT_TRUE(router.Dispatch("HidePopUpAsk"));
    Settle();
    EXPECT_EQ(driver.ScaleOf("popupWindowAsk").x, 1);
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(driver.Tap("popupAskNo"));
    Settle();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(driver.ScaleOf("popupWindowAsk").x, 0);

    Ask(false);
    EXPECT_TRUE(driver.Shown("popupAskClose"));
    ASSERT_TRUE(router.Dispatch("Back"));
    Settle();
    EXPECT_EQ(driver.ScaleOf("popupWindowAsk").x, 0);
}

// A question is asked whole: a question that replaces one still open takes nothing of it
// over, neither its keep-the-screen-on-no nor its must-be-answered.
TEST_F(PopUps, AQuestionReplacingAnOpenOneKeepsNothingOfIt) {
    ShowScreen("sponsoroffer");
    // This first question sets every option away from what the second one expects, so anything
    // carried over would show.
    screens.Ask({.text = "Sign this contract?",
                 .onAnswer = [this](bool yes) -> uint8_t {
                     answers.push_back(yes);
                     return 1;
                 },
                 .next = "menu",
                 .stayOnNo = true,
                 .mustAnswer = true,
                 .yesCaption = "Sign",
                 .noCaption = "Later"});
    Settle();
    EXPECT_EQ(driver.Text("popupAskYesCaption"), "Sign");
    EXPECT_EQ(driver.Text("popupAskNoCaption"), "Later");
    EXPECT_FALSE(driver.Shown("popupAskClose"));

    // The action keeps a reference to this local list, so the list has to live until the question
    // is answered.
    std::vector<bool> second;
    // Only text, action and target are given; the captions, the close icon and the behaviour on no
    // must come from the defaults.
    screens.Ask({.text = "Buy this player?",
                 .onAnswer = [&second](bool yes) -> uint8_t {
                     second.push_back(yes);
                     return 0;
                 },
                 .next = "team"});
    Settle();
    EXPECT_EQ(driver.Text("popupAskText"), "Buy this player?");
    EXPECT_EQ(driver.Text("popupAskYesCaption"), "Yes");
    EXPECT_EQ(driver.Text("popupAskNoCaption"), "No");
    EXPECT_TRUE(driver.Shown("popupAskClose"));
    // The 1 after the colon asks for the switch. Had stayOnNo survived from the first question,
    // this no would stay on "sponsoroffer" instead of leading to "team".
    ASSERT_TRUE(router.Dispatch("DisagreePopUpAsk:1"));
    Settle();
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(second, std::vector<bool>{false});
    EXPECT_EQ(screens.currentMenu, "team");
    EXPECT_FALSE(screens.showAddAgree);
}

TEST_F(PopUps, AnswerWithoutAPendingActionStillCloses) {
    ShowScreen("menu");
    // No action has been set in this test, so the answer has nothing to run and must still close
    // the window.
    screens.ShowPopUpAsk("?", false);
    Settle();
    screens.AgreePopUpAsk(false);
    Settle();
    EXPECT_EQ(driver.ScaleOf("popupWindowAsk").x, 0);
}

TEST_F(PopUps, TappingYesRunsThePendingActionOnlyOnceTheQuestionIsOpen) {
    ShowScreen("menu");
    screens.popupQuest = [this](bool yes) -> uint8_t {
        answers.push_back(yes);
        return 1;
    };
    screens.changeQuest = "team";
    EXPECT_FALSE(driver.Tap("popupAskYes"));  // closed: nothing to press
    EXPECT_TRUE(answers.empty());

    screens.ShowPopUpAsk("Buy this player?", false);
    Settle();
    EXPECT_TRUE(driver.Tap("popupAskYes"));
    // The action runs within the tap itself; the change to "team" is checked only after Settle.
    EXPECT_EQ(answers, std::vector<bool>{true});
    Settle();
    EXPECT_EQ(screens.currentMenu, "team");
    EXPECT_EQ(driver.ScaleOf("popupWindowAsk").x, 0);
}

TEST_F(PopUps, OpenMessageCoversTheButtonsBelowIt) {
    ShowScreen("settings");
    screens.ShowPopUp("covering");
    Settle();
    // The refused tap must also leave the language alone; the same tap changes it once the message
    // is closed.
    EXPECT_FALSE(driver.Tap("languageLeft"));
    EXPECT_EQ(language, Language::English);
    EXPECT_TRUE(driver.Tap("popupClose"));
    Settle();
    EXPECT_TRUE(driver.Tap("languageLeft"));
    EXPECT_EQ(language, Language::German);
}

TEST_F(PopUps, DescriptionOpensBesideTheLockAndReversesCleanly) {
    ShowScreen("menu");
    const LayoutHandle panel = layout["descriptionPanel"];
    screens.SwitchMenu("team");  // holds the lock for a quarter second
    screens.PopUpDesc(panel);
    EXPECT_EQ(screens.animatedRect, panel);
    // Four frames in, the panel is already growing while the switch still holds the lock, so the
    // panel does not wait for it as the other pop-ups do.
    driver.RunFrames(4);
    EXPECT_GT(driver.ScaleOf("descriptionPanel").x, 0);
    EXPECT_TRUE(screens.transition);
    // The close starts from a partly grown panel, and both axes must still end at exactly 0.
    screens.PopDownDesc();  // halfway: the close takes over
    Settle();
    EXPECT_EQ(driver.ScaleOf("descriptionPanel").x, 0);
    EXPECT_EQ(driver.ScaleOf("descriptionPanel").y, 0);
}

TEST_F(PopUps, DescriptionActionsFindThePanelByName) {
    EXPECT_TRUE(router.Dispatch("PopUpDesc:descriptionPanel"));
    Settle();
    EXPECT_EQ(driver.ScaleOf("descriptionPanel").x, 1);
    EXPECT_TRUE(driver.Tap("descriptionClose"));
    Settle();
    EXPECT_EQ(driver.ScaleOf("descriptionPanel").x, 0);
    // An unknown panel makes the dispatch fail and logs one warning; the count of 1 also shows
    // that the valid calls before it logged none.
    EXPECT_FALSE(router.Dispatch("PopUpDesc:noSuchPanel"));
    EXPECT_EQ(log.warnings.size(), 1u);
}

// ---- The stack of open pop-ups ----

TEST_F(PopUps, TheLastPopUpOpenedIsOnTopAndAloneTakesTouches) {
    ShowScreen("menu");
    Ask(false);
    EXPECT_FALSE(driver.Tap("menu_team")) << "the question's shade covers the menu frame";
    screens.ShowPopUp("Not enough money");
    Settle();
    // The message was opened after the question, so it is the top modal. Closing it hands touches
    // back to the question, and closing that one frees the menu.
    EXPECT_EQ(tree.TopModal(), layout["popupWindow"]);
    EXPECT_FALSE(driver.Tap("popupAskYes")) << "the question waits under the message";
    ASSERT_TRUE(driver.Tap("popupClose"));
    Settle();
    EXPECT_EQ(tree.TopModal(), layout["popupWindowAsk"]);
    ASSERT_TRUE(driver.Tap("popupAskNo"));
    Settle();
    EXPECT_TRUE(tree.TopModal().IsNull());
    EXPECT_TRUE(driver.Tap("menu_team"));
    Settle();
    EXPECT_EQ(screens.currentMenu, "team");
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(PopUps, BackClosesTheTopPopUpThenLeavesForTheMenuThenAsksToQuit) {
    int quits = 0;
    // The counter stands in for quitting, so the test can see whether and how often it is asked
    // for.
    screens.quitGame = [&] { ++quits; };
    ShowScreen("team");
    screens.ShowPopUpAc();
    screens.ShowPopUp("Nickname taken");
    Settle();

    ASSERT_TRUE(router.Dispatch("Back"));
    Settle();
    EXPECT_EQ(driver.ScaleOf("popupWindow").x, 0) << "the message, opened last, closes first";
    EXPECT_EQ(driver.ScaleOf("popupWindowAc").x, 1);
    router.Dispatch("Back");
    Settle();
    EXPECT_EQ(driver.ScaleOf("popupWindowAc").x, 0);
    EXPECT_EQ(screens.currentMenu, "team");

    router.Dispatch("Back");
    Settle();
    EXPECT_EQ(screens.currentMenu, "menu");
    router.Dispatch("Back");
    Settle();
    EXPECT_EQ(driver.ScaleOf("popupWindowAsk").x, 1) << "the main menu asks before quitting";
    // Back on the quit question only closes it, so the count stays 0; the next back has to ask
    // again before yes can quit.
    router.Dispatch("Back");
    Settle();
    EXPECT_EQ(driver.ScaleOf("popupWindowAsk").x, 0) << "back again closes the question";
    EXPECT_EQ(quits, 0);
    router.Dispatch("Back");
    Settle();
    ASSERT_TRUE(driver.Tap("popupAskYes"));
    Settle();
    EXPECT_EQ(quits, 1);
}

TEST_F(PopUps, BackDoesNothingOnTheVetoTheMatchOrTheTeamChoice) {
    // Back must neither change the screen nor bring up the quit question on any of these three.
    for (const char* screen : {"pickban", "match", "teamchoice"}) {
        ShowScreen(screen);
        router.Dispatch("Back");
        Settle();
        EXPECT_EQ(screens.currentMenu, screen);
        EXPECT_EQ(driver.ScaleOf("popupWindowAsk").x, 0) << screen;
    }
}

}  // namespace
}  // namespace quillor

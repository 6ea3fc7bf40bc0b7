// The day advance as the controller runs it: which matches are announced and which results are
// shown by the results setting, the first day of a month, and the stage change.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "career/CareerAutopilot.h"
#include "career/Manager.h"
#include "support/GameFixture.h"
#include "ui/framework/HeadlessDriver.h"

namespace quillor {
namespace {

class CareerDay : public test::GameFixture {
protected:
    CareerDay() {
        manager = std::make_unique<Manager>(platform, ShippedUiData(), ShippedWorld());
        driver = std::make_unique<HeadlessDriver>(platform.layout, platform.scheduler, manager->actions);
        autopilot = std::make_unique<CareerAutopilot>(*manager, *driver);
    }
    void TearDown() override {
        manager->screens.StopRoutines();
        autopilot.reset();
        driver.reset();
        manager.reset();
        GameFixture::TearDown();
    }

    // Presses next day and runs the day to its end, recording every screen switch and every
    // message pop-up on the way; the user's own matches are vetoed and skipped.
    void RunDayRecording() {
        std::string lastScreen = m().screens.currentMenu;
        std::string lastPopUp;
        // A day without a wait runs whole inside NextDay: its last switch is seen afterwards.
        m().NextDay();
        ASSERT_TRUE(driver->RunUntil(
            [&] {
                if (m().screens.currentMenu != lastScreen) {
                    lastScreen = m().screens.currentMenu;
                    screens.push_back(lastScreen);
                }
                const std::string& text = driver->Text("popupText");
                if (driver->ScaleOf("popupWindow").x > 0 && text != lastPopUp) {
                    lastPopUp = text;
                    popUps.push_back(text);
                }
                if (m().screens.currentMenu == "results" && !m().screens.transition) {
                    m().SwitchMenu("menu");
                }
                return !Manager::nextDay;
            },
            400000));
    }

    Manager& m() { return *manager; }

    std::unique_ptr<Manager> manager;
    std::unique_ptr<HeadlessDriver> driver;
    std::unique_ptr<CareerAutopilot> autopilot;
    std::vector<std::string> screens;
    std::vector<std::string> popUps;
};

// With the setting "own matches only" every computer match of the day is named in a pop-up
// and no results screen opens.
TEST_F(CareerDay, OwnMatchesOnlyShowsPopUpsAndNoResults) {
    ASSERT_TRUE(autopilot->Begin(std::string("Free")));  // not a club: the best-ranked offer
    m().myTeam->currentTournament = -1;
    Manager::skipResults = 2;
    // Days until one with computer matches.
    for (int i = 0; i < 40 && m().matchSave.GetIndex() == 0; ++i) RunDayRecording();
    ASSERT_GT(m().matchSave.GetIndex(), 0);
    EXPECT_FALSE(popUps.empty());
    for (const std::string& text : popUps) {
        EXPECT_NE(text.find(" vs "), std::string::npos) << text;
        EXPECT_NE(text.find(", BO"), std::string::npos) << text;
    }
    for (const std::string& screen : screens) EXPECT_NE(screen, "results");
}

// With "everything" the results screen follows every match and no match is announced.
TEST_F(CareerDay, EverythingShowsEveryResult) {
    ASSERT_TRUE(autopilot->Begin(std::nullopt));
    Manager::skipResults = 0;
    for (int i = 0; i < 40 && m().matchSave.GetIndex() == 0; ++i) RunDayRecording();
    const int32_t matches = m().matchSave.GetIndex();
    ASSERT_GT(matches, 0);
    int results = 0;
    for (const std::string& screen : screens) results += screen == "results";
    EXPECT_EQ(results, matches);
    for (const std::string& text : popUps) EXPECT_EQ(text.find(" vs "), std::string::npos) << text;
}

// On the first day of a month the karma moves by exactly five, a dissatisfied computer team
// shakes up its roster, and the sponsor offers open.
TEST_F(CareerDay, FirstDayOfAMonthReviewsSponsorsAndShakesUpRosters) {
    ASSERT_TRUE(autopilot->Begin(std::nullopt));
    while (Manager::day < 30) ASSERT_TRUE(autopilot->PlayDay()) << autopilot->Problem();
    std::shared_ptr<Team> unhappy;
    for (std::size_t i = 1; i < m().definedTeams.teams.size(); ++i) {
        if (m().definedTeams.teams[i] != m().myTeam) {
            unhappy = m().definedTeams.teams[i];
            break;
        }
    }
    unhappy->wantsChanges = 31;
    const int32_t karma = Manager::sponsorKarma;
    RunDayRecording();
    EXPECT_EQ(Manager::day, 31);
    EXPECT_EQ(std::abs(Manager::sponsorKarma - karma), 5);
    EXPECT_EQ(unhappy->wantsChanges, 0);
    EXPECT_FALSE(unhappy->taskSponsor.name.empty()) << "a computer team signs a new contract";
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.back(), "sponsor");
}

// Experience that crosses a stage border at the end of a day opens the team choice.
TEST_F(CareerDay, AStageChangeOpensTheTeamChoice) {
    ASSERT_TRUE(autopilot->Begin(std::nullopt));
    Manager::stagexp = 499'000;
    RunDayRecording();
    EXPECT_EQ(Manager::stage, 1);
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.back(), "teamchoice");
    ASSERT_TRUE(driver->RunUntil([&] { return driver->Shown("teamChoiceUI"); }, 500));
    EXPECT_TRUE(driver->Shown("staybutt")) << "from stage 1 on the user may stay";
}

// The day advance discards each match once its result is in. The veto and match screens keep
// plain pointers to the match they showed; they must let go of it then, or a later tap on the
// veto screen's buttons or a kill-feed line reads freed memory (the sanitizer build reports
// it). The user's match is vetoed and watched here, so both screens held it.
TEST_F(CareerDay, TheScreensLetGoOfADiscardedMatch) {
    ASSERT_TRUE(autopilot->Begin(std::nullopt));
    platform.scheduler.SetTimeScale(1.0e4f);  // the watched match's pauses pass at once
    bool watched = false;
    for (int i = 0; i < 60 && !watched; ++i) {
        m().NextDay();
        ASSERT_TRUE(driver->RunUntil(
            [&] {
                VetoScreen& veto = m().vetoScreen;
                if (!m().screens.transition && veto.match != nullptr &&
                    m().screens.currentMenu == "pickban") {
                    for (int map = 0; map < kMapCount && veto.banCounter < 6; ++map) {
                        if (!veto.Taken(map)) m().ChooseMap(map);
                    }
                    if (veto.banCounter >= 6) {
                        m().DisagreePopUpAsk(true);  // watch it
                        watched = true;
                    }
                }
                if (m().screens.currentMenu == "results" && !m().screens.transition) {
                    m().SwitchMenu("menu");
                }
                return !Manager::nextDay;
            },
            400000))
            << "day " << Manager::day;
    }
    ASSERT_TRUE(watched) << "the user's team played no match in 60 days";
    EXPECT_EQ(m().vetoScreen.match, nullptr);
    m().PickBanRefresh();
    m().ChangePlayerTeam1();
    m().matchScreen.KillFeed("someone", Weapon::AWP, "nobody");
    platform.scheduler.SetTimeScale(1.0f);
}

// A calendar whose last event ends ends the career: the last match day opens the summary of
// the career, the next-day button no longer advances (it shows the summary again), and the
// summary's button starts a new career.
TEST_F(CareerDay, TheEndOfTheCalendarShowsTheCareersSummaryAndNoMoreDays) {
    ASSERT_TRUE(autopilot->Begin(std::nullopt));
    m().events.SetTournaments(m().events.Tier3(3, *platform.random));  // days 3 to 9
    while (!m().CalendarOver()) ASSERT_TRUE(autopilot->PlayDay()) << autopilot->Problem();
    EXPECT_EQ(Manager::day, 9);
    EXPECT_EQ(m().events.At(0)->state, 2);
    ASSERT_TRUE(driver->RunUntil(
        [&] { return driver->Shown("careerEndUI") && !m().screens.transition; }, 500));
    const CareerHistory& history = m().history;
    ASSERT_GT(history.matchesPlayed, 0) << "the club registered for the event and played";
    EXPECT_EQ(driver->Text("careerEndClub"), m().myTeam->teamName);
    EXPECT_EQ(driver->Text("careerEndSeasons"), "1");
    EXPECT_EQ(driver->Text("careerEndMatches"), std::to_string(history.matchesPlayed));
    EXPECT_EQ(driver->Text("careerEndWins"), std::to_string(history.matchesWon));
    EXPECT_EQ(history.titles[3], m().events.At(0)->placements[0] == m().myTeam ? 1 : 0);
    for (std::size_t tier = 0; tier < history.titles.size(); ++tier) {
        EXPECT_EQ(driver->Text("careerEndTier" + std::to_string(tier)), std::to_string(history.titles[tier]));
    }
    EXPECT_EQ(driver->Text("careerEndTitles"), std::to_string(history.titles[3]))
        << "an online event is the only one the calendar had";
    EXPECT_GT(history.bestPlace, 0);
    EXPECT_EQ(driver->Text("careerEndBest"), "#" + std::to_string(history.bestPlace));
    EXPECT_EQ(driver->Text("careerEndPlayer0"), history.MostAppearances(1)[0].nickname);
    EXPECT_EQ(driver->Text("careerEndPlayerMatches0"),
              std::to_string(history.MostAppearances(1)[0].matches));

    m().SwitchMenu("menu");
    ASSERT_TRUE(driver->RunUntil([&] { return driver->Shown("mainUI") && !m().screens.transition; }, 500));
    // The last final's result is still open over the menu; the player reads it and closes it.
    if (driver->ScaleOf("popupWindow").x > 0) {
        ASSERT_TRUE(driver->Tap("popupClose"));
        driver->RunUntil([&] { return !m().screens.transition; }, 500);
    }
    ASSERT_TRUE(driver->Tap("nextDayButton"));
    ASSERT_TRUE(driver->RunUntil([&] { return driver->Shown("careerEndUI") && !m().screens.transition; }, 500));
    EXPECT_EQ(Manager::day, 9) << "no day past the calendar";
    EXPECT_FALSE(autopilot->PlayDay());

    ASSERT_TRUE(driver->Tap("careerEndNewCareer"));
    EXPECT_TRUE(Manager::dontsaveprogress);
    ASSERT_TRUE(driver->RunUntil([&] { return platform.app.QuitRequested(); }, 1000));
}

// Closing the app in the middle of a day (the user's veto open, or a results screen waiting)
// finishes the day without screens before the career is saved: no match of the day is left
// unplayed.
TEST_F(CareerDay, QuittingDuringADayFinishesItBeforeSaving) {
    ASSERT_TRUE(autopilot->Begin(std::nullopt));
    int saves = 0;
    int32_t savedDay = 0;
    bool midDayAtSave = true;
    m().saveGame = [&] {
        ++saves;
        savedDay = Manager::day;
        midDayAtSave = Manager::nextDay;
        return Status::Success();
    };
    // Days until one stops for the user: a veto of its own, or a results screen.
    bool stopped = false;
    for (int i = 0; i < 200 && !stopped; ++i) {
        m().NextDay();
        driver->RunFrames(200);
        stopped = Manager::nextDay;
    }
    ASSERT_TRUE(stopped) << "no day stopped for the user in 200 days";
    const int32_t day = Manager::day;
    platform.app.RunQuitHandlers();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(savedDay, day);
    EXPECT_FALSE(midDayAtSave) << "the day must be over when the career is saved";
    for (const auto& tournament : m().events.tournamentList1) {
        for (const auto& group : tournament->groups) {
            for (const auto& match : group.matches) {
                if (match.day == day && match.team1 && match.team2) {
                    EXPECT_NE(match.winner, 0) << tournament->title << " left a match unplayed";
                }
            }
        }
    }
    EXPECT_TRUE(log->warnings.empty()) << log->warnings.front();
}

}  // namespace
}  // namespace quillor

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "career/Manager.h"
#include "core/RoleCoverage.h"
#include "core/Team.h"
#include "core/TinyWorld.h"
#include "support/GameFixture.h"
#include "ui/framework/HeadlessDriver.h"

namespace quillor {
namespace {

class ManagerTest : public test::GameFixture {
protected:
    // The order matters: routines are stopped while the manager they use is alive, then the
    // manager goes, then the platform it was built on.
    void TearDown() override {
        if (manager) manager->screens.StopRoutines();
        manager.reset();
        GameFixture::TearDown();
    }

    // Start is not called here, so a case can still replace hooks after construction and before
    // the start-up runs.
    Manager& Make() {
        manager = std::make_unique<Manager>(platform, ShippedUiData(), ShippedWorld());
        driver = std::make_unique<HeadlessDriver>(platform.layout, platform.scheduler, manager->actions);
        return *manager;
    }

    std::unique_ptr<Manager> manager;
    std::unique_ptr<HeadlessDriver> driver;
};

TEST_F(ManagerTest, CreationMakesTheMainInstanceAndShowsTheWelcome) {
    Manager& m = Make();
    EXPECT_EQ(Manager::mainInstance, &m);
    EXPECT_TRUE(driver->Shown("welcomeUI"));
    EXPECT_FALSE(driver->Shown("mainUI"));
    // The expected text comes from the translation table and not from a literal, so rewording the
    // entry does not break the case.
    EXPECT_EQ(m.GetTranslate(60), driver->Text("welcomeText"));
}

// Every fixed label of every screen finds its text in the translation table.
TEST_F(ManagerTest, EveryTranslatedLabelHasATableEntry) {
    Manager& m = Make();
    EXPECT_TRUE(m.labels.UnknownKeys().empty()) << "unknown key: " << m.labels.UnknownKeys().front();
}

TEST_F(ManagerTest, CareerValuesStartAtTheirInitialValues) {
    Manager& m = Make();
    EXPECT_EQ(Manager::day, 1);
    EXPECT_EQ(Manager::stage, 0);
    EXPECT_EQ(Manager::stagexp, 0);
    EXPECT_EQ(Manager::sponsorKarma, 50);
    EXPECT_EQ(Manager::influence, 25000);
    EXPECT_EQ(Manager::tournamentList, 1);
    EXPECT_EQ(Manager::save, 1);
    EXPECT_EQ(Manager::adaptiveDifficulty, 200);
    EXPECT_EQ(Manager::rateSetting, 1);
    // One frame lasts 1/64 of a second, 0.015625, which matches rate setting 1 and its label "64".
    EXPECT_FLOAT_EQ(Manager::frameTime, 0.015625f);
    EXPECT_EQ(Manager::skipResults, 1);
    EXPECT_FALSE(Manager::nextDay);
    EXPECT_FALSE(Manager::dontsaveprogress);
    EXPECT_EQ(m.tutor, 0);
    EXPECT_EQ(m.roles.size(), 6u);
    EXPECT_EQ(m.nations.size(), 37u);
}

// Every button of the menu frame leads to the screen it names, through a real tap.
TEST_F(ManagerTest, MenuFrameButtonsOpenTheirScreens) {
    Manager& m = Make();
    m.Start();
    driver->RunFrames(40);
    // The welcome is hidden by hand so that the menu can be tested without playing through the
    // start of a career.
    platform.layout.SetActive(m.layout["welcomeUI"], false);
    m.SwitchMenu("menu");
    ASSERT_TRUE(driver->RunUntil([&] { return !m.screens.transition && driver->Shown("mainUI"); }, 200));
    const std::pair<const char*, const char*> buttons[] = {
        {"menu_team", "teamUI"},         {"menu_transfers", "transfersUI"},
        {"menu_training", "trainingUI"}, {"menu_academy", "academyUI"},
        {"menu_merch", "merchUI"},       {"menu_league", "leagueUI"},
        {"menu_sponsoroffer", "sponsorOfferUI"}, {"menu_event", "eventUI"},
        {"menu_stats", "statsUI"},       {"menu_settings", "settingsUI"},
        {"menu_menu", "mainUI"},
    };
    for (const auto& [button, panel] : buttons) {
        ASSERT_TRUE(driver->Tap(button)) << button;
        // The next tap has to wait for the running transition to end, otherwise the following
        // button would be pressed in the middle of a screen change.
        EXPECT_TRUE(driver->RunUntil([&] { return !m.screens.transition && driver->Shown(panel); }, 200))
            << button << " did not open " << panel;
        // The menu frame must stay visible on each of these screens, since the next button of the
        // list is tapped on it.
        EXPECT_TRUE(driver->Shown("menuUI"));
    }
    EXPECT_TRUE(log->warnings.empty()) << log->warnings.front();
}

// The team's role flags, which the opening duel reads, follow the whole roster from the moment
// the main menu opens: a sniper on the bench alone sets the sniper flag then and not before, a
// flag left over from an earlier roster is cleared, and other screens leave them alone.
TEST_F(ManagerTest, OpeningTheMainMenuStoresTheWholeRostersRoleCoverage) {
    Manager& m = Make();
    m.Start();
    driver->RunFrames(40);
    platform.layout.SetActive(m.layout["welcomeUI"], false);
    ASSERT_TRUE(m.myTeam);
    Team& team = *m.myTeam;
    const Role lineUp[] = {Role::Entry, Role::IGL, Role::Support, Role::Entry, Role::IGL};
    team.players.clear();
    int n = 0;
    for (const Role role : lineUp) {
        team.players.push_back(test::MakePlayer("lineup" + std::to_string(n++), team.teamName, role));
    }
    team.players.push_back(test::MakePlayer("benchSniper", team.teamName, Role::Sniper));
    team.HasRoles();
    team.lurk = true;  // left over from an earlier roster
    const RoleCoverage before = team.Roles();
    ASSERT_FALSE(before.sniper);

    const auto show = [&](const char* screen, const char* panel) {
        m.SwitchMenu(screen);
        ASSERT_TRUE(driver->RunUntil([&] { return !m.screens.transition && driver->Shown(panel); }, 200))
            << screen;
    };
    show("team", "teamUI");
    EXPECT_EQ(team.Roles(), before);
    m.dashboard.MainMenuUpdate();  // the dashboard alone writes nothing
    EXPECT_EQ(team.Roles(), before);

    show("menu", "mainUI");
    EXPECT_TRUE(team.sniper);
    EXPECT_FALSE(team.lurk);
    EXPECT_EQ(team.Roles(), RoleCoverage::Of(team.players));
    show("team", "teamUI");
    EXPECT_TRUE(team.sniper);
}

TEST_F(ManagerTest, SettingsScreenShowsTheFrameRateRing) {
    Manager& m = Make();
    platform.layout.SetActive(m.layout["welcomeUI"], false);
    m.SwitchMenu("settings");
    ASSERT_TRUE(driver->RunUntil([&] { return !m.screens.transition && driver->Shown("settingsUI"); }, 200));
    EXPECT_EQ(driver->Text("framerateText"), "64");
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(driver->Tap("framerateRight"));
        seen.push_back(driver->Text("framerateText"));
    }
    // The ring starts at 64, so three steps to the right pass 32 and 128 and come back to it. The
    // stored setting is therefore 1 again, as at the start.
    EXPECT_EQ(seen, (std::vector<std::string>{"32", "128", "64"}));
    EXPECT_EQ(Manager::rateSetting, 1);
}

// The start-up runs its steps in their fixed order: the registry's ranking is built before the
// saved career is loaded, and the welcome opens last.
TEST_F(ManagerTest, StartUpRunsItsStepsInOrder) {
    Manager& m = Make();
    std::vector<std::string> steps;
    m.startUpHooks.loadGame = [&] {
        steps.push_back("load");
        EXPECT_EQ(m.definedTeams.GetTeamPlacement(m.definedTeams.teams[1]->teamName) != 404, true)
            << "the ranking must exist before the career is loaded";
    };
    m.startUpHooks.leagueOffers = [&] { steps.push_back("league"); };
    m.startUpHooks.welcome = [&] {
        steps.push_back("welcome");
        return RoutineHandle{};
    };
    m.Start();
    EXPECT_EQ(m.myTeam, m.definedTeams.teams[22]);
    EXPECT_TRUE(steps.empty());
    ASSERT_TRUE(driver->RunUntil([&] { return steps.size() == 3; }, 100));
    EXPECT_EQ(steps, (std::vector<std::string>{"load", "league", "welcome"}));
    EXPECT_FALSE(m.definedTeams.teams[22]->players.empty());
}

// The device's language and refresh rate go in; the language, the stored rate setting and the
// label shown for it are expected out.
struct FirstRunCase {
    const char* systemLanguage;
    int refreshRate;
    Language language;
    uint8_t rateSetting;
    const char* framerateLabel;
};

class FirstRun : public ManagerTest, public ::testing::WithParamInterface<FirstRunCase> {};

TEST_P(FirstRun, TakesLanguageAndFrameRateFromTheDevice) {
    const FirstRunCase& c = GetParam();
    // The device values must be in place before Start, which reads them on a first run.
    platform.device.systemLanguage = c.systemLanguage;
    platform.device.refreshRate = c.refreshRate;
    Manager& m = Make();
    m.Start();
    EXPECT_EQ(TranslateObject::language, c.language);
    EXPECT_EQ(Manager::rateSetting, c.rateSetting);
    EXPECT_EQ(driver->Text("framerateText"), c.framerateLabel);
    // The store adds "save" and the slot number to a key, so "saver" in slot 1 is "saversave1" in
    // the settings. This is the marker by which a later launch knows that the first run is over.
    EXPECT_TRUE(m.matchSave.HasKey("saver"));
    EXPECT_EQ(platform.settings->GetInt("saversave1"), 1);
    // Lets the rest of the start-up finish before the fixture is torn down.
    driver->RunFrames(40);
}

// Rates of 60 and 64 both give setting 1, while 90 and 120 give setting 0 with the label "128".
// French stands for a language the game does not offer and falls back to English.
INSTANTIATE_TEST_SUITE_P(Devices, FirstRun,
                         ::testing::Values(FirstRunCase{"German", 60, Language::German, 1, "64"},
                                           FirstRunCase{"German", 64, Language::German, 1, "64"},
                                           FirstRunCase{"Russian", 120, Language::Russian, 0, "128"},
                                           FirstRunCase{"French", 90, Language::English, 0, "128"}));

// A second launch finds the marker: nothing is wiped, the language stays as stored elsewhere.
TEST_F(ManagerTest, SecondLaunchKeepsWhatIsStored) {
    platform.settings->SetInt("saversave1", 1);
    // A key the game does not know: it survives only if Start wipes nothing.
    platform.settings->SetInt("somethingsave1", 7);
    platform.device.systemLanguage = "German";
    Manager& m = Make();
    m.Start();
    driver->RunFrames(40);
    EXPECT_EQ(platform.settings->GetInt("somethingsave1"), 7);
    // The device says German, yet the language stays English, because the device is asked only on
    // a first run.
    EXPECT_EQ(TranslateObject::language, Language::English);
    EXPECT_EQ(Manager::day, 1);
}

TEST_F(ManagerTest, FirstRunWipesOldSaveFiles) {
    const auto stray = platform.dataFolder / "quillor" / "player.3.bin";
    // fopen creates no folders, so the directory must exist before the old save file can be
    // written.
    std::filesystem::create_directories(stray.parent_path());
    { std::FILE* f = std::fopen(stray.string().c_str(), "w"); std::fclose(f); }
    Manager& m = Make();
    m.Start();
    // The file is gone as soon as Start returns, before any frame has run.
    EXPECT_FALSE(std::filesystem::exists(stray));
    driver->RunFrames(40);
}

TEST_F(ManagerTest, NewGameWipesEverythingAndQuitsAfterThreeSecondsWithoutSaving) {
    Manager& m = Make();
    int saves = 0;
    m.saveGame = [&] {
        ++saves;
        return Status::Success();
    };
    m.Start();
    driver->RunFrames(40);
    platform.settings->SetInt("daysave1", 40);
    m.NewGame();
    EXPECT_FALSE(platform.settings->HasKey("saversave1"));
    EXPECT_FALSE(platform.settings->HasKey("daysave1"));
    EXPECT_TRUE(Manager::dontsaveprogress);
    EXPECT_FALSE(platform.app.QuitRequested());
    driver->RunUntil([&] { return platform.app.QuitRequested(); }, 1000);
    EXPECT_NEAR(static_cast<double>(platform.scheduler.Clock().NowSeconds()), 3.0 + 40 / 64.0, 0.05);
    platform.app.RunQuitHandlers();
    EXPECT_EQ(saves, 0);
}

TEST_F(ManagerTest, ExitGameSavesOnceAndQuits) {
    Manager& m = Make();
    int saves = 0;
    m.saveGame = [&] {
        ++saves;
        return Status::Success();
    };
    m.ExitGame();
    EXPECT_TRUE(platform.app.QuitRequested());
    platform.app.RunQuitHandlers();
    EXPECT_EQ(saves, 1);
}

TEST_F(ManagerTest, ClosingTheAppSavesTheCareer) {
    Manager& m = Make();
    int saves = 0;
    m.saveGame = [&] {
        ++saves;
        return Status::Success();
    };
    platform.app.RunQuitHandlers();
    EXPECT_EQ(saves, 1);
}

// A save that fails on the way out loses nothing silently: the app stays open and asks; a no
// keeps playing, a yes closes without saving.
TEST_F(ManagerTest, AFailedSaveOnQuitKeepsTheAppOpenAndAsks) {
    Manager& m = Make();
    int saves = 0;
    m.saveGame = [&] {
        ++saves;
        return Status::Failure("disk full");
    };
    platform.app.Quit();
    EXPECT_FALSE(platform.app.RunQuitHandlers());
    EXPECT_FALSE(platform.app.QuitRequested());
    EXPECT_FALSE(platform.app.Closed());
    driver->RunFrames(40);
    EXPECT_NE(driver->Text("popupAskText").find("disk full"), std::string::npos);
    ASSERT_TRUE(driver->Tap("popupAskNo"));
    driver->RunFrames(40);
    EXPECT_FALSE(platform.app.QuitRequested());

    m.ExitGame();
    EXPECT_FALSE(platform.app.QuitRequested()) << "the quit button asks again";
    driver->RunFrames(40);
    ASSERT_TRUE(driver->Tap("popupAskYes"));
    EXPECT_TRUE(platform.app.QuitRequested());
    EXPECT_TRUE(platform.app.RunQuitHandlers());
    EXPECT_EQ(saves, 2);
    driver->RunFrames(40);
}

// Every team's day sells the user's merchandise once, and every sale counts once toward the
// sponsor contract: the counters grow by what left the stock.
TEST_F(ManagerTest, TheUsersDailySalesCountOnceTowardTheSponsor) {
    Manager& m = Make();
    m.definedTeams.SetUp(*platform.random);
    m.myTeam = m.definedTeams.teams[Manager::kDefaultTeamEntry];
    Team& team = *m.myTeam;
    team.SetJerseys(5000);
    team.SetPosters(5000);
    team.SetStickers(5000);
    team.taskSponsor = TaskSponsor("Sponsor", 1000, 0, 0, 0, 100000, 100000, 100000);
    m.dayAdvance.hooks.teamsDay();
    EXPECT_GT(team.taskSponsor.soldJerseys, 0);
    EXPECT_EQ(team.taskSponsor.soldJerseys, 5000 - team.GetJerseys());
    EXPECT_EQ(team.taskSponsor.soldPosters, 5000 - team.GetPosters());
    EXPECT_EQ(team.taskSponsor.soldStickers, 5000 - team.GetStickers());
}

// The training screen's map arrows go through the shared TransferSettings entry, codes 11
// and 12, as every other selector button of the transfer screens does.
TEST_F(ManagerTest, TheTrainingMapSelectorIsTheSharedEntrysCodes11And12) {
    Manager& m = Make();
    EXPECT_TRUE(m.actions.Dispatch("TransferSettings:12"));
    EXPECT_TRUE(m.actions.Dispatch("TransferSettings:12"));
    EXPECT_EQ(m.training.mapCounterTraining, 2);
    EXPECT_TRUE(m.actions.Dispatch("TransferSettings:11"));
    EXPECT_EQ(m.training.mapCounterTraining, 1);
    EXPECT_EQ(m.layout.Tree().Get(m.layout["trainingMapNext"])->action, "TransferSettings:12");
    EXPECT_EQ(m.layout.Tree().Get(m.layout["trainingMapPrevious"])->action, "TransferSettings:11");
}

// Turning the language on the settings screen gives every label on screen the new language at
// once: the menu frame (never hidden between screens), the settings screen's own captions and
// its results ring.
TEST_F(ManagerTest, ALanguageChangeRewritesEveryShownLabel) {
    Manager& m = Make();
    platform.layout.SetActive(m.layout["welcomeUI"], false);
    m.SwitchMenu("settings");
    ASSERT_TRUE(driver->RunUntil([&] { return !m.screens.transition && driver->Shown("settingsUI"); }, 200));
    EXPECT_EQ(driver->Text("menu_menuCaption"), "Main Menu");
    ASSERT_TRUE(driver->Tap("languageRight"));
    EXPECT_EQ(TranslateObject::language, Language::Russian);
    EXPECT_EQ(driver->Text("menu_menuCaption"), "Главное меню");
    EXPECT_EQ(driver->Text("menu_teamCaption"), "Команда");
    EXPECT_EQ(driver->Text("settingsTitle"), "Настройки");
    EXPECT_EQ(driver->Text("resultsText"), "Только Мейджеры");
}

// The game has one random source: the radar markers of a watched match draw from it too.
TEST_F(ManagerTest, TheRadarDrawsFromTheGamesRandomSource) {
    Manager& m = Make();
    const auto& random = static_cast<const SeededRandom&>(*platform.random);
    const uint64_t before = random.DrawCount();
    m.matchScreen.AppearFrag(0, 0, 1, 1);
    EXPECT_GE(random.DrawCount(), before + 4) << "zone, anchor and two shifts";
    m.matchScreen.ResetKillFeed();
}

// A new career as a player meets it: the welcome, a tap, the calendar and the team choice,
// the chosen team, the main menu with the tutorial, then the first day.
TEST_F(ManagerTest, NewCareerFromTheWelcomeToTheFirstDay) {
    Manager& m = Make();
    m.Start();
    ASSERT_TRUE(driver->RunUntil([&] { return m.wem.slot != 0 || m.wem.generation != 0; }, 200));
    ASSERT_TRUE(driver->Tap("welcomeImage"));
    ASSERT_TRUE(driver->RunUntil([&] { return driver->Shown("teamChoiceUI") && !m.screens.transition; }, 2000));
    EXPECT_EQ(m.events.tournamentList1.size(), 570u);
    EXPECT_EQ(m.matchSave.GetIndex(), 0);
    const std::shared_ptr<Team> offered = m.welcome.meats[0];
    ASSERT_TRUE(driver->Tap("tcOffer0"));
    EXPECT_EQ(m.myTeam, offered);
    ASSERT_TRUE(driver->RunUntil([&] { return driver->Shown("mainUI") && driver->Shown("tutorialUI"); }, 2000));
    // The management's welcome is open over the tutorial and takes the touches until closed.
    driver->RunUntil([&] { return !m.screens.transition; }, 500);
    EXPECT_FALSE(driver->Tap("tutorialNext"));
    ASSERT_TRUE(driver->Tap("popupClose"));
    for (int step = 0; step < 12 && driver->Shown("tutorialUI"); ++step) {
        driver->RunUntil([&] { return !m.screens.transition; }, 500);
        ASSERT_TRUE(driver->Tap("tutorialNext")) << "step " << step;
    }
    EXPECT_FALSE(driver->Shown("tutorialUI"));
    driver->RunUntil([&] { return !m.screens.transition; }, 500);
    ASSERT_TRUE(driver->Tap("nextDayButton"));
    ASSERT_TRUE(driver->RunUntil([] { return !Manager::nextDay; }, 100000));
    EXPECT_EQ(Manager::day, 2);
    EXPECT_EQ(driver->Text("mainDate"), "02 Jan 2021");
    EXPECT_TRUE(log->warnings.empty()) << log->warnings.front();
}

// The next-day button plays the day's computer matches through the real calendar, and each
// result reaches its tournament.
TEST_F(ManagerTest, NextDayPlaysTheDaysMatchesIntoTheirTournaments) {
    Manager& m = Make();
    m.Start();
    driver->RunFrames(40);
    m.events.GenerateTournaments(1, *platform.random);
    ASSERT_TRUE(m.matchSave.ResetIndex().Ok());
    const int32_t firstDay = m.events.At(0)->day;
    while (Manager::day < firstDay + 2) {
        ASSERT_TRUE(driver->Tap("nextDayButton") || (m.NextDay(), true));
        // The user's team may be drawn into a field: veto like a player would, then skip.
        ASSERT_TRUE(driver->RunUntil(
            [&] {
                if (m.vetoScreen.match != nullptr && m.vetoScreen.banCounter < 6 &&
                    !m.screens.transition) {
                    for (int map = 0; map < 7; ++map) {
                        if (!m.vetoScreen.Taken(map)) {
                            m.ChooseMap(map);
                            break;
                        }
                    }
                    if (m.vetoScreen.banCounter == 6) m.AgreePopUpAsk(true);
                }
                // Leave a results screen as the player does, through the menu frame.
                if (m.screens.currentMenu == "results" && !m.screens.transition) {
                    driver->Tap("menu_menu");
                }
                return !Manager::nextDay;
            },
            100000))
            << "day " << Manager::day << ", screen " << m.screens.currentMenu;
    }
    EXPECT_GT(m.matchSave.GetIndex(), 0) << "no match was stored";
    bool anyResult = false;
    for (const auto& tournament : m.events.tournamentList1) {
        for (const auto& group : tournament->groups) {
            for (const auto& match : group.matches) anyResult |= match.winner != 0;
        }
    }
    EXPECT_TRUE(anyResult);
    EXPECT_TRUE(log->warnings.empty()) << log->warnings.front();
}

// Three defeats handed over as the match driver hands them, with the club's condition on the
// map far below the computer side's 200: the main menu's next-match card says so in one line,
// and its tap opens training. Two defeats, or a win among the three, say nothing.
TEST_F(ManagerTest, AfterThreeDefeatsTheMainMenuSendsTheClubToTraining) {
    Manager& m = Make();
    m.Start();
    driver->RunFrames(40);
    platform.layout.SetActive(m.layout["welcomeUI"], false);
    ASSERT_TRUE(m.myTeam);
    const std::shared_ptr<Team> opponent = m.definedTeams.teams[1];
    ASSERT_NE(opponent, m.myTeam);
    const auto lose = [&](bool won) {
        MatchOutcome outcome;
        outcome.day = Manager::day;
        outcome.type = MatchType::BO1;
        outcome.team1 = m.myTeam.get();
        outcome.team2 = opponent.get();
        outcome.winner = won ? 1 : 6;
        outcome.pickbans = {1, 2, 3, 4, 5, 6, 0};  // decided on Mirage
        m.SendResult(-1, outcome);
    };
    const auto menu = [&] {
        m.SwitchMenu("menu");
        EXPECT_TRUE(driver->RunUntil([&] { return !m.screens.transition && driver->Shown("mainUI"); }, 200));
    };
    const int condition = Match::ConditionOn(*m.myTeam, 0);
    ASSERT_LT(condition, 200);

    lose(false);
    lose(true);
    lose(false);
    lose(false);
    menu();
    EXPECT_FALSE(driver->Shown("mainWarning")) << "a win among the last three";

    lose(false);
    menu();
    ASSERT_TRUE(driver->Shown("mainWarning"));
    EXPECT_EQ(driver->Text("mainWarningText"),
              "3 defeats in a row: condition " + std::to_string(condition) + " against 200. Train now");
    ASSERT_TRUE(driver->Tap("mainWarning"));
    EXPECT_TRUE(driver->RunUntil([&] { return !m.screens.transition && driver->Shown("trainingUI"); }, 200));
}

}  // namespace
}  // namespace quillor

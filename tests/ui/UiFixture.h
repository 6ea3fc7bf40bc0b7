#pragma once
// The presentation layer on a fresh layout, driven headless, for every screen test (UiFixture): screens,
// settings, the advertisement manager on a test service, the action router installed on the
// tree, a driver whose frames last the career's frameTime, the shipped translation table bound
// through a label translator, the shipped icon tables, a scripted random source and the user's
// club (five players and two on the bench, all of "Club"). Career values and the interface
// language are reset around each case, and a case that leaves a routine running fails.
//
// Screens that need a world of clubs, competitions or a match build on it below: the club
// world of the market screens, the competition world of the event screens and the match of
// the veto and match screens. Each adds its world and its screens, nothing else.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "club/Academy.h"
#include "club/League.h"
#include "competitions/CompetitionWorld.h"
#include "core/CareerState.h"
#include "core/Enums.h"
#include "core/Player.h"
#include "core/PlayerNicknames.h"
#include "core/Players.h"
#include "core/Team.h"
#include "core/TinyWorld.h"
#include "match/Match.h"
#include "match/MatchHost.h"
#include "persistence/MatchRecord.h"
#include "platform/AdService.h"
#include "platform/AudioOutput.h"
#include "platform/FramePacing.h"
#include "platform/LayoutTree.h"
#include "platform/ManualClock.h"
#include "platform/Log.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Scheduler.h"
#include "platform/SeededRandom.h"
#include "support/MemoryMatchRecords.h"
#include "support/ScriptedDraws.h"
#include "support/ShippedData.h"
#include "ui/screens/AcademyScreen.h"
#include "ui/framework/ActionRouter.h"
#include "ui/framework/AdManager.h"
#include "ui/framework/ClassWideState.h"
#include "ui/screens/Dashboard.h"
#include "ui/screens/EventPreviewScreen.h"
#include "ui/screens/EventScreen.h"
#include "ui/framework/GameLayout.h"
#include "ui/framework/HeadlessDriver.h"
#include "ui/parts/IconTables.h"
#include "ui/text/LabelTranslator.h"
#include "ui/screens/LeagueScreen.h"
#include "ui/screens/MatchScreen.h"
#include "ui/screens/ResultsScreen.h"
#include "ui/framework/ScreenTable.h"
#include "ui/framework/Screens.h"
#include "ui/screens/SettingsScreen.h"
#include "ui/screens/StatsScreens.h"
#include "ui/screens/TransfersScreen.h"
#include "ui/text/TranslateObject.h"
#include "ui/framework/UiData.h"
#include "ui/screens/VetoScreen.h"

namespace quillor::test {

// The base of every UI test: career values and the interface language reset around each case,
// a layout tree, the scheduler and a manual clock that steps one frameTime per frame, and a case
// that leaves a routine running fails. Tests of one widget build on the bare tree; UiFixture
// puts the game's layout and screens on it.
class UiBase : public ::testing::Test {
protected:
    UiBase() { ResetClassWideState(); }
    ~UiBase() override { ResetClassWideState(); }

    void TearDown() override {
        EXPECT_EQ(scheduler.RunningCount(), 0) << "the test left a routine running";
        scheduler.Clear();
        ResetClassWideState();
    }

    Scheduler scheduler;
    LayoutTree tree;
    ManualClock clock{scheduler, CareerState::frameTime};
};

class UiFixture : public UiBase {
protected:
    UiFixture() {
        router.InstallOn(tree);
        screens.RegisterActions(router);
        settings.RegisterActions(router);
        myTeam->teamName = "Club";
        for (int i = 0; i < 7; ++i) AddPlayer("p" + std::to_string(i));
    }
    void TearDown() override {
        EXPECT_EQ(scheduler.RunningCount(), 0) << "the test left a routine running";
        screens.StopRoutines();
        scheduler.Clear();
        ResetClassWideState();
    }

    // The tables shipped with the game, loaded once per test program.
    static const UiData& Data() { return ShippedUiData(); }
    static const IconTables& Icons() {
        static const IconTables tables = IconTables::FromUiData(ShippedUiData());
        return tables;
    }

    // A player of the user's club, at the end of its squad.
    Player& AddPlayer(const std::string& nickname) {
        auto player = std::make_shared<Player>();
        player->nickname = nickname;
        player->teamName = myTeam->teamName;
        player->strength = 60;
        myTeam->players.push_back(player);
        return *player;
    }

    // Applies a frame-rate setting the way the settings screen does.
    void UseRate(int rate) {
        CareerState::rateSetting = static_cast<uint8_t>(rate);
        settings.FrameLangugage(false);
    }

    // Runs until no routine is left; fails the case when that takes more than two seconds.
    void Settle() {
        const int budget = static_cast<int>(2.0f / CareerState::frameTime);
        ASSERT_TRUE(driver.RunUntilIdle(budget)) << "routines still running after 2 s";
    }

    // Switches and waits until the screen is up.
    void ShowScreen(const std::string& menu) {
        screens.SwitchMenu(menu);
        Settle();
    }

    // Taps and lets the animations the tap starts finish.
    void TapAndSettle(const std::string& name) {
        ASSERT_TRUE(driver.Tap(name)) << name;
        Settle();
    }

    // The message and the question: whether each is open, the question's answer through its
    // buttons, and the message closed with its own button.
    bool MessageOpen() const { return driver.ScaleOf("popupWindow").x == 1; }
    bool QuestionOpen() const { return driver.ScaleOf("popupWindowAsk").x == 1; }
    void Answer(bool yes) { TapAndSettle(yes ? "popupAskYes" : "popupAskNo"); }
    void CloseMessage() { TapAndSettle("popupClose"); }

    // The screen panels and the menu frame that are shown, in the layout's order.
    std::vector<std::string> ShownPanels() const {
        std::vector<std::string> shown;
        for (const ScreenEntry& entry : ScreenTable()) {
            if (driver.Shown(entry.panel)) shown.push_back(std::string(entry.panel));
        }
        if (driver.Shown("menuUI")) shown.push_back("menuUI");
        return shown;
    }

    // On the game's theme, so that a colour that tells something (a disabled look, who is
    // ahead) differs from the others as it does on screen.
    GameLayout layout{tree, &ShippedUiData().theme};
    MemoryLog log;
    MemorySettingsStore store;
    TestAdService adService;
    AdManager ads{adService, store, log, "7654321"};
    Screens screens{layout, scheduler, ads};
    SilentAudio audio;
    FramePacing pacing;
    Language language = Language::English;
    SettingsScreen settings{layout, audio, pacing, screens, language};
    ActionRouter router{log};
    HeadlessDriver driver{tree, scheduler, router};
    TranslateObject table = ShippedTranslationTable();
    LabelTranslator labels{tree, layout, Data(), table};
    const IconTables& icons = Icons();
    ScriptedDraws draws;
    std::shared_ptr<Team> myTeam = std::make_shared<Team>();
};

// The market's screens (transfers, league, academy) over a small world: the placeholder and
// teams T1 ... T20, the user's club T20, generated nicknames gen1 ... gen40 and a seeded
// random source of their own.
class ClubScreensFixture : public UiFixture {
protected:
    ClubScreensFixture() {
        myTeam = registry.teams[20];
        transfers.RegisterActions(router);
        leagueScreen.RegisterActions(router);
        academyScreen.RegisterActions(router);
    }

    static std::vector<std::string> Nicknames() {
        std::vector<std::string> names;
        for (int i = 1; i <= 40; ++i) names.push_back("gen" + std::to_string(i));
        return names;
    }

    // A player of `team` (or free), in the pool and the team's squad.
    std::shared_ptr<Player> Add(Team* team, const std::string& nickname, Role role = Role::Lurk,
                                uint8_t strength = 60, uint8_t age = 26) {
        auto player = MakePlayer(nickname, team ? team->teamName : kFreeTeamName, role, strength, age);
        registry.playersInfo.AddPlayer(player);
        if (team) team->players.push_back(player);
        return player;
    }
    void FillSquad(Team& team, int count, const std::string& prefix) {
        for (int i = static_cast<int>(team.players.size()); i < count; ++i)
            Add(&team, prefix + std::to_string(i));
    }

    Teams registry = TinyWorld(20);
    League league;
    PlayerNicknames nicknames{Nicknames()};
    SeededRandom random{3};
    TransfersScreen transfers{layout, screens, labels, icons, myTeam, registry, league, nicknames, random};
    LeagueScreen leagueScreen{layout, screens, labels, icons, myTeam, registry, league};
    AcademyScreen academyScreen{layout, screens, labels, icons, myTeam, registry, league, random};
};

// The competition screens (the event board, the event overview, the match result and the
// ranking tables) over ranked teams T1 ... T60, the user's club T40, with the dashboard whose
// tab the tables follow.
class EventScreensFixture : public UiFixture {
protected:
    EventScreensFixture() {
        myTeam = world.Named("T40");
        board.RegisterActions(router);
        preview.RegisterActions(router);
        results.RegisterActions(router);
        tables.RegisterActions(router);
        dashboard.RegisterActions(router);
    }

    // An entry of the calendar, open for registration unless `open` is 0.
    std::shared_ptr<Tournament> Add(const std::string& title, int32_t day, uint8_t open = 1,
                                    uint8_t btype = Tournament::kMainEvent,
                                    int32_t prizePool = 20000, const std::string& logo = "") {
        auto event = std::make_shared<Tournament>(title, "Online", 3, prizePool, day, btype, logo,
                                                  false, 0, open, -1);
        world.events.tournamentList1.push_back(event);
        return event;
    }

    CompetitionWorld world;
    MemoryMatchRecords records;
    EventScreen board{layout, screens, labels, scheduler, world.context, myTeam,
                      [](int32_t offset) { return "in " + std::to_string(offset); }};
    EventPreviewScreen preview{layout, screens, labels, world.events, world.teams.playersInfo,
                               records, myTeam};
    ResultsScreen results{layout, screens, labels, world.store};
    // The dashboard owns the tab of the tables and the tab buttons' action.
    Dashboard dashboard{layout, screens, world.random, world.teams, world.teams.playersInfo, myTeam};
    StatsScreens tables{layout, screens, labels, world.teams, world.teams.playersInfo,
                        dashboard.sttp};
};

// A controller that takes a match's results and does nothing with them.
class SilentHost final : public MatchHost {
public:
    void AdaptiveDifficultyChange(bool) override {}
    void SendResult(int32_t, const MatchOutcome&) override {}
    std::string TournamentTitle(int32_t) const override { return {}; }
    void PublishHeadline(const std::string&, const std::string&, const std::string&,
                         const std::string&) override {}
};

// The veto and match screens: two teams of five (Northwind, the user's, and Copper Owls) and a
// match between them, drawing from the scripted source like the screens.
class MatchUiFixture : public UiFixture {
protected:
    MatchUiFixture() {
        match.team1 = MakeTeam("Northwind", "nw");
        match.team2 = MakeTeam("Copper Owls", "co");
        myTeam = match.team1;
        veto.RegisterActions(router);
    }

    void TearDown() override {
        veto.StopRoutines();
        UiFixture::TearDown();
    }

    // A team of five players named <prefix>1 ... <prefix>5, also added to the pool.
    std::shared_ptr<Team> MakeTeam(const std::string& name, const std::string& prefix) {
        auto team = std::make_shared<Team>();
        team->teamName = name;
        for (int i = 1; i <= 5; ++i) {
            auto player = std::make_shared<Player>();
            player->nickname = prefix + std::to_string(i);
            player->teamName = name;
            player->strength = 70;
            team->players.push_back(player);
            pool.AddPlayer(player);
        }
        return team;
    }

    Player& PlayerOf(const std::shared_ptr<Team>& team, int p) { return *team->players[p]; }

    bool Active(const std::string& name) const { return tree.Get(layout[name])->ActiveSelf(); }

    SilentHost host;
    MatchScreen matchScreen{layout, icons, *draws};
    Match match{*draws, scheduler, [](const MatchRecord&) { return 1; }, host, &matchScreen};
    Players pool;
    MemoryMatchRecords records;
    VetoScreen veto{layout,      scheduler, screens, icons, *draws, matchScreen,
                    [this] { return myTeam; }, pool,    records};
};

}  // namespace quillor::test

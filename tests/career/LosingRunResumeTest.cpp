// The main menu's losing-run warning across a quit: the career saved through the store and
// started again, as the app does it. The run is read back from the stored match records, so a
// save written before the warning existed has it as well; a club taken over since its defeats
// does not inherit them.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "career/CareerStore.h"
#include "career/Manager.h"
#include "core/Difficulty.h"
#include "core/Team.h"
#include "match/Match.h"
#include "persistence/MatchRecord.h"
#include "persistence/MatchSave.h"
#include "platform/SeededRandom.h"
#include "platform/SqliteSettingsStore.h"
#include "support/GameStartFixture.h"
#include "ui/framework/ClassWideState.h"
#include "ui/framework/HeadlessDriver.h"

namespace quillor {
namespace {

class LosingRunResume : public test::GameStartFixture {
protected:
    // One start of the game through the welcome to the screen it leads to.
    void Open(uint64_t seed) {
        GameStartFixture::Open(seed);
        if (!HasFatalFailure()) TapWelcome();
    }
    // A new career with the first club offered, saved and started again: its main menu without
    // the tutorial of the first start.
    void NewCareer() {
        Open(5);
        ASSERT_TRUE(driver->Tap("tcOffer0"));
        SaveAndQuit();
        Open(9);
        ASSERT_TRUE(driver->Shown("mainUI"));
    }
    bool Settled() const { return !manager->screens.transition; }
    void Menu() {
        manager->SwitchMenu("menu");
        ASSERT_TRUE(driver->RunUntil([&] { return Settled() && driver->Shown("mainUI"); }, 200));
    }
    // The warning line of the main menu, empty when there is none.
    std::string Warning() {
        Menu();
        return driver->Shown("mainWarning") ? driver->Text("mainWarningText") : std::string();
    }
    // A club of the registry from entry `from` on that is neither the user's nor `besides`.
    std::shared_ptr<Team> Other(std::size_t from, const std::shared_ptr<Team>& besides = nullptr) const {
        for (std::size_t n = from; n < manager->definedTeams.teams.size(); ++n) {
            const std::shared_ptr<Team>& team = manager->definedTeams.teams[n];
            if (team != manager->myTeam && team != besides) return team;
        }
        return nullptr;
    }

    // A best-of-one on Mirage between two clubs, stored and handed over as the match driver
    // does it: the record with both line-ups' lines, its number in the ten players' lists, the
    // adaptive difficulty told when the user's club played, then the result.
    void Play(Team& first, Team& second, bool firstWon) {
        Manager& m = *manager;
        MatchRecord record;
        record.day = Manager::day;
        record.type = MatchType::BO1;
        record.pickbans = {Map::Dust, Map::Inferno, Map::Nuke, Map::Overpass, Map::Vertigo, Map::Ancient, Map::Mirage};
        record.roundsTeam1[0] = firstWon ? 16 : 7;
        record.roundsTeam2[0] = firstWon ? 7 : 16;
        for (const Team* team : {&first, &second}) {
            for (std::size_t p = 0; p < 5; ++p) {
                Stat line;
                line.SetStats(team->players[p]->nickname);
                line.rounds = 23;
                record.stats.push_back(line);
            }
        }
        const int32_t n = m.matchSave.Save(record);
        for (const Team* team : {&first, &second}) {
            for (std::size_t p = 0; p < 5; ++p) team->players[p]->stats.push_back(n);
        }
        const Team* user = m.myTeam.get();
        if (&first == user || &second == user) m.AdaptiveDifficultyChange((&first == user) == firstWon);
        MatchOutcome outcome;
        outcome.day = Manager::day;
        outcome.type = MatchType::BO1;
        outcome.team1 = &first;
        outcome.team2 = &second;
        outcome.winner = firstWon ? 1 : 6;
        outcome.pickbans = {1, 2, 3, 4, 5, 6, 0};
        outcome.maproundst1 = {record.roundsTeam1[0]};
        outcome.maproundst2 = {record.roundsTeam2[0]};
        m.SendResult(-1, outcome);
    }
    // The next day through its button; the user's match of the day vetoed as a player would
    // and skipped, its results left through the menu frame.
    void PlayDay() {
        Manager& m = *manager;
        ASSERT_TRUE(driver->Tap("nextDayButton"));
        ASSERT_TRUE(driver->RunUntil(
            [&] {
                if (m.vetoScreen.match != nullptr && m.vetoScreen.banCounter < 6 && Settled()) {
                    for (int map = 0; map < kMapCount; ++map) {
                        if (!m.vetoScreen.Taken(map)) {
                            m.ChooseMap(map);
                            break;
                        }
                    }
                    if (m.vetoScreen.banCounter == 6) m.AgreePopUpAsk(true);
                }
                if (m.screens.currentMenu == "results" && Settled()) driver->Tap("menu_menu");
                return !Manager::nextDay && Settled() && m.screens.currentMenu == "menu";
            },
            100000))
            << "screen " << m.screens.currentMenu;
    }
    // The user's club against another, the user's side alternating so both sides are read back.
    void UserMatch(bool won, int n) {
        Team& user = *manager->myTeam;
        Team& opponent = *Other(1 + static_cast<std::size_t>(n));
        if (n % 2 == 0) {
            Play(user, opponent, won);
        } else {
            Play(opponent, user, !won);
        }
    }
};

struct ResumeCase {
    const char* what;
    std::vector<bool> won;  // the user's matches, oldest first
    bool warned;
    bool oldSave = false;  // the story and the continuation record taken out after the save
};

void PrintTo(const ResumeCase& c, std::ostream* os) { *os << c.what; }

class LosingRunResumeCases : public LosingRunResume, public ::testing::WithParamInterface<ResumeCase> {};

// The warning after the load is the warning before the quit, word for word: the same defeats
// on the same map, against the same figure. A save of a version before the career's story and
// its continuation record loads with the warning too (its figure the start's), and quietly.
TEST_P(LosingRunResumeCases, TheWarningAfterALoadIsTheWarningBeforeIt) {
    const ResumeCase& c = GetParam();
    NewCareer();
    for (std::size_t n = 0; n < c.won.size(); ++n) UserMatch(c.won[n], static_cast<int>(n));
    const std::string before = Warning();
    ASSERT_EQ(!before.empty(), c.warned) << c.what << ": " << before;
    SaveAndQuit();
    if (c.oldSave) {
        auto opened = SqliteSettingsStore::Open(StorePath());
        ASSERT_TRUE(opened.Ok()) << opened.error;
        SqliteSettingsStore& store = **opened.value;
        std::vector<std::string> story;
        ASSERT_TRUE(store.ForEachRecord("story", [&](std::string_view name, std::span<const uint8_t>) {
                             story.emplace_back(name);
                         }).Ok());
        for (const std::string& name : story) store.DeleteRecord(name);
        store.DeleteRecord(CareerStore::ContinuationName().Text());
        ASSERT_TRUE(store.Save());
    }

    Open(11);
    ASSERT_TRUE(driver->Shown("mainUI"));
    const std::string after = Warning();
    if (c.oldSave) {
        EXPECT_EQ(!after.empty(), c.warned) << c.what << ": " << after;
    } else {
        EXPECT_EQ(after, before) << c.what;
    }
    EXPECT_TRUE(warnings->warnings.empty()) << c.what << ": " << warnings->warnings.front();
}

INSTANTIATE_TEST_SUITE_P(
    Runs, LosingRunResumeCases,
    ::testing::Values(ResumeCase{"three defeats", {false, false, false}, true},
                      ResumeCase{"a win among the last three", {false, false, true, false, false}, false},
                      ResumeCase{"three defeats after a win", {true, false, false, false}, true},
                      ResumeCase{"three defeats, an older save", {false, false, false}, true, true}));

// A club the user took over after its three defeats (at the end of a day, as a new stage
// offers it) did not lose them under the user: no warning before the quit, none after it.
TEST_F(LosingRunResume, AClubTakenOverDoesNotBringItsDefeats) {
    NewCareer();
    PlayDay();
    ASSERT_EQ(Manager::day, 2);
    // The stage's offers; the club taken loses its matches of the day before the user takes it.
    manager->SwitchMenu("teamchoice");
    ASSERT_TRUE(driver->RunUntil([&] { return Settled() && driver->Shown("teamChoiceUI"); }, 200));
    const std::shared_ptr<Team> taken = manager->welcome.meats[0];
    const std::string takenName = taken->teamName;
    ASSERT_NE(taken, manager->myTeam);
    for (int n = 0; n < 3; ++n) Play(*taken, *Other(20 + static_cast<std::size_t>(n), taken), false);
    ASSERT_TRUE(driver->Tap("tcOffer0"));
    ASSERT_EQ(manager->myTeam, taken);
    const int32_t figure = DifficultyRules::ComputerFigure(Manager::adaptiveDifficulty, *taken);
    ASSERT_LT(Match::ConditionOn(*taken, static_cast<int>(Map::Mirage)), figure);
    EXPECT_EQ(Warning(), "");
    SaveAndQuit();

    Open(11);
    ASSERT_EQ(manager->myTeam->teamName, takenName);
    EXPECT_EQ(Warning(), "");
    EXPECT_TRUE(warnings->warnings.empty()) << warnings->warnings.front();
}

}  // namespace
}  // namespace quillor

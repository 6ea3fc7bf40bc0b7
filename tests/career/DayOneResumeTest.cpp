// A career quit on its first day, through the real screens: taken over a club, it comes back
// with that club, its money and its calendar and goes to the main menu; quit while the team
// choice was open, it gets the choice again, on the calendar it had. The key that tells the two
// apart may be missing from a save written before it existed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "career/CareerStore.h"
#include "career/Manager.h"
#include "competitions/Tournament.h"
#include "core/Team.h"
#include "persistence/MatchSave.h"
#include "platform/SeededRandom.h"
#include "platform/SqliteSettingsStore.h"
#include "support/GameStartFixture.h"
#include "ui/framework/ClassWideState.h"
#include "ui/framework/HeadlessDriver.h"

namespace quillor {
namespace {

// Each calendar entry by its title and day, in calendar order.
using Calendar = std::vector<std::pair<std::string, int32_t>>;

class DayOneResume : public test::GameStartFixture {
protected:
    Calendar TheCalendar() const {
        Calendar calendar;
        for (const auto& t : manager->events.tournamentList1) calendar.emplace_back(t->title, t->day);
        return calendar;
    }
    // Changes the stored store past the game, as an older version or damage would have left it.
    void Harm(const std::function<void(SqliteSettingsStore&)>& harm) {
        auto opened = SqliteSettingsStore::Open(StorePath());
        ASSERT_TRUE(opened.Ok()) << opened.error;
        harm(**opened.value);
        ASSERT_TRUE((*opened.value)->Save());
    }
};

// A club taken on day 1 and the game quit: the next start leads from the welcome to the main
// menu, with that club, the money it had and the calendar it was saved with; no clubs are
// offered again and no tutorial runs.
TEST_F(DayOneResume, AClubTakenOnDayOneIsTheClubOfTheNextStart) {
    Open(5);
    TapWelcome();
    ASSERT_TRUE(driver->Shown("teamChoiceUI"));
    const std::string chosen = manager->welcome.meats[1]->teamName;
    ASSERT_TRUE(driver->Tap("tcOffer1"));
    ASSERT_EQ(manager->myTeam->teamName, chosen);
    // Money the club's initial data does not give it, so that the load has to bring it back.
    manager->myTeam->money += 12345;
    const int64_t money = manager->myTeam->money;
    const Calendar calendar = TheCalendar();
    ASSERT_EQ(calendar.size(), 570u);
    const int32_t records = manager->matchSave.GetIndex();
    SaveAndQuit();

    Open(9);
    ASSERT_EQ(Manager::day, 1);
    TapWelcome();
    EXPECT_TRUE(driver->Shown("mainUI"));
    EXPECT_FALSE(driver->Shown("teamChoiceUI"));
    EXPECT_EQ(manager->screens.currentMenu, "menu");
    EXPECT_EQ(manager->myTeam->teamName, chosen);
    EXPECT_EQ(manager->myTeam->money, money);
    EXPECT_TRUE(TheCalendar() == calendar) << "the calendar was made anew";
    EXPECT_EQ(manager->matchSave.GetIndex(), records);
    driver->RunFrames(60);
    EXPECT_FALSE(driver->Shown("tutorialUI"));
    EXPECT_TRUE(warnings->warnings.empty()) << warnings->warnings.front();

    // Saved again on day 1, it stays chosen: a third start goes to the main menu too.
    SaveAndQuit();
    Open(11);
    TapWelcome();
    EXPECT_TRUE(driver->Shown("mainUI"));
    EXPECT_EQ(manager->myTeam->teamName, chosen);
}

// Quit while the team choice is open: the next start offers clubs again, on the calendar the
// first start made, and taking one leads to the main menu and the tutorial as in a new career.
TEST_F(DayOneResume, AQuitAtTheTeamChoiceGetsTheTeamChoiceAgain) {
    Open(5);
    TapWelcome();
    ASSERT_TRUE(driver->Shown("teamChoiceUI"));
    const Calendar calendar = TheCalendar();
    SaveAndQuit();

    Open(9);
    TapWelcome();
    EXPECT_TRUE(driver->Shown("teamChoiceUI"));
    EXPECT_FALSE(driver->Shown("mainUI"));
    EXPECT_TRUE(TheCalendar() == calendar) << "the calendar was made anew";
    const std::shared_ptr<Team> offered = manager->welcome.meats[0];
    ASSERT_TRUE(driver->Tap("tcOffer0"));
    EXPECT_EQ(manager->myTeam, offered);
    EXPECT_TRUE(driver->RunUntil([&] { return driver->Shown("mainUI") && driver->Shown("tutorialUI"); }, 2000));
    EXPECT_TRUE(warnings->warnings.empty()) << warnings->warnings.front();
}

// A save written before the key of the choice existed loads, and on day 1 it is a career still
// to choose its club, as such saves always were. (A value of the key the game never writes is
// among the damaged keys of the store's damage tests.)
TEST_F(DayOneResume, ADayOneSaveWithoutTheChoiceKeyLoadsAndOffersClubs) {
    Open(5);
    TapWelcome();
    ASSERT_TRUE(driver->Tap("tcOffer0"));
    SaveAndQuit();
    {
        auto opened = SqliteSettingsStore::Open(StorePath());
        ASSERT_TRUE(opened.Ok()) << opened.error;
        EXPECT_EQ((*opened.value)->GetInt(MatchSave::StoredKey("teamChosen"), -1), 1);
    }

    Harm([](SqliteSettingsStore& s) { s.DeleteKey(MatchSave::StoredKey("teamChosen")); });
    Open(9);
    TapWelcome();
    EXPECT_TRUE(driver->Shown("teamChoiceUI"));
    EXPECT_TRUE(warnings->warnings.empty()) << warnings->warnings.front();
}

}  // namespace
}  // namespace quillor

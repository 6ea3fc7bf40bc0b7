// The controller's saves between the quit saves: after every completed day (the autosave) and
// on going to the background, with what the player is told when one fails.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "career/CareerAutopilot.h"
#include "career/Manager.h"
#include "platform/SqliteSettingsStore.h"
#include "support/DiskCareerFixture.h"
#include "ui/framework/HeadlessDriver.h"

namespace quillor {
namespace {

class AutosaveTest : public test::DiskCareerFixture {
protected:
    // The day the store on disk holds, as the next start would read it; 0 without a career.
    int32_t SavedDay() const {
        auto opened = SqliteSettingsStore::Open(StorePath());
        EXPECT_TRUE(opened.Ok()) << opened.error;
        return opened.Ok() ? (*opened.value)->GetInt(MatchSave::StoredKey("day")) : -1;
    }
    // Runs the day advance to its end, the screens left as the day leaves them.
    void PlayDayAndStop() {
        manager->NextDay();
        FinishTheDay();
    }
    void FinishTheDay() {
        ASSERT_TRUE(driver->RunUntil(
            [&] {
                if (manager->screens.currentMenu == "results") manager->SwitchMenu("menu");
                if (manager->vetoScreen.match != nullptr && manager->vetoScreen.banCounter < 6) {
                    for (int map = 0; map < kMapCount; ++map) {
                        if (!manager->vetoScreen.Taken(map)) {
                            manager->ChooseMap(map);
                            break;
                        }
                    }
                }
                if (manager->vetoScreen.match != nullptr && manager->vetoScreen.banCounter >= 6 &&
                    manager->screens.currentMenu == "pickban") {
                    manager->AgreePopUpAsk(true);
                }
                return !Manager::nextDay;
            },
            400000));
    }

};

// The career is saved after each completed day, once the day's screens are closed: not while a
// screen the day opened is still up, and at the latest when the next day is asked for.
TEST_F(AutosaveTest, TheCareerIsSavedAfterEveryDayOnceItsScreensAreClosed) {
    Begin();
    ASSERT_TRUE(autopilot->PlayDay()) << autopilot->Problem();
    EXPECT_EQ(SavedDay(), Manager::day);
    EXPECT_FALSE(manager->AutosaveDue());

    PlayDayAndStop();
    manager->SwitchMenu("team");  // a screen the day opened
    driver->RunFrames(100);
    EXPECT_TRUE(manager->AutosaveDue());
    EXPECT_EQ(SavedDay(), Manager::day - 1);
    manager->SwitchMenu("menu");
    ASSERT_TRUE(driver->RunUntil([&] { return !manager->AutosaveDue(); }, 200));
    EXPECT_EQ(SavedDay(), Manager::day);

    PlayDayAndStop();
    manager->SwitchMenu("team");
    driver->RunFrames(40);
    manager->NextDay();  // the next-day button saves the day before first
    EXPECT_EQ(SavedDay(), Manager::day - 1);
    FinishTheDay();
    EXPECT_TRUE(log->warnings.empty()) << log->warnings.front();
}

// After NewGame nothing is saved any more, by the autosave as by the quit.
TEST_F(AutosaveTest, ANewCareerRequestSuppressesTheAutosave) {
    Begin();
    ASSERT_TRUE(autopilot->PlayDay());
    const int32_t saved = SavedDay();
    Manager::dontsaveprogress = true;
    ASSERT_TRUE(autopilot->PlayDay());
    ASSERT_TRUE(autopilot->PlayDay());
    EXPECT_EQ(SavedDay(), saved);
    manager->SaveForBackground();
    EXPECT_EQ(SavedDay(), saved);
}

// A failed autosave says so in the player's language at once; the day stays in memory, and
// the next-day button tries the save again and, while it fails, plays no further day.
TEST_F(AutosaveTest, AFailedAutosaveSaysSoAndNoDayFollowsUntilASaveSucceeds) {
    Begin();
    ASSERT_TRUE(autopilot->PlayDay());
    const int32_t saved = SavedDay();
    ASSERT_TRUE(onDisk->LimitGrowth().Ok());
    TranslateObject::language = Language::Russian;
    bool told = false;
    for (int day = 0; day < 4 && !told; ++day) {
        ASSERT_TRUE(autopilot->PlayDay()) << autopilot->Problem();
        told = driver->Text("popupText").find("Карьеру не удалось сохранить: диск заполнен") != std::string::npos;
    }
    EXPECT_TRUE(told) << driver->Text("popupText");
    EXPECT_EQ(SavedDay(), saved);
    EXPECT_FALSE(manager->LastSaveFailure().empty());
    const int32_t unsaved = Manager::day;
    platform.layout.Get(driver->Find("popupText"))->text.clear();
    EXPECT_FALSE(autopilot->PlayDay()) << "a day after a failed save";
    EXPECT_EQ(Manager::day, unsaved) << "the unsaved day is kept, no day follows it";
    EXPECT_NE(driver->Text("popupText").find("Карьеру не удалось сохранить: диск заполнен"), std::string::npos)
        << driver->Text("popupText");
    EXPECT_EQ(SavedDay(), saved);
    TranslateObject::language = Language::English;
}

// Going to the background saves the career between days; during a day, what the last autosave
// committed is kept and the half-played day is not saved.
TEST_F(AutosaveTest, GoingToTheBackgroundSavesBetweenDays) {
    Begin();
    ASSERT_TRUE(autopilot->PlayDay());
    manager->SwitchMenu("team");
    PlayDayAndStop();
    EXPECT_TRUE(manager->AutosaveDue());
    platform.app.EnterBackground();
    EXPECT_FALSE(manager->AutosaveDue());
    EXPECT_EQ(SavedDay(), Manager::day);

    const int32_t saved = SavedDay();
    manager->NextDay();
    ASSERT_TRUE(Manager::nextDay);
    platform.app.EnterBackground();
    EXPECT_EQ(SavedDay(), saved);
    FinishTheDay();
}

}  // namespace
}  // namespace quillor

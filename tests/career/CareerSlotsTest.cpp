// Several careers in one data folder: two careers played in two slots with different seeds,
// through quillor-sim as separate processes, never change each other across quits and loads;
// each is the career it would have been alone in a folder; the list of careers shows them and
// deletes one through the real screens, leaving the other byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "career/Manager.h"
#include "persistence/MatchSave.h"
#include "platform/CareerSlots.h"
#include "platform/FaultInjection.h"
#include "platform/PlatformSetup.h"
#include "platform/SqliteSettingsStore.h"
#include "support/GameFixture.h"
#include "support/SimProcess.h"
#include "support/TempFolder.h"
#include "ui/framework/HeadlessDriver.h"
#include "ui/text/TranslateObject.h"

namespace quillor {
namespace {

namespace fs = std::filesystem;
using test::RunSim;
using test::SimRun;

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

std::string Career(int slot, int days, int seed, const fs::path& folder, bool resume) {
    return "career --career " + std::to_string(slot) + " --days " + std::to_string(days) + " --seed " +
           std::to_string(seed) + " --json " + (resume ? "--resume " : "") + "--data-dir " + Quoted(folder);
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The records of one career, as `save export` writes them.
std::map<std::string, std::string> Exported(const fs::path& folder, int slot, const fs::path& out) {
    const SimRun run = RunSim("save export --career " + std::to_string(slot) + " --data-dir " +
                              Quoted(folder) + " " + Quoted(out));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::map<std::string, std::string> records;
    for (const auto& e : fs::directory_iterator(out)) records[e.path().filename().string()] = Bytes(e.path());
    return records;
}

// A career's keys as its own file holds them.
std::map<std::string, std::string> Keys(const fs::path& file) {
    auto opened = SqliteSettingsStore::Open(file.string());
    EXPECT_TRUE(opened.Ok()) << opened.error;
    std::map<std::string, std::string> keys;
    if (!opened.Ok()) return keys;
    for (const char* key : {"day", "stage", "stagexp", "sponsorKarma", "influence", "listt", "difficulty"}) {
        keys[key] = std::to_string((*opened.value)->GetInt(MatchSave::StoredKey(key), -99999));
    }
    keys["myteam"] = (*opened.value)->GetString(MatchSave::StoredKey("myteam"));
    return keys;
}

class CareerSlotsTest : public test::GameFixture {
protected:
    // One run of the game on a folder of careers, as the app starts it.
    struct Run {
        std::unique_ptr<Platform> platform;
        std::unique_ptr<Manager> manager;
        std::unique_ptr<HeadlessDriver> driver;
        ~Run() {
            if (manager) manager->screens.StopRoutines();
            driver.reset();
            manager.reset();
            if (platform) platform->scheduler.Clear();
        }
    };
    // The platform on `folder`, which opens the slot the start leads to.
    static void Open(const fs::path& folder, Run& run) {
        auto opened = OpenPlatform({.dataDir = folder.string(), .seed = 5});
        ASSERT_TRUE(opened.Ok()) << opened.error;
        run.platform = std::move(*opened.value);
        run.platform->log = std::make_unique<MemoryLog>();
    }
    // The game on the opened platform, up to the blinking welcome.
    void Begin(Run& run) {
        Platform& game = *run.platform;
        run.manager = std::make_unique<Manager>(game, ShippedUiData(), ShippedWorld());
        run.driver = std::make_unique<HeadlessDriver>(game.layout, game.scheduler, run.manager->actions);
        run.manager->Start();
        Manager& manager = *run.manager;
        ASSERT_TRUE(run.driver->RunUntil([&] { return manager.wem.generation != 0; }, 2000));
    }
};

TEST_F(CareerSlotsTest, TwoCareersInTwoSlotsNeverChangeEachOtherAndDeletingOneLeavesTheOther) {
    test::TempFolder temp;
    const fs::path shared = temp.Path() / "shared";
    const fs::path one = shared / CareerSlots::FileName(1);
    const fs::path two = shared / CareerSlots::FileName(2);

    // Career 1, then career 2 beside it: the first file is not touched by the second career.
    ASSERT_EQ(RunSim(Career(1, 12, 3, shared, false)).exitCode, 0);
    const std::string oneAfterFirstRun = Bytes(one);
    ASSERT_EQ(RunSim(Career(2, 12, 4, shared, false)).exitCode, 0);
    EXPECT_TRUE(Bytes(one) == oneAfterFirstRun) << "career 2 changed career 1's file";
    EXPECT_FALSE(fs::exists(one.string() + "-wal"));
    // Each goes on from where it was saved, and leaves the other as it lies.
    const std::string twoAfterFirstRun = Bytes(two);
    const SimRun resumedOne = RunSim(Career(1, 9, 3, shared, true));
    ASSERT_EQ(resumedOne.exitCode, 0) << resumedOne.err;
    EXPECT_EQ(resumedOne.err, "");
    EXPECT_TRUE(Bytes(two) == twoAfterFirstRun) << "career 1 changed career 2's file";
    const std::string oneAfterResume = Bytes(one);
    ASSERT_EQ(RunSim(Career(2, 9, 4, shared, true)).exitCode, 0);
    EXPECT_TRUE(Bytes(one) == oneAfterResume) << "career 2 changed career 1's file";
    EXPECT_EQ(Keys(one).at("day"), "22");
    EXPECT_EQ(Keys(two).at("day"), "22");
    EXPECT_NE(Keys(one).at("myteam"), Keys(two).at("myteam")) << "two seeds, two clubs";

    // Each is, record for record and key for key, the career played alone in a folder of its
    // own (career 2 as the only career, in slot 1 there).
    for (const auto& [slot, seed] : {std::pair{1, 3}, std::pair{2, 4}}) {
        SCOPED_TRACE("career " + std::to_string(slot));
        const fs::path alone = temp.Path() / ("alone" + std::to_string(slot));
        ASSERT_EQ(RunSim(Career(1, 12, seed, alone, false)).exitCode, 0);
        ASSERT_EQ(RunSim(Career(1, 9, seed, alone, true)).exitCode, 0);
        const auto aloneRecords = Exported(alone, 1, temp.Path() / ("out-alone" + std::to_string(slot)));
        const auto sharedRecords = Exported(shared, slot, temp.Path() / ("out-shared" + std::to_string(slot)));
        EXPECT_GT(sharedRecords.size(), 1000u);
        EXPECT_TRUE(aloneRecords == sharedRecords) << "the career differs from the one played alone";
        EXPECT_EQ(Keys(alone / CareerSlots::FileName(1)), Keys(shared / CareerSlots::FileName(slot)));
        const SimRun check = RunSim("save check --career " + std::to_string(slot) + " --data-dir " + Quoted(shared));
        EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
    }
    // A slot without a career is named, and nothing is made for it.
    const SimRun empty = RunSim("save check --career 3 --data-dir " + Quoted(shared));
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_NE(empty.out.find("no career is saved in slot 3"), std::string::npos) << empty.out;
    EXPECT_FALSE(fs::exists(shared / CareerSlots::FileName(3)));
    EXPECT_EQ(RunSim(Career(3, 2, 1, shared, true)).exitCode, 2) << "--resume of an empty slot";
    EXPECT_EQ(RunSim("save check --career 4 --data-dir " + Quoted(shared)).exitCode, 2);

    // The game on the folder: two careers lead from the welcome to the list, which shows both
    // and a free slot, in the language the game was last played in; career 2 deleted there (the
    // question names its club and date) goes, file and all, and career 1 stays byte for byte.
    const std::string oneBefore = Bytes(one);
    const std::string clubTwo = Keys(two).at("myteam");
    {
        auto game = SqliteSettingsStore::Open((shared / CareerSlots::kInterfaceFile).string());
        ASSERT_TRUE(game.Ok()) << game.error;
        (*game.value)->SetInt(MatchSave::StoredKey("lang"), 2);
        ASSERT_TRUE((*game.value)->Save());
    }
    {
        Run run;
        ASSERT_NO_FATAL_FAILURE(Open(shared, run));
        Platform& game = *run.platform;
        EXPECT_EQ(OpenSlot(game), 0) << "with two careers none is opened before the choice";
        ASSERT_NO_FATAL_FAILURE(Begin(run));
        std::unique_ptr<Manager>& manager = run.manager;
        HeadlessDriver& driver = *run.driver;
        EXPECT_FALSE(driver.Shown("welcomeCareers")) << "the list comes with the tap itself";
        ASSERT_TRUE(driver.Tap("welcomeImage"));
        ASSERT_TRUE(driver.RunUntil([&] { return driver.Shown("careersUI") && !manager->screens.transition; }, 2000));
        EXPECT_EQ(TranslateObject::language, Language::German);
        EXPECT_EQ(game.layout.Get(manager->layout["careersTitle"])->text, "Karrieren");
        const auto& entries = manager->careerList.Shown();
        ASSERT_EQ(entries.size(), 3u);
        using State = CareerListScreen::Entry::State;
        EXPECT_EQ(entries[0].state, State::Career);
        EXPECT_EQ(entries[0].club, Keys(one).at("myteam"));
        EXPECT_EQ(entries[1].state, State::Career);
        EXPECT_EQ(entries[1].club, clubTwo);
        EXPECT_EQ(entries[1].day, 22);
        EXPECT_GT(entries[1].place, 0);
        EXPECT_GT(entries[1].money, 0);
        EXPECT_EQ(entries[2].state, State::Free);
        EXPECT_TRUE(driver.Shown("careerNew2"));
        EXPECT_FALSE(driver.Shown("careerNew0"));

        ASSERT_TRUE(driver.Tap("careerDelete1"));
        ASSERT_TRUE(driver.RunUntil([&] { return manager->screens.QuestionOpen(); }, 2000));
        const std::string question = manager->careerList.DeleteQuestion(entries[1]);
        EXPECT_NE(question.find(clubTwo), std::string::npos) << question;
        EXPECT_NE(question.find(manager->careerList.dateOf(22)), std::string::npos) << question;
        EXPECT_TRUE(fs::exists(two)) << "nothing is deleted before the answer";
        ASSERT_TRUE(driver.Tap("popupAskYes"));
        driver.RunFrames(60);
        EXPECT_FALSE(fs::exists(two));
        ASSERT_EQ(manager->careerList.Shown().size(), 3u);
        EXPECT_EQ(manager->careerList.Shown()[1].state, State::Free);
        // Closing the game from the list saves no career and keeps the game's settings.
        EXPECT_TRUE(game.app.RunQuitHandlers());
    }
    EXPECT_TRUE(Bytes(one) == oneBefore) << "deleting career 2 changed career 1";
    {
        auto game = SqliteSettingsStore::Open((shared / CareerSlots::kInterfaceFile).string());
        ASSERT_TRUE(game.Ok()) << game.error;
        EXPECT_EQ((*game.value)->GetInt(MatchSave::StoredKey("lang")), 2);
    }
    const SimRun checkOne = RunSim("save check --career 1 --data-dir " + Quoted(shared));
    EXPECT_EQ(checkOne.exitCode, 0) << checkOne.out;
}

// A career killed at any write of its day's commit comes back whole, as a career alone in a
// folder does, and the career beside it is not touched by the kill or by the repair.
TEST_F(CareerSlotsTest, ACareerKilledMidCommitComesBackWholeAndLeavesTheOtherAlone) {
    test::TempFolder temp;
    const fs::path folder = temp.Path() / "data";
    ASSERT_EQ(RunSim(Career(1, 3, 3, folder, false)).exitCode, 0);
    ASSERT_EQ(RunSim(Career(2, 2, 4, folder, false)).exitCode, 0);
    const std::string one = Bytes(folder / CareerSlots::FileName(1));
    for (const int k : {1, 40, 400, 1500}) {
        SCOPED_TRACE("killed at write " + std::to_string(k));
        const SimRun killed =
            RunSim(Career(2, 8, 4, folder, true), std::string(FaultInjection::kVariable) + "=" + std::to_string(k));
        ASSERT_EQ(killed.exitCode, FaultInjection::kExitCode) << killed.err;
        const SimRun check = RunSim("save check --career 2 --data-dir " + Quoted(folder));
        EXPECT_EQ(check.exitCode, 0) << check.out;
        const SimRun resumed = RunSim(Career(2, 1, 4, folder, true));
        EXPECT_EQ(resumed.exitCode, 0);
        EXPECT_EQ(resumed.err, "");
        EXPECT_TRUE(Bytes(folder / CareerSlots::FileName(1)) == one) << "career 1 was touched";
    }
}

// The list's choices through the real screens: a new career in a free slot starts at the team
// choice in its own file and leaves the other career's file as it was; a career continued from
// the list is loaded whole; with one career left the next start opens it and its welcome offers
// the list while a slot is free.
TEST_F(CareerSlotsTest, TheListStartsANewCareerInItsOwnFileAndContinuesAnother) {
    test::TempFolder temp;
    const fs::path folder = temp.Path() / "data";
    ASSERT_EQ(RunSim(Career(1, 3, 3, folder, false)).exitCode, 0);
    ASSERT_EQ(RunSim(Career(3, 3, 4, folder, false)).exitCode, 0);
    const std::string one = Bytes(folder / CareerSlots::FileName(1));
    {
        Run run;
        ASSERT_NO_FATAL_FAILURE(Open(folder, run));
        Platform& game = *run.platform;
        ASSERT_NO_FATAL_FAILURE(Begin(run));
        std::unique_ptr<Manager>& manager = run.manager;
        HeadlessDriver& driver = *run.driver;
        ASSERT_TRUE(driver.Tap("welcomeImage"));
        ASSERT_TRUE(driver.RunUntil([&] { return driver.Shown("careersUI") && !manager->screens.transition; }, 2000));
        EXPECT_FALSE(manager->actions.Dispatch("CareerNew:0")) << "slot 1 holds a career";
        ASSERT_TRUE(driver.Tap("careerNew1"));
        ASSERT_TRUE(driver.RunUntil([&] { return driver.Shown("teamChoiceUI") && !manager->screens.transition; }, 2000));
        EXPECT_EQ(OpenSlot(game), 2);
        EXPECT_EQ(manager->events.tournamentList1.size(), 570u);
        ASSERT_TRUE(driver.Tap("tcOffer0"));
        ASSERT_TRUE(manager->SaveGame().Ok());
    }
    EXPECT_TRUE(fs::exists(folder / CareerSlots::FileName(2)));
    EXPECT_TRUE(Bytes(folder / CareerSlots::FileName(1)) == one);
    const SimRun check = RunSim("save check --career 2 --data-dir " + Quoted(folder));
    EXPECT_EQ(check.exitCode, 0) << check.out;

    // Career 1 continued from the list of three: its club on its day, at its main menu.
    const std::string clubOne = Keys(folder / CareerSlots::FileName(1)).at("myteam");
    {
        Run run;
        ASSERT_NO_FATAL_FAILURE(Open(folder, run));
        Platform& game = *run.platform;
        ASSERT_NO_FATAL_FAILURE(Begin(run));
        std::unique_ptr<Manager>& manager = run.manager;
        HeadlessDriver& driver = *run.driver;
        ASSERT_TRUE(driver.Tap("welcomeImage"));
        ASSERT_TRUE(driver.RunUntil([&] { return driver.Shown("careersUI") && !manager->screens.transition; }, 2000));
        EXPECT_FALSE(driver.Shown("careerNew0") || driver.Shown("careerNew1") || driver.Shown("careerNew2"))
            << "no slot is free";
        ASSERT_TRUE(driver.Tap("careerContinue0"));
        ASSERT_TRUE(driver.RunUntil([&] { return driver.Shown("mainUI") && !manager->screens.transition; }, 2000));
        EXPECT_EQ(OpenSlot(game), 1);
        EXPECT_EQ(manager->myTeam->teamName, clubOne);
        EXPECT_EQ(Manager::day, 4);
        EXPECT_EQ(manager->events.tournamentList1.size(), 570u);
        EXPECT_GT(manager->matchSave.GetIndex(), 0) << "its match records were found";
        EXPECT_TRUE(manager->LoadRefusal().empty()) << manager->LoadRefusal();
    }
    EXPECT_TRUE(Bytes(folder / CareerSlots::FileName(1)) == one) << "continuing wrote before a day was played";

    // Slots 1 and 3 deleted: the only career left opens at the start, and its welcome offers
    // the list.
    ASSERT_TRUE(CareerSlots::Delete(folder, 1).Ok());
    ASSERT_TRUE(CareerSlots::Delete(folder, 3).Ok());
    {
        Run run;
        ASSERT_NO_FATAL_FAILURE(Open(folder, run));
        Platform& game = *run.platform;
        EXPECT_EQ(OpenSlot(game), 2);
        ASSERT_NO_FATAL_FAILURE(Begin(run));
        std::unique_ptr<Manager>& manager = run.manager;
        HeadlessDriver& driver = *run.driver;
        EXPECT_TRUE(manager->teamChosen);
        EXPECT_TRUE(driver.Shown("welcomeCareers"));
        ASSERT_TRUE(driver.Tap("welcomeCareers"));
        EXPECT_EQ(manager->nextStart, 0) << "the next run opens the list";
        EXPECT_TRUE(game.app.QuitRequested());
    }
}

}  // namespace
}  // namespace quillor

// The career's story: its samples taken as a seeded career goes, day by day, what a stored
// sample may hold, and the samples of a career killed mid-run and resumed against the unbroken
// one's.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "career/CareerAutopilot.h"
#include "career/CareerSession.h"
#include "career/CareerStore.h"
#include "career/CareerStory.h"
#include "career/Manager.h"
#include "persistence/MatchSave.h"
#include "persistence/RecordCodec.h"
#include "platform/FaultInjection.h"
#include "platform/SqliteSettingsStore.h"
#include "support/DiskCareerFixture.h"
#include "support/SimProcess.h"
#include "support/TempFolder.h"
#include "ui/framework/HeadlessDriver.h"

namespace quillor {
namespace {

namespace fs = std::filesystem;

class CareerStoryTest : public test::DiskCareerFixture {};

// Day by day through two months of a seeded career: the story gains a sample exactly on the
// days it is due (its first day, every seventh day, a title, a new stage, another club), and
// that sample is the club as the day left it. The samples reach the store with the day's save.
TEST_F(CareerStoryTest, TheSamplesFollowTheCareerDayByDay) {
    Begin();
    const CareerStory& story = manager->story;
    ASSERT_TRUE(story.samples.empty()) << "a new career's story starts with its first day";
    int weekly = 0;
    for (int i = 0; i < 60; ++i) {
        const std::size_t before = story.samples.size();
        const StorySample last = before > 0 ? story.samples.back() : StorySample{};
        ASSERT_TRUE(autopilot->PlayDay()) << autopilot->Problem();
        const StorySample now = CareerStory::Sample(*manager->myTeam, manager->definedTeams, manager->history);
        const bool weekDay = (now.day - 1) % CareerStory::kWeek == 0;
        const bool due = before == 0 || weekDay || now.titles != last.titles ||
                         now.stage != last.stage || now.club != last.club;
        SCOPED_TRACE("day " + std::to_string(now.day));
        ASSERT_EQ(story.samples.size(), before + (due ? 1 : 0));
        if (!due) continue;
        weekly += weekDay ? 1 : 0;
        EXPECT_EQ(story.samples.back(), now);
        EXPECT_EQ(now.club, manager->myTeam->teamName);
        EXPECT_EQ(now.money, manager->myTeam->money);
        EXPECT_GT(now.strength, 0);
    }
    EXPECT_EQ(weekly, 60 / CareerStory::kWeek);
    EXPECT_GT(story.samples.back().place, 0) << "the club is ranked";

    // What the last save wrote: one record a sample, in order, and nothing after them.
    manager->Autosave();
    std::size_t n = 0;
    for (; n < story.samples.size(); ++n) {
        Result<StorySample> stored = manager->saveManager.Load<StorySample>(CareerStore::StoryName(static_cast<int64_t>(n)));
        ASSERT_TRUE(stored.Ok()) << stored.error;
        EXPECT_EQ(*stored.value, story.samples[n]);
    }
    EXPECT_FALSE(manager->saveManager.SaveExists(CareerStore::StoryName(static_cast<int64_t>(n))));
}

// The statistics menu leads to the History page, which draws the story with its last sample
// picked; the career's end turns between its summary and the same charts over ten years.
TEST_F(CareerStoryTest, TheHistoryPageAndTheCareerEndDrawTheStory) {
    Begin();
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(autopilot->PlayDay()) << autopilot->Problem();
    const std::vector<StorySample>& samples = manager->story.samples;
    ASSERT_FALSE(samples.empty());

    manager->SwitchMenu("stats");
    ASSERT_TRUE(driver->RunUntil([&] { return !manager->screens.transition; }, 2000));
    ASSERT_TRUE(driver->Tap("stOpenHistory"));
    ASSERT_TRUE(driver->RunUntil([&] { return !manager->screens.transition; }, 2000));
    EXPECT_EQ(manager->screens.currentMenu, "stathistory");
    const StoryChart& chart = manager->historyScreen.chart;
    EXPECT_EQ(chart.Picked(), samples.size() - 1);
    EXPECT_NE(chart.DetailText().find(samples.back().club), std::string::npos) << chart.DetailText();
    ASSERT_TRUE(driver->Tap("historyStrip0"));
    EXPECT_EQ(chart.Picked(), 0u);

    manager->SwitchMenu("careerend");
    ASSERT_TRUE(driver->RunUntil([&] { return !manager->screens.transition; }, 2000));
    LayoutTree& tree = platform.layout;
    EXPECT_TRUE(tree.ActiveInHierarchy(manager->layout["careerEndCard"]));
    EXPECT_FALSE(tree.ActiveInHierarchy(manager->layout["careerEndCharts"]));
    ASSERT_TRUE(driver->Tap("careerEndPage"));
    EXPECT_FALSE(tree.ActiveInHierarchy(manager->layout["careerEndCard"]));
    EXPECT_TRUE(tree.ActiveInHierarchy(manager->layout["careerEndCharts"]));
    EXPECT_EQ(manager->careerEnd.Chart().Picked(), samples.size() - 1);
    ASSERT_TRUE(driver->Tap("careerEndPage"));
    EXPECT_TRUE(tree.ActiveInHierarchy(manager->layout["careerEndCard"]));
}

// A stored sample is taken back only in day order and with figures the game writes.
TEST(CareerStory, AStoredSampleOutOfOrderOrOutOfRangeIsRefused) {
    StorySample good;
    good.day = 15;
    good.club = "Rookhaven";
    good.place = 40;
    good.strength = 640;
    const auto with = [&](auto change) {
        StorySample s = good;
        change(s);
        return s;
    };
    const struct {
        const char* what;
        StorySample sample;
    } refused[] = {
        {"the same day again", good},
        {"an earlier day", with([](StorySample& s) { s.day = 8; })},
        {"a day past the calendar", with([](StorySample& s) { s.day = 3602; })},
        {"no club", with([](StorySample& s) { s.day = 22; s.club.clear(); })},
        {"a stage past the last", with([](StorySample& s) { s.day = 22; s.stage = 4; })},
        {"a negative title count", with([](StorySample& s) { s.day = 22; s.titles[2] = -1; })},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        CareerStory story;
        ASSERT_TRUE(story.Append(good).Ok());
        EXPECT_FALSE(story.Append(c.sample).Ok());
        EXPECT_EQ(story.samples.size(), 1u);
    }
    // The record itself: what is written comes back, and a cut record is no sample.
    StorySample rich = with([](StorySample& s) { s.money = int64_t{3} << 33; s.titles = {1, 2, 3, 4}; });
    const RecordBytes bytes = RecordCodec::Encode(rich);
    Result<StorySample> back = RecordCodec::Decode<StorySample>(bytes);
    ASSERT_TRUE(back.Ok()) << back.error;
    EXPECT_EQ(*back.value, rich);
    EXPECT_FALSE(RecordCodec::Decode<StorySample>(std::span(bytes).first(bytes.size() - 1)).Ok());
    EXPECT_TRUE(RecordCodec::Check(bytes).Ok());
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// The story's records of a data folder, by name.
std::map<std::string, std::string> StoryRecords(const fs::path& folder) {
    std::map<std::string, std::string> story;
    auto opened = SqliteSettingsStore::Open((folder / SqliteSettingsStore::kFileName).string());
    EXPECT_TRUE(opened.Ok()) << opened.error;
    if (!opened.Ok()) return story;
    const Status listed = (*opened.value)->ForEachRecord("story", [&](std::string_view name, std::span<const uint8_t> bytes) {
        story[std::string(name)] = std::string(bytes.begin(), bytes.end());
    });
    EXPECT_TRUE(listed.Ok()) << listed.error;
    return story;
}

int32_t StoredDay(const fs::path& folder) {
    auto opened = SqliteSettingsStore::Open((folder / SqliteSettingsStore::kFileName).string());
    return opened.Ok() ? (*opened.value)->GetInt(MatchSave::StoredKey("day")) : -1;
}

// Killed at any write of a day's save (the first rows of a commit, the middle of one, a
// commit just made), the career keeps the samples of every day it had saved, and going on from
// there gives the story of the career that was never killed, record for record.
TEST(CareerStoryKill, TheStorySurvivesAKill) {
    test::TempFolder temp;
    const fs::path whole = temp.Path() / "whole";
    const fs::path killed = temp.Path() / "killed";
    constexpr int kLastDay = 29;  // within the first month (see SaveCommand's split careers)
    const auto career = [](int days, const fs::path& folder, bool resume) {
        return "career --days " + std::to_string(days) + " --seed 4 --json " +
               (resume ? "--resume " : "") + "--data-dir " + Quoted(folder);
    };
    ASSERT_EQ(test::RunSim(career(kLastDay - 1, whole, false)).exitCode, 0);
    const std::map<std::string, std::string> expected = StoryRecords(whole);
    ASSERT_GE(expected.size(), 5u);

    ASSERT_EQ(test::RunSim(career(2, killed, false)).exitCode, 0);
    for (const int k : {2, 60, 300, 900}) {
        SCOPED_TRACE("killed at write " + std::to_string(k));
        const int32_t before = StoredDay(killed);
        const test::SimRun run = test::RunSim(career(kLastDay - before, killed, true),
                                              std::string(FaultInjection::kVariable) + "=" + std::to_string(k));
        ASSERT_EQ(run.exitCode, FaultInjection::kExitCode) << run.err;
        // What is stored is the story up to the stored day, as the unbroken career had it.
        const int32_t day = StoredDay(killed);
        EXPECT_GE(day, before);
        const std::map<std::string, std::string> kept = StoryRecords(killed);
        for (const auto& [name, bytes] : kept) {
            ASSERT_EQ(expected.count(name), 1u) << name << " of day " << day;
            EXPECT_EQ(bytes, expected.at(name)) << name;
        }
        const auto upToDay = std::count_if(expected.begin(), expected.end(), [&](const auto& e) {
            const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(e.second.data()), e.second.size());
            return RecordCodec::Decode<StorySample>(bytes).value->day <= day;
        });
        EXPECT_EQ(static_cast<std::ptrdiff_t>(kept.size()), upToDay) << "a saved day without its sample";
    }
    const int32_t day = StoredDay(killed);
    ASSERT_LT(day, kLastDay);
    const test::SimRun rest = test::RunSim(career(kLastDay - day, killed, true));
    ASSERT_EQ(rest.exitCode, 0) << rest.err;
    EXPECT_EQ(rest.err, "");
    EXPECT_EQ(StoryRecords(killed), expected);
}

// A career saved before the story was kept (no sample) loads, and its story starts with where
// its club stands as loaded; a career saved with its story loads every sample back.
TEST(CareerStoryLoad, ACareerSavedWithoutItsStoryStartsItAtItsFirstLoad) {
    test::TempFolder temp;
    const fs::path data = temp.Path() / "data";
    ASSERT_EQ(test::RunSim("career --days 20 --seed 2 --json --data-dir " + Quoted(data)).exitCode, 0);
    const std::map<std::string, std::string> saved = StoryRecords(data);
    ASSERT_GE(saved.size(), 3u);
    const auto load = [&](auto check) {
        test::Session session(data, test::ShippedUiData(), test::ShippedWorld());
        Manager& m = session.M();
        session.store = std::make_unique<CareerStore>(CareerStore::Parts{
            m.matchSave, m.saveManager, m.definedTeams, m.myTeam, m.events, m.tournamentRecords,
            *session.platform.audio, *session.platform.random, *session.platform.log, m.history,
            &m.winsloses, &m.winslosesIndex, &m.league, &m.story});
        ASSERT_TRUE(session.store->LoadGame().Ok());
        EXPECT_TRUE(session.log->warnings.empty()) << session.log->warnings.front();
        check(m);
    };
    load([&](Manager& m) {
        ASSERT_EQ(m.story.samples.size(), saved.size());
        EXPECT_EQ(m.story.samples.front().day, 2);
        EXPECT_LE(m.story.samples.back().day, 21);
    });

    {
        auto opened = SqliteSettingsStore::Open((data / SqliteSettingsStore::kFileName).string());
        ASSERT_TRUE(opened.Ok()) << opened.error;
        for (const auto& [name, bytes] : saved) (*opened.value)->DeleteRecord(name);
        ASSERT_TRUE((*opened.value)->Save());
    }
    load([&](Manager& m) {
        ASSERT_EQ(m.story.samples.size(), 1u);
        EXPECT_EQ(m.story.samples[0], CareerStory::Sample(*m.myTeam, m.definedTeams, m.history));
        EXPECT_EQ(m.story.samples[0].day, 21);
        EXPECT_GT(m.story.samples[0].place, 0);
    });
}

}  // namespace
}  // namespace quillor

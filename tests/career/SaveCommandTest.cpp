// The saved career seen from outside, through quillor-sim as separate processes: the save's
// export and check, a career split over two runs against the unbroken one, two processes on
// one folder, a process killed at any moment, a full disk, a save folder of the earlier
// one-file-per-record layout, and a database of the time before the changes table.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "persistence/MatchSave.h"
#include "persistence/SaveManager.h"
#include "platform/FaultInjection.h"
#include "platform/FolderLock.h"
#include "platform/SqliteSettingsStore.h"
#include "support/SimProcess.h"
#include "support/TempFolder.h"

namespace quillor {
namespace {

namespace fs = std::filesystem;
using test::LinesOf;
using test::RunSim;
using test::SimRun;
using test::TempFolder;

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

std::string Career(int days, const fs::path& folder, bool resume, int seed = 3) {
    return "career --days " + std::to_string(days) + " --seed " + std::to_string(seed) + " --json " +
           (resume ? "--resume " : "") + "--data-dir " + Quoted(folder);
}

// The files of a folder, by name, with their bytes.
std::map<std::string, std::string> FilesOf(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(folder)) {
        std::ifstream in(e.path(), std::ios::binary);
        files[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// The records two saved careers' exports differ in (the first few are named as failures).
int DifferingRecords(const fs::path& one, const fs::path& other) {
    const auto oneRecords = FilesOf(one);
    const auto otherRecords = FilesOf(other);
    EXPECT_EQ(oneRecords.size(), otherRecords.size());
    int differing = 0;
    for (const auto& [name, bytes] : oneRecords) {
        auto it = otherRecords.find(name);
        if (it == otherRecords.end() || it->second != bytes) {
            if (++differing <= 5) ADD_FAILURE() << name << " differs";
        }
    }
    return differing;
}

// The career keys of a data folder's store (read while no game holds it).
std::map<std::string, std::string> CareerKeys(const fs::path& folder) {
    auto opened = SqliteSettingsStore::Open((folder / SqliteSettingsStore::kFileName).string());
    EXPECT_TRUE(opened.Ok()) << opened.error;
    std::map<std::string, std::string> keys;
    if (!opened.Ok()) return keys;
    for (const char* key : {"refresher", "resu", "day", "stage", "stagexp", "sponsorKarma",
                            "influence", "listt", "lang", "volume"}) {
        keys[key] = std::to_string((*opened.value)->GetInt(MatchSave::StoredKey(key), -99999));
    }
    keys["myteam"] = (*opened.value)->GetString(MatchSave::StoredKey("myteam"));
    return keys;
}

int32_t StoredDay(const fs::path& folder) { return std::stoi(CareerKeys(folder).at("day")); }

// Every record exported, byte for byte; the check finds nothing wrong with a saved career and
// names the record it finds damaged.
TEST(SaveCommand, ExportWritesEveryRecordAndCheckNamesTheDamagedOnes) {
    TempFolder temp;
    const fs::path data = temp.Path() / "data";
    ASSERT_EQ(RunSim(Career(4, data, false)).exitCode, 0);

    const SimRun check = RunSim("save check --data-dir " + Quoted(data));
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
    ASSERT_FALSE(LinesOf(check.out).empty());
    EXPECT_NE(LinesOf(check.out).back().find(" records, 0 problems"), std::string::npos) << check.out;

    const fs::path out = temp.Path() / "export";
    const SimRun exported = RunSim("save export --data-dir " + Quoted(data) + " " + Quoted(out));
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    const std::map<std::string, std::string> files = FilesOf(out);
    std::map<std::string, std::string> rows;
    {
        auto store = SqliteSettingsStore::Open((data / SqliteSettingsStore::kFileName).string());
        ASSERT_TRUE(store.Ok());
        const Status listed = (*store.value)->ForEachRecord("", [&](std::string_view name, std::span<const uint8_t> bytes) {
            rows[std::string(name) + ".bin"] = std::string(bytes.begin(), bytes.end());
        });
        ASSERT_TRUE(listed.Ok()) << listed.error;
        EXPECT_GT(rows.size(), 1000u);
        EXPECT_EQ(rows.count("player.1.bin"), 1u);
        EXPECT_EQ(rows.count("index.bin"), 1u);
        // Damage: a cut player record, a day out of range.
        std::string cut = rows.at("player.5.bin");
        cut.pop_back();
        (*store.value)->SaveRecord("player.5", RecordBytes(cut.begin(), cut.end()));
        (*store.value)->SetInt(MatchSave::StoredKey("day"), -400);
        ASSERT_TRUE((*store.value)->Save());
    }
    EXPECT_EQ(files, rows);

    const SimRun damaged = RunSim("save check --data-dir " + Quoted(data));
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_NE(damaged.out.find("record player.5: "), std::string::npos) << damaged.out;
    EXPECT_NE(damaged.out.find("\"day\" holds -400"), std::string::npos) << damaged.out;
    EXPECT_NE(damaged.out.find(" 2 problems"), std::string::npos) << damaged.out;
    EXPECT_EQ(RunSim("save check --data-dir " + Quoted(temp.Path() / "none")).exitCode, 2);
}

// A career played in two runs, saved and loaded in between, is the career played in one: the
// same records byte for byte and the same keys. (Within the first month: from the first
// monthly review on, the computer teams' line-ups change, and their order is kept by the team
// record.)
TEST(SaveCommand, ASplitCareerIsTheUnbrokenOne) {
    const struct {
        int seed;
        int first;
        int second;
    } cases[] = {{3, 15, 10}, {1, 7, 22}, {7, 15, 12}, {9, 1, 28}};
    for (const auto& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + ", " + std::to_string(c.first) + " + " +
                     std::to_string(c.second) + " days");
        TempFolder temp;
        const fs::path whole = temp.Path() / "whole";
        const fs::path split = temp.Path() / "split";
        ASSERT_EQ(RunSim(Career(c.first + c.second, whole, false, c.seed)).exitCode, 0);
        ASSERT_EQ(RunSim(Career(c.first, split, false, c.seed)).exitCode, 0);
        const SimRun resumed = RunSim(Career(c.second, split, true, c.seed));
        ASSERT_EQ(resumed.exitCode, 0);
        EXPECT_EQ(resumed.err, "") << "the resumed career loads without a warning";
        for (const fs::path& folder : {whole, split}) {
            ASSERT_EQ(RunSim("save export --data-dir " + Quoted(folder) + " " + Quoted(folder / "out")).exitCode, 0);
        }
        EXPECT_EQ(DifferingRecords(whole / "out", split / "out"), 0);
        EXPECT_EQ(CareerKeys(whole), CareerKeys(split));
    }
}

// A second process on a folder in use is refused at start, saying why, and changes nothing.
TEST(SaveCommand, ASecondProcessOnTheSameFolderIsRefused) {
    TempFolder temp;
    const fs::path data = temp.Path() / "data";
    ASSERT_EQ(RunSim(Career(2, data, false)).exitCode, 0);
    const pid_t first = test::StartSim({"career", "--days", "3600", "--resume", "--data-dir", data.string()});
    ASSERT_GT(first, 0);
    // Until the first one has opened the career: the database's log appears with its first
    // transaction (a run that ended leaves none), and the folder is held before that.
    bool held = false;
    for (int i = 0; i < 500 && !held; ++i) {
        held = fs::exists(data / (std::string(SqliteSettingsStore::kFileName) + "-wal"));
        if (!held) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(held);
    EXPECT_FALSE(FolderLock::Acquire(data).Ok());
    const SimRun second = RunSim(Career(1, data, true));
    EXPECT_NE(second.exitCode, 0);
    EXPECT_NE(second.err.find("in use by another running Quillor"), std::string::npos) << second.err;
    EXPECT_EQ(LinesOf(second.err).size(), 1u) << second.err;
    EXPECT_EQ(RunSim("save check --data-dir " + Quoted(data)).exitCode, 2) << "the check waits its turn too";
    ::kill(first, SIGKILL);
    int status = 0;
    ::waitpid(first, &status, 0);
    EXPECT_EQ(RunSim(Career(1, data, true)).exitCode, 0) << "a killed holder leaves the folder free";
}

// Killed at any moment (the system ending it, the battery), a career comes back whole at the
// next start: no damaged record, no warning, and at least the day it had before the run.
TEST(SaveCommand, AKilledCareerComesBackWhole) {
    TempFolder temp;
    const fs::path data = temp.Path() / "data";
    ASSERT_EQ(RunSim(Career(3, data, false)).exitCode, 0);
    const int32_t before = StoredDay(data);
    int32_t last = before;
    // The last kill comes late enough for a day to be saved on a slow machine too (every save
    // now waits for the disk, and the sanitizer build is several times slower).
    for (const int ms : {5, 40, 90, 150, 260, 400, 3000}) {
        SCOPED_TRACE("killed after " + std::to_string(ms) + " ms");
        const pid_t pid = test::StartSim({"career", "--days", "3600", "--resume", "--data-dir", data.string()});
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        const SimRun check = RunSim("save check --data-dir " + Quoted(data));
        EXPECT_EQ(check.exitCode, 0) << check.out;
        const SimRun resumed = RunSim(Career(0, data, true));
        EXPECT_EQ(resumed.exitCode, 0);
        EXPECT_EQ(resumed.err, "");
        const int32_t day = StoredDay(data);
        EXPECT_GE(day, last) << "a committed day was lost";
        last = day;
    }
    EXPECT_GT(last, before) << "no day was saved by the autosave in all those runs";
}

// A day is one transaction: killed at any write of a day's commit, the folder holds the day
// before it whole, and no match record of the interrupted day is left behind (the day played
// again after the kill stores its matches under new numbers, and the old ones would stay as
// records of matches the career never played).
TEST(SaveCommand, AKillDuringTheDaysCommitLeavesNoMatchRecordOfThatDay) {
    TempFolder temp;
    const fs::path data = temp.Path() / "data";
    ASSERT_EQ(RunSim(Career(2, data, false)).exitCode, 0);
    for (const int k : {1, 7, 40, 150, 400, 900, 1500}) {
        SCOPED_TRACE("killed at write " + std::to_string(k));
        const SimRun killed = RunSim(Career(8, data, true),
                                     std::string(FaultInjection::kVariable) + "=" + std::to_string(k));
        ASSERT_EQ(killed.exitCode, FaultInjection::kExitCode) << killed.err;
        auto opened = SqliteSettingsStore::Open((data / SqliteSettingsStore::kFileName).string());
        ASSERT_TRUE(opened.Ok()) << opened.error;
        SettingsStore& store = **opened.value;
        SaveManager files(store);
        const Result<int32_t> counter = files.Load<int32_t>(MatchSave::IndexName());
        ASSERT_TRUE(counter.Ok()) << counter.error;
        std::vector<std::string> leftovers;
        for (const int64_t n : files.Numbers(RecordName{"matchres"})) {
            if (n >= *counter.value) leftovers.push_back("matchres." + std::to_string(n));
        }
        // Every match stored was played on a day the saved career has played.
        const int32_t day = store.GetInt(MatchSave::StoredKey("day"));
        for (int32_t n = 0; n < *counter.value + 200; ++n) {
            const std::string key = MatchSave::StoredKey(MatchSave::Key({"day", n}));
            if (store.HasKey(key) && (n >= *counter.value || store.GetInt(key) > day)) {
                leftovers.push_back("match " + std::to_string(n) + " of day " +
                                    std::to_string(store.GetInt(key)) + ", the career's day " +
                                    std::to_string(day));
            }
        }
        EXPECT_TRUE(leftovers.empty()) << leftovers.size() << " leftovers, the first " << leftovers.front();
        opened.value->reset();
        const SimRun check = RunSim("save check --data-dir " + Quoted(data));
        EXPECT_EQ(check.exitCode, 0) << check.out;
    }
}

// A full disk: the save fails, the run says so on one line and exits with an error, and the
// career of the last successful save is still there, whole. On a small file system of its own
// when the machine lets a test make one, else with the store held to its size.
TEST(SaveCommand, AFullDiskLeavesTheOldCareerAndSaysSo) {
    TempFolder temp;
    const fs::path data = temp.Path() / "data";
    fs::create_directories(data);
    const std::string sim = std::string("'") + QUILLOR_SIM_PATH + "'";
    const std::string script =
        "set -e; mount -t tmpfs -o size=6m tmpfs " + Quoted(data) + "; " + sim + " " + Career(3, data, false) +
        " > /dev/null; dd if=/dev/zero of=" + Quoted(data / "filler") +
        " bs=64k 2>/dev/null || true; set +e; " + sim + " " + Career(20, data, true) + " > /dev/null 2> " +
        Quoted(temp.Path() / "err") + "; echo \\$? > " + Quoted(temp.Path() / "code") + "; rm " +
        Quoted(data / "filler") + "; " + sim + " save check --data-dir " + Quoted(data) + " > " +
        Quoted(temp.Path() / "check") + "; echo \\$? >> " + Quoted(temp.Path() / "code") + "; cp " +
        Quoted(data / SqliteSettingsStore::kFileName) + " " + Quoted(temp.Path() / "kept.sqlite");
    const std::string command = "unshare -rm sh -c \"" + script + "\" 2>/dev/null";
    const bool smallFileSystem = std::system(command.c_str()) == 0 && fs::exists(temp.Path() / "code");
    std::string err;
    std::vector<std::string> codes;
    int32_t day = 0;
    if (smallFileSystem) {
        std::ifstream e(temp.Path() / "err");
        err.assign(std::istreambuf_iterator<char>(e), {});
        std::ifstream c(temp.Path() / "code");
        for (std::string line; std::getline(c, line);) codes.push_back(line);
        auto kept = SqliteSettingsStore::Open((temp.Path() / "kept.sqlite").string());
        ASSERT_TRUE(kept.Ok()) << kept.error;
        day = (*kept.value)->GetInt(MatchSave::StoredKey("day"));
    } else {
        ASSERT_EQ(RunSim(Career(3, data, false)).exitCode, 0);
        const SimRun full = RunSim(Career(20, data, true), std::string(FaultInjection::kDiskFullVariable) + "=1");
        err = full.err;
        codes = {std::to_string(full.exitCode),
                 std::to_string(RunSim("save check --data-dir " + Quoted(data)).exitCode)};
        day = StoredDay(data);
    }
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(codes[0], "1") << "a failed save exits with an error";
    EXPECT_EQ(codes[1], "0") << "the saved career is whole";
    ASSERT_EQ(LinesOf(err).size(), 1u) << err;
    EXPECT_NE(err.find("could not be saved"), std::string::npos) << err;
    EXPECT_NE(err.find("full"), std::string::npos) << err;
    EXPECT_EQ(day, 4) << "the career of the last successful save";
}

// A data folder of the earlier layout, one file per record (written by the version before
// this one), is brought in at the first start and played on.
TEST(SaveCommand, ACareerOfTheFileLayoutPlaysOn) {
    TempFolder temp;
    const fs::path data = temp.Path() / "data";
    fs::create_directories(data);
    const std::string untar = "tar -xzf '" + std::string(QUILLOR_TEST_DATA_DIR) +
                              "/old-save-folder.tar.gz' -C " + Quoted(data);
    ASSERT_EQ(std::system(untar.c_str()), 0);
    ASSERT_TRUE(fs::exists(data / "quillor" / "player.1.bin"));
    EXPECT_EQ(StoredDay(data), 3);
    const SimRun run = RunSim(Career(1, data, true));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_FALSE(fs::exists(data / "quillor"));
    EXPECT_EQ(StoredDay(data), 4);
    EXPECT_EQ(CareerKeys(data).at("myteam"), "Emberfjord");
    EXPECT_EQ(RunSim("save check --data-dir " + Quoted(data)).exitCode, 0);
}

// A career saved before records kept their changes in a table of their own (ten days of seed
// 3, written by the version before this one) loads whole, checks clean and plays on to the
// records of the same career played here in one run, byte for byte.
TEST(SaveCommand, ACareerSavedBeforeTheChangesTablePlaysOnToTheSameRecords) {
    TempFolder temp;
    const fs::path data = temp.Path() / "data";
    const fs::path whole = temp.Path() / "whole";
    fs::create_directories(data);
    const std::string untar = "tar -xzf '" + std::string(QUILLOR_TEST_DATA_DIR) +
                              "/save-before-changes.tar.gz' -C " + Quoted(data);
    ASSERT_EQ(std::system(untar.c_str()), 0);
    EXPECT_EQ(StoredDay(data), 11);
    EXPECT_EQ(RunSim("save check --data-dir " + Quoted(data)).exitCode, 0);
    const SimRun run = RunSim(Career(10, data, true));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    ASSERT_EQ(RunSim(Career(20, whole, false)).exitCode, 0);
    EXPECT_EQ(RunSim("save check --data-dir " + Quoted(data)).exitCode, 0);
    for (const fs::path& folder : {whole, data}) {
        ASSERT_EQ(RunSim("save export --data-dir " + Quoted(folder) + " " + Quoted(folder / "out")).exitCode, 0);
    }
    EXPECT_EQ(DifferingRecords(whole / "out", data / "out"), 0);
    EXPECT_EQ(CareerKeys(whole), CareerKeys(data));
}

}  // namespace
}  // namespace quillor

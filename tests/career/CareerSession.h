#pragma once
// One run of the game over a data folder, for the tests of the career's save and load.

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "career/CareerStore.h"
#include "career/Manager.h"
#include "platform/Log.h"
#include "platform/SeededRandom.h"
#include "platform/SqliteSettingsStore.h"
#include "ui/framework/ClassWideState.h"

namespace quillor::test {

// One run of the game over a data folder: a controller on a headless platform with the store
// on disk, the registry set up from the initial data, and its career store. A second Session
// on the same folder is the next start of the app.
class Session {
public:
    Session(const std::filesystem::path& folder, const UiData& ui, const WorldData& world) {
        ResetClassWideState();
        platform.dataFolder = folder;
        platform.random = std::make_unique<SeededRandom>(5);
        platform.cosmeticRandom = std::make_unique<SeededRandom>(6);
        auto opened = SqliteSettingsStore::Open((folder / SqliteSettingsStore::kFileName).string());
        if (!opened.Ok()) throw std::runtime_error(opened.error);
        platform.settings = std::move(*opened.value);
        auto memoryLog = std::make_unique<MemoryLog>();
        log = memoryLog.get();
        platform.log = std::move(memoryLog);
        manager = std::make_unique<Manager>(platform, ui, world);
        manager->definedTeams.SetUp(*platform.random);
        Manager& m = *manager;
        m.myTeam = m.definedTeams.teams[Manager::kDefaultTeamEntry];
        store = std::make_unique<CareerStore>(CareerStore::Parts{
            m.matchSave, m.saveManager, m.definedTeams, m.myTeam, m.events, m.tournamentRecords,
            *platform.audio, *platform.random, *platform.log, m.history, &m.winsloses,
            &m.winslosesIndex, &m.league});
    }
    ~Session() {
        store.reset();
        manager->screens.StopRoutines();
        manager.reset();
        platform.scheduler.Clear();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Manager& M() { return *manager; }
    std::vector<std::shared_ptr<Team>>& Teams() { return manager->definedTeams.teams; }
    bool Warned(const std::string& part) const {
        return std::any_of(log->warnings.begin(), log->warnings.end(),
                           [&](const std::string& w) { return w.find(part) != std::string::npos; });
    }

    Platform platform;
    MemoryLog* log = nullptr;
    std::unique_ptr<Manager> manager;
    std::unique_ptr<CareerStore> store;
};

// The records of the data folder's store, by stored name, with their bytes.
inline std::map<std::string, std::string> StoredRecords(const std::filesystem::path& dataFolder) {
    std::map<std::string, std::string> records;
    auto opened = SqliteSettingsStore::Open((dataFolder / SqliteSettingsStore::kFileName).string());
    if (!opened.Ok()) throw std::runtime_error(opened.error);
    const Status listed = (*opened.value)->ForEachRecord("", [&](std::string_view name, std::span<const uint8_t> bytes) {
        records[std::string(name)] = std::string(bytes.begin(), bytes.end());
    });
    EXPECT_TRUE(listed.Ok()) << listed.error;
    return records;
}

}  // namespace quillor::test

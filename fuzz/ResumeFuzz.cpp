// A resume from a real save (the short career scripts/fuzz plays first, in the data folder
// named by QUILLOR_FUZZ_SAVE) with one record or one career key replaced or deleted by the
// input: the first four bytes pick the record or key, the rest is its new value (a record's
// bytes, a key's whole number or text; nothing deletes it). The game loads it and plays two
// days without crashing.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PlayTwoDays.h"
#include "career/CareerAutopilot.h"
#include "career/Manager.h"
#include "core/WorldData.h"
#include "persistence/MatchSave.h"
#include "platform/MemorySettingsStore.h"
#include "platform/SeededRandom.h"
#include "platform/SqliteSettingsStore.h"
#include "ui/framework/ClassWideState.h"
#include "ui/framework/HeadlessDriver.h"
#include "ui/framework/UiData.h"

namespace {

using namespace quillor;

const char* const kCareerKeys[] = {"saver", "refresher", "resu",      "day",   "stage", "stagexp", "sponsorKarma",
                                   "influence", "myteam",    "listt", "lang",  "volume", "teamChosen"};

// The save as a store held in memory, and the names the input may pick.
struct Baseline {
    MemorySettingsStore store;
    std::vector<std::string> records;
    WorldData world;
    UiData ui;
};

Baseline& Save() {
    static Baseline* baseline = [] {
        auto* b = new Baseline();
        const char* folder = std::getenv("QUILLOR_FUZZ_SAVE");
        if (folder == nullptr) {
            std::fprintf(stderr, "QUILLOR_FUZZ_SAVE names no saved career\n");
            std::exit(1);
        }
        auto opened = SqliteSettingsStore::Open(std::string(folder) + "/" + SqliteSettingsStore::kFileName);
        if (!opened.Ok()) {
            std::fprintf(stderr, "%s\n", opened.error.c_str());
            std::exit(1);
        }
        SqliteSettingsStore& disk = **opened.value;
        const Status listed = disk.ForEachRecord("", [&](std::string_view name, std::span<const uint8_t> bytes) {
            b->records.emplace_back(name);
            b->store.SaveRecord(name, RecordBytes(bytes.begin(), bytes.end()));
        });
        if (!listed.Ok()) {
            std::fprintf(stderr, "%s\n", listed.error.c_str());
            std::exit(1);
        }
        auto copyKey = [&](const std::string& key) {
            const std::string stored = MatchSave::StoredKey(key);
            if (!disk.HasKey(stored)) return;
            if (disk.GetInt(stored, 1) == disk.GetInt(stored, 2)) {
                b->store.SetInt(stored, disk.GetInt(stored));
            } else {
                b->store.SetString(stored, disk.GetString(stored));
            }
        };
        for (const char* key : kCareerKeys) copyKey(key);
        for (int32_t n = 0; n < 100000 && disk.HasKey(MatchSave::StoredKey(MatchSave::Key({"day", n}))); ++n) {
            copyKey(MatchSave::Key({"day", n}));
            for (int map = 0; map < 5; ++map) copyKey(MatchSave::Key({map, "rounds", n}));
        }
        b->world = *LoadWorldData().data;
        b->ui = *LoadUiData().data;
        return b;
    }();
    return *baseline;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    Baseline& save = Save();
    uint32_t pick = 0;
    std::memcpy(&pick, data, sizeof pick);
    const uint8_t* value = data + 4;
    const size_t length = size - 4;

    Platform platform;
    platform.settings = std::make_unique<MemorySettingsStore>(save.store);
    const std::size_t keys = std::size(kCareerKeys);
    const std::size_t choice = pick % (save.records.size() + keys);
    if (choice < save.records.size()) {
        if (length == 0) {
            platform.settings->DeleteRecord(save.records[choice]);
        } else {
            platform.settings->SaveRecord(save.records[choice], RecordBytes(value, value + length));
        }
    } else {
        const std::string key = MatchSave::StoredKey(kCareerKeys[choice - save.records.size()]);
        if (length == 0) {
            platform.settings->DeleteKey(key);
        } else if (length == 4 && (pick & 0x80000000u) == 0) {
            int32_t number = 0;
            std::memcpy(&number, value, sizeof number);
            platform.settings->SetInt(key, number);
        } else {
            platform.settings->SetString(key, std::string(reinterpret_cast<const char*>(value), length));
        }
    }
    platform.random = std::make_unique<SeededRandom>(1);
    platform.cosmeticRandom = std::make_unique<SeededRandom>(2);
    platform.log = std::make_unique<MemoryLog>();
    platform.dataFolder = "/nonexistent-quillor-fuzz";

    PlayTwoDays(platform, save.ui, save.world);
    return 0;
}

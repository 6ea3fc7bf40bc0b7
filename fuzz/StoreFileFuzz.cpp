// A resume from a real save (the short career scripts/fuzz plays first, in the data folder
// named by QUILLOR_FUZZ_SAVE) whose database file the input harms, as a disk, another program
// or a hand with the SQLite shell could: keys deleted or given 64-bit, decimal or text values,
// records deleted or their bytes changed behind the checksums (a record's row, or the last of
// its changes in the changes table), bytes of the file's pages
// overwritten, the file cut short. The store opens it (salvaging a damaged file), the game
// loads it and plays two days, and nothing crashes.
//
// The input is a list of harms, each: one byte for the kind, four bytes that pick the key,
// record or offset, one byte for the length of the value and the value's bytes.
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "PlayTwoDays.h"
#include "career/CareerAutopilot.h"
#include "career/Manager.h"
#include "core/WorldData.h"
#include "persistence/MatchSave.h"
#include "platform/SeededRandom.h"
#include "platform/SqliteSettingsStore.h"
#include "ui/framework/HeadlessDriver.h"
#include "ui/framework/UiData.h"

namespace {

using namespace quillor;
namespace fs = std::filesystem;

const char* const kCareerKeys[] = {"saver",        "refresher", "resu",   "day",   "stage", "stagexp",
                                   "sponsorKarma", "influence", "myteam", "listt", "lang",  "volume", "teamChosen"};

// The saved database's bytes, its record names, the world, and a folder of this process to
// harm a copy in.
struct Baseline {
    std::string file;
    std::vector<std::string> records;
    WorldData world;
    UiData ui;
    fs::path folder;
};

Baseline& Save() {
    static Baseline* baseline = [] {
        auto* b = new Baseline();
        const char* folder = std::getenv("QUILLOR_FUZZ_SAVE");
        if (folder == nullptr) {
            std::fprintf(stderr, "QUILLOR_FUZZ_SAVE names no saved career\n");
            std::exit(1);
        }
        const std::string path = std::string(folder) + "/" + SqliteSettingsStore::kFileName;
        {
            // Opened and closed by the store, so that the file alone holds the career.
            auto opened = SqliteSettingsStore::Open(path);
            if (!opened.Ok()) {
                std::fprintf(stderr, "%s\n", opened.error.c_str());
                std::exit(1);
            }
            const Status listed =
                (*opened.value)->ForEachRecord("", [&](std::string_view name, std::span<const uint8_t>) {
                    b->records.emplace_back(name);
                }, false);
            if (!listed.Ok()) {
                std::fprintf(stderr, "%s\n", listed.error.c_str());
                std::exit(1);
            }
        }
        std::ifstream in(path, std::ios::binary);
        b->file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        b->world = *LoadWorldData().data;
        b->ui = *LoadUiData().data;
        // The copies live in memory where the system offers a folder for it: the store syncs
        // every commit, and syncs on a disk would be most of each run's time.
        std::error_code ec;
        const fs::path memory = "/dev/shm";
        const fs::path base = fs::is_directory(memory, ec) ? memory : fs::temp_directory_path();
        b->folder = base / ("quillor-store-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(b->folder);
        // The copies go when the fuzzer exits at the end of its time.
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(Save().folder, ignored);
        });
        return b;
    }();
    return *baseline;
}

struct Harm {
    uint8_t kind = 0;
    uint32_t pick = 0;
    std::string value;
};

std::vector<Harm> Harms(const uint8_t* data, size_t size) {
    std::vector<Harm> harms;
    while (size >= 6 && harms.size() < 16) {
        Harm h;
        h.kind = data[0];
        std::memcpy(&h.pick, data + 1, 4);
        const size_t length = std::min<size_t>(data[5], size - 6);
        h.value.assign(reinterpret_cast<const char*>(data + 6), length);
        harms.push_back(std::move(h));
        data += 6 + length;
        size -= 6 + length;
    }
    return harms;
}

void Bind(sqlite3_stmt* stmt, int index, const std::string& text, bool blob) {
    if (blob) {
        sqlite3_bind_blob(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
}

// One statement with the key or record name bound as ?1 and the value as ?2.
void Exec(sqlite3* db, const char* sql, const std::string& name, bool nameIsBlob,
          const std::function<void(sqlite3_stmt*)>& bindValue = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
        Bind(stmt, 1, name, nameIsBlob);
        if (bindValue) bindValue(stmt);
        sqlite3_step(stmt);
    }
    sqlite3_finalize(stmt);
}

// The harms done through SQL, on the copy at `path`; the file's own bytes are harmed after.
void HarmRows(const std::string& path, const std::vector<Harm>& harms, const Baseline& save) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    for (const Harm& h : harms) {
        const std::string key = MatchSave::StoredKey(kCareerKeys[h.pick % std::size(kCareerKeys)]);
        const std::string record = save.records.empty() ? "" : save.records[h.pick % save.records.size()];
        switch (h.kind % 8) {
            case 0:
                Exec(db, "DELETE FROM settings WHERE key = ?1", key, true);
                break;
            case 1: {
                int64_t wide = 0;
                std::memcpy(&wide, h.value.data(), std::min(h.value.size(), sizeof wide));
                Exec(db, "INSERT OR REPLACE INTO settings VALUES(?1, ?2)", key, true,
                     [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 2, wide); });
                break;
            }
            case 2: {
                double real = 0;
                std::memcpy(&real, h.value.data(), std::min(h.value.size(), sizeof real));
                Exec(db, "INSERT OR REPLACE INTO settings VALUES(?1, ?2)", key, true,
                     [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 2, real); });
                break;
            }
            case 3:
                Exec(db, "INSERT OR REPLACE INTO settings VALUES(?1, ?2)", key, true,
                     [&](sqlite3_stmt* s) { Bind(s, 2, h.value, false); });
                break;
            case 4:
                if ((h.pick & 0x80000000u) != 0) {
                    Exec(db, "DELETE FROM changes WHERE id = (SELECT max(id) FROM changes WHERE name = ?1)", record,
                         false);
                } else {
                    Exec(db, "DELETE FROM records WHERE name = ?1", record, false);
                }
                break;
            case 5:
                // New bytes behind the checksum's back.
                if ((h.pick & 0x80000000u) != 0) {
                    Exec(db, "UPDATE changes SET edits = ?2 WHERE id = (SELECT max(id) FROM changes WHERE name = ?1)",
                         record, false, [&](sqlite3_stmt* s) { Bind(s, 2, h.value, true); });
                } else {
                    Exec(db, "UPDATE records SET base = ?2 WHERE name = ?1", record, false,
                         [&](sqlite3_stmt* s) { Bind(s, 2, h.value, true); });
                }
                break;
            default:
                break;
        }
    }
    sqlite3_close(db);
}

void HarmFile(const std::string& path, const std::vector<Harm>& harms) {
    for (const Harm& h : harms) {
        std::error_code ec;
        const auto size = fs::file_size(path, ec);
        if (ec || size == 0) return;
        if (h.kind % 8 == 6) {
            std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(static_cast<std::streamoff>(h.pick % size));
            f.write(h.value.data(), static_cast<std::streamsize>(h.value.size()));
        } else if (h.kind % 8 == 7) {
            fs::resize_file(path, h.pick % size, ec);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Baseline& save = Save();
    const std::vector<Harm> harms = Harms(data, size);
    std::error_code ec;
    fs::remove_all(save.folder, ec);
    fs::create_directories(save.folder);
    const std::string path = (save.folder / SqliteSettingsStore::kFileName).string();
    std::ofstream(path, std::ios::binary).write(save.file.data(), static_cast<std::streamsize>(save.file.size()));
    HarmRows(path, harms, save);
    HarmFile(path, harms);

    auto opened = SqliteSettingsStore::Open(path, true, SqliteSettingsStore::OnDamage::Salvage);
    if (!opened.Ok()) return 0;
    Platform platform;
    platform.settings = std::move(*opened.value);
    platform.random = std::make_unique<SeededRandom>(1);
    platform.cosmeticRandom = std::make_unique<SeededRandom>(2);
    platform.log = std::make_unique<MemoryLog>();
    platform.dataFolder = save.folder;

    PlayTwoDays(platform, save.ui, save.world);
    return 0;
}

#include "SimSave.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <vector>

#include <unistd.h>

#include "career/CareerStore.h"
#include "core/WorldData.h"
#include "persistence/MatchSave.h"
#include "persistence/OldSaveFolder.h"
#include "persistence/SaveCheck.h"
#include "persistence/SaveManager.h"
#include "platform/EscapedText.h"
#include "platform/CareerSlots.h"
#include "platform/PlatformSetup.h"
#include "platform/SlotSettingsStore.h"
#include "platform/SqliteSettingsStore.h"

namespace quillor {

namespace {

namespace fs = std::filesystem;

// A copy of a data folder that may not be written, in a folder of its own that goes with it:
// the tools only read, but the database is opened (and its folder held) as the game does.
class ReadOnlyCopy {
public:
    ReadOnlyCopy(const fs::path& dataDir, const std::string& database)
        : folder_(fs::temp_directory_path() / ("quillor-read-" + std::to_string(::getpid()))) {
        std::error_code ec;
        fs::remove_all(folder_, ec);
        fs::create_directories(folder_, ec);
        for (const char* suffix : {"", "-wal"}) {
            const fs::path file = dataDir / (database + suffix);
            if (fs::exists(file, ec)) fs::copy_file(file, folder_ / file.filename(), ec);
            if (ec) error_ = "cannot read " + file.string() + ": " + ec.message();
        }
    }
    ~ReadOnlyCopy() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    ReadOnlyCopy(const ReadOnlyCopy&) = delete;
    ReadOnlyCopy& operator=(const ReadOnlyCopy&) = delete;
    const fs::path& Folder() const { return folder_; }
    const std::string& Error() const { return error_; }

private:
    fs::path folder_;
    std::string error_;
};

// Whether slot `career` of the folder holds anything to look at: its database, or for career 1
// an earlier version's save folder.
bool SlotExists(const fs::path& dataDir, int career) {
    std::error_code ec;
    if (fs::exists(dataDir / CareerSlots::FileName(career), ec)) return true;
    return career == 1 && fs::is_directory(dataDir / SaveManager::directory, ec);
}

// The store of one career of the data folder, taken as the game takes it (the folder's lock,
// an earlier version's save folder brought in for career 1); nothing when it cannot be opened
// (said on stderr). A folder that may not be written is read from a copy of the career's
// database (`copy`); `salvage` rescues a damaged database first. The game's shared settings are
// not opened: the tools only read a career, whose file holds every key it needs.
std::unique_ptr<Platform> Open(const std::string& dataDir, int career, const char* tool,
                               std::unique_ptr<ReadOnlyCopy>& copy, bool salvage = false) {
    if (!fs::is_directory(dataDir)) {
        std::cerr << "quillor-sim save " << tool << ": no data folder " << dataDir << '\n';
        return nullptr;
    }
    std::string folder = dataDir;
    if (::access(dataDir.c_str(), W_OK) != 0) {
        copy = std::make_unique<ReadOnlyCopy>(dataDir, CareerSlots::FileName(career));
        if (!copy->Error().empty()) {
            std::cerr << "quillor-sim save " << tool << ": " << copy->Error() << '\n';
            return nullptr;
        }
        folder = copy->Folder().string();
    }
    auto opened = OpenPlatform({.dataDir = folder, .seed = 1, .salvage = salvage, .career = career,
                                .sharedSettings = false});
    if (!opened.Ok()) {
        std::cerr << "quillor-sim save " << tool << ": " << opened.error << '\n';
        return nullptr;
    }
    std::unique_ptr<Platform> platform = std::move(*opened.value);
    // An earlier version's folder belongs to career 1, and cannot be brought in from a copy.
    if (copy || career != 1) return platform;
    Result<OldSaveFolder::Outcome> imported = OldSaveFolder::Import(*platform->settings, dataDir);
    if (!imported.Ok()) {
        std::cerr << "quillor-sim save " << tool << ": " << imported.error << '\n';
        return nullptr;
    }
    return platform;
}

// A stored name that is safe as a file name: the characters record names use, no leading dot,
// no "..".
bool SafeFileStem(std::string_view name) {
    if (name.empty() || name.size() > RecordName::kMaxStem || name.front() == '.' ||
        name.find("..") != std::string_view::npos) {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.' ||
               c == '~';
    });
}

}  // namespace

int RunSaveExport(const SaveToolOptions& options) {
    std::unique_ptr<ReadOnlyCopy> copy;
    // Nothing is created for a slot that holds no career.
    if (fs::is_directory(options.dataDir) && !SlotExists(options.dataDir, options.career)) {
        std::cerr << "quillor-sim save export: no career is saved in slot " << options.career << " of "
                  << options.dataDir << '\n';
        return 1;
    }
    std::unique_ptr<Platform> platform = Open(options.dataDir, options.career, "export", copy);
    if (!platform) return 2;
    std::error_code ec;
    fs::create_directories(options.out, ec);
    if (ec || !fs::is_directory(options.out)) {
        std::cerr << "quillor-sim save export: cannot create " << options.out << '\n';
        return 1;
    }
    int64_t written = 0;
    std::vector<std::string> failed;
    const Status listed = platform->settings->ForEachRecord(
        "", [&](std::string_view name, std::span<const uint8_t> bytes) {
            if (!SafeFileStem(name)) {
                failed.push_back(EscapedText(name) + ": not a name for a file");
                return;
            }
            const fs::path path = fs::path(options.out) / (std::string(name) + ".bin");
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            out.close();
            if (!out) {
                failed.push_back(path.string() + ": not written");
                return;
            }
            ++written;
        });
    if (!listed.Ok()) failed.push_back(listed.error);
    for (const std::string& f : failed) std::cerr << "quillor-sim save export: " << f << '\n';
    std::cout << written << " records written to " << options.out << '\n';
    return failed.empty() ? 0 : 1;
}

int RunSaveCheck(const SaveToolOptions& options) {
    const WorldDataResult world = LoadWorldData(options.worldDir);
    if (!world) {
        std::cerr << "quillor-sim save check: " << world.error << '\n';
        return 2;
    }
    if (fs::is_directory(options.dataDir) && !SlotExists(options.dataDir, options.career)) {
        // Nothing is created for a slot that holds no career.
        if (options.career == 1) {
            std::cout << "no career is saved in the folder\n";
        } else {
            std::cout << "no career is saved in slot " << options.career << " of the folder\n";
        }
        std::cout << "0 records, 1 problem\n";
        return 1;
    }
    std::unique_ptr<ReadOnlyCopy> copy;
    std::unique_ptr<Platform> platform = Open(options.dataDir, options.career, "check", copy, options.repair);
    if (!platform) return 2;
    std::vector<std::string> damage;
    if (auto* database = SlotSettingsStore::CareerDatabase(*platform->settings)) {
        if (const auto& salvaged = database->Salvaged()) {
            std::cout << "repaired: " << salvaged->records << " records and " << salvaged->keys
                      << " keys saved, the damaged file kept as " << salvaged->keptAs << '\n';
            for (const std::string& lost : salvaged->lost) damage.push_back("lost: " + lost);
        }
        const std::vector<std::string> verdict = database->IntegrityCheck();
        if (verdict.size() != 1 || verdict.front() != "ok") {
            for (const std::string& line : verdict) damage.push_back("database: " + line);
        }
    }
    const SaveCheck::Report report = SaveCheck::Records(*platform->settings);
    for (const SaveCheck::Problem& p : report.problems) {
        damage.push_back("record " + p.record + ": " + p.what);
    }
    // The record checksums' mismatches belong here, with the damage of the records above.

    // What would keep the career from loading whole: its keys, the records it needs.
    SaveManager files(*platform->settings);
    StderrLog log;
    MatchSave keys(*platform->settings, files, log);
    if (!CareerStore::HasCareer(keys, files)) {
        damage.emplace_back("no career is saved in the folder");
    } else {
        std::vector<std::string> teams;
        for (std::size_t t = 1; t < world.data->teams.size(); ++t) teams.push_back(world.data->teams[t].name);
        for (const std::string& problem : CareerStore::Unloadable(keys, files, teams)) damage.push_back(problem);
    }
    for (const std::string& line : damage) std::cout << line << '\n';
    std::cout << report.records << " records, " << damage.size()
              << (damage.size() == 1 ? " problem" : " problems") << '\n';
    return damage.empty() ? 0 : 1;
}

}  // namespace quillor

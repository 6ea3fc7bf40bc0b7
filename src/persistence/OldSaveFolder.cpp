/*
 * Brings a folder of record files into the settings store in a single SaveWith call. Import first
 * decides whether to act at all, then builds a map from file name to path, lets a committed staged
 * batch change that map, and finally feeds the files one by one to the store. The helpers above it
 * decide which names count as records and whether a batch list is intact. The folder is removed
 * only after the store has accepted the records, so a failure before that leaves the files in
 * place.
 */
#include "persistence/OldSaveFolder.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>

#include "persistence/MatchSave.h"
#include "platform/EscapedText.h"
#include "platform/RecordName.h"
#include "platform/Sha256.h"

namespace quillor {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSuffix = ".bin";
constexpr const char* kStaging = "staging";
constexpr const char* kBatchList = "batch.list";
constexpr const char* kListHeader = "quillor staged batch 1";

// A file name as earlier versions named records: the characters RecordName uses, ".bin".
bool IsRecordFileName(const std::string& name) {
    // The length test comes first because the suffix comparison below subtracts from the size. It
    // also demands at least one character before the suffix, so a file called just ".bin" is no
    // record.
    if (name.size() <= kSuffix.size() || name.size() > RecordName::kMaxStem + kSuffix.size()) return false;
    if (name.front() == '.' || name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) {
        return false;
    }
    // Single dots inside a name are allowed, but neither ".." nor a path separator passes, so a
    // name from a batch list stays inside the staging folder when joined to it.
    if (name.find("..") != std::string::npos) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.' ||
               c == '~';
    });
}

// Gives nullopt only when the file cannot be opened; an empty file gives an empty text.
std::optional<std::string> ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The list of a staged batch: a header, its generation, one line per change ("r name" a
// replaced record, "d name" a deleted one) and the SHA-256 of everything before the last line.
// A list cut off by a crash fails the checksum and is no list.
struct BatchList {
    int64_t generation = 0;
    // The char is 'r' or 'd', and the name still carries its ".bin", so it matches the keys of the
    // file map in Import.
    std::vector<std::pair<char, std::string>> lines;
};

std::optional<BatchList> ParseBatchList(const std::string& text) {
    // The last "sha256 " must start a line, and the text from there on must equal the expected
    // line exactly, with its closing newline and nothing after it.
    const std::size_t last = text.rfind("sha256 ");
    if (last == std::string::npos || (last > 0 && text[last - 1] != '\n')) return std::nullopt;
    if (text.substr(last) != "sha256 " + Sha256::Hex(std::string_view(text).substr(0, last)) + "\n") {
        return std::nullopt;
    }
    std::istringstream in(text.substr(0, last));
    std::string line;
    if (!std::getline(in, line) || line != kListHeader) return std::nullopt;
    if (!std::getline(in, line) || line.rfind("generation ", 0) != 0) return std::nullopt;
    BatchList list;
    try {
        std::size_t used = 0;
        // std::stoll throws when there are no digits or the value does not fit, and it stops
        // quietly at the first character that is no digit. Comparing the used length catches the
        // latter: "12x" uses 2 of 3 characters and is refused.
        list.generation = std::stoll(line.substr(11), &used);
        if (used != line.size() - 11) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    while (std::getline(in, line)) {
        if (line.size() < 3 || (line[0] != 'r' && line[0] != 'd') || line[1] != ' ') return std::nullopt;
        std::string fileName = line.substr(2);
        // One bad name rejects the whole list, so a batch is never applied in part.
        if (!IsRecordFileName(fileName)) return std::nullopt;
        list.lines.emplace_back(line[0], std::move(fileName));
    }
    return list;
}

}  // namespace

Result<OldSaveFolder::Outcome> OldSaveFolder::Import(SettingsStore& store, const fs::path& dataFolder) {
    using Imported = Result<Outcome>;
    Outcome outcome;
    const fs::path folder = SaveManager::SaveFolder(dataFolder);
    std::error_code ec;
    // A missing folder is the ordinary case and counts as success, with found still false.
    if (!fs::is_directory(folder, ec)) return Imported::Success(outcome);
    outcome.found = true;

    bool hasRecords = false;
    // A database that cannot be listed might hold a career: nothing is brought in over it.
    if (Status listed = store.ForEachRecord(
            "", [&](std::string_view, std::span<const uint8_t>) { hasRecords = true; }, false);
        !listed.Ok()) {
        return Imported::Failure("the save folder " + EscapedText(folder.string()) +
                                 " of an earlier version is left as it is: " + listed.error);
    }
    if (hasRecords) {
        outcome.leftAlone = "the save database already holds a career; the folder " +
                            EscapedText(folder.string()) + " of an earlier version is left as it is";
        return Imported::Success(outcome);
    }

    // The records by file name: the folder's, then a committed staged save over them.
    std::map<std::string, fs::path> files;
    // The error_code forms keep the listing from throwing. An error ends the loop and is returned
    // after it, so a half-listed folder is not imported as if it were complete.
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        if (it->is_directory(typeError)) {
            if (name != kStaging) outcome.skipped.push_back(EscapedText(name) + ": a folder");
            continue;
        }
        if (!IsRecordFileName(name)) {
            outcome.skipped.push_back(EscapedText(name) + ": not a record's file name");
            continue;
        }
        files.emplace(name, it->path());
    }
    if (ec) return Imported::Failure("cannot list " + folder.string() + ": " + ec.message());

    const std::string commitKey = MatchSave::StoredKey(kCommitKey);
    if (std::optional<std::string> listText = ReadText(folder / kStaging / kBatchList)) {
        const std::optional<BatchList> list = ParseBatchList(*listText);
        // The list counts only when its generation equals the marker in the store: a list of
        // generation 7 is applied with marker 7 and ignored with marker 6 or with no marker.
        const bool committed = list && store.HasKey(commitKey) &&
                               list->generation == store.GetInt(commitKey);
        if (committed) {
            for (const auto& [kind, name] : list->lines) {
                if (kind == 'd') {
                    files.erase(name);
                } else {
                    // Assignment through the index replaces the path of a record that is also in
                    // the folder; emplace would keep the older file.
                    files[name] = folder / kStaging / name;
                }
            }
        } else {
            outcome.skipped.emplace_back("staging: a save that was never committed");
        }
    }

    // One transaction: every record, and the old commit marker retired.
    auto next = files.begin();
    std::string failedFile;
    // Each call hands over one record and returns true, or returns false when the map is used up.
    // The position is kept in next between calls, and files that cannot be taken are noted and
    // passed over within the same call.
    SettingsStore::RecordFeed feed = [&](std::string& name, RecordBytes& bytes) {
        while (next != files.end()) {
            const auto [fileName, path] = *next++;
            std::error_code sizeError;
            const std::uintmax_t size = fs::file_size(path, sizeError);
            if (sizeError || size > kLargestRecord) {
                outcome.skipped.push_back(EscapedText(fileName) +
                                          (sizeError ? ": unreadable" : ": too large for a record"));
                continue;
            }
            std::ifstream in(path, std::ios::binary);
            if (!in) {
                outcome.skipped.push_back(EscapedText(fileName) + ": unreadable");
                continue;
            }
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            // The store knows records by their stem, so "index.bin" is handed over as "index".
            name = fileName.substr(0, fileName.size() - kSuffix.size());
            ++outcome.imported;
            return true;
        }
        return false;
    };
    // The marker is remembered before it is deleted so that a refused save can put it back.
    // Without it, the next attempt would take a committed staged batch for an uncommitted one and
    // ignore it.
    const std::optional<int32_t> marker =
        store.HasKey(commitKey) ? std::optional<int32_t>(store.GetInt(commitKey)) : std::nullopt;
    store.DeleteKey(commitKey);
    if (!store.SaveWith(feed)) {
        if (marker) store.SetInt(commitKey, *marker);
        return Imported::Failure("the save folder of an earlier version could not be brought in: " +
                                 store.FailureReason());
    }
    // The records are in the store by now, so a failed removal is only noted and the import still
    // succeeds.
    fs::remove_all(folder, ec);
    if (ec) {
        outcome.skipped.push_back("the folder " + EscapedText(folder.string()) +
                                  " could not be removed: " + ec.message());
    }
    return Imported::Success(outcome);
}

}  // namespace quillor

/*
 * Keeps records as files in one folder and changes them singly or as a batch that can be finished
 * after a crash. Single saves wait in unsynced_ until Sync makes them durable. A batch runs from
 * BeginBatch through saves and deletes to StageBatch, which writes a checksummed list with a
 * generation, and ApplyBatch, which moves the staged files in. The caller has to commit the
 * generation between those last two, because Recover finishes a leftover batch only when its
 * generation is the committed one. Present() and contents_ cache file names and digests, so code
 * that changes the folder must update them too.
 */
#include "platform/RecordFiles.h"

#include "platform/Sha256.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillor {

namespace {

// For errno values of the system calls; the overload below serves the error codes of
// std::filesystem.
std::string Describe(const std::string& what, const std::filesystem::path& path, int error) {
    return what + " " + path.string() + ": " + std::strerror(error);
}

std::string Describe(const std::string& what, const std::filesystem::path& path,
                     const std::error_code& ec) {
    return what + " " + path.string() + ": " + ec.message();
}

bool EndsWith(const std::string& text, std::string_view suffix) {
    // The size test comes first, because the subtraction would wrap round for a text shorter than
    // the suffix.
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Flushes a file or folder to the disk; a missing one is not an error (it was deleted).
Status SyncPath(const std::filesystem::path& path, bool folder) {
    // Read access is enough for fsync. O_DIRECTORY makes the open fail when a path meant as a
    // folder is something else.
    int flags = O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0);
    int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        // Delete leaves the name in unsynced_, so a later Sync can come here for a file that is
        // gone.
        if (errno == ENOENT) return Status::Success();
        return Status::Failure(Describe("cannot open for syncing", path, errno));
    }
    int rc;
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    // Taken before close, which may overwrite errno.
    int syncError = rc != 0 ? errno : 0;
    ::close(fd);
    if (syncError != 0) return Status::Failure(Describe("cannot sync", path, syncError));
    return Status::Success();
}

// The SHA-256 of a record's bytes, in hex.
std::string DigestOf(std::span<const uint8_t> bytes) {
    return Sha256::Hex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Makes the named files of `folder` durable, then the folder. Up to a few dozen files one
// sync each; beyond that one sync of the whole file system costs less than thousands of them.
Status SyncFiles(const std::filesystem::path& folder, const std::vector<std::string>& names) {
    constexpr std::size_t kOneByOne = 64;
    // 64 names are still synced one by one; 65 go through syncfs, which covers the folder's own
    // entries as well.
    if (names.size() > kOneByOne) {
        int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return Status::Failure(Describe("cannot open for syncing", folder, errno));
        int rc = ::syncfs(fd);
        int syncError = rc != 0 ? errno : 0;
        ::close(fd);
        if (syncError != 0) return Status::Failure(Describe("cannot sync", folder, syncError));
        return Status::Success();
    }
    for (const std::string& name : names) {
        if (Status s = SyncPath(folder / name, false); !s.Ok()) return s;
    }
    // Reached with an empty list of names too, so a Sync after nothing but deletes still makes the
    // removals durable.
    return SyncPath(folder, true);
}

// The list of a staged batch: a header with its generation, one line per change, and the
// SHA-256 of everything before the last line, so that a list cut off by a crash is never
// taken for a whole one.
constexpr const char* kListHeader = "quillor staged batch 1";

// For generation 7 with a.bin replaced and b.bin removed, the lines after the header are
// "generation 7", "r a.bin", "d b.bin" and the digest line. ParseBatchList reads exactly this
// form, so the two have to change together.
std::string BatchListText(int64_t generation,
                          const std::vector<std::pair<char, std::string>>& lines) {
    std::string text = std::string(kListHeader) + "\ngeneration " + std::to_string(generation) + "\n";
    for (const auto& [kind, fileName] : lines) {
        text += kind;
        text += ' ';
        text += fileName;
        text += '\n';
    }
    // The right-hand side is complete before anything is appended, so the digest covers the text
    // up to and including the previous newline.
    text += "sha256 " + Sha256::Hex(text) + "\n";
    return text;
}

// A parsed list: each line pairs a kind, 'r' for replace or 'd' for delete, with a record file
// name.
struct BatchList {
    int64_t generation = 0;
    std::vector<std::pair<char, std::string>> lines;
};

// A record file name as a batch list may hold one: the characters RecordName uses, ".bin".
bool IsRecordFileName(const std::string& name) {
    // The 4 is the length of ".bin". Refusing a leading dot also refuses the bare name ".bin".
    if (name.empty() || name.size() > RecordName::kMaxStem + 4 || name.front() == '.') return false;
    if (!EndsWith(name, ".bin") || name.find("..") != std::string::npos) return false;
    for (char c : name) {
        // A slash is not among these, so a name joined to the folder's path stays directly inside
        // that folder.
        bool allowed = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                       c == '.' || c == '~';
        if (!allowed) return false;
    }
    return true;
}

// Checks the digest line before reading anything else, then takes the lines in order. One
// malformed line rejects the whole list, so a caller never gets part of a batch.
std::optional<BatchList> ParseBatchList(const std::string& text) {
    const std::size_t last = text.rfind("sha256 ");
    // The digest has to start a line; otherwise the words would be part of some other line.
    if (last == std::string::npos || (last > 0 && text[last - 1] != '\n')) return std::nullopt;
    // The comparison includes the final newline, so a list that lost even its last byte is
    // refused.
    if (text.substr(last) != "sha256 " + Sha256::Hex(std::string_view(text).substr(0, last)) + "\n") {
        return std::nullopt;
    }
    std::istringstream in(text.substr(0, last));
    std::string line;
    if (!std::getline(in, line) || line != kListHeader) return std::nullopt;
    BatchList list;
    if (!std::getline(in, line) || line.rfind("generation ", 0) != 0) return std::nullopt;
    try {
        std::size_t used = 0;
        list.generation = std::stoll(line.substr(11), &used);
        // 11 is the length of "generation ". For "generation 12x" stoll uses 2 of the 3 remaining
        // characters, so the line is refused; an empty or too large number throws and ends in the
        // catch below.
        if (used != line.size() - 11) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    while (std::getline(in, line)) {
        // The shortest line has a kind, a space and one character of a name, which makes 3.
        if (line.size() < 3 || (line[0] != 'r' && line[0] != 'd') || line[1] != ' ') return std::nullopt;
        std::string fileName = line.substr(2);
        if (!IsRecordFileName(fileName)) return std::nullopt;
        list.lines.emplace_back(line[0], std::move(fileName));
    }
    return list;
}

}  // namespace

RecordFiles::RecordFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path RecordFiles::PathOf(const RecordName& name) const {
    return folder_ / name.FileName();
}

Status RecordFiles::EnsureFolder() {
    std::error_code ec;
    // Gives false without an error when the folder was there already.
    bool created = std::filesystem::create_directories(folder_, ec);
    if (ec) return Status::Failure(Describe("cannot create the folder", folder_, ec));
    if (!std::filesystem::is_directory(folder_, ec)) {
        return Status::Failure("not a folder: " + folder_.string());
    }
    // Only ever set here, never cleared: after a second call, which creates nothing, the parent
    // folder still has to be synced by Sync.
    if (created) folderCreated_ = true;
    return Status::Success();
}

// Clears what a Save leaves when it is cut off between writing its temporary file and renaming it.
// One file that cannot be removed does not stop the rest; the first error is the one reported. A
// missing folder is a failure.
Status RecordFiles::RemoveTemporaries() {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder_, ec);
    if (ec) return Status::Failure(Describe("cannot list", folder_, ec));
    Status result;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!EndsWith(name, kTemporarySuffix)) continue;
        std::error_code removeError;
        if (!it->is_regular_file(removeError)) continue;
        std::filesystem::remove(it->path(), removeError);
        if (removeError && result.Ok()) {
            result = Status::Failure(Describe("cannot remove", it->path(), removeError));
        }
    }
    // A failed increment turns the iterator into the end iterator, so the loop just stops and the
    // error shows only here.
    if (ec && result.Ok()) result = Status::Failure(Describe("cannot list", folder_, ec));
    return result;
}

// Truncates the file and writes over it in place, without syncing. A failure can therefore leave a
// partly written file, which callers have to deal with. Empty input gives an empty file.
Status RecordFiles::WriteFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return Status::Failure(Describe("cannot create", path, errno));
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            int writeError = errno;
            ::close(fd);
            return Status::Failure(Describe("cannot write", path, writeError));
        }
        // write may take fewer bytes than offered, so the loop goes on from where it stopped.
        done += static_cast<size_t>(n);
    }
    // Some file systems report a failed write only at close, so its result counts as part of the
    // write.
    if (::close(fd) != 0) return Status::Failure(Describe("cannot write", path, errno));
    Counted();
    return Status::Success();
}

// Counts each finished file write and each step of Apply. The hook runs in the middle of the
// operation: in Save, for example, the temporary file is written but not yet renamed.
void RecordFiles::Counted() {
    ++writeCount_;
    if (writeHook_) writeHook_(writeCount_);
}

// Writes a temporary file beside the target and renames it over the target, so the old record
// stays whole if the write fails. Durability comes only with Sync.
Status RecordFiles::Save(const RecordName& name, std::span<const uint8_t> bytes) {
    if (batch_) return SaveInBatch(name, bytes);
    const std::string fileName = name.FileName();
    const std::filesystem::path target = folder_ / fileName;
    const std::filesystem::path temporary = folder_ / (fileName + kTemporarySuffix);
    if (Status s = WriteFile(temporary, bytes); !s.Ok()) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return s;
    }
    std::error_code ec;
    // Both paths are in the same folder, so this is a plain rename that swaps the old file for the
    // new one in a single step.
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return Status::Failure(Describe("cannot replace", target, ec));
    }
    unsynced_.insert(fileName);
    Present().insert(fileName);
    // A digest is kept only for names that remember_ accepts. For others the old entry has to go,
    // or HoldsAlready would compare against bytes that were just replaced.
    if (remember_ && remember_(name)) {
        contents_[fileName] = DigestOf(bytes);
    } else {
        contents_.erase(fileName);
    }
    return Status::Success();
}

// Writes straight over the record without a temporary file, so a write that is cut off damages the
// old contents.
Status RecordFiles::SavePlain(const RecordName& name, std::span<const uint8_t> bytes) {
    if (batch_) return SaveInBatch(name, bytes);  // a batch's files are all plain until applied
    const std::string fileName = name.FileName();
    // Dropped before the write, so that a failure part way leaves no digest of the former contents
    // behind.
    contents_.erase(fileName);
    Status s = WriteFile(folder_ / fileName, bytes);
    unsynced_.insert(fileName);  // even a failed write may have changed the file
    std::error_code ec;
    // A failed write may still have created the file, so the disk is asked whether it is there.
    if (s.Ok() || std::filesystem::exists(folder_ / fileName, ec)) Present().insert(fileName);
    if (s.Ok() && remember_ && remember_(name)) contents_[fileName] = DigestOf(bytes);
    return s;
}

Status RecordFiles::Sync() {
    // The files, then the folder (SyncFiles does both).
    const std::vector<std::string> names(unsynced_.begin(), unsynced_.end());
    if (Status s = SyncFiles(folder_, names); !s.Ok()) return s;
    // Cleared only after success, so a failed Sync leaves the names for the next one.
    unsynced_.clear();
    // A new folder is itself an entry of its parent, which has to be synced once for the folder to
    // last.
    if (folderCreated_) {
        if (Status s = SyncPath(folder_.parent_path(), true); !s.Ok()) return s;
        folderCreated_ = false;
    }
    return Status::Success();
}

// During a batch this reads what the batch would leave: a removed record is missing, a replaced
// one comes from the staging folder, and an unchanged or untouched one from the record folder.
Result<RecordBytes> RecordFiles::Load(const RecordName& name) const {
    std::filesystem::path path = PathOf(name);
    if (batch_) {
        auto change = batch_->changes.find(path.filename().string());
        if (change != batch_->changes.end() && change->second == Change::Remove) {
            return Result<RecordBytes>::Failure("no record file " + path.string());
        }
        if (change != batch_->changes.end() && change->second == Change::Replace) {
            path = StagingFolder() / change->first;
        }
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return Result<RecordBytes>::Failure("no record file " + path.string());
        return Result<RecordBytes>::Failure(Describe("cannot open", path, errno));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Result<RecordBytes>::Failure("not a readable file: " + path.string());
    }
    // One read of the size the file has, and a byte more: getting exactly that size means the
    // whole file is in, without a further read to see its end. A file that grew meanwhile, or
    // a short read, goes on until the end.
    const auto expected = static_cast<size_t>(info.st_size);
    // For a 100-byte file the buffer has 101 bytes; a read that returns 100 ends the loop. If 101
    // arrive, the file has grown, and the buffer doubles to 202 and reading goes on until read
    // returns 0.
    RecordBytes bytes(expected + 1);
    size_t done = 0;
    for (;;) {
        if (done == bytes.size()) bytes.resize(bytes.size() * 2);
        ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            int readError = errno;
            ::close(fd);
            return Result<RecordBytes>::Failure(Describe("cannot read", path, readError));
        }
        done += static_cast<size_t>(n);
        if (n == 0 || (done == expected && expected + 1 == bytes.size())) break;
    }
    bytes.resize(done);
    ::close(fd);
    // Bytes from the staging folder are left out, because contents_ describes the record folder,
    // which still holds the older file.
    if (path.parent_path() == folder_ && remember_ && remember_(name)) {
        contents_[path.filename().string()] = DigestOf(bytes);
    }
    return Result<RecordBytes>::Success(std::move(bytes));
}

// A record kept or replaced by the open batch exists and a removed one does not; without a batch
// entry the cached listing decides.
bool RecordFiles::Exists(const RecordName& name) const {
    const std::string fileName = name.FileName();
    if (batch_) {
        auto change = batch_->changes.find(fileName);
        if (change != batch_->changes.end()) return change->second != Change::Remove;
    }
    return Present().count(fileName) != 0;
}

// Lists the folder on first use and afterwards answers from memory. Callers get the set itself and
// add or remove names as they change files, so a file changed behind this class goes unnoticed
// until DeleteAll drops the listing.
std::unordered_set<std::string>& RecordFiles::Present() const {
    if (present_) return *present_;
    present_.emplace();
    std::error_code ec;
    std::filesystem::directory_iterator it(folder_, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        std::string fileName = it->path().filename().string();
        // A temporary file is an unfinished save, not a record. The staging folder was passed over
        // above, since it is no regular file.
        if (EndsWith(fileName, kTemporarySuffix)) continue;
        present_->insert(std::move(fileName));
    }
    return *present_;
}

Status RecordFiles::Delete(const RecordName& name) {
    if (batch_) {
        const std::string fileName = name.FileName();
        // Present() shows the record folder without the batch's changes, so it tells whether
        // applying the batch will have a file to remove. A staged copy that is no longer in
        // changes is not listed and goes with the staging folder.
        if (Present().count(fileName) != 0) {
            batch_->changes[fileName] = Change::Remove;
        } else {
            batch_->changes.erase(fileName);  // only ever staged: nothing to do in the folder
        }
        return Status::Success();
    }
    const std::filesystem::path path = PathOf(name);
    contents_.erase(path.filename().string());
    std::error_code ec;
    // Removing a file that does not exist is not an error, so deleting twice succeeds.
    std::filesystem::remove(path, ec);
    if (ec) return Status::Failure(Describe("cannot delete", path, ec));
    if (present_) present_->erase(path.filename().string());
    return Status::Success();
}

Status RecordFiles::DeleteAll() {
    batch_.reset();  // the staging folder goes with everything else
    contents_.clear();
    present_.reset();  // listed afresh when next asked, whatever the outcome here
    std::error_code ec;
    if (!std::filesystem::exists(folder_, ec)) return Status::Success();
    std::filesystem::directory_iterator it(folder_, ec);
    if (ec) return Status::Failure(Describe("cannot list", folder_, ec));
    // The paths are collected before anything is removed, because changing a folder during its
    // iteration may or may not show in the iterator.
    std::vector<std::filesystem::path> entries;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) entries.push_back(it->path());
    if (ec) return Status::Failure(Describe("cannot list", folder_, ec));
    for (const auto& entry : entries) {
        std::error_code removeError;
        std::filesystem::remove_all(entry, removeError);
        if (removeError) return Status::Failure(Describe("cannot delete", entry, removeError));
    }
    unsynced_.clear();
    return Status::Success();
}

// --- Batches --------------------------------------------------------------------------------

Status RecordFiles::BeginBatch() {
    batch_.reset();
    // Leftovers of an earlier batch must not mix with this one. This drops even a staged and
    // committed batch, so Recover has to run before the first BeginBatch.
    if (Status s = RemoveStaging(); !s.Ok()) return s;
    std::error_code ec;
    std::filesystem::create_directory(StagingFolder(), ec);
    if (ec) return Status::Failure(Describe("cannot create the folder", StagingFolder(), ec));
    // Opened only once the staging folder exists; after a failure above, saves still go directly
    // to the record folder.
    batch_.emplace();
    return Status::Success();
}

// Tells whether the record folder already has these bytes, by the remembered digest if there is
// one, else by reading the file. A file that cannot be opened counts as different and is simply
// staged.
bool RecordFiles::HoldsAlready(const std::string& fileName, const std::string& digest,
                               std::span<const uint8_t> bytes) {
    if (Present().count(fileName) == 0) return false;
    if (auto known = contents_.find(fileName); known != contents_.end()) {
        return known->second == digest;
    }
    // Not known yet: compare with the file itself.
    std::filesystem::path path = folder_ / fileName;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // One byte more than the new contents is enough to notice a longer file: for 10 new bytes, a
    // 12-byte file fills all 11, and 11 differs from 10.
    RecordBytes held(bytes.size() + 1);
    size_t done = 0;
    for (;;) {
        ssize_t n = ::read(fd, held.data() + done, held.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
        if (done == held.size()) break;  // longer than the new bytes
    }
    ::close(fd);
    const bool same = done == bytes.size() && std::equal(bytes.begin(), bytes.end(), held.begin());
    // The next batch with this record can then compare digests without reading the file.
    if (same) contents_[fileName] = digest;
    return same;
}

Status RecordFiles::SaveInBatch(const RecordName& name, std::span<const uint8_t> bytes) {
    const std::string fileName = name.FileName();
    std::string digest = DigestOf(bytes);
    // Compared with the record folder, not with earlier changes in this batch. Saving the folder's
    // own bytes again therefore cancels an earlier replacement or removal of the record.
    if (skipUnchanged_ && HoldsAlready(fileName, digest, bytes)) {
        batch_->changes[fileName] = Change::Keep;
        batch_->digests.erase(fileName);
        return Status::Success();
    }
    if (Status s = WriteFile(StagingFolder() / fileName, bytes); !s.Ok()) return s;
    batch_->changes[fileName] = Change::Replace;
    batch_->digests[fileName] = std::move(digest);
    return Status::Success();
}

// Makes the staged files and their list durable while the record folder keeps its old records. The
// batch stays open for ApplyBatch.
Status RecordFiles::StageBatch(int64_t generation) {
    if (!batch_) return Status::Failure("no batch to stage");
    std::vector<std::pair<char, std::string>> lines;
    std::vector<std::string> staged;
    // Unchanged records get no line, since applying the batch has nothing to do for them.
    for (const auto& [fileName, change] : batch_->changes) {
        if (change == Change::Replace) {
            lines.emplace_back('r', fileName);
            staged.push_back(fileName);
        } else if (change == Change::Remove) {
            lines.emplace_back('d', fileName);
        }
    }
    const std::string text = BatchListText(generation, lines);
    const auto* data = reinterpret_cast<const uint8_t*>(text.data());
    if (Status s = WriteFile(StagingFolder() / kBatchList, std::span(data, text.size())); !s.Ok()) {
        return s;
    }
    // The list is synced together with the files it names, so success here means that all of them
    // are on the disk.
    staged.emplace_back(kBatchList);
    if (Status s = SyncFiles(StagingFolder(), staged); !s.Ok()) return s;
    // The staging folder's own entry.
    return SyncPath(folder_, true);
}

Status RecordFiles::ApplyBatch() {
    if (!batch_) return Status::Failure("no batch to apply");
    std::vector<std::pair<Change, std::string>> steps;
    BatchCounts counts;
    for (const auto& [fileName, change] : batch_->changes) {
        if (change == Change::Keep) {
            ++counts.unchanged;
            continue;
        }
        ++(change == Change::Replace ? counts.written : counts.removed);
        steps.emplace_back(change, fileName);
    }
    // The batch is closed before its steps run, so a failed Apply leaves none open. The staging
    // folder and its list remain, and Recover can finish the work.
    Batch batch = std::move(*batch_);
    batch_.reset();
    lastBatch_ = counts;
    return Apply(steps, &batch.digests);
}

// The result of the removal is dropped; what is left is tried again by the next BeginBatch or
// Recover.
void RecordFiles::AbandonBatch() {
    batch_.reset();
    RemoveStaging();
}

// Settles what a cut-off run left in the staging folder. With a list of generation 7, a committed
// 7 finishes the batch, while a committed 6 or none at all discards it.
Status RecordFiles::Recover(std::optional<int64_t> committedGeneration) {
    batch_.reset();
    std::error_code ec;
    if (!std::filesystem::exists(StagingFolder(), ec)) return Status::Success();
    std::optional<BatchList> list;
    {
        const std::filesystem::path path = StagingFolder() / kBatchList;
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            std::string text;
            char buffer[65536];
            for (;;) {
                ssize_t n = ::read(fd, buffer, sizeof buffer);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                text.append(buffer, static_cast<size_t>(n));
            }
            ::close(fd);
            list = ParseBatchList(text);
        }
    }
    if (!list || !committedGeneration || list->generation != *committedGeneration) {
        // Staged but never committed: the folder still holds the committed set.
        return RemoveStaging();
    }
    std::vector<std::pair<Change, std::string>> steps;
    for (const auto& [kind, fileName] : list->lines) {
        steps.emplace_back(kind == 'r' ? Change::Replace : Change::Remove, fileName);
    }
    return Apply(steps, nullptr);
}

// Carries out the steps so that a run cut off anywhere can be repeated from the start: a file
// already moved or removed is accepted. Without digests, as from Recover, the remembered digest of
// a replaced file is dropped.
Status RecordFiles::Apply(const std::vector<std::pair<Change, std::string>>& steps,
                          const std::unordered_map<std::string, std::string>* digests) {
    for (const auto& [change, fileName] : steps) {
        const std::filesystem::path target = folder_ / fileName;
        std::error_code ec;
        if (change == Change::Replace) {
            const std::filesystem::path staged = StagingFolder() / fileName;
            std::filesystem::rename(staged, target, ec);
            // Moved already by an earlier run that was cut off after it.
            if (ec == std::errc::no_such_file_or_directory) {
                std::error_code probe;
                // If a.bin was moved before the cut and b.bin was not, the second run finds a.bin
                // missing from staging but present in the folder, accepts it and goes on to b.bin.
                // Missing in both places, it is a failure.
                if (std::filesystem::exists(target, probe)) ec.clear();
            }
            if (ec) return Status::Failure(Describe("cannot move in", target, ec));
            Present().insert(fileName);
            unsynced_.erase(fileName);  // its bytes were synced when staged
            const std::string* digest = nullptr;
            if (digests != nullptr) {
                if (auto it = digests->find(fileName); it != digests->end()) digest = &it->second;
            }
            if (digest != nullptr) {
                contents_[fileName] = *digest;
            } else {
                contents_.erase(fileName);
            }
        } else {
            std::filesystem::remove(target, ec);
            if (ec) return Status::Failure(Describe("cannot delete", target, ec));
            Present().erase(fileName);
            contents_.erase(fileName);
        }
        Counted();
    }
    // The moves have to be durable before the list disappears, because the list is what lets
    // Recover repeat them.
    if (Status s = SyncPath(folder_, true); !s.Ok()) return s;
    return RemoveStaging();
}

// Also succeeds when there is no staging folder, so BeginBatch can call it without looking first.
Status RecordFiles::RemoveStaging() {
    std::error_code ec;
    // The list first: a staging folder without its list is never applied.
    std::filesystem::remove(StagingFolder() / kBatchList, ec);
    // An error from removing the list is not reported by itself; remove_all tries the list again
    // with the rest.
    ec.clear();
    std::filesystem::remove_all(StagingFolder(), ec);
    if (ec) return Status::Failure(Describe("cannot delete", StagingFolder(), ec));
    return SyncPath(folder_, true);
}

}  // namespace quillor

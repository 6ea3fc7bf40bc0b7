#include "platform/RecordFiles.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillor {

namespace {

std::string Describe(const std::string& what, const std::filesystem::path& path, int error) {
    return what + " " + path.string() + ": " + std::strerror(error);
}

std::string Describe(const std::string& what, const std::filesystem::path& path,
                     const std::error_code& ec) {
    return what + " " + path.string() + ": " + ec.message();
}

bool EndsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Flushes a file or folder to the disk; a missing one is not an error (it was deleted).
Status SyncPath(const std::filesystem::path& path, bool folder) {
    int flags = O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0);
    int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        if (errno == ENOENT) return Status::Success();
        return Status::Failure(Describe("cannot open for syncing", path, errno));
    }
    int rc;
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    int syncError = rc != 0 ? errno : 0;
    ::close(fd);
    if (syncError != 0) return Status::Failure(Describe("cannot sync", path, syncError));
    return Status::Success();
}

}  // namespace

RecordFiles::RecordFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path RecordFiles::PathOf(const RecordName& name) const {
    return folder_ / name.FileName();
}

Status RecordFiles::EnsureFolder() {
    std::error_code ec;
    bool created = std::filesystem::create_directories(folder_, ec);
    if (ec) return Status::Failure(Describe("cannot create the folder", folder_, ec));
    if (!std::filesystem::is_directory(folder_, ec)) {
        return Status::Failure("not a folder: " + folder_.string());
    }
    if (created) folderCreated_ = true;
    return Status::Success();
}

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
    if (ec && result.Ok()) result = Status::Failure(Describe("cannot list", folder_, ec));
    return result;
}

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
        done += static_cast<size_t>(n);
    }
    if (::close(fd) != 0) return Status::Failure(Describe("cannot write", path, errno));
    ++writeCount_;
    if (writeHook_) writeHook_(writeCount_);
    return Status::Success();
}

Status RecordFiles::Save(const RecordName& name, std::span<const uint8_t> bytes) {
    const std::string fileName = name.FileName();
    const std::filesystem::path target = folder_ / fileName;
    const std::filesystem::path temporary = folder_ / (fileName + kTemporarySuffix);
    if (Status s = WriteFile(temporary, bytes); !s.Ok()) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return s;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return Status::Failure(Describe("cannot replace", target, ec));
    }
    unsynced_.insert(fileName);
    Present().insert(fileName);
    return Status::Success();
}

Status RecordFiles::SavePlain(const RecordName& name, std::span<const uint8_t> bytes) {
    const std::string fileName = name.FileName();
    Status s = WriteFile(folder_ / fileName, bytes);
    unsynced_.insert(fileName);  // even a failed write may have changed the file
    std::error_code ec;
    if (s.Ok() || std::filesystem::exists(folder_ / fileName, ec)) Present().insert(fileName);
    return s;
}

Status RecordFiles::Sync() {
    for (auto it = unsynced_.begin(); it != unsynced_.end();) {
        if (Status s = SyncPath(folder_ / *it, false); !s.Ok()) return s;
        it = unsynced_.erase(it);
    }
    if (Status s = SyncPath(folder_, true); !s.Ok()) return s;
    if (folderCreated_) {
        if (Status s = SyncPath(folder_.parent_path(), true); !s.Ok()) return s;
        folderCreated_ = false;
    }
    return Status::Success();
}

Result<RecordBytes> RecordFiles::Load(const RecordName& name) const {
    const std::filesystem::path path = PathOf(name);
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
    return Result<RecordBytes>::Success(std::move(bytes));
}

bool RecordFiles::Exists(const RecordName& name) const {
    return Present().count(name.FileName()) != 0;
}

std::unordered_set<std::string>& RecordFiles::Present() const {
    if (present_) return *present_;
    present_.emplace();
    std::error_code ec;
    std::filesystem::directory_iterator it(folder_, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        std::string fileName = it->path().filename().string();
        if (EndsWith(fileName, kTemporarySuffix)) continue;
        present_->insert(std::move(fileName));
    }
    return *present_;
}

Status RecordFiles::Delete(const RecordName& name) {
    const std::filesystem::path path = PathOf(name);
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (ec) return Status::Failure(Describe("cannot delete", path, ec));
    if (present_) present_->erase(path.filename().string());
    return Status::Success();
}

Status RecordFiles::DeleteAll() {
    present_.reset();  // listed afresh when next asked, whatever the outcome here
    std::error_code ec;
    if (!std::filesystem::exists(folder_, ec)) return Status::Success();
    std::filesystem::directory_iterator it(folder_, ec);
    if (ec) return Status::Failure(Describe("cannot list", folder_, ec));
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

}  // namespace quillor

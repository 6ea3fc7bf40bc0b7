#include "platform/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quillor {

Result<std::unique_ptr<FolderLock>> FolderLock::Acquire(const std::filesystem::path& folder) {
    using Locked = Result<std::unique_ptr<FolderLock>>;
    const std::filesystem::path path = folder / kFileName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        return Locked::Failure("cannot open " + path.string() + ": " + std::strerror(errno));
    }
    // A lock of the open file itself (not a record lock, which SQLite uses on its own files and
    // which a process loses when it closes any handle of the file).
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            return Locked::Failure("the data folder " + folder.string() +
                                   " is in use by another running Quillor; close that one first");
        }
        return Locked::Failure("cannot lock " + path.string() + ": " + std::strerror(error));
    }
    return Locked::Success(std::unique_ptr<FolderLock>(new FolderLock(fd)));
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace quillor

#pragma once
// The exclusive hold of one process on a data folder: while a running game or tool holds it, a
// second one on the same folder is refused at start with a clear message, instead of both
// writing the same career. The hold is a lock on the file kFileName in the folder; the system
// drops it when the process ends, however it ends, so a crash never leaves the folder locked.

#include <filesystem>
#include <memory>

#include "platform/Result.h"

namespace quillor {

class FolderLock {
public:
    static constexpr const char* kFileName = "quillor.lock";

    // Takes the folder, which must exist; fails at once (without waiting) when another process
    // holds it, saying so.
    static Result<std::unique_ptr<FolderLock>> Acquire(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace quillor

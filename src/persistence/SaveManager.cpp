/*
 * Places the career's save folder inside the data folder and prepares it for use at startup.
 */
#include "persistence/SaveManager.h"

#include <system_error>

namespace quillor {

SaveManager::SaveManager(const std::filesystem::path& dataFolder)
    : files_(SaveFolder(dataFolder)) {}

std::filesystem::path SaveManager::SaveFolder(const std::filesystem::path& dataFolder) {
    return dataFolder / directory;
}

Status SaveManager::DirectoryExistsOrCreate() {
    if (Status s = files_.EnsureFolder(); !s.Ok()) return s;
    return files_.RemoveTemporaries();
}

bool SaveManager::DirectoryExists() const {
    std::error_code ec;
    // With an error code passed in, a failed lookup answers false and throws nothing.
    return std::filesystem::is_directory(files_.Folder(), ec);
}

}  // namespace quillor

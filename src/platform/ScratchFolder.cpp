/*
 * Creates a uniquely named temporary folder and deletes its whole tree on destruction; if creation
 * fails, path_ stays empty and the destructor removes nothing.
 */
#include "platform/ScratchFolder.h"

#include <stdlib.h>

namespace quillor {

ScratchFolder::ScratchFolder(const std::string& prefix) {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) return;
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the X's inside pattern itself.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace quillor

/*
 * Gathers the picture keys named by the layout tree, then those of the theme's nine-slice table,
 * and keeps the ones whose file lookup fails.
 */
#include "ui/parts/PictureCheck.h"

#include <algorithm>
#include <filesystem>

#include "ui/framework/UiData.h"

namespace quillor {

std::vector<std::string> MissingPictures(const LayoutTree& tree, const UiData& data) {
    std::vector<std::string> keys;
    for (const LayoutHandle handle : tree.Subtree(tree.Root())) {
        const std::string& picture = tree.Get(handle)->picture;
        if (!picture.empty()) keys.push_back(picture);
    }
    for (const auto& [key, inset] : data.theme.nineSlice) keys.push_back(key);
    std::vector<std::string> missing;
    for (const std::string& key : keys) {
        if (std::find(missing.begin(), missing.end(), key) != missing.end()) continue;
        std::error_code ignored;
        // A key holding a slash, backslash or dot is reported without a disk lookup; the error
        // code makes a failing lookup count as missing instead of throwing.
        const bool plain = key.find_first_of("/\\.") == std::string::npos;
        if (!plain || !std::filesystem::is_regular_file(data.PictureFile(key), ignored)) {
            missing.push_back(key);
        }
    }
    return missing;
}

}  // namespace quillor

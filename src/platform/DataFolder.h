#pragma once
// The per-user data folder of the game: the settings store's database, which holds the
// career's records too, lives inside it. Where it is:
//   1. the command-line override (--data-dir), when the program was given one;
//   2. $QUILLOR_DATA_DIR, when set and not empty;
//   3. $XDG_DATA_HOME/quillor, when XDG_DATA_HOME is an absolute path (the XDG rules ignore
//      a relative one);
//   4. $HOME/.local/share/quillor.
// Operations take paths relative to the folder; an absolute path or a ".." step is refused,
// so nothing here reaches outside it. Failures are returned, never thrown.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace quillor {

class DataFolder {
public:
    // Finding the folder (it need not exist yet; CreateFolder("") makes it).
    static Result<DataFolder> Resolve(const std::optional<std::string>& cliOverride);
    explicit DataFolder(std::filesystem::path root);

    const std::filesystem::path& Path() const { return root_; }

    // Files and sub-folders relative to the folder; "" is the folder itself.
    Status CreateFolder(std::string_view relative = {}) const;  // with every missing parent
    bool Exists(std::string_view relative = {}) const;
    Result<std::vector<std::string>> List(std::string_view relative = {}) const;  // sorted names
    Status DeleteFile(std::string_view relative) const;    // a missing file is no error
    Status DeleteFolder(std::string_view relative) const;  // with its contents; missing is no error

private:
    Result<std::filesystem::path> Locate(std::string_view relative) const;

    std::filesystem::path root_;
};

}  // namespace quillor

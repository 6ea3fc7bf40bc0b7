#pragma once
// A folder of its own in the system's temporary folder, removed with everything in it when the
// object goes: for work that must never touch a player's career (the screenshot tour, the
// benchmarks, simulated matches).

#include <filesystem>
#include <string>

namespace quillor {

class ScratchFolder {
public:
    // The folder's name starts with `prefix`; Path() is empty when it could not be made.
    explicit ScratchFolder(const std::string& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace quillor

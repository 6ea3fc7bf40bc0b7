// The initial world data with one of its files replaced by the input: the first byte picks the
// file, the rest is its new content. The loaders take it or say what is wrong, never crash.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/WorldData.h"
#include "ui/framework/UiData.h"

namespace {

namespace fs = std::filesystem;

// A copy of the shipped data in a folder of this process, and its files.
struct Copy {
    fs::path folder;
    std::vector<fs::path> files;
    std::vector<std::string> contents;
};

Copy& Data() {
    static Copy copy = [] {
        Copy c;
        c.folder = fs::temp_directory_path() / ("quillor-world-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(c.folder);
        fs::copy(QUILLOR_WORLD_DIR, c.folder, fs::copy_options::recursive);
        // In the order of their paths, as scripts/fuzz numbers them for the seed corpus.
        for (const auto& e : fs::recursive_directory_iterator(c.folder)) {
            if (e.is_regular_file() && e.path().extension() == ".json") c.files.push_back(e.path());
        }
        std::sort(c.files.begin(), c.files.end());
        for (const fs::path& file : c.files) {
            std::ifstream in(file, std::ios::binary);
            c.contents.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        std::atexit([] { fs::remove_all(Data().folder); });
        return c;
    }();
    return copy;
}

void Write(const fs::path& path, const char* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Copy& copy = Data();
    const std::size_t file = data[0] % copy.files.size();
    Write(copy.files[file], reinterpret_cast<const char*>(data + 1), size - 1);
    (void)quillor::LoadWorldData(copy.folder.string());
    (void)quillor::LoadUiData(copy.folder);
    Write(copy.files[file], copy.contents[file].data(), copy.contents[file].size());
    return 0;
}

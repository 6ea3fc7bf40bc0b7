/*
 * Picks the root of the data folder from the command line or the environment, then runs file
 * operations on paths below it. Resolve takes the first source that applies and creates nothing.
 * The operations pass their argument through Locate before they touch the disk, and they use the
 * error_code forms of the filesystem calls, so that a failure comes back as a value with the path
 * in its message.
 */
#include "platform/DataFolder.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <utility>

namespace quillor {

namespace {

std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

Result<DataFolder> Absolute(const std::filesystem::path& path, const std::string& source) {
    // A relative path is fixed to the current directory here, so a later change of directory does
    // not move the folder. The normal form then drops "." and ".." steps: "/a/./b/../c" becomes
    // "/a/c".
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    if (ec) return Result<DataFolder>::Failure("cannot use " + source + " " + path.string() + ": " + ec.message());
    return Result<DataFolder>::Success(DataFolder(absolute.lexically_normal()));
}

}  // namespace

Result<DataFolder> DataFolder::Resolve(const std::optional<std::string>& cliOverride) {
    // An empty override is an error, while an empty environment variable counts as unset and the
    // search goes on.
    if (cliOverride) {
        if (cliOverride->empty()) return Result<DataFolder>::Failure("--data-dir is empty");
        return Absolute(*cliOverride, "--data-dir");
    }
    if (auto dir = Environment("QUILLOR_DATA_DIR")) return Absolute(*dir, "QUILLOR_DATA_DIR");
    if (auto xdg = Environment("XDG_DATA_HOME")) {
        std::filesystem::path base(*xdg);
        if (base.is_absolute()) return Absolute(base / "quillor", "XDG_DATA_HOME");
    }
    if (auto home = Environment("HOME")) {
        return Absolute(std::filesystem::path(*home) / ".local" / "share" / "quillor", "HOME");
    }
    return Result<DataFolder>::Failure(
        "no data folder: set QUILLOR_DATA_DIR or HOME, or pass --data-dir");
}

DataFolder::DataFolder(std::filesystem::path root) : root_(std::move(root)) {}

Result<std::filesystem::path> DataFolder::Locate(std::string_view relative) const {
    // System calls take C strings and stop at the first NUL, so "a\0b" would be checked as one
    // path and opened as "a".
    if (relative.find('\0') != std::string_view::npos) {
        return Result<std::filesystem::path>::Failure("a path with a NUL byte");
    }
    std::filesystem::path rel(relative);
    // Joining with an absolute path would throw root_ away: root_ / "/x" is "/x".
    if (rel.has_root_path()) {
        return Result<std::filesystem::path>::Failure("not a relative path: " + rel.string());
    }
    // Whole steps are compared, so the name "a..b" passes, while "a/../b" is refused although it
    // would end up inside.
    for (const auto& step : rel) {
        if (step == "..") {
            return Result<std::filesystem::path>::Failure("a path leaving the data folder: " +
                                                          rel.string());
        }
    }
    // Joining with an empty path would add a trailing separator to the root.
    return Result<std::filesystem::path>::Success(relative.empty() ? root_ : root_ / rel);
}

Status DataFolder::CreateFolder(std::string_view relative) const {
    auto path = Locate(relative);
    if (!path.Ok()) return Status::Failure(path.error);
    std::error_code ec;
    std::filesystem::create_directories(*path.value, ec);
    if (ec) return Status::Failure("cannot create " + path.value->string() + ": " + ec.message());
    // Success needs a folder seen at the path. If the query itself fails it gives false, which
    // ends in the same failure.
    if (!std::filesystem::is_directory(*path.value, ec)) {
        return Status::Failure("not a folder: " + path.value->string());
    }
    return Status::Success();
}

bool DataFolder::Exists(std::string_view relative) const {
    auto path = Locate(relative);
    if (!path.Ok()) return false;
    std::error_code ec;
    // A refused path and a failed query both read as "does not exist".
    return std::filesystem::exists(*path.value, ec);
}

Result<std::vector<std::string>> DataFolder::List(std::string_view relative) const {
    using Names = Result<std::vector<std::string>>;
    auto path = Locate(relative);
    if (!path.Ok()) return Names::Failure(path.error);
    std::error_code ec;
    std::filesystem::directory_iterator it(*path.value, ec);
    if (ec) return Names::Failure("cannot list " + path.value->string() + ": " + ec.message());
    std::vector<std::string> names;
    // A failed increment turns the iterator into the end iterator, so the loop stops normally and
    // only the check of ec after it tells an error from a complete list.
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    if (ec) return Names::Failure("cannot list " + path.value->string() + ": " + ec.message());
    // The order of directory entries is unspecified; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return Names::Success(std::move(names));
}

Status DataFolder::DeleteFile(std::string_view relative) const {
    if (relative.empty()) return Status::Failure("no file named");
    auto path = Locate(relative);
    if (!path.Ok()) return Status::Failure(path.error);
    std::error_code ec;
    // remove would also delete an empty folder, so folders are turned away first. symlink_status
    // does not follow links, so a link to a folder is deleted as a link. A missing path is no
    // folder either, and remove reports no error for it.
    if (std::filesystem::is_directory(std::filesystem::symlink_status(*path.value, ec))) {
        return Status::Failure("a folder, not a file: " + path.value->string());
    }
    std::filesystem::remove(*path.value, ec);
    if (ec) return Status::Failure("cannot delete " + path.value->string() + ": " + ec.message());
    return Status::Success();
}

Status DataFolder::DeleteFolder(std::string_view relative) const {
    if (relative.empty()) return Status::Failure("the data folder itself is never deleted");
    auto path = Locate(relative);
    if (!path.Ok()) return Status::Failure(path.error);
    std::error_code ec;
    // Links inside are removed without following them. An error part way can leave some of the
    // contents already deleted.
    std::filesystem::remove_all(*path.value, ec);
    if (ec) return Status::Failure("cannot delete " + path.value->string() + ": " + ec.message());
    return Status::Success();
}

}  // namespace quillor

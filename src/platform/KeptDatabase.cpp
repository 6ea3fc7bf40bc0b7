/*
 * Copies the database first and its log second, both under one free numbered name. When either
 * copy fails, what was written so far is removed and the reason returned.
 */
#include "platform/KeptDatabase.h"

#include <string>
#include <system_error>


namespace quillor {

namespace fs = std::filesystem;

Result<fs::path> KeepDatabaseAside(const fs::path& dataFolder, const std::string& fileName) {
    using Kept = Result<fs::path>;
    const fs::path database = dataFolder / fileName;
    // "career-2.sqlite" has the stem "career-2", so the first name tried is
    // "career-2-kept-1.sqlite".
    const std::string stem = fs::path(fileName).stem().string();
    std::error_code ec;
    if (!fs::exists(database, ec)) return Kept::Failure("no database " + database.string());
    fs::path kept;
    for (int n = 1;; ++n) {
        kept = dataFolder / (stem + "-kept-" + std::to_string(n) + ".sqlite");
        // A leftover log also makes a number taken: SQLite would pair it with the new copy.
        if (!fs::exists(kept, ec) && !fs::exists(kept.string() + "-wal", ec)) break;
    }
    const auto copy = [&](const fs::path& from, const fs::path& to) {
        if (!fs::copy_file(from, to, fs::copy_options::none, ec) || ec) {
            return Status::Failure("cannot copy " + from.string() + " to " + to.string() + ": " +
                                   (ec ? ec.message() : std::string("not copied")));
        }
        return Status::Success();
    };
    if (Status s = copy(database, kept); !s.Ok()) {
        fs::remove(kept, ec);
        return Kept::Failure(s.error);
    }
    // Having no log is no failure; SQLite normally removes it when the last connection closes.
    const fs::path log = database.string() + "-wal";
    if (fs::exists(log, ec)) {
        if (Status s = copy(log, kept.string() + "-wal"); !s.Ok()) {
            fs::remove(kept, ec);
            fs::remove(kept.string() + "-wal", ec);
            return Kept::Failure(s.error);
        }
    }
    return Kept::Success(kept);
}

}  // namespace quillor

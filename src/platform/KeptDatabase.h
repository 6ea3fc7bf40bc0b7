#pragma once
// Keeping the save database aside before a new career replaces a career that could not be
// loaded: the database file and its write-ahead log are copied, byte for byte, beside it as
// "settings-kept-<n>.sqlite" (and "-wal"; "career-2-kept-<n>.sqlite" for the database
// "career-2.sqlite"), n the first number not taken, so the copy opens as
// the database it was. Nothing is deleted or changed here. Call it while no transaction of the
// store is under way (the copy is then the career as committed).

#include <filesystem>
#include <string>

#include "platform/Result.h"

namespace quillor {

// The path of the copy, or why it could not be made (a copy half made is removed again).
// `fileName` is the database's file in the data folder (a career slot's).
Result<std::filesystem::path> KeepDatabaseAside(const std::filesystem::path& dataFolder,
                                                const std::string& fileName = "settings.sqlite");

}  // namespace quillor

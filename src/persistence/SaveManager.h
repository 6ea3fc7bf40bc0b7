#pragma once
// The file store of the career: the save folder (data folder + "/quillor") and one record per
// file in it, each named by a RecordName.
//
// The game has one such store, class-wide. Here it is an object that holds the folder's
// RecordFiles, created once and owned by the controller, and handed to whoever reads or writes
// records; there is still exactly one per running game, and nothing else in it is state.
//
// Record names are always RecordName values built from their parts ({"tournament", 12,
// "group", 3}); they replace the plain join of the parts ("tournament12group3"), which is
// ambiguous and may hold characters no file name should. See RecordName for the mapping.
//
// Every failure is a value: a missing, damaged or foreign file comes back from Load as an
// error naming the file, never as a crash or a misread record.

#include <filesystem>
#include <string>

#include "persistence/RecordCodec.h"
#include "platform/RecordFiles.h"
#include "platform/RecordName.h"
#include "platform/Result.h"

namespace quillor {

class SaveManager {
public:
    // The save folder's name inside the data folder.
    static constexpr const char* directory = "quillor";

    // The store of the save folder inside `dataFolder`; the folder is made by
    // DirectoryExistsOrCreate, not here.
    explicit SaveManager(const std::filesystem::path& dataFolder);
    static std::filesystem::path SaveFolder(const std::filesystem::path& dataFolder);

    // Writing one record whole: created or replaced by rename, so a reader sees the old
    // record or the new one. SavePlain writes in place and is only for records whose batch a
    // later commit point (Sync) covers; Sync makes every record written so far durable.
    template <class T>
    Status Save(const T& record, const RecordName& name) {
        return files_.Save(name, RecordCodec::Encode(record));
    }
    template <class T>
    Status SavePlain(const T& record, const RecordName& name) {
        return files_.SavePlain(name, RecordCodec::Encode(record));
    }
    Status Sync() { return files_.Sync(); }

    // Reading one record of type T; any fault (no file, unreadable, cut, another record
    // type or version) is an error that names the file.
    template <class T>
    Result<T> Load(const RecordName& name) const {
        Result<RecordBytes> bytes = files_.Load(name);
        if (!bytes.Ok()) return Result<T>::Failure(bytes.error);
        Result<T> record = RecordCodec::Decode<T>(*bytes.value);
        if (!record.Ok()) record.error = GetFullPath(name).string() + ": " + record.error;
        return record;
    }

    // Files by name: whether one exists, deleting one (a missing one is no error), and
    // emptying the whole folder with its sub-folders (a new career, the first run).
    bool SaveExists(const RecordName& name) const { return files_.Exists(name); }
    Status DeleteFile(const RecordName& name) { return files_.Delete(name); }
    Status DeleteAll() { return files_.DeleteAll(); }

    // The folder itself: made when missing at every start, then cleared of the temporaries
    // that writes cut off by a crash left behind.
    Status DirectoryExistsOrCreate();
    bool DirectoryExists() const;
    std::filesystem::path GetFullPath(const RecordName& name) const { return files_.PathOf(name); }

    // The underlying files: the career save's batch (every Save, SavePlain, DeleteFile and
    // SaveExists above goes through it while one is open), and write counting in tests.
    RecordFiles& Files() { return files_; }

private:
    RecordFiles files_;
};

}  // namespace quillor

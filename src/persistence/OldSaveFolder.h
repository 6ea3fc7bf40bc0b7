#pragma once
// The save folder of earlier versions: data folder + "/quillor", one file per record named
// record name + ".bin", with the bytes this version stores as rows. At the first start of this
// version the whole folder is brought into the settings store in one transaction (records and
// the retirement of the old commit marker together), and then the folder is removed, so a
// career saved by an earlier version goes on.
//
// A save that an earlier version had committed but not yet moved into place (its records
// still in the folder's "staging" sub-folder, listed in "batch.list" with the generation of
// the committed save) is taken as it was committed: the staged records replace the folder's
// and the listed deletions are left out. A staged save that was never committed is ignored.
// Files that are no record (temporaries of cut-off writes, names no version gives, files too
// large to be one) are left out and named.
//
// The import happens only into a store without records: a folder left beside a career that
// already lives in the store (its removal failed once) is never brought in over it.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Result.h"
#include "platform/SettingsStore.h"

namespace quillor {

class OldSaveFolder {
public:
    // The largest file taken as a record; the largest record of a career is a few hundred bytes.
    static constexpr std::uintmax_t kLargestRecord = 1u << 20;
    // The old commit marker: the key (before the save-slot suffix) of the generation of the
    // last committed save.
    static constexpr const char* kCommitKey = "commit";

    struct Outcome {
        bool found = false;          // there was a folder to bring in
        int64_t imported = 0;        // records brought in
        std::vector<std::string> skipped;  // what was left out, and why
        std::string leftAlone;       // why the folder was not brought in, when it was not
    };

    // Brings the folder of `dataFolder` into `store` (see above). Fails when the store refused
    // the transaction; the folder is then left as it was.
    static Result<Outcome> Import(SettingsStore& store, const std::filesystem::path& dataFolder);
};

}  // namespace quillor

#pragma once
// quillor-sim save: looking at a saved career without playing it.
//   export   every record written as OUT/<name>.bin, byte for byte as the records are stored
//            (the layout of one file per record), for inspection;
//   check    SQLite's integrity check of the database, then every record decoded and checked
//            against its name, and every career key against the values the game writes;
//            damage is reported by record name. With --repair a damaged database is salvaged
//            first (the damaged file kept beside it), and what was saved and lost is reported.

#include <string>

namespace quillor {

struct SaveToolOptions {
    std::string dataDir;
    std::string out;  // export only
    bool repair = false;  // check only: salvage a damaged database first
};

// Exit codes: 0 done (check: nothing damaged), 1 damage found or a file not written, 2 the
// data folder could not be opened.
int RunSaveExport(const SaveToolOptions& options);
int RunSaveCheck(const SaveToolOptions& options);

}  // namespace quillor

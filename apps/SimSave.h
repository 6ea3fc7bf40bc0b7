#pragma once
// quillor-sim save: looking at a saved career without playing it.
//   export   every record written as OUT/<name>.bin, byte for byte as the records are stored
//            (the layout of one file per record), for inspection;
//   check    SQLite's integrity check of the database, then every record decoded and checked
//            against its name, and every key and record the career needs (what a load would
//            refuse); problems are reported by key or record name. With --repair a damaged
//            database is salvaged first (the damaged file kept beside it), and what was saved
//            and lost is reported.

#include <string>

namespace quillor {

struct SaveToolOptions {
    std::string dataDir;
    int career = 1;  // the career slot of the folder (--career)
    std::string worldDir;  // check only: the registry's clubs the career needs
    std::string out;  // export only
    bool repair = false;  // check only: salvage a damaged database first
};

// Exit codes: 0 done (check: nothing wrong), 1 something wrong (damage, a key or record the
// career needs, no career at all) or a file not written, 2 the data folder could not be opened
// (bad arguments, or in use by a running game). Both only read: a folder that may not be
// written is read from a copy of its database.
int RunSaveExport(const SaveToolOptions& options);
int RunSaveCheck(const SaveToolOptions& options);

}  // namespace quillor

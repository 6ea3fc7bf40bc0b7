#pragma once
// The records benchmark: storing and reading back match records against plain file calls.

#include <optional>
#include <string>

namespace quillor::bench {

struct RecordsOptions {
    std::optional<std::string> dataDir;  // a temporary folder when not given
    int matches = 200;                   // match records per round
    int rounds = 5;                      // rounds; the fastest counts
    bool json = false;
};

// Runs the benchmark and prints its figures; returns the process exit code.
int RunRecordsBench(const RecordsOptions& options);

}  // namespace quillor::bench

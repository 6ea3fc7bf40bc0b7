#pragma once
// The career benchmark: a year of day advances with every match skipped (each day's autosave
// included), against the same matches played by the match engine alone; then the career's
// save and load, the load against the floor of reading every row of the records table, and
// the size of the save on the disk against the bytes of its records. Over the days, the bytes
// the process wrote to the disk (its own I/O counters) against the bytes of the records the
// store wrote (new or changed), per day, and the whole against the final size of the save.

#include <optional>
#include <string>

namespace quillor::bench {

struct CareerOptions {
    std::optional<std::string> dataDir;  // a temporary folder when not given
    int days = 360;
    uint64_t seed = 1;
    bool json = false;
};

int RunCareerBench(const CareerOptions& options);

}  // namespace quillor::bench

#pragma once
// The career benchmark: a year of day advances with every match skipped, then the career's save
// and load, each against the floor of writing and reading the same files with plain file calls.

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

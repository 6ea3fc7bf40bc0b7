#pragma once
// The match benchmark: skipped matches between computer-run teams of the shipped world, against
// the time of drawing as many random numbers from the same source.

#include <string>

namespace quillor::bench {

struct MatchOptions {
    int matches = 2000;  // matches per round
    int rounds = 5;      // rounds; the fastest counts
    std::string type = "bo3";
    bool json = false;
};

// Runs the benchmark and prints its figures; returns the process exit code.
int RunMatchBench(const MatchOptions& options);

}  // namespace quillor::bench

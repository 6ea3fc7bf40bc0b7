#pragma once
// quillor-sim career: a whole career played headless by the autopilot.

#include <cstdint>
#include <optional>
#include <string>

namespace quillor {

struct CareerOptions {
    int days = 30;
    uint64_t seed = 1;
    std::string dataDir;
    std::string worldDir;
    std::optional<std::string> team;
    bool resume = false;
    bool json = false;
};

// Plays the career and prints its state; the exit code is 0 when every day ended.
int RunCareer(const CareerOptions& options);

}  // namespace quillor

#pragma once
// quillor-sim career: a whole career played headless by the autopilot.

#include <cstdint>
#include <optional>
#include <string>

#include "career/CareerAutopilot.h"
#include "core/Difficulty.h"

namespace quillor {

struct CareerOptions {
    // The most days one run may ask for: the ten-year calendar's 3600.
    static constexpr int kMaxDays = 3600;

    int days = 30;
    uint64_t seed = 1;
    // The user data folder; absent: the usual one (QUILLOR_DATA_DIR, XDG, HOME).
    std::optional<std::string> dataDir;
    // The career slot of the folder (--career).
    int career = 1;
    std::string worldDir;
    // The club of a new career; it must be one of the world's.
    std::optional<std::string> team;
    bool resume = false;
    bool json = false;
    // The difficulty of a new career (a resumed one keeps its own).
    Difficulty difficulty = Difficulty::Normal;
    // How the autopilot plays.
    CareerAutopilot::Strategy strategy = CareerAutopilot::Strategy::Plain;
};

// Plays the career, saves it and prints where it stands: a readable summary, or one line of
// JSON. Long runs show their progress on standard error when it is a terminal. The exit code
// is 0 when every day ended (or the calendar was over), 1 for a world, folder or save fault, 2
// for a club the world does not have or a day that did not end.
int RunCareer(const CareerOptions& options);

}  // namespace quillor

#pragma once
// The pace benchmark: one year of a career played headless through the real screens three
// ways — pressing "Next Day" and answering everything by hand, with "Continue", and with
// "Continue" while the coach vetoes and the setting skips the matches — each with the same
// decisions between days (registration when it opens, the sponsor offers, the team choice).
// For each: the taps (actions sent to the layout) and the wall seconds per year.

#include <cstdint>
#include <string>

namespace quillor::bench {

struct PaceOptions {
    int days = 360;
    uint64_t seed = 1;
    bool json = false;
};

int RunPaceBench(const PaceOptions& options);

}  // namespace quillor::bench

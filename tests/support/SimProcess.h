#pragma once
// quillor-sim run as a separate process, the way a player's shell or a script runs it: its exit
// code, what it printed, and what it said on standard error.

#include <sys/types.h>

#include <string>
#include <vector>

namespace quillor::test {

struct SimRun {
    int exitCode = -1;  // -1 when it did not exit on its own (a signal)
    std::string out;
    std::string err;
};

// Runs quillor-sim with `arguments` (a shell command line), `environment` assignments in front
// ("A=1 B=2") and no QUILLOR_DATA_DIR of the test's own, in `folder` when one is given (else the
// test's working folder), and waits for it.
SimRun RunSim(const std::string& arguments, const std::string& environment = {},
              const std::string& folder = {});

// Starts quillor-sim with `arguments` without waiting, its output thrown away; the process id.
pid_t StartSim(const std::vector<std::string>& arguments);

// The lines of a text.
std::vector<std::string> LinesOf(const std::string& text);

}  // namespace quillor::test

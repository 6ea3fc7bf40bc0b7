/*
 * Runs the simulator along two paths. RunSim goes through a shell and collects both output
 * streams, while StartSim forks and executes the program directly, so its arguments get no shell
 * parsing.
 */
#include "support/SimProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "support/TempFolder.h"

namespace quillor::test {

SimRun RunSim(const std::string& arguments, const std::string& environment,
              const std::string& folder) {
    TempFolder scratch;
    // Standard error goes to a file, leaving one pipe to drain, so a full second pipe cannot block
    // the child.
    const std::string errFile = (scratch.Path() / "stderr").string();
    const std::string place = folder.empty() ? std::string() : "cd '" + folder + "' && ";
    const std::string command = place + "env -u QUILLOR_DATA_DIR " + environment + " '" +
                                QUILLOR_SIM_PATH + "' " + arguments + " 2> '" + errFile + "'";
    SimRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, got);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Read only after pclose has waited, when the file is complete.
    std::ifstream err(errFile, std::ios::binary);
    run.err.assign(std::istreambuf_iterator<char>(err), {});
    return run;
}

pid_t StartSim(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{QUILLOR_SIM_PATH};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const pid_t pid = ::fork();
    // The parent leaves here, with -1 if the fork failed; reaping the child is left to the caller.
    if (pid != 0) return pid;
    const int devNull = ::open("/dev/null", O_WRONLY);
    ::dup2(devNull, 1);
    ::dup2(devNull, 2);
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    ::execv(raw[0], raw.data());
    ::_exit(127);
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // "a\n\nb\n" gives "a", "", "b"; empty text gives no lines.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace quillor::test

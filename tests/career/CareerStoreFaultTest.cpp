#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <cstdint>
#include <string>

#include <sys/wait.h>

#include "platform/FaultInjection.h"
#include "support/TempFolder.h"

namespace quillor {
namespace {

// One step's outcome: its exit code and the fields of the JSON line it printed.
struct ProbeRun {
    int exitCode = -1;
    std::string fingerprint;
    std::string warnings;  // the JSON array as printed
    int64_t events = -1;
};

// The text after "key": up to the end of a string, an array or a number.
std::string Field(const std::string& line, const std::string& key) {
    const std::string start = "\"" + key + "\":";
    const std::size_t at = line.find(start);
    if (at == std::string::npos) return {};
    const std::size_t from = at + start.size();
    if (line[from] == '"') return line.substr(from + 1, line.find('"', from + 1) - from - 1);
    if (line[from] == '[') return line.substr(from, line.find(']', from) - from + 1);
    return line.substr(from, line.find_first_of(",}", from) - from);
}

// Runs one step of quillor-sim's save-fault-probe on `folder`, with the fault switch at `k`
// (0: off), and reads the JSON line it prints.
ProbeRun Probe(const std::string& step, const std::filesystem::path& folder, int64_t k = 0) {
    std::string command;
    if (k > 0) command = std::string(FaultInjection::kVariable) + "=" + std::to_string(k) + " ";
    command += std::string("'") + QUILLOR_SIM_PATH + "' save-fault-probe --step " + step +
               " --data-dir '" + folder.string() + "'";
    ProbeRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::string text;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
    const int status = ::pclose(pipe);
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.fingerprint = Field(text, "fingerprint");
    run.warnings = Field(text, "warnings");
    const std::string events = Field(text, "events");
    if (!events.empty()) run.events = std::stoll(events);
    return run;
}

std::filesystem::path CopyOf(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::remove_all(to);
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
    return to;
}

// The process killed after each write and flush of a career save in turn (k = 1, 2, ... up
// to the save's last one), then the next start loads: every load gives the old career or the
// new one, whole and without a warning, the old one up to the commit and the new one from it.
TEST(CareerStoreFault, AKilledSaveLeavesTheOldOrTheNewCareer) {
    test::TempFolder temp;
    const std::filesystem::path base = temp.Path() / "base";
    ASSERT_EQ(Probe("old", base).exitCode, 0);

    const std::filesystem::path settled = CopyOf(base, temp.Path() / "settled");
    ASSERT_EQ(Probe("settle", settled).exitCode, 0);
    const ProbeRun oldCareer = Probe("check", settled);
    ASSERT_EQ(oldCareer.exitCode, 0);

    const std::filesystem::path saved = CopyOf(base, temp.Path() / "saved");
    const ProbeRun save = Probe("new", saved);
    ASSERT_EQ(save.exitCode, 0);
    const ProbeRun newCareer = Probe("check", saved);
    ASSERT_EQ(newCareer.exitCode, 0);
    const std::string oldPrint = oldCareer.fingerprint;
    const std::string newPrint = newCareer.fingerprint;
    ASSERT_EQ(oldPrint.size(), 64u);
    ASSERT_NE(oldPrint, newPrint);
    const int64_t events = save.events;
    ASSERT_GT(events, 5);

    bool committed = false;
    for (int64_t k = 1; k <= events; ++k) {
        const std::filesystem::path folder = CopyOf(base, temp.Path() / "killed");
        ASSERT_EQ(Probe("new", folder, k).exitCode, FaultInjection::kExitCode) << "k = " << k;
        const ProbeRun load = Probe("check", folder);
        ASSERT_EQ(load.exitCode, 0) << "k = " << k;
        const std::string& print = load.fingerprint;
        EXPECT_TRUE(print == oldPrint || print == newPrint) << "a mixed career at k = " << k;
        EXPECT_EQ(load.warnings, "[]") << "k = " << k;
        if (print == newPrint) committed = true;
        EXPECT_EQ(print == newPrint, committed) << "the old career came back after the commit, k = " << k;
    }
    EXPECT_TRUE(committed);
}

}  // namespace
}  // namespace quillor

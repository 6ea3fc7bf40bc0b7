// The game program as a player starts it.

#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

#include "support/TempFolder.h"

namespace quillor {
namespace {

// Starts the real game binary through a shell and keeps its exit code and everything it prints, so
// that the cases can check how it refuses to run: without a display, and with bad options.
struct Outcome {
    int exitCode = -1;
    std::string output;  // standard output and standard error
};

Outcome Start(const std::string& arguments) {
    Outcome run;
    // Removing the display variables and any chosen video driver makes the child start without a
    // display even on a desktop; 2>&1 puts its error lines into the pipe.
    const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") +
                                QUILLOR_GAME_PATH + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
    const int status = pclose(pipe);
    // A child ended by a signal has no exit code and is reported as -1, as is a pipe that could
    // not be opened.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(GameProgram, WithoutADisplayItSaysSoInOneLineNamesTheHeadlessToolAndWritesNothing) {
    test::TempFolder scratch;
    const std::filesystem::path folder = scratch.Path() / "career";
    const Outcome run = Start("--data-dir " + folder.string());
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("quillor-sim"), std::string::npos) << run.output;
    // The first line break must also be the last character.
    EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "one line: " << run.output;
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(GameProgram, BadOptionsAreRefusedWithAClearLine) {
    for (const char* arguments : {"--window 12x9", "--window large", "--lang fr", "--size 10"}) {
        // The --size case is given a --tour argument as well; the others run as they are.
        const Outcome run = Start(std::string(arguments) + (std::string(arguments).rfind("--size", 0) == 0
                                                            ? " --tour /nonexistent/x"
                                                            : ""));
        EXPECT_NE(run.exitCode, 0) << arguments;
        EXPECT_FALSE(run.output.empty()) << arguments;
    }
}

}  // namespace
}  // namespace quillor

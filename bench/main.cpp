// quillor-bench: benchmarks of the game's subsystems, one subcommand each.
#include <CLI/CLI.hpp>

#include "CareerBench.h"
#include "FrameBench.h"
#include "MatchBench.h"
#include "PowerBench.h"
#include "PaceBench.h"
#include "RecordsBench.h"

// Turns the command line into one benchmark run. Each subcommand has its own options struct, whose
// members CLI11 fills in during the parse, so an option that is not given keeps the struct's
// default. After the parse, the subcommand that was named passes its struct to its Run function,
// and that function's result becomes the process exit code.
int main(int argc, char** argv) {
    CLI::App app{"Quillor benchmarks"};
    // Exactly one subcommand must be named; with none, the parse fails and no benchmark starts.
    app.require_subcommand(1);

    quillor::bench::RecordsOptions records;
    // A plain string stands in for the optional folder in the options and is copied over after the
    // parse only if it was filled.
    std::string dataDir;
    CLI::App* recordsCommand =
        app.add_subcommand("records", "Store and read back match records, against plain files");
    recordsCommand->add_flag("--json", records.json, "Print the figures as JSON");
    recordsCommand->add_option("--data-dir", dataDir,
                               "Folder to work in (default: a temporary folder)");
    // Times are divided by this count, so zero must be refused. The store is flushed after every
    // seventh match: the default 200 gives 28 timed flushes, and fewer than 7 gives none.
    recordsCommand->add_option("--matches", records.matches, "Match records per round")
        ->check(CLI::PositiveNumber);
    // With no rounds the best times would stay at their starting infinity and the ratios would
    // mean nothing.
    recordsCommand->add_option("--rounds", records.rounds, "Rounds; the fastest counts")
        ->check(CLI::PositiveNumber);

    quillor::bench::MatchOptions match;
    CLI::App* matchCommand = app.add_subcommand(
        "match", "Skipped matches per second, against drawing their random numbers alone");
    matchCommand->add_flag("--json", match.json, "Print the figures as JSON");
    matchCommand->add_option("--matches", match.matches, "Matches per round")
        ->check(CLI::PositiveNumber);
    matchCommand->add_option("--rounds", match.rounds, "Rounds; the fastest counts")
        ->check(CLI::PositiveNumber);
    // Matching is exact, so "BO3" in capitals is refused.
    matchCommand->add_option("--type", match.type, "Format of the matches")
        ->check(CLI::IsMember({"bo1", "bo3", "bo5"}));

    quillor::bench::CareerOptions career;
    CLI::App* careerCommand = app.add_subcommand(
        "career", "A year of day advances against the match engine alone, then the career's save and load");
    careerCommand->add_flag("--json", career.json, "Print the figures as JSON");
    careerCommand->add_option("--days", career.days, "Day advances")->check(CLI::PositiveNumber);
    careerCommand->add_option("--seed", career.seed, "Seed of the career");
    careerCommand->add_option("--data-dir", career.dataDir,
                              "Folder to work in (default: a temporary folder)");

    quillor::bench::FrameOptions frame;
    CLI::App* frameCommand = app.add_subcommand(
        "frame", "Frames of the busiest screens, against copying one full-canvas texture");
    frameCommand->add_flag("--json", frame.json, "Print the figures as JSON");
    frameCommand->add_option("--frames", frame.frames, "Frames drawn per screen")
        ->check(CLI::PositiveNumber);

    quillor::bench::PowerOptions power;
    CLI::App* powerCommand = app.add_subcommand(
        "power", "Frames and processor time of the game's loop in each state, first frames, a tour's memory");
    powerCommand->add_flag("--json", power.json, "Print the figures as JSON");
    // A fraction such as 0.5 is accepted. The window size has no option here and stays at 1600 x
    // 900.
    powerCommand->add_option("--seconds", power.seconds, "Wall seconds per state")
        ->check(CLI::PositiveNumber);

    quillor::bench::PaceOptions pace;
    CLI::App* paceCommand = app.add_subcommand(
        "pace", "A year through the screens by hand, with Continue, and with Continue, the coach and always skip");
    paceCommand->add_flag("--json", pace.json, "Print the figures as JSON");
    paceCommand->add_option("--days", pace.days, "Days of the year")->check(CLI::PositiveNumber);
    paceCommand->add_option("--seed", pace.seed, "Seed of the career");

    // On a parse error or a help request this macro prints the message and returns from main, so
    // the lines below see only checked values.
    CLI11_PARSE(app, argc, argv);

    if (paceCommand->parsed()) return quillor::bench::RunPaceBench(pace);
    if (powerCommand->parsed()) return quillor::bench::RunPowerBench(power);

    if (frameCommand->parsed()) return quillor::bench::RunFrameBench(frame);

    if (careerCommand->parsed()) return quillor::bench::RunCareerBench(career);

    if (matchCommand->parsed()) return quillor::bench::RunMatchBench(match);

    if (recordsCommand->parsed()) {
        // An empty string leaves the optional unset, and the benchmark then works in the system's
        // temporary folder.
        if (!dataDir.empty()) records.dataDir = dataDir;
        return quillor::bench::RunRecordsBench(records);
    }
    return 0;
}

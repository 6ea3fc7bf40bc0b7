// quillor-bench: benchmarks of the game's subsystems, one subcommand each.
#include <CLI/CLI.hpp>

#include "RecordsBench.h"

int main(int argc, char** argv) {
    CLI::App app{"Quillor benchmarks"};
    app.require_subcommand(1);

    quillor::bench::RecordsOptions records;
    std::string dataDir;
    CLI::App* recordsCommand =
        app.add_subcommand("records", "Store and read back match records, against plain files");
    recordsCommand->add_flag("--json", records.json, "Print the figures as JSON");
    recordsCommand->add_option("--data-dir", dataDir,
                               "Folder to work in (default: a temporary folder)");
    recordsCommand->add_option("--matches", records.matches, "Match records per round")
        ->check(CLI::PositiveNumber);
    recordsCommand->add_option("--rounds", records.rounds, "Rounds; the fastest counts")
        ->check(CLI::PositiveNumber);

    CLI11_PARSE(app, argc, argv);

    if (recordsCommand->parsed()) {
        if (!dataDir.empty()) records.dataDir = dataDir;
        return quillor::bench::RunRecordsBench(records);
    }
    return 0;
}

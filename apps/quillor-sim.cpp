// quillor-sim: the headless tools of the game.
#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    CLI::App app{"Quillor headless tools"};
    app.require_subcommand(1);
    CLI11_PARSE(app, argc, argv);
    return 0;
}

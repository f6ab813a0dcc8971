// wordtool: the developer tool (level content, string tables).
#include <CLI/CLI.hpp>

#include "tools/Commands.h"

int main(int argc, char** argv) {
    CLI::App app{"wordtool: level content and string tables for the word game"};
    app.require_subcommand(1);
    wordtool::RegisterLevelsCommands(app);
    wordtool::RegisterStringsCommands(app);
    CLI11_PARSE(app, argc, argv);
    return 0;
}

#include "tools/Commands.h"

namespace wordtool {

void RegisterLevelsCommands(CLI::App& app) {
    app.add_subcommand("levels", "Generate, validate and summarise level sets")
        ->require_subcommand(1);
}

}  // namespace wordtool

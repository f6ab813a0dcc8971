#include "tools/Commands.h"

namespace wordtool {

void RegisterStringsCommands(CLI::App& app) {
    app.add_subcommand("strings", "Dump and build string tables")->require_subcommand(1);
}

}  // namespace wordtool

// Subcommand groups of wordtool. Each group lives in its own folder and adds
// its subcommands to the application; main() only wires them together.
#pragma once

#include <CLI/CLI.hpp>

namespace wordtool {

void RegisterLevelsCommands(CLI::App& app);
void RegisterStringsCommands(CLI::App& app);

}  // namespace wordtool

#pragma once

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace ck::app {

/// Adds the `sim` subcommand. Its options belong to the balance driver (tools/sim), so every argument
/// after `sim`, --help included, is handed on to it unparsed.
CLI::App* AddSimCommand(CLI::App& app);

/// Replaces this process with the balance driver (`/usr/bin/python3 DRIVER --casualkit THIS_PROGRAM
/// ARGS...`; python3 from the PATH where there is no system one), so that the playthroughs run this
/// very build. Returns only when the driver cannot be started.
int RunSim(const std::vector<std::string>& args);

}  // namespace ck::app

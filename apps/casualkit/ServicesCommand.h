#pragma once

#include <filesystem>
#include <string>

namespace CLI {
class App;
}

namespace ck::app {

/// Options of `casualkit services`.
struct ServicesOptions {
    std::string host = "127.0.0.1";
    int port = 8080;
    /// The folder holding version.json; empty: none.
    std::filesystem::path dataDir;
};

/// Adds the `services` subcommand with its options to `app`.
CLI::App* AddServicesCommand(CLI::App& app, ServicesOptions& options);

/// Serves the time and the published version (ServicesServer) until SIGINT or SIGTERM. The exit
/// code: 0 after a signal, 1 when the address cannot be bound.
int RunServices(const ServicesOptions& options);

}  // namespace ck::app

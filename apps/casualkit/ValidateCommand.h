#pragma once

#include <filesystem>

namespace CLI {
class App;
}

namespace ck::app {

/// Options of `casualkit validate`.
struct ValidateOptions {
    /// The game folder (default: the bundled sample game).
    std::filesystem::path gameDir;
    /// Warnings (unknown fields, values outside their range) fail too.
    bool strict = false;
};

/// Adds the `validate` subcommand with its options to `app`.
CLI::App* AddValidateCommand(CLI::App& app, ValidateOptions& options);

/// Loads every scene, template and data file of the folder and resolves every reference and wired
/// operation; prints every problem with its file and place. Returns 0 (after a one-line summary)
/// when there is no error, 1 when there is one, 2 when the folder cannot be read.
int Validate(const ValidateOptions& options);

}  // namespace ck::app

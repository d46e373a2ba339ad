#pragma once

#include <filesystem>
#include <string>

namespace CLI {
class App;
}

namespace ck::app {

/// Options of `casualkit save decode FILE` and `casualkit save encode FILE`.
struct SaveOptions {
    /// The game folder whose settings.json holds the save constants (default: the sample game).
    std::filesystem::path gameDir;
    /// decode: the save file; encode: the text file ("-" for standard input).
    std::filesystem::path file;
    /// encode: where the save file goes; empty writes to standard output (never to a terminal).
    std::filesystem::path out;
};

/// Adds the `save` command with its `decode` and `encode` subcommands to `app`; returns the `save`
/// command, whose parsed() says whether it was given.
CLI::App* AddSaveCommand(CLI::App& app, SaveOptions& options);
/// Runs the subcommand that was given; the process exit code (0 done, 1 failed, 2 bad arguments).
int RunSave(const CLI::App& save, const SaveOptions& options);

/// Prints the text of the save file `options.file`.
int DecodeSave(const SaveOptions& options);
/// Encrypts the text of `options.file` into the save format.
int EncodeSave(const SaveOptions& options);

}  // namespace ck::app

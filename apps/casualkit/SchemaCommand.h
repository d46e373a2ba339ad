#pragma once

#include <filesystem>
#include <string>

namespace CLI {
class App;
}

namespace ck::app {

/// Options of `casualkit schema`.
struct SchemaOptions {
    /// all, scene, template, data, settings, or a file format the types declare (animation, mixer,
    /// sound, input).
    std::string kind = "all";
    /// Write here instead of to standard output.
    std::filesystem::path output;
};

/// Adds the `schema` subcommand with its options to `app`.
CLI::App* AddSchemaCommand(CLI::App& app, SchemaOptions& options);

/// Prints the JSON Schema (draft 2020-12) of the game files, built from the registered types.
int PrintSchema(const SchemaOptions& options);

}  // namespace ck::app

/*
 * Adds the schema command to the command line and prints the JSON Schema it asks for.
 * AddSchemaCommand binds the flags to a SchemaOptions, which PrintSchema later reads. PrintSchema
 * fills a type registry, builds the schema text from it, and writes that text to standard output
 * or to a file. The kind is not checked during parsing, so a wrong one is found only when no
 * schema comes back.
 */
#include "SchemaCommand.h"

#include "ProgramTypes.h"
#include "casualkit/engine/data/Schema.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/platform/AtomicFile.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <map>

namespace ck::app {
namespace {

const std::map<std::string, SchemaKind> kKinds = {{"all", SchemaKind::All},
                                                  {"scene", SchemaKind::Scene},
                                                  {"template", SchemaKind::Template},
                                                  {"data", SchemaKind::Data},
                                                  {"settings", SchemaKind::Settings}};

}  // namespace

CLI::App* AddSchemaCommand(CLI::App& app, SchemaOptions& options) {
    CLI::App* command = app.add_subcommand(
        "schema", "Print the JSON Schema of the game files, for code editors to check and complete them");
    // The file formats come from the registered types, so PrintSchema checks the kind.
    command->add_option(
        "--kind", options.kind,
        "all (default), scene, template, data, settings, or a file format: animation, mixer, sound, "
        "input");
    command->add_option("-o,--output", options.output, "Write the schema to this file");
    return command;
}

int PrintSchema(const SchemaOptions& options) {
    TypeRegistry registry;
    RegisterProgramTypes(registry);
    // The fixed kinds are looked up first; any other name is tried as a file format of the
    // registered types.
    const auto kind = kKinds.find(options.kind);
    std::string schema;
    if (kind != kKinds.end()) {
        schema = Schema::Build(registry, kind->second);
    } else {
        schema = Schema::BuildFormat(registry, options.kind);
    }
    // An empty text is the sign of an unknown kind, so nothing is written and the exit code is 2.
    if (schema.empty()) {
        std::string known;
        for (const auto& [name, ignored] : kKinds) {
            // Only the first name goes without a separator. The map is sorted, so the list starts
            // "all, data, scene, settings, template" and the formats follow.
            known.append(known.empty() ? "" : ", ").append(name);
        }
        for (const FileFormatInfo& format : registry.FileFormats()) {
            known.append(", ").append(format.name);
        }
        std::fprintf(stderr, "casualkit schema: unknown kind %s (%s)\n", options.kind.c_str(), known.c_str());
        return 2;
    }
    schema += "\n";
    if (options.output.empty()) {
        std::fwrite(schema.data(), 1, schema.size(), stdout);
        return 0;
    }
    return AtomicFile::Write(options.output, schema) ? 0 : 1;
}

}  // namespace ck::app

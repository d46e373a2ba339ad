#include "SchemaCommand.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <map>

#include "ProgramTypes.h"
#include "casualkit/engine/data/Schema.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/platform/AtomicFile.h"

namespace ck::app {
namespace {

const std::map<std::string, SchemaKind> kKinds = {{"all", SchemaKind::All},
                                                  {"scene", SchemaKind::Scene},
                                                  {"template", SchemaKind::Template},
                                                  {"data", SchemaKind::Data},
                                                  {"settings", SchemaKind::Settings}};

}  // namespace

CLI::App* AddSchemaCommand(CLI::App& app, SchemaOptions& options) {
    CLI::App* command =
        app.add_subcommand("schema", "Print the JSON Schema of the game files, for code editors to check and complete them");
    command->add_option("--kind", options.kind, "all (default), scene, template, data or settings")
        ->check(CLI::IsMember({"all", "scene", "template", "data", "settings"}));
    command->add_option("-o,--output", options.output, "Write the schema to this file");
    return command;
}

int PrintSchema(const SchemaOptions& options) {
    const auto kind = kKinds.find(options.kind);
    if (kind == kKinds.end()) {
        std::fprintf(stderr, "casualkit schema: unknown kind %s\n", options.kind.c_str());
        return 2;
    }
    TypeRegistry registry;
    RegisterProgramTypes(registry);
    const std::string schema = Schema::Build(registry, kind->second) + "\n";
    if (options.output.empty()) {
        std::fwrite(schema.data(), 1, schema.size(), stdout);
        return 0;
    }
    return AtomicFile::Write(options.output, schema) ? 0 : 1;
}

}  // namespace ck::app

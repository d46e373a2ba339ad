/*
 * Checks a game folder without playing it and reports what it finds. AddValidateCommand binds the
 * arguments to a ValidateOptions; Validate then loads the folder with an engine that is never run
 * and gathers the findings of several checks in one Diagnostics. The findings go to standard
 * output, one per line, followed by a summary line, and the error and warning counts decide the
 * exit code.
 */
#include "ValidateCommand.h"

#include "GameChecks.h"
#include "ProgramTypes.h"
#include "RunCommand.h"
#include "casualkit/engine/app/GameFolder.h"
#include "casualkit/engine/app/MakeEngine.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/platform/Log.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

namespace ck::app {
namespace {

// Adds a plain "s" unless n is 1: 0 gives "0 scenes", 1 gives "1 scene".
std::string Count(std::size_t n, const char* noun) {
    return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

}  // namespace

CLI::App* AddValidateCommand(CLI::App& app, ValidateOptions& options) {
    CLI::App* command = app.add_subcommand("validate",
                                           "Load every scene, template, data and asset description file and "
                                           "the input script of a game folder and "
                                           "report every problem");
    command->add_option("game", options.gameDir, "Game folder (default: the bundled sample game)")
        ->check(CLI::ExistingDirectory);
    command->add_flag("--strict", options.strict,
                      "Fail on warnings too (unknown fields, values out of range)");
    return command;
}

int Validate(const ValidateOptions& options) {
    const std::filesystem::path gameDir = options.gameDir.empty() ? SampleGameDir() : options.gameDir;
    // The parser checks only a folder that was given, so the default folder is first checked here.
    if (!std::filesystem::is_directory(gameDir)) {
        std::fprintf(stderr, "casualkit validate: %s is not a game folder\n", gameDir.string().c_str());
        return 2;
    }
    Log::SetConsoleLevel(LogLevel::Warning);
    TypeRegistry registry;
    RegisterProgramTypes(registry);
    // The findings and the three counts live outside the block below because the report needs them
    // after the folder and the engine are gone.
    Diagnostics problems;
    std::size_t scenes = 0;
    std::size_t templates = 0;
    std::size_t data = 0;
    {
        // Nothing runs, so nothing is written to the data folder.
        const auto engine = MakeEngine(EngineConfig{});
        // The folder is given the engine by reference; declared second, it is destroyed first.
        GameFolder folder(*engine, registry, gameDir);
        scenes = folder.SceneNames().size();
        templates = folder.TemplatePaths().size();
        data = folder.DataPaths().size();
        problems = folder.Validate();
        // What a run refuses, validate reports, with the run's messages.
        ReadApplicationId(gameDir, registry, problems);
        CheckRunnable(folder, registry, problems);
    }
    for (const Diagnostic& problem : problems.Entries()) {
        std::printf("%s\n", problem.ToString().c_str());
    }
    // With no errors and 2 warnings this is false, and true under --strict.
    const bool failed = problems.ErrorCount() > 0 || (options.strict && problems.WarningCount() > 0);
    std::printf("%s: %s, %s, %s: %s, %s\n", gameDir.string().c_str(), Count(scenes, "scene").c_str(),
                Count(templates, "template").c_str(), Count(data, "data file").c_str(),
                Count(problems.ErrorCount(), "error").c_str(),
                Count(problems.WarningCount(), "warning").c_str());
    return failed ? 1 : 0;
}

}  // namespace ck::app

/*
 * Builds the command line with one CLI11 subcommand per task and hands the parsed options to the
 * function that does the work. CLI11 keeps references to the option variables, so these live in
 * main and must outlast the parse. Parsing fills them, then a chain of checks finds the chosen
 * subcommand and returns its result as the exit code.
 */
#include "DemoCommand.h"
#include "OptionChecks.h"
#include "RunCommand.h"
#include "SaveCommand.h"
#include "SchemaCommand.h"
#include "ServicesCommand.h"
#include "SimCommand.h"
#include "ValidateCommand.h"
#include "ViewCommand.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    CLI::App app{
        "casualkit: the game logic of a casual 3D mobile game, and the engine layer it runs on.\n"
        "Run `casualkit <command> --help` for the options of a command."};
    // Exactly one subcommand must be given; a call with none is a parse error.
    app.require_subcommand(1);

    ck::app::RunOptions run;
    CLI::App* runCommand =
        app.add_subcommand("run", "Boot a game folder and play it (default: the sample game)");
    ck::app::AddSessionOptions(*runCommand, run);
    runCommand->add_flag("--headless", run.headless,
                         "Run without a window (the default; `casualkit view` shows one)");
    // A validator added with check() runs during parsing, so a value it refuses ends as a parse
    // error and does not reach Run.
    runCommand->add_option("--seconds", run.seconds, "Seconds of game time to run (default 60)")
        ->check(ck::app::PositiveFinite());
    runCommand->add_option("--frames", run.frames, "Number of frames to run instead of --seconds")
        ->check(ck::app::NonNegativeCount());
    runCommand->add_option("--fps", run.fps, "Frames per second of the fixed frame delta (default 60)")
        ->check(ck::app::PositiveFinite());
    runCommand->add_option("--level", run.level,
                           "Start a new player at this level of the level list (its id); needs an empty "
                           "--data-dir");

    // Left empty when the option is absent, so RunDemo can tell "not given" from a number. The
    // default in the help text for --seconds is therefore not set here, unlike those of the rate
    // and the seed.
    std::optional<double> demoSeconds;
    std::optional<int> demoFrames;
    float demoFps = 60;
    std::uint32_t demoSeed = 0;
    CLI::App* demoCommand = app.add_subcommand("demo", "Run the engine demo scene without a game folder");
    demoCommand->add_option("--seconds", demoSeconds, "Seconds of game time to run (default 5)")
        ->check(ck::app::PositiveFinite());
    demoCommand->add_option("--frames", demoFrames, "Number of frames to run instead of --seconds")
        ->check(ck::app::NonNegativeCount());
    demoCommand->add_option("--fps", demoFps, "Frames per second (default 60)")
        ->check(ck::app::PositiveFinite());
    demoCommand->add_option("--seed", demoSeed, "Seed of the random generator");

    ck::app::ValidateOptions validate;
    CLI::App* validateCommand = ck::app::AddValidateCommand(app, validate);
    ck::app::SchemaOptions schema;
    CLI::App* schemaCommand = ck::app::AddSchemaCommand(app, schema);
    ck::app::ViewOptions view;
    CLI::App* viewCommand = ck::app::AddViewCommand(app, view);
    ck::app::SaveOptions save;
    CLI::App* saveCommand = ck::app::AddSaveCommand(app, save);
    ck::app::ServicesOptions services;
    CLI::App* servicesCommand = ck::app::AddServicesCommand(app, services);

    CLI::App* simCommand = ck::app::AddSimCommand(app);

    // On a parse error, and also for --help, this macro prints the message and returns from main,
    // so the checks below see only a successful parse.
    CLI11_PARSE(app, argc, argv);
    if (runCommand->parsed()) {
        return ck::app::Run(run);
    }
    if (viewCommand->parsed()) {
        return ck::app::View(view);
    }
    if (demoCommand->parsed()) {
        return ck::app::RunDemo(demoSeconds, demoFrames, demoFps, demoSeed);
    }
    if (validateCommand->parsed()) {
        return ck::app::Validate(validate);
    }
    if (schemaCommand->parsed()) {
        return ck::app::PrintSchema(schema);
    }
    if (simCommand->parsed()) {
        // No options struct is bound for this command: RunSim receives the arguments that CLI11
        // left unmatched.
        return ck::app::RunSim(simCommand->remaining());
    }
    if (saveCommand->parsed()) {
        return ck::app::RunSave(*saveCommand, save);
    }
    if (servicesCommand->parsed()) {
        return ck::app::RunServices(services);
    }
    // Each subcommand added above has its own check, and one of them must have been parsed, so
    // control does not normally get here. A new subcommand without a check would end here, doing
    // nothing and reporting success.
    return 0;
}

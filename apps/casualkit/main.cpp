#include <CLI/CLI.hpp>

#include "RunCommand.h"

int main(int argc, char** argv) {
    CLI::App app{"casualkit: the game logic of a casual 3D mobile game, and the engine layer it runs on.\n"
                 "Run `casualkit <command> --help` for the options of a command."};
    app.require_subcommand(1);

    ck::app::RunOptions run;
    CLI::App* runCommand = app.add_subcommand("run", "Boot a game folder and play it (default: the sample game)");
    runCommand->add_option("game", run.gameDir, "Game folder")->check(CLI::ExistingDirectory);
    runCommand->add_flag("--headless", run.headless, "Run without a window (the only mode so far)");
    runCommand->add_option("--seconds", run.seconds, "Seconds of game time to run (default 5)");
    runCommand->add_option("--frames", run.frames, "Number of frames to run instead of --seconds");
    runCommand->add_option("--fps", run.fps, "Frames per second of the fixed frame delta (default 60)");
    runCommand->add_option("--seed", run.seed, "Seed of the game's random generator");
    runCommand->add_option("--data-dir", run.dataDir, "The app's persistent data folder");

    CLI11_PARSE(app, argc, argv);
    if (runCommand->parsed()) {
        return ck::app::Run(run);
    }
    return 0;
}

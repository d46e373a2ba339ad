/*
 * Declares the shared command-line options, locates the bundled game and drives a headless run
 * from boot to exit code. Run opens a session, lets a FrameLoop step its engine to the end, and
 * returns what the session's Finish reports. AddSessionOptions binds options to fields of the
 * caller's RunOptions, so that object must outlive the parsing.
 */
#include "RunCommand.h"

#include "FrameLoop.h"
#include "RunSession.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <memory>
#include <system_error>

namespace ck::app {

std::filesystem::path SampleGameDir() {
    // An installed program keeps the game in its prefix, reached from the program's own folder
    // (bin/../share/casualkit/game) so that the prefix can be anywhere; a program in the build tree
    // has nothing there and plays the source tree's game.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path installed =
            (self.parent_path() / CK_INSTALLED_GAME_DIR).lexically_normal();
        // A folder counts as the installed game only when it holds settings.json. Passing `error`
        // keeps a failed check from throwing, so it too falls through to the source tree's game.
        if (std::filesystem::exists(installed / "settings.json", error)) {
            return installed;
        }
    }
    return CK_SAMPLE_GAME_DIR;
}

int Run(const RunOptions& options) {
    int exitCode = 0;
    const std::unique_ptr<RunSession> session = RunSession::Open(options, "run", exitCode);
    if (!session) {
        return exitCode;
    }
    // With neither --frames nor a number of seconds, the run lasts 60 s of game time, about 3600
    // frames at 60 fps and a time scale of 1. The fps is set here, so the loop uses its fixed
    // delta.
    FrameLoop(session->GetEngine(), FramePacing{options.frames, options.seconds.value_or(60.0), options.fps})
        .RunToEnd();
    return session->Finish();
}

void AddSessionOptions(CLI::App& command, RunOptions& run) {
    command.add_option("game", run.gameDir, "Game folder (default: the bundled sample game)")
        ->check(CLI::ExistingDirectory);
    command.add_option("--seed", run.seed, "Seed of the game's random generator");
    command.add_option("--data-dir", run.dataDir, "The persistent data folder (default: the per-user one)");
    command.add_option("--input", run.inputFile, "An input script to replay")->check(CLI::ExistingFile);
    command.add_flag("--autoplay", run.autoplay, "Replay the game folder's own autoplay.json");
    command.add_option("--trace", run.traceFile, "Write what happened as JSON lines to this file");
    command.add_option("--probe", run.probes,
                       "Write a field's value into the trace: PATH:Type.field[@SECONDS] (repeatable)");
    command.add_flag("--trace-actions", run.traceActions,
                     "Write a trace line for every wired listener called");
    command.add_flag("-v,--verbose", run.verbose, "Print information log lines too");
    command.add_option("--now", run.now,
                       "Start the wall clock here: ISO 8601 with a zone (2026-12-24T23:30:00+08:00), or "
                       "\"system\" for the real clock (default: " +
                           std::string(kDefaultNow) + ")");
}

}  // namespace ck::app

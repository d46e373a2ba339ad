#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}  // namespace CLI

namespace ck::app {

/// Options of `casualkit run`.
struct RunOptions {
    /// The game folder; empty: the bundled sample game.
    std::filesystem::path gameDir;
    bool headless = true;
    std::optional<double> seconds;
    std::optional<int> frames;
    float fps = 60;
    std::uint32_t seed = 0;
    /// The persistent data folder; empty: the per-user default.
    std::filesystem::path dataDir;
    /// The `id` of a level in the level list to start a new player at; empty: the game's own start.
    std::string level;
    /// An input script to replay.
    std::filesystem::path inputFile;
    /// Replay the game folder's own "autoplay.json".
    bool autoplay = false;
    /// Where to write the JSON-lines trace; empty: none.
    std::filesystem::path traceFile;
    /// `PATH:Type.field[@SECONDS]` values written into the trace (--probe, repeatable).
    std::vector<std::string> probes;
    /// A trace line for every wired listener called (--trace-actions).
    bool traceActions = false;
    /// Keep a trace even without `traceFile`, for its lines alone (the viewer's event log).
    bool traceWithoutFile = false;
    /// Print info log lines too.
    bool verbose = false;
    /// Where the wall clock starts (--now): ISO 8601 with a zone, or "system" for the real clock;
    /// empty: kDefaultNow, so that runs repeat.
    std::string now;
};

/// The wall clock's start of a run without --now: a fixed moment, so that a run's calendar (daily
/// quests, post-claim waits) is the same on every day it is replayed.
inline constexpr const char* kDefaultNow = "2026-01-01T12:00:00+00:00";

/// Boots the game folder's "_PersistentScene" and runs it headlessly (RunSession, FrameLoop); prints a
/// summary. Returns the process exit code.
int Run(const RunOptions& options);

/// Adds the options `run` and `view` share to `command`: the game folder, the seed, the data folder,
/// the input script or autoplay, the trace with its probes and wired calls, verbosity and the wall
/// clock's start.
void AddSessionOptions(CLI::App& command, RunOptions& run);

/// The bundled sample game: share/casualkit/game in the prefix of an installed program, else the
/// source tree's game/ (a program run from the build tree).
std::filesystem::path SampleGameDir();

}  // namespace ck::app

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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
    /// Print info log lines too.
    bool verbose = false;
};

/// Boots the game folder's "_PersistentScene" and runs it headlessly; prints a summary. Returns the
/// process exit code.
int Run(const RunOptions& options);

/// The bundled sample game: share/casualkit/game in the prefix of an installed program, else the
/// source tree's game/ (a program run from the build tree).
std::filesystem::path SampleGameDir();

}  // namespace ck::app

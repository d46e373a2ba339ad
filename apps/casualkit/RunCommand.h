#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace ck::app {

/// Options of `casualkit run`.
struct RunOptions {
    std::filesystem::path gameDir;
    bool headless = true;
    std::optional<double> seconds;
    std::optional<int> frames;
    float fps = 60;
    std::uint32_t seed = 0;
    std::filesystem::path dataDir;
};

/// Boots the game and runs it; returns the process exit code.
int Run(const RunOptions& options);

}  // namespace ck::app

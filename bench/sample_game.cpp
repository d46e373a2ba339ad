// The sample game played by its autoplay script for 120 s of game time, as `casualkit run game
// --headless --autoplay` does: wall time, the ratio of game time to wall time, and peak memory.

#include "RunCommand.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

int main() {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("casualkit-bench-" + std::to_string(::getpid()));
    ck::app::RunOptions options;
    options.autoplay = true;
    options.seconds = 120;
    options.dataDir = data;
    const auto start = std::chrono::steady_clock::now();
    const int status = ck::app::Run(options);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::filesystem::remove_all(data);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("sample_game: 120 s of game time in %.3f s of wall time: %.0fx real time (goal >= 200x)\n",
                wall, 120.0 / wall);
    std::printf("  peak memory: %.1f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    return status;
}

#pragma once

// The peer engine's side of a workload, passed on the command line (`--peer MS`, the peer's median
// per-run mean measured in the same session), and the machine's load, printed beside our figures.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

namespace ck::bench {

/// The text after the option `name` on the command line; null when it is not given.
inline const char* OptionText(int argc, char** argv, const char* name) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0) {
            return argv[i + 1];
        }
    }
    return nullptr;
}

/// The value after `--peer` on the command line, if given.
inline std::optional<double> PeerMs(int argc, char** argv) {
    const char* text = OptionText(argc, argv, "--peer");
    return text != nullptr ? std::optional<double>(std::strtod(text, nullptr)) : std::nullopt;
}

/// The first three fields of /proc/loadavg.
inline std::string LoadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string one;
    std::string five;
    std::string fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

/// "peer X ms, peer / ours = R x" when the peer figure is known.
inline void PrintAgainstPeer(const char* what, double oursMs, const std::optional<double>& peerMs,
                             double goalRatio) {
    if (!peerMs) {
        std::printf("    %s: %.3f ms (no --peer figure given)\n", what, oursMs);
        return;
    }
    const double ratio = *peerMs / oursMs;
    std::printf("    %s: %.3f ms, peer %.3f ms, peer / ours = %.1fx (goal >= %.0fx: %s)\n", what, oursMs,
                *peerMs, ratio, goalRatio, ratio >= goalRatio ? "met" : "NOT met");
}

}  // namespace ck::bench

#pragma once

// Small helpers shared by the benchmark programs: milliseconds of a duration, mean and median of
// per-frame samples, a figure printed beside its plain-loop baseline, and the process's peak memory.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <sys/resource.h>
#include <vector>

namespace ck::bench {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Stats {
    double mean;
    double median;
};

inline Stats Summarise(std::vector<double> samples) {
    const double mean =
        std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2),
                     samples.end());
    return {mean, samples[samples.size() / 2]};
}

/// Prints the kit's per-frame figure beside a plain loop doing the same arithmetic, their ratio and
/// whether the goal (milliseconds a frame) is met.
inline void PrintBesidePlainLoop(const Stats& engine, const Stats& baseline, double goalMs) {
    std::printf("    casualkit  mean %.3f ms/frame, median %.3f ms/frame\n", engine.mean, engine.median);
    std::printf("    plain loop mean %.3f ms/frame, median %.3f ms/frame\n", baseline.mean, baseline.median);
    std::printf("    ratio casualkit / plain loop (median): %.1fx; goal <= %.1f ms/frame: %s\n",
                engine.median / std::max(baseline.median, 1e-6), goalMs,
                engine.median <= goalMs ? "met" : "NOT met");
}

/// Peak resident memory of this process so far, in MiB.
inline double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace ck::bench

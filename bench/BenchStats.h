#pragma once

// Small helpers shared by the benchmark programs: milliseconds of a duration, mean and median of
// per-frame samples, and the process's peak memory.

#include <algorithm>
#include <chrono>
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

/// Peak resident memory of this process so far, in MiB.
inline double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace ck::bench

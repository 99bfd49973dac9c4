#pragma once
// The benchmarks' one output format: a line "name value" per figure, which bench/run collects.
//
// Measure runs a piece of work repeatedly until enough time has passed for a stable figure and
// gives the mean time of one run; the work returns a value that is folded into a sink, so the
// compiler cannot drop it.

#include <chrono>
#include <cstdint>
#include <string_view>

namespace ombrel::bench {

void Report(std::string_view name, double value);

// Keeps a result alive as far as the optimiser is concerned.
void Consume(std::uint64_t value);

// Mean seconds per call of `work` over at least `minimum` of wall time (and at least 3 calls).
template <class Work>
double SecondsPerRun(Work&& work, std::chrono::duration<double> minimum = std::chrono::milliseconds(300)) {
    using Clock = std::chrono::steady_clock;
    work();  // warm caches and pools
    std::int64_t runs = 0;
    const auto start = Clock::now();
    auto now = start;
    while (runs < 3 || now - start < minimum) {
        Consume(static_cast<std::uint64_t>(work()));
        ++runs;
        now = Clock::now();
    }
    return std::chrono::duration<double>(now - start).count() / static_cast<double>(runs);
}

}  // namespace ombrel::bench

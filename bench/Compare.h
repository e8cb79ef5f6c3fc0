#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>

/// Reports the time of `measured` over that of `baseline` as the counter "ratio". The two take turns and the
/// best time of each counts, so that a busy machine does not bend it. Each returns false when it fails.
template <class Measured, class Baseline>
void CompareTimes(benchmark::State& state, Measured measured, Baseline baseline) {
    const auto secondsOf = [&](auto& work) {
        const auto start = std::chrono::steady_clock::now();
        if (!work()) state.SkipWithError("the work failed");
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    double bestMeasured = INFINITY, bestBaseline = INFINITY;
    for (auto _ : state) {
        bestMeasured = std::min(bestMeasured, secondsOf(measured));
        bestBaseline = std::min(bestBaseline, secondsOf(baseline));
    }
    state.counters["ratio"] = bestMeasured / bestBaseline;
}

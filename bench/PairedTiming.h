// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

// Runs the baseline and the measured work in turns; the time shown is the measured work's,
// "ratio" is measured / baseline over all iterations.
inline void Paired(benchmark::State& state, const std::function<void()>& baseline,
                   const std::function<void()>& measured) {
    using Seconds = std::chrono::duration<double>;
    Seconds baselineTime{}, measuredTime{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        baseline();
        const auto middle = std::chrono::steady_clock::now();
        measured();
        const auto end = std::chrono::steady_clock::now();
        baselineTime += middle - start;
        measuredTime += end - middle;
        state.SetIterationTime(Seconds(end - middle).count());
    }
    state.counters["ratio"] = measuredTime / baselineTime;
}

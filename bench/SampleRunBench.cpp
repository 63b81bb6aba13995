// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include "urn/SampleRun.h"

namespace {

class NoFeedback : public BusyFeedback {
public:
    void BeginBusy() override {}
    void EndBusy() override {}
};

// One click's worth of work on the largest sample: 6400 draws and 6400 balls painted.
void RunLargestSample(benchmark::State& state, SampleKind kind) {
    UrnRandom random;
    ColourTallies tallies;
    DrawingSurface surface;
    NoFeedback feedback;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RunSample(kind, "6400", surface, random, tallies, feedback));
        benchmark::ClobberMemory();
    }
}

void BM_Run6400WithReplacement(benchmark::State& state) { RunLargestSample(state, SampleKind::WithReplacement); }
void BM_Run6400WithoutReplacement(benchmark::State& state) { RunLargestSample(state, SampleKind::WithoutReplacement); }

}  // namespace

BENCHMARK(BM_Run6400WithReplacement)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Run6400WithoutReplacement)->Unit(benchmark::kMicrosecond);

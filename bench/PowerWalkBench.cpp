// The power walk per step against a bare chain of double multiplications of the
// same length, timed side by side in every iteration: the counter vs_chain is
// the walk's time over the chain's. The base is the page's slowest, 1 - 1e-9.

#include <chrono>
#include <cstdint>

#include <benchmark/benchmark.h>

#include "calc/FloatEnvironment.h"
#include "calc/PowerWalk.h"

namespace {

constexpr std::int64_t kSteps = std::int64_t{1} << 22;
constexpr double kBase = 1 - 1e-9;

[[gnu::noinline]] double Chain(double x, std::int64_t steps) {
    double r = 1;
    for (std::int64_t i = 0; i < steps; ++i) r = r * x;
    return r;
}

template <class F>
double Seconds(F run) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(run());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void WalkAgainstChain(benchmark::State& state, powerwalk::Kernel kernel) {
    const FloatEnvironment environment;
    double walk = 0;
    double chain = 0;
    for (auto _ : state) {
        const double walkTime = Seconds([&] { return powerwalk::Walk(kernel, 1.0, kBase, kSteps); });
        chain += Seconds([&] { return Chain(kBase, kSteps); });
        walk += walkTime;
        state.SetIterationTime(walkTime);
    }
    state.counters["vs_chain"] = walk / chain;
    state.counters["ns_per_step"] = 1e9 * walk / (static_cast<double>(state.iterations()) * kSteps);
    state.counters["chain_ns_per_step"] = 1e9 * chain / (static_cast<double>(state.iterations()) * kSteps);
}

void Extended(benchmark::State& state) {
    WalkAgainstChain(state, powerwalk::Kernel::Extended);
}

void Fused(benchmark::State& state) {
    for (const auto kernel : powerwalk::AvailableKernels()) {
        if (kernel == powerwalk::Kernel::Fused) return WalkAgainstChain(state, kernel);
    }
    state.SkipWithError("no FMA on this processor");
}

}  // namespace

BENCHMARK(Extended)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Fused)->UseManualTime()->Unit(benchmark::kMillisecond);

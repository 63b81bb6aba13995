// SPDX-License-Identifier: GPL-3.0-or-later
// The calculators' innermost loops against a baseline timed beside them in
// every iteration; the counter vs_baseline is the kernel's time over the
// baseline's.
//   Walk: the power walk per step against a bare chain of double
//   multiplications of the same length, at the page's slowest base, 1 - 1e-9.
//   WalkSubnormal: the fastest kernel's steps below the normal range, where
//   a power of 1 - 3.45e-7 falls for tens of millions of steps, against the
//   extended kernel's, which takes them all.
//   SoftStep: the software extended format's power-walk step against the
//   extended kernel's step (the x87 unit's on x86), at the same base.
//   ProbZero: the product of P(X = 0) per factor against the plain formula's
//   loop, two divisions a factor, in the largest lot.
//   ProbZeroFloor: the same product against its floor, a chain of as many
//   dependent extended multiplications, one a factor.
//   Longest*: the longest legal calculations, whole page values (the page's
//   arithmetic, the true values and the choice between them), against the
//   plain formulas; a step is one of the n steps of the walk or factors.

#include <chrono>
#include <cstdint>

#include <benchmark/benchmark.h>

#include "calc/FloatEnvironment.h"
#include "calc/Hypergeometric.h"
#include "calc/PageValues.h"
#include "calc/PowerWalk.h"
#include "calc/SoftExtended.h"
#include "tests/calc/reference/PlainFormulas.h"

namespace {

template <class F>
double Seconds(F run) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(run());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Times kernel and baseline, `steps` steps each, and reports both per step and their ratio.
template <class Kernel, class Baseline>
void AgainstBaseline(benchmark::State& state, std::int64_t steps, Kernel kernel, Baseline baseline) {
    const FloatEnvironment environment;
    double kernelTotal = 0;
    double baselineTotal = 0;
    for (auto _ : state) {
        const double kernelTime = Seconds(kernel);
        baselineTotal += Seconds(baseline);
        kernelTotal += kernelTime;
        state.SetIterationTime(kernelTime);
    }
    const double allSteps = static_cast<double>(state.iterations()) * static_cast<double>(steps);
    state.counters["vs_baseline"] = kernelTotal / baselineTotal;
    state.counters["ns_per_step"] = 1e9 * kernelTotal / allSteps;
    state.counters["baseline_ns_per_step"] = 1e9 * baselineTotal / allSteps;
}

constexpr std::int64_t kWalkSteps = std::int64_t{1} << 22;
constexpr double kBase = 1 - 1e-9;

[[gnu::noinline]] double Chain(double x, std::int64_t steps) {
    double r = 1;
    for (std::int64_t i = 0; i < steps; ++i) r = r * x;
    return r;
}

void Walk(benchmark::State& state, powerwalk::Kernel kernel) {
    AgainstBaseline(
        state, kWalkSteps, [&] { return powerwalk::Walk(kernel, 1.0, kBase, kWalkSteps); },
        [] { return Chain(kBase, kWalkSteps); });
}

void WalkExtended(benchmark::State& state) { Walk(state, powerwalk::Kernel::Extended); }

void WalkFused(benchmark::State& state) {
    for (const auto kernel : powerwalk::AvailableKernels()) {
        if (kernel == powerwalk::Kernel::Fused) return Walk(state, kernel);
    }
    state.SkipWithError("no FMA on this processor");
}

void WalkSubnormal(benchmark::State& state) {
    constexpr double kSlowBase = 1 - 3.45e-7;
    constexpr double kLeastNormal = 0x1p-1022;
    AgainstBaseline(
        state, kWalkSteps, [] { return powerwalk::Walk(kLeastNormal, kSlowBase, kWalkSteps); },
        [] { return powerwalk::Walk(powerwalk::Kernel::Extended, kLeastNormal, kSlowBase, kWalkSteps); });
}

[[gnu::noinline]] double SoftWalk(double r, double x, std::int64_t steps) {
    for (std::int64_t i = 0; i < steps; ++i) r = static_cast<double>(SoftExtended(r) * SoftExtended(x));
    return r;
}

void SoftStep(benchmark::State& state) {
    AgainstBaseline(
        state, kWalkSteps, [] { return SoftWalk(1.0, kBase, kWalkSteps); },
        [] { return powerwalk::Walk(powerwalk::Kernel::Extended, 1.0, kBase, kWalkSteps); });
}

// The first factors of P(X = 0) for N = 2147483647, n = 2147483645, M = 2.
constexpr std::int32_t kFactors = 1 << 22;
constexpr std::int32_t kLot = 2147483647;
constexpr std::int32_t kSample = 2147483645;

void ProbZero(benchmark::State& state) {
    const double p = MarkedShare(kLot, 2);
    AgainstBaseline(
        state, kFactors, [&] { return HypProbZero(1, kFactors, kSample, kLot, p).value; },
        [&] { return plain::HypProbZero(1, kFactors, kSample, kLot, p); });
}

[[gnu::noinline]] Extended MultiplyChain(Extended x, std::int64_t steps) {
    Extended r = 1;
    for (std::int64_t i = 0; i < steps; ++i) r = r * x;
    return r;
}

void ProbZeroFloor(benchmark::State& state) {
    const double p = MarkedShare(kLot, 2);
    AgainstBaseline(
        state, kFactors, [&] { return HypProbZero(1, kFactors, kSample, kLot, p).value; },
        [] { return MultiplyChain(Extended(kBase), kFactors); });
}

void LongestBinomial(benchmark::State& state) {
    constexpr std::int32_t n = 2147483647;
    AgainstBaseline(
        state, n, [] { return BinomialPageValues(n, 0, 1e-9); }, [] { return plain::BinomialPageValues(n, 0, 1e-9); });
}

void LongestHypergeometric(benchmark::State& state) {
    AgainstBaseline(
        state, kSample, [] { return HypergeometricPageValues(kLot, kSample, 2, 1); },
        [] { return plain::HypergeometricPageValues(kLot, kSample, 2, 1); });
}

}  // namespace

BENCHMARK(WalkExtended)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(WalkFused)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(WalkSubnormal)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SoftStep)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ProbZero)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ProbZeroFloor)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LongestBinomial)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(LongestHypergeometric)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

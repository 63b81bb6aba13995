// SPDX-License-Identifier: GPL-3.0-or-later
// The plain formulas against the fast arithmetic, at the sizes the page is
// known to be slow for.

#include <benchmark/benchmark.h>

#include "calc/Binomial.h"
#include "calc/FloatEnvironment.h"
#include "calc/Hypergeometric.h"
#include "calc/PageValues.h"
#include "tests/calc/reference/PlainFormulas.h"

namespace {

struct BinomialSize {
    std::int32_t n, k;
    double p;
};
constexpr BinomialSize kBinomialSizes[] = {{10000, 100, 0.01}, {100000, 1000, 0.01}, {1000000, 5, 0.000001}};

void PlainBinomial(benchmark::State& state) {
    const auto& s = kBinomialSizes[state.range(0)];
    const FloatEnvironment environment;
    for (auto _ : state) benchmark::DoNotOptimize(plain::BinomialPageValues(s.n, s.k, s.p));
}

void FastBinomial(benchmark::State& state) {
    const auto& s = kBinomialSizes[state.range(0)];
    const FloatEnvironment environment;
    for (auto _ : state) benchmark::DoNotOptimize(BinomialPrescribed(s.n, s.k, s.p));
}

// What the page does: the fast arithmetic, the true values and the check.
void PageBinomial(benchmark::State& state) {
    const auto& s = kBinomialSizes[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(BinomialPageValues(s.n, s.k, s.p));
}

struct HypergeometricSize {
    std::int32_t N, n, M, m;
};
// The last: m far beyond the mode in the largest lot (too slow for the plain formulas).
constexpr HypergeometricSize kHypergeometricSizes[] = {
    {100000, 10000, 1000, 1000}, {10000, 1000, 100, 20}, {2147483647, 1000000, 1000000, 999999}};

void PlainHypergeometric(benchmark::State& state) {
    const auto& s = kHypergeometricSizes[state.range(0)];
    const FloatEnvironment environment;
    for (auto _ : state) benchmark::DoNotOptimize(plain::HypergeometricPageValues(s.N, s.n, s.M, s.m));
}

void FastHypergeometric(benchmark::State& state) {
    const auto& s = kHypergeometricSizes[state.range(0)];
    const FloatEnvironment environment;
    for (auto _ : state) benchmark::DoNotOptimize(HypergeometricPrescribed(s.N, s.n, s.M, s.m));
}

void PageHypergeometric(benchmark::State& state) {
    const auto& s = kHypergeometricSizes[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(HypergeometricPageValues(s.N, s.n, s.M, s.m));
}

}  // namespace

BENCHMARK(PlainBinomial)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(FastBinomial)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(PageBinomial)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainHypergeometric)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(FastHypergeometric)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(PageHypergeometric)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// SPDX-License-Identifier: GPL-3.0-or-later
// The sampling plans' curves and searches, against baselines run beside them: 400 plain pow()
// calls (the least a curve of 400 points could cost) and one curve of the found plan.

#include <cmath>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "plan/SamplingPlan.h"

namespace {

constexpr int kPoints = 400;

// L(p) = (1 - p)^n for c = 0, at 400 qualities: one pow() each.
void PowBaseline(benchmark::State& state) {
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < kPoints; ++i) {
            double p = 1e-5 * i;
            benchmark::DoNotOptimize(p);
            sum += std::pow(1 - p, 1000000.0);
        }
        benchmark::DoNotOptimize(sum);
    }
}

// The largest samples the window draws while the user types.
const SamplingPlan kCurvePlans[] = {
    {PlanModel::Binomial, 0, 1000000, 10000},        {PlanModel::Binomial, 0, 1000000, 0},
    {PlanModel::Poisson, 0, 1000000, 10000},         {PlanModel::Hypergeometric, 2000000, 1000000, 10000},
    {PlanModel::Hypergeometric, 100000, 10000, 100},
};

void Curve(benchmark::State& state) {
    const SamplingPlan& plan = kCurvePlans[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(OcCurve(plan, kPoints));
}

struct SearchCase {
    PlanModel model;
    std::int64_t lot;
    double aql, alpha, lq, beta;
};
// The textbook case, and qualities so close that the plan needs n near 10^5 (binomial, and a
// lot of 10^6), or more than the limit allows (no plan).
constexpr SearchCase kSearches[] = {
    {PlanModel::Binomial, 0, 0.01, 0.05, 0.06, 0.10},
    {PlanModel::Binomial, 0, 0.01, 0.05, 0.0111, 0.05},
    {PlanModel::Hypergeometric, 1000000, 0.01, 0.05, 0.0111, 0.05},
    {PlanModel::Poisson, 0, 0.01, 0.05, 0.0111, 0.05},
    {PlanModel::Binomial, 0, 0.01, 0.05, 0.01001, 0.10},
};

void Search(benchmark::State& state) {
    const SearchCase& s = kSearches[state.range(0)];
    PlanSearchResult found{};
    for (auto _ : state) benchmark::DoNotOptimize(found = FindPlan(s.model, s.lot, s.aql, s.alpha, s.lq, s.beta));
    state.counters["n"] = static_cast<double>(found.n);
    state.counters["c"] = static_cast<double>(found.c);
}

// One curve of the plan the search finds: what the window draws after a search anyway.
void CurveOfFoundPlan(benchmark::State& state) {
    const SearchCase& s = kSearches[state.range(0)];
    const PlanSearchResult found = FindPlan(s.model, s.lot, s.aql, s.alpha, s.lq, s.beta);
    const SamplingPlan plan{s.model, s.lot, found.n, found.c};
    for (auto _ : state) benchmark::DoNotOptimize(OcCurve(plan, kPoints));
}

void AoqPeak(benchmark::State& state) {
    const SamplingPlan& plan = kCurvePlans[state.range(0)];
    const SamplingPlan withLot{plan.model, plan.lot == 0 ? 2 * plan.n : plan.lot, plan.n, plan.c};
    for (auto _ : state) benchmark::DoNotOptimize(AoqMaximum(withLot));
}

// The most points a curve may have, from the largest sample: its memory is the curve's own.
void LargestCurve(benchmark::State& state) {
    const SamplingPlan plan{PlanModel::Hypergeometric, kMaxPlanCount, 1000000000, 10000000};
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<CurvePoint> curve = OcCurve(plan, kMaxCurvePoints);
        bytes = curve.capacity() * sizeof(CurvePoint);
        benchmark::DoNotOptimize(curve.data());
    }
    state.counters["MB"] = static_cast<double>(bytes) / (1 << 20);
}

}  // namespace

BENCHMARK(PowBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(Curve)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(Search)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(CurveOfFoundPlan)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(AoqPeak)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(LargestCurve)->Unit(benchmark::kMillisecond)->Iterations(1);

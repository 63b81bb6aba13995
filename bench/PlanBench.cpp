// SPDX-License-Identifier: GPL-3.0-or-later
// The sampling plans' curves and searches, against baselines run beside them: 400 plain pow()
// calls (the least a curve of 400 points could cost) and one curve of the found plan. The
// largest lots' searches take a second or two: run them alone with --benchmark_filter=Search/9 etc.

#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/math/special_functions/beta.hpp>

#include "bench/PairedTiming.h"
#include "plan/SamplingPlan.h"
#include "tests/plan/QuantileSearch.h"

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

// The drawn curve against 400 calls of the math library's incomplete beta function in double (its
// default policy) at the curve's qualities, in turns: "ratio" is the curve's time over the calls'.
void DrawnCurve(benchmark::State& state) {
    const SamplingPlan& plan = kCurvePlans[state.range(0)];
    std::vector<double> qualities;
    for (const CurvePoint& point : OcCurve(plan, kPoints)) qualities.push_back(point.p);
    const double a = static_cast<double>(plan.c + 1), b = static_cast<double>(plan.n - plan.c);
    Paired(
        state,
        [&] {
            double sum = 0;
            for (const double p : qualities) sum += boost::math::ibetac(a, b, p);
            benchmark::DoNotOptimize(sum);
        },
        [&] { benchmark::DoNotOptimize(DrawnOcCurve(plan, kPoints)); });
}

// The textbook case; qualities so close that the plan needs n near 10^5 (binomial, a lot of
// 10^6, Poisson); the worst inputs known: the largest lot with qualities a ten-thousandth and a
// hundred-thousandth apart (n = 240286928 and 1759547538), qualities near 1, and no plan up to
// the limit (qualities a thousandth of their size or one double apart); then the worst found in
// lots near 2^31: 98,007 % / 98,008 % (n = 604207232), 0,0074884 % / 0,0074978 % with risks near a
// half (n = 113548432), one defective apart (n = N), and 50 % / 50,01 % with risks of 1e-12 (one
// double apart the lot has the same defectives at both: no plan, at once).
const SearchCase kSearches[] = {
    {PlanModel::Binomial, 0, 0.01, 0.05, 0.06, 0.10},
    {PlanModel::Binomial, 0, 0.01, 0.05, 0.0111, 0.05},
    {PlanModel::Hypergeometric, 1000000, 0.01, 0.05, 0.0111, 0.05},
    {PlanModel::Poisson, 0, 0.01, 0.05, 0.0111, 0.05},
    {PlanModel::Binomial, 0, 0.9, 0.05, 0.901, 0.05},
    {PlanModel::Binomial, 0, 0.01, 0.05, 0.01001, 0.10},
    {PlanModel::Poisson, 0, 0.3, 0.01, 0.301, 0.01},
    {PlanModel::Binomial, 0, 0.5, 0.05, 0x1.0000000000001p-1, 0.05},
    {PlanModel::Poisson, 0, 0.5, 0.05, 0x1.0000000000001p-1, 0.05},
    {PlanModel::Hypergeometric, kMaxPlanCount, 0.5, 0.05, 0.5001, 0.05},
    {PlanModel::Hypergeometric, kMaxPlanCount, 0.1, 0.05, 0.10001, 0.05},
    {PlanModel::Hypergeometric, 846149719, 0.98007, 0.05, 0.98008, 0.05},
    {PlanModel::Hypergeometric, 1566271271, 7.488381270406356e-05, 0.45192551513399187, 7.4977852581992063e-05, 0.5},
    {PlanModel::Hypergeometric, kMaxPlanCount, 0.50000000046566129, 0.05, 0.50000000093132257, 0.05},
    {PlanModel::Hypergeometric, kMaxPlanCount, 0.5, 1e-12, 0.5001, 1e-12},
};
constexpr int kQuickSearches = 9;  // the earlier search does these in seconds at most

PlanSearchResult Found(const SearchCase& s) { return FindPlan(s.model, s.lot, s.aql, s.alpha, s.lq, s.beta); }

// A search against one curve of the plan it finds, in turns: "ratio" is the search's time over the
// curve's (a plan not found: the curve of n = 10^6, c = 0).
void SearchAgainstCurve(benchmark::State& state, PlanSearchResult (*search)(const SearchCase&)) {
    const SearchCase& s = kSearches[state.range(0)];
    const PlanSearchResult found = Found(s);
    const SamplingPlan plan{s.model, s.lot, found.found ? found.n : kPlanSearchLimit, found.c};
    Paired(
        state, [&] { benchmark::DoNotOptimize(OcCurve(plan, kPoints)); }, [&] { benchmark::DoNotOptimize(search(s)); });
    state.counters["n"] = static_cast<double>(found.n);
    state.counters["c"] = static_cast<double>(found.c);
}

void Search(benchmark::State& state) { SearchAgainstCurve(state, Found); }
// The earlier search, a step per quantile with fresh exact values, on the same inputs.
void QuantileStepSearch(benchmark::State& state) { SearchAgainstCurve(state, QuantileSearch); }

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
BENCHMARK(DrawnCurve)->DenseRange(0, 4)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Search)->DenseRange(0, std::size(kSearches) - 1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(QuantileStepSearch)->DenseRange(0, kQuickSearches - 1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(AoqPeak)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(LargestCurve)->Unit(benchmark::kMillisecond)->Iterations(1);

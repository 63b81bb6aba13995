// SPDX-License-Identifier: GPL-3.0-or-later
// The sequential test at the urn and the sequential plan's curves, each against a baseline in the
// same run ("ratio" is the measured time over the baseline's, the time shown the measured one's):
//  - 10^5 tests of the lesson's plan (AQL 1 %, LQ 6 %, truncated at 330) at the urn, against a bare
//    loop of as many draws of Random64 as the tests take balls;
//  - one exact point of the largest plan (single plan n = 91488, truncated at 274464) and Wald's
//    curve of 101 points, and both curves of 61 points as the tab "Sequenzplan" works them out
//    beside the window, against the single plan's operating characteristic of 101 points.
#include <benchmark/benchmark.h>

#include "bench/PairedTiming.h"
#include "plan/SamplingPlan.h"
#include "urn/SequentialRun.h"

namespace {

constexpr std::uint64_t kSeed = 1;
constexpr int kPoints = 101;

struct Lesson {
    SequentialPlan plan = DesignSequentialPlan(0.01, 0.05, 0.06, 0.10).plan;
    std::vector<SequentialLimits> limits = SequentialLimitTable(plan);
};

std::int64_t SeriesOfTests(const Lesson& lesson, SampleKind kind) {
    Random64 random(kSeed);
    SequentialSeries series(lesson.limits, kind, BallColour::hblau, kSequentialMostTests, random);
    series.Run(kSequentialMostTests);
    return series.Balls();
}

void BM_SequentialSeries(benchmark::State& state, SampleKind kind) {
    const Lesson lesson;
    const std::int64_t balls = SeriesOfTests(lesson, kind);
    Paired(
        state,
        [balls] {
            Random64 random(kSeed);
            std::uint64_t sum = 0;
            for (std::int64_t i = 0; i < balls; ++i) sum += random.below(kUrnBalls);
            benchmark::DoNotOptimize(sum);
        },
        [&] { benchmark::DoNotOptimize(SeriesOfTests(lesson, kind)); });
    state.counters["balls"] = static_cast<double>(balls);
}

// The largest single plan below kSequentialLargestSingle found by trying AQL 0.01 % with LQs.
constexpr double kLargestAql = 0.0001, kLargestLq = 0.00022;

void SingleCurve() {
    const PlanSearchResult single = FindPlan(PlanModel::Binomial, 0, kLargestAql, 0.05, kLargestLq, 0.10);
    benchmark::DoNotOptimize(OcCurve({PlanModel::Binomial, 0, single.n, single.c}, kPoints));
}

void BM_LargestPlanExactPoint(benchmark::State& state) {
    const SequentialPlan plan = DesignSequentialPlan(kLargestAql, 0.05, kLargestLq, 0.10).plan;
    Paired(state, SingleCurve, [&] { benchmark::DoNotOptimize(SequentialExact(plan, plan.s)); });
    state.counters["truncation"] = static_cast<double>(plan.truncation);
}

// What the tab works out beside the window: both curves of 61 points.
void BM_LargestPlanExactCurves(benchmark::State& state) {
    const SequentialPlan plan = DesignSequentialPlan(kLargestAql, 0.05, kLargestLq, 0.10).plan;
    Paired(state, SingleCurve, [&] { benchmark::DoNotOptimize(SequentialCurves(plan, 61)); });
}

void BM_LargestPlanWaldCurve(benchmark::State& state) {
    const SequentialPlan plan = DesignSequentialPlan(kLargestAql, 0.05, kLargestLq, 0.10).plan;
    Paired(state, SingleCurve, [&] {
        const double end = SequentialCurveEnd(plan);
        for (int i = 0; i < kPoints; ++i) benchmark::DoNotOptimize(SequentialWald(plan, end * i / (kPoints - 1)));
    });
}

}  // namespace

BENCHMARK_CAPTURE(BM_SequentialSeries, WithReplacement, SampleKind::WithReplacement)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SequentialSeries, WithoutReplacement, SampleKind::WithoutReplacement)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestPlanExactPoint)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestPlanExactCurves)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestPlanWaldCurve)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

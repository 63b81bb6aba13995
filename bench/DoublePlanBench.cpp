// SPDX-License-Identifier: GPL-3.0-or-later
// The double plans' curves and search. A curve of 200 points (L, ASN and ATI at each) runs
// beside the single plan's OC curve of the same total sample, which the window already draws
// while the user types; a search runs beside one curve of the plan it finds ("ratio").

#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/PairedTiming.h"
#include "plan/DoublePlan.h"
#include "plan/RectifyingPlan.h"
#include "plan/SamplingPlan.h"

namespace {

// The double plan's tab draws its curves at 200 points.
constexpr int kPoints = 200;

std::vector<double> Qualities(const DoublePlan& plan) {
    const double end = DoubleCurveEnd(plan);
    std::vector<double> qualities;
    for (int i = 0; i < kPoints; ++i) qualities.push_back(end * i / (kPoints - 1));
    return qualities;
}

// n1 + n2 = 10^5, the second sample taken over a wide band of d1; the last three (and the fourth)
// take it at every d1 > 0, the widest columns the Poisson model's, whose d1 has no upper end.
const DoublePlan kCurvePlans[] = {
    {PlanModel::Binomial, 1000000, 50000, 480, 540, 50000, 1020},
    {PlanModel::Poisson, 1000000, 50000, 480, 540, 50000, 1020},
    {PlanModel::Hypergeometric, 1000000, 50000, 480, 540, 50000, 1020},
    {PlanModel::Hypergeometric, kMaxPlanCount, 50000, 0, 50001, 50000, 99999},
    {PlanModel::Binomial, 1000, 57, 0, 4, 57, 3},
    {PlanModel::Binomial, kMaxPlanCount, 50000, 0, 50001, 50000, 99999},
    {PlanModel::Poisson, kMaxPlanCount, 50000, 0, 50001, 50000, 99999},
    {PlanModel::Poisson, kMaxPlanCount, 50000, 0, 50001, 50000, 99000},
};

// The second argument 1 adds the AOQ, in a lot from the same walk as L.
void Curve(benchmark::State& state) {
    const DoublePlan& plan = kCurvePlans[state.range(0)];
    const bool withAoq = state.range(1) == 1;
    const std::vector<double> qualities = Qualities(plan);
    const SamplingPlan single{plan.model, plan.lot, plan.n1 + plan.n2, plan.c2};
    Paired(
        state, [&] { benchmark::DoNotOptimize(OcCurve(single, kPoints)); },
        [&] { benchmark::DoNotOptimize(DoubleCurve(plan, qualities, withAoq)); });
}

struct SearchCase {
    PlanModel model;
    std::int64_t lot;
    double aql, alpha, lq, beta;
    DoubleShape shape;
};
// The textbook protection, and the slowest found: qualities so close that n1 + n2 nears the
// limit, in the largest lot and without one.
constexpr SearchCase kSearches[] = {
    {PlanModel::Binomial, 0, 0.01, 0.05, 0.06, 0.10, DoubleShape::SameSize},
    {PlanModel::Binomial, 0, 0.01, 0.05, 0.013, 0.05, DoubleShape::SameSize},
    {PlanModel::Hypergeometric, kMaxPlanCount, 0.01, 0.05, 0.013, 0.05, DoubleShape::SameSize},
    {PlanModel::Hypergeometric, kMaxPlanCount, 0.01, 0.05, 0.014, 0.05, DoubleShape::TwiceSize},
    {PlanModel::Poisson, 0, 0.01, 0.05, 0.013, 0.05, DoubleShape::SameSize},
    {PlanModel::Binomial, 0, 0.01, 0.05, 0.01001, 0.10, DoubleShape::SameSize},
    {PlanModel::Hypergeometric, kMaxPlanCount, 0.10, 0.05, 0.11, 0.05, DoubleShape::SameSize},
    {PlanModel::Hypergeometric, kMaxPlanCount, 0.20, 0.05, 0.21, 0.05, DoubleShape::SameSize},
    {PlanModel::Poisson, 0, 0.30, 0.05, 0.315, 0.05, DoubleShape::SameSize},
};

void Search(benchmark::State& state) {
    const SearchCase& s = kSearches[state.range(0)];
    DoubleSearchResult found = FindDoublePlan(s.model, s.lot, s.aql, s.alpha, s.lq, s.beta, s.shape);
    DoublePlan curvePlan = found.plan;
    if (!found.found) curvePlan = {s.model, s.lot == 0 ? 1000 : s.lot, 50, 1, 4, 50, 3};
    const std::vector<double> qualities = Qualities(curvePlan);
    Paired(
        state, [&] { benchmark::DoNotOptimize(DoubleCurve(curvePlan, qualities, false)); },
        [&] {
            benchmark::DoNotOptimize(found = FindDoublePlan(s.model, s.lot, s.aql, s.alpha, s.lq, s.beta, s.shape));
        });
    state.counters["n1"] = static_cast<double>(found.plan.n1);
    state.counters["c2"] = static_cast<double>(found.plan.c2);
}

// Plans for rectifying inspection: a textbook lot, and the slowest found, with the process average
// just below the goal in the largest lot (the last two: a limit so high that c runs to 8 * 10^4);
// beside one OC curve of the plan found.
const RectifyingInput kRectifying[] = {
    {PlanModel::Binomial, 1000, 0.01, RectifyingGoal::LotTolerance, 0.06, 0.10, 0},
    {PlanModel::Hypergeometric, kMaxPlanCount, 0.0199, RectifyingGoal::LotTolerance, 0.02, 0.10, 0},
    {PlanModel::Binomial, kMaxPlanCount, 0.01, RectifyingGoal::OutgoingLimit, 0, 0, 0.011},
    {PlanModel::Hypergeometric, kMaxPlanCount, 0.0109, RectifyingGoal::OutgoingLimit, 0, 0, 0.011},
    {PlanModel::Binomial, kMaxPlanCount, 0.3, RectifyingGoal::OutgoingLimit, 0, 0, 0.31},
    {PlanModel::Binomial, kMaxPlanCount, 0.7996, RectifyingGoal::OutgoingLimit, 0, 0, 0.8},
    {PlanModel::Hypergeometric, kMaxPlanCount, 0.7996, RectifyingGoal::OutgoingLimit, 0, 0, 0.8},
};

void Rectifying(benchmark::State& state) {
    const RectifyingInput& in = kRectifying[state.range(0)];
    RectifyingResult found = FindRectifyingPlan(in);
    Paired(
        state, [&] { benchmark::DoNotOptimize(OcCurve(found.plan, 400)); },
        [&] { benchmark::DoNotOptimize(found = FindRectifyingPlan(in)); });
    state.counters["n"] = static_cast<double>(found.plan.n);
    state.counters["c"] = static_cast<double>(found.plan.c);
}

}  // namespace

BENCHMARK(Curve)->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {0, 1}})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Search)->DenseRange(0, 8)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Rectifying)->DenseRange(0, 6)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

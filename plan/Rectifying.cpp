// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <limits>

#include "calc/FloatEnvironment.h"
#include "plan/Kernels.h"
#include "plan/SamplingPlan.h"

// Rectifying inspection: an accepted lot goes on with the defectives of its unsampled N - n units,
// a rejected one is sorted in full; ATI(p) = n + (1 - L(p)) (N - n), with 1 - L taken as the
// complement itself, so an ATI near n keeps its digits.
// AOQ in the binomial and Poisson models: p L(p) (N - n) / N, the unsampled units' expected share.
// In a lot of N holding M = DefectivesAt(N, p).M an accepted sample with x defectives leaves
// M - x behind, so AOQ = sum over x <= c of (M - x) h(x) / N. With x h(x; N, M, n) =
// (n M / N) h(x - 1; N - 1, M - 1, n - 1) that is
//     AOQ = (M / N) (L(c; N, M, n) - (n / N) L(c - 1; N - 1, M - 1, n - 1)),
// two true values instead of c + 1 terms. Order of operations: all in extended, rounded once at
// the interface; the difference is (M - x) weighted, at least (M - c) L, so it loses at most a
// factor M / (M - c) of the operands' 2^-50; for M <= c every sample is accepted and
// AOQ = M (N - n) / N^2 exactly, with no difference taken.
// Worked cases: N = 1000, n = 89, c = 2, binomial, p = 1 %: L = 0.93969..., AOQ = 0.0085606...,
// ATI = 143.94...; N = 20, n = 5, c = 0 in the lot: AOQ = M h(0) / N, its largest 5.99 % at M = 3.

using namespace plan_kernels;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The largest AOQ lies where p L(p) peaks; the golden section finds it to the last bits of p.
constexpr int kGoldenSteps = 100;

bool validWithLot(const SamplingPlan& plan, double p) {
    return CheckPlan(plan, true) == PlanFault::None && ValidQuality(p);
}

long double outgoingShare(const SamplingPlan& plan) { return static_cast<long double>(plan.lot - plan.n) / plan.lot; }

long double outgoingInLot(const SamplingPlan& plan, std::int64_t M) {
    const long double lot = plan.lot;
    if (plan.n == plan.lot) return 0;
    if (M <= plan.c) return M * outgoingShare(plan) / lot;
    const long double accepted = LotAcceptance(plan.lot, plan.n, plan.c, M);
    if (plan.c == 0) return M / lot * accepted;
    const long double leftBehind = LotAcceptance(plan.lot - 1, plan.n - 1, plan.c - 1, M - 1);
    return M / lot * (accepted - plan.n / lot * leftBehind);
}

// p L(p) is log-concave in p (p is, and L is the survival function of a beta or gamma density
// with shape at least 1), so it has one peak, and the golden section cannot miss it.
AoqMax continuousPeak(const SamplingPlan& plan) {
    const long double ratio = (std::sqrt(5.0L) - 1) / 2;
    long double low = 0;
    long double high = 1;
    for (int step = 0; step < kGoldenSteps; ++step) {
        const long double left = high - ratio * (high - low);
        const long double right = low + ratio * (high - low);
        if (OutgoingExtended(plan, static_cast<double>(left)) < OutgoingExtended(plan, static_cast<double>(right))) {
            low = left;
        } else {
            high = right;
        }
    }
    const auto p = static_cast<double>((low + high) / 2);
    return {p, static_cast<double>(OutgoingExtended(plan, p))};
}

// In the hypergeometric model the qualities are the lot's M / N, and the peak is the first M whose
// successor's AOQ is no larger, found by doubling and halving. That takes AOQ(M) to rise to one
// peak and fall, as its continuous counterpart does; the tests check it against full scans.
AoqMax latticePeak(const SamplingPlan& plan) {
    const auto quality = [&](std::int64_t M) { return static_cast<double>(static_cast<long double>(M) / plan.lot); };
    const auto value = [&](std::int64_t M) { return outgoingInLot(plan, M); };
    const std::int64_t peak = FirstHolding(0, plan.lot - 1, [&](std::int64_t M) { return value(M + 1) <= value(M); });
    return {quality(peak), static_cast<double>(value(peak))};
}

}  // namespace

long double plan_kernels::OutgoingExtended(const SamplingPlan& plan, double p) {
    if (plan.model != PlanModel::Hypergeometric) return p * AcceptanceExtended(plan, p) * outgoingShare(plan);
    return outgoingInLot(plan, DefectivesAt(plan.lot, p).M);
}

long double plan_kernels::InspectedExtended(const SamplingPlan& plan, double p) {
    return plan.n + RejectionExtended(plan, p) * (plan.lot - plan.n);
}

double Aoq(const SamplingPlan& plan, double p) {
    if (!validWithLot(plan, p)) return kNaN;
    return UnderFloatEnvironment([&] { return static_cast<double>(OutgoingExtended(plan, p)); });
}

double Ati(const SamplingPlan& plan, double p) {
    if (!validWithLot(plan, p)) return kNaN;
    return UnderFloatEnvironment([&] { return static_cast<double>(InspectedExtended(plan, p)); });
}

AoqMax AoqMaximum(const SamplingPlan& plan) {
    if (CheckPlan(plan, true) != PlanFault::None) return {kNaN, kNaN};
    if (plan.n == plan.lot) return {0, 0};  // every lot sorted in full: no defective goes on
    return UnderFloatEnvironment(
        [&] { return plan.model == PlanModel::Hypergeometric ? latticePeak(plan) : continuousPeak(plan); });
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <boost/math/special_functions/gamma.hpp>

#include "calc/FloatEnvironment.h"
#include "calc/LotFromBinomials.h"
#include "calc/QuietPolicy.h"
#include "calc/TrueProbability.h"
#include "plan/Kernels.h"
#include "plan/RectifyingPeak.h"
#include "plan/SamplingPlan.h"

// Rectifying inspection: an accepted lot goes on with the defectives of its unsampled N - n units,
// a rejected one is sorted in full; ATI(p) = n + (1 - L(p)) (N - n), with 1 - L taken as the
// complement itself, so an ATI near n keeps its digits.
// AOQ in the binomial and Poisson models: p L(p) (N - n) / N, the unsampled units' expected share.
// In a lot of N holding M = DefectivesAt(N, p).M an accepted sample with x defectives leaves
// M - x behind, so AOQ = sum over x <= c of (M - x) h(x) / N. Summing the terms' own ratio,
// (M - x) (n - x) h(x) = (x + 1) (N - M - n + x + 1) h(x + 1), over x <= c gives
// sum over x <= c of (M n - N x) h(x) = (M - c) (n - c) h(c), so
//     AOQ = (M (N - n) / N L(c) + (M - c) (n - c) h(c) / N) / N,
// from the one true value's L(c) and h(c) = P(X = c). Order of operations: all in extended,
// rounded once at the interface; both terms are non-negative, so the sum keeps the operands'
// 2^-50; for M <= c every sample is accepted and AOQ = M (N - n) / N^2 exactly.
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
    if (M == plan.lot) return 0;  // every sample holds n > c defectives
    const PageValues at =
        HypergeometricFromBinomials(static_cast<std::int32_t>(plan.lot), static_cast<std::int32_t>(plan.n),
                                    static_cast<std::int32_t>(M), static_cast<std::int32_t>(plan.c));
    const long double m = M;
    return (m * outgoingShare(plan) * at.cumulative + (m - plan.c) * (plan.n - plan.c) * at.single / lot) / lot;
}

double QualityOf(const SamplingPlan& plan, std::int64_t M) {
    return static_cast<double>(static_cast<long double>(M) / plan.lot);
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
    const auto value = [&](std::int64_t M) { return outgoingInLot(plan, M); };
    const std::int64_t peak = FirstHolding(0, plan.lot - 1, [&](std::int64_t M) { return value(M + 1) <= value(M); });
    return {QualityOf(plan, peak), static_cast<double>(value(peak))};
}

// Near a peak the steps below settle within a handful; these many only where a guess was poor.
constexpr int kPeakSteps = 60;

// The slope of log(p L(p)) and its own slope. With -L' = n q, q = b(c; n - 1, p) (binomial) or
// e^-np (np)^c / c! (Poisson), and r = n q / L: first = 1 / p - r, second = -1 / p^2 - r q' / q - r^2,
// q' / q = c / p - (n - 1 - c) / (1 - p) or c / p - n. The binomial's L comes from the same call as
// q, L(c; n) = L(c; n - 1) - p b(c; n - 1), so a step costs one distribution's walk.
struct Slope {
    long double first, second, accepted;
};

Slope slopeAt(const SamplingPlan& plan, double p) {
    const long double n = plan.n, c = plan.c;
    long double accepted = 0, density = 0, densityRatio = 0;
    if (plan.model == PlanModel::Binomial) {
        const PageValues shorter =
            TrueBinomial(static_cast<std::int32_t>(plan.n - 1), static_cast<std::int32_t>(plan.c), p);
        density = shorter.single;
        accepted = shorter.cumulative - p * density;
        densityRatio = c / p - (n - 1 - c) / (1 - static_cast<long double>(p));
    } else {
        const long double mean = n * p;
        accepted = boost::math::gamma_q(c + 1, mean, quiet_policy::Quiet());
        density = boost::math::gamma_p_derivative(c + 1, mean, quiet_policy::Quiet());
        densityRatio = c / p - n;
    }
    const long double r = n * density / accepted;
    const long double inverse = 1 / static_cast<long double>(p);
    return {inverse - r, -inverse * inverse - r * densityRatio - r * r, accepted};
}

// log(p L(p)) is concave (see continuousPeak): Newton steps on its slope from the guess, each kept
// inside the bracket of the signs seen so far (halving it where a step would leave it), until a
// step would move p by less than 1e-10 of itself; the peak's value is then off by the square of
// that, below its rounding. Closer, the slope is only its own rounding. Worked case: n = 89, c = 2
// in a lot of 1000, binomial, from any guess: p = 0.0252770, AOQL 0.0140141442926519, the golden
// section's to the last digit.
AoqPeak continuousPeakNear(const SamplingPlan& plan, double guess, long double enough) {
    double below = 0, above = 1;
    double p = guess;
    long double aoq = 0;
    for (int step = 0; step < kPeakSteps; ++step) {
        const Slope slope = slopeAt(plan, p);
        aoq = p * slope.accepted * outgoingShare(plan);
        if (aoq > enough) return {p, aoq, false};
        // Far right L can vanish, r is then no number: the peak lies to the left.
        const bool rising = slope.first > 0;
        (rising ? below : above) = p;
        const double move = static_cast<double>(-slope.first / slope.second);
        if (std::abs(move) <= 1e-10 * p) return {p, aoq, true};
        p = p + move;
        if (!(p > below && p < above)) p = below + (above - below) / 2;
    }
    return {p, aoq, false};
}

// The lattice's peak from M0 = guess N: secant steps on D(M) = AOQ(M + 1) - AOQ(M), which falls
// through zero at the peak, bring M within a few units of it; latticePeak's own rule (the first
// M whose successor is no larger) then finishes from there, so the M found is its M. The values
// are kept for the few M asked for again.
AoqPeak latticePeakNear(const SamplingPlan& plan, double guess, long double enough) {
    const std::int64_t last = plan.lot - 1;
    const auto clamp = [&](long double M) {
        return static_cast<std::int64_t>(std::clamp<long double>(std::round(M), 0, static_cast<long double>(last)));
    };
    struct Seen {
        std::int64_t M;
        long double value;
    };
    std::array<Seen, 8> seen;
    seen.fill({-1, 0});
    std::size_t next = 0;
    const auto value = [&](std::int64_t M) {
        for (const Seen& s : seen)
            if (s.M == M) return s.value;
        const long double v = outgoingInLot(plan, M);
        seen[next++ % seen.size()] = {M, v};
        return v;
    };
    const auto rise = [&](std::int64_t M) { return value(M + 1) - value(M); };
    std::int64_t a = clamp(static_cast<long double>(guess) * plan.lot);
    if (value(a) > enough) return {QualityOf(plan, a), value(a), false};
    std::int64_t b = clamp(a + std::max<long double>(1, a / (4 * (1 + std::sqrt(static_cast<long double>(plan.c))))));
    long double riseA = rise(a), riseB = rise(b);
    for (int step = 0; step < kPeakSteps && a != b && riseA != riseB; ++step) {
        const long double reach = 4 * std::abs(static_cast<long double>(b - a));
        const long double move = std::clamp<long double>(-riseB * (b - a) / (riseB - riseA), -reach, reach);
        const std::int64_t to = clamp(b + move);
        if (std::abs(to - b) <= 1) break;
        a = b;
        riseA = riseB;
        b = to;
        riseB = rise(b);
    }
    const std::int64_t peak = FirstHoldingNear(0, last, b, [&](std::int64_t M) { return value(M + 1) <= value(M); });
    return {QualityOf(plan, peak), value(peak), true};
}

}  // namespace

plan_kernels::AoqPeak plan_kernels::AoqPeakNear(const SamplingPlan& plan, double guess, long double enough) {
    // Without a neighbour's peak, that of p (1 - p)^n, the plan with c = 0, scaled by c + 1.
    if (!(guess > 0 && guess < 1)) guess = (plan.c + 1.0) / (plan.n + 1.0);
    return plan.model == PlanModel::Hypergeometric ? latticePeakNear(plan, guess, enough)
                                                   : continuousPeakNear(plan, guess, enough);
}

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

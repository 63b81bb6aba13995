// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/Sequential.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "calc/FloatEnvironment.h"

// Wald's sequential plan: its lines, Wald's approximations and the exact truncated test.
//
// Lines. G = ln(p2 / p1) + ln((1 - p1) / (1 - p2)); h1 = ln((1 - alpha) / beta) / G,
// h2 = ln((1 - beta) / alpha) / G, s = ln((1 - p1) / (1 - p2)) / G. Each logarithm of a ratio near
// 1 is taken as log1p of its distance from 1, (1 - p1) / (1 - p2) = 1 + (p2 - p1) / (1 - p2) and
// (1 - alpha) / beta = 1 + (1 - alpha - beta) / beta, so close qualities or risks lose no digits.
// Worked case: AQL 1 %, alpha 0.05, LQ 6 %, beta 0.10: G = 1.843584, h1 = 1.221149, h2 = 1.567800,
// s = 0.0281110.
//
// Wald's approximations, in the parameter u (h G in Wald's notation): p(u) = expm1(u s) / expm1(u),
// L(u) = expm1(u h2) e^(u h1) / expm1(u W) with W = h1 + h2, ASN = (h2 - W L) / (p - s). p falls
// from 1 to 0 as u goes from -inf to +inf, so u is found from p by halving. Each formula is written
// with negative exponents only, so nothing overflows for large |u|. Near u = 0 the ASN is 0 / 0:
// with W expm1(u h1) - h1 expm1(u W) = u^2 sum_k W h1 (h1^(k-1) - W^(k-1)) u^(k-2) / k! and
// expm1(u s) - s expm1(u) = u^2 sum_k s (s^(k-1) - 1) u^(k-2) / k! (k >= 2) the u^2 cancels in
// exact arithmetic, and the two sums, whose terms all share one sign for u > 0, are summed instead.
// Worked case (the lines above): at p = s, L = h2 / W = 0.562147, ASN = h1 h2 / (s (1 - s)) = 70.0755;
// at p = 1 %, L = 0.950000 = 1 - alpha.
//
// Exact truncated test: the probability of each number of defectives among the paths still
// undecided after n units, carried from n to n + 1 (a defective with probability p, or
// (M - d) / (N - n) drawn from the lot), the mass past a line taken out as accepted or rejected.
// Only the few states between the lines are carried, so a test costs (h1 + h2 + 1) n_t steps at
// most; it stops early once the undecided mass can change L and the ASN by less than 1e-24.
// ASN = sum over n of P(undecided after n units). Every sum is of positive terms in extended, so
// the error grows at most by one rounding per step (3 * 10^5 steps: below 1e-13 relative).
// Worked case: the lines above truncated at 330 (3 times the single plan's 110): L(1 %) = 0.971383,
// ASN(1 %) = 63.5703, where Wald's approximations say 0.95 and 59.73.

namespace {

using Real = long double;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kSeriesTerms = 40;
// Below this |u| max(1, W) the ASN is summed as series: the direct quotient loses less than a
// factor 4 of its digits above it.
constexpr Real kSeriesLimit = 0.5L;
constexpr Real kNegligible = 1e-24L;
constexpr Real kCurveFloor = 0.001L;
constexpr Real kLargestParameter = 0x1p80L;
// A line this near a whole number passes through it: the exact lines do meet points (with
// alpha = beta and p1 = 0.05, p2 = 0.15, h2 + 2 s = 2), which h1, h2 and s in doubles miss by an ulp.
constexpr Real kOnTheLine = 1e-9L;

// floor(x) for |x| < 2^62 by the integer conversion, which truncates: many times faster than the
// library's floorl, which sets the x87 rounding mode for every call.
std::int64_t Floor(Real x) {
    const auto truncated = static_cast<std::int64_t>(x);
    return x < static_cast<Real>(truncated) ? truncated - 1 : truncated;
}

Real Width(const SequentialPlan& plan) { return static_cast<Real>(plan.h1) + plan.h2; }

// p(u), falling in u.
Real WaldQuality(const SequentialPlan& plan, Real u) {
    const Real s = plan.s;
    if (u == 0) return s;
    if (u > 0) return std::exp(u * (s - 1)) * -std::expm1(-u * s) / -std::expm1(-u);
    return -std::expm1(u * s) / -std::expm1(u);
}

// L(u), rising in u.
Real WaldAcceptance(const SequentialPlan& plan, Real u) {
    const Real width = Width(plan);
    if (u == 0) return plan.h2 / width;
    if (u > 0) return -std::expm1(-u * plan.h2) / -std::expm1(-u * width);
    return -std::expm1(u * plan.h2) * std::exp(u * plan.h1) / -std::expm1(u * width);
}

// The u where a monotone f reaches target, by widening a bracket from 0 and halving it to the
// last bit of the extended format.
template <class F>
Real Solve(F f, Real target, bool rising) {
    const bool startsBelow = f(0) < target;
    const auto beyond = [&](Real u) { return (f(u) < target) != startsBelow; };
    const Real direction = startsBelow == rising ? 1 : -1;
    Real near = 0;
    Real far = direction;
    while (!beyond(far) && std::fabs(far) < kLargestParameter) {
        near = far;
        far *= 2;
    }
    for (;;) {
        const Real middle = near + (far - near) / 2;
        if (middle == near || middle == far) return far;
        if (beyond(middle)) {
            far = middle;
        } else {
            near = middle;
        }
    }
}

// expm1(x u) / u, x at u = 0.
Real Expm1Over(Real x, Real u) { return u == 0 ? x : std::expm1(x * u) / u; }

Real WaldAsnBySeries(const SequentialPlan& plan, Real u) {
    const Real h1 = plan.h1, s = plan.s, width = Width(plan);
    Real numerator = 0, denominator = 0;
    Real h1Power = h1, widthPower = width, sPower = s, uPower = 1, factorial = 2;  // k = 2
    for (int k = 2; k < kSeriesTerms; ++k) {
        numerator += width * h1 * (h1Power - widthPower) * uPower / factorial;
        denominator += s * (sPower - 1) * uPower / factorial;
        h1Power *= h1;
        widthPower *= width;
        sPower *= s;
        uPower *= u;
        factorial *= k + 1;
    }
    return numerator * Expm1Over(1, u) / (Expm1Over(width, u) * denominator);
}

SequentialValues Wald(const SequentialPlan& plan, double p) {
    const Real s = plan.s;
    if (p == 0) return {1, static_cast<double>(plan.h1 / s)};
    if (p == 1) return {0, static_cast<double>(plan.h2 / (1 - s))};
    const Real u = p == s ? 0 : Solve([&](Real x) { return WaldQuality(plan, x); }, p, false);
    const Real acceptance = WaldAcceptance(plan, u);
    const Real asn = std::fabs(u) * std::max<Real>(1, Width(plan)) < kSeriesLimit
                         ? WaldAsnBySeries(plan, u)
                         : (plan.h2 - Width(plan) * acceptance) / (p - s);
    return {static_cast<double>(acceptance), static_cast<double>(asn)};
}

Real CurveEnd(const SequentialPlan& plan) {
    const Real u = Solve([&](Real x) { return WaldAcceptance(plan, x); }, kCurveFloor, true);
    return static_cast<double>(WaldQuality(plan, u));
}

// The undecided paths' probabilities by their number of defectives d, kept for lo <= d <= hi.
// `defective(n, d)` is the chance that unit n + 1 is defective after d among the first n.
template <class Defective>
SequentialValues Exact(const std::vector<SequentialLimits>& limits, Defective defective) {
    const std::int64_t truncation = static_cast<std::int64_t>(limits.size()) - 1;
    // The highest state ever written is the rejection number before the last step.
    const std::int64_t highest = limits[static_cast<std::size_t>(std::max<std::int64_t>(truncation - 1, 0))].reject;
    std::vector<Real> mass(static_cast<std::size_t>(std::max<std::int64_t>(highest, 0)) + 2, 0);
    mass[0] = 1;
    std::int64_t lo = 0, hi = 0;
    Real accepted = 0, asn = 0, undecided = 1;
    for (std::int64_t n = 0; n < truncation && lo <= hi; ++n) {
        asn += undecided;
        if (undecided * static_cast<Real>(truncation - n) < kNegligible) break;
        // d from the top down, so each new mass[d] reads the old mass[d - 1].
        mass[hi + 1] = mass[hi] * defective(n, hi);
        for (std::int64_t d = hi; d > lo; --d)
            mass[d] = mass[d] * (1 - defective(n, d)) + mass[d - 1] * defective(n, d - 1);
        mass[lo] *= 1 - defective(n, lo);
        ++hi;
        const SequentialLimits next = limits[static_cast<std::size_t>(n + 1)];
        for (; lo <= hi && lo <= next.accept; ++lo) {
            accepted += mass[lo];
            mass[lo] = 0;
        }
        for (; hi >= lo && hi >= next.reject; --hi) mass[hi] = 0;
        undecided = 0;
        for (std::int64_t d = lo; d <= hi; ++d) undecided += mass[d];
    }
    return {static_cast<double>(accepted), static_cast<double>(asn)};
}

}  // namespace

SequentialPlan WaldLines(double aql, double alpha, double lq, double beta, std::int64_t truncation) {
    return UnderFloatEnvironment([&] {
        const Real p1 = aql, p2 = lq, a = alpha, b = beta;
        const Real g1 = std::log(p2 / p1);
        const Real g2 = std::log1p((p2 - p1) / (1 - p2));
        const Real g = g1 + g2;
        const Real h1 = std::log1p((1 - a - b) / b) / g;
        const Real h2 = std::log1p((1 - a - b) / a) / g;
        return SequentialPlan{static_cast<double>(h1), static_cast<double>(h2), static_cast<double>(g2 / g),
                              truncation};
    });
}

SequentialDesign DesignSequentialPlan(double aql, double alpha, double lq, double beta) {
    SequentialDesign design{CheckQualities(aql, alpha, lq, beta), {false, 0, 0}, false, {}};
    if (design.fault != SearchFault::None || alpha + beta >= 1) return design;
    design.single = FindPlan(PlanModel::Binomial, 0, aql, alpha, lq, beta);
    if (!design.single.found || design.single.n > kSequentialLargestSingle) return design;
    design.found = true;
    design.plan = WaldLines(aql, alpha, lq, beta, kTruncationFactor * design.single.n);
    return design;
}

std::vector<SequentialLimits> SequentialLimitTable(const SequentialPlan& plan) {
    return UnderFloatEnvironment([&] {
        std::vector<SequentialLimits> limits;
        limits.reserve(static_cast<std::size_t>(plan.truncation) + 1);
        for (std::int64_t n = 0; n < plan.truncation; ++n) {
            const Real line = static_cast<Real>(plan.s) * static_cast<Real>(n);
            limits.push_back({Floor(line - plan.h1 + kOnTheLine), -Floor(-(line + plan.h2 - kOnTheLine))});
        }
        const Real last =
            static_cast<Real>(plan.s) * static_cast<Real>(plan.truncation) + (static_cast<Real>(plan.h2) - plan.h1) / 2;
        const std::int64_t accept = Floor(last + kOnTheLine);
        limits.push_back({accept, accept + 1});
        return limits;
    });
}

bool ValidSequentialPlan(const SequentialPlan& plan) {
    return plan.h1 > 0 && plan.h2 > 0 && plan.s > 0 && plan.s < 1 && std::isfinite(plan.h1) && std::isfinite(plan.h2) &&
           plan.truncation >= 1 && plan.truncation <= kLongestTruncation;
}

SequentialValues SequentialWald(const SequentialPlan& plan, double p) {
    if (!ValidSequentialPlan(plan) || !ValidQuality(p)) return {kNaN, kNaN};
    return UnderFloatEnvironment([&] { return Wald(plan, p); });
}

SequentialValues SequentialExact(const SequentialPlan& plan, double p) {
    if (!ValidSequentialPlan(plan) || !ValidQuality(p)) return {kNaN, kNaN};
    const std::vector<SequentialLimits> limits = SequentialLimitTable(plan);
    return UnderFloatEnvironment([&] { return Exact(limits, [p](std::int64_t, std::int64_t) { return Real{p}; }); });
}

SequentialValues SequentialExactInLot(const SequentialPlan& plan, std::int64_t lot, std::int64_t defectives) {
    if (!ValidSequentialPlan(plan) || plan.truncation > lot || defectives < 0 || defectives > lot) return {kNaN, kNaN};
    const std::vector<SequentialLimits> limits = SequentialLimitTable(plan);
    return UnderFloatEnvironment([&] {
        return Exact(limits, [lot, defectives](std::int64_t n, std::int64_t d) {
            return static_cast<Real>(defectives - d) / static_cast<Real>(lot - n);
        });
    });
}

double SequentialCurveEnd(const SequentialPlan& plan) {
    if (!ValidSequentialPlan(plan)) return kNaN;
    return UnderFloatEnvironment([&] { return static_cast<double>(CurveEnd(plan)); });
}

std::vector<double> SequentialCurveQualities(const SequentialPlan& plan, int points) {
    if (points < 2 || !ValidSequentialPlan(plan)) return {};
    const int count = std::min(points, kMaxCurvePoints);
    return UnderFloatEnvironment([&] {
        const Real end = CurveEnd(plan);
        std::vector<double> qualities;
        qualities.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count - 1; ++i) qualities.push_back(static_cast<double>(end * i / (count - 1)));
        qualities.push_back(static_cast<double>(end));
        return qualities;
    });
}

std::vector<SequentialPoint> SequentialCurves(const SequentialPlan& plan, int points,
                                              const std::function<bool()>& cancelled) {
    const std::vector<double> qualities = SequentialCurveQualities(plan, points);
    if (qualities.empty()) return {};
    const std::vector<SequentialLimits> limits = SequentialLimitTable(plan);
    return UnderFloatEnvironment([&] {
        std::vector<SequentialPoint> curve;
        curve.reserve(qualities.size());
        for (const double p : qualities) {
            if (cancelled && cancelled()) return std::vector<SequentialPoint>{};
            curve.push_back({p, Wald(plan, p), Exact(limits, [p](std::int64_t, std::int64_t) { return Real{p}; })});
        }
        return curve;
    });
}

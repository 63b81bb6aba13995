// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/gamma.hpp>

#include "calc/FloatEnvironment.h"
#include "calc/QuietPolicy.h"
#include "plan/Kernels.h"
#include "plan/SamplingPlan.h"

// The curves as drawn: a chart needs its values to a pixel, the shown fields to 1e-10; 1e-12 of
// the exact values is kept here (the tests hold them to it), at the cost of double precision.
//  - Binomial L(p) = P(X <= c) = I_{1-p}(n - c, c + 1), taken as the complement form
//    ibetac(c + 1, n - c, p), which keeps its digits where L is small; Poisson Q(c + 1, n p).
//    The library's double functions work in long double inside: in double alone its incomplete
//    beta strays up to 5e-11 from the exact values at n = 10^9, 1.3e-12 already at n = 10^5.
//  - Hypergeometric: the curve's qualities meet the lot at rising M, and L(M) walks along M:
//    turning one good unit defective takes a sample with X = c over c, with chance
//    (n - c) / (N - M), so L(M + 1) = L(M) - h(M) (n - c) / (N - M) with
//    h(M + 1) = h(M) (M + 1) (N - M - n + c) / ((M + 1 - c) (N - M)), from L(c) = 1 and
//    h(c) = prod_{i < c} (n - i) / (N - i): a step per defective, in extended, where the walk to
//    the curve's end is short (a small lot, or a small end); else the extended value at each point.
// Order of operations: the walk subtracts the moved mass from a value that stays near its size,
// so its error grows by an ulp of 1 a step: under 1e-14 over kLongestWalk steps.
// Worked case: N = 1000, n = 50, c = 1, M = 10: L = 0.914692...; the walk from h(1) = 50 / 1000
// reaches it in nine steps.

using namespace plan_kernels;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The longest walk along the lot's M, the cost of some 400 extended values in a middle lot.
constexpr std::int64_t kLongestWalk = std::int64_t{1} << 16;

double ContinuousAcceptance(const SamplingPlan& plan, double p) {
    const double a = static_cast<double>(plan.c + 1);
    if (plan.model == PlanModel::Poisson)
        return boost::math::gamma_q(a, static_cast<double>(plan.n) * p, quiet_policy::Quiet());
    if (p == 0) return 1;
    if (p == 1) return 0;
    return boost::math::ibetac(a, static_cast<double>(plan.n - plan.c), p, quiet_policy::Quiet());
}

// L at the qualities' M by the walk along M; empty where the walk is too long or h(c) underflows.
std::vector<double> WalkedAcceptance(const SamplingPlan& plan, const std::vector<double>& qualities) {
    const std::int64_t N = plan.lot, n = plan.n, c = plan.c;
    const std::int64_t last = DefectivesAt(N, qualities.back()).M;
    if (last > kLongestWalk) return {};
    long double term = 1;  // h(M) = P(X = c) at M = c
    for (std::int64_t i = 0; i < std::min(c, last); ++i) term *= static_cast<long double>(n - i) / (N - i);
    if (!(term >= std::numeric_limits<long double>::min())) return {};
    long double accepted = 1;
    std::int64_t M = c;
    std::vector<double> values;
    values.reserve(qualities.size());
    for (const double p : qualities) {
        const std::int64_t target = DefectivesAt(N, p).M;
        for (; M < target; ++M) {
            accepted -= term * (n - c) / (N - M);
            term *= static_cast<long double>(M + 1) * (N - M - n + c) / (static_cast<long double>(M + 1 - c) * (N - M));
        }
        values.push_back(target <= c ? 1.0 : std::clamp(static_cast<double>(accepted), 0.0, 1.0));
    }
    return values;
}

std::vector<double> Acceptances(const SamplingPlan& plan, const std::vector<double>& qualities) {
    if (plan.model == PlanModel::Hypergeometric) {
        std::vector<double> walked = WalkedAcceptance(plan, qualities);
        if (!walked.empty()) return walked;
        for (const double p : qualities) walked.push_back(static_cast<double>(AcceptanceExtended(plan, p)));
        return walked;
    }
    std::vector<double> values;
    for (const double p : qualities) values.push_back(ContinuousAcceptance(plan, p));
    return values;
}

// The curve of value(plan, p, L(p)) at the curve's qualities.
template <class Value>
std::vector<CurvePoint> Drawn(const SamplingPlan& plan, int points, bool lotNeeded, Value value) {
    if (points < 2 || CheckPlan(plan, lotNeeded) != PlanFault::None) return {};
    return UnderFloatEnvironment([&] {
        const std::vector<double> qualities = CurveQualities(plan, std::min(points, kMaxCurvePoints));
        const std::vector<double> accepted = Acceptances(plan, qualities);
        std::vector<CurvePoint> curve;
        curve.reserve(qualities.size());
        for (std::size_t i = 0; i < qualities.size(); ++i) {
            curve.push_back({qualities[i], value(plan, qualities[i], accepted[i])});
        }
        return curve;
    });
}

}  // namespace

std::vector<CurvePoint> DrawnOcCurve(const SamplingPlan& plan, int points) {
    return Drawn(plan, points, ModelNeedsLot(plan.model), [](const SamplingPlan&, double, double L) { return L; });
}

std::vector<CurvePoint> DrawnAoqCurve(const SamplingPlan& plan, int points) {
    return Drawn(plan, points, true, [](const SamplingPlan& plan, double p, double L) {
        if (plan.model == PlanModel::Hypergeometric) return static_cast<double>(OutgoingExtended(plan, p));
        return p * L * (static_cast<double>(plan.lot - plan.n) / static_cast<double>(plan.lot));
    });
}

std::vector<CurvePoint> DrawnAtiCurve(const SamplingPlan& plan, int points) {
    return Drawn(plan, points, true, [](const SamplingPlan& plan, double, double L) {
        return static_cast<double>(plan.n) + (1 - L) * static_cast<double>(plan.lot - plan.n);
    });
}

double DrawnAcceptance(const SamplingPlan& plan, double p) {
    if (CheckPlan(plan, ModelNeedsLot(plan.model)) != PlanFault::None || !ValidQuality(p)) return kNaN;
    return UnderFloatEnvironment([&] {
        if (plan.model == PlanModel::Hypergeometric) return static_cast<double>(AcceptanceExtended(plan, p));
        return ContinuousAcceptance(plan, p);
    });
}

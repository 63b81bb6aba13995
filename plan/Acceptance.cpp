// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/SamplingPlan.h"

#include <cmath>
#include <limits>

#include <boost/math/special_functions/gamma.hpp>

#include "calc/FloatEnvironment.h"
#include "calc/LotFromBinomials.h"
#include "calc/QuietPolicy.h"
#include "calc/TrueProbability.h"
#include "plan/Kernels.h"
#include "plan/Quality.h"

// L(p) = P(X <= c) and its complement from the calculator's true values (binomial, and the
// hypergeometric built from binomials, each within 2^-50 of its size) and the regularised
// incomplete gamma function (Poisson: P(X <= c) = Q(c + 1, n p), P(X > c) = P(c + 1, n p)).
// Order of operations: everything stays extended up to the one rounding to double at the
// interface, and the complement is taken from the extended value (1 - L loses nothing of the
// 1e-10 promised; the Poisson one is a function of its own), so neither end loses digits twice.
// The hypergeometric is built from binomials for every lot, also for the small ones the
// calculator gives to the math library: its exact prime factorisations cost 3.7 ms a value at
// N = 10^5, 1.5 s a curve of 400 points. The ends of the quality range, where the distribution
// sits on one point, are answered directly: the true-value methods expect 0 < p < 1, 1 <= M < N.
// Worked case: binomial n = 89, c = 2, p = 0.01: L = 0.939689918314 (exact 0.93968991831356...).

using namespace plan_kernels;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using Wide = unsigned __int128;
constexpr int kWideDigits = 28;

Wide PowerOfTen(int exponent) {
    Wide power = 1;
    for (int i = 0; i < exponent; ++i) power *= 10;
    return power;
}

bool validCounts(const SamplingPlan& plan) { return CheckPlan(plan, ModelNeedsLot(plan.model)) == PlanFault::None; }

// P(X <= c) in long double; plan and p valid.
long double binomialAcceptance(const SamplingPlan& plan, double p) {
    if (p == 0) return 1;
    if (p == 1) return 0;
    return TrueBinomial(static_cast<std::int32_t>(plan.n), static_cast<std::int32_t>(plan.c), p).cumulative;
}

long double hypergeometricAcceptance(const SamplingPlan& plan, double p) {
    return LotAcceptance(plan.lot, plan.n, plan.c, DefectivesAt(plan.lot, p).M);
}

long double poissonMean(const SamplingPlan& plan, double p) { return static_cast<long double>(plan.n) * p; }

}  // namespace

long double plan_kernels::LotAcceptance(std::int64_t lot, std::int64_t n, std::int64_t c, std::int64_t M) {
    if (M == 0) return 1;
    if (M == lot || n == lot) return M <= c ? 1 : 0;
    return HypergeometricFromBinomials(static_cast<std::int32_t>(lot), static_cast<std::int32_t>(n),
                                       static_cast<std::int32_t>(M), static_cast<std::int32_t>(c))
        .cumulative;
}

bool ModelNeedsLot(PlanModel model) { return model == PlanModel::Hypergeometric; }

PlanFault CheckPlan(const SamplingPlan& plan, bool lotNeeded) {
    if (plan.n < 1) return PlanFault::SampleBelowOne;
    if (plan.n > kMaxPlanCount) return PlanFault::SampleTooLarge;
    if (plan.c < 0) return PlanFault::AcceptanceNegative;
    if (plan.c >= plan.n) return PlanFault::AcceptanceNotBelowSample;
    if (!lotNeeded) return PlanFault::None;
    if (plan.lot < plan.n) return PlanFault::LotBelowSample;
    if (plan.lot > kMaxPlanCount) return PlanFault::LotTooLarge;
    return PlanFault::None;
}

bool ValidQuality(double p) { return p >= 0 && p <= 1; }

// p N in integers from p's exact decimal u 10^e: M = (2 u N + 10^-e) div (2 10^-e), halves away
// from zero; with e >= 0 the product is whole. Worked case: 1,5 % of 500 is 15 10^-3 500 = 7.5,
// M = 8, where the double 0.015 (just below it) times 500 would round to 7.
LotDefectives DefectivesAt(std::int64_t lot, double p) {
    if (!ValidQuality(p) || lot < 0) return {0, false};
    const ExactDecimal decimal = ShortestDecimal(p);
    const Wide product = static_cast<Wide>(decimal.units) * lot;
    if (decimal.exponent >= 0) return {static_cast<std::int64_t>(product * PowerOfTen(decimal.exponent)), true};
    // u N < 10^17 2^31 < 10^27: from 10^28 on, M is 0.
    if (decimal.exponent < -kWideDigits) return {0, product == 0};
    const Wide divisor = PowerOfTen(-decimal.exponent);
    return {static_cast<std::int64_t>((2 * product + divisor) / (2 * divisor)), product % divisor == 0};
}

long double plan_kernels::AcceptanceExtended(const SamplingPlan& plan, double p) {
    switch (plan.model) {
    case PlanModel::Binomial: return binomialAcceptance(plan, p);
    case PlanModel::Hypergeometric: return hypergeometricAcceptance(plan, p);
    case PlanModel::Poisson:
        return boost::math::gamma_q(static_cast<long double>(plan.c + 1), poissonMean(plan, p), quiet_policy::Quiet());
    }
    return 0;
}

long double plan_kernels::RejectionExtended(const SamplingPlan& plan, double p) {
    if (plan.model == PlanModel::Poisson)
        return boost::math::gamma_p(static_cast<long double>(plan.c + 1), poissonMean(plan, p), quiet_policy::Quiet());
    return 1 - AcceptanceExtended(plan, p);
}

double PlanAcceptance(const SamplingPlan& plan, double p) {
    if (!validCounts(plan) || !ValidQuality(p)) return kNaN;
    return UnderFloatEnvironment([&] { return static_cast<double>(AcceptanceExtended(plan, p)); });
}

double PlanRejection(const SamplingPlan& plan, double p) {
    if (!validCounts(plan) || !ValidQuality(p)) return kNaN;
    return UnderFloatEnvironment([&] { return static_cast<double>(RejectionExtended(plan, p)); });
}

PlanRisks RisksOf(const SamplingPlan& plan, double aql, double alphaRequired, double lq, double betaRequired) {
    const double lAql = PlanAcceptance(plan, aql);
    const double lLq = PlanAcceptance(plan, lq);
    const double alpha = PlanRejection(plan, aql);
    const bool alphaKnown = !std::isnan(alpha);
    const bool betaKnown = !std::isnan(lLq);
    return UnderFloatEnvironment([&] {
        return PlanRisks{lAql,
                         lLq,
                         alpha,
                         lLq,
                         alphaKnown && MeetsProducersRisk(plan, aql, alphaRequired),
                         betaKnown && MeetsConsumersRisk(plan, lq, betaRequired)};
    });
}

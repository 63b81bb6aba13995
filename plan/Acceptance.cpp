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

// A quality p*lot counts as whole when it is within this share of itself from an integer: p comes
// from a decimal text divided by 100, two roundings of half an ulp each, and the product adds one.
constexpr long double kWholeTolerance = 4 * std::numeric_limits<double>::epsilon();

bool validCounts(const SamplingPlan& plan) { return CheckPlan(plan, ModelNeedsLot(plan.model)) == PlanFault::None; }

// P(X <= c) in long double; plan and p valid.
long double binomialAcceptance(const SamplingPlan& plan, double p) {
    if (p == 0) return 1;
    if (p == 1) return 0;
    return TrueBinomial(static_cast<std::int32_t>(plan.n), static_cast<std::int32_t>(plan.c), p).cumulative;
}

long double hypergeometricAcceptance(const SamplingPlan& plan, double p) {
    const std::int64_t M = DefectivesAt(plan.lot, p).M;
    if (M == 0) return 1;
    if (M == plan.lot || plan.n == plan.lot) return M <= plan.c ? 1 : 0;
    return HypergeometricFromBinomials(static_cast<std::int32_t>(plan.lot), static_cast<std::int32_t>(plan.n),
                                       static_cast<std::int32_t>(M), static_cast<std::int32_t>(plan.c))
        .cumulative;
}

long double poissonMean(const SamplingPlan& plan, double p) { return static_cast<long double>(plan.n) * p; }

}  // namespace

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

LotDefectives DefectivesAt(std::int64_t lot, double p) {
    if (!ValidQuality(p) || lot < 0) return {0, false};
    const long double defectives = static_cast<long double>(lot) * p;
    const long double nearest = std::round(defectives);
    return {static_cast<std::int64_t>(nearest), std::fabs(defectives - nearest) <= kWholeTolerance * defectives};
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

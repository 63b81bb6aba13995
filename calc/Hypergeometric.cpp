// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/Hypergeometric.h"

#include <cmath>

#include "calc/RatioFactors.h"
#include "calc/RatioSummation.h"

// P(X <= m) is written as P(X = 0) * (1 + sum of the ratios P(X = j) / P(X = 0)),
// every ratio rebuilt from scratch as a product of j factors (about m^2 / 2
// factors, each with two divisions). A factor depends only on the distance
// i = b - a, so each is formed once here, when the plain formula would first
// form it; what stays is the ratios' own running products, which round in
// their own order and cannot be shared. Several of them run side by side, to
// keep the multiplier busy, and those too small to change the sum are proved
// so and left out. The sums up to m - 1 and up to m are prefixes of one
// loop, and P(X = 0) is built once for both.
//
// The kernels live in files of their own: the falling quotient and the product
// P(X = 0) (FallingQuotient.h, ProbZero.cpp), the ratios' factors
// (RatioFactors.h) and their summation (RatioSummation.h); here they are put
// together into the page's values.

namespace {

using hypergeometric::RatioSums;
using hypergeometric::SumRatios;

Checked<Extended> WholeSum(const Checked<RatioSums>& sums) {
    if (sums.error) return Fault<Extended>(*sums.error);
    return {sums.value.upToLast, std::nullopt};
}

using Rule = CumulativeRule;

Extended RuleValue(Rule rule) { return rule == Rule::Certain ? Extended(1) : Extended(0); }

// P(X = 0) * (ratio sum + 1), the sum plus one formed first.
Checked<Extended> Combine(Extended probZero, Extended ratioSum) {
    const Extended factor = ratioSum + 1;
    return CheckedFinite(probZero * factor);
}

// What both page values need from the computed rule: P(X = 0) and the ratio
// sums up to `last` and `last` - 1, in the order the plain formula meets them.
struct ComputedParts {
    Extended probZero = 0;
    RatioSums sums;
};

Checked<ComputedParts> ComputeParts(std::int32_t N, std::int32_t n, std::int32_t last, double p, LongWork& work) {
    const auto sums = SumRatios(1, last, n, N, p, work);
    if (sums.error) return Fault<ComputedParts>(*sums.error);
    const auto probZero = HypProbZero(1, n, n, N, p, work);
    if (probZero.error) return Fault<ComputedParts>(*probZero.error);
    return {{probZero.value, sums.value}, std::nullopt};
}

}  // namespace

// A later rule that applies replaces an earlier one; for p in [0, 1] the third
// applies exactly when neither of the others does.
CumulativeRule ChooseCumulativeRule(std::int32_t N, std::int32_t n, std::int32_t m, double p) {
    const Extended share = static_cast<Extended>(m) / N;
    const Extended rest = static_cast<Extended>(std::int64_t{n} - m - 1) / N;
    if (1 - rest <= p && p <= 1) return Rule::Impossible;
    if (p >= 0 && share >= p) return Rule::Certain;
    return Rule::Computed;
}

Checked<Extended> HypRatio(std::int32_t a0, std::int32_t b, std::int32_t c, std::int32_t N, double p, LongWork work) {
    // The b = 1 quotient (c * p) / ((1 - p) - (c - 1) / N) is the factor at distance 0.
    if (b == 1) return hypergeometric::RatioFactor(0, c, N, p);
    if (b < a0) return {Extended(1), std::nullopt};
    Extended r = 1;
    for (std::int32_t a = a0; a <= b; ++a) {
        work.Done(1);
        const auto factor = hypergeometric::RatioFactor(b - a, c, N, p);
        if (factor.error) return factor;
        r = r * factor.value;
        if (!IsFinite(r)) return Fault<Extended>(FloatError::Overflow);
    }
    return {r, std::nullopt};
}

Checked<Extended> HypRatioSum(std::int32_t a0, std::int32_t b, std::int32_t c, std::int32_t N, double p,
                              LongWork work) {
    return WholeSum(SumRatios(a0, b, c, N, p, work));
}

Checked<Extended> HypCumulative(std::int32_t N, std::int32_t n, std::int32_t m, double p, LongWork work) {
    const Rule rule = ChooseCumulativeRule(N, n, m, p);
    if (rule != Rule::Computed) return {RuleValue(rule), std::nullopt};
    const auto parts = ComputeParts(N, n, m, p, work);
    if (parts.error) return Fault<Extended>(*parts.error);
    return Combine(parts.value.probZero, parts.value.sums.upToLast);
}

PageOutcome HypergeometricPrescribed(std::int32_t N, std::int32_t n, std::int32_t M, std::int32_t m, LongWork work) {
    const double p = MarkedShare(N, M);
    const PageRules rules(m, [&](std::int32_t count) { return ChooseCumulativeRule(N, n, count, p); });
    const Rule rule = rules.cumulative;
    const bool hasPrevious = rules.previous.has_value();
    const Rule previousRule = rules.previous.value_or(Rule::Impossible);

    // Only the first computed rule builds anything new; the second reuses its parts.
    ComputedParts parts;
    if (const auto last = rules.LastComputed()) {
        const auto built = ComputeParts(N, n, *last, p, work);
        if (built.error) return {built.error, {}};
        parts = built.value;
    }

    Extended cumulativeExtended = RuleValue(rule);
    if (rule == Rule::Computed) {
        const auto combined = Combine(parts.probZero, parts.sums.upToLast);
        if (combined.error) return {combined.error, {}};
        cumulativeExtended = combined.value;
    }
    const double cumulative = static_cast<double>(cumulativeExtended);
    if (!IsFinite(cumulative)) return {FloatError::Overflow, {}};
    if (!hasPrevious) return {std::nullopt, {cumulative, cumulative}};

    Extended previous = RuleValue(previousRule);
    if (previousRule == Rule::Computed) {
        const Extended sum = rule == Rule::Computed ? parts.sums.upToPrevious : parts.sums.upToLast;
        const auto combined = Combine(parts.probZero, sum);
        if (combined.error) return {combined.error, {}};
        previous = combined.value;
    }
    const auto single = CheckedFinite(cumulative - previous);
    if (single.error) return {single.error, {}};
    return {std::nullopt, {ToLongDouble(single.value), cumulative}};
}

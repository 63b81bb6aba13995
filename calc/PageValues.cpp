// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/PageValues.h"

#include <algorithm>
#include <cmath>

#include "calc/Binomial.h"
#include "calc/ExactFaults.h"
#include "calc/FloatEnvironment.h"
#include "calc/Hypergeometric.h"
#include "calc/TrueProbability.h"

namespace {

// The promise: every shown value lies in [0, 1] and within kPromisedAccuracy
// of the true probability P. Where the prescribed value v keeps it, its own
// bits are shown; otherwise the true value t, put into [0, 1].
//
// The result text rounds v to twelve decimals (twelve significant digits from
// 1 on), so for -kTextRounding < v < 1 + kTextRounding it shows a number in
// [0, 1] that lies within kTextRounding of v. With t within kTrueRelativeError
// of P, as P <= 1 (deep tails are closer still), v is kept when also
//   |v - t| <= kPromisedAccuracy - kTextRounding - kTrueRelativeError,
// since then |text - P| <= kTextRounding + |v - t| + |t - P| <= kPromisedAccuracy.
// The text of t itself lies within kTextRounding + kTrueRelativeError of P.
//
// On ordinary inputs v is off by about 1e-16 and keeps its bits. The values
// replaced are those of powers fallen to zero or stuck at a subnormal, of
// products of rounding residues, of sums past 1, and of powers walked so far
// that the roundings of their steps add up (0.999999999^(10^7) drifts by 3e-10).
constexpr long double kPromisedAccuracy = 1e-10L;
constexpr long double kTextRounding = 5e-13L;
constexpr long double kKeptDeviation = kPromisedAccuracy - kTextRounding - kTrueRelativeError;

PageValues ShownValues(const PageValues& prescribed, const PageValues& truth) {
    return {ShownValue(prescribed.single, truth.single), ShownValue(prescribed.cumulative, truth.cumulative)};
}

PageValues InUnitInterval(const PageValues& truth) {
    return {std::clamp(truth.single, 0.0L, 1.0L), std::clamp(truth.cumulative, 0.0L, 1.0L)};
}

// One rule for faults: the prescribed arithmetic's fault is shown where the
// same calculation fails in exact arithmetic too (ExactFaults.h); where only
// its rounding failed, the page shows the true probabilities.
template <class Prescribed, class Truth, class FaultsExactly>
PageOutcome Choose(Prescribed prescribed, Truth truth, FaultsExactly faultsExactly) {
    const FloatEnvironment environment;
    PageOutcome outcome = prescribed();
    if (outcome.error && faultsExactly()) return outcome;
    const PageValues trueValues = truth();
    if (outcome.error) return {std::nullopt, InUnitInterval(trueValues)};
    return {std::nullopt, ShownValues(outcome.values, trueValues)};
}

}  // namespace

long double ShownValue(long double prescribed, long double truth) {
    const bool showsUnitInterval = prescribed > -kTextRounding && prescribed < 1 + kTextRounding;
    if (showsUnitInterval && std::fabs(prescribed - truth) <= kKeptDeviation) return prescribed;
    return std::clamp(truth, 0.0L, 1.0L);
}

PageOutcome BinomialPageValues(std::int32_t n, std::int32_t k, double p, LongWork work) {
    return Choose([&] { return BinomialPrescribed(n, k, p, work); }, [&] { return TrueBinomial(n, k, p); },
                  [&] { return BinomialFaultsExactly(n, k); });
}

PageOutcome HypergeometricPageValues(std::int32_t N, std::int32_t n, std::int32_t M, std::int32_t m, LongWork work) {
    return Choose([&] { return HypergeometricPrescribed(N, n, M, m, work); },
                  [&] { return TrueHypergeometric(N, n, M, m); },
                  [&] { return HypergeometricFaultsExactly(N, n, M, m); });
}

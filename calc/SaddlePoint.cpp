// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/SaddlePoint.h"

#include <cmath>

#include <boost/math/constants/constants.hpp>

#include "calc/FarTail.h"
#include "calc/StirlingError.h"

// The binomial probability in the saddle-point form of C. Loader (2000):
//   b(k; n, s) = exp(S(n) - S(k) - S(n - k) - D(k, n s) - D(n - k, n (1 - s)))
//                / sqrt(2 pi k (n - k) / n),
// with Stirling's error S(x) = log(x!) - (x + 1/2) log(x) + x - log(2 pi) / 2
// and the deviance D(x, mu) = x log(x / mu) + mu - x.
//
// Why: the library's binomial loses accuracy as n grows (see kLibraryTrials
// in TrueProbability.h), because it forms s^k and (1 - s)^(n - k) through
// incomplete beta functions of huge arguments. Here
// every term of the exponent is small or computed without cancellation, so
// the result's error follows the size of its logarithm, not n: against the
// exact values of tests/calc/TrueValues.h at most 5.9e-18 of its size (for
// 3.7e-32, n = 10^7, k = 100), and 1.2e-15 for 1.6e-4522, with Debian 12's
// libraries (TrueProbabilityTest holds them to 8e-18 and 1.5e-15). Worked case: n = 2^31 - 1, s = 1/2, k = 1073700000
// (1.8 spreads below the mean): S(n) = 3.9e-11, S(k) and S(n - k) 7.8e-11, D(k, n s) = 0.814548 and D(n - k, n (1 - s))
// = 0.814527, and the result 3.37658e-6 lies within 3e-19 of its own size.
//
// Two things keep the deviance exact enough near the mean: n s is held as an
// unevaluated sum of two extendeds (it has up to 84 bits), so that x - n s
// cancels exactly; and the spread k (n - k) / n is taken as three logarithms
// of integers rather than log1p(-k / n), whose rounded quotient would cost
// digits for k near n.

namespace {

// x = hi + lo exactly, or to 2^-128 of x.
struct TwoPart {
    long double hi = 0;
    long double lo = 0;

    long double Value() const { return hi + lo; }
};

// n * s, exactly: the product of a 32-bit integer and a 64-bit significand fits two extendeds.
TwoPart Times(std::int64_t n, long double s) {
    const auto trials = static_cast<long double>(n);
    const long double hi = trials * s;
    return {hi, std::fmal(trials, s, -hi)};
}

// n - x for x = n * s, to 2^-128 of the result.
TwoPart Remainder(std::int64_t n, const TwoPart& x) {
    const auto trials = static_cast<long double>(n);
    const long double hi = trials - x.hi;
    const long double rounding = (trials - hi) - x.hi;  // exact: |x.hi| <= n
    return {hi, rounding - x.lo};
}

// D(x, mu) without cancellation near x = mu: there D = (x - mu) v + 2 x (v^3 / 3 + v^5 / 5 + ...)
// with v = (x - mu) / (x + mu).
long double Deviance(long double x, const TwoPart& mu) {
    const long double mean = mu.Value();
    if (std::fabs(x - mean) >= 0.1L * (x + mean)) return x * std::log(x / mean) + ((mu.hi - x) + mu.lo);
    const long double difference = (x - mu.hi) - mu.lo;  // x - mu.hi is exact here
    const long double v = difference / (x + mean);
    const long double v2 = v * v;
    long double sum = difference * v;
    long double power = 2 * x * v;
    for (int j = 1;; ++j) {
        power *= v2;
        const long double next = sum + power / (2 * j + 1);
        if (next == sum) return next;
        sum = next;
    }
}

}  // namespace

long double BinomialProbability(std::int64_t n, std::int64_t k, long double s) {
    if (k < 0 || k > n) return 0;
    const auto trials = static_cast<long double>(n);
    const long double t = 1 - s;
    if (k == 0) return std::exp(trials * (s < 0.5L ? std::log1p(-s) : std::log(t)));
    if (k == n) return std::exp(trials * std::log(s));
    const auto hits = static_cast<long double>(k);
    const auto misses = static_cast<long double>(n - k);
    const TwoPart hitMean = Times(n, s);
    const long double exponent = StirlingError(trials) - StirlingError(hits) - StirlingError(misses) -
                                 Deviance(hits, hitMean) - Deviance(misses, Remainder(n, hitMean));
    const long double spread =
        std::log(2 * boost::math::constants::pi<long double>()) + std::log(hits) + std::log(misses) - std::log(trials);
    return std::exp(exponent - spread / 2);
}

PageValues SaddlePointBinomial(std::int32_t n, std::int32_t k, double p) {
    const long double s = p;
    const long double t = 1 - s;
    const auto probability = [&](std::int64_t x) { return BinomialProbability(n, x, s); };
    // P(X = x + step) / P(X = x)
    const auto ratio = [&](std::int64_t x, int step) {
        if (step > 0) return (static_cast<long double>(n - x) * s) / (static_cast<long double>(x + 1) * t);
        return (static_cast<long double>(x) * t) / (static_cast<long double>(n - x + 1) * s);
    };
    const auto mode = static_cast<std::int64_t>(std::floor((static_cast<long double>(n) + 1) * s));
    return {probability(k), far_tail::Cumulative(k, mode, 0, n, probability, ratio)};
}

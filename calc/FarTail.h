// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Cumulative probabilities of the large-sample methods, summed over the tail on
// the side of m away from the mode.
//
// Why: P(X <= m) summed from the bottom would take every term below m, up to
// 2^31 of them; near 1 it would also lose its small complement. The far tail
// ends after a few spreads, and 1 - (upper tail) keeps the complement's digits.
// Worked case: binomial n = 10^8, p = 1/2, k = 49990000 (2 spreads below the
// mean) sums 39544 terms down from k, to 7.9 spreads below it, not the
// 49990001 terms up to it.
//
// The terms come from a step-ratio recurrence that restarts from an exactly
// computed term every kStepsBetweenExactTerms steps, so its rounding stays
// below 2^-54 of each term: at most four roundings of 2^-64 a step (three in
// the binomial's step ratio, one in the product; the hypergeometric ratio has
// one), 1020 over the 255 steps. FarTailTest measures the drift of whole
// tails against exactly computed terms: 2^-58.8 at most with Debian 12's libm.
namespace far_tail {

inline constexpr int kStepsBetweenExactTerms = 256;

// A term below this share of the sum so far cannot change it (an extended holds 64 bits).
inline constexpr long double kNegligible = 0x1p-70L;

// The sum of the terms of a log-concave distribution from x away from its mode,
// in the direction of step, for x in [lowest, highest]. The step ratios only
// fall on the way: once a term times r / (1 - r) is negligible, so is all that
// follows.
template <class Probability, class Ratio>
long double Tail(std::int64_t x, int step, std::int64_t lowest, std::int64_t highest, Probability probability,
                 Ratio ratio) {
    long double sum = 0;
    long double term = probability(x);
    for (int steps = 0; x >= lowest && x <= highest; x += step, ++steps) {
        if (steps == kStepsBetweenExactTerms) {
            term = probability(x);
            steps = 0;
        }
        sum += term;
        const long double r = ratio(x);
        if (r < 1 && term * r / (1 - r) <= sum * kNegligible) break;
        term *= r;
    }
    return sum;
}

// P(X <= m) for a distribution on [lowest, highest] with the given mode;
// ratio(x, step) is P(X = x + step) / P(X = x).
template <class Probability, class Ratio>
long double Cumulative(std::int64_t m, std::int64_t mode, std::int64_t lowest, std::int64_t highest,
                       Probability probability, Ratio ratio) {
    if (m < lowest) return 0;
    if (m >= highest) return 1;
    if (m < mode) return Tail(m, -1, lowest, highest, probability, [&](std::int64_t x) { return ratio(x, -1); });
    return 1 - Tail(m + 1, +1, lowest, highest, probability, [&](std::int64_t x) { return ratio(x, +1); });
}

}  // namespace far_tail

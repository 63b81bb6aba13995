// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "calc/Extended.h"

// The hypergeometric set-up, for the arithmetic and for its checks alike.
//
// A sample of n from a lot of N holding M marked items enters the arithmetic
// only through N and the share p = double(M / N), the quotient formed in
// extended (MarkedShare). P(X <= m) then follows one of three rules, tested in
// this order, a later one that applies replacing an earlier one:
//   Certain     m / N >= p                exactly 1
//   Impossible  1 - (n - m - 1) / N <= p  exactly 0
//   Computed    otherwise                 P(X = 0) (1 + the ratio sum up to m)
// with m / N and (n - m - 1) / N formed in extended (ChooseCumulativeRule, in
// Hypergeometric.h). The page's single value is P(X <= m) - P(X <= m - 1) for
// m > 0, so the page takes the rule for m and, for m > 0, for m - 1 (PageRules);
// where both are computed, they share P(X = 0) and the ratios below m.
//
// With p = M / N exactly (ExactSetUp) the rules say: Certain for m >= M,
// Impossible for m below the lowest possible count n - (N - M), Computed in
// between. The page's rounded p can move m = M into the computed rule (as for
// M / N = 1 / 100, whose double lies above the quotient).

enum class CumulativeRule { Certain, Impossible, Computed };

// The rules of the page's two values, from rule(count) for a count of marked items.
struct PageRules {
    template <class Rule>
    PageRules(std::int32_t m, Rule rule) : count(m), cumulative(rule(m)) {
        if (m > 0) previous = rule(m - 1);
    }

    // The count the ratio sum runs up to: m, or m - 1 where only that one is computed.
    std::optional<std::int32_t> LastComputed() const {
        if (cumulative == CumulativeRule::Computed) return count;
        if (previous == CumulativeRule::Computed) return count - 1;
        return std::nullopt;
    }

    std::int32_t count;
    CumulativeRule cumulative;               // P(X <= m)
    std::optional<CumulativeRule> previous;  // P(X <= m - 1), for m > 0
};

// The fewest marked items a sample of n can hold: those the unmarked N - M cannot fill.
inline std::int32_t LowestCount(std::int32_t N, std::int32_t n, std::int32_t M) { return std::max(0, n - (N - M)); }

// The most likely count of marked items, floor((n + 1) (M + 1) / (N + 2)).
inline std::int64_t HypergeometricMode(std::int32_t N, std::int32_t n, std::int32_t M) {
    return (std::int64_t{n} + 1) * (std::int64_t{M} + 1) / (std::int64_t{N} + 2);
}

// P(X = x + step) / P(X = x) for step = +1 or -1:
//   up    (M - x) (n - x) / ((x + 1) (N - M - n + x + 1))
//   down  x (N - M - n + x) / ((M - x + 1) (n - x + 1))
// Each product of two integers below 2^31 is exact in extended, so only the quotient rounds.
inline long double HypergeometricStepRatio(std::int32_t N, std::int32_t n, std::int32_t M, std::int64_t x, int step) {
    const std::int64_t rest = std::int64_t{N} - M - n;
    if (step > 0) {
        return static_cast<long double>(M - x) * static_cast<long double>(n - x) /
               (static_cast<long double>(x + 1) * static_cast<long double>(rest + x + 1));
    }
    return static_cast<long double>(x) * static_cast<long double>(rest + x) /
           (static_cast<long double>(M - x + 1) * static_cast<long double>(n - x + 1));
}

inline double MarkedShare(std::int32_t N, std::int32_t M) { return static_cast<double>(Extended(M) / Extended(N)); }

struct ExactSetUp {
    ExactSetUp(std::int32_t N, std::int32_t n, std::int32_t M) : marked(M), lowest(LowestCount(N, n, M)) {}

    CumulativeRule Rule(std::int32_t m) const {
        if (m < lowest) return CumulativeRule::Impossible;
        if (m >= marked) return CumulativeRule::Certain;
        return CumulativeRule::Computed;
    }

    std::int32_t marked;
    std::int32_t lowest;  // the fewest marked items a sample can hold
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "calc/PageValues.h"

// The probabilities themselves, not the page's arithmetic: single = P(X = k),
// cumulative = P(X <= k), each within kTrueRelativeError of its own size, or
// within kDeepTailRelativeError for values below kDeepTail, where the
// saddle-point exponent (up to 1.1e4) carries its own rounding. Against the
// exact sums of tests/calc/true_values.py, 74 inputs across all methods, the
// error is at most 1.0e-16 of a value's size, and 1.18e-15 in the six values
// below kDeepTail (1e-394 to 1e-4522), with Debian 12's libraries;
// TrueProbabilityTest holds them to 1.5e-16 and 1.5e-15.
// The library's distributions serve small inputs; beyond, SaddlePoint.cpp and
// LotFromBinomials.cpp.
inline constexpr long double kTrueRelativeError = 0x1p-50L;
inline constexpr long double kDeepTail = 0x1p-1000L;
inline constexpr long double kDeepTailRelativeError = 0x1p-48L;

// The largest inputs the library's distributions serve. Its hypergeometric
// builds its probabilities from exact prime factorisations up to its last
// prime, 104729, but at that very lot it is already off by 6.9e-15; up to
// kLibraryLot it agrees with the exact values to 1e-18. Its binomial loses
// accuracy as n grows: within 1e-18 up to kLibraryTrials, 1.7e-15 at
// n = 675084. Measured with Boost 1.74; TrueProbabilityTest holds the errors
// within the range to 2e-18 and those beyond to at least 1e-15.
inline constexpr std::int32_t kLibraryLot = 100000;
inline constexpr std::int32_t kLibraryTrials = 10000;

// Binomial with n trials and the success probability p as given.
PageValues TrueBinomial(std::int32_t n, std::int32_t k, double p);

// Hypergeometric: a sample of n from a lot of N that holds M marked items.
PageValues TrueHypergeometric(std::int32_t N, std::int32_t n, std::int32_t M, std::int32_t m);

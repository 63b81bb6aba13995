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
// below kDeepTail (1e-394 to 1e-4522); TrueProbabilityTest holds them to
// 1.1e-16 and 1.2e-15.
// The library's distributions serve small inputs; beyond, SaddlePoint.cpp and
// LotFromBinomials.cpp.
inline constexpr long double kTrueRelativeError = 0x1p-50L;
inline constexpr long double kDeepTail = 0x1p-1000L;
inline constexpr long double kDeepTailRelativeError = 0x1p-48L;

// Binomial with n trials and the success probability p as given.
PageValues TrueBinomial(std::int32_t n, std::int32_t k, double p);

// Hypergeometric: a sample of n from a lot of N that holds M marked items.
PageValues TrueHypergeometric(std::int32_t N, std::int32_t n, std::int32_t M, std::int32_t m);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Whether the page's calculation fails in exact arithmetic too: every operation
// exact, the lot's share M / N exact, the same order of operations and the
// same extended range. A fault of the prescribed arithmetic that exact
// arithmetic does not share was made by rounding alone.
//
// Binomial: the running product of BinomCoefficient passes the range, that is
// C(n, a) beyond the largest extended for some a <= k; nothing else can fail,
// since every exact partial sum is a probability.
bool BinomialFaultsExactly(std::int32_t n, std::int32_t k);

// Hypergeometric, for P(X <= m) and, when m > 0, P(X <= m - 1): where a sample
// must hold marked items (n > N - M), a ratio sum that reaches m >= n - (N - M)
// divides by the exactly zero divisor of its factor n - (N - M) - 1; otherwise
// the ratio sum plus one, P(X <= m) / P(X = 0) exactly, passes the range (it
// is at least every ratio and every partial product it holds).
bool HypergeometricFaultsExactly(std::int32_t N, std::int32_t n, std::int32_t M, std::int32_t m);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "calc/PageValues.h"

// b(k; n, s) = C(n, k) s^k (1 - s)^(n - k) in the saddle-point form, for any
// n up to 2^31 and s in (0, 1); 0 outside 0 <= k <= n.
long double BinomialProbability(std::int64_t n, std::int64_t k, long double s);

// The binomial's P(X = k) and P(X <= k) for many trials, from the probability
// above and its far tail.
PageValues SaddlePointBinomial(std::int32_t n, std::int32_t k, double p);

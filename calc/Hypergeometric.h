// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "calc/Checked.h"
#include "calc/HypergeometricSetUp.h"
#include "calc/LongWork.h"
#include "calc/PageValues.h"

// The hypergeometric arithmetic of the calculator page, its prescribed order of
// operations and rounding: every operation rounds to extended (Extended.h); the lot
// enters through N and the double p = M / N (see HypergeometricSetUp.h). The functions return the very bits of the
// plain step-by-step formulas, without rebuilding every ratio. Run them under a FloatEnvironment: they leave exception
// flags raised. Their loops count their steps in `work`.

// The product over a = a0 ... b of 1 - p / (1 - (c - a) / N), 1 for b < a0;
// P(X = 0) when called as (1, n, n, N, M / N). Needs 0 <= c - a < N and p >= 0.
Checked<Extended> HypProbZero(std::int32_t a0, std::int32_t b, std::int32_t c, std::int32_t N, double p,
                              LongWork work = {});

// P(X = b) / P(X = 0) as the running product over a = a0 ... b of t / u with
// t = (p - (b - a) / N) * (c - b + a), u = ((1 - p) - (c - b + a - 1) / N) * (b - a + 1);
// for b = 1 the single quotient (c * p) / ((1 - p) - (c - 1) / N); 1 for b < a0.
Checked<Extended> HypRatio(std::int32_t a0, std::int32_t b, std::int32_t c, std::int32_t N, double p,
                           LongWork work = {});

// Sum over a = a0 ... b, in this order, of HypRatio(1, a, c, N, p); 0 for b < a0. Needs a0 >= 1.
Checked<Extended> HypRatioSum(std::int32_t a0, std::int32_t b, std::int32_t c, std::int32_t N, double p,
                              LongWork work = {});

// P(X <= m): 1 when m / N >= p, 0 when 1 - (n - m - 1) / N <= p, else
// HypProbZero(1, n, n, N, p) * (HypRatioSum(1, m, n, N, p) + 1), the sum plus
// one formed first (before P(X = 0)). Needs 1 <= n < N, 0 <= m <= n, 0 < p < 1.
Checked<Extended> HypCumulative(std::int32_t N, std::int32_t n, std::int32_t m, double p, LongWork work = {});

// Which of the three rules of HypCumulative gives P(X <= m) (see HypergeometricSetUp.h).
CumulativeRule ChooseCumulativeRule(std::int32_t N, std::int32_t n, std::int32_t m, double p);

// The page's two values as the arithmetic gives them, with p = MarkedShare(N, M):
// cumulative = double(HypCumulative(N, n, m, p)), single = cumulative -
// HypCumulative(N, n, m - 1, p) for m > 0, else the cumulative.
// Inputs validated: 1 <= n < N, 1 <= M < N, 0 <= m <= n.
PageOutcome HypergeometricPrescribed(std::int32_t N, std::int32_t n, std::int32_t M, std::int32_t m,
                                     LongWork work = {});

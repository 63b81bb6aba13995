// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "calc/Checked.h"
#include "calc/LongWork.h"
#include "calc/PageValues.h"

// The binomial arithmetic of the calculator page, its prescribed order of
// operations and rounding: every operation rounds to extended (Extended.h), double(v) rounds to a double (kept
// subnormal, never flushed). The functions return the very bits of the plain
// step-by-step formulas, without rebuilding every power and coefficient.
// Run them under a FloatEnvironment: they leave inexact and underflow flags raised.
// Their loops count their steps in `work`.

// r = 1, then k times r <- double(r * x), the product in extended; 1 for k <= 0.
Checked<double> PowerOf(double x, std::int32_t k, LongWork work = {});

// n for b = 1; 1 for b < a0; else the running product of (n - a + 1) / a for
// a = a0 ... b, each quotient formed first. Needs a0 >= 1.
Checked<Extended> BinomCoefficient(std::int32_t a0, std::int32_t b, std::int32_t n, LongWork work = {});

// Sum over a = a0 ... b, in this order, of (v * u) * c with c = BinomCoefficient(1, a, n),
// u = PowerOf(double(1 - p), n - a), v = PowerOf(p, a). Needs 1 <= a0 and b <= n, 0 < p < 1.
Checked<Extended> BinomPartialSum(std::int32_t a0, std::int32_t b, std::int32_t n, double p, LongWork work = {});

// P(X <= k) as PowerOf(double(1 - p), n) + BinomPartialSum(1, k, n, p). Needs 0 <= k <= n, 0 < p < 1.
Checked<Extended> BinomCumulative(std::int32_t n, std::int32_t k, double p, LongWork work = {});

// The page's two values as the arithmetic gives them: cumulative =
// double(BinomCumulative(n, k, p)), single = cumulative - BinomCumulative(n, k - 1, p)
// for k > 0, else the cumulative. Inputs validated: 1 <= n, 0 <= k <= n, 0 < p < 1.
PageOutcome BinomialPrescribed(std::int32_t n, std::int32_t k, double p, LongWork work = {});

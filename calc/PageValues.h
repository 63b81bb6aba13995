// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

#include "calc/FloatError.h"
#include "calc/LongWork.h"

// How a shown value comes about. Five notions of "the value" meet here:
//  - the step-by-step formulas (tests/calc/reference/PlainFormulas.h): every power,
//    coefficient and ratio rebuilt from scratch, in the prescribed order; the
//    reference the prescribed arithmetic is tested against, bit for bit;
//  - the prescribed arithmetic, BinomialPrescribed and HypergeometricPrescribed
//    (Binomial.h, Hypergeometric.h): the same bits and the same faults, fast;
//  - the true probabilities, TrueBinomial and TrueHypergeometric
//    (TrueProbability.h), good to far below the last shown decimal;
//  - the faults of exact arithmetic, BinomialFaultsExactly and
//    HypergeometricFaultsExactly (ExactFaults.h): whether a fault of the
//    prescribed arithmetic belongs to the calculation or only to its rounding;
//  - the page values, BinomialPageValues and HypergeometricPageValues below:
//    what the panels show, each value chosen by ShownValue.

// The two numbers a calculator panel shows: the single probability P(X=k) or
// P(X=m), and the cumulative probability P(X<=k) or P(X<=m).
struct PageValues {
    long double single = 0;
    long double cumulative = 0;
};

// Either both values, or the floating-point fault that ended the calculation.
struct PageOutcome {
    std::optional<FloatError> error;
    PageValues values;
};

// The prescribed value where it keeps the page's promise, else the true
// probability (see PageValues.cpp).
long double ShownValue(long double prescribed, long double truth);

// The page values: the prescribed arithmetic's values where they keep the
// promise, true probabilities where they do not, and the prescribed
// arithmetic's fault only where exact arithmetic fails too. No exception flag
// is left raised, and the caller's rounding and precision settings are kept.
// The long loops report to `work`, and a stop from its shell leaves as CalculationStopped.

// Inputs already validated: 1 <= n, 0 <= k <= n, 0 < p < 1.
PageOutcome BinomialPageValues(std::int32_t n, std::int32_t k, double p, LongWork work = {});

// Inputs already validated: 1 <= n < N, 1 <= M < N, 0 <= m <= n.
PageOutcome HypergeometricPageValues(std::int32_t N, std::int32_t n, std::int32_t M, std::int32_t m,
                                     LongWork work = {});

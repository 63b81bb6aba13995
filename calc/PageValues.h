#pragma once

#include <cstdint>
#include <optional>

#include "calc/FloatError.h"
#include "calc/LongWork.h"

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

// Both calculations give the values of the page's own arithmetic, except where
// one is further from the true probability than that arithmetic's rounding can
// explain, which is then replaced by the true probability; a floating-point
// fault is reported as the arithmetic meets it first. No exception flag is left
// raised, and the caller's rounding and precision settings are kept. The long loops
// report to `work`, and a stop from its shell leaves as CalculationStopped.

// Inputs already validated: 1 <= n, 0 <= k <= n, 0 < p < 1.
PageOutcome BinomialPageValues(std::int32_t n, std::int32_t k, double p, LongWork work = {});

// Inputs already validated: 1 <= n < N, 1 <= M < N, 0 <= m <= n.
PageOutcome HypergeometricPageValues(std::int32_t N, std::int32_t n, std::int32_t M, std::int32_t m,
                                     LongWork work = {});

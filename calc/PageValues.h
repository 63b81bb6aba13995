#pragma once

#include <cstdint>
#include <optional>

#include "calc/FloatError.h"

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

// Inputs already validated: 1 <= n, 0 <= k <= n, 0 < p < 1.
PageOutcome BinomialPageValues(std::int32_t n, std::int32_t k, double p);

// Inputs already validated: 1 <= n < N, 1 <= M < N, 0 <= m <= n.
PageOutcome HypergeometricPageValues(std::int32_t N, std::int32_t n, std::int32_t M, std::int32_t m);

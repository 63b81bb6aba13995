// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/calc/reference/RatioSumProbes.h"

#include "calc/RatioSummation.h"

Checked<Extended> HypRatioSumKeeping(std::int32_t storedFactors, std::int32_t a0, std::int32_t b, std::int32_t c,
                                     std::int32_t N, double p) {
    LongWork work;
    const auto sums = hypergeometric::SumRatios(a0, b, c, N, p, work, storedFactors);
    if (sums.error) return Fault<Extended>(*sums.error);
    return {sums.value.upToLast, std::nullopt};
}

std::int32_t RatiosLeftOut(std::int32_t a0, std::int32_t b, std::int32_t c, std::int32_t N, double p) {
    LongWork work;
    return hypergeometric::SumRatios(a0, b, c, N, p, work).value.leftOut;
}

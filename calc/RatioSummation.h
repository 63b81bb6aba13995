// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "calc/Checked.h"
#include "calc/LongWork.h"
#include "calc/RatioFactors.h"

namespace hypergeometric {

struct RatioSums {
    Extended upToPrevious = 0;  // HypRatioSum(a0, b - 1, ...)
    Extended upToLast = 0;      // HypRatioSum(a0, b, ...)
    std::int32_t leftOut = 0;   // ratios proved too small to change the sum, and not built
};

// The ratio sums HypRatioSum(a0, b, ...) and HypRatioSum(a0, b - 1, ...) in one
// pass, with the bits of the plain sum; at most `storable` factors are kept (see
// RatioFactors), the rest formed again where needed.
Checked<RatioSums> SumRatios(std::int32_t a0, std::int32_t b, std::int32_t c, std::int32_t N, double p, LongWork& work,
                             std::int32_t storable = RatioFactors::kStoredFactors);

}  // namespace hypergeometric

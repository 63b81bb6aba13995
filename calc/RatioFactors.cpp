// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/RatioFactors.h"

// Both products run from the top factor down, as the plain formula's loop over
// a = 1 ... b meets the distances b - 1 ... 0.

namespace hypergeometric {

Extended RatioFromFactors(const RatioFactors& factors, std::int32_t top) {
    Extended r = 1;
    factors.Downwards(top, [&r](Extended factor) { r = r * factor; });
    return r;
}

RatioBlock RatiosSideBySide(const RatioFactors& factors, std::int32_t first) {
    RatioBlock r;
    r.fill(1);
    for (std::int32_t j = 1; j < kSideBySide; ++j) {
        for (std::int32_t i = first + j; i > first; --i) r[j] = r[j] * factors[i];
    }
    factors.Downwards(first, [&r](Extended factor) {
        for (auto& product : r) product = product * factor;
    });
    return r;
}

}  // namespace hypergeometric

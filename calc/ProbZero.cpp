// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cmath>

#include "calc/FallingQuotient.h"
#include "calc/Hypergeometric.h"

// P(X = 0) as the product over a = a0 ... b of the factors 1 - z, z = p / w,
// w = 1 - q, q = (c - a) / N, each step rounded to extended in this order: the
// divisor w is itself rounded, so z cannot be had by a multiplication, and the
// product rounds after every factor. Worked case: N = 20, n = 10, p = 0.35
// (M = 7) gives the factors 1 - 0.35 / (1 - 9 / 20) ... 1 - 0.35 / 1, whose
// product is near C(13, 10) / C(20, 10) = 0.0015479876...

namespace {

using hypergeometric::FallingQuotient;

// z = p / (1 - (c - a) / N), the part of the factor 1 - z of P(X = 0) that falls with a.
Extended ZeroQuotient(std::int32_t a, std::int32_t c, std::int32_t N, double p) {
    const Extended q = static_cast<Extended>(c - a) / N;
    const Extended w = 1 - q;
    return p / w;
}

// The factors of P(X = 0) go in blocks between checks: a product that reaches
// zero stays zero, and one that overflows stays beyond the range (infinite, or
// not a number after a zero factor), so one look per block finds what a look
// after every factor would, and the x87 unit is spared the comparisons.
//
// What is left limits the pace: z = p / w is an extended division whose
// divisor w = 1 - q is itself rounded, so it cannot become a multiplication
// without changing bits; the divider takes one about every few cycles. The
// factors do not depend on each other, so their divisions overlap; the
// product's own chain is one multiplication per factor.
constexpr std::int64_t kProbZeroBlock = 8;

// r times `count` factors 1 - p / (1 - q), q falling with them, all with c - a >= 1.
Extended FallingFactors(Extended r, std::int64_t count, FallingQuotient& quotient, double p) {
    FallingQuotient q = quotient;  // kept in registers
    const auto factor = [&q, p] {
        const Extended w = 1 - q.Value();
        return 1 - p / w;
    };
    if (count == kProbZeroBlock) {
        for (std::int64_t i = 0; i < kProbZeroBlock; ++i, q.Fall()) r = r * factor();
    } else {
        for (std::int64_t i = 0; i < count; ++i, q.Fall()) r = r * factor();
    }
    quotient = q;
    return r;
}

// r times the factors 1 - z of P(X = 0) for a = from ... end - 1, each quotient divided.
Extended DividedFactors(Extended r, std::int64_t from, std::int64_t end, std::int32_t c, std::int32_t N, double p) {
    for (std::int64_t a = from; a < end; ++a) r = r * (1 - ZeroQuotient(static_cast<std::int32_t>(a), c, N, p));
    return r;
}

// How many of the factors a = from ... to are negative. Each is negative when its
// quotient z passes 1, and z only falls as a grows (rounding keeps the order), so
// the negative ones come first.
std::int64_t NegativeFactors(std::int64_t from, std::int64_t to, std::int32_t c, std::int32_t N, double p) {
    std::int64_t low = from;
    std::int64_t high = to + 1;
    while (low < high) {
        const std::int64_t middle = low + (high - low) / 2;
        if (ZeroQuotient(static_cast<std::int32_t>(middle), c, N, p) > 1) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low - from;
}

}  // namespace

Checked<Extended> HypProbZero(std::int32_t a0, std::int32_t b, std::int32_t c, std::int32_t N, double p,
                              LongWork work) {
    if (b < a0) return {Extended(1), std::nullopt};
    Extended r = 1;
    FallingQuotient q(c - a0, N);
    for (std::int64_t a = a0; a <= b;) {
        const std::int64_t end = std::min<std::int64_t>(a + kProbZeroBlock, std::int64_t{b} + 1);
        // The factor with c - a = 0, the last of all if any, has q = 0 exactly.
        r = end <= c ? FallingFactors(r, end - a, q, p) : DividedFactors(r, a, end, c, N, p);
        work.Done(end - a);
        a = end;
        if (r == 0) {
            // Nothing can change but the sign: the zero passes through the rest.
            const bool flips = NegativeFactors(a, b, c, N, p) % 2 != 0;
            return {flips ? -r : r, std::nullopt};
        }
        if (!IsFinite(r)) return Fault<Extended>(FloatError::Overflow);
    }
    return {r, std::nullopt};
}

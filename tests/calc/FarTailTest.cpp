// SPDX-License-Identifier: GPL-3.0-or-later
// The far tail's step-ratio recurrence against the same tail built from an
// exactly computed term at every step: the drift FarTail.h bounds.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "calc/FarTail.h"
#include "calc/FloatEnvironment.h"
#include "calc/SaddlePoint.h"

namespace {

// The bound FarTail.h derives, and the largest drift these cases show, with room
// for another version of the maths library.
constexpr long double kDriftBound = 0x1p-54L;
constexpr long double kLargestDriftSeen = 3e-18L;  // 1.95e-18 (2^-58.8) with Debian 12's libm

struct TailCase {
    std::int32_t n, k;
    double p;
};

constexpr TailCase kTails[] = {
    {100000000, 49990000, 0.5},     // two spreads below the mean
    {2147483647, 1073700000, 0.5},  // the largest n
    {1000000, 999000, 0.999},       // above the mode: 1 - the upper tail
    {675084, 19486, 0.03},
};

// P(X <= k) with every term from BinomialProbability, summed as Tail sums them.
long double ExactTermsCumulative(const TailCase& c) {
    const long double s = c.p;
    const auto mode = static_cast<std::int64_t>(std::floor((static_cast<long double>(c.n) + 1) * s));
    const int step = c.k < mode ? -1 : +1;
    long double sum = 0;
    for (std::int64_t x = step < 0 ? c.k : c.k + 1; x >= 0 && x <= c.n; x += step) {
        const long double term = BinomialProbability(c.n, x, s);
        sum += term;
        if (term <= sum * far_tail::kNegligible) break;
    }
    return step < 0 ? sum : 1 - sum;
}

TEST(FarTail, RecurrenceDriftsLessThanItsBound) {
    const FloatEnvironment environment;
    long double largest = 0;
    for (const auto& c : kTails) {
        const long double drift =
            std::fabs(SaddlePointBinomial(c.n, c.k, c.p).cumulative / ExactTermsCumulative(c) - 1);
        EXPECT_LE(drift, kDriftBound) << "n=" << c.n << " k=" << c.k;
        largest = std::max(largest, drift);
    }
    EXPECT_LE(largest, kLargestDriftSeen);
}

}  // namespace

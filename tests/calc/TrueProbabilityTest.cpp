// SPDX-License-Identifier: GPL-3.0-or-later
// The true probabilities against exact sums.

#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "calc/FloatEnvironment.h"
#include "calc/LotFromBinomials.h"
#include "calc/TrueProbability.h"
#include "tests/calc/TrueValues.h"

namespace {

::testing::AssertionResult Close(long double value, long double exact) {
    const long double relative = std::fabs(exact) < kDeepTail ? kDeepTailRelativeError : kTrueRelativeError;
    if (std::fabs(value - exact) <= std::fabs(exact) * relative) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hexfloat << value << " vs exact " << exact << ", relative error "
                                         << std::fabs(value / exact - 1);
}

TEST(TrueProbability, BinomialMatchesExactSums) {
    const FloatEnvironment environment;
    for (const auto& c : kBinomialTruths) {
        SCOPED_TRACE(::testing::Message() << "n=" << c.n << " k=" << c.k << " p=" << std::hexfloat << c.p);
        const PageValues v = TrueBinomial(c.n, c.k, c.p);
        EXPECT_TRUE(Close(v.single, c.single));
        EXPECT_TRUE(Close(v.cumulative, c.cumulative));
    }
}

TEST(TrueProbability, HypergeometricMatchesExactSums) {
    const FloatEnvironment environment;
    for (const auto& c : kHypergeometricTruths) {
        SCOPED_TRACE(::testing::Message() << "N=" << c.N << " n=" << c.n << " M=" << c.M << " m=" << c.m);
        const PageValues v = TrueHypergeometric(c.N, c.n, c.M, c.m);
        EXPECT_TRUE(Close(v.single, c.single));
        EXPECT_TRUE(Close(v.cumulative, c.cumulative));
    }
}

// The lot built from binomials agrees with the exact small-lot method wherever
// both work, across the support and outside it.
TEST(TrueProbability, LotFromBinomialsAgreesWithSmallLots) {
    const FloatEnvironment environment;
    for (std::int32_t m : {0, 1, 5, 20, 41, 60, 99, 100}) {
        const PageValues exact = TrueHypergeometric(1000, 300, 100, m);
        const PageValues built = HypergeometricFromBinomials(1000, 300, 100, m);
        EXPECT_TRUE(Close(built.single, exact.single)) << "m=" << m;
        EXPECT_TRUE(Close(built.cumulative, exact.cumulative)) << "m=" << m;
    }
    // A sample that must hold marked items: below the support everything is 0.
    for (std::int32_t m : {0, 8, 9, 10}) {
        const PageValues exact = TrueHypergeometric(20, 15, 14, m);
        const PageValues built = HypergeometricFromBinomials(20, 15, 14, m);
        EXPECT_TRUE(Close(built.single, exact.single)) << "m=" << m;
        EXPECT_TRUE(Close(built.cumulative, exact.cumulative)) << "m=" << m;
    }
}

}  // namespace

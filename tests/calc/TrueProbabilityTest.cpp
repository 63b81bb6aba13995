// SPDX-License-Identifier: GPL-3.0-or-later
// The true probabilities against exact sums.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/hypergeometric.hpp>
#include <gtest/gtest.h>

#include "calc/FloatEnvironment.h"
#include "calc/LotFromBinomials.h"
#include "calc/QuietPolicy.h"
#include "calc/SaddlePoint.h"
#include "calc/TrueProbability.h"
#include "tests/calc/SameBits.h"
#include "tests/calc/TrueValues.h"

namespace {

// The largest errors measured against the exact sums of TrueValues.h, held
// here so that the figures TrueProbability.h quotes stay true, with room for
// other versions of the maths libraries.
constexpr long double kLargestError = 1.5e-16L;
constexpr long double kLargestDeepTailError = 1.5e-15L;

// Each value within its promised share of the exact one; the largest share seen kept.
class Closeness {
public:
    ::testing::AssertionResult operator()(long double value, long double exact) {
        const bool deep = std::fabs(exact) < kDeepTail;
        const long double error = std::fabs(value - exact);
        const long double share = error == 0 ? 0 : error / std::fabs(exact);  // any error of an exact 0 fails
        long double& worst = deep ? worstDeepTail_ : worst_;
        worst = std::max(worst, share);
        if (share <= (deep ? kDeepTailRelativeError : kTrueRelativeError)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << std::hexfloat << value << " vs exact " << exact << ", relative error " << share;
    }
    void ExpectWithinTheLargestErrorsSeen() const {
        EXPECT_LE(worst_, kLargestError);
        EXPECT_LE(worstDeepTail_, kLargestDeepTailError);
    }

private:
    long double worst_ = 0;
    long double worstDeepTail_ = 0;
};

TEST(TrueProbability, BinomialMatchesExactSums) {
    const FloatEnvironment environment;
    Closeness close;
    for (const auto& c : kBinomialTruths) {
        SCOPED_TRACE(::testing::Message() << "n=" << c.n << " k=" << c.k << " p=" << std::hexfloat << c.p);
        const PageValues v = TrueBinomial(c.n, c.k, c.p);
        EXPECT_TRUE(close(v.single, c.single));
        EXPECT_TRUE(close(v.cumulative, c.cumulative));
    }
    close.ExpectWithinTheLargestErrorsSeen();
}

TEST(TrueProbability, HypergeometricMatchesExactSums) {
    const FloatEnvironment environment;
    Closeness close;
    for (const auto& c : kHypergeometricTruths) {
        SCOPED_TRACE(::testing::Message() << "N=" << c.N << " n=" << c.n << " M=" << c.M << " m=" << c.m);
        const PageValues v = TrueHypergeometric(c.N, c.n, c.M, c.m);
        EXPECT_TRUE(close(v.single, c.single));
        EXPECT_TRUE(close(v.cumulative, c.cumulative));
    }
    close.ExpectWithinTheLargestErrorsSeen();
}

// The saddle-point form alone, against the same exact values: the figures
// SaddlePoint.cpp quotes.
TEST(TrueProbability, SaddlePointFormWithinItsQuotedErrors) {
    constexpr long double kLargestError = 8e-18L, kLargestDeepTailError = 1.5e-15L;
    const FloatEnvironment environment;
    long double worst = 0, worstDeepTail = 0;
    for (const auto& c : kBinomialTruths) {
        if (c.single == 0) continue;
        const long double share = std::fabs(BinomialProbability(c.n, c.k, c.p) / c.single - 1);
        long double& kept = c.single < kDeepTail ? worstDeepTail : worst;
        kept = std::max(kept, share);
    }
    EXPECT_LE(worst, kLargestError);
    EXPECT_LE(worstDeepTail, kLargestDeepTailError);
}

// Why the library serves only small inputs, in the figures TrueProbability.h
// quotes (measured with Boost 1.74): against the same exact values, its errors
// within its range stay small, and beyond it they are large.
TEST(TrueProbability, LibraryWithinItsRangeOnly) {
    using Binomial = boost::math::binomial_distribution<long double, quiet_policy::Quiet>;
    using Hypergeometric = boost::math::hypergeometric_distribution<long double, quiet_policy::Quiet>;
    const FloatEnvironment environment;
    long double inside = 0, beyond = 0;
    for (const auto& c : kBinomialTruths) {
        if (c.single < kDeepTail) continue;
        const long double error = std::fabs(boost::math::pdf(Binomial(c.n, c.p), c.k) / c.single - 1);
        long double& kept = c.n <= kLibraryTrials ? inside : beyond;
        kept = std::max(kept, error);
    }
#ifdef _WIN32
    // Windows' expl and logl, on which the library builds, are a little less exact than glibc's.
    EXPECT_LE(inside, 3e-18L);
#else
    EXPECT_LE(inside, 2e-18L);
#endif
    // The loss beyond the range shows in a long double of 64 bits (x87); binary128's 49 more
    // bits (arm64) hide it at these inputs.
    if (kLongDoubleIsExtended) {
        EXPECT_GE(beyond, 1e-15L);
    }
    long double lotInside = 0, lotBeyond = 0;
    for (const auto& c : kHypergeometricTruths) {
        if (c.N > 2 * kLibraryLot) continue;
        const Hypergeometric lot(c.M, c.n, c.N);
        const long double error = std::fabs(boost::math::pdf(lot, static_cast<unsigned>(c.m)) / c.single - 1);
        long double& kept = c.N <= kLibraryLot ? lotInside : lotBeyond;
        kept = std::max(kept, error);
    }
    EXPECT_LE(lotInside, 2e-18L);
    if (kLongDoubleIsExtended) {
        EXPECT_GE(lotBeyond, 1e-15L);
    }
}

// The lot built from binomials agrees with the exact small-lot method wherever
// both work, across the support and outside it.
TEST(TrueProbability, LotFromBinomialsAgreesWithSmallLots) {
    const FloatEnvironment environment;
    Closeness close;
    for (std::int32_t m : {0, 1, 5, 20, 41, 60, 99, 100}) {
        const PageValues exact = TrueHypergeometric(1000, 300, 100, m);
        const PageValues built = HypergeometricFromBinomials(1000, 300, 100, m);
        EXPECT_TRUE(close(built.single, exact.single)) << "m=" << m;
        EXPECT_TRUE(close(built.cumulative, exact.cumulative)) << "m=" << m;
    }
    // A sample that must hold marked items: below the support everything is 0.
    for (std::int32_t m : {0, 8, 9, 10}) {
        const PageValues exact = TrueHypergeometric(20, 15, 14, m);
        const PageValues built = HypergeometricFromBinomials(20, 15, 14, m);
        EXPECT_TRUE(close(built.single, exact.single)) << "m=" << m;
        EXPECT_TRUE(close(built.cumulative, exact.cumulative)) << "m=" << m;
    }
}

}  // namespace

// The true probabilities against exact sums.

#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "calc/FloatEnvironment.h"
#include "calc/TrueProbability.h"

namespace {

// From tests/calc/true_values.py: exact sums at 60 digits (mpmath), rounded to
// the nearest extended.
struct BinomialCase {
    std::int32_t n, k;
    double p;
    long double single, cumulative;
};
constexpr BinomialCase kBinomial[] = {
    {2000, 1000, 0.5, 0x92231e2edc8f4994p-69L, 0x82488c78bb723d26p-64L},
    {5000, 300, 0.3, 0x97b34073cf999810p-1371L, 0xb238c74ee0b2ee62p-1371L},
    {1000000, 5, 1e-06, 0xc8e8fda78d32ff54p-72L, 0xffd90f55f976faa9p-64L},
    {100000, 1000, 0.01, 0xcfb8101083a9c640p-70L, 0x82271f8d055f65abp-64L},
    {1000, 20, 0.01, 0xeadd74e0eaebe13cp-73L, 0xff9ded34b18a9d3bp-64L},
    {2147483647, 1073700000, 0.5, 0xe299384e6e91b5b6p-82L, 0x918e911767a3aa0fp-68L},
    {2147483647, 21470000, 0.01, 0xd15d2050356d1267p-78L, 0x96a924f2ff0bc7b8p-66L},
    {100000000, 49990000, 0.5, 0xb529e3250a9523fcp-80L, 0xba69ced99b44a203p-69L},
};

struct HypergeometricCase {
    std::int32_t N, n, M, m;
    long double single, cumulative;
};
constexpr HypergeometricCase kHypergeometric[] = {
    {10, 9, 9, 8, 0xe666666666666666p-64L, 0xe666666666666666p-64L},
    {10000, 1000, 100, 20, 0x92794f544288973ap-73L, 0xffce7391fcc967dfp-64L},
    {104729, 50000, 30000, 14300, 0xaa7989e99bc07975p-71L, 0xc2f3ce6b9dfee8cfp-65L},
    {104730, 50000, 30000, 14300, 0xaa92befb6fed6767p-71L, 0xc3514ec9ead3e0fcp-65L},
    {200000, 20000, 2000, 200, 0xf4b769a9c4ecb8c3p-69L, 0x84d26880b5151b14p-64L},
    {2147483647, 1000000, 1000000, 500, 0xa9b39988e2047b87p-71L, 0xf210b1ce63fa7420p-64L},
    {2147483647, 1073741823, 1073741823, 536840000, 0x8380393f95b388a6p-83L, 0xf9f2adb6cd53e3cdp-72L},
    {2147483647, 100000, 1073741823, 49800, 0x9498d1512d7ab119p-73L, 0xd3ff441cfaddb893p-67L},
};

::testing::AssertionResult Close(long double value, long double exact) {
    if (std::fabs(value - exact) <= std::fabs(exact) * kTrueRelativeError) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hexfloat << value << " vs exact " << exact << ", relative error "
                                         << std::fabs(value / exact - 1);
}

TEST(TrueProbability, BinomialMatchesExactSums) {
    const FloatEnvironment environment;
    for (const auto& c : kBinomial) {
        const PageValues v = TrueBinomial(c.n, c.k, c.p);
        EXPECT_TRUE(Close(v.single, c.single)) << "n=" << c.n << " k=" << c.k;
        EXPECT_TRUE(Close(v.cumulative, c.cumulative)) << "n=" << c.n << " k=" << c.k;
    }
}

TEST(TrueProbability, HypergeometricMatchesExactSums) {
    const FloatEnvironment environment;
    for (const auto& c : kHypergeometric) {
        const PageValues v = TrueHypergeometric(c.N, c.n, c.M, c.m);
        EXPECT_TRUE(Close(v.single, c.single)) << "N=" << c.N << " m=" << c.m;
        EXPECT_TRUE(Close(v.cumulative, c.cumulative)) << "N=" << c.N << " m=" << c.m;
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

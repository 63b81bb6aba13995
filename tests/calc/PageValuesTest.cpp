// The page's values: its own arithmetic's bits (the same as the plain formulas',
// see BitIdentityTest) where they are probabilities,
// the true probabilities where the arithmetic produces what its rounding cannot
// explain, and the arithmetic's faults as they are.

#include <cmath>
#include <cstdint>
#include <optional>

#include <gtest/gtest.h>

#include "calc/Binomial.h"
#include "calc/FloatEnvironment.h"
#include "calc/Hypergeometric.h"
#include "calc/PageValues.h"
#include "calc/TrueProbability.h"
#include "tests/calc/SameBits.h"

namespace {

enum class Shown { Own, True };

struct Expected {
    std::optional<FloatError> error;
    Shown single = Shown::Own;
    Shown cumulative = Shown::Own;
};

constexpr Expected kOwn{};
constexpr Expected kTrue{std::nullopt, Shown::True, Shown::True};
constexpr Expected kOverflow{FloatError::Overflow};

void ExpectShown(long double shown, Shown kind, long double own, long double truth, const char* name) {
    if (kind == Shown::Own) {
        EXPECT_TRUE(SameBits(shown, own)) << name << std::hexfloat << ": " << shown << ", own " << own;
    } else {
        EXPECT_TRUE(SameBits(shown, truth)) << name << std::hexfloat << ": " << shown << ", true " << truth;
        EXPECT_FALSE(SameBits(shown, own)) << name << " is its own value";
    }
}

void Check(const PageOutcome& page, const PageOutcome& own, const PageValues& truth, const Expected& expected) {
    ASSERT_EQ(page.error, expected.error);
    ASSERT_EQ(own.error, expected.error);
    if (page.error) return;
    ExpectShown(page.values.single, expected.single, own.values.single, truth.single, "single");
    ExpectShown(page.values.cumulative, expected.cumulative, own.values.cumulative, truth.cumulative, "cumulative");
}

struct BinomialCase {
    std::int32_t n, k;
    double p;
    Expected expected;
};

constexpr BinomialCase kBinomial[] = {
    {1000, 20, 0.01, kOwn},       // the page's initial inputs
    {1000, 0, 0.01, kOwn},        // k = 0: both are double((1 - p)^n)
    {1, 1, 0.3, kOwn},            // the coefficient's b = 1 branch: (1 - p) + p
    {50, 50, 0.3, kOwn},          // k = n: all n + 1 terms
    {1500, 750, 0.5, kOwn},       // powers just short of the subnormal range
    {10000, 100, 0.01, kOwn},
    {1000000, 5, 0.000001, kOwn}, // q^n off by n times the rounding of q: still rounding
    {3000000, 5, 0.5, kOwn},      // every power of 1 - p is zero, and so is the truth
    {2147483647, 0, 0.5, kOwn},   // the largest n: loops bounded by 2^31 - 1 end
    {2147483647, 5, 0.5, kOwn},
    {5000, 300, 0.3, kTrue},      // stuck subnormal powers: about 1e11 for both
    {2000, 1000, 0.5, {std::nullopt, Shown::Own, Shown::True}},  // powers fallen to zero
    {100000, 1000, 0.01, kTrue},  // 0.99^99000 stuck at a subnormal
    {20000, 10000, 0.5, kOverflow},  // the coefficient passes the extended range
    {4000, 900, 0.485, kOverflow},   // a sum past the double range, stored to a double
};

TEST(PageValues, Binomial) {
    for (const auto& c : kBinomial) {
        SCOPED_TRACE(::testing::Message() << "n=" << c.n << " k=" << c.k << " p=" << c.p);
        const PageOutcome page = BinomialPageValues(c.n, c.k, c.p);
        const FloatEnvironment environment;
        Check(page, BinomialPrescribed(c.n, c.k, c.p), TrueBinomial(c.n, c.k, c.p), c.expected);
    }
}

struct HypergeometricCase {
    std::int32_t N, n, M, m;
    Expected expected;
};

constexpr HypergeometricCase kHypergeometric[] = {
    {10000, 1000, 100, 20, kOwn},     // the page's initial inputs
    {20, 10, 7, 7, kOwn},             // rule 1 for m, the product for m - 1
    {100, 10, 3, 5, kOwn},            // rule 1 for m and m - 1: 1 and 0
    {20, 15, 18, 12, kOwn},           // rule 2 for m and m - 1: 0 and 0
    {100, 10, 1, 1, kOwn},            // m = M missing rule 1 (1/100 rounds up): computed, 1
    {1000, 100, 50, 0, kOwn},         // m = 0: P(X = 0) itself
    {200000, 20000, 2000, 200, kOwn}, // a lot beyond the library's exact range
    {10, 9, 9, 8, kTrue},             // a product of rounding residues: 0.9017 for 0.9
    {4, 3, 2, 1, {FloatError::DivisionByZero}},  // the residue is exactly zero
    {300000, 150000, 150000, 1100, kOverflow},   // P(X = 0) vanishes, the ratios overflow
};

TEST(PageValues, Hypergeometric) {
    for (const auto& c : kHypergeometric) {
        SCOPED_TRACE(::testing::Message() << "N=" << c.N << " n=" << c.n << " M=" << c.M << " m=" << c.m);
        const PageOutcome page = HypergeometricPageValues(c.N, c.n, c.M, c.m);
        const FloatEnvironment environment;
        Check(page, HypergeometricPrescribed(c.N, c.n, c.M, c.m), TrueHypergeometric(c.N, c.n, c.M, c.m), c.expected);
    }
}

// What the replaced values were: the arithmetic's own numbers as described for
// these inputs, next to what the page now shows.
TEST(PageValues, ReplacedValuesAreTheDescribedFaults) {
    const FloatEnvironment environment;
    const PageValues stuck = BinomialPrescribed(5000, 300, 0.3).values;
    EXPECT_GT(stuck.single, 1e10L);
    EXPECT_LT(stuck.cumulative, 1e12L);
    EXPECT_LT(TrueBinomial(5000, 300, 0.3).cumulative, 1e-300L);

    const PageValues residue = HypergeometricPrescribed(10, 9, 9, 8).values;
    EXPECT_GT(std::fabs(residue.cumulative - 0.9L), 1e-3L);
    EXPECT_LT(std::fabs(residue.cumulative - 0.9L), 1e-2L);
    EXPECT_LT(std::fabs(HypergeometricPageValues(10, 9, 9, 8).values.cumulative - 0.9L), 1e-18L);

    const long double zeroPowers = BinomialPrescribed(2000, 1000, 0.5).values.cumulative;
    const long double truth = BinomialPageValues(2000, 1000, 0.5).values.cumulative;
    EXPECT_GT(std::fabs(zeroPowers - truth), 1e-4L);
    EXPECT_LT(std::fabs(zeroPowers - truth), 1e-3L);
}

// The single probability of the rule-1 case agrees with C(13, 3) / C(20, 10) to
// all twelve shown decimals.
TEST(PageValues, RuleOneSingleMatchesTheExactProbability) {
    const PageOutcome page = HypergeometricPageValues(20, 10, 7, 7);
    EXPECT_EQ(page.values.cumulative, 1);
    EXPECT_NEAR(static_cast<double>(page.values.single), 286.0 / 184756.0, 5e-13);
}

}  // namespace

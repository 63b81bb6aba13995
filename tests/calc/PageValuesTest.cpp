// SPDX-License-Identifier: GPL-3.0-or-later
// The page's values: the prescribed arithmetic's own bits (the same as the
// step-by-step formulas', see BitIdentityTest) where they keep the promise --
// within 1e-10 of the true probability, shown in [0, 1] -- the true
// probabilities where they do not, and faults only where exact arithmetic
// fails too.

#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include <gtest/gtest.h>

#include "calc/Binomial.h"
#include "calc/FloatEnvironment.h"
#include "calc/Hypergeometric.h"
#include "calc/PageValues.h"
#include "calc/TrueProbability.h"
#include "tests/calc/PlainOutcomes.h"
#include "tests/calc/SameBits.h"

namespace {

enum class Shown { Own, True };

struct Expected {
    std::optional<FloatError> error;            // of the page
    std::optional<FloatError> prescribedError;  // of the prescribed arithmetic
    Shown single = Shown::Own;
    Shown cumulative = Shown::Own;
};

constexpr Expected kOwn{};
constexpr Expected kTrue{std::nullopt, std::nullopt, Shown::True, Shown::True};
constexpr Expected kTrueCumulative{std::nullopt, std::nullopt, Shown::Own, Shown::True};
// The prescribed arithmetic overflows, exact arithmetic does not: the true values.
constexpr Expected kRoundingOverflow{std::nullopt, FloatError::Overflow, Shown::True, Shown::True};
constexpr Expected kOverflow{FloatError::Overflow, FloatError::Overflow};
constexpr Expected kDivisionByZero{FloatError::DivisionByZero, FloatError::DivisionByZero};

void ExpectShown(long double shown, Shown kind, long double own, long double truth, const char* name) {
    // The text, rounded to twelve decimals, shows a number in [0, 1].
    EXPECT_GT(shown, -5e-13L) << name;
    EXPECT_LT(shown, 1 + 5e-13L) << name;
    EXPECT_LE(std::fabs(shown - truth), 1e-10L) << name;
    if (kind == Shown::Own) {
        EXPECT_TRUE(SameBits(shown, own)) << name << std::hexfloat << ": " << shown << ", own " << own;
    } else {
        EXPECT_TRUE(SameBits(shown, truth)) << name << std::hexfloat << ": " << shown << ", true " << truth;
    }
}

void Check(const PageOutcome& page, const PageOutcome& own, const PageValues& truth, const Expected& expected) {
    ASSERT_EQ(page.error, expected.error);
    ASSERT_EQ(own.error, expected.prescribedError);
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
    {1000, 20, 0.01, kOwn},  // the page's initial inputs
    {1000, 0, 0.01, kOwn},   // k = 0: both are double((1 - p)^n)
    {1, 1, 0.3, kOwn},       // the coefficient's b = 1 branch: (1 - p) + p
    {50, 50, 0.3, kOwn},     // k = n: all n + 1 terms
    {1500, 750, 0.5, kOwn},  // powers just short of the subnormal range
    {10000, 100, 0.01, kOwn},
    {1000000, 5, 0.000001, kOwn},  // q^n off by n times the rounding of q: still rounding
    {3000000, 5, 0.5, kOwn},       // every power of 1 - p is zero, and so is the truth
    {2147483647, 0, 0.5, kOwn},    // the largest n: loops bounded by 2^31 - 1 end
    {2147483647, 5, 0.5, kOwn},
    {5000, 300, 0.3, kTrue},                                   // stuck subnormal powers: about 1e11 for both
    {2000, 1000, 0.5, kTrueCumulative},                        // powers fallen to zero: off by 6e-4
    {100000, 1000, 0.01, kTrue},                               // 0.99^99000 stuck at a subnormal
    {10000000, 100, 2.3245811462402344e-06, kTrueCumulative},  // 0.999999999008 for 1: underflowed powers of p
    {4000, 900, 0.485, kRoundingOverflow},  // stuck powers times coefficients: a sum past the double range
    {6000, 2400, 0.4, kRoundingOverflow},   // P(X <= k) = 0.5079...
    {10000, 3000, 0.3, kRoundingOverflow},
    {16733, 4837, 0.287, kRoundingOverflow},
    {20000, 10000, 0.5, kOverflow},  // C(n, n / 2) = 1.4e6018 itself passes the extended range
};

TEST(PageValues, Binomial) {
    for (const auto& c : kBinomial) {
        SCOPED_TRACE(::testing::Message() << "n=" << c.n << " k=" << c.k << " p=" << c.p);
        const PageOutcome page = BinomialPageValues(c.n, c.k, c.p);
        const FloatEnvironment environment;
        Check(page, BinomialPrescribed(c.n, c.k, c.p), TrueBinomial(c.n, c.k, c.p), c.expected);
    }
}

// The largest n with powers that never reach zero: against the stored outcome
// of the step-by-step formulas, which take minutes (PlainOutcomes.h).
TEST(PageValues, BinomialWalkingTheLargestSample) {
    for (const auto& c : kLongBinomials) {
        SCOPED_TRACE(::testing::Message() << "n=" << c.n << " k=" << c.k << " p=" << c.p);
        const PageOutcome page = BinomialPageValues(c.n, c.k, c.p);
        const FloatEnvironment environment;
        Check(page, c.outcome, TrueBinomial(c.n, c.k, c.p), kTrueCumulative);
    }
}

// Where faults stay, across n and p with k = floor(n p): 'E' the coefficient
// itself, C(n, min(k, n / 2)), passes the extended range and the fault is
// shown; 'r' only rounding overflowed (powers stuck at a subnormal times huge
// coefficients) and the page shows the true probabilities; '.' no fault.
TEST(PageValues, FaultFrontierAcrossSampleSizesAndShares) {
    const double shares[] = {0.1, 0.287, 0.3, 0.4, 0.485, 0.5, 0.6, 0.9};
    struct Row {
        std::int32_t n;
        std::string_view outcomes;  // one per share
    };
    const Row rows[] = {
        {4000, "....r..."},  {5000, "...rr..."},  {10000, ".rrrr..."}, {16000, ".rrrr..."},
        {16733, ".rrrEEEE"}, {18000, ".rrEEEEE"}, {20000, ".EEEEEEE"}, {40000, "EEEEEEEE"},
    };
    for (const Row& row : rows) {
        for (std::size_t i = 0; i < std::size(shares); ++i) {
            const double p = shares[i];
            const auto k = static_cast<std::int32_t>(std::floor(row.n * p));
            SCOPED_TRACE(::testing::Message() << "n=" << row.n << " k=" << k << " p=" << p);
            const PageOutcome page = BinomialPageValues(row.n, k, p);
            const FloatEnvironment environment;
            const PageOutcome own = BinomialPrescribed(row.n, k, p);
            const char expected = row.outcomes[i];
            EXPECT_EQ(own.error.has_value(), expected != '.');
            EXPECT_EQ(page.error.has_value(), expected == 'E');
            if (expected == 'r') {
                EXPECT_TRUE(SameBits(page.values.cumulative, TrueBinomial(row.n, k, p).cumulative));
            }
        }
    }
}

struct HypergeometricCase {
    std::int32_t N, n, M, m;
    Expected expected;
};

constexpr HypergeometricCase kHypergeometric[] = {
    {10000, 1000, 100, 20, kOwn},                      // the page's initial inputs
    {20, 10, 7, 7, kOwn},                              // rule 1 for m, the product for m - 1
    {100, 10, 3, 5, kOwn},                             // rule 1 for m and m - 1: 1 and 0
    {20, 15, 18, 12, kOwn},                            // rule 2 for m and m - 1: 0 and 0
    {100, 10, 1, 1, kOwn},                             // m = M missing rule 1 (1/100 rounds up): computed, 1
    {1000, 100, 50, 0, kOwn},                          // m = 0: P(X = 0) itself
    {200000, 20000, 2000, 200, kOwn},                  // a lot beyond the library's exact range
    {10, 9, 9, 8, kTrue},                              // a product of rounding residues: 0.9017 for 0.9
    {2147483647, 34, 2147483627, 34, kTrue},           // P(X = m) 0.999999673478 for 0.999999683350
    {2162, 2161, 2025, 2023, kRoundingOverflow},       // m below the fewest marked a sample holds: 0 and 0,
    {304830, 151950, 153851, 970, kRoundingOverflow},  // but the rounded p computes the ratios, which overflow
    {4, 3, 2, 1, kDivisionByZero},                     // the residue is exactly zero
    {300000, 150000, 150000, 1100, kOverflow},         // the ratio sum is about 1e5650
};

TEST(PageValues, Hypergeometric) {
    for (const auto& c : kHypergeometric) {
        SCOPED_TRACE(::testing::Message() << "N=" << c.N << " n=" << c.n << " M=" << c.M << " m=" << c.m);
        const PageOutcome page = HypergeometricPageValues(c.N, c.n, c.M, c.m);
        const FloatEnvironment environment;
        Check(page, HypergeometricPrescribed(c.N, c.n, c.M, c.m), TrueHypergeometric(c.N, c.n, c.M, c.m), c.expected);
    }
}

// The margin of the promise: 1e-10, less the text's rounding of 5e-13 and the
// true value's own error; and the interval the text must show.
TEST(PageValues, ShownValueKeepsThePrescribedValueWithinTheMargin) {
    struct Case {
        long double prescribed, truth, shown;
    };
    const Case cases[] = {
        {0.5L + 9.94e-11L, 0.5L, 0.5L + 9.94e-11L},
        {0.5L - 9.94e-11L, 0.5L, 0.5L - 9.94e-11L},
        {0.5L + 9.96e-11L, 0.5L, 0.5L},
        {0.5L - 9.96e-11L, 0.5L, 0.5L},
        {1 + 4.9e-13L, 1 - 1e-14L, 1 + 4.9e-13L},  // shows 1,000000000000
        {1 + 5.1e-13L, 1 - 1e-14L, 1 - 1e-14L},
        {-4.9e-13L, 1e-14L, -4.9e-13L},  // shows 0,000000000000
        {-5.1e-13L, 1e-14L, 1e-14L},
        {2, 1 + 1e-18L, 1},  // the true value, put into [0, 1]
        {-1, -1e-19L, 0},
        {1, 1 + 1e-18L, 1},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(SameBits(ShownValue(c.prescribed, c.truth), c.shown))
            << std::hexfloat << c.prescribed << " with truth " << c.truth;
    }
}

// What the replaced values were: the prescribed arithmetic's own numbers for
// these inputs, next to what the page now shows.
TEST(PageValues, ReplacedValuesAreFarFromTheProbabilities) {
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

    // An overflow of rounding alone: the exact sum (tests/calc/true_values.py) is 0.505606666112...
    EXPECT_EQ(BinomialPrescribed(6000, 2400, 0.4).error, FloatError::Overflow);
    EXPECT_NEAR(static_cast<double>(BinomialPageValues(6000, 2400, 0.4).values.cumulative), 0.505606666112, 1e-12);
}

// The single probability of the rule-1 case agrees with C(13, 3) / C(20, 10) to
// all twelve shown decimals.
TEST(PageValues, RuleOneSingleMatchesTheExactProbability) {
    const PageOutcome page = HypergeometricPageValues(20, 10, 7, 7);
    EXPECT_EQ(page.values.cumulative, 1);
    EXPECT_NEAR(static_cast<double>(page.values.single), 286.0 / 184756.0, 5e-13);
}

}  // namespace

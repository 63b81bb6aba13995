// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/CountDistribution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "tests/calc/CountDistributionValues.h"

namespace {

// The cases carry no lot size of their own, so their expected values hold only for this one.
constexpr int kLot = 10000;

CountDistribution Distribution(const CountCase& c) {
    return c.withReplacement ? CountsWithReplacement(kLot, c.M, c.n) : CountsWithoutReplacement(kLot, c.M, c.n);
}

// Within 1e-10 is the promise; the walk keeps far inside it, and relatively so above the
// masses it leaves at zero.
void ExpectClose(long double got, long double exact, const char* what) {
    // The absolute part governs near zero, the relative part elsewhere: an exact 0.5 allows
    // 5.1e-13, an exact 0 allows 1e-14.
    EXPECT_LE(std::fabs(got - exact), 1e-14L + 1e-12L * exact) << what << ": " << static_cast<double>(got);
}

TEST(CountDistribution, MassesAcceptanceMeanAndSpreadAreTheExactOnes) {
    for (const CountCase& c : kCountCases) {
        SCOPED_TRACE(testing::Message() << (c.withReplacement ? "with" : "without") << " M=" << c.M << " n=" << c.n
                                        << " k=" << c.k << " c=" << c.c);
        const CountDistribution d = Distribution(c);
        // One mass for each count from 0 to n. Checked first because the next line indexes masses
        // by k; a failure ends the whole test.
        ASSERT_EQ(d.masses.size(), static_cast<std::size_t>(c.n) + 1);
        ExpectClose(d.masses[c.k], c.mass, "P(X=k)");
        ExpectClose(AcceptanceProbability(d, c.c), c.accepted, "L");
        ExpectClose(d.mean, c.mean, "mean");
        ExpectClose(d.spread, c.spread, "spread");
    }
}

TEST(CountDistribution, MassesLieInTheUnitIntervalAndAddUpToOne) {
    for (const CountCase& c : kCountCases) {
        const CountDistribution d = Distribution(c);
        // A NaN fails too, since both comparisons are then false.
        for (long double m : d.masses) ASSERT_TRUE(m >= 0 && m <= 1);
        // The start value 0.0L makes accumulate add in long double; with 0.0 every partial sum
        // would be rounded to double.
        EXPECT_NEAR(static_cast<double>(std::accumulate(d.masses.begin(), d.masses.end(), 0.0L)), 1.0, 1e-13);
    }
}

TEST(CountDistribution, WithoutReplacementNothingOutsideTheLotsLimits) {
    // 9999 of 10000 balls with 8450 white: at least 8449 white, so everything below is 0.
    const CountDistribution d = CountsWithoutReplacement(kLot, 8450, 9999);
    // Compared exactly: impossible counts must be true zeros, not tiny remainders.
    EXPECT_EQ(d.masses[8448], 0.0L);
    EXPECT_GT(d.masses[8449], 0.0L);
    EXPECT_EQ(AcceptanceProbability(d, 8448), 0.0L);
}

TEST(CountDistribution, AcceptanceAtTheEnds) {
    const CountDistribution d = CountsWithReplacement(kLot, 800, 200);
    // An acceptance number of -1 is valid input: no count is that small.
    EXPECT_EQ(AcceptanceProbability(d, -1), 0.0L);
    // From c = n on, the result must be exactly 1, without the rounding error of a sum.
    EXPECT_EQ(AcceptanceProbability(d, 200), 1.0L);
    // 5000 lies far beyond the last index, 200, and must not be used to read the masses.
    EXPECT_EQ(AcceptanceProbability(d, 5000), 1.0L);
}

}  // namespace

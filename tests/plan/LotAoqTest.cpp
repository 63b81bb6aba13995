// SPDX-License-Identifier: GPL-3.0-or-later
// Rectifying inspection in a lot, and the lot's defectives at qualities typed as decimals.

#include <cstdint>
#include <optional>

#include <gtest/gtest.h>

#include "plan/Quality.h"
#include "plan/SamplingPlan.h"
#include "tests/plan/LotAoqValues.h"

namespace {

// N = 20, n = 5, c = 0 has AOQL 5,99 % and N = 200, n = 76, c = 2 has 1,331 %, where the
// unsampled share p L(p) (N - n) / N gave 4,49 % and 1,114 %.
TEST(LotAoq, TheLargestAoqIsTheExactSumsLargest) {
    for (const auto& t : kLotAoqTruths) {
        SCOPED_TRACE(::testing::Message() << "N " << t.lot << " n " << t.n << " c " << t.c);
        const SamplingPlan plan{PlanModel::Hypergeometric, t.lot, t.n, t.c};
        const AoqMax peak = AoqMaximum(plan);
        EXPECT_NEAR(peak.aoql, t.aoql, t.aoql * 1e-14);
        EXPECT_EQ(peak.p, static_cast<double>(t.peakM) / static_cast<double>(t.lot));
        EXPECT_EQ(Aoq(plan, peak.p), peak.aoql);
        const double tenth = static_cast<double>(t.lot / 10) / static_cast<double>(t.lot);
        EXPECT_NEAR(Aoq(plan, tenth), t.aoqAtTenth, t.aoqAtTenth * 1e-14);
    }
}

// The binomial and Poisson models keep the unsampled share's formula.
TEST(LotAoq, TheOtherModelsKeepTheUnsampledShare) {
    for (const PlanModel model : {PlanModel::Binomial, PlanModel::Poisson}) {
        const SamplingPlan plan{model, 20, 5, 0};
        EXPECT_NEAR(Aoq(plan, 0.15), 0.15 * PlanAcceptance(plan, 0.15) * 15 / 20, 1e-17);
    }
}

// Halves of p N round away from zero, however the percentage's double falls: 1,5 % of 500 is
// 7.5 and M = 8, 0,65 % of 1000 is 6.5 and M = 7, 99 % of 250 is 247.5 and M = 248.
TEST(LotAoq, HalvesOfTypedQualitiesRoundAwayFromZero) {
    for (const auto& t : kHalfTruths) {
        const std::optional<double> p = DecimalFromText(t.percent, ",", -2);
        ASSERT_TRUE(p) << t.percent;
        const LotDefectives defectives = DefectivesAt(t.lot, *p);
        EXPECT_EQ(defectives.M, t.M) << t.percent << " % of " << t.lot;
        EXPECT_EQ(defectives.exact, t.exact) << t.percent << " % of " << t.lot;
    }
}

// One rounding from the digits: the double nearest the decimal, as the compiler's literal is.
TEST(Quality, TextsGiveTheDoubleNearestTheirDecimal) {
    struct Case {
        const char* text;
        int shift;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"1,5", -2, 0.015},
        {"0,65", -2, 0.0065},
        {"99", -2, 0.99},
        {" -0,5 ", -2, -0.005},
        {"1,5e1", -2, 0.15},
        {"15E-1", -2, 0.015},
        {",25", 0, 0.25},
        {"0,1", 0, 0.1},
        {"100", -2, 1.0},
        {"1e-400", -2, 0.0},
        {"1e400", -2, std::nullopt},
        {"1.5", -2, std::nullopt},
        {"abc", -2, std::nullopt},
        {"", -2, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(DecimalFromText(c.text, ",", c.shift), c.value) << c.text;
}

// A table's rows are whole multiples of the step, each rounded once: row 3 at 0,1 % steps is the
// double 0.003, where 3 * 0.1 / 100 is not.
TEST(Quality, DecimalValuesAreRoundedOnce) {
    EXPECT_EQ(DecimalValue(3, -3), 0.003);
    EXPECT_NE(3 * 0.1 / 100, 0.003);
    EXPECT_EQ(DecimalValue(13, -4), 0.0013);
    EXPECT_EQ(DecimalValue(0, -4), 0.0);
    EXPECT_EQ(DecimalValue(1, 0), 1.0);
}

TEST(Quality, ShortestDecimalsReadBackTheTypedDigits) {
    struct Case {
        double value;
        std::int64_t units;
        int exponent;
    };
    const Case cases[] = {{0.015, 15, -3},  {0.99, 99, -2}, {1.0, 1, 0}, {0.0, 0, 0}, {1.0 / 3, 3333333333333333, -16},
                          {5e-324, 5, -324}};
    for (const Case& c : cases) {
        const ExactDecimal decimal = ShortestDecimal(c.value);
        EXPECT_EQ(decimal.units, c.units) << c.value;
        EXPECT_EQ(decimal.exponent, c.exponent) << c.value;
    }
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// Double plans: L, ASN, AOQ, ATI and the largest ASN against exact sums; the plan that never
// takes its second sample against the single plan; the faults in their order.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "plan/Columns.h"
#include "plan/DoublePlan.h"
#include "plan/SamplingPlan.h"
#include "tests/plan/DoubleValues.h"

namespace {

// Far inside the promised 1e-10; ASN and ATI are counts of units, held to the same share of
// their largest value.
constexpr double kProbabilityError = 1e-13;
constexpr double kShareError = 1e-14;

DoublePlan PlanOf(const DoubleTruth& t) { return {t.model, t.lot, t.n1, t.c1, t.r1, t.n2, t.c2}; }

TEST(DoublePlan, ValuesAgreeWithExactSums) {
    for (const DoubleTruth& t : kDoubleTruths) {
        const DoublePlan plan = PlanOf(t);
        SCOPED_TRACE(::testing::Message() << "model " << static_cast<int>(t.model) << " lot " << t.lot << " n1 "
                                          << t.n1 << " c1 " << t.c1 << " r1 " << t.r1 << " n2 " << t.n2 << " c2 "
                                          << t.c2 << " p " << t.p);
        const DoubleValues v = DoubleValuesAt(plan, t.p);
        EXPECT_NEAR(v.accepted, t.accepted, kProbabilityError);
        EXPECT_NEAR(v.rejected, 1 - t.accepted, kProbabilityError);
        EXPECT_NEAR(v.asn, t.asn, kShareError * static_cast<double>(t.n1 + t.n2));
        EXPECT_NEAR(DoubleAoq(plan, t.p), t.aoq, kProbabilityError);
        EXPECT_NEAR(DoubleAti(plan, t.p), t.ati, kShareError * static_cast<double>(t.lot));
        const std::vector<DoublePoint> curve = DoubleCurve(plan, {t.p}, true);
        ASSERT_EQ(curve.size(), 1u);
        EXPECT_EQ(curve[0].accepted, v.accepted);
        EXPECT_EQ(curve[0].asn, v.asn);
        EXPECT_EQ(curve[0].aoq, DoubleAoq(plan, t.p));
        EXPECT_EQ(curve[0].ati, DoubleAti(plan, t.p));
    }
}

// The second sample's F and h stepped from a neighbouring (K, k) are those of a fresh walk: each
// direction of both steps, one far step, near the support's ends and in the largest lot.
TEST(DoublePlan, SteppedSecondSampleIsTheWalkedOne) {
    struct Case {
        std::int64_t N, n, fromK, fromk, K, k;
    };
    constexpr Case kCases[] = {
        {10, 4, 3, 1, 2, 1},
        {10, 4, 2, 1, 3, 2},
        {1000, 100, 50, 5, 40, 3},
        {1000, 100, 40, 3, 50, 6},
        {1000, 100, 100, 10, 100, 0},
        {1000, 990, 500, 495, 505, 499},
        {2147483647 - 5000, 5000, 236222653, 550, 236222600, 549},
        {2147483647 - 5000, 5000, 236222600, 500, 236222664, 436},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message()
                     << c.N << " " << c.n << " " << c.fromK << " " << c.fromk << " " << c.K << " " << c.k);
        const plan_columns::PointValues from = plan_columns::HypergeometricAt(c.N, c.fromK, c.n, c.fromk).values;
        const plan_columns::PointValues walked = plan_columns::HypergeometricAt(c.N, c.K, c.n, c.k).values;
        const plan_columns::PointValues stepped =
            plan_columns::HypergeometricStepped(c.N, c.n, c.fromK, c.fromk, from, c.K, c.k);
        ASSERT_GT(walked.probability, 0);
        EXPECT_NEAR(static_cast<double>(stepped.atMost), static_cast<double>(walked.atMost), 1e-16);
        EXPECT_NEAR(static_cast<double>(stepped.probability / walked.probability), 1, 1e-15);
    }
}

TEST(DoublePlan, LargestAsnAgreesWithExactMaxima) {
    for (const LargestAsnTruth& t : kLargestAsnTruths) {
        const DoublePlan plan{t.model, t.lot, t.n1, t.c1, t.r1, t.n2, t.r1 - 1};
        const LargestAsnAt largest = LargestAsn(plan);
        EXPECT_NEAR(largest.asn, t.asn, kShareError * static_cast<double>(t.n1 + t.n2)) << t.n1 << " " << t.c1;
        EXPECT_EQ(DoubleValuesAt(plan, largest.p).asn, largest.asn);
    }
}

// With c1 = c2 = r1 - 1 the second sample is never taken: the single plan (n1, c1).
TEST(DoublePlan, WithoutItsSecondSampleIsTheSinglePlan) {
    struct Case {
        PlanModel model;
        std::int64_t lot, n, c;
    };
    const Case cases[] = {
        {PlanModel::Binomial, 0, 89, 2},         {PlanModel::Binomial, 0, 1, 0},
        {PlanModel::Binomial, 0, 100000, 1000},  {PlanModel::Poisson, 0, 110, 3},
        {PlanModel::Poisson, 0, 50000, 600},     {PlanModel::Hypergeometric, 200, 76, 2},
        {PlanModel::Hypergeometric, 1000000, 100000, 1000},
    };
    for (const Case& k : cases) {
        const DoublePlan twice{k.model, k.lot, k.n, k.c, k.c + 1, 7, k.c};
        const SamplingPlan once{k.model, k.lot, k.n, k.c};
        for (const double p : {0.0, 0.001, 0.01, 0.02, 0.05, 0.2, 1.0}) {
            SCOPED_TRACE(::testing::Message() << "n " << k.n << " c " << k.c << " p " << p);
            const DoubleValues v = DoubleValuesAt(twice, p);
            EXPECT_NEAR(v.accepted, PlanAcceptance(once, p), kProbabilityError);
            EXPECT_EQ(v.accepted, v.firstAccepted);
            EXPECT_EQ(v.asn, static_cast<double>(k.n));
        }
        EXPECT_EQ(LargestAsn(twice).asn, static_cast<double>(k.n));
    }
}

// The AOQL: a plan that never takes its second sample peaks where its single plan does; a
// real double plan no lower than a scan of 20000 qualities and only a little above it.
TEST(DoublePlan, AoqMaximumIsTheHighestAoq) {
    struct Case {
        PlanModel model;
        std::int64_t lot, n, c;
    };
    const Case singles[] = {{PlanModel::Binomial, 2000, 89, 2},
                            {PlanModel::Poisson, 5000, 110, 3},
                            {PlanModel::Hypergeometric, 200, 76, 2},
                            {PlanModel::Hypergeometric, 10000, 315, 7}};
    for (const Case& k : singles) {
        SCOPED_TRACE(::testing::Message() << "lot " << k.lot << " n " << k.n << " c " << k.c);
        const AoqMax once = AoqMaximum({k.model, k.lot, k.n, k.c});
        const AoqMax twice = DoubleAoqMaximum({k.model, k.lot, k.n, k.c, k.c + 1, 7, k.c});
        EXPECT_NEAR(twice.aoql, once.aoql, 1e-13);
        EXPECT_NEAR(twice.p, once.p, k.model == PlanModel::Hypergeometric ? 0 : 1e-6);
    }
    const DoublePlan doubles[] = {{PlanModel::Binomial, 2000, 50, 1, 4, 50, 3},
                                  {PlanModel::Poisson, 800, 32, 0, 3, 64, 3},
                                  {PlanModel::Hypergeometric, 1000, 50, 1, 4, 50, 3}};
    for (const DoublePlan& plan : doubles) {
        SCOPED_TRACE(::testing::Message() << "model " << static_cast<int>(plan.model));
        const AoqMax top = DoubleAoqMaximum(plan);
        double scanned = 0;
        for (int i = 0; i <= 20000; ++i) scanned = std::max(scanned, DoubleAoq(plan, i / 20000.0));
        EXPECT_GE(top.aoql, scanned);
        EXPECT_LT(top.aoql - scanned, 1e-7);  // the scan misses the peak by up to half its step
        EXPECT_EQ(DoubleAoq(plan, top.p), top.aoql);
    }
    EXPECT_TRUE(std::isnan(DoubleAoqMaximum({PlanModel::Binomial, 0, 50, 1, 4, 50, 3}).aoql)) << "no lot";
}

TEST(DoublePlan, CurveEndsWhereLFallsBelowOnePerMille) {
    for (const DoublePlan& plan : {DoublePlan{PlanModel::Binomial, 0, 50, 1, 4, 50, 3},
                                   DoublePlan{PlanModel::Poisson, 0, 50, 1, 4, 50, 3},
                                   DoublePlan{PlanModel::Hypergeometric, 400, 50, 1, 4, 50, 3}}) {
        const double end = DoubleCurveEnd(plan);
        EXPECT_LT(DoubleValuesAt(plan, end).accepted, 0.001);
        const double before = plan.model == PlanModel::Hypergeometric ? end - 1.0 / static_cast<double>(plan.lot)
                                                                      : std::nextafter(end, 0.0);
        EXPECT_GE(DoubleValuesAt(plan, before).accepted, 0.001);
    }
}

TEST(DoublePlan, FaultsInTheirOrder) {
    struct Case {
        DoublePlan plan;
        bool needsLot;
        DoubleFault fault;
    };
    const PlanModel b = PlanModel::Binomial;
    const Case cases[] = {
        {{b, 0, 50, 1, 4, 50, 3}, false, DoubleFault::None},
        {{b, 0, 0, 1, 4, 50, 3}, false, DoubleFault::FirstSampleBelowOne},
        {{b, 0, 50, 1, 4, 0, 3}, false, DoubleFault::SecondSampleBelowOne},
        {{b, 0, 500000, 1, 4, 500001, 3}, false, DoubleFault::SamplesTooLarge},
        {{b, 0, 500000, 1, 4, 500000, 3}, false, DoubleFault::None},
        {{b, 0, std::numeric_limits<std::int64_t>::max(), 1, 4, 50, 3}, false, DoubleFault::SamplesTooLarge},
        {{b, 0, 50, -1, 4, 50, 3}, false, DoubleFault::FirstAcceptanceNegative},
        {{b, 0, 50, 4, 4, 50, 5}, false, DoubleFault::RejectionNotAboveAcceptance},
        {{b, 0, 50, 1, 52, 50, 3}, false, DoubleFault::RejectionAboveFirstSample},
        {{b, 0, 50, 1, 51, 50, 3}, false, DoubleFault::None},
        {{b, 0, 50, 2, 4, 50, 1}, false, DoubleFault::SecondAcceptanceBelowFirst},
        {{b, 0, 50, 1, 4, 50, 100}, false, DoubleFault::SecondAcceptanceNotBelowSamples},
        {{b, 99, 50, 1, 4, 50, 3}, true, DoubleFault::LotBelowSamples},
        {{b, kMaxPlanCount + 1, 50, 1, 4, 50, 3}, true, DoubleFault::LotTooLarge},
        {{b, 100, 50, 1, 4, 50, 3}, true, DoubleFault::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckDoublePlan(c.plan, c.needsLot), c.fault) << static_cast<int>(c.fault);
    }
    const DoublePlan bad{PlanModel::Hypergeometric, 99, 50, 1, 4, 50, 3};
    EXPECT_TRUE(std::isnan(DoubleValuesAt(bad, 0.1).accepted));
    EXPECT_TRUE(std::isnan(DoubleAoq({b, 0, 50, 1, 4, 50, 3}, 0.1)));
    EXPECT_TRUE(std::isnan(DoubleValuesAt({b, 0, 50, 1, 4, 50, 3}, std::nan("")).accepted));
    EXPECT_TRUE(std::isnan(LargestAsn(bad).asn));
    EXPECT_TRUE(DoubleCurve(bad, {0.1}, true).empty());
}

}  // namespace

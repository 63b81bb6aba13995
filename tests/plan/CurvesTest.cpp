// SPDX-License-Identifier: GPL-3.0-or-later
// The curves' sampling and end, and rectifying inspection: AOQ, its peak, ATI.

#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "plan/Kernels.h"
#include "plan/SamplingPlan.h"
#include "tests/plan/PlanValues.h"

namespace {

TEST(Curves, EndWhereTheBinomialFallsToOnePerMille) {
    for (const auto& t : kEndTruths) {
        const double end = CurveEnd({PlanModel::Binomial, 0, t.n, t.c});
        EXPECT_NEAR(end, t.p, t.p * 1e-13) << "n " << t.n << " c " << t.c;
        EXPECT_LT(PlanAcceptance({PlanModel::Binomial, 0, t.n, t.c}, end), 0.001);
    }
}

// The end is the smallest double where L falls below 0.001, also where the curve ends at a
// tiny quality: the double just below it still has L >= 0.001 (extended, as the end is decided).
TEST(Curves, EndIsExactToOneDouble) {
    for (const SamplingPlan plan : {SamplingPlan{PlanModel::Binomial, 0, 100000, 3},
                                    {PlanModel::Binomial, 0, 1000000, 0},
                                    {PlanModel::Binomial, 0, kMaxPlanCount, 0},
                                    {PlanModel::Poisson, 0, 89, 2}}) {
        const double end = CurveEnd(plan);
        EXPECT_LT(plan_kernels::AcceptanceExtended(plan, end), 0.001L) << plan.n;
        EXPECT_GE(plan_kernels::AcceptanceExtended(plan, std::nextafter(end, 0.0)), 0.001L) << plan.n;
    }
}

// In a lot the end is the M / N of the first M that brings L below 0.001.
TEST(Curves, EndOnTheLotsLattice) {
    for (const std::int64_t lot : {20, 100, 1000}) {
        const SamplingPlan plan{PlanModel::Hypergeometric, lot, 10, 1};
        std::int64_t first = 0;
        while (PlanAcceptance(plan, static_cast<double>(first) / lot) >= 0.001) ++first;
        EXPECT_EQ(CurveEnd(plan), static_cast<double>(first) / lot) << lot;
    }
    // c = n - 1 in a lot the size of the sample: L = 1 up to M = n - 1, then 0 at M = N.
    EXPECT_EQ(CurveEnd({PlanModel::Hypergeometric, 10, 10, 9}), 1.0);
}

TEST(Curves, PointsEvenlyFromZeroToTheEnd) {
    const SamplingPlan plan{PlanModel::Binomial, 0, 89, 2};
    const std::vector<CurvePoint> curve = OcCurve(plan, 400);
    ASSERT_EQ(curve.size(), 400u);
    const double end = CurveEnd(plan);
    EXPECT_EQ(curve.front().p, 0.0);
    EXPECT_EQ(curve.front().value, 1.0);
    EXPECT_EQ(curve.back().p, end);
    for (std::size_t i = 0; i < curve.size(); ++i) {
        EXPECT_NEAR(curve[i].p, end * static_cast<double>(i) / 399, 1e-16);
        EXPECT_EQ(curve[i].value, PlanAcceptance(plan, curve[i].p));
        if (i > 0) {
            EXPECT_LT(curve[i].value, curve[i - 1].value);
        }
    }
    EXPECT_TRUE(OcCurve(plan, 1).empty());
    EXPECT_EQ(OcCurve(plan, 2).size(), 2u);
    EXPECT_EQ(OcCurve(plan, std::numeric_limits<int>::max()).size(), static_cast<std::size_t>(kMaxCurvePoints));
}

// The largest samples, 400 points, all models: every value a probability, falling with p to the
// end, or to p = 1 where the Poisson approximation's L stays above 0.001 (mean n = c + 1).
TEST(Curves, LargestSamplesStayProbabilities) {
    const SamplingPlan plans[] = {{PlanModel::Binomial, 0, 1000000, 10000},
                                  {PlanModel::Poisson, 0, 1000000, 999999},
                                  {PlanModel::Hypergeometric, 2000000, 1000000, 0},
                                  {PlanModel::Binomial, 0, kMaxPlanCount, kMaxPlanCount - 1}};
    for (const SamplingPlan& plan : plans) {
        const std::vector<CurvePoint> curve = OcCurve(plan, 400);
        ASSERT_EQ(curve.size(), 400u);
        for (std::size_t i = 1; i < curve.size(); ++i) {
            ASSERT_GE(curve[i].value, 0.0);
            ASSERT_LE(curve[i].value, curve[i - 1].value);
        }
        EXPECT_TRUE(curve.back().value < 0.001 || (plan.model == PlanModel::Poisson && curve.back().p == 1.0));
    }
}

// The drawn values against the exact sums: the double-precision methods within 1e-12.
TEST(DrawnCurves, WithinATrillionthOfTheExactSums) {
    for (const auto& t : kAcceptanceTruths) {
        EXPECT_NEAR(DrawnAcceptance({t.model, t.lot, t.n, t.c}, t.p), t.accepted, 1e-12)
            << "model " << static_cast<int>(t.model) << " lot " << t.lot << " n " << t.n << " c " << t.c << " p "
            << t.p;
    }
    EXPECT_TRUE(std::isnan(DrawnAcceptance({PlanModel::Binomial, 0, 10, 10}, 0.5)));
    EXPECT_TRUE(std::isnan(DrawnAcceptance({PlanModel::Binomial, 0, 10, 1}, 1.5)));
}

// The drawn curves at the very qualities of the extended ones, within 1e-12 (ATI within 1e-12
// of the lot): small and large lots (walked along M, or not), the largest samples, c = 0.
TEST(DrawnCurves, MatchTheExtendedCurves) {
    const SamplingPlan plans[] = {
        {PlanModel::Binomial, 2000, 89, 2},
        {PlanModel::Binomial, 2000000, 1000000, 10000},
        {PlanModel::Binomial, kMaxPlanCount, 1000000, 0},
        {PlanModel::Poisson, 2000, 89, 2},
        {PlanModel::Poisson, 2000000, 1000000, 10000},
        {PlanModel::Hypergeometric, 1000, 50, 1},
        {PlanModel::Hypergeometric, 100000, 10000, 100},
        {PlanModel::Hypergeometric, 100, 100, 3},
        {PlanModel::Hypergeometric, 2000000, 1000000, 10000},
        {PlanModel::Hypergeometric, kMaxPlanCount, 1000000, 9900},
    };
    for (const SamplingPlan& plan : plans) {
        SCOPED_TRACE(::testing::Message() << "model " << static_cast<int>(plan.model) << " lot " << plan.lot << " n "
                                          << plan.n << " c " << plan.c);
        const std::vector<CurvePoint> oc = OcCurve(plan, 400), drawn = DrawnOcCurve(plan, 400);
        const std::vector<CurvePoint> aoq = AoqCurve(plan, 400), drawnAoq = DrawnAoqCurve(plan, 400);
        const std::vector<CurvePoint> ati = AtiCurve(plan, 400), drawnAti = DrawnAtiCurve(plan, 400);
        ASSERT_EQ(drawn.size(), oc.size());
        ASSERT_EQ(drawnAoq.size(), oc.size());
        ASSERT_EQ(drawnAti.size(), oc.size());
        for (std::size_t i = 0; i < oc.size(); ++i) {
            ASSERT_EQ(drawn[i].p, oc[i].p);
            ASSERT_NEAR(drawn[i].value, oc[i].value, 1e-12) << "p " << oc[i].p;
            ASSERT_NEAR(drawnAoq[i].value, aoq[i].value, 1e-12) << "p " << oc[i].p;
            ASSERT_NEAR(drawnAti[i].value, ati[i].value, 1e-12 * static_cast<double>(plan.lot)) << "p " << oc[i].p;
        }
    }
    EXPECT_TRUE(DrawnOcCurve({PlanModel::Binomial, 0, 89, 2}, 1).empty());
    EXPECT_TRUE(DrawnAoqCurve({PlanModel::Binomial, 0, 89, 2}, 400).empty());  // no lot
}

TEST(Rectifying, AoqPeakAgainstExactRoots) {
    for (const auto& t : kAoqTruths) {
        const SamplingPlan plan{t.model, t.lot, t.n, t.c};
        const AoqMax peak = AoqMaximum(plan);
        EXPECT_NEAR(peak.aoql, t.aoql, 1e-15) << "n " << t.n;
        EXPECT_NEAR(peak.p, t.p, t.p * 1e-6) << "n " << t.n;
        EXPECT_EQ(Aoq(plan, peak.p), peak.aoql);
        const AoqMax none = AoqMaximum({t.model, t.n, t.n, t.c});  // every lot sorted
        EXPECT_EQ(none.p, 0.0);
        EXPECT_EQ(none.aoql, 0.0);
    }
}

// In a lot the peak lies on the lattice M / N; a full scan over M finds the same one.
TEST(Rectifying, AoqPeakInALotMatchesAFullScan) {
    const SamplingPlan plans[] = {{PlanModel::Hypergeometric, 50, 10, 0},    {PlanModel::Hypergeometric, 200, 32, 1},
                                  {PlanModel::Hypergeometric, 1000, 125, 3}, {PlanModel::Hypergeometric, 12, 11, 10},
                                  {PlanModel::Hypergeometric, 300, 150, 20}, {PlanModel::Hypergeometric, 80, 5, 4}};
    for (const SamplingPlan& plan : plans) {
        std::int64_t best = 0;
        for (std::int64_t M = 1; M <= plan.lot; ++M) {
            const double p = static_cast<double>(M) / plan.lot;
            if (Aoq(plan, p) > Aoq(plan, static_cast<double>(best) / plan.lot)) best = M;
        }
        const AoqMax peak = AoqMaximum(plan);
        EXPECT_EQ(peak.p, static_cast<double>(best) / plan.lot) << plan.lot;
        EXPECT_EQ(peak.aoql, Aoq(plan, peak.p)) << plan.lot;
    }
}

// AOQ = p L (N - n) / N, ATI = n + (1 - L) (N - n); in a lot AOQ sums (M - x) h(x) / N over x <= c.
TEST(Rectifying, AoqAndAtiFromTheirDefinitions) {
    const SamplingPlan binomial{PlanModel::Binomial, 1000, 89, 2};
    const double l = 0x1.e11f09771346dp-1;  // exact L(1 %), from the golden data
    EXPECT_NEAR(Aoq(binomial, 0.01), 0.01 * l * 911 / 1000, 1e-17);
    EXPECT_NEAR(Ati(binomial, 0.01), 89 + 0x1.ee0f688ecb92fp-5 * 911, 1e-12);
    const SamplingPlan lot{PlanModel::Hypergeometric, 10, 5, 2};
    // M = 3 of 10 (3.4 to the nearest): (3 h(0) + 2 h(1) + h(2)) / 10 = (3 21 + 2 105 + 105) / 252 / 10
    EXPECT_NEAR(Aoq(lot, 0.34), 0.15, 1e-16);
    EXPECT_EQ(Ati({PlanModel::Binomial, 1000, 1000, 2}, 0.3), 1000.0);
    EXPECT_EQ(Aoq({PlanModel::Binomial, 1000, 1000, 2}, 0.3), 0.0);
    EXPECT_EQ(AtiCurve(binomial, 400).back().value, Ati(binomial, CurveEnd(binomial)));
    EXPECT_EQ(AoqCurve(binomial, 400)[200].value, Aoq(binomial, OcCurve(binomial, 400)[200].p));
}

// Without a lot the rectifying values have no meaning: NaN and empty curves.
TEST(Rectifying, NeedALot) {
    const SamplingPlan noLot{PlanModel::Binomial, 0, 89, 2};
    EXPECT_TRUE(std::isnan(Aoq(noLot, 0.01)));
    EXPECT_TRUE(std::isnan(Ati(noLot, 0.01)));
    EXPECT_TRUE(std::isnan(AoqMaximum(noLot).aoql));
    EXPECT_TRUE(AoqCurve(noLot, 400).empty());
    EXPECT_TRUE(AtiCurve(noLot, 400).empty());
    EXPECT_TRUE(std::isnan(Aoq({PlanModel::Binomial, 1000, 89, 2}, 2.0)));
}

}  // namespace

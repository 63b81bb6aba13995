// SPDX-License-Identifier: GPL-3.0-or-later
// The operating characteristic and the risks against exact sums; the plans' and qualities' checks.

#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "calc/TextConversion.h"
#include "plan/SamplingPlan.h"
#include "tests/plan/PlanValues.h"

namespace {

// What the library reaches against the exact values, L and 1 - L alike; the window promises 1e-10.
constexpr double kAbsoluteError = 1e-14;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

::testing::AssertionResult Close(double value, double exact) {
    const double error = std::fabs(value - exact);
    if (value >= 0 && value <= 1 && error <= kAbsoluteError) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hexfloat << value << " vs exact " << exact << std::defaultfloat
                                         << ", error " << error;
}

TEST(Acceptance, MatchesExactSumsWithTheirComplements) {
    for (const auto& t : kAcceptanceTruths) {
        SCOPED_TRACE(::testing::Message() << "model " << static_cast<int>(t.model) << " lot " << t.lot << " n " << t.n
                                          << " c " << t.c << " p " << t.p);
        const SamplingPlan plan{t.model, t.lot, t.n, t.c};
        EXPECT_TRUE(Close(PlanAcceptance(plan, t.p), t.accepted));
        EXPECT_TRUE(Close(PlanRejection(plan, t.p), t.rejected));
        if (t.model != PlanModel::Hypergeometric) continue;
        const LotDefectives defectives = DefectivesAt(t.lot, t.p);
        EXPECT_EQ(defectives.M, t.M);
        EXPECT_EQ(defectives.exact, t.exact);
    }
}

// The ends of the quality range sit on one point in every model.
TEST(Acceptance, EndsOfTheQualityRange) {
    for (const PlanModel model : {PlanModel::Binomial, PlanModel::Hypergeometric, PlanModel::Poisson}) {
        const SamplingPlan plan{model, 200, 20, 3};
        EXPECT_EQ(PlanAcceptance(plan, 0.0), 1.0);
        EXPECT_EQ(PlanRejection(plan, 0.0), 0.0);
        if (model == PlanModel::Poisson) continue;  // the Poisson mean n p = 20 still lets X <= 3 happen
        EXPECT_EQ(PlanAcceptance(plan, 1.0), 0.0);
        EXPECT_EQ(PlanRejection(plan, 1.0), 1.0);
    }
}

TEST(Acceptance, DefectivesAtRoundToTheNearestAndSayWhetherWhole) {
    struct Case {
        std::int64_t lot;
        double p;
        std::int64_t M;
        bool exact;
    };
    const Case cases[] = {
        {1000, 0.01, 10, true},     // 1 % typed: 0.01 is no binary fraction, but 10 is meant
        {1000, 0.0125, 13, false},  // 12.5: halves away from zero
        {1000, 0.0124, 12, false}, {3, 0.5, 2, false},   {50, 0.06, 3, true},
        {7, 1.0, 7, true},         {7, 0.0, 0, true},    {2147483647, 1.0 / 3, 715827882, false},
        {100, -0.01, 0, false},    {100, 1.5, 0, false}, {100, kNaN, 0, false},
        {-5, 0.5, 0, false},
    };
    for (const Case& c : cases) {
        const LotDefectives d = DefectivesAt(c.lot, c.p);
        EXPECT_EQ(d.M, c.M) << c.lot << " " << c.p;
        EXPECT_EQ(d.exact, c.exact) << c.lot << " " << c.p;
    }
}

TEST(Acceptance, PlanFaultsInTheirOrder) {
    struct Case {
        SamplingPlan plan;
        bool needsLot;
        PlanFault fault;
    };
    const Case cases[] = {
        {{PlanModel::Binomial, 0, 10, 2}, false, PlanFault::None},
        {{PlanModel::Binomial, 0, 0, -1}, false, PlanFault::SampleBelowOne},
        {{PlanModel::Binomial, 0, kMaxPlanCount + 1, 2}, false, PlanFault::SampleTooLarge},
        {{PlanModel::Binomial, 0, 10, -1}, false, PlanFault::AcceptanceNegative},
        {{PlanModel::Binomial, 0, 10, 10}, false, PlanFault::AcceptanceNotBelowSample},
        {{PlanModel::Binomial, 0, 10, 9}, true, PlanFault::LotBelowSample},
        {{PlanModel::Binomial, 10, 10, 9}, true, PlanFault::None},
        {{PlanModel::Binomial, kMaxPlanCount + 1, 10, 9}, true, PlanFault::LotTooLarge},
        {{PlanModel::Hypergeometric, 5, 10, 9}, false, PlanFault::LotBelowSample},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "n " << c.plan.n << " c " << c.plan.c << " lot " << c.plan.lot);
        EXPECT_EQ(CheckPlan(c.plan, c.needsLot || ModelNeedsLot(c.plan.model)), c.fault);
    }
    EXPECT_TRUE(ModelNeedsLot(PlanModel::Hypergeometric));
    EXPECT_FALSE(ModelNeedsLot(PlanModel::Binomial));
    EXPECT_FALSE(ModelNeedsLot(PlanModel::Poisson));
}

// A bad plan or quality gives NaN, which no shown field accepts, and nothing else happens.
TEST(Acceptance, BadInputGivesNaN) {
    const SamplingPlan bad[] = {{PlanModel::Binomial, 0, 10, 10},
                                {PlanModel::Binomial, 0, 0, 0},
                                {PlanModel::Hypergeometric, 9, 10, 2},
                                {PlanModel::Poisson, 0, 10, -3}};
    for (const SamplingPlan& plan : bad) {
        EXPECT_TRUE(std::isnan(PlanAcceptance(plan, 0.1)));
        EXPECT_TRUE(std::isnan(PlanRejection(plan, 0.1)));
        EXPECT_TRUE(std::isnan(CurveEnd(plan)));
        EXPECT_TRUE(OcCurve(plan, 400).empty());
    }
    const SamplingPlan good{PlanModel::Binomial, 0, 10, 2};
    for (const double p : {-0.0001, 1.0001, kNaN, std::numeric_limits<double>::infinity()}) {
        EXPECT_TRUE(std::isnan(PlanAcceptance(good, p))) << p;
        EXPECT_FALSE(ValidQuality(p)) << p;
    }
    const PlanRisks r = RisksOf({PlanModel::Binomial, 0, 100, 2}, kNaN, 0.05, 0.06, 0.1);
    EXPECT_TRUE(std::isnan(r.alpha));
    EXPECT_TRUE(std::isnan(r.lAql));
    EXPECT_FALSE(r.meetsAlpha);
    EXPECT_TRUE(r.meetsBeta);
}

// The textbook nomogram's plan n = 89, c = 2 for AQL 1 %, alpha 0.05, LQ 6 %, beta 0.10: the
// consumer's risk holds, the producer's does not.
// A risk exactly at its limit is met: n = 1, c = 0 gives L(p) = 1 - p, exact at these qualities.
TEST(Acceptance, ARiskAtItsLimitIsMet) {
    const PlanRisks r = RisksOf({PlanModel::Binomial, 0, 1, 0}, 0.25, 0.25, 0.5, 0.5);
    EXPECT_EQ(r.alpha, 0.25);
    EXPECT_EQ(r.beta, 0.5);
    EXPECT_TRUE(r.meetsAlpha);
    EXPECT_TRUE(r.meetsBeta);
}

TEST(Acceptance, NomogramPlanMissesTheProducersRisk) {
    const PlanRisks r = RisksOf({PlanModel::Binomial, 0, 89, 2}, 0.01, 0.05, 0.06, 0.10);
    EXPECT_EQ(ResultText(r.lAql, ","), "0,939689918314");
    EXPECT_EQ(ResultText(r.lLq, ","), "0,091869347172");
    EXPECT_EQ(ResultText(r.alpha, ","), "0,060310081686");
    EXPECT_EQ(r.beta, r.lLq);
    EXPECT_FALSE(r.meetsAlpha);
    EXPECT_TRUE(r.meetsBeta);
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// Plans for rectifying inspection against trying every plan of the lot in turn.

#include <cstdint>

#include <gtest/gtest.h>

#include "calc/FloatEnvironment.h"
#include "plan/RectifyingPeak.h"
#include "plan/RectifyingPlan.h"
#include "plan/SamplingPlan.h"

namespace {

bool KeepsGoal(const RectifyingInput& in, const SamplingPlan& plan) {
    if (in.goal == RectifyingGoal::LotTolerance) return PlanAcceptance(plan, in.lq) <= in.beta;
    return AoqMaximum(plan).aoql <= in.limit;
}

// Every plan 0 <= c < n <= N in the order n, c; a later one wins only by more than the tie.
RectifyingResult TriedInTurn(const RectifyingInput& in) {
    RectifyingResult best{false, {in.model, in.lot, 0, 0}, 0, 0};
    for (std::int64_t n = 1; n <= in.lot; ++n) {
        for (std::int64_t c = 0; c < n; ++c) {
            const SamplingPlan plan{in.model, in.lot, n, c};
            if (!KeepsGoal(in, plan)) break;  // a larger c accepts more
            const double ati = Ati(plan, in.average);
            if (!best.found || ati < best.ati * (1 - 1e-12)) best = {true, plan, ati, AoqMaximum(plan).aoql};
        }
    }
    return best;
}

TEST(RectifyingPlan, AgreesWithTryingEveryPlanInTurn) {
    const RectifyingInput inputs[] = {
        {PlanModel::Binomial, 150, 0.01, RectifyingGoal::LotTolerance, 0.06, 0.10, 0},
        {PlanModel::Binomial, 120, 0.02, RectifyingGoal::LotTolerance, 0.1, 0.10, 0},
        {PlanModel::Poisson, 150, 0.005, RectifyingGoal::LotTolerance, 0.05, 0.10, 0},
        {PlanModel::Hypergeometric, 100, 0.02, RectifyingGoal::LotTolerance, 0.08, 0.10, 0},
        {PlanModel::Hypergeometric, 60, 0.05, RectifyingGoal::LotTolerance, 0.2, 0.05, 0},
        {PlanModel::Binomial, 70, 0.01, RectifyingGoal::OutgoingLimit, 0, 0, 0.03},
        {PlanModel::Poisson, 60, 0.02, RectifyingGoal::OutgoingLimit, 0, 0, 0.04},
        {PlanModel::Hypergeometric, 50, 0.01, RectifyingGoal::OutgoingLimit, 0, 0, 0.03},
        {PlanModel::Binomial, 100, 0.09, RectifyingGoal::LotTolerance, 0.1, 0.10, 0},
        {PlanModel::Binomial, 100, 0.0, RectifyingGoal::OutgoingLimit, 0, 0, 0.01},
    };
    for (const RectifyingInput& in : inputs) {
        SCOPED_TRACE(::testing::Message() << "model " << static_cast<int>(in.model) << " lot " << in.lot << " average "
                                          << in.average << " goal " << static_cast<int>(in.goal));
        const RectifyingResult found = FindRectifyingPlan(in);
        const RectifyingResult tried = TriedInTurn(in);
        ASSERT_EQ(found.found, tried.found);
        EXPECT_EQ(found.plan.n, tried.plan.n);
        EXPECT_EQ(found.plan.c, tried.plan.c);
        EXPECT_NEAR(found.ati, tried.ati, 1e-9 * tried.ati);
        EXPECT_EQ(found.aoql, tried.aoql);
    }
}

// The peak found from a neighbour's quality, near or far, is the golden section's.
TEST(RectifyingPlan, PeakFromAGuessIsTheGoldenSections) {
    struct Case {
        SamplingPlan plan;
        double guess;
    };
    const PlanModel b = PlanModel::Binomial, h = PlanModel::Hypergeometric, po = PlanModel::Poisson;
    const Case cases[] = {
        {{b, 1000, 89, 2}, 0},
        {{b, 1000, 89, 2}, 0.9},
        {{po, 1000, 89, 2}, 0.5},
        {{h, 1000, 89, 2}, 0.9},
        {{h, 20, 5, 0}, 0},
        {{b, 10, 1, 0}, 0.01},
        {{h, kMaxPlanCount, 99963, 1188}, 0.005},
        {{h, kMaxPlanCount, 30000, 0}, 0.9},
        {{b, kMaxPlanCount, 99974, 80437}, 0.5},
        {{po, kMaxPlanCount, 50000, 0}, 0.9},
        {{po, kMaxPlanCount, 99985, 96039}, 1e-6},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "model " << static_cast<int>(k.plan.model) << " lot " << k.plan.lot
                                          << " n " << k.plan.n << " c " << k.plan.c << " guess " << k.guess);
        const plan_kernels::AoqPeak near =
            UnderFloatEnvironment([&] { return plan_kernels::AoqPeakNear(k.plan, k.guess); });
        const AoqMax golden = AoqMaximum(k.plan);
        EXPECT_TRUE(near.settled);
        EXPECT_NEAR(static_cast<double>(near.aoql), golden.aoql, 1e-14 * golden.aoql);
        EXPECT_NEAR(near.p, golden.p, 1e-6 * golden.p);
    }
}

// A lot of 1000 at a process average of 1 %: for LQ 6 % the least inspection is the single plan
// of that protection, for an AOQL of 2 % a smaller one.
TEST(RectifyingPlan, TextbookLot) {
    const RectifyingResult tolerance =
        FindRectifyingPlan({PlanModel::Binomial, 1000, 0.01, RectifyingGoal::LotTolerance, 0.06, 0.10, 0});
    ASSERT_TRUE(tolerance.found);
    EXPECT_EQ(tolerance.plan.n, 110);
    EXPECT_EQ(tolerance.plan.c, 3);
    EXPECT_NEAR(tolerance.ati, 132.284, 1e-3);
    const RectifyingResult outgoing =
        FindRectifyingPlan({PlanModel::Binomial, 1000, 0.01, RectifyingGoal::OutgoingLimit, 0, 0, 0.02});
    ASSERT_TRUE(outgoing.found);
    EXPECT_EQ(outgoing.plan.n, 65);
    EXPECT_EQ(outgoing.plan.c, 2);
    EXPECT_LE(outgoing.aoql, 0.02);
}

TEST(RectifyingPlan, FaultsInTheirOrder) {
    const auto fault = [](std::int64_t lot, double average, RectifyingGoal goal, double lq, double beta, double limit) {
        return CheckRectifyingInput({PlanModel::Binomial, lot, average, goal, lq, beta, limit});
    };
    const RectifyingGoal t = RectifyingGoal::LotTolerance, o = RectifyingGoal::OutgoingLimit;
    EXPECT_EQ(fault(1000, 0.01, t, 0.06, 0.1, 0), RectifyingFault::None);
    EXPECT_EQ(fault(0, 0.01, t, 0.06, 0.1, 0), RectifyingFault::LotOutOfRange);
    EXPECT_EQ(fault(kMaxPlanCount + 1, 0.01, t, 0.06, 0.1, 0), RectifyingFault::LotOutOfRange);
    EXPECT_EQ(fault(1000, 1.0, t, 0.06, 0.1, 0), RectifyingFault::AverageOutOfRange);
    EXPECT_EQ(fault(1000, 0.01, t, 0.0, 0.1, 0), RectifyingFault::LqOutOfRange);
    EXPECT_EQ(fault(1000, 0.01, t, 0.06, 1.0, 0), RectifyingFault::BetaOutOfRange);
    EXPECT_EQ(fault(1000, 0.01, o, 0, 0, 0.0), RectifyingFault::LimitOutOfRange);
    EXPECT_EQ(fault(1000, 0.01, o, 0, 0, 0.02), RectifyingFault::None);
    EXPECT_EQ(fault(1000, 0.06, t, 0.06, 0.1, 0), RectifyingFault::AverageNotBelowGoal);
    EXPECT_EQ(fault(1000, 0.02, o, 0, 0, 0.02), RectifyingFault::AverageNotBelowGoal);
    EXPECT_FALSE(FindRectifyingPlan({PlanModel::Binomial, 0, 0.01, t, 0.06, 0.1, 0}).found);
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The double plan of a protection against trying every plan of the space in turn.

#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "plan/DoublePlan.h"

namespace {

// The largest ASN found without the library's reasoning: in a lot at every M, otherwise by the
// golden section on the ASN itself (one top: P(c1 < d1 <= c2) rises and falls once in p).
double TriedLargestAsn(const DoublePlan& plan) {
    if (plan.model == PlanModel::Hypergeometric) {
        double largest = 0;
        for (std::int64_t M = 0; M <= plan.lot; ++M) {
            largest = std::max(largest, DoubleValuesAt(plan, static_cast<double>(M) / plan.lot).asn);
        }
        return largest;
    }
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    double low = 0, high = 1;
    for (int step = 0; step < 60; ++step) {
        const double left = high - ratio * (high - low), right = low + ratio * (high - low);
        if (DoubleValuesAt(plan, left).asn < DoubleValuesAt(plan, right).asn) {
            low = left;
        } else {
            high = right;
        }
    }
    return std::max(DoubleValuesAt(plan, (low + high) / 2).asn, DoubleValuesAt(plan, 1.0).asn);
}

struct Protection {
    PlanModel model;
    std::int64_t lot;
    double aql, alpha, lq, beta;
};

// Every plan with n2 = factor n1, r1 = c2 + 1, 0 <= c1 < c2 <= n1, n1 below `below`, in the
// order n1, c2 up, c1 down; a later plan wins only by more than the tie.
DoubleSearchResult TriedInTurn(const Protection& q, std::int64_t factor, double below) {
    DoubleSearchResult best{false, {}, 0};
    for (std::int64_t n1 = 1; n1 < below && (1 + factor) * n1 <= (q.lot > 0 ? q.lot : kDoubleSearchLimit); ++n1) {
        for (std::int64_t c2 = 1; c2 <= n1; ++c2) {
            for (std::int64_t c1 = c2 - 1; c1 >= 0; --c1) {
                const DoublePlan plan{q.model, q.lot, n1, c1, c2 + 1, factor * n1, c2};
                const bool meetsBeta = DoubleValuesAt(plan, q.lq).accepted <= q.beta;
                if (!meetsBeta) continue;
                if (DoubleValuesAt(plan, q.aql).rejected > q.alpha) break;  // smaller c1 accept less
                const double largest = TriedLargestAsn(plan);
                if (!best.found || largest < best.largestAsn * (1 - 1e-9)) best = {true, plan, largest};
                break;  // a smaller c1 only widens (c1, c2]
            }
        }
    }
    return best;
}

TEST(DoubleSearch, AgreesWithTryingEveryPlanInTurn) {
    const Protection protections[] = {
        {PlanModel::Binomial, 0, 0.05, 0.05, 0.2, 0.1},        {PlanModel::Binomial, 0, 0.1, 0.1, 0.35, 0.2},
        {PlanModel::Poisson, 0, 0.05, 0.05, 0.2, 0.1},         {PlanModel::Hypergeometric, 150, 0.02, 0.05, 0.15, 0.1},
        {PlanModel::Hypergeometric, 60, 0.05, 0.1, 0.2, 0.2},  {PlanModel::Hypergeometric, 20, 0.05, 0.05, 0.3, 0.1},
    };
    for (const Protection& q : protections) {
        for (const DoubleShape shape : {DoubleShape::SameSize, DoubleShape::TwiceSize}) {
            const std::int64_t factor = shape == DoubleShape::SameSize ? 1 : 2;
            SCOPED_TRACE(::testing::Message() << "model " << static_cast<int>(q.model) << " lot " << q.lot << " AQL "
                                              << q.aql << " LQ " << q.lq << " factor " << factor);
            const DoubleSearchResult found = FindDoublePlan(q.model, q.lot, q.aql, q.alpha, q.lq, q.beta, shape);
            const double below = found.found ? found.largestAsn : 1e9;
            const DoubleSearchResult tried = TriedInTurn(q, factor, std::min(below, 200.0));
            ASSERT_EQ(found.found, tried.found);
            if (!found.found) continue;
            EXPECT_EQ(found.plan.n1, tried.plan.n1);
            EXPECT_EQ(found.plan.c1, tried.plan.c1);
            EXPECT_EQ(found.plan.r1, tried.plan.r1);
            EXPECT_EQ(found.plan.n2, tried.plan.n2);
            EXPECT_EQ(found.plan.c2, tried.plan.c2);
            EXPECT_NEAR(found.largestAsn, tried.largestAsn, 1e-9 * tried.largestAsn);
        }
    }
}

// The textbook protection: the single plan needs n = 110; the double plan's largest ASN is less.
TEST(DoubleSearch, TextbookCaseSavesOnTheSinglePlan) {
    const DoubleSearchResult r = FindDoublePlan(PlanModel::Binomial, 0, 0.01, 0.05, 0.06, 0.10, DoubleShape::SameSize);
    ASSERT_TRUE(r.found);
    const DoublePlan expected{PlanModel::Binomial, 0, 57, 0, 4, 57, 3};
    EXPECT_EQ(r.plan.n1, expected.n1);
    EXPECT_EQ(r.plan.c1, expected.c1);
    EXPECT_EQ(r.plan.r1, expected.r1);
    EXPECT_EQ(r.plan.c2, expected.c2);
    EXPECT_LT(r.largestAsn, 110);
    EXPECT_LE(DoubleValuesAt(r.plan, 0.01).rejected, 0.05);
    EXPECT_LE(DoubleValuesAt(r.plan, 0.06).accepted, 0.10);
}

TEST(DoubleSearch, NothingForInvalidInputOrBeyondTheLimit) {
    EXPECT_FALSE(FindDoublePlan(PlanModel::Binomial, 0, 0.06, 0.05, 0.01, 0.1, DoubleShape::SameSize).found);
    EXPECT_FALSE(FindDoublePlan(PlanModel::Hypergeometric, 0, 0.01, 0.05, 0.06, 0.1, DoubleShape::SameSize).found);
    EXPECT_FALSE(FindDoublePlan(PlanModel::Binomial, 0, 0.01, 0.05, 0.01001, 0.1, DoubleShape::TwiceSize).found);
    // A lot of ten cannot tell 1 % from 4 %.
    EXPECT_FALSE(FindDoublePlan(PlanModel::Hypergeometric, 10, 0.01, 0.05, 0.04, 0.1, DoubleShape::SameSize).found);
}

}  // namespace

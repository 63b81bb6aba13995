// SPDX-License-Identifier: GPL-3.0-or-later
// The exact plan search against plans found by trying every n and c in exact arithmetic.

#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "busy/BusyFeedback.h"
#include "calc/LongWork.h"
#include "calc/TextConversion.h"
#include "plan/SamplingPlan.h"
#include "tests/plan/PlanValues.h"
#include "tests/plan/QuantileSearch.h"

namespace {

TEST(Search, FindsTheExactPlans) {
    for (const auto& t : kSearchTruths) {
        SCOPED_TRACE(::testing::Message() << "model " << static_cast<int>(t.model) << " lot " << t.lot << " AQL "
                                          << t.aql << " alpha " << t.alpha << " LQ " << t.lq << " beta " << t.beta);
        const PlanSearchResult r = FindPlan(t.model, t.lot, t.aql, t.alpha, t.lq, t.beta);
        EXPECT_EQ(r.found, t.found);
        EXPECT_EQ(r.n, t.n);
        EXPECT_EQ(r.c, t.c);
    }
}

// For AQL 1 %, alpha 0.05, LQ 6 %, beta 0.10 the nomogram's n = 89, c = 2 misses alpha; the exact
// search finds n = 110, c = 3, which meets both, and no smaller sample does with any c.
TEST(Search, TextbookCaseBeatsTheNomogram) {
    const PlanSearchResult r = FindPlan(PlanModel::Binomial, 0, 0.01, 0.05, 0.06, 0.10);
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.n, 110);
    EXPECT_EQ(r.c, 3);
    const PlanRisks found = RisksOf({PlanModel::Binomial, 0, r.n, r.c}, 0.01, 0.05, 0.06, 0.10);
    EXPECT_TRUE(found.meetsAlpha && found.meetsBeta);
    EXPECT_EQ(ResultText(found.lAql, ","), "0,974961853635");
    EXPECT_EQ(ResultText(found.lLq, ","), "0,098030380754");
    for (std::int64_t n = 1; n < r.n; ++n) {
        for (std::int64_t c = 0; c < n; ++c) {
            const PlanRisks smaller = RisksOf({PlanModel::Binomial, 0, n, c}, 0.01, 0.05, 0.06, 0.10);
            ASSERT_FALSE(smaller.meetsAlpha && smaller.meetsBeta) << "n " << n << " c " << c;
        }
    }
}

// Against trying every n and every c in turn, on a grid of small cases in every model.
PlanSearchResult TriedInTurn(PlanModel model, std::int64_t lot, double aql, double alpha, double lq, double beta,
                             std::int64_t limit) {
    for (std::int64_t n = 1; n <= limit; ++n) {
        for (std::int64_t c = 0; c < n; ++c) {
            const PlanRisks r = RisksOf({model, lot, n, c}, aql, alpha, lq, beta);
            if (r.meetsAlpha && r.meetsBeta) return {true, n, c};
            if (r.meetsAlpha) break;  // a larger c only accepts more at LQ
        }
    }
    return {false, 0, 0};
}

TEST(Search, AgreesWithTryingEveryPlanInTurn) {
    constexpr std::int64_t kTried = 150;
    const double qualities[][2] = {{0.01, 0.1}, {0.02, 0.15}, {0.05, 0.2}, {0.1, 0.35}, {0.2, 0.4}};
    const double risks[][2] = {{0.05, 0.1}, {0.1, 0.2}, {0.01, 0.05}};
    for (const PlanModel model : {PlanModel::Binomial, PlanModel::Hypergeometric, PlanModel::Poisson}) {
        for (const std::int64_t lot : {7, 40, 150}) {
            for (const auto& q : qualities) {
                for (const auto& r : risks) {
                    SCOPED_TRACE(::testing::Message()
                                 << "model " << static_cast<int>(model) << " lot " << lot << " AQL " << q[0] << " LQ "
                                 << q[1] << " alpha " << r[0] << " beta " << r[1]);
                    const PlanSearchResult found = FindPlan(model, lot, q[0], r[0], q[1], r[1]);
                    const PlanSearchResult tried = TriedInTurn(model, lot, q[0], r[0], q[1], r[1], kTried);
                    if (!tried.found && model != PlanModel::Hypergeometric) {
                        EXPECT_TRUE(!found.found || found.n > kTried);
                        continue;
                    }
                    EXPECT_EQ(found.found, tried.found);
                    EXPECT_EQ(found.n, tried.n);
                    EXPECT_EQ(found.c, tried.c);
                }
            }
        }
    }
}

// The hard cases that the earlier search still does in milliseconds: close qualities, tiny
// risks, huge lots, qualities near 1, risks whose sum passes 1, the limit of 10^6 reached.
TEST(Search, AgreesWithTheQuantileSearchOnHardCases) {
    const SearchCase cases[] = {
        {PlanModel::Binomial, 0, 0.01, 0.05, 0.0111, 0.05},
        {PlanModel::Poisson, 0, 0.01, 0.05, 0.0111, 0.05},
        {PlanModel::Hypergeometric, 1000000, 0.01, 0.05, 0.0111, 0.05},
        {PlanModel::Binomial, 0, 0.01, 1e-12, 0.02, 1e-12},
        {PlanModel::Poisson, 0, 0.01, 1e-12, 0.02, 1e-12},
        {PlanModel::Hypergeometric, kMaxPlanCount, 0.01, 1e-12, 0.02, 1e-12},
        {PlanModel::Binomial, 0, 0.01, 1e-300, 0.5, 1e-300},
        {PlanModel::Hypergeometric, kMaxPlanCount, 0.001, 0.05, 0.0012, 0.10},
        {PlanModel::Hypergeometric, kMaxPlanCount, 0.3, 0.05, 0.31, 0.10},
        {PlanModel::Hypergeometric, kMaxPlanCount, 1e-9, 1e-10, 0.5, 1e-10},
        {PlanModel::Binomial, 0, 0.2, 0.6, 0.21, 0.6},
        {PlanModel::Hypergeometric, 1000, 0.2, 0.6, 0.21, 0.6},
        {PlanModel::Poisson, 0, 0.9, 0.01, 0.92, 0.01},
        {PlanModel::Binomial, 0, 0.99, 0.01, 0.995, 0.01},
        {PlanModel::Hypergeometric, 100000, 0.5, 0.001, 0.51, 0.001},
        {PlanModel::Hypergeometric, 5000, 0.9, 1e-6, 0.95, 1e-6},
        {PlanModel::Binomial, 0, 1e-6, 0.05, 2e-6, 0.10},
        {PlanModel::Poisson, 0, 1e-6, 0.05, 2e-6, 0.10},
        // One defective apart in the lot, and none apart where alpha + beta > 1.
        {PlanModel::Hypergeometric, 1000, 0.5, 0.05, 0.501, 0.05},
        {PlanModel::Hypergeometric, 1000, 0.5, 0.6, 0.5000001, 0.6},
    };
    for (const SearchCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << "model " << static_cast<int>(t.model) << " lot " << t.lot << " AQL "
                                          << t.aql << " alpha " << t.alpha << " LQ " << t.lq << " beta " << t.beta);
        const PlanSearchResult walked = FindPlan(t.model, t.lot, t.aql, t.alpha, t.lq, t.beta);
        const PlanSearchResult reference = QuantileSearch(t);
        EXPECT_EQ(walked.found, reference.found);
        EXPECT_EQ(walked.n, reference.n);
        EXPECT_EQ(walked.c, reference.c);
    }
}

// Qualities closer than any sample up to the limit can tell apart: no plan (its time is
// measured in bench/PlanBench.cpp).
TEST(Search, NoPlanUpToTheLimit) {
    EXPECT_FALSE(FindPlan(PlanModel::Binomial, 0, 0.01, 0.05, 0.01001, 0.10).found);
    EXPECT_FALSE(FindPlan(PlanModel::Poisson, 0, 0.3, 0.01, 0.301, 0.01).found);
    // Qualities one double apart, in every model; the largest lot has the same defectives at both.
    const double next = std::nextafter(0.5, 1.0);
    EXPECT_FALSE(FindPlan(PlanModel::Binomial, 0, 0.5, 0.05, next, 0.05).found);
    EXPECT_FALSE(FindPlan(PlanModel::Poisson, 0, 0.5, 0.05, next, 0.05).found);
    EXPECT_FALSE(FindPlan(PlanModel::Hypergeometric, kMaxPlanCount, 0.5, 0.05, next, 0.05).found);
    // A lot of ten holds no defective at 1 % and none at 4 %: L(LQ) = 1 for every plan.
    EXPECT_FALSE(FindPlan(PlanModel::Hypergeometric, 10, 0.01, 0.05, 0.04, 0.10).found);
    // Both qualities fill a lot of two: the producer's risk fails for every c up to n = N.
    EXPECT_FALSE(FindPlan(PlanModel::Hypergeometric, 2, 0.9, 0.05, 0.95, 0.10).found);
}

TEST(Search, FaultsInTheirOrder) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        PlanModel model;
        std::int64_t lot;
        double aql, alpha, lq, beta;
        SearchFault fault;
    };
    const Case cases[] = {
        {PlanModel::Binomial, 0, 0.01, 0.05, 0.06, 0.1, SearchFault::None},
        {PlanModel::Hypergeometric, 0, 0.01, 0.05, 0.06, 0.1, SearchFault::LotOutOfRange},
        {PlanModel::Hypergeometric, kMaxPlanCount + 1, 0.01, 0.05, 0.06, 0.1, SearchFault::LotOutOfRange},
        {PlanModel::Poisson, 0, 0.0, 0.05, 0.06, 0.1, SearchFault::AqlOutOfRange},
        {PlanModel::Poisson, 0, kNaN, 0.05, 0.06, 0.1, SearchFault::AqlOutOfRange},
        {PlanModel::Binomial, 0, 0.01, 0.05, 1.0, 0.1, SearchFault::LqOutOfRange},
        {PlanModel::Binomial, 0, 0.06, 0.05, 0.06, 0.1, SearchFault::LqNotAboveAql},
        {PlanModel::Binomial, 0, 0.01, 1.0, 0.06, 0.1, SearchFault::AlphaOutOfRange},
        {PlanModel::Binomial, 0, 0.01, 0.05, 0.06, kNaN, SearchFault::BetaOutOfRange},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckSearchInput(c.model, c.lot, c.aql, c.alpha, c.lq, c.beta), c.fault) << static_cast<int>(c.fault);
        // The qualities alone know no lot.
        const SearchFault qualities = c.fault == SearchFault::LotOutOfRange ? SearchFault::None : c.fault;
        EXPECT_EQ(CheckQualities(c.aql, c.alpha, c.lq, c.beta), qualities) << static_cast<int>(c.fault);
        const PlanSearchResult r = FindPlan(c.model, c.lot, c.aql, c.alpha, c.lq, c.beta);
        if (c.fault == SearchFault::None) continue;
        EXPECT_FALSE(r.found);
        EXPECT_EQ(r.n, 0);
        EXPECT_EQ(r.c, 0);
    }
}

// The shell hears from a long search every few milliseconds, and a false from it ends the search.
class CountingShell : public BusyFeedback {
public:
    explicit CountingShell(bool alive) : alive_(alive) {}
    void BeginBusy() override {}
    void EndBusy() override {}
    bool KeepAlive() override {
        ++keepAlives;
        return alive_;
    }
    int keepAlives = 0;

private:
    bool alive_;
};

// The search of n = 420732 walks some 425000 steps, several reports' worth.
TEST(Search, ReportsToTheShellAndStopsWhenTold) {
    const auto search = [](LongWork work) {
        return FindPlan(PlanModel::Hypergeometric, 10000000, 0.01, 0.05, 0.0105, 0.05, work);
    };
    CountingShell alive(true);
    const PlanSearchResult watched = search(LongWork(alive));
    const PlanSearchResult unwatched = search(LongWork());
    EXPECT_TRUE(watched.found);
    EXPECT_EQ(watched.n, 420732);
    EXPECT_EQ(watched.n, unwatched.n);
    EXPECT_EQ(watched.c, unwatched.c);
    EXPECT_GT(alive.keepAlives, 1);
    CountingShell ending(false);
    EXPECT_THROW(search(LongWork(ending)), CalculationStopped);
    EXPECT_EQ(ending.keepAlives, 1);
}

}  // namespace

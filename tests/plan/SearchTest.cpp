// SPDX-License-Identifier: GPL-3.0-or-later
// The exact plan search against plans found by trying every n and c in exact arithmetic.

#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "busy/BusyFeedback.h"
#include "calc/LongWork.h"
#include "plan/SamplingPlan.h"
#include "tests/plan/PlanValues.h"
#include "tests/plan/QuantileSearch.h"

namespace {

using plan::Model;
using plan::SearchFault;

TEST(Search, FindsTheExactPlans) {
    for (const auto& t : kSearchTruths) {
        SCOPED_TRACE(::testing::Message() << "model " << static_cast<int>(t.model) << " lot " << t.lot << " AQL "
                                          << t.aql << " alpha " << t.alpha << " LQ " << t.lq << " beta " << t.beta);
        const plan::SearchResult r = plan::findPlan(t.model, t.lot, t.aql, t.alpha, t.lq, t.beta);
        EXPECT_EQ(r.found, t.found);
        EXPECT_EQ(r.n, t.n);
        EXPECT_EQ(r.c, t.c);
    }
}

// For AQL 1 %, alpha 0.05, LQ 6 %, beta 0.10 the nomogram's n = 89, c = 2 misses alpha; the exact
// search finds n = 110, c = 3, which meets both, and no smaller sample does with any c.
TEST(Search, TextbookCaseBeatsTheNomogram) {
    const plan::SearchResult r = plan::findPlan(Model::Binomial, 0, 0.01, 0.05, 0.06, 0.10);
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.n, 110);
    EXPECT_EQ(r.c, 3);
    const plan::Risks found = plan::risks({Model::Binomial, 0, r.n, r.c}, 0.01, 0.05, 0.06, 0.10);
    EXPECT_TRUE(found.meetsAlpha && found.meetsBeta);
    EXPECT_EQ(plan::valueText(found.lAql, ","), "0,974961853635");
    EXPECT_EQ(plan::valueText(found.lLq, ","), "0,098030380754");
    for (std::int64_t n = 1; n < r.n; ++n) {
        for (std::int64_t c = 0; c < n; ++c) {
            const plan::Risks smaller = plan::risks({Model::Binomial, 0, n, c}, 0.01, 0.05, 0.06, 0.10);
            ASSERT_FALSE(smaller.meetsAlpha && smaller.meetsBeta) << "n " << n << " c " << c;
        }
    }
}

// Against trying every n and every c in turn, on a grid of small cases in every model.
plan::SearchResult TriedInTurn(Model model, std::int64_t lot, double aql, double alpha, double lq, double beta,
                               std::int64_t limit) {
    for (std::int64_t n = 1; n <= limit; ++n) {
        for (std::int64_t c = 0; c < n; ++c) {
            const plan::Risks r = plan::risks({model, lot, n, c}, aql, alpha, lq, beta);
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
    for (const Model model : {Model::Binomial, Model::Hypergeometric, Model::Poisson}) {
        for (const std::int64_t lot : {7, 40, 150}) {
            for (const auto& q : qualities) {
                for (const auto& r : risks) {
                    SCOPED_TRACE(::testing::Message()
                                 << "model " << static_cast<int>(model) << " lot " << lot << " AQL " << q[0] << " LQ "
                                 << q[1] << " alpha " << r[0] << " beta " << r[1]);
                    const plan::SearchResult found = plan::findPlan(model, lot, q[0], r[0], q[1], r[1]);
                    const plan::SearchResult tried = TriedInTurn(model, lot, q[0], r[0], q[1], r[1], kTried);
                    if (!tried.found && model != Model::Hypergeometric) {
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
        {Model::Binomial, 0, 0.01, 0.05, 0.0111, 0.05},
        {Model::Poisson, 0, 0.01, 0.05, 0.0111, 0.05},
        {Model::Hypergeometric, 1000000, 0.01, 0.05, 0.0111, 0.05},
        {Model::Binomial, 0, 0.01, 1e-12, 0.02, 1e-12},
        {Model::Poisson, 0, 0.01, 1e-12, 0.02, 1e-12},
        {Model::Hypergeometric, plan::kMaxCount, 0.01, 1e-12, 0.02, 1e-12},
        {Model::Binomial, 0, 0.01, 1e-300, 0.5, 1e-300},
        {Model::Hypergeometric, plan::kMaxCount, 0.001, 0.05, 0.0012, 0.10},
        {Model::Hypergeometric, plan::kMaxCount, 0.3, 0.05, 0.31, 0.10},
        {Model::Hypergeometric, plan::kMaxCount, 1e-9, 1e-10, 0.5, 1e-10},
        {Model::Binomial, 0, 0.2, 0.6, 0.21, 0.6},
        {Model::Hypergeometric, 1000, 0.2, 0.6, 0.21, 0.6},
        {Model::Poisson, 0, 0.9, 0.01, 0.92, 0.01},
        {Model::Binomial, 0, 0.99, 0.01, 0.995, 0.01},
        {Model::Hypergeometric, 100000, 0.5, 0.001, 0.51, 0.001},
        {Model::Hypergeometric, 5000, 0.9, 1e-6, 0.95, 1e-6},
        {Model::Binomial, 0, 1e-6, 0.05, 2e-6, 0.10},
        {Model::Poisson, 0, 1e-6, 0.05, 2e-6, 0.10},
        // One defective apart in the lot, and none apart where alpha + beta > 1.
        {Model::Hypergeometric, 1000, 0.5, 0.05, 0.501, 0.05},
        {Model::Hypergeometric, 1000, 0.5, 0.6, 0.5000001, 0.6},
    };
    for (const SearchCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << "model " << static_cast<int>(t.model) << " lot " << t.lot << " AQL "
                                          << t.aql << " alpha " << t.alpha << " LQ " << t.lq << " beta " << t.beta);
        const plan::SearchResult walked = plan::findPlan(t.model, t.lot, t.aql, t.alpha, t.lq, t.beta);
        const plan::SearchResult reference = QuantileSearch(t);
        EXPECT_EQ(walked.found, reference.found);
        EXPECT_EQ(walked.n, reference.n);
        EXPECT_EQ(walked.c, reference.c);
    }
}

// Qualities closer than any sample up to the limit can tell apart: no plan (its time is
// measured in bench/PlanBench.cpp).
TEST(Search, NoPlanUpToTheLimit) {
    EXPECT_FALSE(plan::findPlan(Model::Binomial, 0, 0.01, 0.05, 0.01001, 0.10).found);
    EXPECT_FALSE(plan::findPlan(Model::Poisson, 0, 0.3, 0.01, 0.301, 0.01).found);
    // Qualities one double apart, in every model; the largest lot has the same defectives at both.
    const double next = std::nextafter(0.5, 1.0);
    EXPECT_FALSE(plan::findPlan(Model::Binomial, 0, 0.5, 0.05, next, 0.05).found);
    EXPECT_FALSE(plan::findPlan(Model::Poisson, 0, 0.5, 0.05, next, 0.05).found);
    EXPECT_FALSE(plan::findPlan(Model::Hypergeometric, plan::kMaxCount, 0.5, 0.05, next, 0.05).found);
    // A lot of ten holds no defective at 1 % and none at 4 %: L(LQ) = 1 for every plan.
    EXPECT_FALSE(plan::findPlan(Model::Hypergeometric, 10, 0.01, 0.05, 0.04, 0.10).found);
    // Both qualities fill a lot of two: the producer's risk fails for every c up to n = N.
    EXPECT_FALSE(plan::findPlan(Model::Hypergeometric, 2, 0.9, 0.05, 0.95, 0.10).found);
}

TEST(Search, FaultsInTheirOrder) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        Model model;
        std::int64_t lot;
        double aql, alpha, lq, beta;
        SearchFault fault;
    };
    const Case cases[] = {
        {Model::Binomial, 0, 0.01, 0.05, 0.06, 0.1, SearchFault::None},
        {Model::Hypergeometric, 0, 0.01, 0.05, 0.06, 0.1, SearchFault::LotOutOfRange},
        {Model::Hypergeometric, plan::kMaxCount + 1, 0.01, 0.05, 0.06, 0.1, SearchFault::LotOutOfRange},
        {Model::Poisson, 0, 0.0, 0.05, 0.06, 0.1, SearchFault::AqlOutOfRange},
        {Model::Poisson, 0, kNaN, 0.05, 0.06, 0.1, SearchFault::AqlOutOfRange},
        {Model::Binomial, 0, 0.01, 0.05, 1.0, 0.1, SearchFault::LqOutOfRange},
        {Model::Binomial, 0, 0.06, 0.05, 0.06, 0.1, SearchFault::LqNotAboveAql},
        {Model::Binomial, 0, 0.01, 1.0, 0.06, 0.1, SearchFault::AlphaOutOfRange},
        {Model::Binomial, 0, 0.01, 0.05, 0.06, kNaN, SearchFault::BetaOutOfRange},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plan::searchFault(c.model, c.lot, c.aql, c.alpha, c.lq, c.beta), c.fault)
            << static_cast<int>(c.fault);
        const plan::SearchResult r = plan::findPlan(c.model, c.lot, c.aql, c.alpha, c.lq, c.beta);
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
        return plan::findPlan(Model::Hypergeometric, 10000000, 0.01, 0.05, 0.0105, 0.05, work);
    };
    CountingShell alive(true);
    const plan::SearchResult watched = search(LongWork(alive));
    const plan::SearchResult unwatched = search(LongWork());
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

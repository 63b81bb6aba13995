// SPDX-License-Identifier: GPL-3.0-or-later
// The exact plan search against plans found by trying every n and c in exact arithmetic.

#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "busy/BusyFeedback.h"
#include "calc/LongWork.h"
#include "calc/TextConversion.h"
#include "plan/Kernels.h"
#include "plan/SamplingPlan.h"
#include "plan/SearchBlocks.h"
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

// The quick tails against the exact ones: far below and above the mean in the largest lot (the
// 50 % and 10 % searches' answers), out where the tail is 1e-8, small lots on both sides of the
// mode, next to the support's ends, and beyond them.
TEST(SearchBlocks, QuickTailsAgreeWithTheExactOnes) {
    struct Case {
        std::int64_t N, n, M, c;
    };
    const Case cases[] = {
        {kMaxPlanCount, 240286928, 1073741824, 120143464 - 12000},
        {kMaxPlanCount, 240286928, 1073741824, 120143464 + 12000},
        {kMaxPlanCount, 240286928, 1073741824, 120143464 + 40000},
        {kMaxPlanCount, 1759547538, 214748365, 175963551},
        {kMaxPlanCount, 1759547538, 214748365, 175954754 - 9000},
        {846149719, 604207232, 16855302, 12035807 - 3000},
        {1000, 50, 100, 1},
        {1000, 50, 100, 9},
        {1000, 50, 100, 4},
        {20, 10, 15, 6},
        {20, 10, 15, 9},
        {100, 10, 95, 4},
        {100, 10, 5, 5},
        {100, 99, 50, 49},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(::testing::Message() << "N " << t.N << " n " << t.n << " M " << t.M << " c " << t.c);
        LongWork work;
        const long double exact = plan_kernels::LotAcceptance(t.N, t.n, t.c, t.M);
        const double tolerance = 1e-11 * static_cast<double>(std::min(exact, 1 - exact)) + 2e-15;
        EXPECT_NEAR(plan_kernels::QuickLotTail(t.N, t.n, t.M, t.c, false, work), static_cast<double>(exact), tolerance);
        EXPECT_NEAR(plan_kernels::QuickLotTail(t.N, t.n, t.M, t.c, true, work), static_cast<double>(1 - exact),
                    tolerance);
    }
}

// Searches that took the earlier walk seconds to a minute (the times in brackets), with its
// answers: qualities a ten-thousandth apart in lots near 2^31 (also near 0 and 1, where the good
// items are the few), tiny risks, risks near a half. The blocks prove no plan up to the answer and
// at least half of the way there.
TEST(SearchBlocks, ProveNoPlanFarTowardsTheAnswerAndNotPastIt) {
    struct Case {
        SearchCase input;
        std::int64_t n, c;
    };
    const Case cases[] = {
        {{PlanModel::Hypergeometric, 846149719, 0.98007, 0.05, 0.98008, 0.05}, 604207232, 592168403},  // 33 s
        {{PlanModel::Hypergeometric, 1139659855, 0.9396, 0.05, 0.9398, 0.05}, 15127304, 14215128},     // 44 s
        {{PlanModel::Hypergeometric, kMaxPlanCount, 0.999, 0.01, 0.9991, 0.01}, 2051015, 2049068},     // 4.7 s
        {{PlanModel::Hypergeometric, 1566271271, 7.488381270406356e-05, 0.45192551513399187, 7.4977852581992063e-05,
          0.5},
         113548432,
         8513},                                                                                          // 0.3 s
        {{PlanModel::Hypergeometric, 1241483150, 0.000193, 0.05, 0.0001931, 0.05}, 1234167812, 238255},  // 0.6 s
        {{PlanModel::Hypergeometric, 100000000, 0.02, 1e-6, 0.0202, 1e-6}, 30797297, 619019},            // 0.9 s
        {{PlanModel::Hypergeometric, kMaxPlanCount, 0.05, 0.1, 0.0502, 0.1}, 7787847, 390170},           // 1.9 s
        {{PlanModel::Hypergeometric, 10000000, 0.3, 0.05, 0.301, 0.05}, 1853304, 556917},                // 1.5 s
        // Risks of 1e-12: 45 s before the exact producer's check got its own rounding's slack.
        {{PlanModel::Hypergeometric, kMaxPlanCount, 0.9, 1e-12, 0.9001, 1e-12}, 973460858, 876163455},
    };
    for (const Case& t : cases) {
        const SearchCase& s = t.input;
        SCOPED_TRACE(::testing::Message() << "lot " << s.lot << " AQL " << s.aql << " alpha " << s.alpha << " LQ "
                                          << s.lq << " beta " << s.beta);
        const PlanSearchResult found = FindPlan(s.model, s.lot, s.aql, s.alpha, s.lq, s.beta);
        EXPECT_TRUE(found.found);
        EXPECT_EQ(found.n, t.n);
        EXPECT_EQ(found.c, t.c);
        // The search asks about the good items where they are the fewer (SearchBlocks.h).
        const std::int64_t M = DefectivesAt(s.lot, s.aql).M, K = DefectivesAt(s.lot, s.lq).M;
        const plan_kernels::BlockSearch blocks =
            M + K > s.lot ? plan_kernels::BlockSearch{s.lot, s.lot - K, s.lot - M, s.beta, s.alpha, 20}
                          : plan_kernels::BlockSearch{s.lot, M, K, s.alpha, s.beta, 20};
        LongWork work;
        const std::int64_t proven = plan_kernels::ProveNoPlanBelow(blocks, 1, work);
        EXPECT_LE(proven, t.n);
        EXPECT_GE(proven, t.n / 2);
    }
}

// Near ties on a lot of 10^5: close qualities and a grid of risks, against the earlier search;
// the blocks prove the first tenth to half of the way, the walk does the rest.
TEST(SearchBlocks, AgreeWithTheQuantileSearchOnCloseQualities) {
    for (const double aql : {0.02, 0.3, 0.97}) {
        for (const double alpha : {0.01, 0.05, 0.3}) {
            for (const double beta : {0.02, 0.1}) {
                const SearchCase s{PlanModel::Hypergeometric, 100000, aql, alpha, aql + 0.004, beta};
                SCOPED_TRACE(::testing::Message() << "AQL " << aql << " alpha " << alpha << " beta " << beta);
                const PlanSearchResult found = FindPlan(s.model, s.lot, s.aql, s.alpha, s.lq, s.beta);
                const PlanSearchResult reference = QuantileSearch(s);
                EXPECT_EQ(found.found, reference.found);
                EXPECT_EQ(found.n, reference.n);
                EXPECT_EQ(found.c, reference.c);
            }
        }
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

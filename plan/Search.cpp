// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "calc/FloatEnvironment.h"
#include "plan/Kernels.h"
#include "plan/SamplingPlan.h"

// The exact plan search. Three facts carry it:
//  (1) L_c(p; n) = P(X <= c) does not increase with n (a larger sample holds the smaller one, and
//      the lot's M stays; the Poisson mean n p grows);
//  (2) it does not decrease with c;
//  (3) so for each c, the n meeting the consumer's condition L_c(LQ; n) <= beta are all n from some
//      lo(c) on, and by (2) lo(c) does not decrease with c; the n meeting the producer's condition
//      1 - L_c(AQL; n) <= alpha are all n up to some point.
// Hence a plan with acceptance number c exists exactly when c "passes": the producer's condition
// holds at n = lo(c); and the smallest n of all is lo(c0) for the first c0 that passes, with c0 the
// smallest c for it: every smaller c fails at every n, so every plan (n, c) has c >= c0 and
// n >= lo(c) >= lo(c0).
// Skipping: when the producer's condition fails at n = lo(c1) for all c from c1 to c2, every such c
// fails, since for them lo(c) >= lo(c1) and by (1) and (2) their L at AQL is at most
// L_c2(AQL; lo(c1)). So after c1 the next candidate is the first c that meets the producer's
// condition at n = lo(c1) (a quantile of the AQL distribution); when that is c1 itself, c1 passes.
// Both lo and this quantile only grow, so each is searched from its last value on, outwards from
// where it is expected (FirstHoldingNear); the guesses cost time when wrong, never the answer.
// Worked case: AQL 1 %, alpha 0.05, LQ 6 %, beta 0.10, binomial: c = 0 needs n >= 38 for the
// consumer, where 1 - L(1 %) = 0.317; at n = 38 the producer needs c = 2; lo(2) = 88 and there
// 1 - L(1 %) = 0.0587, so c = 3; lo(3) = 110 with 1 - L(1 %) = 0.0250: n = 110, c = 3.

using namespace plan_kernels;

namespace {

bool inOpenUnit(double x) { return x > 0 && x < 1; }

class Search {
public:
    Search(PlanModel model, std::int64_t lot, double aql, double alpha, double lq, double beta, LongWork& work)
        : model_(model), lot_(lot), aql_(aql), alpha_(alpha), lq_(lq), beta_(beta),
          limit_(ModelNeedsLot(model) ? lot : kPlanSearchLimit), work_(work) {}

    PlanSearchResult run() const {
        std::int64_t c = 0;
        std::int64_t quantileAt = 0;  // the sample size at which c was found as the quantile
        std::int64_t n = FirstHolding(1, limit_, [&](std::int64_t size) { return meetsConsumer(size, 0); });
        while (n <= limit_) {
            // The quantile grows by about AQL per sample, lo(c) by about 1 / LQ per c: the searches
            // start there, and the answers lie within a few spreads' corrections of it.
            const std::int64_t next = FirstHoldingNear(c, n - 1, guessed(c, n - 1, c + aql_ * (n - quantileAt)),
                                                       [&](std::int64_t number) { return meetsProducer(n, number); });
            if (next == c) return {true, n, c};
            const std::int64_t from = std::max(n, next + 1);
            if (from > limit_) break;  // next = n = limit: no c below the limit is left
            const std::int64_t size = FirstHoldingNear(from, limit_, guessed(from, limit_, n + (next - c) / lq_),
                                                       [&](std::int64_t size) { return meetsConsumer(size, next); });
            c = next;
            quantileAt = n;
            n = size;
        }
        return {false, 0, 0};
    }

private:
    // The guess as a count within [from, to].
    static std::int64_t guessed(std::int64_t from, std::int64_t to, double guess) {
        if (!(guess >= static_cast<double>(from))) return from;
        if (guess >= static_cast<double>(to)) return to;
        return static_cast<std::int64_t>(guess);
    }

    SamplingPlan planOf(std::int64_t n, std::int64_t c) const { return {model_, lot_, n, c}; }
    bool meetsConsumer(std::int64_t n, std::int64_t c) const {
        counted(n);
        return MeetsConsumersRisk(planOf(n, c), lq_, beta_);
    }
    bool meetsProducer(std::int64_t n, std::int64_t c) const {
        counted(n);
        return MeetsProducersRisk(planOf(n, c), aql_, alpha_);
    }
    // An evaluation sums the far tail, a few spreads of at most sqrt(n) / 2 terms each.
    void counted(std::int64_t n) const { work_.Done(64 + 4 * static_cast<std::int64_t>(std::sqrt(n))); }

    PlanModel model_;
    std::int64_t lot_;
    double aql_, alpha_, lq_, beta_;
    std::int64_t limit_;
    LongWork& work_;
};

}  // namespace

SearchFault CheckQualities(double aql, double alpha, double lq, double beta) {
    if (!inOpenUnit(aql)) return SearchFault::AqlOutOfRange;
    if (!inOpenUnit(lq)) return SearchFault::LqOutOfRange;
    if (lq <= aql) return SearchFault::LqNotAboveAql;
    if (!inOpenUnit(alpha)) return SearchFault::AlphaOutOfRange;
    if (!inOpenUnit(beta)) return SearchFault::BetaOutOfRange;
    return SearchFault::None;
}

SearchFault CheckSearchInput(PlanModel model, std::int64_t lot, double aql, double alpha, double lq, double beta) {
    if (ModelNeedsLot(model) && (lot < 1 || lot > kMaxPlanCount)) return SearchFault::LotOutOfRange;
    return CheckQualities(aql, alpha, lq, beta);
}

PlanSearchResult FindPlan(PlanModel model, std::int64_t lot, double aql, double alpha, double lq, double beta,
                          LongWork work) {
    if (CheckSearchInput(model, lot, aql, alpha, lq, beta) != SearchFault::None) return {false, 0, 0};
    return UnderFloatEnvironment([&] { return Search(model, lot, aql, alpha, lq, beta, work).run(); });
}

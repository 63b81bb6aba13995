// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstdint>

#include "plan/Kernels.h"
#include "plan/SamplingPlan.h"

// The exact plan search. Three facts carry it:
//  (1) L_c(p; n) = P(X <= c) does not increase with n (a larger sample holds the smaller one);
//  (2) it does not decrease with c;
//  (3) so for each c, the n meeting the consumer's condition L_c(LQ; n) <= beta are all n from some
//      lo(c) on, and by (2) lo(c) does not decrease with c; the n meeting the producer's condition
//      1 - L_c(AQL; n) <= alpha are all n up to some point.
// Hence a plan with acceptance number c exists exactly when c "passes": the producer's condition
// holds at n = lo(c); and the smallest n of all is lo(c0) for the first c0 that passes, with c0 the
// smallest c for it (every smaller c fails at every n). Every other plan (n, c) has n >= lo(c)
// >= lo(c0).
// Skipping: when the producer's condition fails at n = lo(c1) for all c from c1 to c2, every such c
// fails, since for them lo(c) >= lo(c1) and by (1) and (2) their L at AQL is at most
// L_c2(AQL; lo(c1)). So after c1 the next candidate is the first c that meets the producer's
// condition at n = lo(c1) (a quantile of the AQL distribution); when that is c1 itself, c1 passes.
// Both lo and this quantile only grow, so each is searched from its last value on.
// Worked case: AQL 1 %, alpha 0.05, LQ 6 %, beta 0.10, binomial: c = 0 needs n >= 38 for the
// consumer, where 1 - L(1 %) = 0.318; at n = 38 the producer needs c = 2; lo(2) = 88 and there
// 1 - L(1 %) = 0.0588, so c = 3; lo(3) = 111 with 1 - L(1 %) = 0.0258: n = 111, c = 3.

namespace plan {

namespace {

bool inOpenUnit(double x) { return x > 0 && x < 1; }

class Search {
public:
    Search(Model model, std::int64_t lot, double aql, double alpha, double lq, double beta)
        : model_(model), lot_(lot), aql_(aql), alpha_(alpha), lq_(lq), beta_(beta),
          limit_(needsLot(model) ? lot : kSearchLimit) {}

    SearchResult run() const {
        std::int64_t c = 0;
        std::int64_t lowest = 1;
        for (;;) {
            const std::int64_t n = firstHolding(std::max(lowest, c + 1), limit_,
                                                [&](std::int64_t size) { return meetsConsumer(size, c); });
            if (n > limit_) return {false, 0, 0};
            const std::int64_t next =
                firstHolding(c, n - 1, [&](std::int64_t number) { return meetsProducer(n, number); });
            if (next == c) return {true, n, c};
            c = next;
            lowest = n;
        }
    }

private:
    SamplingPlan planOf(std::int64_t n, std::int64_t c) const { return {model_, lot_, n, c}; }
    bool meetsConsumer(std::int64_t n, std::int64_t c) const { return acceptanceExtended(planOf(n, c), lq_) <= beta_; }
    bool meetsProducer(std::int64_t n, std::int64_t c) const { return rejectionExtended(planOf(n, c), aql_) <= alpha_; }

    Model model_;
    std::int64_t lot_;
    double aql_, alpha_, lq_, beta_;
    std::int64_t limit_;
};

}  // namespace

SearchFault searchFault(Model model, std::int64_t lot, double aql, double alpha, double lq, double beta) {
    if (needsLot(model) && (lot < 1 || lot > kMaxCount)) return SearchFault::LotOutOfRange;
    if (!inOpenUnit(aql)) return SearchFault::AqlOutOfRange;
    if (!inOpenUnit(lq)) return SearchFault::LqOutOfRange;
    if (lq <= aql) return SearchFault::LqNotAboveAql;
    if (!inOpenUnit(alpha)) return SearchFault::AlphaOutOfRange;
    if (!inOpenUnit(beta)) return SearchFault::BetaOutOfRange;
    return SearchFault::None;
}

SearchResult findPlan(Model model, std::int64_t lot, double aql, double alpha, double lq, double beta) {
    if (searchFault(model, lot, aql, alpha, lq, beta) != SearchFault::None) return {false, 0, 0};
    return Search(model, lot, aql, alpha, lq, beta).run();
}

}  // namespace plan

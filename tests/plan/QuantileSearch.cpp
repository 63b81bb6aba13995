// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/plan/QuantileSearch.h"

#include <algorithm>

#include "calc/FloatEnvironment.h"
#include "plan/Kernels.h"

// The order of search of plan/Search.cpp's facts (1) to (3), with its skipping: when the producer
// fails at n = lo(c1) for all c from c1 to c2, every such c fails, so after c1 the next candidate
// is the producer's quantile at lo(c1). Both lo and the quantile only grow, and each is searched
// from its last value on, outwards from where it is expected.

namespace {

class Reference {
public:
    Reference(PlanModel model, std::int64_t lot, double aql, double alpha, double lq, double beta)
        : model_(model), lot_(lot), aql_(aql), alpha_(alpha), lq_(lq), beta_(beta),
          limit_(ModelNeedsLot(model) ? lot : kPlanSearchLimit) {}

    PlanSearchResult Run() const {
        std::int64_t c = 0;
        std::int64_t quantileAt = 0;
        std::int64_t n =
            plan_kernels::FirstHolding(1, limit_, [&](std::int64_t size) { return MeetsConsumer(size, 0); });
        while (n <= limit_) {
            const std::int64_t next =
                plan_kernels::FirstHoldingNear(c, n - 1, Guessed(c, n - 1, c + aql_ * (n - quantileAt)),
                                               [&](std::int64_t number) { return MeetsProducer(n, number); });
            if (next == c) return {true, n, c};
            const std::int64_t from = std::max(n, next + 1);
            if (from > limit_) break;
            const std::int64_t size =
                plan_kernels::FirstHoldingNear(from, limit_, Guessed(from, limit_, n + (next - c) / lq_),
                                               [&](std::int64_t size) { return MeetsConsumer(size, next); });
            c = next;
            quantileAt = n;
            n = size;
        }
        return {false, 0, 0};
    }

private:
    static std::int64_t Guessed(std::int64_t from, std::int64_t to, double guess) {
        if (!(guess >= static_cast<double>(from))) return from;
        if (guess >= static_cast<double>(to)) return to;
        return static_cast<std::int64_t>(guess);
    }
    bool MeetsConsumer(std::int64_t n, std::int64_t c) const {
        return plan_kernels::MeetsConsumersRisk({model_, lot_, n, c}, lq_, beta_);
    }
    bool MeetsProducer(std::int64_t n, std::int64_t c) const {
        return plan_kernels::MeetsProducersRisk({model_, lot_, n, c}, aql_, alpha_);
    }

    PlanModel model_;
    std::int64_t lot_;
    double aql_, alpha_, lq_, beta_;
    std::int64_t limit_;
};

}  // namespace

PlanSearchResult QuantileSearch(const SearchCase& s) {
    if (CheckSearchInput(s.model, s.lot, s.aql, s.alpha, s.lq, s.beta) != SearchFault::None) return {false, 0, 0};
    return UnderFloatEnvironment([&] { return Reference(s.model, s.lot, s.aql, s.alpha, s.lq, s.beta).Run(); });
}

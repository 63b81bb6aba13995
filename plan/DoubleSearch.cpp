// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cmath>

#include "calc/FloatEnvironment.h"
#include "plan/DoublePlan.h"
#include "plan/DoubleStages.h"
#include "plan/Kernels.h"

// The double plan of a protection, exactly: every plan of the space (n2 = n1 or 2 n1,
// r1 = c2 + 1, 0 <= c1 < c2 <= n1, n1 + n2 up to the limit) is either tried or passed over for
// one of these reasons:
//  (1) L grows with c1 and with c2: the lot is accepted when d1 <= c1 or d1 + d2 <= c2.
//  (2) For one n1 and c2, the largest ASN, n1 + n2 max P(c1 < d1 <= c2), falls as c1 grows, so
//      of the c1 that meet both risks only the largest can win; by (1) that is the largest c1
//      with L(LQ) <= beta, and the plan meets alpha there or at no c1.
//  (3) That largest c1 does not grow with c2 (1), so one walk down serves every c2; and c2 runs
//      from the first where c1 = c2 - 1 meets alpha to the last where c1 = 0 meets beta (1).
//  (4) Every ASN exceeds n1, so n1 stops below the best largest ASN found.
//  (5) Along that walk the interval (c1, c2] only widens, and with it the largest ASN: the first
//      plan that meets both risks is the best of its n1.
//  (6) n1 starts where n1 + n2 units can meet both risks at all: by Neyman and Pearson no
//      decision on n1 + n2 units meets them when the most powerful test of that size does not, the
//      single plan on n1 + n2 units that rejects at D > c and with the share gamma at D = c, for
//      the c and gamma that make its producer's risk alpha. Its L(LQ) falls with the size, so the
//      smallest size is found by halving; it is passed over only when its L(LQ) exceeds beta by
//      1e-12, far more than any rounding, so the bound costs no plan.
// Worked case: AQL 1 %, alpha 0.05, LQ 6 %, beta 0.10, binomial, n2 = n1: the single plan needs
// n = 110; the search finds n1 = n2 = 57, c1 = 0, r1 = 4, c2 = 3, whose largest ASN is 98.83.

namespace {

using plan_double::Stages;

constexpr long double kBoundSlack = 1e-12L;
constexpr double kTie = 1e-9;

class DoubleSearch {
public:
    DoubleSearch(PlanModel model, std::int64_t lot, double aql, double alpha, double lq, double beta,
                 std::int64_t factor, LongWork& work)
        : model_(model), lot_(lot), aql_(aql), alpha_(alpha), lq_(lq), beta_(beta), factor_(factor),
          limit_(ModelNeedsLot(model) ? std::min(lot, kDoubleSearchLimit) : kDoubleSearchLimit),
          aqlDefectives_(Defectives(aql)), lqDefectives_(Defectives(lq)), work_(work) {}

    DoubleSearchResult Run() {
        DoubleSearchResult best{false, {model_, lot_, 0, 0, 0, 0, 0}, 0};
        const std::int64_t smallest = plan_kernels::FirstHolding(2, limit_, [&](std::int64_t n) { return MostPowerfulMeets(n); });
        for (std::int64_t n1 = std::max<std::int64_t>(1, (smallest + factor_) / (1 + factor_));
             (1 + factor_) * n1 <= limit_ && (!best.found || static_cast<double>(n1) < best.largestAsn); ++n1) {
            TrySize(n1, best);
        }
        return best;
    }

private:
    std::int64_t Defectives(double p) const {
        return ModelNeedsLot(model_) ? DefectivesAt(lot_, p).M : 0;
    }

    Stages At(std::int64_t n1, double p, std::int64_t defectives) const {
        return plan_double::StagesAt(model_, lot_, defectives, n1, factor_ * n1, p);
    }

    long double Accepted(const Stages& s, std::int64_t c1, std::int64_t c2) const {
        work_.Done(64 + c2 - c1);
        return s.first.AtMost(c1) + plan_double::SecondAccepted(s, c1, c2 + 1, c2);
    }

    // The single sample of n units: its distribution at a quality.
    plan_columns::Column Single(std::int64_t n, double p, std::int64_t defectives) const {
        work_.Done(64 + static_cast<std::int64_t>(std::sqrt(static_cast<double>(n))));
        return plan_double::SampleColumn(model_, lot_, defectives, n, p);
    }

    bool MostPowerfulMeets(std::int64_t n) const {
        const plan_columns::Column atAql = Single(n, aql_, aqlDefectives_);
        std::int64_t c = atAql.First();
        while (1 - atAql.AtMost(c) > alpha_) ++c;
        const long double at = atAql.Probability(c);
        const long double share = at > 0 ? (alpha_ - (1 - atAql.AtMost(c))) / at : 0;
        const plan_columns::Column atLq = Single(n, lq_, lqDefectives_);
        return atLq.AtMost(c) - share * atLq.Probability(c) <= beta_ + kBoundSlack;
    }

    // Whether a plan (c1, c2) of this n1 or any wider one later in the walk can still beat `largest`:
    // the largest ASN is at least the ASN at AQL and at LQ.
    bool CanWin(const Stages& atAql, const Stages& atLq, std::int64_t c1, std::int64_t c2, double largest) const {
        const long double second = std::max(atAql.first.Between(c1 + 1, c2), atLq.first.Between(c1 + 1, c2));
        return static_cast<double>(atAql.n1 + atAql.n2 * second) < largest * (1 - kTie);
    }

    void TrySize(std::int64_t n1, DoubleSearchResult& best) const {
        const Stages atAql = At(n1, aql_, aqlDefectives_);
        const Stages atLq = At(n1, lq_, lqDefectives_);
        const auto meetsAlpha = [&](std::int64_t c1, std::int64_t c2) { return 1 - Accepted(atAql, c1, c2) <= alpha_; };
        const auto meetsBeta = [&](std::int64_t c1, std::int64_t c2) { return Accepted(atLq, c1, c2) <= beta_; };
        // Both ends move little from one n1 to the next: searched from the last n1's.
        const std::int64_t lowest = plan_kernels::FirstHoldingNear(
            1, n1, std::clamp<std::int64_t>(lowest_, 1, n1), [&](std::int64_t c2) { return meetsAlpha(c2 - 1, c2); });
        const std::int64_t highest =
            plan_kernels::FirstHoldingNear(1, n1, std::clamp<std::int64_t>(highest_ + 1, 1, n1),
                                           [&](std::int64_t c2) { return !meetsBeta(0, c2); }) -
            1;
        lowest_ = lowest;
        highest_ = highest;
        std::int64_t c1 = lowest - 1;
        for (std::int64_t c2 = lowest; c2 <= highest; ++c2) {
            c1 = std::min(c1, c2 - 1);
            while (!meetsBeta(c1, c2)) --c1;  // c1 = 0 meets beta up to `highest`
            if (best.found && !CanWin(atAql, atLq, c1, c2, best.largestAsn)) return;
            if (!meetsAlpha(c1, c2)) continue;
            // The first plan met is this n1's best (5).
            const DoublePlan plan{model_, lot_, n1, c1, c2 + 1, factor_ * n1, c2};
            const double largest = plan_double::LargestAsnOf(plan).asn;
            if (!best.found || largest < best.largestAsn * (1 - kTie)) best = {true, plan, largest};
            return;
        }
    }

    PlanModel model_;
    std::int64_t lot_;
    double aql_, alpha_, lq_, beta_;
    std::int64_t factor_;
    std::int64_t limit_;
    std::int64_t aqlDefectives_, lqDefectives_;
    LongWork& work_;
    mutable std::int64_t lowest_ = 1, highest_ = 0;  // the c2 range of the last n1 tried
};

}  // namespace

DoubleSearchResult FindDoublePlan(PlanModel model, std::int64_t lot, double aql, double alpha, double lq, double beta,
                                  DoubleShape shape, LongWork work) {
    if (CheckSearchInput(model, lot, aql, alpha, lq, beta) != SearchFault::None)
        return {false, {model, lot, 0, 0, 0, 0, 0}, 0};
    const std::int64_t factor = shape == DoubleShape::SameSize ? 1 : 2;
    return UnderFloatEnvironment([&] { return DoubleSearch(model, lot, aql, alpha, lq, beta, factor, work).Run(); });
}

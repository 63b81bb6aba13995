// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/RectifyingPlan.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "calc/FloatEnvironment.h"
#include "plan/Kernels.h"
#include "plan/RectifyingPeak.h"

// The least inspection for a goal. For one c:
//  (1) the goal holds for every n from some lo(c) on: L(LQ) falls as n grows, and so does the
//      AOQL, max over p of p L(p) (N - n) / N, since both L and N - n fall;
//  (2) the ATI at p̄, N - L(p̄) (N - n), grows with n, since L(p̄) (N - n) falls: the best plan
//      with this c is (lo(c), c);
//  (3) lo(c) does not fall as c grows (L grows with c, and with it L(LQ) and the AOQL), and the
//      ATI is at least n: once lo(c) reaches the best ATI found, no larger c can win;
//  (4) nor, for the AOQL, once N - limit N / p̄ reaches it: p̄ L(p̄) (N - n) / N is at most the
//      AOQL, so no plan that keeps the limit inspects less than that.
//  (5) the ATI N - L(p̄) (N - n) of (n, c') bounds that of every (n', c) with n' >= n, c <= c', since
//      L(p̄) falls with n and rises with c: after the best (n, c) = (lo(c), c), the c up to the first
//      c' whose (n, c') inspects less than the least ATI known are passed over. That ATI comes first
//      from a ternary search over c (any plan's ATI will do), and only plans worse by kClearlyWorse,
//      ten times the tie, are passed over, so the answer is that of trying every c in turn.
// So c runs 0, 1, 2, ... (passing over by (5)) with lo(c) searched from lo(c - 1) on, outwards from
// where lo's last rise would put it. Worked case: N = 1000, p̄ = 1 %, LQ 6 %, beta 0.10, binomial: c = 0 needs n = 38
// (ATI 343.4), c = 1 n = 64 (190.0), c = 2 n = 88 (141.5), c = 3 n = 110 (132.3), c = 4 n = 132
// (141.4), c = 5 n = 153, past the best ATI: the plan is n = 110, c = 3. The classic tables give
// plans rounded to their columns of p̄ and N (a lot of 801 to 1000, a process average of
// 0.51 to 1.00 %), so for an inner N and p̄ they may name a neighbour of the exact plan.

namespace {

// Far above the peaks' rounding (a few units of 2^-64), far below the AOQL's change from one n to
// the next (about 1 / n of itself).
constexpr double kNearLimit = 1e-12;
// Ties: ATIs within kTie of each other's size; passed over by (5): plans worse by kClearlyWorse.
constexpr double kTie = 1e-12;
constexpr double kClearlyWorse = 1e-11;

bool InOpenUnit(double x) { return x > 0 && x < 1; }

class RectifyingSearch {
public:
    RectifyingSearch(const RectifyingInput& input, LongWork& work)
        : input_(input), limit_(std::min(input.lot, kRectifyingLimit)), work_(work) {}

    RectifyingResult Run() const {
        const double bar = Incumbent() * (1 + kClearlyWorse);
        RectifyingResult best{false, {input_.model, input_.lot, 0, 0}, 0, 0};
        std::int64_t lo = 1, rise = 1, skip = 1;  // rise: lo's per c
        for (std::int64_t c = 0, last = -1; c < limit_;) {
            const std::int64_t from = std::max(lo, c + 1);
            const std::int64_t guess = std::min(limit_, from + rise * (c - last));
            const std::int64_t n = Corner(c, from, guess);
            if (n > limit_) break;
            if (static_cast<double>(n) >= bar || (best.found && Hopeless(n, best.ati))) break;
            if (last >= 0) rise = std::max<std::int64_t>(1, (n - lo) / (c - last));
            lo = n;
            last = c;
            const SamplingPlan plan{input_.model, input_.lot, n, c};
            const double ati = Ati(plan);
            if (!best.found || ati < best.ati * (1 - kTie)) best = {true, plan, ati, 0};
            const std::int64_t next = NextHopeful(n, c, std::min(bar, best.ati * (1 + kClearlyWorse)), skip);
            skip = std::max<std::int64_t>(1, next - c);
            c = next;
        }
        if (best.found) best.aoql = AoqMaximum(best.plan).aoql;
        return best;
    }

private:
    double Ati(const SamplingPlan& plan) const {
        return static_cast<double>(plan_kernels::InspectedExtended(plan, input_.average));
    }

    // The smallest n >= from that keeps the goal with c, searched from a guess; past limit_ when none.
    std::int64_t Corner(std::int64_t c, std::int64_t from, std::int64_t guess) const {
        return plan_kernels::FirstHoldingNear(from, limit_, guess, [&](std::int64_t n) { return Holds(n, c); });
    }

    // (5): the first c' in (c, n) whose plan (n, c') inspects less than `bar`; n when none does.
    std::int64_t NextHopeful(std::int64_t n, std::int64_t c, double bar, std::int64_t skip) const {
        const std::int64_t top = n - 1;
        if (c + 1 > top) return c + 1;
        return plan_kernels::FirstHoldingNear(c + 1, top, std::min(top, c + skip), [&](std::int64_t more) {
            work_.Done(64);
            return Ati({input_.model, input_.lot, n, more}) < bar;
        });
    }

    // The least ATI of the corners a ternary search over c visits (no plan: infinity), for (5). Each
    // corner is searched between those of the bracket's ends, from where a line through them puts it.
    double Incumbent() const {
        const std::int64_t top =
            plan_kernels::FirstHolding(0, limit_ - 1, [&](std::int64_t c) { return !Holds(limit_, c); }) - 1;
        if (top < 0) return std::numeric_limits<double>::infinity();
        double least = std::numeric_limits<double>::infinity();
        const auto ati = [&](std::int64_t n, std::int64_t c) {
            const double value = Ati({input_.model, input_.lot, n, c});
            least = std::min(least, value);
            return value;
        };
        std::int64_t a = 0, b = top;
        std::int64_t na = Corner(a, 1, 1), nb = Corner(b, b + 1, b + 1);
        ati(na, a);
        ati(nb, b);
        const auto guessAt = [&](std::int64_t c) {
            const std::int64_t from = std::max(na, c + 1);
            const std::int64_t guess = na + (nb - na) * (c - a) / (b - a);
            return std::max(from, std::min(guess, nb));
        };
        while (b - a > 2) {
            const std::int64_t m1 = a + (b - a) / 3, m2 = b - (b - a) / 3;
            const std::int64_t n1 = Corner(m1, std::max(na, m1 + 1), guessAt(m1));
            const std::int64_t n2 = Corner(m2, std::max(n1, m2 + 1), std::max(n1, guessAt(m2)));
            if (ati(n1, m1) < ati(n2, m2)) {
                b = m2;
                nb = n2;
            } else {
                a = m1;
                na = n1;
            }
        }
        if (b - a == 2) ati(Corner(a + 1, std::max(na, a + 2), guessAt(a + 1)), a + 1);
        return least;
    }

    // (3) and (4) for every plan from (n, c) on.
    bool Hopeless(std::int64_t n, double best) const {
        if (static_cast<double>(n) >= best) return true;
        const double N = static_cast<double>(input_.lot);
        if (input_.goal != RectifyingGoal::OutgoingLimit || input_.average == 0) return false;
        return N - input_.limit * N / input_.average >= best;
    }

    bool Holds(std::int64_t n, std::int64_t c) const {
        work_.Done(64 + static_cast<std::int64_t>(std::sqrt(static_cast<double>(n))));
        const SamplingPlan plan{input_.model, input_.lot, n, c};
        if (input_.goal == RectifyingGoal::LotTolerance)
            return plan_kernels::MeetsConsumersRisk(plan, input_.lq, input_.beta);
        return KeepsLimit(plan);
    }

    // The AOQL against the limit from the last plan's peak: its quality is a witness most often
    // (where the AOQ there already exceeds the limit, so does the AOQL, and the way to the peak
    // ends there), and the peak itself is found from there in a few steps. Within kNearLimit of the limit, where the
    // two ways to the peak might round differently, the verdict is AoqMaximum's, the AOQL the tab shows.
    bool KeepsLimit(const SamplingPlan& plan) const {
        const long double high = input_.limit * (1 + kNearLimit), low = input_.limit * (1 - kNearLimit);
        if (plan.n == plan.lot) return true;
        work_.Done(640);  // a few steps to the peak
        const plan_kernels::AoqPeak top = plan_kernels::AoqPeakNear(plan, GuessFor(plan), high);
        peak_ = top.p;
        peakPlan_ = plan;
        if (top.aoql > high) return false;
        if (top.settled && top.aoql < low) return true;
        work_.Done(6400);  // the golden section
        return AoqMaximum(plan).aoql <= input_.limit;
    }

    // The last peak carried over to this plan: for c = 0 it lies at 1 / (n + 1), and near
    // (c + 1) / (n + 1) times a slowly changing factor for every c.
    double GuessFor(const SamplingPlan& plan) const {
        const double scale = (plan.c + 1.0) / (peakPlan_.c + 1.0) * (peakPlan_.n + 1.0) / (plan.n + 1.0);
        return peak_ * scale;
    }

    const RectifyingInput& input_;
    std::int64_t limit_;
    mutable double peak_ = 0;  // where the last AOQL was found, and for which plan
    mutable SamplingPlan peakPlan_{};
    LongWork& work_;
};

}  // namespace

RectifyingFault CheckRectifyingInput(const RectifyingInput& input) {
    if (input.lot < 1 || input.lot > kMaxPlanCount) return RectifyingFault::LotOutOfRange;
    if (!(input.average >= 0 && input.average < 1)) return RectifyingFault::AverageOutOfRange;
    if (input.goal == RectifyingGoal::OutgoingLimit) {
        if (!InOpenUnit(input.limit)) return RectifyingFault::LimitOutOfRange;
        return input.average < input.limit ? RectifyingFault::None : RectifyingFault::AverageNotBelowGoal;
    }
    if (!InOpenUnit(input.lq)) return RectifyingFault::LqOutOfRange;
    if (!InOpenUnit(input.beta)) return RectifyingFault::BetaOutOfRange;
    return input.average < input.lq ? RectifyingFault::None : RectifyingFault::AverageNotBelowGoal;
}

RectifyingResult FindRectifyingPlan(const RectifyingInput& input, LongWork work) {
    if (CheckRectifyingInput(input) != RectifyingFault::None) return {false, {input.model, input.lot, 0, 0}, 0, 0};
    return UnderFloatEnvironment([&] { return RectifyingSearch(input, work).Run(); });
}

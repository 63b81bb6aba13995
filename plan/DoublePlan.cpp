// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/DoublePlan.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "calc/FloatEnvironment.h"
#include "plan/DoubleStages.h"
#include "plan/Kernels.h"

// L(p) = P(d1 <= c1) + sum over a = c1 + 1 .. min(r1 - 1, c2) of P(d1 = a) P(d2 <= c2 - a).
// Binomial and Poisson: d2 does not depend on d1, and both sums run over the columns of
// plan/Columns.h. Hypergeometric: given d1 = a the second sample is a sample of n2 from the
// N' = N - n1 units left, which hold K = M - a defectives; its cumulative F_K(k) at k = c2 - a
// moves along a diagonal of (K, k) as a grows, and one step of it costs two products:
//   F_{K-1}(k - 1) = F_K(k) - h_K(k) (K - k) / K,   h_{K-1}(k - 1) = h_K(k) k (N' - K + 1) / (K (n2 - k + 1)),
// (one more defective among the units left moves d2 up by one exactly when it falls into the
// sample). The walk starts where h is largest, at the one term taken from a column (or stepped
// from the last walk's start, see SecondAt), and runs both ways; a value of some 10^5 terms costs as much as two columns.
// Order of operations: all in long double up to the one rounding to double at the interface;
// the walk's cumulative is held within [0, 1]. The rectifying values count the defectives an
// accepted lot passes on; in a lot from the same walk's F and h (see HypergeometricSecond), so AOQ
// costs no second evaluation.
// Worked case: binomial n1 = n2 = 50, c1 = 1, r1 = 4, c2 = 3 at p = 2 %: P(d1 <= 1) = 0.735770,
// L = 0.860426..., ASN = 50 + 50 * 0.242658... = 62.133; mpmath: tests/plan/double_values.py.

namespace {

using plan_columns::Column;
using plan_double::Stages;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr long double kCurveFloor = 0.001L;
constexpr int kHalvings = 64;
constexpr std::int64_t kAnchorSteps = 64;
constexpr std::int64_t kCarriedSteps = 1024;

long double Real(std::int64_t x) { return static_cast<long double>(x); }

long double BinomialOrPoissonSecond(const Stages& s, std::int64_t from, std::int64_t to, std::int64_t c2) {
    long double sum = 0;
    for (std::int64_t a = from; a <= to; ++a) sum += s.first.Probability(a) * s.second.AtMost(c2 - a);
    return sum;
}

// F_K(k), h_K(k) of the second sample: stepped from the last anchor where it lies near (each step
// costs a division, a fresh walk some 20 standard deviations of terms), else walked afresh. The
// steps since the last fresh walk are bounded, so F's error stays some 10^3 roundings at most.
// Beyond the last fresh walk's counts F (or 1 - F) is below its neglect for every K on that side
// (F falls as K grows); the anchor being the diagonal's largest term, so is the whole walk there.
plan_columns::PointValues SecondAt(const Stages& s, std::int64_t K, std::int64_t k) {
    const std::int64_t left = s.lot - s.n1;
    plan_double::Anchor& last = s.anchor;
    if (last.windowK >= 0 && K >= last.windowK && k < last.first) return {0, 0};
    if (last.windowK >= 0 && K <= last.windowK && k > last.last) return {1, 0};
    const std::int64_t steps = std::abs(K - last.K) + std::abs(k - last.k);
    const bool near = last.K >= 0 && steps <= kAnchorSteps && last.carried + steps <= kCarriedSteps &&
                      last.values.probability > 0 && plan_columns::HypergeometricSupports(left, last.K, s.n2, last.k) &&
                      plan_columns::HypergeometricSupports(left, K, s.n2, last.k) &&
                      plan_columns::HypergeometricSupports(left, K, s.n2, k);
    if (near) {
        last.values = plan_columns::HypergeometricStepped(left, s.n2, last.K, last.k, last.values, K, k);
        last.carried += steps;
    } else {
        const plan_columns::WalkedPoint walked = plan_columns::HypergeometricAt(left, K, s.n2, k);
        last.values = walked.values;
        last.carried = 0;
        last.windowK = K;
        last.first = walked.first;
        last.last = walked.last;
    }
    last.K = K;
    last.k = k;
    return last.values;
}

// The walk along the diagonal over a in [from, to], where 0 <= c2 - a <= n2: visit(a, F_K(k), h_K(k)).
template <class Visit>
void WalkDiagonal(const Stages& s, std::int64_t from, std::int64_t to, std::int64_t c2, Visit visit) {
    const std::int64_t left = s.lot - s.n1;
    const std::int64_t M = s.defectives;
    // Where k = c2 - a meets the mean n2 K / N' of the second sample: h is largest there.
    const long double meets = left == s.n2 ? Real(from)
                                           : (Real(c2) - Real(s.n2) * Real(M) / Real(left)) * Real(left) /
                                                 Real(left - s.n2);
    const std::int64_t anchor = std::clamp(static_cast<std::int64_t>(std::llround(meets)), from, to);
    const plan_columns::PointValues start = SecondAt(s, M - anchor, c2 - anchor);
    long double cumulative = start.atMost;
    long double term = start.probability;
    for (std::int64_t a = anchor;; ++a) {
        visit(a, cumulative, term);
        if (a == to) break;
        const long double K = Real(M - a);
        const long double k = Real(c2 - a);
        const long double share = term / (K * (Real(s.n2) - k + 1));  // one division a step
        cumulative = std::clamp(cumulative - share * (K - k) * (Real(s.n2) - k + 1), 0.0L, 1.0L);
        term = share * k * (Real(left) - K + 1);
    }
    cumulative = start.atMost;
    term = start.probability;
    for (std::int64_t a = anchor - 1; a >= from; --a) {
        const long double K = Real(M - a);
        const long double k = Real(c2 - a);
        const long double share = term / (k * (Real(left) - K + 1));
        term = share * K * (Real(s.n2) - k + 1);
        cumulative = std::clamp(cumulative + share * (K - k) * (Real(s.n2) - k + 1), 0.0L, 1.0L);
        visit(a, cumulative, term);
    }
}

// The d1 that take the second sample and can still be accepted, [from, to]; in a lot, those up to
// `sure` (c2 - a >= n2) cannot fail the second sample, the walk runs from `walked` on.
struct SecondRange {
    std::int64_t from, to, sure, walked;
    bool Empty() const { return from > to; }
    bool Walked() const { return walked <= to; }
};

SecondRange SecondRangeOf(const Stages& s, std::int64_t c1, std::int64_t r1, std::int64_t c2) {
    const std::int64_t from = std::max(c1 + 1, s.first.First());
    const std::int64_t to = std::min({r1 - 1, c2, s.first.Last()});
    const std::int64_t sure = std::min(to, c2 - s.n2);
    return {from, to, sure, std::max(from, sure + 1)};
}

// Accepted after the second sample, and the defectives it passes on in the N - n1 - n2 units
// left (summed only when asked for): with K = M - a of N' = N - n1 and k = c2 - a,
//   sum over b <= k of (K - b) h_K(b) = K (N' - n2) / N' F_K(k) + (K - k) (n2 - k) h_K(k) / N',
// from sum over b <= k of (K n2 - N' b) h_K(b) = (K - k) (n2 - k) h_K(k) (the terms' own ratio
// summed), so the passed units come from the walk's F and h with no second walk, every term
// non-negative. K - k = M - c2 along the diagonal.
struct SecondSums {
    long double accepted, passed;
};

template <bool withPassed>
SecondSums HypergeometricSecond(const Stages& s, const SecondRange& range, std::int64_t c2) {
    const long double left = Real(s.lot - s.n1);
    const long double keptShare = (left - Real(s.n2)) / left;
    SecondSums sums{s.first.Between(range.from, range.sure), 0};
    if constexpr (withPassed) {
        for (std::int64_t a = range.from; a <= range.sure; ++a)
            sums.passed += s.first.Probability(a) * Real(s.defectives - a) * keptShare;
    }
    if (!range.Walked()) return sums;
    WalkDiagonal(s, range.walked, range.to, c2, [&](std::int64_t a, long double cumulative, long double term) {
        const long double first = s.first.Probability(a);
        sums.accepted += first * cumulative;
        if constexpr (withPassed) {
            sums.passed += first * (Real(s.defectives - a) * keptShare * cumulative +
                                    Real(s.defectives - c2) * (Real(s.n2 - c2 + a)) * term / left);
        }
    });
    return sums;
}

bool ValidQualityOf(double p) { return p >= 0 && p <= 1; }

std::int64_t DefectivesOf(const DoublePlan& plan, double p) {
    return plan.model == PlanModel::Hypergeometric ? DefectivesAt(plan.lot, p).M : 0;
}

// Binomial and Poisson: whether the second sample's P(d2 <= c2 - d1) falls below 1 for some d1
// that takes it. It stays 1 within the column's own neglect (2^-80) while c2 - d1 >= m + t with
// m = n2 p, t = 12 sqrt(m) + 60: P(d2 >= m + t) <= exp(-t^2 / (2 (m + t / 3))) < e^-72 (Bernstein;
// the binomial's variance is at most m, and its d2 at most n2). Where it stays 1 the second column
// is not built.
bool SecondMayFail(const DoublePlan& plan, const plan_columns::Column& first, double p) {
    const std::int64_t to = std::min({plan.r1 - 1, plan.c2, first.Last()});
    if (std::max(plan.c1 + 1, first.First()) > to) return false;
    const long double mean = Real(plan.n2) * p;
    const long double bound = mean + 12 * std::sqrt(mean) + 60;
    const long double sure = plan.model == PlanModel::Binomial ? std::min(Real(plan.n2), bound) : bound;
    return Real(plan.c2 - to) < sure;
}

Stages StagesOf(const DoublePlan& plan, double p) {
    if (plan.model == PlanModel::Hypergeometric)
        return plan_double::StagesAt(plan.model, plan.lot, DefectivesOf(plan, p), plan.n1, plan.n2, p);
    Column first = plan_double::SampleColumn(plan.model, plan.lot, 0, plan.n1, p);
    const bool second = SecondMayFail(plan, first, p);
    return {plan.model,
            plan.lot,
            0,
            plan.n1,
            plan.n2,
            std::move(first),
            second ? plan_double::SampleColumn(plan.model, plan.lot, 0, plan.n2, p) : Column::Point(0)};
}

struct Parts {
    long double firstAccepted, secondAccepted, second;
    long double Accepted() const { return firstAccepted + secondAccepted; }
};

Parts PartsOf(const Stages& s, const DoublePlan& plan) {
    return {s.first.AtMost(plan.c1), plan_double::SecondAccepted(s, plan.c1, plan.r1, plan.c2),
            s.first.Between(plan.c1 + 1, plan.r1 - 1)};
}

long double Asn(const DoublePlan& plan, long double second) { return Real(plan.n1) + Real(plan.n2) * second; }

bool ValidWithLot(const DoublePlan& plan, double p) {
    return CheckDoublePlan(plan, true) == DoubleFault::None && ValidQualityOf(p);
}

// In a lot: the parts, and the defectives an accepted lot passes on, by the one walk. Accepted at
// once, sum over a <= c1 of (M - a) h1(a) = M (N - n1) / N F1(c1) + (M - c1) (n1 - c1) h1(c1) / N
// by the identity of HypergeometricSecond in the lot of N.
struct LotParts {
    Parts parts;
    long double passed;
};

LotParts LotPartsOf(const Stages& s, const DoublePlan& plan) {
    const SecondRange range = SecondRangeOf(s, plan.c1, plan.r1, plan.c2);
    const SecondSums sums = range.Empty() ? SecondSums{0, 0} : HypergeometricSecond<true>(s, range, plan.c2);
    const Parts parts{s.first.AtMost(plan.c1), sums.accepted, s.first.Between(plan.c1 + 1, plan.r1 - 1)};
    const long double N = Real(plan.lot);
    const long double M = Real(s.defectives);
    const long double atOnce = M * (N - Real(plan.n1)) / N * parts.firstAccepted +
                               (M - Real(plan.c1)) * Real(plan.n1 - plan.c1) * s.first.Probability(plan.c1) / N;
    return {parts, atOnce + sums.passed};
}

// The parts at p, and AOQ when asked for: binomial, Poisson p per uninspected unit of an accepted
// lot; in a lot the defectives passed on, over N.
struct Evaluated {
    Parts parts;
    long double outgoing;
};

Evaluated EvaluatedAt(const DoublePlan& plan, double p, bool withOutgoing) {
    const Stages s = StagesOf(plan, p);
    if (!withOutgoing) return {PartsOf(s, plan), 0};
    const long double N = Real(plan.lot);
    if (plan.model == PlanModel::Hypergeometric) {
        const LotParts lot = LotPartsOf(s, plan);
        return {lot.parts, lot.passed / N};
    }
    const Parts parts = PartsOf(s, plan);
    const long double uninspected = Real(plan.lot - plan.n1 - plan.n2);
    return {parts, p * (uninspected * parts.Accepted() + Real(plan.n2) * parts.firstAccepted) / N};
}

long double Inspected(const DoublePlan& plan, const Parts& parts) {
    const std::int64_t N = plan.lot;
    return Real(N) - Real(N - plan.n1) * parts.firstAccepted - Real(N - plan.n1 - plan.n2) * parts.secondAccepted;
}

// The continuous models' largest P(c1 < d1 <= u) lies where the densities of d1 at c1 and at u,
// one sample smaller, are equal: (p / (1 - p))^(u - c1) = C(n1 - 1, c1) / C(n1 - 1, u) (binomial),
// m^(u - c1) = u! / c1! for m = n1 p (Poisson). Only the place comes from lgamma; the value there
// is summed, and near its top the value hardly moves with the place.
double ContinuousPeak(const DoublePlan& plan, std::int64_t u) {
    const long double gap = Real(u - plan.c1);
    if (plan.model == PlanModel::Poisson) {
        const long double logMean = (std::lgamma(Real(u + 1)) - std::lgamma(Real(plan.c1 + 1))) / gap;
        return static_cast<double>(std::min(1.0L, std::exp(logMean) / Real(plan.n1)));
    }
    const auto logChoose = [&](std::int64_t k) {
        return std::lgamma(Real(plan.n1)) - std::lgamma(Real(k + 1)) - std::lgamma(Real(plan.n1 - k));
    };
    const long double logOdds = (logChoose(plan.c1) - logChoose(u)) / gap;
    return static_cast<double>(1 / (1 + std::exp(-logOdds)));
}

// In a lot: P(c1 < d1 <= u) grows from M to M + 1 by (h_M(c1) (n1 - c1) - h_M(u) (n1 - u)) / (N - M),
// and the ratio of the two terms grows with M, so the top is the first M where it reaches 1.
double LatticePeak(const DoublePlan& plan, std::int64_t u) {
    const std::int64_t N = plan.lot;
    const std::int64_t n1 = plan.n1;
    const std::int64_t c1 = plan.c1;
    const auto logTerm = [&](std::int64_t M, std::int64_t x) {  // log C(M, x) C(N - M, n1 - x), up to a constant
        return std::lgamma(Real(M + 1)) - std::lgamma(Real(x + 1)) - std::lgamma(Real(M - x + 1)) +
               std::lgamma(Real(N - M + 1)) - std::lgamma(Real(n1 - x + 1)) - std::lgamma(Real(N - M - n1 + x + 1));
    };
    const auto topReached = [&](std::int64_t M) {
        if (M < u) return false;
        if (N - M < n1 - c1) return true;
        return logTerm(M, u) + std::log(Real(n1 - u)) >= logTerm(M, c1) + std::log(Real(n1 - c1));
    };
    const std::int64_t M = plan_kernels::FirstHolding(0, N, topReached);
    return static_cast<double>(Real(std::min(M, N)) / Real(N));
}

double Quality(const DoublePlan& plan, std::int64_t M) { return static_cast<double>(Real(M) / Real(plan.lot)); }

long double AcceptedAt(const DoublePlan& plan, double p) { return PartsOf(StagesOf(plan, p), plan).Accepted(); }

// The first position in (low, high] whose quality has L < 0.001, where L >= 0.001 at low and below it
// at high: regula falsi on log(L / 0.001) over the qualities, with the Illinois halving of the side
// kept twice, and a halving of the positions wherever three steps have not halved them; so it ends
// at neighbours, where halving alone would, in some ten values instead of sixty. Positions: M in a
// lot, else the bit patterns of the doubles in [0, 1], which run in their order.
template <class QualityAt, class PositionOf>
std::int64_t FirstBelowFloor(const DoublePlan& plan, std::int64_t low, std::int64_t high, QualityAt quality,
                             PositionOf position) {
    const auto excess = [](long double accepted) { return std::log(accepted / kCurveFloor); };
    long double aboveLow = excess(1), aboveHigh = excess(AcceptedAt(plan, quality(high)));
    int kept = 0;  // which side the last step kept: -1 low, 1 high
    std::int64_t halvedFrom = high - low;
    for (int step = 0; high - low > 1; ++step) {
        const double lowQ = quality(low), highQ = quality(high);
        // Where L vanishes its logarithm gives no line: the qualities' middle then.
        const long double t = std::isfinite(aboveHigh) ? aboveLow / (aboveLow - aboveHigh) : 0.5L;
        std::int64_t next = position(static_cast<double>(lowQ + t * (static_cast<long double>(highQ) - lowQ)));
        if (step % 3 == 2) {
            if (high - low > halvedFrom / 2) next = low + (high - low) / 2;
            halvedFrom = high - low;
        }
        next = std::clamp(next, low + 1, high - 1);
        const long double accepted = AcceptedAt(plan, quality(next));
        if (accepted < kCurveFloor) {
            high = next;
            aboveHigh = excess(accepted);
            if (kept == 1) aboveLow /= 2;
            kept = 1;
        } else {
            low = next;
            aboveLow = excess(accepted);
            if (kept == -1) aboveHigh /= 2;
            kept = -1;
        }
    }
    return high;
}

double EndOf(const DoublePlan& plan) {
    if (AcceptedAt(plan, 1) >= kCurveFloor) return 1;
    if (plan.model == PlanModel::Hypergeometric) {
        const auto quality = [&](std::int64_t M) { return Quality(plan, M); };
        const auto position = [&](double p) { return static_cast<std::int64_t>(std::llround(p * Real(plan.lot))); };
        return Quality(plan, FirstBelowFloor(plan, 0, plan.lot, quality, position));
    }
    const auto quality = [](std::int64_t bits) { return std::bit_cast<double>(bits); };
    const auto position = [](double p) { return std::bit_cast<std::int64_t>(p); };
    return quality(FirstBelowFloor(plan, position(0.0), position(1.0), quality, position));
}

DoubleValues ValuesOf(const DoublePlan& plan, double p) {
    const Parts parts = PartsOf(StagesOf(plan, p), plan);
    const long double accepted = parts.Accepted();
    return {static_cast<double>(accepted), static_cast<double>(1 - accepted),
            static_cast<double>(parts.firstAccepted), static_cast<double>(Asn(plan, parts.second))};
}

}  // namespace

namespace plan_double {

Column SampleColumn(PlanModel model, std::int64_t lot, std::int64_t defectives, std::int64_t n, double p) {
    switch (model) {
    case PlanModel::Binomial: return plan_columns::BinomialColumn(n, p);
    case PlanModel::Poisson: return plan_columns::PoissonColumn(Real(n) * p);
    case PlanModel::Hypergeometric: break;
    }
    return plan_columns::HypergeometricColumn(lot, defectives, n);
}

Stages StagesAt(PlanModel model, std::int64_t lot, std::int64_t defectives, std::int64_t n1, std::int64_t n2,
                double p) {
    // In a lot the second sample's column depends on d1; SecondAccepted builds it.
    const bool independent = model != PlanModel::Hypergeometric;
    return {model,
            lot,
            defectives,
            n1,
            n2,
            SampleColumn(model, lot, defectives, n1, p),
            independent ? SampleColumn(model, lot, defectives, n2, p) : Column::Point(0)};
}

long double SecondAccepted(const Stages& s, std::int64_t c1, std::int64_t r1, std::int64_t c2) {
    const SecondRange range = SecondRangeOf(s, c1, r1, c2);
    if (range.Empty()) return 0;
    if (s.model != PlanModel::Hypergeometric) return BinomialOrPoissonSecond(s, range.from, range.to, c2);
    return HypergeometricSecond<false>(s, range, c2).accepted;
}

LargestAsnAt LargestAsnOf(const DoublePlan& plan) {
    const std::int64_t u = plan.r1 - 1;
    if (u <= plan.c1) return {0, static_cast<double>(plan.n1)};  // the second sample is never taken
    // With no rejection at once, P(d1 > c1) grows to its top at p = 1.
    const double p = u >= plan.n1                              ? 1.0
                     : plan.model == PlanModel::Hypergeometric ? LatticePeak(plan, u)
                                                               : ContinuousPeak(plan, u);
    const Column first = SampleColumn(plan.model, plan.lot, DefectivesOf(plan, p), plan.n1, p);
    return {p, static_cast<double>(Asn(plan, first.Between(plan.c1 + 1, u)))};
}

}  // namespace plan_double

DoubleFault CheckDoublePlan(const DoublePlan& plan, bool needsLot) {
    if (plan.n1 < 1) return DoubleFault::FirstSampleBelowOne;
    if (plan.n2 < 1) return DoubleFault::SecondSampleBelowOne;
    if (plan.n1 > kMaxDoubleSamples - plan.n2) return DoubleFault::SamplesTooLarge;
    if (plan.c1 < 0) return DoubleFault::FirstAcceptanceNegative;
    if (plan.r1 <= plan.c1) return DoubleFault::RejectionNotAboveAcceptance;
    if (plan.r1 > plan.n1 + 1) return DoubleFault::RejectionAboveFirstSample;
    if (plan.c2 < plan.c1) return DoubleFault::SecondAcceptanceBelowFirst;
    if (plan.c2 >= plan.n1 + plan.n2) return DoubleFault::SecondAcceptanceNotBelowSamples;
    if (!needsLot) return DoubleFault::None;
    if (plan.lot < plan.n1 + plan.n2) return DoubleFault::LotBelowSamples;
    if (plan.lot > kMaxPlanCount) return DoubleFault::LotTooLarge;
    return DoubleFault::None;
}

DoubleValues DoubleValuesAt(const DoublePlan& plan, double p) {
    if (CheckDoublePlan(plan, ModelNeedsLot(plan.model)) != DoubleFault::None || !ValidQualityOf(p))
        return {kNaN, kNaN, kNaN, kNaN};
    return UnderFloatEnvironment([&] { return ValuesOf(plan, p); });
}

double DoubleAoq(const DoublePlan& plan, double p) {
    if (!ValidWithLot(plan, p)) return kNaN;
    return UnderFloatEnvironment([&] { return static_cast<double>(EvaluatedAt(plan, p, true).outgoing); });
}

double DoubleAti(const DoublePlan& plan, double p) {
    if (!ValidWithLot(plan, p)) return kNaN;
    return UnderFloatEnvironment(
        [&] { return static_cast<double>(Inspected(plan, PartsOf(StagesOf(plan, p), plan))); });
}

LargestAsnAt LargestAsn(const DoublePlan& plan) {
    if (CheckDoublePlan(plan, ModelNeedsLot(plan.model)) != DoubleFault::None) return {kNaN, kNaN};
    return UnderFloatEnvironment([&] { return plan_double::LargestAsnOf(plan); });
}

double DoubleCurveEnd(const DoublePlan& plan) {
    if (CheckDoublePlan(plan, ModelNeedsLot(plan.model)) != DoubleFault::None) return kNaN;
    return UnderFloatEnvironment([&] { return EndOf(plan); });
}

std::vector<DoublePoint> DoubleCurve(const DoublePlan& plan, const std::vector<double>& qualities, bool withAoq) {
    if (CheckDoublePlan(plan, ModelNeedsLot(plan.model)) != DoubleFault::None) return {};
    const bool withLot = CheckDoublePlan(plan, true) == DoubleFault::None;
    return UnderFloatEnvironment([&] {
        std::vector<DoublePoint> curve;
        curve.reserve(qualities.size());
        for (const double p : qualities) {
            if (!ValidQualityOf(p)) continue;
            const bool withOutgoing = withLot && withAoq;
            const Evaluated at = EvaluatedAt(plan, p, withOutgoing);
            const Parts& parts = at.parts;
            const double aoq = withOutgoing ? static_cast<double>(at.outgoing) : kNaN;
            const double ati = withLot ? static_cast<double>(Inspected(plan, parts)) : kNaN;
            curve.push_back({p, static_cast<double>(parts.Accepted()), static_cast<double>(Asn(plan, parts.second)),
                             aoq, ati});
        }
        return curve;
    });
}

// The scan costs kAoqScan evaluations, the golden section one a step: its bracket shrinks by
// 0.618 a step, so kHalvings steps take a bracket of 2/kAoqScan of the range to some 1e-16. Worked
// case: n1 = n2 = 50, c1 = 1, r1 = 4, c2 = 3 in a lot of 2000 (binomial) peaks near p = 2.8 %.
AoqMax DoubleAoqMaximum(const DoublePlan& plan) {
    constexpr int kAoqScan = 200;
    if (CheckDoublePlan(plan, true) != DoubleFault::None) return {kNaN, kNaN};
    const double end = DoubleCurveEnd(plan);
    const auto quality = [&](int i) { return end * i / kAoqScan; };
    int top = 0;
    double highest = 0;
    for (int i = 1; i <= kAoqScan; ++i)
        if (const double aoq = DoubleAoq(plan, quality(i)); aoq > highest) highest = aoq, top = i;
    if (top == 0) return {0, 0};
    if (plan.model == PlanModel::Hypergeometric) {
        // Integer thirds on the defectives M; the last few compared one by one.
        const double lot = static_cast<double>(plan.lot);
        const auto at = [&](std::int64_t m) { return DoubleAoq(plan, static_cast<double>(m) / lot); };
        std::int64_t lo = static_cast<std::int64_t>(std::floor(quality(top - 1) * lot));
        std::int64_t hi = std::min(plan.lot, static_cast<std::int64_t>(std::ceil(quality(top + 1) * lot)));
        while (hi - lo > 3) {
            const std::int64_t m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
            if (at(m1) < at(m2)) {
                lo = m1;
            } else {
                hi = m2;
            }
        }
        AoqMax best{0, 0};
        for (std::int64_t m = lo; m <= hi; ++m)
            if (const double aoq = at(m); aoq > best.aoql) best = {static_cast<double>(m) / lot, aoq};
        return best;
    }
    const double golden = (std::sqrt(5.0) - 1) / 2;
    double lo = quality(top - 1), hi = std::min(1.0, quality(top + 1));
    double x1 = hi - golden * (hi - lo), x2 = lo + golden * (hi - lo);
    double f1 = DoubleAoq(plan, x1), f2 = DoubleAoq(plan, x2);
    for (int step = 0; step < kHalvings && hi - lo > 0; ++step) {
        if (f1 < f2) {
            lo = x1, x1 = x2, f1 = f2;
            x2 = lo + golden * (hi - lo), f2 = DoubleAoq(plan, x2);
        } else {
            hi = x2, x2 = x1, f2 = f1;
            x1 = hi - golden * (hi - lo), f1 = DoubleAoq(plan, x1);
        }
    }
    const AoqMax refined = f1 > f2 ? AoqMax{x1, f1} : AoqMax{x2, f2};
    return refined.aoql >= highest ? refined : AoqMax{quality(top), highest};
}

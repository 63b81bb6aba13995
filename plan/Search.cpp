// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include <boost/math/special_functions/erf.hpp>
#include <boost/math/special_functions/gamma.hpp>

#include "calc/FloatEnvironment.h"
#include "calc/LotFromBinomials.h"
#include "calc/QuietPolicy.h"
#include "calc/TrueProbability.h"
#include "plan/Kernels.h"
#include "plan/SamplingPlan.h"
#include "plan/SearchBlocks.h"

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
// The walk: from (n, c) = (1, 0) it raises n until the consumer's condition holds (n = lo(c)),
// tries the producer's there, and if that fails raises c by one (and n too where c + 1 would
// reach n); every c is tried in turn at its lo(c), so the first that passes is c0. Both n and c
// only grow, and each step moves the two tails, P(X > c) at AQL and P(X <= c) at LQ, by one
// term of a recurrence: a step in n moves the mass P(X = c) times the chance that the next unit
// is defective from "at most c" to "more" (Poisson: the mass that a mean larger by p carries over
// c), a step in c moves P(X = c + 1) back. So the walk costs one step per unit of the plan's n
// and c, up to the limit at most.
// Exactness: a carried value decides only where it lies further than kRelativeBand of the
// required risk (plus the exact checks' own rounding) from it; in the band the exact check of
// Kernels.h decides, so the answers are those of the exact evaluations, whatever the carried
// rounding. The rounding drifts by a few units of the last place a step; the tails are taken
// afresh from the exact evaluations every kStepsPerAnchor steps, where a term falls below the
// carried type's range, and at the start, so the drift stays far inside the band.
// Worked case: AQL 1 %, alpha 0.05, LQ 6 %, beta 0.10, binomial: c = 0 needs n >= 38 for the
// consumer, where 1 - L(1 %) = 0.317; c = 1 needs n = 64 (0.136), c = 2 n = 88 (0.0587), and
// c = 3 n = 110, where 1 - L(1 %) = 0.0250: n = 110, c = 3.

using namespace plan_kernels;

namespace {

// The x87 format where it is the processor's own, fast and with eleven more bits; elsewhere
// long double is a software format, and double with more frequent anchors does.
#if defined(__x86_64__) || defined(__i386__)
using Carried = long double;
constexpr std::int64_t kStepsPerAnchor = std::int64_t{1} << 22;
#else
using Carried = double;
constexpr std::int64_t kStepsPerAnchor = std::int64_t{1} << 12;
#endif
static_assert(kStepsPerAnchor * 100 * std::numeric_limits<Carried>::epsilon() < 1e-10,
              "the drift between anchors stays ten times inside the band");

constexpr Carried kRelativeBand = 1e-9L;
// The exact checks take 1 - L for the producer's risk, good to 2^-50 of 1 (Acceptance.cpp). The
// hypergeometric L is 1 - T, T = P(X > c), where c is at or above the mode, and 1 - (1 - T) in
// long double is T to 2^-64 (the inner rounding is 2^-65 of L >= 1/2, the outer one exact); below
// the mode T holds the mode's term, over 1e-5 (the spread is under 2^15), where 1e-9 of it passes
// 2^-50. So there the slack is 2^-46 of the risk and 2^-60: tiny producer's risks (1e-12) stay out
// of the exact checks.
constexpr Carried kComplementSlack = 0x1p-46L;
constexpr Carried kFarTailSlack = 0x1p-60L;
// A term below this has lost digits to the end of the range, or is zero: taken afresh.
constexpr Carried kLostTerm = std::numeric_limits<Carried>::min() / std::numeric_limits<Carried>::epsilon();
// Poisson: the number of defectives that a mean larger by p adds is Poisson(p); its terms are
// summed while they matter against 2^-90.
constexpr long double kPoissonCut = 0x1p-90L;
// What a unit of an exact evaluation's cost (Counted()) and a step of the walk take, in
// nanoseconds, by model (binomial, hypergeometric, Poisson), measured with bench/PlanBench.cpp's
// searches: they only choose between jumping and walking, never the answer.
constexpr double kEvaluationUnitNs[] = {37, 74, 6};
constexpr double kStepNs[] = {10, 13, 3};  // Poisson: a step per weight
// The shortest walk between jumps: its two anchors stay a small share of it.
constexpr std::int64_t kLeastWalk = 4096;

bool inOpenUnit(double x) { return x > 0 && x < 1; }

// One quality's state at (n, c): the term P(X = c) and one tail.
struct Tail {
    Carried term;
    Carried tail;  // P(X > c) at AQL (upper), P(X <= c) at LQ
};

// One quality of the walk: its constants, and how a step in n or c changes P(X = c).
class WalkQuality {
public:
    WalkQuality(PlanModel model, std::int64_t lot, double p, bool upper)
        : model_(model), lot_(lot), p_(p), upper_(upper), M_(DefectivesAt(lot, p).M),
          stay_(1 - static_cast<Carried>(p)), odds_(static_cast<Carried>(p) / stay_) {
        if (model == PlanModel::Poisson) PoissonWeights();
    }

    std::int64_t Defectives() const { return M_; }
    std::int64_t WeightCount() const { return static_cast<std::int64_t>(weights_.size()); }
    double Quality() const { return p_; }
    Carried Stay() const { return stay_; }
    const Tail& State() const { return state_; }
    Tail& State() { return state_; }

    // The exact values at (n, c), as the exact checks compute them.
    void Anchor(std::int64_t n, std::int64_t c) {
        const PageValues exact = Exact(n, c);
        state_.term = static_cast<Carried>(exact.single);
        if (model_ == PlanModel::Poisson) {
            state_.tail = static_cast<Carried>(
                upper_ ? boost::math::gamma_p(static_cast<long double>(c + 1), Mean(n), quiet_policy::Quiet())
                       : exact.cumulative);
        } else {
            state_.tail = static_cast<Carried>(upper_ ? 1 - exact.cumulative : exact.cumulative);
        }
    }

    // (n, c) to (n + 1, c); `shared` is the step's factor for every quality (sharedSample).
    void NextSample(std::int64_t n, std::int64_t c, const Carried* shared) {
        Carried moved = 0;
        Carried term = 0;
        switch (model_) {
        case PlanModel::Binomial:
            moved = state_.term * static_cast<Carried>(p_);
            term = state_.term * stay_ * shared[0];
            break;
        case PlanModel::Hypergeometric:
            moved = state_.term * static_cast<Carried>(M_ - c) * shared[1];
            term = state_.term * static_cast<Carried>(lot_ - M_ - n + c) * shared[0];
            break;
        case PlanModel::Poisson: PoissonStep(n, c, moved, term); break;
        }
        Move(upper_ ? moved : -moved, term, n + 1, c);
    }

    // (n, c) to (n, c + 1), c + 1 < n; `shared` from sharedAcceptance.
    void NextAcceptance(std::int64_t n, std::int64_t c, Carried shared) {
        Carried term = 0;
        switch (model_) {
        case PlanModel::Binomial: term = state_.term * shared * odds_; break;
        case PlanModel::Hypergeometric: {
            const std::int64_t below = lot_ - M_ - n + c + 1;  // zero or less: c + 1 at or under the lowest count
            term = below <= 0 ? 0 : state_.term * static_cast<Carried>(M_ - c) * shared / static_cast<Carried>(below);
            break;
        }
        case PlanModel::Poisson: term = state_.term * static_cast<Carried>(Mean(n)) * shared; break;
        }
        Move(upper_ ? -term : term, term, n, c + 1);
    }

private:
    long double Mean(std::int64_t n) const { return static_cast<long double>(n) * p_; }

    PageValues Exact(std::int64_t n, std::int64_t c) const {
        switch (model_) {
        case PlanModel::Binomial: return TrueBinomial(static_cast<std::int32_t>(n), static_cast<std::int32_t>(c), p_);
        case PlanModel::Hypergeometric: return ExactHypergeometric(n, c);
        case PlanModel::Poisson: {
            const long double a = static_cast<long double>(c + 1);
            return {boost::math::gamma_p_derivative(a, Mean(n), quiet_policy::Quiet()),
                    boost::math::gamma_q(a, Mean(n), quiet_policy::Quiet())};
        }
        }
        return {};
    }

    // The ends where X sits on one count are answered as Acceptance.cpp answers them.
    PageValues ExactHypergeometric(std::int64_t n, std::int64_t c) const {
        const auto sure = [c](std::int64_t x) { return PageValues{c == x ? 1.0L : 0.0L, x <= c ? 1.0L : 0.0L}; };
        if (M_ == 0) return sure(0);
        if (M_ == lot_) return sure(n);
        if (n == lot_) return sure(M_);
        return HypergeometricFromBinomials(static_cast<std::int32_t>(lot_), static_cast<std::int32_t>(n),
                                           static_cast<std::int32_t>(M_), static_cast<std::int32_t>(c));
    }

    // w_j = P(Y = j) and P(Y > j) for Y ~ Poisson(p) while w_j counts, the tails summed from the
    // far end so that each keeps its digits.
    void PoissonWeights() {
        const long double p = p_;
        for (long double weight = std::exp(-p); weight > kPoissonCut; weight *= p / weights_.size()) {
            weights_.push_back(static_cast<Carried>(weight));
        }
        beyonds_.assign(weights_.size(), 0);
        for (std::size_t j = weights_.size() - 1; j > 0; --j) beyonds_[j - 1] = beyonds_[j] + weights_[j];
    }

    // From mean n p to (n + 1) p: X' = X + Y. The mass that leaves "at most c" is
    // sum_j P(X = c - j) P(Y > j), the new term sum_j P(X = c - j) P(Y = j).
    void PoissonStep(std::int64_t n, std::int64_t c, Carried& moved, Carried& term) const {
        const Carried perMean = 1 / static_cast<Carried>(Mean(n));
        Carried below = state_.term;  // P(X = c - j)
        const std::size_t last = static_cast<std::size_t>(std::min<std::int64_t>(c, beyonds_.size() - 1));
        for (std::size_t j = 0;; ++j) {
            moved += below * beyonds_[j];
            term += below * weights_[j];
            if (j == last) break;
            below *= static_cast<Carried>(c - static_cast<std::int64_t>(j)) * perMean;
        }
    }

    void Move(Carried change, Carried term, std::int64_t n, std::int64_t c) {
        if (!(term >= kLostTerm)) {
            Anchor(n, c);
            return;
        }
        state_.tail += change;
        state_.term = term;
    }

    PlanModel model_;
    std::int64_t lot_;
    double p_;
    bool upper_;
    std::int64_t M_;
    Carried stay_, odds_;
    std::vector<Carried> weights_, beyonds_;
    Tail state_{};
};

// The integers of the binomial and hypergeometric recurrences at (n, c), for FastWalk: Sample
// gives the terms at (n + 1, c) and the masses moved, Accept the terms at (n, c + 1) (false where
// the recurrence does not hold). They stay integers: the x87 registers hold the state, and an
// integer converts on the way in, where a spilled 80-bit number would wait for its store.
inline Carried C(std::int64_t count) { return static_cast<Carried>(count); }

class BinomialSteps {
public:
    BinomialSteps(const WalkQuality& a, const WalkQuality& b, std::int64_t n, std::int64_t c)
        : pa_(a.Quality()), pb_(b.Quality()), sa_(a.Stay()), sb_(b.Stay()), oa_(pa_ / sa_), ob_(pb_ / sb_), n_(n),
          c_(c) {}
    void Sample(Carried a, Carried b, Carried& ta, Carried& tb, Carried& ma, Carried& mb) const {
        const Carried grow = C(n_ + 1) / C(n_ + 1 - c_);
        ta = a * (sa_ * grow);  // one operation on each carried chain
        tb = b * (sb_ * grow);
        ma = a * pa_;
        mb = b * pb_;
    }
    void Sampled() { ++n_; }
    bool Accept(Carried a, Carried b, Carried& ta, Carried& tb) const {
        const Carried ratio = C(n_ - c_) / C(c_ + 1);
        ta = a * (ratio * oa_);
        tb = b * (ratio * ob_);
        return true;
    }
    void Accepted() { ++c_; }

private:
    Carried pa_, pb_, sa_, sb_, oa_, ob_;
    std::int64_t n_, c_;
};

class HypergeometricSteps {
public:
    HypergeometricSteps(const WalkQuality& a, const WalkQuality& b, std::int64_t N, std::int64_t n, std::int64_t c)
        : N_(N), Ma_(a.Defectives()), Mb_(b.Defectives()), n_(n), c_(c) {}
    void Sample(Carried a, Carried b, Carried& ta, Carried& tb, Carried& ma, Carried& mb) const {
        const Carried per = 1 / (C(n_ + 1 - c_) * C(N_ - n_));
        const Carried grow = C(n_ + 1) * per;       // (n + 1) / ((n + 1 - c) (N - n))
        const Carried keep = C(n_ + 1 - c_) * per;  // 1 / (N - n)
        ta = a * (C(N_ - Ma_ - n_ + c_) * grow);    // one operation on each carried chain
        tb = b * (C(N_ - Mb_ - n_ + c_) * grow);
        ma = a * (C(Ma_ - c_) * keep);
        mb = b * (C(Mb_ - c_) * keep);
    }
    void Sampled() { ++n_; }
    bool Accept(Carried a, Carried b, Carried& ta, Carried& tb) const {
        const std::int64_t ra = N_ - Ma_ - n_ + c_ + 1, rb = N_ - Mb_ - n_ + c_ + 1;
        if (ra <= 0 || rb <= 0) return false;  // c + 1 at or under a lowest count
        const Carried per = C(n_ - c_) / (C(c_ + 1) * C(ra) * C(rb));
        ta = a * (C(Ma_ - c_) * C(rb) * per);  // (M - c) (n - c) / ((c + 1) (N - M - n + c + 1))
        tb = b * (C(Mb_ - c_) * C(ra) * per);
        return true;
    }
    void Accepted() { ++c_; }

private:
    std::int64_t N_, Ma_, Mb_, n_, c_;
};

// Whether value <= bound for a value carried to within `band` of the exact one; `exact` decides
// in the band.
template <class Exact>
bool AtMost(Carried value, double bound, Carried slack, Exact exact) {
    const Carried band = kRelativeBand * static_cast<Carried>(bound) + slack;
    if (value < static_cast<Carried>(bound) - band) return true;
    if (value > static_cast<Carried>(bound) + band) return false;
    return exact();
}

class Search {
public:
    Search(PlanModel model, std::int64_t lot, double aql, double alpha, double lq, double beta, LongWork& work)
        : model_(model), lot_(lot), aql_(aql), alpha_(alpha), lq_(lq), beta_(beta),
          limit_(ModelNeedsLot(model) ? lot : kPlanSearchLimit), work_(work), producer_(model, lot, aql, true),
          consumer_(model, lot, lq, false),
          producersZ_(std::sqrt(2.0) * boost::math::erfc_inv(2 * alpha, quiet_policy::Quiet())),
          consumersZ_(std::sqrt(2.0) * boost::math::erfc_inv(2 * beta, quiet_policy::Quiet())),
          widest_(std::max(aql * (1 - aql), lq * (1 - lq))),
          producerSlack_(model == PlanModel::Hypergeometric ? static_cast<Carried>(alpha) * 0x1p-46L + kFarTailSlack
                                                            : kComplementSlack) {}

    PlanSearchResult Run() {
        if (SameDistributions()) return {false, 0, 0};
        std::int64_t c = 0;
        std::int64_t n = FirstHolding(1, limit_, [&](std::int64_t size) { return ProbedConsumer(size, 0); });
        if (model_ == PlanModel::Hypergeometric && n <= limit_) SkipProvenBlocks(n, c);
        // Here n = lo(c), and every smaller c fails.
        while (n <= limit_) {
            if (!JumpPays(n, c)) {
                const std::optional<PlanSearchResult> walked = Walk(n, c);
                if (walked) return *walked;
                continue;
            }
            const std::int64_t probesBefore = probes_;
            const std::int64_t next = Quantile(n, c);
            if (next == c) return {true, n, c};
            const std::int64_t from = std::max(n, next + 1);
            if (from > limit_) break;
            n = FirstHoldingNear(from, limit_, Guessed(from, limit_, n + (next - c) / lq_),
                                 [&](std::int64_t size) { return ProbedConsumer(size, next); });
            c = next;
            probesPerJump_ = static_cast<double>(probes_ - probesBefore);
        }
        return {false, 0, 0};
    }

private:
    // From (lo(0), 0) past the sample sizes proven to hold no plan (SearchBlocks.h) to (lo(c), c),
    // c the first acceptance number whose consumer's condition fails at the last size proven:
    // every smaller c has a plan only there or before, so fails.
    void SkipProvenBlocks(std::int64_t& n, std::int64_t& c) {
        const double walkNs = (1 + lq_) * kStepNs[ModelIndex()];
        const std::int64_t M = producer_.Defectives(), K = consumer_.Defectives();
        const BlockSearch blocks = M + K > lot_ ? BlockSearch{lot_, lot_ - K, lot_ - M, beta_, alpha_, walkNs}
                                                : BlockSearch{lot_, M, K, alpha_, beta_, walkNs};
        const std::int64_t proven = ProveNoPlanBelow(blocks, n, work_);
        if (proven == n) return;
        const std::int64_t last = proven - 1;
        c = FirstHoldingNear(0, last - 1,
                             Guessed(0, last - 1, Quantile(last, lq_, consumer_.Defectives(), -consumersZ_)),
                             [&](std::int64_t number) { return !ProbedConsumer(last, number); });
        n = FirstHolding(proven, limit_, [&](std::int64_t size) { return ProbedConsumer(size, c); });
    }

    // The jump from (lo(c), c), c failing or untried: the producer's quantile at n, the first c
    // that can pass (Kernels.h's probes, starting where the normal approximation puts it).
    std::int64_t Quantile(std::int64_t n, std::int64_t c) {
        return FirstHoldingNear(c, n - 1, Guessed(c, n - 1, ProducersQuantile(n)),
                                [&](std::int64_t number) { return ProbedProducer(n, number); });
    }

    // The producer's quantile at n by the normal approximation: mean + z sd, z for alpha.
    double ProducersQuantile(std::int64_t n) const { return Quantile(n, aql_, producer_.Defectives(), producersZ_); }

    // mean + z sd of X at sample size n and quality p (M defectives in the lot).
    double Quantile(std::int64_t n, double p, std::int64_t M, double z) const {
        const double size = static_cast<double>(n);
        double variance = size * p;
        if (model_ == PlanModel::Binomial) variance *= 1 - p;
        if (model_ == PlanModel::Hypergeometric) {
            const double share = static_cast<double>(M) / static_cast<double>(lot_);
            variance = size * share * (1 - share) * (static_cast<double>(lot_ - n) / static_cast<double>(lot_));
        }
        return size * p + z * std::sqrt(variance);
    }

    // What the next jump and a step of the walk cost, in nanoseconds: the jump as many probes
    // as the last one took.
    double JumpNs(std::int64_t n) const {
        return probesPerJump_ * static_cast<double>(EvaluationCost(n)) * kEvaluationUnitNs[ModelIndex()];
    }
    double StepNs() const { return static_cast<double>(StepCost()) * kStepNs[ModelIndex()]; }
    std::size_t ModelIndex() const { return static_cast<std::size_t>(model_); }

    // Whether a jump costs less than walking as far: a jump raises c by the distance from c to
    // the producer's quantile (at least 1), a walk takes a step per unit of c and n, n growing by
    // 1 / LQ per c.
    bool JumpPays(std::int64_t n, std::int64_t c) const {
        const double stride = std::max(1.0, ProducersQuantile(n) - static_cast<double>(c));
        return JumpNs(n) < stride * (1 + 1 / lq_) * StepNs();
    }

    // A walk from (lo(c), c) until it decides, or until it has cost about a jump: then it stops
    // where the consumer's condition has just been met, the state a jump starts from.
    std::optional<PlanSearchResult> Walk(std::int64_t& n, std::int64_t& c) {
        Anchor(n, c);
        budget_ = std::max(kLeastWalk, static_cast<std::int64_t>(std::min(JumpNs(n) / StepNs(), 1e12)));
        return WalkSteps(n, c);
    }

    std::optional<PlanSearchResult> WalkSteps(std::int64_t& n, std::int64_t& c) {
        for (;;) {
            FastWalk(n, c);
            if (!MeetsConsumer(n, c)) {
                if (n == limit_) return PlanSearchResult{false, 0, 0};
                NextSample(n++, c);
                continue;
            }
            if (MeetsProducer(n, c)) return PlanSearchResult{true, n, c};
            if (budget_ <= 0) return std::nullopt;
            if (c + 1 == n) {
                if (n == limit_) return PlanSearchResult{false, 0, 0};
                NextSample(n++, c);
            }
            NextAcceptance(n, c++);
        }
    }

    // The guess as a count within [from, to].
    static std::int64_t Guessed(std::int64_t from, std::int64_t to, double guess) {
        if (!(guess >= static_cast<double>(from))) return from;
        if (guess >= static_cast<double>(to)) return to;
        return static_cast<std::int64_t>(guess);
    }

    // Both qualities give the lot the same defectives: L(AQL) = L(LQ) for every plan, and
    // 1 - L <= alpha with L <= beta needs alpha + beta >= 1 (beyond the checks' rounding).
    bool SameDistributions() const {
        return model_ == PlanModel::Hypergeometric && producer_.Defectives() == consumer_.Defectives() &&
               static_cast<long double>(alpha_) + beta_ < 1 - 0x1p-40L;
    }

    void Anchor(std::int64_t n, std::int64_t c) {
        producer_.Anchor(n, c);
        consumer_.Anchor(n, c);
        Counted(n);
        sinceAnchor_ = 0;
    }

    // The walk as long as every decision is clear and no term is lost, up to the next anchor or
    // report: the same steps as NextSample and NextAcceptance, with the state and the integers of
    // the recurrences in locals (moved by one, exactly), where the steps one by one go through
    // memory, which costs the x87 format most of its time.
    void FastWalk(std::int64_t& n, std::int64_t& c) {
        if (model_ == PlanModel::Binomial) FastWalkWith(BinomialSteps(producer_, consumer_, n, c), n, c);
        if (model_ == PlanModel::Hypergeometric)
            FastWalkWith(HypergeometricSteps(producer_, consumer_, lot_, n, c), n, c);
    }

    template <class Steps>
    void FastWalkWith(Steps steps, std::int64_t& n, std::int64_t& c) {
        Tail a = producer_.State();
        Tail b = consumer_.State();
        const Carried consumerAbove = static_cast<Carried>(beta_) * (1 + kRelativeBand);
        const Carried consumerBelow = static_cast<Carried>(beta_) * (1 - kRelativeBand);
        const Carried producerAbove = static_cast<Carried>(alpha_) * (1 + kRelativeBand) + producerSlack_;
        const std::int64_t most = std::min(
            {kStepsPerAnchor - sinceAnchor_, LongWork::kStepsPerKeepAlive, std::max<std::int64_t>(budget_, 1)});
        std::int64_t k = 0;
        for (; k < most; ++k) {
            const bool consumerFails = b.tail > consumerAbove;
            if (!consumerFails && !(b.tail < consumerBelow && a.tail > producerAbove)) break;
            Carried ta, tb;
            if (consumerFails || c + 1 == n) {
                Carried ma, mb;
                if (n == limit_) break;
                steps.Sample(a.term, b.term, ta, tb, ma, mb);
                if (!(ta >= kLostTerm) || !(tb >= kLostTerm)) break;
                a.tail += ma;
                b.tail -= mb;
                steps.Sampled();
                ++n;
            } else {
                if (!steps.Accept(a.term, b.term, ta, tb) || !(ta >= kLostTerm) || !(tb >= kLostTerm)) break;
                a.tail -= ta;
                b.tail += tb;
                steps.Accepted();
                ++c;
            }
            a.term = ta;
            b.term = tb;
        }
        producer_.State() = a;
        consumer_.State() = b;
        sinceAnchor_ += k;
        budget_ -= k;
        work_.Done(k);
        if (sinceAnchor_ == kStepsPerAnchor) Anchor(n, c);
    }

    // The factors of a step that both qualities share: a division each, done once.
    void NextSample(std::int64_t n, std::int64_t c) {
        Carried shared[2] = {0, 0};
        if (model_ == PlanModel::Binomial) {
            shared[0] = static_cast<Carried>(n + 1) / static_cast<Carried>(n + 1 - c);  // (n + 1) / (n + 1 - c)
        } else if (model_ == PlanModel::Hypergeometric) {
            const Carried per = 1 / (static_cast<Carried>(n + 1 - c) * static_cast<Carried>(lot_ - n));
            shared[0] = static_cast<Carried>(n + 1) * per;      // (n + 1) / ((n + 1 - c) (N - n))
            shared[1] = static_cast<Carried>(n + 1 - c) * per;  // 1 / (N - n)
        }
        producer_.NextSample(n, c, shared);
        consumer_.NextSample(n, c, shared);
        Stepped(n + 1, c);
    }
    void NextAcceptance(std::int64_t n, std::int64_t c) {
        // (n - c) / (c + 1), Poisson 1 / (c + 1).
        const Carried shared =
            static_cast<Carried>(model_ == PlanModel::Poisson ? 1 : n - c) / static_cast<Carried>(c + 1);
        producer_.NextAcceptance(n, c, shared);
        consumer_.NextAcceptance(n, c, shared);
        Stepped(n, c + 1);
    }
    void Stepped(std::int64_t n, std::int64_t c) {
        work_.Done(StepCost());
        budget_ -= 1;
        if (++sinceAnchor_ == kStepsPerAnchor) Anchor(n, c);
    }

    SamplingPlan PlanOf(std::int64_t n, std::int64_t c) const { return {model_, lot_, n, c}; }
    bool ProbedConsumer(std::int64_t n, std::int64_t c) const {
        Counted(n);
        return MeetsConsumersRisk(PlanOf(n, c), lq_, beta_);
    }
    bool ProbedProducer(std::int64_t n, std::int64_t c) const {
        Counted(n);
        return MeetsProducersRisk(PlanOf(n, c), aql_, alpha_);
    }
    bool MeetsConsumer(std::int64_t n, std::int64_t c) {
        return AtMost(consumer_.State().tail, beta_, 0, [&] { return ProbedConsumer(n, c); });
    }
    bool MeetsProducer(std::int64_t n, std::int64_t c) {
        return AtMost(producer_.State().tail, alpha_, producerSlack_, [&] { return ProbedProducer(n, c); });
    }
    // An exact evaluation sums the far tail, a few spreads of sqrt(n p (1 - p)) terms each, at
    // the wider of the two qualities (the incomplete gamma function's series as long); a step of
    // the walk costs one unit, the Poisson's a sum over its weights.
    std::int64_t EvaluationCost(std::int64_t n) const {
        return 64 + 8 * static_cast<std::int64_t>(std::sqrt(static_cast<double>(n) * widest_));
    }
    std::int64_t StepCost() const { return model_ == PlanModel::Poisson ? 2 * producer_.WeightCount() : 1; }
    void Counted(std::int64_t n) const {
        work_.Done(EvaluationCost(n));
        ++probes_;
    }

    PlanModel model_;
    std::int64_t lot_;
    double aql_, alpha_, lq_, beta_;
    std::int64_t limit_;
    LongWork& work_;
    WalkQuality producer_, consumer_;
    double producersZ_, consumersZ_;
    std::int64_t sinceAnchor_ = 0;
    std::int64_t budget_ = 0;  // the walk's steps left before it gives way to a jump
    double widest_;            // the larger p (1 - p) of AQL and LQ
    Carried producerSlack_;    // the exact producer's check's rounding
    mutable std::int64_t probes_ = 0;  // exact probes so far
    double probesPerJump_ = 16;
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
    return UnderFloatEnvironment([&] { return Search(model, lot, aql, alpha, lq, beta, work).Run(); });
}

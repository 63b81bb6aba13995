// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/SearchBlocks.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <boost/math/special_functions/erf.hpp>

#include "calc/LotFromBinomials.h"
#include "calc/QuietPolicy.h"

// Blocks of sample sizes without a plan. For a fixed c, L(n, c) = P(X <= c) does not increase with
// n (a larger sample holds the smaller one). So a block [a, b] holds no plan when, for some u,
//   the consumer's condition fails at (b, u + 1): L_LQ(n, c) >= L_LQ(b, u + 1) > beta for every
//     n <= b and c > u;
//   the producer's fails at (a, u): L_AQL(n, c) <= L_AQL(a, u) < 1 - alpha for every n >= a and
//     c <= u.
// Two tails prove a block, where the walk would take a step for each of its sizes and acceptance
// numbers. The normal approximation (with the lot's correction) says how long a block can be: the
// largest u the producer rejects at a is near mean + z sd - 1.5, and the consumer rejects u + 1 up
// to the b where mean - z sd = u + 0.5. Blocks are long far from the answer and shrink to nothing
// near it; where a block would cost more than walking through it, the proof stops and the walk
// (Search.cpp) takes over.
// Exactness: a tail counts only where it clears the risk by kRelativeMargin (and the complements'
// rounding); the quick tails lie within 1e-11 of the exact ones, and so do the exact checks, so a
// block proven here holds no plan for the checks either. At a near tie the proof
// fails and the block shrinks or the walk decides.
// The tails are summed in double from the first term (three saddle-point binomials) away from the
// mode, each term from the last by the step ratio, until what is left is below 2^-40 of the sum:
// the ratios fall outwards (the distribution is log-concave), so the rest is at most
// term / (1 - ratio). That is about 6 sd terms, and 50000 steps of rounding 2^-53 keep 1e-11; a
// proof stops as soon as the part summed passes the risk, after about 2.5 sd terms.
// Worked case: N = 2^31 - 1, AQL 50 %, LQ 50,01 %, alpha = beta = 0.05: at a = 10^8 the producer
// rejects u = 50008030 (P(X > u) = 0.0500005, P(X > u + 1) = 0.0499794), the consumer rejects
// u + 1 up to b = 100012122 (P(X <= u + 1) = 0.0500051 at 50,01 %): 12123 sizes without a plan
// from two tails, where the walk takes some 18000 steps.

namespace plan_kernels {
namespace {

constexpr double kCut = 0x1p-40;
constexpr double kSmallest = 1e-280;  // a first term below: the tail counts as 0
constexpr int kChunk = 64;            // ratios worked out together, for the vector unit
constexpr std::int64_t kSmoothCount = std::int64_t{1} << 20;
constexpr double kRelativeMargin = 1e-7;
// The exact checks take the producer's risk as 1 - L, good to 2^-50 of it and 2^-64 (Search.cpp's
// kFarTailSlack); a quick tail taken as a complement is good to 1e-15.
constexpr double kExactComplement = 0x1p-59;
constexpr double kQuickComplement = 1e-15;
// The costs, in nanoseconds, that decide where the walk takes over: a term of a quick tail, and
// the rest of a tail (its first term); a tail that proves a risk exceeded takes about kSpreads
// spreads of terms (measured with bench/PlanBench.cpp's searches).
constexpr double kTermNs = 0.5;
constexpr double kTailNs = 2500;
constexpr double kSpreads = 2.5;
// The approximation's own error: skewness and the lattice put the quantiles within a count of
// mean +- z sd where the spread is large; below kSmallSpread, u is taken kGuessBelow lower and raised.
constexpr double kSmallSpread = 64;
constexpr std::int64_t kGuessBelow = 4;
// A block that fails its proof is halved, up to this many times.
constexpr int kTries = 12;
// Where a count is worth kFineTails tails, u is the largest rejected and b is found to within
// 1 / kCountParts of a count's sizes.
constexpr double kFineTails = 16;
constexpr std::int64_t kCountParts = 64;
constexpr double kLeeway = 0.025;
constexpr double kNoGoal = std::numeric_limits<double>::infinity();

struct Counts {
    std::int64_t N, n, M;
    std::int64_t Lowest() const { return std::max<std::int64_t>(0, n - (N - M)); }
    std::int64_t Highest() const { return std::min(n, M); }
    std::int64_t Mode() const { return (n + 1) * (M + 1) / (N + 2); }
};

// Whether the four counts of the step ratio stay above kSmoothCount over the chunk from x: there
// the ratio's third derivative is below 24 / kSmoothCount^3 of it, and a parabola through three of
// its values misses none of the others by more than 2^-44 of it (2^-30 over 2^14 terms, far inside
// the margin; the quotients are where the time goes).
template <int step>
bool Smooth(const Counts& lot, std::int64_t x) {
    const std::int64_t rest = lot.N - lot.M - lot.n;
    const std::int64_t low = step > 0 ? std::min({lot.M - x - kChunk, lot.n - x - kChunk, x + 1, rest + x + 1})
                                      : std::min({x - kChunk, rest + x - kChunk, lot.M - x + 1, lot.n - x + 1});
    return low >= kSmoothCount;
}

// P(X = from) + P(X = from + step) + ... away from the mode, step = +1 or -1, until the rest is
// negligible or the sum passes `goal` (every term is positive, so a part of the sum that passes
// it proves the whole does).
template <int step>
double FarSum(const Counts& lot, std::int64_t from, LongWork& work, double goal) {
    const double first =
        static_cast<double>(HypergeometricTerm(static_cast<std::int32_t>(lot.N), static_cast<std::int32_t>(lot.n),
                                               static_cast<std::int32_t>(lot.M), static_cast<std::int32_t>(from)));
    if (!(first >= kSmallest)) return 0;
    const double n = static_cast<double>(lot.n), M = static_cast<double>(lot.M);
    const double rest = static_cast<double>(lot.N - lot.M - lot.n);
    // Two chains of terms, the even and the odd ones, each moved by two ratios at once, so that the
    // products of one chain wait on no other.
    double even = first, odd = 0, evenSum = 0, oddSum = 0;
    bool oddSet = false;
    double ratio[kChunk + 1] = {};
    for (std::int64_t x = from;;) {
        // Terms x, x + step, ... up to the support's end (an even count but at the end); the ratio
        // past the end is 0.
        const std::int64_t left = step > 0 ? lot.Highest() - x : x - lot.Lowest();
        const int count = static_cast<int>(std::min<std::int64_t>(kChunk, left + 1));
        const double start = static_cast<double>(x);
        const auto exact = [&](int i) {
            const double y = start + step * i;
            return step > 0 ? (M - y) * (n - y) / ((y + 1) * (rest + y + 1))
                            : y * (rest + y) / ((M - y + 1) * (n - y + 1));
        };
        if (count == kChunk && Smooth<step>(lot, x)) {
            // The ratio through its values at 0, kChunk / 2 and kChunk, in Newton's form.
            const double r0 = exact(0), rHalf = exact(kChunk / 2), rEnd = exact(kChunk);
            const double first = (rHalf - r0) / (kChunk / 2), second = ((rEnd - rHalf) / (kChunk / 2) - first) / kChunk;
            for (int i = 0; i <= count; ++i) ratio[i] = r0 + i * (first + (i - kChunk / 2) * second);
        } else {
            for (int i = 0; i <= count; ++i) ratio[i] = exact(i);  // and the first ratio of the next chunk
        }
        if (count == left + 1) ratio[count - 1] = ratio[count] = 0;
        if (!oddSet) {
            odd = even * ratio[0];
            oddSet = true;
        }
        for (int i = 0; i + 1 < count; i += 2) {
            evenSum += even;
            oddSum += odd;
            even *= ratio[i] * ratio[i + 1];
            odd *= ratio[i + 1] * ratio[i + 2];
        }
        work.Done(count);
        if (count % 2 == 1) evenSum += even;  // the support's last term
        const double sum = evenSum + oddSum, last = ratio[count - 1];
        if (count == left + 1 || sum > goal || even == 0 || (last < 1 && even <= sum * kCut * (1 - last))) return sum;
        x += step * count;
    }
}

class Prover {
public:
    Prover(const BlockSearch& search, LongWork& work)
        : s_(search), work_(work), zAlpha_(Quantile(search.alpha)), zBeta_(Quantile(search.beta)),
          widest_(std::max(Share(search.producersDefectives) * (1 - Share(search.producersDefectives)),
                           Share(search.consumersDefectives) * (1 - Share(search.consumersDefectives)))) {}

    std::int64_t Run(std::int64_t a) {
        while (a < s_.lot) {
            // u = -1: no c is rejected, and the block holds sizes where the consumer rejects every c.
            const std::int64_t leeway = Leeway(a);
            const std::int64_t b = BlockEnd(a, LargestRejected(a, leeway), leeway);
            if (b < a) break;
            a = b + 1;
        }
        return a;
    }

private:
    static double Quantile(double risk) {
        return std::sqrt(2.0) * boost::math::erfc_inv(2 * risk, quiet_policy::Quiet());
    }
    double Share(std::int64_t M) const { return static_cast<double>(M) / static_cast<double>(s_.lot); }

    // mean +- z sd of X at sample size n for a lot with M defectives.
    double Normal(std::int64_t n, std::int64_t M, double z) const {
        const double size = static_cast<double>(n), N = static_cast<double>(s_.lot), share = Share(M);
        const double variance = size * share * (1 - share) * (N - size) / std::max(1.0, N - 1);
        return size * share + z * std::sqrt(variance);
    }

    // The largest c whose producer's condition clearly fails at a (-1: none found): from a count
    // below the approximation's (four in small samples, where it is rough), raised by single tails
    // where a count is worth more than they cost.
    std::int64_t LargestRejected(std::int64_t a, std::int64_t leeway) {
        const Counts lot{s_.lot, a, s_.producersDefectives};
        const bool small = Small(a);
        std::int64_t u =
            std::max<std::int64_t>(0, static_cast<std::int64_t>(std::floor(Normal(a, lot.M, zAlpha_) - 1.5)) -
                                          (small ? kGuessBelow : 1) - leeway);
        const auto rejected = [&](std::int64_t c) { return TailExceeds(lot, c, true, s_.alpha); };
        // Far out (tiny risks) the approximation can put u too high: back by doubling steps.
        const std::int64_t back =
            std::max<std::int64_t>(1, static_cast<std::int64_t>(Normal(a, lot.M, 0.25) - Normal(a, lot.M, 0)));
        for (std::int64_t step = back; !rejected(u); step *= 2) {
            if (u == 0 || step > kChunk * back) return -1;
            u = std::max<std::int64_t>(0, u - step);
        }
        const bool raise = small || Fine(a);
        for (int i = 0; raise && i < kChunk && rejected(u + 1); ++i) ++u;
        return u;
    }

    // Whether the tail, P(X > c) (upper) or P(X <= c), clearly exceeds the risk; a far tail only
    // as far as it takes.
    bool TailExceeds(const Counts& lot, std::int64_t c, bool upper, double risk) {
        const double goal = risk * (1 + kRelativeMargin) + (upper ? kExactComplement : 0);
        if (c >= lot.Lowest() && c < lot.Highest()) {
            if (upper && c >= lot.Mode()) return FarSum<+1>(lot, c + 1, work_, goal) > goal;
            if (!upper && c < lot.Mode()) return FarSum<-1>(lot, c, work_, goal) > goal;
        }
        return QuickLotTail(lot.N, lot.n, lot.M, c, upper, work_) > goal + kQuickComplement;
    }

    // The last size of a block from a whose consumer's condition clearly fails at u + 1, where it
    // pays against walking (a - 1: none): the approximation's, halved until proven (where the
    // approximation's block pays or grows), and where a
    // count is worth more than a few tails, stretched by halving over the next two counts' sizes.
    std::int64_t BlockEnd(std::int64_t a, std::int64_t u, std::int64_t leeway) {
        const auto proven = [&](std::int64_t length) {
            return TailExceeds({s_.lot, a + length - 1, s_.consumersDefectives}, u + 1, false, s_.beta);
        };
        std::int64_t length = PredictedLength(a, u - leeway);
        if (length <= 0)
            length = 2 * std::max<std::int64_t>(1, longest_);  // few defectives: the approximation says nothing
        if (!Wanted(a, length)) return a - 1;
        for (int tries = 0; tries < kTries && length > 0; ++tries, length /= 2) {
            if (!proven(length)) continue;
            if (Fine(a)) length = Stretched(a, length, proven);
            longest_ = std::max(longest_, length);
            return a + length - 1;
        }
        return a - 1;
    }

    template <class Proven>
    std::int64_t Stretched(std::int64_t a, std::int64_t length, Proven& proven) const {
        const std::int64_t count = static_cast<std::int64_t>(SizesPerCount());
        std::int64_t above = std::min(length + 2 * count, s_.lot - a);  // not known to be proven
        while (above - length > std::max<std::int64_t>(1, count / kCountParts)) {
            const std::int64_t middle = length + (above - length) / 2;
            (proven(middle) ? length : above) = middle;
        }
        return length;
    }

    // Where counts are cheap, a block gives up kLeeway of its counts at each end: its tails then
    // pass the risks by far more than a count's worth and stop after fewer terms.
    std::int64_t Leeway(std::int64_t a) const {
        if (Small(a) || Fine(a)) return 0;
        const double gap = Normal(a, s_.producersDefectives, zAlpha_) - Normal(a, s_.consumersDefectives, -zBeta_);
        return static_cast<std::int64_t>(std::max(0.0, kLeeway * gap));
    }
    bool Small(std::int64_t a) const {
        return Normal(a, s_.producersDefectives, 1) - Normal(a, s_.producersDefectives, 0) < kSmallSpread;
    }

    // What a tail costs at sample size n; whether a count of the consumer's quality, in the sizes it
    // moves a block's end, is worth more than a few of them.
    double TailNs(std::int64_t n) const {
        return kTailNs + kSpreads * std::sqrt(static_cast<double>(n) * widest_) * kTermNs;
    }
    double SizesPerCount() const { return 1 / std::max(Share(s_.consumersDefectives), 1e-300); }
    bool Fine(std::int64_t a) const { return SizesPerCount() * s_.walkNsPerSample > kFineTails * TailNs(a); }

    // The sizes from a up to where mean - z sd of the consumer's quality reaches u (half a count
    // short of u + 0.5, for the approximation's error), by halving over [a, lot - 1].
    std::int64_t PredictedLength(std::int64_t a, std::int64_t u) const {
        const auto rejects = [&](std::int64_t n) {
            return Normal(n, s_.consumersDefectives, -zBeta_) <= static_cast<double>(u) + 1;
        };
        std::int64_t below = a - 1, above = s_.lot;  // rejects(below) holds or below = a - 1; not known beyond
        if (!rejects(a)) return 0;
        below = a;
        while (above - below > 1) {
            const std::int64_t middle = below + (above - below) / 2;
            (rejects(middle) ? below : above) = middle;
        }
        return below - a + 1;
    }

    // Whether a block is worth its two tails: where they cost less than walking through its sizes,
    // and also while the blocks still grow, in the small samples far from the answer, where each
    // costs little and the walk would have all the way to go.
    bool Wanted(std::int64_t a, std::int64_t length) const {
        if (length <= 0) return false;
        if (length > longest_) return true;
        return 2 * TailNs(a + length) < static_cast<double>(length) * s_.walkNsPerSample;
    }

    const BlockSearch& s_;
    LongWork& work_;
    double zAlpha_, zBeta_;
    double widest_;
    std::int64_t longest_ = 0;  // the longest block so far
};

}  // namespace

double QuickLotTail(std::int64_t N, std::int64_t n, std::int64_t M, std::int64_t c, bool upper, LongWork& work) {
    const Counts lot{N, n, M};
    if (c < lot.Lowest()) return upper ? 1 : 0;
    if (c >= lot.Highest()) return upper ? 0 : 1;
    if (c < lot.Mode()) {
        const double lower = FarSum<-1>(lot, c, work, kNoGoal);
        return upper ? 1 - lower : lower;
    }
    const double above = FarSum<+1>(lot, c + 1, work, kNoGoal);
    return upper ? above : 1 - above;
}

std::int64_t ProveNoPlanBelow(const BlockSearch& search, std::int64_t firstSize, LongWork& work) {
    if (search.lot < 2) return firstSize;
    return Prover(search, work).Run(firstSize);
}

}  // namespace plan_kernels

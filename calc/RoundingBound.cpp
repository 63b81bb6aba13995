#include "calc/RoundingBound.h"

#include <algorithm>
#include <cmath>

#include "calc/Hypergeometric.h"
#include "calc/TrueProbability.h"

// Error analysis of the page's arithmetic, in the standard model: a rounded
// operation gives x (1 + e) with |e| <= E = 2^-64 in extended and <= D = 2^-53
// when stored to a double. The one underflow allowed for is that of the stored
// P(X <= k) itself: a subnormal double is off by at most U = 2^-1075, and
// nothing magnifies that error afterwards. Bounds are to first order in E and D; every sum of
// unit counts below stays under 2^-20 for 32-bit inputs, so the neglected
// terms are covered by the factor kSlack.
//
// Binomial, term a = (v u) c with exact value b(a) = C(n, a) p^a (1 - p)^(n - a):
//   q = double(1 - p)                  relative error E + D
//   u = PowerOf(q, n - a)              (n - a) (E + D) from q, (n - a) (E + D) from its steps
//   v = PowerOf(p, a)                  a (E + D)
//   c = running product of a quotients 2a E
//   (v u) c                            2E
// so each term is within T = 2n (E + D) + 2E of b(a) (the a = 0 term as well).
// All terms are positive; summing k + 1 of them adds (k + 1) E, so the
// extended P(X <= k) is within (T + (k + 1) E) P(X <= k), and storing it adds D
// (or U).
// For P(X = k) = cum - cum', both sums share the terms below k: writing out the
// roundings of s_k = s_(k-1) + t_k, of both additions of the a = 0 term, of the
// store and of the subtraction leaves
//   |single - b(k)| <= (T + E) b(k) + (3E + D) P(X <= k) + U.
//
// Hypergeometric, with exact p = M / N, K_a = N - n - M + a, D_a = N - n + a:
//   p = double(M / N)                  E + D
//   factor a of P(X = 0): 1 - p / (1 - (n - a) / N), exact K_a / D_a;
//     1 - q loses E (n - a) / D_a, the quotient cancels by M / |K_a| in 1 - z:
//     (M / |K_a|) (3E + D + E (n - a) / D_a) + E, and n - 1 products add (n - 1) E
//   factor i of the ratios: t = (p - i / N)(n - i), exact (M - i)(n - i) / N,
//     error (M (E + D) + i E) / (M - i) + 2E;
//     u = ((1 - p) - (n - i - 1) / N)(i + 1), exact G_i (i + 1) / N with G_i = N - M - n + i + 1,
//     error (M (E + D) + (N - M + n - i - 1) E) / |G_i| + 2E; t / u adds E
//   ratio b: the factors i < b and b - 1 products; all ratios are positive, so
//     their sum up to m is as close as ratio m, plus m E for the additions;
//     + 1 and the product with P(X = 0) add 2E, storing adds D.
// The sums over a and i are harmonic sums, bounded in closed form. For
// P(X = m) = cum - cum' with both from the product, both share P(X = 0) and
// the ratios below m; the roundings of s_m, both + 1, both products, the store
// and the subtraction leave
//   |single - P(X = m)| <= (relative error of P(X = 0) and ratio m + E) P(X = m) + (5E + D) P(X <= m) + U.
// Where n > N - M an exact factor is zero and no rounding bound exists (the
// computed value is a product of residues); the sums then leave that factor
// out, so the value must agree with the true one as a well-posed one would.

namespace {

constexpr long double E = 0x1p-64L;
constexpr long double D = 0x1p-53L;
constexpr long double U = 0x1p-1075L;
constexpr long double kSlack = 1 + 0x1p-16L;

// An upper bound of the true value from its computed one.
long double Weight(long double truth) {
    return std::fabs(truth) * (1 + kTrueRelativeError);
}

// At least 1/(low + 1) + ... + 1/high, for 0 <= low <= high.
long double HarmonicSpan(std::int64_t low, std::int64_t high) {
    if (high <= low) return 0;
    const long double first = 1.0L / static_cast<long double>(low + 1);
    return first + std::log(static_cast<long double>(high) / static_cast<long double>(low + 1)) * kSlack;
}

// The sum of 1 / |j| over the integers j = low ... high other than zero.
long double InverseSum(std::int64_t low, std::int64_t high) {
    if (low > 0) return HarmonicSpan(low - 1, high);
    if (high < 0) return HarmonicSpan(-high - 1, -low);
    return HarmonicSpan(0, -low) + HarmonicSpan(0, high);
}

long double BinomialTermError(std::int32_t n) {
    return 2 * static_cast<long double>(n) * (E + D) + 2 * E;
}

// Relative error of P(X = 0) as the page builds it.
long double ProbZeroError(std::int64_t N, std::int64_t n, std::int64_t M) {
    const long double cancellation = static_cast<long double>(M) * InverseSum(N - n - M + 1, N - M);
    const long double loss = static_cast<long double>(n - 1) / static_cast<long double>(N - n + 1);
    return cancellation * (3 * E + D + loss * E) + static_cast<long double>(2 * n - 1) * E;
}

// Relative error of the ratio P(X = b) / P(X = 0) as the page builds it, for b <= M.
long double RatioError(std::int64_t N, std::int64_t n, std::int64_t M, std::int64_t b) {
    const long double marked = static_cast<long double>(M) * (2 * E + D) * HarmonicSpan(M - b, M);
    const long double unmarked = (static_cast<long double>(M) * (E + D) + static_cast<long double>(N - M + n) * E)
                                 * InverseSum(N - M - n + 1, N - M - n + b);
    return marked + unmarked + static_cast<long double>(6 * b) * E;
}

// Relative error of the extended P(X <= m) from the product rule.
long double ComputedCumulativeError(std::int64_t N, std::int64_t n, std::int64_t M, std::int64_t m) {
    return ProbZeroError(N, n, M) + RatioError(N, n, M, m) + static_cast<long double>(m + 2) * E;
}

bool Keeps(long double computed, long double truth, long double bound) {
    if (!std::isfinite(truth)) return true;
    return std::fabs(computed - truth) <= bound + std::fabs(truth) * kTrueRelativeError;
}

}  // namespace

PageValues BinomialRoundingBound(std::int32_t n, std::int32_t k, double, const PageValues& truth) {
    const long double term = BinomialTermError(n);
    const long double cumulative =
        (term + static_cast<long double>(k + 1) * E + D) * Weight(truth.cumulative) * kSlack + U;
    if (k == 0) return {cumulative, cumulative};
    const long double single =
        ((term + E) * Weight(truth.single) + (3 * E + D) * Weight(truth.cumulative)) * kSlack + U;
    return {single, cumulative};
}

PageValues HypergeometricRoundingBound(std::int32_t N, std::int32_t n, std::int32_t M, std::int32_t m,
                                       const PageValues& truth) {
    const double p = static_cast<double>(static_cast<long double>(M) / N);
    const auto rule = ChooseCumulativeRule(N, n, m, p);
    const auto previousRule = m > 0 ? ChooseCumulativeRule(N, n, m - 1, p) : CumulativeRule::Impossible;
    const bool computed = rule == CumulativeRule::Computed;
    const bool previousComputed = m > 0 && previousRule == CumulativeRule::Computed;

    // The rules' exact values 1 and 0 are the true ones wherever they apply.
    const long double cumulative =
        computed ? (ComputedCumulativeError(N, n, M, m) + D) * Weight(truth.cumulative) * kSlack + U : 0;
    if (m == 0 || !previousComputed) return {cumulative, cumulative};
    if (!computed) return {(ComputedCumulativeError(N, n, M, m - 1) + E) * kSlack, cumulative};
    const long double last = ProbZeroError(N, n, M) + RatioError(N, n, M, m) + E;
    const long double single = (last * Weight(truth.single) + (5 * E + D) * Weight(truth.cumulative)) * kSlack + U;
    return {single, cumulative};
}

PageValues SoundValues(const PageValues& computed, const PageValues& truth, const PageValues& bound) {
    return {Keeps(computed.single, truth.single, bound.single) ? computed.single : truth.single,
            Keeps(computed.cumulative, truth.cumulative, bound.cumulative) ? computed.cumulative : truth.cumulative};
}

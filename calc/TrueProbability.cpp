#include "calc/TrueProbability.h"

#include <algorithm>
#include <cmath>

#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/hypergeometric.hpp>
#include <boost/math/special_functions/gamma.hpp>

namespace {

namespace policies = boost::math::policies;

// No exceptions: a result the library cannot give comes back as it is (NaN at
// worst), and the page then keeps its own value.
using Quiet = policies::policy<policies::domain_error<policies::ignore_error>,
                               policies::pole_error<policies::ignore_error>,
                               policies::overflow_error<policies::ignore_error>,
                               policies::underflow_error<policies::ignore_error>,
                               policies::denorm_error<policies::ignore_error>,
                               policies::evaluation_error<policies::ignore_error>,
                               policies::rounding_error<policies::ignore_error>,
                               policies::indeterminate_result_error<policies::ignore_error>>;

using Binomial = boost::math::binomial_distribution<long double, Quiet>;
using Hypergeometric = boost::math::hypergeometric_distribution<long double, Quiet>;

// The library's hypergeometric builds its probabilities from exact prime
// factorisations up to its last prime, 104729, but at that very lot it is
// already off by 7e-15; below 100000 it agrees with the binomial identity to
// 3e-18. Beyond, it would lose about log10 N digits.
constexpr std::int32_t kLibraryLot = 100000;

// The library's binomial loses accuracy in proportion to n (relative errors
// of 2.5e-15 at n = 1e5, 1e-14 at 2^20, 2e-12 at 2^31); up to here it stays
// below 1e-16.
constexpr std::int32_t kLibraryTrials = 10000;

// Fewer steps of a recurrence than this between two exact terms keep its
// rounding (three operations a step) below 2^-53 of each term.
constexpr int kStepsBetweenExactTerms = 256;

// Stirling's error log(x!) - (x + 1/2) log(x) + x - log(2 pi) / 2, for x >= 1;
// beyond 30 its asymptotic series is exact to the last bit of an extended.
long double StirlingError(long double x) {
    if (x <= 30) {
        return boost::math::lgamma(x + 1, Quiet()) - (x + 0.5L) * std::log(x) + x
               - 0.5L * std::log(2 * boost::math::constants::pi<long double>());
    }
    const long double x2 = x * x;
    return (1.0L / 12 - (1.0L / 360 - (1.0L / 1260 - (1.0L / 1680 - 1.0L / (1188 * x2)) / x2) / x2) / x2) / x;
}

// x log(x / mean) + mean - x without cancellation near x = mean.
long double DevianceTerm(long double x, long double mean) {
    if (std::fabs(x - mean) >= 0.1L * (x + mean)) return x * std::log(x / mean) + mean - x;
    const long double v = (x - mean) / (x + mean);
    const long double v2 = v * v;
    long double sum = (x - mean) * v;
    long double power = 2 * x * v;
    for (int j = 1;; ++j) {
        power *= v2;
        const long double next = sum + power / (2 * j + 1);
        if (next == sum) return next;
        sum = next;
    }
}

// log(1 - s) where t = 1 - s, accurate for s and t near 0 alike.
long double LogComplement(long double s, long double t) {
    return s < 0.5L ? std::log1p(-s) : std::log(t);
}

// b(k; n, s) in the saddle-point form of C. Loader (2000), accurate to a few
// units of the last place for any n: the exponent is built from small terms.
// t = 1 - s, passed in so that callers can form it exactly.
long double BinomialProbability(std::int64_t n, std::int64_t k, long double s, long double t) {
    if (k < 0 || k > n) return 0;
    const auto trials = static_cast<long double>(n);
    if (k == 0) return std::exp(trials * LogComplement(s, t));
    if (k == n) return std::exp(trials * LogComplement(t, s));
    const auto hits = static_cast<long double>(k);
    const long double exponent = StirlingError(trials) - StirlingError(hits) - StirlingError(trials - hits)
                                 - DevianceTerm(hits, trials * s) - DevianceTerm(trials - hits, trials * t);
    const long double spread = std::log(2 * boost::math::constants::pi<long double>()) + std::log(hits)
                               + std::log1p(-hits / trials);
    return std::exp(exponent - spread / 2);
}

// The sum of the terms of a log-concave distribution from x away from its mode,
// in the direction of step, for x in [lowest, highest]. The step ratios only
// fall on the way: once a term times r / (1 - r) is negligible, so is all that
// follows. The recurrence restarts from an exact term now and then.
template <class Probability, class Ratio>
long double Tail(std::int64_t x, int step, std::int64_t lowest, std::int64_t highest, Probability probability,
                 Ratio ratio) {
    long double sum = 0;
    long double term = probability(x);
    for (int steps = 0; x >= lowest && x <= highest; x += step, ++steps) {
        if (steps == kStepsBetweenExactTerms) {
            term = probability(x);
            steps = 0;
        }
        sum += term;
        const long double r = ratio(x);
        if (r < 1 && term * r / (1 - r) <= sum * 0x1p-70L) break;
        term *= r;
    }
    return sum;
}

// P(X <= m) from the tail on the side of m away from the mode.
template <class Probability, class Ratio>
long double Cumulative(std::int64_t m, std::int64_t mode, std::int64_t lowest, std::int64_t highest,
                       Probability probability, Ratio ratio) {
    if (m < lowest) return 0;
    if (m >= highest) return 1;
    if (m < mode) return Tail(m, -1, lowest, highest, probability, [&](std::int64_t x) { return ratio(x, -1); });
    return 1 - Tail(m + 1, +1, lowest, highest, probability, [&](std::int64_t x) { return ratio(x, +1); });
}

// Binomial probabilities for many trials.
PageValues SaddlePointBinomial(std::int32_t n, std::int32_t k, double p) {
    const long double s = p;
    const long double t = 1 - s;
    const auto probability = [&](std::int64_t x) { return BinomialProbability(n, x, s, t); };
    // P(X = x + step) / P(X = x)
    const auto ratio = [&](std::int64_t x, int step) {
        if (step > 0) return (static_cast<long double>(n - x) * s) / (static_cast<long double>(x + 1) * t);
        return (static_cast<long double>(x) * t) / (static_cast<long double>(n - x + 1) * s);
    };
    const auto mode = static_cast<std::int64_t>(std::floor((static_cast<long double>(n) + 1) * s));
    return {probability(k), Cumulative(k, mode, 0, n, probability, ratio)};
}

// Hypergeometric probabilities by C(M, x) C(N - M, n - x) / C(N, n)
//   = b(x; M, s) b(n - x; N - M, s) / b(n; N, s),
// which holds for every s; s = n / N puts the denominator at its mode and the
// numerators near theirs.
class LotFromBinomials {
public:
    LotFromBinomials(std::int32_t N, std::int32_t n, std::int32_t M)
        : N_(N), n_(n), M_(M), s_(static_cast<long double>(n) / N), t_(static_cast<long double>(N - n) / N),
          sample_(BinomialProbability(N, n, s_, t_)),
          lowest_(std::max<std::int64_t>(0, std::int64_t{n} - (N - M))), highest_(std::min(n, M)) {}

    long double Probability(std::int64_t x) const {
        if (x < lowest_ || x > highest_) return 0;
        return BinomialProbability(M_, x, s_, t_) * BinomialProbability(N_ - M_, n_ - x, s_, t_) / sample_;
    }

    long double CumulativeProbability(std::int64_t m) const {
        const std::int64_t mode = (std::int64_t{n_} + 1) * (std::int64_t{M_} + 1) / (std::int64_t{N_} + 2);
        return Cumulative(m, mode, lowest_, highest_, [this](std::int64_t x) { return Probability(x); },
                          [this](std::int64_t x, int step) { return StepRatio(x, step); });
    }

private:
    // P(X = x + step) / P(X = x); every product of two integers is exact in extended.
    long double StepRatio(std::int64_t x, int step) const {
        const std::int64_t rest = std::int64_t{N_} - M_ - n_;
        if (step > 0) {
            return static_cast<long double>(M_ - x) * static_cast<long double>(n_ - x)
                   / (static_cast<long double>(x + 1) * static_cast<long double>(rest + x + 1));
        }
        return static_cast<long double>(x) * static_cast<long double>(rest + x)
               / (static_cast<long double>(M_ - x + 1) * static_cast<long double>(n_ - x + 1));
    }

    std::int32_t N_, n_, M_;
    long double s_, t_;
    long double sample_;
    std::int64_t lowest_, highest_;
};

}  // namespace

PageValues TrueBinomial(std::int32_t n, std::int32_t k, double p) {
    if (n > kLibraryTrials) return SaddlePointBinomial(n, k, p);
    const Binomial distribution(n, p);
    return {boost::math::pdf(distribution, k), boost::math::cdf(distribution, k)};
}

PageValues HypergeometricFromBinomials(std::int32_t N, std::int32_t n, std::int32_t M, std::int32_t m) {
    const LotFromBinomials lot(N, n, M);
    return {lot.Probability(m), lot.CumulativeProbability(m)};
}

PageValues TrueHypergeometric(std::int32_t N, std::int32_t n, std::int32_t M, std::int32_t m) {
    if (N > kLibraryLot) return HypergeometricFromBinomials(N, n, M, m);
    const std::int32_t lowest = std::max(0, n - (N - M));
    const std::int32_t highest = std::min(n, M);
    if (m < lowest) return {0, 0};
    if (m > highest) return {0, 1};
    const Hypergeometric distribution(static_cast<unsigned>(M), static_cast<unsigned>(n), static_cast<unsigned>(N));
    const auto x = static_cast<unsigned>(m);
    return {boost::math::pdf(distribution, x), boost::math::cdf(distribution, x)};
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/CountDistribution.h"

#include <algorithm>
#include <cmath>

#include "calc/TrueProbability.h"

// Every mass comes from its neighbour by the ratio of consecutive masses, walking out from
// the mode, whose true value anchors the walk:
//   binomial        P(k+1) / P(k) = (n - k) M / ((k + 1) (N - M)),
//   hypergeometric  P(k+1) / P(k) = (M - k) (n - k) / ((k + 1) (N - M - n + k + 1)).
// Walking from the mode, every step shrinks the mass, so no step can overflow, and each adds
// a few roundings of 2^-64 to a relative error: after the 10^5 steps of the longest walk still
// below 1e-13 of the value. A walk stops where the masses fall below kNegligible: the
// masses shrink from there on, so the rest of the tail weighs less than n * kNegligible.
// Worked case: N = 10000, M = 800, n = 200 with replacement has its mode at 16, with
// P(16) = 0.1034377..., and P(17) = P(16) * 184 * 800 / (17 * 9200) = 0.0973531...

namespace {

constexpr long double kNegligible = 1e-40L;

using Ratio = long double (*)(std::int64_t N, std::int64_t M, std::int64_t n, std::int64_t k);

// P(k + 1) / P(k).
long double BinomialRatio(std::int64_t N, std::int64_t M, std::int64_t n, std::int64_t k) {
    return static_cast<long double>((n - k) * M) / static_cast<long double>((k + 1) * (N - M));
}

long double HypergeometricRatio(std::int64_t N, std::int64_t M, std::int64_t n, std::int64_t k) {
    return static_cast<long double>((M - k) * (n - k)) / static_cast<long double>((k + 1) * (N - M - n + k + 1));
}

// Fills masses[lowest ... highest] from the mode's mass; everything else stays 0.
void WalkFromMode(std::vector<long double>& masses, std::int32_t N, std::int32_t M, std::int32_t n, std::int32_t lowest,
                  std::int32_t highest, std::int32_t mode, long double modeMass, Ratio ratio) {
    masses[mode] = std::clamp(modeMass, 0.0L, 1.0L);
    for (std::int32_t k = mode; k < highest && masses[k] >= kNegligible; ++k)
        masses[k + 1] = masses[k] * ratio(N, M, n, k);
    for (std::int32_t k = mode; k > lowest && masses[k] >= kNegligible; --k)
        masses[k - 1] = masses[k] / ratio(N, M, n, k - 1);
}

}  // namespace

CountDistribution CountsWithReplacement(std::int32_t N, std::int32_t M, std::int32_t n) {
    CountDistribution d;
    d.masses.assign(static_cast<std::size_t>(n) + 1, 0.0L);
    const double p = static_cast<double>(M) / static_cast<double>(N);
    const auto mode = static_cast<std::int32_t>((std::int64_t{n} + 1) * M / N);
    const std::int32_t anchor = std::min(mode, n);
    WalkFromMode(d.masses, N, M, n, 0, n, anchor, TrueBinomial(n, anchor, p).single, BinomialRatio);
    const long double share = static_cast<long double>(M) / N;
    d.mean = n * share;
    d.spread = std::sqrt(n * share * (1 - share));
    return d;
}

CountDistribution CountsWithoutReplacement(std::int32_t N, std::int32_t M, std::int32_t n) {
    CountDistribution d;
    d.masses.assign(static_cast<std::size_t>(n) + 1, 0.0L);
    const long double share = static_cast<long double>(M) / N;
    d.mean = n * share;
    if (n == N) {  // the whole lot: X = M for certain
        d.masses[M] = 1;
        return d;
    }
    const std::int32_t lowest = std::max(0, n - (N - M));
    const std::int32_t highest = std::min(n, M);
    const auto mode = static_cast<std::int32_t>((std::int64_t{n} + 1) * (M + 1) / (std::int64_t{N} + 2));
    const std::int32_t anchor = std::clamp(mode, lowest, highest);
    WalkFromMode(d.masses, N, M, n, lowest, highest, anchor, TrueHypergeometric(N, n, M, anchor).single,
                 HypergeometricRatio);
    d.spread = std::sqrt(n * share * (1 - share) * (N - n) / (N - 1));
    return d;
}

long double AcceptanceProbability(const CountDistribution& distribution, std::int32_t c) {
    if (c < 0) return 0;
    const auto& masses = distribution.masses;
    if (static_cast<std::size_t>(c) + 1 >= masses.size()) return 1;
    long double sum = 0;
    for (std::int32_t k = 0; k <= c; ++k) sum += masses[k];
    return std::clamp(sum, 0.0L, 1.0L);
}

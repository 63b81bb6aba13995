// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/TrueProbability.h"

#include <algorithm>

#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/hypergeometric.hpp>

#include "calc/HypergeometricSetUp.h"
#include "calc/LotFromBinomials.h"
#include "calc/QuietPolicy.h"
#include "calc/SaddlePoint.h"

// Which method gives the true values. The library's distributions serve the
// small inputs they are accurate for (kLibraryLot, kLibraryTrials); past
// their range each distribution has a method of its own, in its own file.
// Worked case: binomial n = 1000, p = 0.01, k = 20 comes from the library
// (P(X <= k) = 0.998503518452...), n = 10001 from the saddle-point form.

namespace {

using quiet_policy::Quiet;

using Binomial = boost::math::binomial_distribution<long double, Quiet>;
using Hypergeometric = boost::math::hypergeometric_distribution<long double, Quiet>;

}  // namespace

PageValues TrueBinomial(std::int32_t n, std::int32_t k, double p) {
    if (n > kLibraryTrials) return SaddlePointBinomial(n, k, p);
    const Binomial distribution(n, p);
    return {boost::math::pdf(distribution, k), boost::math::cdf(distribution, k)};
}

PageValues TrueHypergeometric(std::int32_t N, std::int32_t n, std::int32_t M, std::int32_t m) {
    if (N > kLibraryLot) return HypergeometricFromBinomials(N, n, M, m);
    const std::int32_t lowest = LowestCount(N, n, M);
    const std::int32_t highest = std::min(n, M);
    if (m < lowest) return {0, 0};
    if (m > highest) return {0, 1};
    const Hypergeometric distribution(static_cast<unsigned>(M), static_cast<unsigned>(n), static_cast<unsigned>(N));
    const auto x = static_cast<unsigned>(m);
    return {boost::math::pdf(distribution, x), boost::math::cdf(distribution, x)};
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/ExactFaults.h"

#include <algorithm>
#include <cmath>

#include "calc/FarTail.h"
#include "calc/HypergeometricSetUp.h"
#include "calc/TrueProbability.h"

// Why: the prescribed arithmetic also overflows where only its rounding went
// wrong (a power of 1 - p stuck at a subnormal times huge coefficients), and
// such an error hides an ordinary probability. The sizes that decide are
// compared as logarithms with the log of the largest extended, 11356.5234.
// Worked cases: log C(20000, 10000) = 13857.77, so that fault stays;
// log C(6000, 2400) = 4033.51, so the overflow of n = 6000, k = 2400,
// p = 0.4 was rounding's; for N = 300000, n = M = 150000, m = 1100 the log of
// P(X <= m) / P(X = 0) is 12996.80 (1e5644), so that fault stays.
//
// Differences of log-gamma values of arguments up to 2^31 are good to about
// 1e-7; where a size lies within kUndecided of the range's end, the fault is
// not taken as exact, and the true probability is shown instead of an error
// that may be rounding's.

namespace {

const long double kLogLargest = std::log(0xf.fffffffffffffffp+16380L);  // of the largest extended, on any long double
constexpr long double kUndecided = 1e-5L;

bool BeyondRange(long double logSize) { return logSize > kLogLargest + kUndecided; }

long double LogFactorial(std::int64_t x) { return std::lgamma(static_cast<long double>(x) + 1); }

long double LogChoose(std::int64_t n, std::int64_t k) {
    return LogFactorial(n) - LogFactorial(k) - LogFactorial(n - k);
}

// log(P(X <= last) / P(X = 0)) for a lot where every sample may hold no marked
// item (n <= N - M), 0 <= last < M.
long double LogRatioSumPlusOne(std::int32_t N, std::int32_t n, std::int32_t M, std::int32_t last) {
    const long double logZero = LogChoose(N - M, n) - LogChoose(N, n);
    if (last >= HypergeometricMode(N, n, M)) return std::log(TrueHypergeometric(N, n, M, last).cumulative) - logZero;
    // Below the mode the terms fall from `last` down, by the step ratios r_x = P(X = x - 1) / P(X = x):
    // P(X <= last) = P(X = last) (1 + r_last + r_last r_(last - 1) + ...).
    long double sum = 1;
    long double term = 1;
    for (std::int64_t x = last; x > 0 && term > sum * far_tail::kNegligible; --x) {
        term *= HypergeometricStepRatio(N, n, M, x, -1);
        sum += term;
    }
    return LogChoose(M, last) + LogChoose(N - M, n - last) - LogChoose(N - M, n) + std::log(sum);
}

}  // namespace

bool BinomialFaultsExactly(std::int32_t n, std::int32_t k) {
    // The coefficients rise up to a = n / 2: the largest one built is C(n, min(k, n / 2)).
    return BeyondRange(LogChoose(n, std::min(k, n / 2)));
}

bool HypergeometricFaultsExactly(std::int32_t N, std::int32_t n, std::int32_t M, std::int32_t m) {
    const ExactSetUp setUp(N, n, M);
    const auto last = PageRules(m, [&](std::int32_t count) { return setUp.Rule(count); }).LastComputed();
    if (!last) return false;
    if (setUp.lowest > 0) return true;
    return BeyondRange(LogRatioSumPlusOne(N, n, M, *last));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/LotFromBinomials.h"

#include <algorithm>

#include "calc/FarTail.h"
#include "calc/HypergeometricSetUp.h"
#include "calc/SaddlePoint.h"

// Hypergeometric probabilities from binomial ones:
//   C(M, x) C(N - M, n - x) / C(N, n) = b(x; M, s) b(n - x; N - M, s) / b(n; N, s),
// which holds for every s, because the powers of s and 1 - s cancel.
//
// Why: the library's hypergeometric builds its probabilities from exact prime
// factorisations, but only up to its last prime, 104729; beyond, it would lose
// about log10 N digits. The three binomials in their saddle-point form are
// accurate for any size. s = n / N puts the denominator at its mode and the
// numerators near theirs, so that none of the three underflows where the
// probability itself does not. Worked case: N = 2147483647, n = M = 1000000,
// m = 500: s = 4.66e-4, and b(500; M, s) = 5.181e-3, b(999500; N - M, s) =
// 3.989e-4 and b(n; N, s) = 3.990e-4 give P(X = m) = 5.179e-3, within 5e-19
// of its own size.

namespace {

class Lot {
public:
    Lot(std::int32_t N, std::int32_t n, std::int32_t M)
        : N_(N), n_(n), M_(M), s_(static_cast<long double>(n) / N), sample_(BinomialProbability(N, n, s_)),
          lowest_(LowestCount(N, n, M)), highest_(std::min(n, M)) {}

    long double Probability(std::int64_t x) const {
        if (x < lowest_ || x > highest_) return 0;
        return BinomialProbability(M_, x, s_) * BinomialProbability(N_ - M_, n_ - x, s_) / sample_;
    }

    long double CumulativeProbability(std::int64_t m) const {
        return far_tail::Cumulative(
            m, HypergeometricMode(N_, n_, M_), lowest_, highest_, [this](std::int64_t x) { return Probability(x); },
            [this](std::int64_t x, int step) { return HypergeometricStepRatio(N_, n_, M_, x, step); });
    }

private:
    std::int32_t N_, n_, M_;
    long double s_;
    long double sample_;
    std::int64_t lowest_, highest_;
};

}  // namespace

PageValues HypergeometricFromBinomials(std::int32_t N, std::int32_t n, std::int32_t M, std::int32_t m) {
    const Lot lot(N, n, M);
    return {lot.Probability(m), lot.CumulativeProbability(m)};
}

long double HypergeometricTerm(std::int32_t N, std::int32_t n, std::int32_t M, std::int32_t m) {
    return Lot(N, n, M).Probability(m);
}
